#include "articles/validation/PreciosArticulo.h"

#include "articles/validation/Precios_Formula.h"
#include "common/Formato.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/VbError.h"
#include "pricelists/PoliticasPrecios.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace articulos {

vb::Currency PorcentajeDe(vb::Currency a, vb::Currency pct) {
  return vb::Currency::fromDouble((a * pct).toDouble() / 100);
}

vb::Currency PorcentajeUtilidad(vb::Currency base, vb::Currency utilidad, vb::Currency final, bool calUtilidad,
                                bool conIva, double tasa, float decimales) {
  const vb::Currency cero;
  if (!calUtilidad) {
    if (base <= cero) return final;
    if (utilidad == cero) return base;
    double precio = base.toDouble() * (1 + utilidad.toDouble() / 100);
    if (conIva) precio *= 1 + tasa / 100;
    return vb::Currency::fromDouble(precio);
  }
  if (base <= cero) return vb::Currency::fromInt(final > cero ? 100 : 0);
  vb::Currency neto = final;
  if (conIva)
    neto = common::RedondeaMoneda(vb::Currency::fromDouble(final.toDouble() / (1 + tasa / 100)), vb::Variant(decimales));
  return vb::Currency::fromDouble((neto.toDouble() / base.toDouble() - 1) * 100);
}

vb::Currency PrecioSinIva(vb::Currency precio, vb::Currency impuestos, vb::Currency tasa) {
  return impuestos + vb::Currency::fromDouble((precio - impuestos).toDouble() / (1 + tasa.toDouble() / 100));
}

Resultado PrecioSobreCosto(const QString& valor, const std::function<vb::Currency()>& costo, float decimales) {
  Resultado r;
  r.valor = QString();
  const qsizetype p = valor.indexOf(u'%') + 1;
  if (p != valor.size()) return r;
  const vb::Currency c = costo();
  const double pct = corwprint::Utilidades::instancia().ValorDoble(valor.left(p - 1));
  if (pct == 0 || c == vb::Currency()) return r;
  const vb::Currency precio = c + vb::Currency::fromDouble(c.toDouble() * pct / 100);
  r.valor = common::FmtMoneda(vb::Variant(precio), vb::Variant(decimales));
  return r;
}

std::optional<vb::Currency> OtraClaseConIva(vb::Currency precio, vb::Currency iva, bool desdeDos) {
  if (precio == vb::Currency() || iva == vb::Currency()) return std::nullopt;
  const vb::Currency factor = vb::Currency::fromDouble(iva.toDouble() / 100 + 1);
  if (desdeDos) return vb::Currency::fromDouble(precio.toDouble() / factor.toDouble());
  return precio * factor;
}

CajasPolitica HabilitadasPorPolitica(const PoliticaArticulo& p) {
  CajasPolitica c;
  if (!p.existe) {
    c.clases.fill(true);
    return c;
  }
  c.costo = vb::EqualsNoCase(vb::Trim(p.formulaCosto), QStringLiteral("<COSTO>"));
  for (int k = 1; k <= 8; ++k)
    c.clases[k - 1] = p.factores[k - 1] <= vb::Currency() &&
                      vb::EqualsNoCase(vb::Trim(p.formulasClase[k - 1]), QStringLiteral("<CLASE%1>").arg(k));
  return c;
}

vb::Currency ValorCaja(const CajasPrecios& c, const QString& dato) {
  return corwprint::Utilidades::instancia().ValorMoneda(c.Texto(dato));
}

void EscribePrecio(CajasPrecios& c, const AjustesPrecios& a, const QString& dato, vb::Currency valor) {
  c.Escribe(dato, common::FmtMoneda(vb::Variant(valor), vb::Variant(a.decimales)));
}

vb::Currency TasaIvaArticulo(const CajasPrecios& c, const AjustesPrecios& a) {
  vb::Currency tasa = ValorCaja(c, QStringLiteral("TasaIVA"));
  if (tasa == vb::Currency()) tasa = a.ivaGeneral();
  if (a.exento) tasa = vb::Currency();
  return tasa;
}

vb::Currency EvaluaFormulaCajas(const QString& formula, const CajasPrecios& c, const AjustesPrecios& a,
                                std::optional<vb::Currency> costoBruto) {
  const auto caja = [&c](const QString& dato) {
    const QString texto = vb::Trim(c.Texto(dato));
    return texto.isEmpty() ? vb::Currency() : vb::Variant(texto).toCurrency();
  };
  return EvaluaFormula(formula, [&](VariableFormula v) {
    switch (v) {
      case VariableFormula::Costo:
        return costoBruto ? *costoBruto : caja(QStringLiteral("Costo"));
      case VariableFormula::Iva:
        return TasaIvaArticulo(c, a);
      case VariableFormula::Kilos:
        return caja(QStringLiteral("Kilos"));
      case VariableFormula::M3:
        return caja(QStringLiteral("M3"));
      case VariableFormula::Impuestos:
        return caja(QStringLiteral("Impuestos"));
      default:
        return caja(QStringLiteral("precio%1").arg(int(v) - int(VariableFormula::Clase1) + 1));
    }
  });
}

Recalculo RecalculaPrecios(CajasPrecios& c, const AjustesPrecios& a, int pasadas, ConsultasValidacion& q,
                           vb::ErrorProtocol& e) {
  Recalculo r;
  const auto num = [](int k) { return QString::number(k); };
  vb::Currency impuestos, tasa;
  e.run([&] { impuestos = ValorCaja(c, QStringLiteral("Impuestos")); });
  e.run([&] { tasa = TasaIvaArticulo(c, a); });

  if (const int prov = a.claseListaProveedor; prov > 0) {
    const QString lista = QStringLiteral("Precio") + num(prov);
    QString formula = QStringLiteral("<CLASE") + num(prov) + u'>';
    e.run([&] {
      for (int i = 1; i <= 5; ++i)
        if (const vb::Currency d = ValorCaja(c, QStringLiteral("Dto") + num(i)); d > vb::Currency())
          formula += QStringLiteral("%-") + FormulaPrecio::TextoNumero(d) + u' ';
    });
    e.run([&] {
      for (int i = 1; i <= 3; ++i)
        if (const vb::Currency rec = ValorCaja(c, QStringLiteral("Rec") + num(i)); rec > vb::Currency())
          formula += QStringLiteral("%+") + FormulaPrecio::TextoNumero(rec) + u' ';
    });
    e.run([&] { r.descuentos = ValorCaja(c, lista) - EvaluaFormulaCajas(formula, c, a); });
    if (pasadas < 3)
      e.run([&] {
        EscribePrecio(c, a, QStringLiteral("Costo"),
                      ValorCaja(c, lista) - r.descuentos + ValorCaja(c, QStringLiteral("Impuestos")));
      });
  }

  QString codigo;
  e.run([&] { codigo = vb::Trim(c.Texto(QStringLiteral("PoliticaPrecios"))); });
  if (codigo.isEmpty()) return r;
  PoliticaArticulo politica;
  e.run([&] { politica = q.Politica(codigo); });
  vb::Currency suma;
  for (const vb::Currency& f : politica.factores) suma += f;
  if (suma == vb::Currency()) {
    r.formulas = pasadas < 3;
    r.politica = codigo;
    return r;
  }
  // The supplier's list price is where the cost comes from, never a markup
  // over it: marked up, every recomputation would feed the raised price back
  // into the cost and the two would keep growing.
  const int lista = a.claseListaProveedor;
  const auto recalculada = [&](int k) { return k != lista && politica.factores[k - 1] > vb::Currency(); };
  for (int k = 1; k <= 8; ++k)
    if (recalculada(k))
      e.run([&] {
        const vb::Currency costo = ValorCaja(c, QStringLiteral("Costo"));
        EscribePrecio(c, a, QStringLiteral("Precio") + num(k), costo + PorcentajeDe(costo, politica.factores[k - 1]));
      });
  // VAT on the price less the taxes, from the price as just written.
  if (!a.exento && a.preciosConIva && !a.costoConIva)
    for (int k = 1; k <= 8; ++k)
      if (recalculada(k))
        e.run([&] {
          const QString dato = QStringLiteral("Precio") + num(k);
          const vb::Currency precio = ValorCaja(c, dato);
          EscribePrecio(c, a, dato, precio + PorcentajeDe(precio - impuestos, tasa));
        });
  for (int k = 1; k <= 8; ++k)
    e.run([&] { EscribePrecio(c, a, QStringLiteral("Utl_P") + num(k), politica.factores[k - 1]); });
  return r;
}

void PasadasFormulas(CajasPrecios& c, const AjustesPrecios& a, const PoliticaArticulo& p, vb::Currency descuentos,
                     vb::ErrorProtocol& e, int& pasadas) {
  for (int pasada = 0; pasada < 3; ++pasada) {
    ++pasadas;
    e.run([&] {
      const vb::Currency bruto = ValorCaja(c, QStringLiteral("Costo")) + descuentos;
      EscribePrecio(c, a, QStringLiteral("Costo"), EvaluaFormulaCajas(p.formulaCosto, c, a, bruto) - descuentos);
    });
    for (int k = 1; k <= 8; ++k)
      e.run([&] {
        EscribePrecio(c, a, QStringLiteral("precio%1").arg(k), EvaluaFormulaCajas(p.formulasClase[k - 1], c, a));
      });
  }
}

QStringList RedondeaPrecios(CajasPrecios& c, int claseProveedor, float decimales) {
  QStringList fallidas;
  int clase = 0;
  vb::ErrorProtocol e([&](const vb::VbError& err) {
    fallidas << QStringLiteral("Clase %1: %2").arg(clase).arg(err.Description);
    return vb::ErrorProtocol::kIgnore;
  });
  for (clase = 1; clase <= 8; ++clase) {
    if (clase == claseProveedor) continue;
    e.run([&] {
      const QString dato = QStringLiteral("PRECIO%1").arg(clase);
      // The boxes show their price as every other writer does: the same
      // decimals whether the rounding changed it or not.
      c.Escribe(dato, common::FmtMoneda(vb::Variant(RedondearPrecio(ValorCaja(c, dato))), vb::Variant(decimales)));
    });
  }
  return fallidas;
}

vb::Currency UtilidadCajas(const CajasPrecios& c, const AjustesPrecios& a, vb::Currency base, vb::Currency utilidad,
                           vb::Currency final, bool calUtilidad) {
  const bool conIva = a.preciosConIva && !a.exento;
  double tasa = 0;
  if (conIva) {
    tasa = ValorCaja(c, QStringLiteral("tasaiva")).toDouble();
    if (tasa == 0) tasa = a.ivaGeneral().toDouble();
  }
  return PorcentajeUtilidad(base, utilidad, final, calUtilidad, conIva, tasa, a.decimales);
}

void AjustaClaseVenta(CajasPrecios& c, const AjustesPrecios& a, const QString& claseVenta, const QString& campo,
                      const QString& precioAlEntrar, vb::ErrorProtocol& e) {
  const QString clase = vb::Trim(claseVenta);
  if (clase.isEmpty()) return;
  const QString precio = QStringLiteral("PRECIO") + clase;
  const auto utilidad = [&](bool calUtilidad) {
    return UtilidadCajas(c, a, ValorCaja(c, QStringLiteral("Costo")), ValorCaja(c, QStringLiteral("UTILIDAD")),
                         ValorCaja(c, precio), calUtilidad);
  };
  if (vb::EqualsNoCase(campo, u"COSTO") || vb::EqualsNoCase(campo, u"tasaiva")) {
    e.run([&] {
      if (vb::Trim(c.Texto(QStringLiteral("PoliticaPrecios"))).isEmpty()) EscribePrecio(c, a, precio, utilidad(false));
    });
  } else if (vb::EqualsNoCase(campo, precio)) {
    e.run([&] {
      if (c.Texto(precio) != precioAlEntrar) EscribePrecio(c, a, QStringLiteral("UTILIDAD"), utilidad(true));
    });
  }
}

// ---- the price tab's rules ----------------------------------------------------------------

PestanaPrecios HabilitaPestanaPrecios(const PoliticaArticulo& p, const QString& claseProveedor, int numeroProveedor,
                                      int claseCigarrillo) {
  PestanaPrecios t;
  t.politica = HabilitadasPorPolitica(p);
  const QString clase = vb::Trim(claseProveedor);
  if (!clase.isEmpty()) {
    t.costo = false;
    t.aviso = QStringLiteral("El costo sale del precio de la clase %1 con sus descuentos y recargos.").arg(clase);
    if (numeroProveedor >= 1 && numeroProveedor <= 8) t.sinIva[numeroProveedor - 1] = false;
  } else {
    t.sinIva.fill(true);
  }
  if (claseCigarrillo >= 1 && claseCigarrillo <= 8) t.sinIva[claseCigarrillo - 1] = false;
  return t;
}

bool MargenVisible(const QString& claseVenta, const QString& politica, bool respetaPorcentaje) {
  return !vb::Trim(claseVenta).isEmpty() && vb::Trim(politica).isEmpty() && !respetaPorcentaje;
}

Resultado PrecioCigarrillo(const CajasPrecios& c, int claseCigarrillo, int claseProveedor) {
  Resultado r;
  const QString cigarrillo = QStringLiteral("Precio%1").arg(claseCigarrillo);
  if (claseProveedor == 0 || !c.Existe(cigarrillo)) {
    r.mensaje = QStringLiteral(
        " La regla del precio de cigarrillos necesita una clase de precio de lista del proveedor y una clase de "
        "cigarrillos de 1 a 8: revise la configuración.");
    return r;
  }
  const vb::Currency precio = ValorCaja(c, cigarrillo);
  if (precio > vb::Currency())
    r.cajas.append({QStringLiteral("Precio%1").arg(claseProveedor),
                    FormulaPrecio::TextoNumero(precio - ValorCaja(c, QStringLiteral("Impuestos")))});
  return r;
}

Resultado PrecioPorUtilidad(const CajasPrecios& c, const AjustesPrecios& a, const QString& claseVenta,
                            bool respetaPorcentaje) {
  Resultado r;
  const QString clase = vb::Trim(claseVenta);
  if (clase.isEmpty() || respetaPorcentaje) return r;
  const QString politica = QStringLiteral("PoliticaPrecios");
  if (c.Existe(politica) && !vb::Trim(c.Texto(politica)).isEmpty()) return r;
  const QString venta = QStringLiteral("PRECIO") + clase;
  for (const QString& dato : {venta, QStringLiteral("COSTO"), QStringLiteral("UTILIDAD")})
    if (!c.Existe(dato)) return r;
  const vb::Currency precio = UtilidadCajas(c, a, ValorCaja(c, QStringLiteral("COSTO")),
                                            ValorCaja(c, QStringLiteral("UTILIDAD")), ValorCaja(c, venta), false);
  r.cajas.append({venta, common::FmtMoneda(vb::Variant(precio), vb::Variant(a.decimales), false, 0)});
  return r;
}

int ClaseDelCampo(const QString& campo, int posicion) {
  bool ok = false;
  const int k = campo.mid(posicion, 1).toInt(&ok);
  return ok && k >= 1 && k <= 8 ? k : 0;
}

std::optional<vb::Currency> PrecioDeUtilidad(const CajasPrecios& c, const AjustesPrecios& a, const QString& campo,
                                             vb::Currency utilidad) {
  const int k = ClaseDelCampo(campo, 5);
  if (utilidad == vb::Currency() || k == 0) return std::nullopt;
  return UtilidadCajas(c, a, ValorCaja(c, QStringLiteral("Costo")), utilidad,
                       ValorCaja(c, QStringLiteral("precio%1").arg(k)), false);
}

std::optional<vb::Currency> UtilidadDePrecio(const CajasPrecios& c, const AjustesPrecios& a, const QString& campo,
                                             vb::Currency precio) {
  if (ClaseDelCampo(campo, 6) == 0 || !vb::Trim(c.Texto(QStringLiteral("PoliticaPrecios"))).isEmpty())
    return std::nullopt;
  return UtilidadCajas(c, a, ValorCaja(c, QStringLiteral("Costo")), vb::Currency(), precio, true);
}

vb::Currency PrecioSinIvaClase(const CajasPrecios& c, const AjustesPrecios& a, int clase) {
  const vb::Currency precio = ValorCaja(c, QStringLiteral("precio%1").arg(clase));
  const vb::Currency tasa = a.preciosConIva ? TasaIvaArticulo(c, a) : vb::Currency();
  if (tasa == vb::Currency()) return precio;
  return PrecioSinIva(precio, ValorCaja(c, QStringLiteral("Impuestos")), tasa);
}

const QStringList& CamposDePrecio() {
  static const QStringList campos{
      QStringLiteral("Costo"), QStringLiteral("precio1"),  QStringLiteral("precio2"), QStringLiteral("precio3"),
      QStringLiteral("precio4"), QStringLiteral("precio5"), QStringLiteral("precio6"), QStringLiteral("precio7"),
      QStringLiteral("precio8"), QStringLiteral("Utilidad"), QStringLiteral("Dto1"),   QStringLiteral("Dto2"),
      QStringLiteral("Dto3"),  QStringLiteral("Dto4"),     QStringLiteral("Dto5"),    QStringLiteral("Rec1"),
      QStringLiteral("Rec2"),  QStringLiteral("Rec3"),     QStringLiteral("Impuestos"), QStringLiteral("TasaIva")};
  return campos;
}

bool PreciosCambiados(const QList<std::pair<QString, QString>>& cajas, const std::optional<QString>& politica,
                      const std::function<vb::Variant(const QString&)>& guardado) {
  const corwprint::Utilidades& u = corwprint::Utilidades::instancia();
  for (const auto& [dato, texto] : cajas)
    if (u.ValorMoneda(texto) != u.ValorMoneda(u.SinNulo(guardado(dato)))) return true;
  return politica && !vb::EqualsNoCase(vb::Trim(*politica),
                                       vb::Trim(u.SinNulo(guardado(QStringLiteral("PoliticaPrecios"))).toString()));
}

}  // namespace articulos
