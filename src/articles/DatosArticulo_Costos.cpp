// The article statements of carrying a changed cost to other articles: the
// quotations that use it and the composed articles built from it.
#include "articles/DatosArticulo.h"
#include "data/ValorSql.h"

#include "data/DB_Dll.h"
#include "pricelists/EscrituraArticulos.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

namespace articulos {

namespace {

// Codes per statement of a read by many codes.
constexpr int kCodigosPorSentencia = 500;

// The composed articles read by the condition on their component's code.
QString consultaPadres(const QString& condicion) {
  return QStringLiteral("SELECT V_MA_INSUMOS.*, V_MA_ARTICULOS.DESCRIPCION AS Descripcion, V_MA_ARTICULOS.COSTO AS "
                        "Costo FROM V_MA_INSUMOS INNER JOIN V_MA_ARTICULOS ON V_MA_INSUMOS.IdArticulo = "
                        "V_MA_ARTICULOS.IDARTICULO WHERE V_MA_INSUMOS.IDARTICULOINSUMO ") +
         condicion + QStringLiteral(" AND V_MA_ARTICULOS.ACTUALIZACOSTO = 1");
}

}  // namespace

QList<FilaCategoria> DatosArticulo::LeerDescripciones(const QStringList& codigos) const {
  corwprint::Utilidades& util = corwprint::Utilidades::instancia();
  QList<FilaCategoria> out;
  for (qsizetype desde = 0; desde < codigos.size(); desde += kCodigosPorSentencia) {
    QStringList literales;
    for (qsizetype i = desde; i < codigos.size() && i < desde + kCodigosPorSentencia; ++i) literales << valorsql::texto(db_, codigos[i]);
    ado::Recordset rs;
    db_.AbrirRecordset(QStringLiteral("SELECT IDARTICULO, DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO IN (") +
                           literales.join(u',') + u')',
                       rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    if (rs.State() == ado::adStateClosed) vb::Raise(vb::errOperationNotAllowedClosed, QStringLiteral("No se pudieron leer los artículos"));
    for (; !rs.Eof(); rs.MoveNext())
      out.append({util.SinNulo(rs(QStringLiteral("IDARTICULO")).Value()).toString(),
                  vb::Trim(util.SinNulo(rs(QStringLiteral("DESCRIPCION")).Value()).toString())});
  }
  return out;
}

void DatosArticulo::AbrirCotizaciones(const QString& codigo, ado::Recordset& rs) const {
  // A quotation is affected when the article is its material, printing,
  // extrusion or one of its other inputs; each quotation is one row.
  QStringList o;
  for (const char* columna : {"COT_MATERIAL", "COT_CODIMPRESION", "COT_EXTRUSION", "COT_OTROS1", "COT_OTROS2",
                              "COT_OTROS3", "COT_OTROS4", "COT_OTROS5", "COT_OTROS6", "COT_OTROS7"})
    o << QLatin1String(columna) + QStringLiteral(" = ") + valorsql::texto(db_, codigo);
  db_.AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_COTIZAR WHERE ") + o.join(QStringLiteral(" OR ")), rs, {},
                     ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
}

void DatosArticulo::GrabaCostoYPrecio1(const QString& articulo, const vb::Currency& costo, const vb::Currency& precio,
                                       const QString& usuario) const {
  ejecutar(EscrituraArticulos(db_).CostoYPrecio1(articulo, costo, precio, usuario));
}

void DatosArticulo::AbrirInsumosDe(const QString& articulo, ado::Recordset& rs) const {
  db_.AbrirRecordset(QStringLiteral("SELECT * FROM V_MA_INSUMOS WHERE V_MA_INSUMOS.IDARTICULO = ") + valorsql::texto(db_, articulo),
                     rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  if (rs.State() == ado::adStateClosed) vb::Raise(vb::errOperationNotAllowedClosed, QStringLiteral("No se pudieron leer los insumos"));
}

void DatosArticulo::AbrirTareasConCosto(const QString& articulo, ado::Recordset& rs) const {
  db_.AbrirRecordset(QStringLiteral("SELECT V_MA_INSUMOSTAREAS.*, V_TA_Tareas.ValorCosto AS ValorCosto "
                                    "FROM V_MA_INSUMOSTAREAS INNER JOIN V_TA_Tareas ON V_MA_INSUMOSTAREAS.IdTarea = "
                                    "V_TA_Tareas.IdTarea WHERE V_MA_INSUMOSTAREAS.IDARTICULO = ") +
                         valorsql::texto(db_, articulo),
                     rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  if (rs.State() == ado::adStateClosed) vb::Raise(vb::errOperationNotAllowedClosed, QStringLiteral("No se pudieron leer las tareas"));
}

DatosArticulo::IvaArticulo DatosArticulo::LeerIva(const QString& articulo) const {
  ado::Recordset rs;
  db_.AbrirRecordset(QStringLiteral("SELECT TASAIVA, EXENTO FROM V_MA_ARTICULOS WHERE IDARTICULO = ") + valorsql::texto(db_, articulo),
                     rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  IvaArticulo iva;
  if (rs.State() != ado::adStateClosed && !rs.Eof()) {
    corwprint::Utilidades& util = corwprint::Utilidades::instancia();
    iva.tasa = util.ValorMoneda(util.SinNulo(rs(QStringLiteral("TASAIVA")).Value()).toString());
    const vb::Variant e = rs(QStringLiteral("EXENTO")).Value();
    iva.exento = !e.isNull() && e.toBool();
  }
  db_.CierraRecordset(rs);
  return iva;
}

QString DatosArticulo::ConsultaPadres(const QString& codigo) const {
  return consultaPadres(QStringLiteral("= ") + valorsql::texto(db_, codigo));
}

QString DatosArticulo::ConsultaPadres(const QStringList& codigos) const {
  QStringList literales;
  for (const QString& c : codigos) literales << valorsql::texto(db_, c);
  return consultaPadres(QStringLiteral("IN (") + literales.join(u',') + u')');
}

void DatosArticulo::AbrirFilasDeVenta(const QString& articulo, ado::Recordset& rs) const {
  db_.AbrirRecordset(QStringLiteral("SELECT * FROM V_TARIFARIO WHERE IDARTICULO = ") + valorsql::texto(db_, articulo) +
                         QStringLiteral(" AND TIPOLISTA = 'V'"),
                     rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  if (rs.State() == ado::adStateClosed) vb::Raise(vb::errOperationNotAllowedClosed, QStringLiteral("No se pudieron leer las listas"));
}

void DatosArticulo::AbrirBorradorDeVenta(const QString& articulo, const QString& lista, ado::Recordset& rs) const {
  db_.AbrirRecordset(QStringLiteral("SELECT * FROM V_TARIFARIO_BORRADOR WHERE IDARTICULO = ") + valorsql::texto(db_, articulo) +
                         QStringLiteral(" AND TIPOLISTA = 'V' AND IDLISTA = ") + valorsql::texto(db_, lista),
                     rs, {}, ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
  if (rs.State() == ado::adStateClosed) vb::Raise(vb::errOperationNotAllowedClosed, QStringLiteral("No se pudo leer el borrador"));
}

vb::Variant DatosArticulo::NombreListaDeVenta(const QString& lista) const {
  return db_.DatosTabla(QStringLiteral("V_TARIFARIOCAB"), lista, QStringLiteral("NOMBRE"), QStringLiteral("IDLISTA"), 8,
                        QStringLiteral("IDLISTA=") + valorsql::texto(db_, lista) + QStringLiteral(" AND TIPOLISTA='V'"));
}

// ---- What pricing the components and tasks reads ----

namespace {
QString enParentesis(const QStringList& literales) { return u'(' + literales.join(u',') + u')'; }
}  // namespace

void DatosArticulo::AbrirArticulos(const QStringList& codigos, ado::Recordset& rs) const {
  QStringList literales;
  for (const QString& c : codigos) literales << valorsql::texto(db_, c);
  db_.AbrirRecordset(QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE IDARTICULO IN ") + enParentesis(literales), rs,
                     {}, ado::adOpenStatic, ado::adLockReadOnly);
}

void DatosArticulo::AbrirEquivalencias(const QStringList& codigos, ado::Recordset& rs) const {
  QStringList literales;
  for (const QString& c : codigos) literales << valorsql::texto(db_, c);
  db_.AbrirRecordset(
      QStringLiteral("SELECT IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE FROM S_TA_EQUIV WHERE IDARTICULO IN ") +
          enParentesis(literales),
      rs);
}

void DatosArticulo::AbrirTareas(const QStringList& codigos, ado::Recordset& rs) const {
  QStringList literales;
  for (const QString& c : codigos) literales << valorsql::texto(db_, c);
  db_.AbrirRecordset(QStringLiteral("SELECT IDTAREA, DESCRIPCION, VALORCOSTO FROM V_TA_TAREAS WHERE IDTAREA IN ") +
                         enParentesis(literales),
                     rs);
}

}  // namespace articulos
