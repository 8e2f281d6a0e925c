// A voucher's totals from its three line grids: the grid passes with the
// rate slots, the perceptions and the split of a final price, and the
// hand-off to the totals window and back.
#include "clsTotales.h"
#include "clsTotales_Acumulados.h"
#include "sales/PercepcionesTotales.h"

#include "common/Formato.h"
#include "config/EstadoConfig.h"
#include "data/Accesos.h"
#include "data/TratamientoErrores2.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Format.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <cmath>

namespace totales {
vb::Currency red(const vb::Currency& c, int n) { return common::RedondeaMoneda(c, n); }
QString textoTasa(float alic) { return common::FmtMoneda(vb::Variant(double(alic)), -1); }
}  // namespace totales

namespace {

using accesos::cn;
using vb::Currency;

using totales::C;
using totales::red;
using totales::textoTasa;
Currency abs(const Currency& c) { return c < Currency() ? -c : c; }
bool es(const QString& a, const char16_t* b) { return vb::EqualsNoCase(vb::Trim(a), QStringView(b)); }

}  // namespace

void clsTotales::sumarServicios(const lineas::LineasTareas& l, const Opciones& o, Acumulados& a) {
  using namespace lineas::coltar;
  for (int i = 0; i < l.cantidad(); ++i) {
    const lineas::LineaTarea& t = l[i];
    if (!t.cuenta()) continue;
    const double tasaLinea = t.tasaIva();
    const double tasa = tasaLinea != 0 ? tasaLinea : ajustes_.gAlicIVA;
    const Currency precio = t.importeSinIva();
    const double minutos = t.minutos();
    const Currency importe = C(precio.toDouble() * minutos / 60.0);
    a.parcial += importe;
    a.serviciosSinIVA += importe;
    const bool exento = o.ExIvaServicios || t.numeroDe(kEsExento) == 1;
    Currency ivaLinea;
    if (exento) {
      a.netoNoGravado += importe;
      a.netoNoGravadoServicios += importe;
    } else {
      a.netoGravado += importe;
      a.netoGravadoServicios += importe;
      // The VAT follows the worked time, also for a negative time or price
      // (a returned service), so that it never differs in sign from its amount.
      ivaLinea = C(ImporteIVA(precio, tasa) / 60.0 * minutos);
      a.iva += ivaLinea;
      a.ivaServicios += ivaLinea;
      // The surcharge of a service is taken at half the line's rate.
      a.ivaRec += C(ImporteIVAREC(precio, C(tasa / 2)).toDouble() / 60.0 * minutos);
    }
    if (tasaLinea != 0) {
      a.tasaDiferencial = true;
      if (!exento) a.distribuir(float(tasaLinea), ivaLinea, importe);
    } else if (ivaLinea != Currency() && !exento) {
      a.distribuir(float(ajustes_.gAlicIVA), ivaLinea, importe);
    }
  }
}

void clsTotales::sumarArticulos(const lineas::LineasArticulos& l, const Opciones& o, Acumulados& a) {
  using namespace lineas::colart;
  const EstadoConfig& cfg = estadoConfig();
  const bool m3 = !cfg.gUnidadMedidaM3.isEmpty(), bl = !cfg.gUnidadMedidaBL.isEmpty(),
             kg = !cfg.gUnidadMedidaKG.isEmpty();
  const bool letraFinal = es(o.Letra, u"B") || ajustes_.PreciosFinales;
  const bool corrige = !preciosFinalesNeto() && letraFinal && !es(cab().tc, u"NP");
  const Currency alicRec = C(vb::Val(tot().alicIVARec));
  for (int i = 0; i < l.cantidad(); ++i) {
    const lineas::LineaArticulo& art = l[i];
    const bool exento = art.exento() || o.ExIvaArticulos;
    if (!art.cuenta()) continue;
    if (m3) tot().totalM3 += art.importeDe(kCantidadM3);
    tot().totalBL += bl ? art.importeDe(kCantidadBl) : art.importeDe(kCantidad);
    if (kg) tot().totalKG += art.importeDe(kCantidadKg);

    Currency precioFinal = art.importe();
    const double cantidad = art.importeDe(kCantidad).toDouble();
    const double dto = art.numeroDe(kPorcDto);
    const Currency precio = ImporteMenosPorcDto(art.precioSinIva(), dto);
    const Currency impuesto = art.importeDe(kImpuestos);
    if (ajustes_.PreciosFinales) precioFinal -= impuesto;
    const double tasa = art.tasaIva();

    Currency ivaLinea;
    if (!exento) {
      ivaLinea = C(ImporteIVA(precio, tasa) * cantidad);
      a.iva += ivaLinea;
      a.ivaInsumos += ivaLinea;
      a.ivaRec += C(ImporteIVAREC(precio, alicRec).toDouble() * cantidad);
    }
    const Currency redondeo = art.importeDe(kRedondeoLinea);
    const Currency neto = C(precio.toDouble() * cantidad);
    a.adicionalArticulos += redondeo;
    a.parcial += neto + redondeo;
    a.impInterno += C(impuesto.toDouble() * cantidad);
    a.itc += C(art.importeDe(kItc).toDouble() * cantidad);
    a.repuestosSinIVA += neto + redondeo;
    tot().ivaLineasInsumos += ivaLinea;
    if (exento) {
      a.netoNoGravado += neto;
      a.netoNoGravadoInsumos += neto;
    } else {
      Currency gravado = neto;
      // A price shown with VAT: the line's taxable amount and VAT add up to
      // the shown price times the quantity.
      if (corrige && dto <= 0) {
        const Currency alPublico = C(precioFinal.toDouble() * cantidad);
        if (std::fabs((gravado + ivaLinea - alPublico).toDouble()) > 0.001 && tasa > 0) {
          a.iva -= ivaLinea;
          gravado = C(alPublico.toDouble() / (tasa / 100.0 + 1.0));
          ivaLinea = alPublico - gravado;
          a.iva += ivaLinea;
        }
      }
      a.netoGravado += gravado;
      a.netoGravadoInsumos += neto;
      if (tasa != 0 && ivaLinea != Currency()) {
        a.tasaDiferencial = true;
        a.distribuir(float(tasa), ivaLinea, gravado);
      } else if (ivaLinea != Currency()) {
        a.distribuir(float(ajustes_.gAlicIVA), ivaLinea, gravado);
      }
    }
  }
  if (a.adicionalArticulos > Currency()) {
    if (a.netoGravado <= Currency()) a.netoNoGravado += a.adicionalArticulos;
    else a.netoGravado += a.adicionalArticulos;
  }
}

void clsTotales::sumarOtros(const lineas::LineasOtrosConceptos& l, const Opciones& o, Acumulados& a) {
  using namespace lineas::coloc;
  a.baseExcluida = {};
  for (int i = 0; i < l.cantidad(); ++i) {
    const lineas::LineaOtroConcepto& c = l[i];
    const Currency importe = c.importeSinIva();
    if (vb::EqualsNoCase(vb::Trim(c.cuenta()), ajustes_.CtaRecargo)) a.baseExcluida += importe;
    if (c.detalle().isEmpty()) continue;
    const QString tipo = c.textoDe(kTipoCuenta);
    if (es(tipo, u"RB")) {
      a.percIB += importe;
    } else if (es(tipo, u"RI")) {
      a.percIVA += importe;
    } else {
      a.otrosSinIVA += importe;
      a.parcial += importe;
      const double tasaLinea = c.numeroDe(kIva);
      if (o.ExIvaOtros || tasaLinea == -1) {
        a.netoNoGravado += importe;
        a.netoNoGravadoOtros += importe;
        continue;
      }
      a.netoGravado += importe;
      // Always at the company's rate, as the window shows other concepts.
      const Currency ivaLinea = C(ImporteIVA(importe, 0));
      a.iva += ivaLinea;
      a.ivaRec += ImporteIVAREC(importe, Currency());
      a.ivaOtros += importe;
      a.netoGravadoOtros += importe;
      tot().ivaLineasOtros += ivaLinea;
      if (tasaLinea != 0 && ivaLinea != Currency()) {
        a.tasaDiferencial = true;
        a.distribuir(float(tasaLinea), ivaLinea, importe);
      } else if (ivaLinea != Currency()) {
        a.distribuir(float(ajustes_.gAlicIVA), ivaLinea, importe);
      }
    }
  }
}

void clsTotales::calcularPercepciones(const Opciones& o, Acumulados& a) {
  a.variasAlicuotas = (a.alic1 > 0 && a.alic2 > 0) || (a.alic3 > 0 && a.alic1 > 0) || (a.alic2 > 0 && a.alic3 > 0);
  tot().total = a.iva + a.ivaRec + a.netoGravado + a.netoNoGravado + a.impInterno + a.itc;
  if (cab().esProveedores) return;
  const double alicIva = ajustes_.gAlicIVA / 100.0;
  // A final price split back into base, VAT and one perception at rate p
  // charged on `sobre` (the base, or the base and the taxes).
  const auto separar = [&](const Currency& total, double p) {
    const Currency base = C(total.toDouble() / (1.0 + p / 100.0 + alicIva));
    a.repuestosSinIVA = a.parcial = a.netoGravado = base;
    a.iva = C(base.toDouble() * (alicIva + 1.0)) - base;
    a.iva1 = a.iva;
    a.neto1 = a.netoGravado;
  };
  const auto fila = [&](const QString& codigo) {
    return valorsql::consulta(cn(), QStringLiteral("SELECT * FROM V_Ta_Percepcion WHERE IdPercepcion = ?"),
                              QList<vb::Variant>{vb::Variant(accesos::util().FormatoCodigo(vb::Trim(codigo), 4))});
  };
  const Currency impuestos = a.impInterno + a.itc;

  if (!vb::Trim(o.IdPercIVA).isEmpty() && ajustes_.AgenteRetGan) {
    ado::Recordset rs = fila(o.IdPercIVA);
    const bool hay = valorsql::hayFila(rs);
    const double p = hay ? rs(QStringLiteral("Percepcion")).Value().toDouble() : 0;
    if (hay && p > 0) {
      if (valorsql::sinNulo(rs(QStringLiteral("CIVA_Excluir3")).Value()) != QLatin1String("1")) {
        a.minimoNoImponible = accesos::util().ValorMoneda(valorsql::sinNulo(rs(QStringLiteral("MinimoNoImponible")).Value()));
        a.percIVA += C((a.netoGravado + impuestos - a.baseExcluida).toDouble() * p / 100.0);
      }
      if (abs(a.netoGravado) > abs(a.minimoNoImponible)) {
        tot().porcentajeRetIVA = C(p);
        if (ajustes_.PreciosFinales && !a.variasAlicuotas) {
          separar(tot().total - C(impuestos.toDouble() * (1.0 + p / 100.0)), p);
          a.percIVA = C((a.netoGravado + impuestos).toDouble() * p / 100.0);
        }
      }
    }
    if (abs(a.netoGravado) <= abs(a.minimoNoImponible)) a.percIVA = {};
  }

  if (!vb::Trim(o.IDPercIB).isEmpty() && ajustes_.AgenteRetPerc) {
    ado::Recordset rs = fila(o.IDPercIB);
    const bool hay = valorsql::hayFila(rs);
    if (hay) {
      const QString enLinea = gPercepcionOnLine();
      a.alicPercIB = enLinea.isEmpty() ? C(rs(QStringLiteral("Percepcion")).Value().toDouble())
                                       : vb::Variant(enLinea).toCurrency();
      if (a.alicPercIB > Currency()) {
        a.minimoNoImponible = accesos::util().ValorMoneda(valorsql::sinNulo(rs(QStringLiteral("MinimoNoImponible")).Value()));
        a.percIB += C(((a.netoGravado + impuestos - a.baseExcluida) * a.alicPercIB).toDouble() / 100.0);
      }
    }
    if (hay && abs(a.netoGravado) > a.minimoNoImponible) {
      tot().porcentajeRetIB = a.alicPercIB;
      const double b = a.alicPercIB.toDouble();
      if ((ajustes_.PreciosFinales || preciosFinalesPerc()) && !a.variasAlicuotas && b > 0) {
        const bool mismoPunto =
            vb::Format(vb::Val(o.Sucursal), QStringLiteral("0000")) == vb::Format(vb::Val(ajustes_.PuntoVentaRentas), QStringLiteral("0000"));
        if (!mismoPunto) {
          separar(tot().total - impuestos, b);
          a.percIB = C((a.netoGravado * a.alicPercIB).toDouble() / 100.0);
        } else if (!preciosFinalesPerc()) {
          separar(tot().total - C((b / 100.0 + 1.0) * impuestos.toDouble()), b);
          a.percIB = C(((a.netoGravado + impuestos) * a.alicPercIB).toDouble() / 100.0);
        }
      }
    }
    if (abs(a.netoGravado) <= a.minimoNoImponible) a.percIB = {};
  }
  a.percIB = red(a.percIB, -1);
  a.percIVA = red(a.percIVA, -1);
}

void clsTotales::Totalizar(const GrillasTotales& g, Opciones& o) {
  // A failure goes to the error dialog; a retry totals again from the start
  // (a pass half done would otherwise count its lines twice).
  vb::ErrorProtocol e([](const vb::VbError& err) { return TratamientoErrores2(err, 18, QStringLiteral("Totalizar")); });
  e.run([&] { totalizar(g, o); });
}

void clsTotales::totalizar(const GrillasTotales& g, Opciones& o) {
  tot().totalM3 = tot().totalBL = tot().totalKG = tot().porcentajeRetGan = tot().porcentajeRetIB = tot().porcentajeRetIVA = {};
  tot().ivaLineasInsumos = tot().ivaLineasOtros = {};
  tot().imprimirRecibo = false;
  if (o.MuestraFormTotales) tot().tienePagos = false;
  Acumulados a;
  condicionCliente_ = o.CondIVACliente;

  if (g.tareas) sumarServicios(*g.tareas, o, a);
  if (g.articulos) sumarArticulos(*g.articulos, o, a);
  if (g.otros) sumarOtros(*g.otros, o, a);
  calcularPercepciones(o, a);

  const Currency total =
      red(a.iva + a.ivaRec + a.netoGravado + a.netoNoGravado + a.percIB + a.percIVA + a.impInterno + a.itc, -1);
  if (o.SoloTotalizar || o.TotalizaTarjeta) {
    tot().total = total;
    tot().serviciosSinIVA = red(a.serviciosSinIVA, -1);
    tot().repuestosSinIVA = red(a.repuestosSinIVA, -1);
    tot().otrosSinIVA = red(a.otrosSinIVA, -1);
    tot().alicIVA = textoTasa(a.alic1);
    tot().totalDebitos = tot().total;
    if (o.SoloTotalizar) {
      tot().netoGravado = a.netoGravado;
      tot().netoNoGravado = a.netoNoGravado;
      return;
    }
    tot().totalCobrarComanda = tot().total;
  }
  // The window shows three rates: a fourth one's VAT would be lost from
  // what it hands back, so the voucher is refused as it stands.
  if (a.sinRanura != 0) {
    ui::MsgBox(QStringLiteral("El comprobante tiene más de tres alícuotas de IVA (%1 no tiene lugar). "
                              "Divídalo en comprobantes de hasta tres alícuotas.")
                   .arg(textoTasa(a.sinRanura)),
               ui::vbCritical, QStringLiteral("Aviso al Usuario"));
    tot().aceptado = false;
    return;
  }
  entregarAVentana(o, a);
}

vb::Currency clsTotales::ObtieneImporte(const GrillasTotales& g, const QString& CondIVACliente, const QString& Letra,
                                        const QString& IDPercIB, const QString& IdPercIVA, bool ExIvaServicios,
                                        bool ExIvaArticulos, bool ExIvaOtros) {
  Opciones o;
  o.CondIVACliente = CondIVACliente;
  o.Letra = Letra;
  o.ExIvaServicios = ExIvaServicios;
  o.ExIvaArticulos = ExIvaArticulos;
  o.ExIvaOtros = ExIvaOtros;
  o.SoloTotalizar = true;
  o.IDPercIB = IDPercIB;
  o.IdPercIVA = IdPercIVA;
  Totalizar(g, o);
  return tot().total;
}

vb::Currency clsTotales::ObtieneImporteNeto(const GrillasTotales& g, const QString& CondIVACliente,
                                            const QString& Letra, const QString& IDPercIB, const QString& IdPercIVA,
                                            bool ExIvaServicios, bool ExIvaArticulos, bool ExIvaOtros) {
  ObtieneImporte(g, CondIVACliente, Letra, IDPercIB, IdPercIVA, ExIvaServicios, ExIvaArticulos, ExIvaOtros);
  return tot().netoGravado + tot().netoNoGravado;
}
