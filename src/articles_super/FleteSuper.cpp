#include "articles_super/FleteSuper.h"

#include "articles_super/PreciosVentaSuper.h"
#include "data/Accesos.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"

#include <cmath>

namespace articulos_super {

namespace {

using accesos::util;
using valorsql::hayFila;
using valorsql::sinNulo;

QString fleteCeros(const QString& texto, int ancho) {
  const QString t = vb::Trim(texto);
  if (t.isEmpty()) return texto;
  // The leading number of the text; 0 when it starts with none.
  const double v = vb::Val(t);
  return QStringLiteral("%1").arg(static_cast<qlonglong>(std::trunc(std::fabs(v))), ancho, 10, QLatin1Char('0'));
}

std::vector<ArticuloFleteSuper> fleteArticulos(ado::Recordset rs) {
  std::vector<ArticuloFleteSuper> r;
  for (; hayFila(rs); rs.MoveNext()) {
    const vb::Variant seguro = rs(QStringLiteral("PORCSEGURO")).Value();
    r.push_back({vb::Trim(sinNulo(rs(QStringLiteral("IDARTICULO")).Value())),
                 vb::Trim(sinNulo(rs(QStringLiteral("DESCRIPCION")).Value())),
                 seguro.isNull() ? QString() : TextoImporteVenta(util().ValorMoneda(seguro))});
  }
  return r;
}

// Closes the run's flag however the run ends.
struct FleteEnCurso {
  bool& enCurso;
  ~FleteEnCurso() { enCurso = false; }
};

}  // namespace

QString FormatoSucursalFlete(const QString& texto) { return fleteCeros(texto, 4); }
QString FormatoNumeroFlete(const QString& texto) { return fleteCeros(texto, 8); }

std::optional<vb::Currency> PorcentajeFlete(vb::Currency netoFactura, vb::Currency flete) {
  if (netoFactura <= vb::Currency()) return std::nullopt;
  const double p = flete.toDouble() / netoFactura.toDouble() * 100.0;
  return vb::Currency::fromDouble(std::round(p * 100.0) / 100.0);
}

std::optional<QString> DatosFleteSuper::Proveedor(const QString& cuenta) {
  const QString c = vb::Trim(cuenta);
  if (c.isEmpty()) return std::nullopt;
  // By its code first, then by its optional code.
  const ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT RAZON_SOCIAL, CASE WHEN LTRIM(RTRIM(CODIGO)) = ? THEN 0 ELSE 1 END AS KT_ORDEN "
                     "FROM VT_PROVEEDORES WHERE LTRIM(RTRIM(CODIGO)) = ? OR LTRIM(RTRIM(CODIGOOPCIONAL)) = ? "
                     "ORDER BY 2"),
      {vb::Variant(c), vb::Variant(c), vb::Variant(c)});
  if (!hayFila(rs)) return std::nullopt;
  return vb::Trim(sinNulo(rs(QStringLiteral("RAZON_SOCIAL")).Value()));
}

std::optional<vb::Currency> DatosFleteSuper::Factura(const QString& cuenta, const QString& sucursal,
                                                     const QString& numero, const QString& letra) {
  const ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT IMPORTE_S_IVA FROM C_MV_CPTE WHERE UPPER(TC) = 'FCC' AND IDCOMPROBANTE = ? AND "
                     "LTRIM(RTRIM(CUENTA)) = ?"),
      {vb::Variant(sucursal + numero + letra), vb::Variant(vb::Trim(cuenta))});
  if (!hayFila(rs)) return std::nullopt;
  return util().ValorMoneda(rs(QStringLiteral("IMPORTE_S_IVA")).Value());
}

std::vector<ArticuloFleteSuper> DatosFleteSuper::LineasFactura(const QString& cuenta, const QString& sucursal,
                                                               const QString& numero, const QString& letra) {
  return fleteArticulos(valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT a.IDARTICULO, a.DESCRIPCION, b.PORCSEGURO FROM C_MV_CPTEINSUMOS a INNER JOIN "
                     "V_MA_ARTICULOS b ON a.IDARTICULO = b.IDARTICULO WHERE UPPER(a.TC) = 'FCC' AND "
                     "a.IDCOMPROBANTE = ? AND LTRIM(RTRIM(a.CUENTA)) = ? ORDER BY a.SECUENCIA, a.IDARTICULO"),
      {vb::Variant(sucursal + numero + letra), vb::Variant(vb::Trim(cuenta))}));
}

std::vector<ArticuloFleteSuper> DatosFleteSuper::ArticulosDelDia(const QDate& dia) {
  // The whole day: from its first instant to the next day's.
  return fleteArticulos(valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT IDARTICULO, DESCRIPCION, PORCSEGURO FROM V_MA_ARTICULOS WHERE FHALTA >= ? AND "
                     "FHALTA < ? ORDER BY IDARTICULO"),
      {vb::Variant(vb::Date::fromQDate(dia)), vb::Variant(vb::Date::fromQDate(dia.addDays(1)))}));
}

std::vector<ArticuloFleteSuper> DatosFleteSuper::ArticulosDelProveedor(const QString& cuenta) {
  const QString c = vb::Trim(cuenta);
  if (c.isEmpty())
    return fleteArticulos(valorsql::consulta(
        db_.gCnn(),
        QStringLiteral("SELECT IDARTICULO, DESCRIPCION, PORCSEGURO FROM V_MA_ARTICULOS WHERE CUENTAPROVEEDOR IS "
                       "NULL OR LTRIM(RTRIM(CUENTAPROVEEDOR)) = '' ORDER BY IDARTICULO"),
        {}));
  return fleteArticulos(valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT IDARTICULO, DESCRIPCION, PORCSEGURO FROM V_MA_ARTICULOS WHERE "
                     "LTRIM(RTRIM(CUENTAPROVEEDOR)) = ? ORDER BY IDARTICULO"),
      {vb::Variant(c)}));
}

QString CorridaFleteSuper::Mensaje(Fin fin) {
  switch (fin) {
    case Fin::Cancelada: return QStringLiteral("Proceso cancelado.");
    case Fin::SinPorcentaje: return QStringLiteral("debe completar el % del campo seguro");
    case Fin::SinArticulos: return QStringLiteral("No hay articulos para procesar.");
    case Fin::Terminada:
    case Fin::YaEnCurso: break;
  }
  return QString();
}

CorridaFleteSuper::Fin CorridaFleteSuper::Ejecutar(
    const std::vector<ArticuloFleteSuper>& articulos, const QString& porcentaje,
    const std::function<void(const ArticuloFleteSuper&, const QString&)>& aplicar,
    const std::function<void()>& eventos) {
  if (enCurso_) return Fin::YaEnCurso;
  const QString p = vb::Trim(porcentaje);
  const vb::Currency valor = util().ValorMoneda(p);
  if (valor <= vb::Currency()) return Fin::SinPorcentaje;
  if (articulos.empty()) return Fin::SinArticulos;
  enCurso_ = true;
  // An Esc pressed before this run is not this run's.
  cancelar_ = false;
  const FleteEnCurso guarda{enCurso_};
  for (const ArticuloFleteSuper& a : articulos) {
    if (eventos) eventos();
    if (cancelar_) {
      cancelar_ = false;
      return Fin::Cancelada;
    }
    if (a.codigo.isEmpty()) continue;
    if (!a.porcSeguro.isEmpty() && util().ValorMoneda(a.porcSeguro) == valor) continue;
    aplicar(a, p);
  }
  return Fin::Terminada;
}

void CorridaFleteSuper::Cancelar() {
  if (enCurso_) cancelar_ = true;
}

}  // namespace articulos_super
