// The totals window's part of a totalling: the amounts handed to it, the
// modal show, and what an accept hands back.
#include "clsTotales.h"
#include "clsTotales_Acumulados.h"

#include "common/Formato.h"
#include "data/Accesos.h"
#include "data/Sesion.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace {

using accesos::cn;
using vb::Currency;

using totales::red;
using totales::textoTasa;
Currency redTexto(const QString& texto) { return red(accesos::util().ValorMoneda(texto), -1); }
double dtoRedondeado(double dto, int decimales) {
  return accesos::util().ValorDoble(common::FmtMoneda(vb::Variant(dto), decimales));
}

}  // namespace

void clsTotales::leerLibroIvaCompras(Opciones& o, Acumulados& a) {
  // An existing purchase whose lines give nothing: its figures come from
  // the purchase VAT book.
  ado::Recordset rs = valorsql::consulta(
      cn(),
      QStringLiteral("SELECT * FROM libroivacompras WHERE cuenta = ? AND tc = ? AND sucursal = ? AND numero = ? "
                     "AND letra = ?"),
      {vb::Variant(cab().cuenta), vb::Variant(cab().tc), vb::Variant(cab().sucursal), vb::Variant(cab().numero), vb::Variant(cab().letra)});
  if (!valorsql::hayFila(rs)) return;
  const auto c = [&](const char* n) { return accesos::util().ValorMoneda(valorsql::sinNulo(rs(QString::fromLatin1(n)).Value())); };
  const auto t = [&](const char* n) { return valorsql::sinNulo(rs(QString::fromLatin1(n)).Value()); };
  o.Totalmanual = c("LIVA_TOTAL") != Currency();
  a.netoGravado = c("liva_impnetograv");
  a.netoNoGravado = c("LIVA_ImpNetoNGrav");
  tot().alicIVA = t("Liva_AlicIva");
  a.alic1 = float(vb::Val(tot().alicIVA));
  tot().alicIVA2 = t("Liva_AlicIva2");
  tot().alicIVA3 = t("Liva_AlicIva3");
  tot().alicIVARec = t("Liva_AlicIvaRec");
  a.iva1 = c("Liva_ImpIva");
  a.iva2 = c("Liva_ImpIva2");
  a.iva3 = c("Liva_ImpIva3");
  a.ivaRec = c("Liva_ImpIvaRec");
  a.impInterno = c("Liva_Exento");
  a.percIB = c("Liva_Ret_IBtos");
  a.percIVA = c("Liva_Ret_Perc");
}

void clsTotales::entregarAVentana(Opciones& o, Acumulados& a) {
  const int decimales = vb::EqualsNoCase(vb::Trim(o.Letra), u"B") ? 4 : -1;
  // The figures the window is handed are the session's: written in place,
  // shown and edited there, and rounded in place after an accept.
  const bool libroCompras = tot().total == Currency() && cab().esProveedores && cab().esModificacion;
  if (libroCompras) leerLibroIvaCompras(o, a);
  if (o.Totalmanual && tot().iaTotFinal > 0 && cab().esProveedores) {
    a.netoGravado = Currency::fromDouble(tot().iaTotNetoGravado);
    tot().alicIVA = QStringLiteral("21");
    tot().alicIVA2 = vb::Variant(10.5).toString();
    a.iva1 = Currency::fromDouble(tot().iaTotIVA21);
    a.iva2 = Currency::fromDouble(tot().iaTotIVA105);
  }

  const bool nueva = !ventana_ && crearVentana_;
  if (nueva) ventana_ = crearVentana_(*sesion_);
  if (!ventana_) {
    // No window to hand the totals to: nothing was accepted.
    tot().aceptado = false;
    return;
  }
  tot().netoNoGravadoInsumos = a.netoNoGravadoInsumos;
  // A cancel, or a failure while the window is up, leaves the voucher's
  // figures as they were before the show.
  struct Reponer {
    TotalesComprobante& t;
    TotalesComprobante antes;
    bool reponer = true;
    ~Reponer() {
      if (reponer) t = antes;
    }
  } reponer{tot(), tot()};
  // A window just made has answered nothing yet; a supplier's other
  // perceptions are the voucher's own.
  const Currency percepcionOtras = tot().percepcionOtras;
  if (nueva) tot().limpiarRespuestas();
  tot().percepcionOtras = cab().esProveedores ? percepcionOtras : Currency();

  VentanaTotales& w = *ventana_;
  TotalesComprobante& t = tot();
  const Currency cobrarComanda = t.totalCobrarComanda;
  cab().condicionIVA = o.CondIVACliente;
  cab().idPercepIVA = o.IdPercIVA;
  cab().idPercepIB = o.IDPercIB;
  t.totalManual = o.Totalmanual;
  t.parcial = red(a.parcial, decimales);
  t.impuestoInterno = red(a.impInterno, decimales);
  t.impuestoITC = red(a.itc, decimales);
  t.netoGravado = red(a.netoGravado, decimales);
  t.netoGravado1 = red(a.neto1, decimales);
  t.netoGravado2 = red(a.neto2, decimales);
  t.netoGravado3 = red(a.neto3, decimales);
  t.netoNoGravado = red(a.netoNoGravado, decimales);
  if (!libroCompras) {
    t.alicIVA = textoTasa(a.alic1);
    t.alicIVA2 = textoTasa(a.alic2);
    t.alicIVA3 = textoTasa(a.alic3);
  }
  t.importeIVA = red(a.iva1, decimales);
  t.importeIVARec = red(a.ivaRec, decimales);
  t.importeIVA2 = red(a.iva2, decimales);
  t.importeIVA3 = red(a.iva3, decimales);
  t.importeFCAnticipo = red(t.importeFCAnticipo, -1);
  t.descuento = dtoRedondeado(t.descuento, decimales);
  t.descuento1 = dtoRedondeado(t.descuento1, decimales);
  t.descuento2 = dtoRedondeado(t.descuento2, decimales);
  t.descuento3 = dtoRedondeado(t.descuento3, decimales);
  t.serviciosSinIVA = red(a.serviciosSinIVA, -1);
  t.repuestosSinIVA = red(a.repuestosSinIVA, -1);
  t.otrosSinIVA = red(a.otrosSinIVA, -1);
  t.tieneTasaIVADiferencial = a.tasaDiferencial;
  t.importeIvaServicios = a.ivaServicios;
  t.netoGravadoServicios = a.netoGravadoServicios;
  t.netoNoGravadoServicios = a.netoNoGravadoServicios;
  t.importeIvaInsumos = a.ivaInsumos;
  t.netoGravadoInsumos = a.netoGravadoInsumos;
  t.importeIvaOtros = a.ivaOtros;
  t.netoGravadoOtros = a.netoGravadoOtros;
  t.netoNoGravadoOtros = a.netoNoGravadoOtros;
  if (cab().esProveedores) {
    a.percIB = t.percepcionIBrutos;
    a.percIVA = t.percepcionIVA;
  }
  t.totalCobrarComanda = cobrarComanda > Currency() ? cobrarComanda : Currency();
  t.percepcionIVA = a.percIVA;
  t.percepcionIBrutos = a.percIB;
  if (cab().esProveedores && !vb::EqualsNoCase(o.Proveedor, u"NOENVIADO") && !vb::Trim(o.CondicionCpra).isEmpty() &&
      usaMultiplesDescuentosCompras())
    leerCondicionCompra(o);

  if (o.MuestraFormTotales) {
    const QString usuario = sesion().gUsuarioLogeado;
    if (!usuario.isEmpty() && !cab().esProveedores) {
      ado::Recordset rs = valorsql::consulta(
          cn(), QStringLiteral("SELECT V_Descuentos FROM TA_Usuarios WHERE Nombre = ?"), {vb::Variant(vb::Trim(usuario))});
      if (valorsql::hayFila(rs) && !rs(0).Value().isNull()) w.habilitarDescuentos(rs(0).Value().toDouble() != 0);
    }
    if (cab().esProveedores) {
      t.alicIVA = vb::Variant(double(a.alic1)).toString();
      w.setTextoAlicIva(t.alicIVA);
    }
    if (t.ocultarTotales) {
      w.setTabTotalesVisible(false);
      w.CalcularTotales(true, true);
      w.InicializaGrids();
      w.MediosPagoDefault();
      w.setTabTotalesVisible(false);
    }
    t.totalCobrarComanda = cobrarComanda;
    t.total = cobrarComanda;
    t.yaPaso = true;
    cab().tipoControl = o.TcCtrol;
    if (o.TotalizaTarjeta) {
      t.aceptado = true;
    } else {
      t.aceptado = false;
      w.MostrarModal();
    }
  } else {
    w.ObtieneTotales(false);
    t.aceptado = true;
  }

  if (t.aceptado) {
    reponer.reponer = false;
    tomarRespuesta(w, decimales);
  } else {
    reponer.t = reponer.antes;
    reponer.t.aceptado = false;
    reponer.reponer = false;
  }

  if (o.MuestraFormTotales) {
    w.Ocultar();
    // A window holding payments stays for the caller to read them.
    if (!tot().tienePagos) ventana_.reset();
  } else {
    ventana_.reset();
  }
}

void clsTotales::tomarRespuesta(VentanaTotales& w, int decimales) {
  TotalesComprobante& t = tot();
  t.noTrasladarDtoACosto = w.noPasarACosto() != 0;
  t.redondear(decimales);
  t.totalDebitos = redTexto(w.texto(QStringLiteral("TxtTot_Debitos")));
  t.totalCobrado = redTexto(w.texto(QStringLiteral("TxtTot_Cobrado")));
  t.totalCreditos = redTexto(w.texto(QStringLiteral("TxtTot_Creditos")));
  if (w.texto(QStringLiteral("TxtTot_Descuentos")).isEmpty())
    w.setTexto(QStringLiteral("TxtTot_Descuentos"), QStringLiteral("0"));
  t.totalDescuentos = redTexto(w.texto(QStringLiteral("TxtTot_Descuentos")));
  t.totalAnticipo = redTexto(w.texto(QStringLiteral("TxtAnticipo")));
}

void clsTotales::leerCondicionCompra(const Opciones& o) {
  ado::Recordset rs = valorsql::consulta(
      cn(), QStringLiteral("SELECT * FROM C_PROVEEDORES_CCOMPRA WHERE IDPROVEEDOR = ? AND IDCOND_CPRA_VTA = ?"),
      QList<vb::Variant>{vb::Variant(o.Proveedor), vb::Variant(accesos::util().FormatoCodigo(o.CondicionCpra, 4))});
  if (!valorsql::hayFila(rs)) return;
  for (int i = 0; i < 5; ++i)
    tot().porcMDescuento[std::size_t(i)] =
        accesos::util().ValorMoneda(valorsql::sinNulo(rs(QStringLiteral("PorDto%1").arg(i + 1)).Value())).toDouble();
}
