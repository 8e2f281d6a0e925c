#include "FilaNuevaLista.h"
#include "DatosTarifario.h"
#include "MargenTarifario.h"
#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "data/ValorSql.h"

#include "common/Formato.h"
#include "config/Cfg.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

namespace filanueva {

namespace {

using accesos::util;

QStringList conPrecios(QStringList antes, const QStringList& despues) {
  for (int n = 1; n <= 8; ++n) antes << QStringLiteral("PRECIO%1").arg(n);
  return antes + despues;
}

}  // namespace

vb::Currency precioConIvaDeDestino(const vb::Currency& precio, const Iva& iva, bool exento, const vb::Currency& tasa) {
  if (iva.origenConIva == iva.destinoConIva || exento || precio == vb::Currency()) return precio;
  const vb::Currency r = tasa == vb::Currency() ? iva.tasaGeneral : tasa;
  if (r == vb::Currency()) return precio;
  const vb::Currency factor = vb::Currency::fromInt(1) + r / vb::Currency::fromInt(100);
  return common::RedondeaMoneda(iva.destinoConIva ? precio * factor : precio / factor, vb::Variant(iva.decimales));
}

void pasarPrecios(Articulo& a, const Iva& iva, bool exento, const vb::Currency& tasa) {
  for (int n = 0; n < 8; ++n)
    if (!(n == 1 && iva.clase2ConIva)) a.precios[n] = precioConIvaDeDestino(a.precios[n], iva, exento, tasa);
}

vb::Currency margenDeLista(const vb::Currency& costo, const vb::Currency& precio, const Iva& iva, bool exento,
                           const vb::Currency& tasa) {
  const AjustesMargen ajustes{iva.decimales, static_cast<float>(iva.tasaGeneral.toDouble())};
  return PorcentajeUtilidad(costo, vb::Currency(), precio, true, iva.destinoConIva, exento, tasa.toDouble(), ajustes);
}

void preciosDeLista(Articulo& a, const Iva& iva, bool exento, const vb::Currency& tasa, int claseVenta) {
  pasarPrecios(a, iva, exento, tasa);
  if (claseVenta >= 1 && claseVenta <= 8)
    a.utilidad = margenDeLista(a.costo, a.precios[claseVenta - 1], iva, exento, tasa);
}

AjustesLista ajustesConfigurados() {
  const auto si = [](const char* clave) { return vb::EqualsNoCase(vb::Trim(Cfg(QLatin1String(clave))), u"SI"); };
  AjustesLista a;
  a.iva.origenConIva = si("MaestroArticuloConIva");
  a.iva.tasaGeneral = util().ValorMoneda(Cfg(QStringLiteral("piva")));
  a.iva.decimales = util().ValorMoneda(Cfg(QStringLiteral("CantidadDecimalesArticulos")));
  a.iva.clase2ConIva = si("Clase2ConIVA");
  const QString clase = vb::Trim(Cfg(QStringLiteral("ClasePrecioVenta")));
  a.claseVenta = clase.size() == 1 && clase[0] >= u'1' && clase[0] <= u'8' ? clase[0].digitValue() : 0;
  return a;
}

std::optional<bool> listaConIva(DB_Dll& db, const QString& lista, const QString& tipo) {
  // The list's first row through the list's index, whatever the statistics say.
  ado::Recordset rs = valorsql::consulta(
      db.gCnn(), QStringLiteral("SELECT TOP 1 CONIVA FROM V_TARIFARIO") +
                     DatosTarifario::CondicionPrimeraFila(db, valorsql::texto(db, lista), valorsql::texto(db, tipo)),
      {});
  if (rs.State() == ado::adStateClosed) vb::Raise(vb::errOperationNotAllowedClosed, QStringLiteral("No se pudo leer la lista de precios"));
  if (rs.Eof()) return std::nullopt;
  const vb::Variant v = rs(0).Value();
  return !v.isNull() && !v.isEmpty() && v.toBool();
}

QString codigoArticulo(const QString& celda) { return util().FormatoCodigo(vb::Trim(celda), 25); }

int codigoMoneda(const QString& celda) {
  const QString t = vb::Trim(celda);
  return t.isEmpty() ? 1 : static_cast<int>(vb::Val(t));
}

const QStringList& columnasLista() {
  static const QStringList kColumnas = [] {
    QStringList c = conPrecios({QStringLiteral("IDARTICULO"), QStringLiteral("IDARTICULOPROVEEDOR"),
                                QStringLiteral("DESCRIPCIONARTICULO"), QStringLiteral("RUBRO"), QStringLiteral("COSTO"),
                                QStringLiteral("IDUNIDAD")},
                               {QStringLiteral("UTILIDAD"), QStringLiteral("IDMONEDA"), QStringLiteral("IDLISTA"), QStringLiteral("NOMBRE"),
                                QStringLiteral("CUENTAPROVEEDOR"), QStringLiteral("CONIVA"),
                                QStringLiteral("ACTUALIZABASE"), QStringLiteral("TIPOLISTA"), QStringLiteral("FCOSTO")});
    for (int n = 1; n <= 8; ++n) c << QStringLiteral("FCLASE%1").arg(n);
    c << QStringLiteral("POLITICAPRECIOS") << QStringLiteral("DESDETRIGGER") << QStringLiteral("GRUPO");
    return c;
  }();
  return kColumnas;
}

void valoresLista(const Articulo& a, const Cabecera& c, QList<vb::Variant>& v) {
  const QString articulo = codigoArticulo(a.codigo);
  v << vb::Variant(articulo) << vb::Variant(util().FormatoCodigo(a.codigoProveedor, 25))
    << vb::Variant(a.descripcion) << vb::Variant(util().FormatoCodigo(a.rubro, 4)) << vb::Variant(a.costo)
    << vb::Variant(util().FormatoCodigo(a.unidad, 4));
  for (const vb::Currency& p : a.precios) v << vb::Variant(p);
  v << vb::Variant(a.utilidad) << vb::Variant(codigoMoneda(a.moneda)) << vb::Variant(c.lista) << vb::Variant(c.nombre)
    << vb::Variant(c.proveedor) << vb::Variant(c.conIva ? 1 : 0)
    // A row without article code never feeds the master.
    << vb::Variant(vb::Trim(articulo).isEmpty() ? 0 : (c.vinculada ? 1 : 0)) << vb::Variant(c.tipo);
  for (const QString& f : c.formulas) v << vb::Variant(f);
  v << vb::Variant(util().FormatoCodigo(a.politica, 4)) << vb::Variant::Null() << vb::Variant(c.grupo);
}

const QStringList& columnasMaestro() {
  static const QStringList kColumnas =
      conPrecios({QStringLiteral("IDARTICULO"), QStringLiteral("CUENTAPROVEEDOR"), QStringLiteral("DESCRIPCION"),
                  QStringLiteral("IDRUBRO"), QStringLiteral("IDUNIDAD"), QStringLiteral("COSTO")},
                 {QStringLiteral("MONEDA"), QStringLiteral("POLITICAPRECIOS")});
  return kColumnas;
}

void valoresMaestro(const Articulo& a, const QString& proveedor, QList<vb::Variant>& v) {
  v << vb::Variant(codigoArticulo(a.codigo))
    << (vb::Trim(proveedor).isEmpty() ? vb::Variant::Null() : vb::Variant(proveedor)) << vb::Variant(a.descripcion)
    << (vb::Trim(a.rubro).isEmpty() ? vb::Variant::Null() : vb::Variant(util().FormatoCodigo(a.rubro, 4)))
    << vb::Variant(vb::Trim(a.unidad).isEmpty() ? QStringLiteral("   1") : util().FormatoCodigo(a.unidad, 4))
    << vb::Variant(a.costo);
  for (const vb::Currency& p : a.precios) v << vb::Variant(p);
  // The master keeps its currency as a code of four characters.
  v << vb::Variant(util().FormatoCodigo(QString::number(codigoMoneda(a.moneda)), 4))
    << vb::Variant(util().FormatoCodigo(a.politica, 4));
}

}  // namespace filanueva
