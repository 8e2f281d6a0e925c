#include "EscrituraTarifario.h"
#include "MargenesDeVentas.h"
#include "data/ValorSql.h"

#include "data/DB_Dll.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/VbError.h"

#include <optional>

EscrituraTarifario::EscrituraTarifario(DB_Dll& db) : db_(db) {}



QString EscrituraTarifario::deLaLista(const QString& lista, const QString& tipo) const {
  return QStringLiteral(" WHERE IDLISTA = ") + valorsql::texto(db_, lista) + QStringLiteral(" AND TIPOLISTA = ") + valorsql::texto(db_, tipo);
}

QString EscrituraTarifario::deLaFila(const Fila& fila) const {
  return QStringLiteral(" WHERE ID = ") + fila.id + QStringLiteral(" AND TIPOLISTA = '") + fila.tipo +
         QStringLiteral("' AND IDLISTA = ") + valorsql::texto(db_, fila.lista);
}

// ---- the whole list ---------------------------------------------------------------------

QString EscrituraTarifario::Grupo(const QString& lista, const QString& tipo, const QString& grupo) const {
  const QString valor = grupo.isEmpty() ? QStringLiteral("NULL") : valorsql::texto(db_, grupo);
  return QStringLiteral("UPDATE V_TARIFARIO SET GRUPO = ") + valor + QStringLiteral(" WHERE TIPOLISTA = '") + tipo +
         QStringLiteral("' AND IDLISTA = ") + valorsql::texto(db_, lista);
}

QString EscrituraTarifario::CodigoProveedorEnCompras(const QString& articulo, const QString& codigoProveedor) const {
  return QStringLiteral("UPDATE V_TARIFARIO SET IDARTICULOPROVEEDOR = ") + valorsql::texto(db_, codigoProveedor) +
         QStringLiteral(" WHERE IDARTICULO = ") + valorsql::texto(db_, articulo) + QStringLiteral(" AND TIPOLISTA = 'C'");
}

QString EscrituraTarifario::QuitarDeLista(const QString& lista, const QString& tipo, const QString& articulo) const {
  return QStringLiteral("DELETE FROM V_TARIFARIO") + deLaLista(lista, tipo) + QStringLiteral(" AND IDARTICULO = ") +
         valorsql::texto(db_, articulo);
}

QString EscrituraTarifario::QuitarDeListas(const QStringList& listas, const QString& tipo,
                                           const QString& articulo) const {
  QStringList literales;
  for (const QString& l : listas) literales << valorsql::texto(db_, l);
  return QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDARTICULO = ") + valorsql::texto(db_, articulo) +
         QStringLiteral(" AND TIPOLISTA = ") + valorsql::texto(db_, tipo) + QStringLiteral(" AND IDLISTA IN (") +
         literales.join(u',') + u')';
}

QString EscrituraTarifario::QuitarDeTodas(const QString& articulo) const {
  return QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDARTICULO = ") + valorsql::texto(db_, articulo);
}

QString EscrituraTarifario::ColumnasVinculadas(const QString& lista, const QString& tipo, const QString& digitos) const {
  return QStringLiteral("UPDATE V_TARIFARIO SET MODIFICAPRECIOS = ") + valorsql::texto(db_, digitos) +
         QStringLiteral(", DESDETRIGGER = 0") + deLaLista(lista, tipo);
}

QStringList EscrituraTarifario::VincularAlMaestro(const QString& lista, const QString& tipo,
                                                  const QString& digitos) const {
  const QString donde = deLaLista(lista, tipo);
  return {QStringLiteral("UPDATE V_TARIFARIO SET ACTUALIZABASE = 1, DESDETRIGGER=0") + donde,
          QStringLiteral("UPDATE V_TARIFARIO SET MODIFICAPRECIOS = ") + valorsql::texto(db_, digitos) + donde};
}

QStringList EscrituraTarifario::DesvincularDelMaestro(const QString& lista, const QString& tipo) const {
  const QString donde = deLaLista(lista, tipo);
  return {QStringLiteral("UPDATE V_TARIFARIO SET ACTUALIZABASE = 0, DESDETRIGGER = 0") + donde,
          QStringLiteral("UPDATE V_TARIFARIO SET MODIFICAPRECIOS = ''") + donde};
}

QString EscrituraTarifario::ConIva(const QString& lista, const QString& tipo, bool conIva) const {
  return QStringLiteral("UPDATE V_TARIFARIO SET ConIVa = ") + QString::number(conIva ? 1 : 0) + deLaLista(lista, tipo);
}

// Only the rows of this list's own type: a purchase and a sales list may share a code.
QString EscrituraTarifario::CostosDelMaestro(const QString& lista, const QString& tipo) const {
  return QStringLiteral("UPDATE V_TARIFARIO SET COSTO = (SELECT COSTO FROM V_MA_ARTICULOS WHERE "
                        "V_TARIFARIO.IDARTICULO = V_MA_ARTICULOS.IDARTICULO) ") +
         deLaLista(lista, tipo);
}

QStringList EscrituraTarifario::BorrarLista(const QString& tabla, const QString& lista, const QString& tipo,
                                            const QString& claveDecimales) const {
  const QString donde =
      QStringLiteral(" WHERE IDLISTA =") + valorsql::texto(db_, lista) + QStringLiteral(" AND TIPOLISTA = ") + valorsql::texto(db_, tipo);
  return {
      QStringLiteral("DELETE FROM ") + tabla + donde,
      QStringLiteral("DELETE FROM ") + tabla + QStringLiteral("Cab") + donde,
      QStringLiteral("delete from ta_configuracion where clave = ") + valorsql::texto(db_, claveDecimales),
  };
}

QString EscrituraTarifario::BorrarFilas(const QList<qint64>& ids) {
  QStringList claves;
  for (qint64 id : ids) claves << QString::number(id);
  return QStringLiteral("DELETE V_TARIFARIO WHERE ID IN (") + claves.join(u',') + u')';
}

// ---- the list's formulas ----------------------------------------------------------------------

QString EscrituraTarifario::FormulasFijas(const QStringList& asignaciones, const QString& sinPolitica) {
  return QStringLiteral("UPDATE V_TARIFARIO SET ") + asignaciones.join(QStringLiteral(", ")) +
         QStringLiteral(" WHERE IDLISTA = ? AND TIPOLISTA = ? AND ") + sinPolitica;
}

QString EscrituraTarifario::FormulasPorLote(const QStringList& asignaciones, const QStringList& filas,
                                            const QStringList& columnas) {
  return QStringLiteral("UPDATE V_TARIFARIO SET ") + asignaciones.join(QStringLiteral(", ")) +
         QStringLiteral(" FROM (VALUES ") + filas.join(QStringLiteral(", ")) + QStringLiteral(") AS v (") +
         columnas.join(QStringLiteral(", ")) + QStringLiteral(") WHERE V_TARIFARIO.ID = v.ID");
}

// ---- one row of the grid --------------------------------------------------------------------------

QString EscrituraTarifario::CampoDeFila(const Fila& fila, const QString& columna, const QString& valor,
                                        bool vinculada) const {
  return QStringLiteral("UPDATE V_TARIFARIO SET ") + columna + QStringLiteral(" = ") + valor +
         QStringLiteral(", ACTUALIZABASE = ") + (vinculada ? QStringLiteral("1") : QStringLiteral("0")) +
         QStringLiteral(", desdeTrigger = 0") + deLaFila(fila);
}

QString EscrituraTarifario::SinFormulasDeFila(const Fila& fila) const {
  return QStringLiteral("UPDATE V_TARIFARIO SET FCOSTO = '' , FCLASE1='', FCLASE2='',FCLASE3='',FCLASE4='',"
                        "FCLASE5=''") +
         deLaFila(fila);
}

QString EscrituraTarifario::ReservarFila(const Fila& fila, const QString& columna) const {
  return QStringLiteral("UPDATE V_TARIFARIO SET ") + columna + QStringLiteral(" = ") + columna + deLaFila(fila);
}

QString EscrituraTarifario::Clases1y2DeFila(const Fila& fila, const QString& precio1, const QString& precio2) const {
  return QStringLiteral("UPDATE V_TARIFARIO SET PRECIO1 = ") + precio1 + QStringLiteral(" , PRECIO2= ") + precio2 +
         deLaFila(fila);
}

// ---- an article's cost on every sales list ---------------------------------------------------------

QString EscrituraTarifario::CostoDelMaestroEnVentas(const QString& articulo, const vb::Variant& costo) const {
  return CostoEnVentas(articulo, valorsql::importe(db_, costo), false);
}

QString EscrituraTarifario::CostoEnVentasDelArticulo(const QString& articulo, const QString& costo) const {
  return CostoEnVentas(articulo, valorsql::importe(db_, vb::Variant(costo)), true);
}

// Each sales row keeps its price: its margin is worked out again over the
// new cost, so that the stored margin is the one shown and exported.
QString EscrituraTarifario::CostoEnVentas(const QString& articulo, const QString& costoLiteral,
                                          bool desdeTrigger) const {
  QString margenes;
  if (const std::optional<vb::Currency> costo = vb::Currency::parse(costoLiteral)) {
    MargenesDeVentas m(db_);
    margenes = m.Asignacion(m.DeFilas(QStringLiteral("T.IDARTICULO = ?"), {vb::Variant(articulo)}, *costo));
  }
  return QStringLiteral("UPDATE V_TARIFARIO SET DESDETRIGGER = ") + (desdeTrigger ? u'1' : u'0') +
         QStringLiteral(", COSTO = ") + costoLiteral + margenes + QStringLiteral(" WHERE IDARTICULO = ") +
         valorsql::texto(db_, articulo) + QStringLiteral(" AND TIPOLISTA = 'V'");
}

QString EscrituraTarifario::CostoDeCompraEnVentas() {
  return QStringLiteral("UPDATE V_TARIFARIO SET DESDETRIGGER = 0, COSTO = ? WHERE TIPOLISTA = 'V' AND IDARTICULO = ?");
}

QString EscrituraTarifario::CostoCompuestoEnLista() {
  return QStringLiteral("UPDATE V_TARIFARIO SET DESDETRIGGER = 0, USUARIO = ?, COSTO = ?, PRECIO4 = ?, UTILIDAD = "
                        "COALESCE(?, UTILIDAD) WHERE IDARTICULO = ? AND TIPOLISTA = 'V' AND IDLISTA = ?");
}

// ---- rows added for an article ------------------------------------------------------------------------

QString EscrituraTarifario::AgregarFilaDeVentaSiFalta(const QString& lista, const QString& articulo,
                                                      const QString& columnas, const QString& valores) const {
  return QStringLiteral("INSERT INTO V_TARIFARIO (") + columnas + QStringLiteral(") SELECT ") + valores +
         QStringLiteral(" WHERE NOT EXISTS (SELECT * FROM V_TARIFARIO WHERE IDLISTA = ") + valorsql::texto(db_, lista) +
         QStringLiteral(" AND TIPOLISTA = 'V' AND IDARTICULO = ") + valorsql::texto(db_, articulo) + u')';
}

QString EscrituraTarifario::PreciosDeFila(int claseVenta) {
  const QString margen =
      claseVenta >= 1 && claseVenta <= 8
          ? QStringLiteral("UTILIDAD = CASE WHEN COALESCE(COSTO, 0) = ? AND COALESCE(PRECIO%1, 0) = ? THEN UTILIDAD "
                           "ELSE ? END, ")
                .arg(claseVenta)
          : QString();
  return QStringLiteral(
             "UPDATE V_TARIFARIO SET COSTO = ?, PRECIO1 = ?, PRECIO2 = ?, PRECIO3 = ?, PRECIO4 = ?, PRECIO5 = ?, "
             "PRECIO6 = ?, PRECIO7 = ?, PRECIO8 = ?, IDMONEDA = COALESCE(?, IDMONEDA), ") +
         margen + QStringLiteral("DESDETRIGGER = 0 WHERE IDLISTA = ? AND TIPOLISTA = ? AND IDARTICULO = ?");
}

QString EscrituraTarifario::AgregarFilaConPrecios() {
  return QStringLiteral("INSERT INTO V_TARIFARIO (COSTO, PRECIO1, PRECIO2, PRECIO3, PRECIO4, PRECIO5, PRECIO6, "
                        "PRECIO7, PRECIO8, IDMONEDA, UTILIDAD, IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE, CONIVA, "
                        "DESDETRIGGER) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, COALESCE(?, 1), ?, ?, ?, ?, ?, ?, 0)");
}

QString EscrituraTarifario::AgregarFila(const QStringList& columnas, const QList<vb::Variant>& valores) const {
  const QString sql = QStringLiteral("SELECT * FROM V_TARIFARIO WHERE 1 = 0");
  ado::Recordset rs;
  db_.AbrirRecordset(sql, rs, {}, ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
  if (rs.State() == ado::adStateClosed) throw vb::VbError(vb::errOperationNotAllowedClosed, QStringLiteral("No se pudo leer: ") + sql);
  rs.AddNew();
  for (qsizetype i = 0; i < columnas.size(); ++i) rs(columnas[i]).setValue(valores[i]);
  rs.Update();
  const QString clave = rs("ID").Value().toString();
  db_.CierraRecordset(rs);
  return clave;
}

QString EscrituraTarifario::ActualizarFilaDeVenta(const QString& asignaciones) {
  return QStringLiteral("UPDATE V_TARIFARIO SET DESDETRIGGER = 0, ") + asignaciones +
         QStringLiteral(" WHERE IDARTICULO = ? AND IDLISTA = ? AND TIPOLISTA = 'V'");
}

QString EscrituraTarifario::AgregarFila(const QString& columnas, const QString& valores) {
  return QStringLiteral("INSERT INTO V_TARIFARIO (") + columnas + QStringLiteral(") VALUES (") + valores + u')';
}

QString EscrituraTarifario::BorrarFilasDeArticulo(int listas) {
  QStringList marcas;
  for (int i = 0; i < listas; ++i) marcas << QStringLiteral("?");
  return QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDARTICULO = ? AND TIPOLISTA = ? AND IDLISTA IN (") +
         marcas.join(u',') + u')';
}

QString EscrituraTarifario::ActualizarFilaPorId(const QString& asignaciones, qint64 id) {
  return QStringLiteral("UPDATE V_TARIFARIO SET ") + asignaciones + QStringLiteral(" WHERE ID = ") +
         QString::number(id);
}

QString EscrituraTarifario::AgregarFilas(const QStringList& columnas, int filas) {
  return QStringLiteral("INSERT INTO V_TARIFARIO (") + columnas.join(QStringLiteral(", ")) + u')' +
         Marcadores(columnas.size(), filas);
}

QString EscrituraTarifario::AgregarFilasDe(const QStringList& columnas, const QString& consulta) {
  return QStringLiteral("INSERT INTO V_TARIFARIO (") + columnas.join(QStringLiteral(", ")) + QStringLiteral(") ") +
         consulta;
}

QString EscrituraTarifario::Marcadores(qsizetype columnas, int filas) {
  QString tupla = QStringLiteral("(?");
  for (qsizetype i = 1; i < columnas; ++i) tupla += QStringLiteral(", ?");
  tupla += u')';
  QString sql = QStringLiteral(" VALUES ");
  for (int f = 0; f < filas; ++f) sql += (f ? QStringLiteral(", ") : QString()) + tupla;
  return sql;
}

QString EscrituraTarifario::AgregarFilaDeCompra() {
  return QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA,NOMBRE,IDARTICULO,CONIVA,TIPOLISTA,COSTO,IDMONEDA,"
                        "CUENTAPROVEEDOR,IDARTICULOPROVEEDOR) VALUES (?,?,?,?,'C',?,?,?,?)");
}
