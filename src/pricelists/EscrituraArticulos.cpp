#include "EscrituraArticulos.h"
#include "data/ValorSql.h"

#include "EscrituraTarifario.h"

#include "common/EstadoComun.h"
#include "common/Formato.h"
#include "common/SentenciaSQL.h"
#include "data/DB_Dll.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Command.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "replication/UnidadDeTrabajo.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

EscrituraArticulos::EscrituraArticulos(DB_Dll& db) : db_(db) {}

QStringList EscrituraArticulos::FilaArticulo(const common::ColumnasTabla& columnas, const QString& tabla,
                                             const QList<CampoFila>& campos, bool nuevo, const QString& articulo) const {
  bool primero = true;
  for (const CampoFila& v : campos) {
    if (v.clase == CampoFila::SegunTipo)
      common::AgregaCampoSegunTipo(columnas, v.columna, v.valor, primero);
    else
      common::AgregaCampoValor(v.columna, v.valor, v.clase == CampoFila::Numero ? QStringLiteral("@") : QStringLiteral("'"),
                               primero);
    primero = false;
  }
  common::AgregaCampoValor(QStringLiteral("DESDETRIGGER"), QStringLiteral("0"), QStringLiteral("'"), primero);
  const QString condicion = nuevo ? QString() : QStringLiteral(" Where IdArticulo = ") + valorsql::texto(db_, articulo);
  QStringList out;
  common::ArmaSentenciaSQL(estadoComun().gCamposSQL, out, tabla, !nuevo, condicion, false);
  return out;
}


QString EscrituraArticulos::FinDeGrabacion(const QString& usuario, const QString& articulo) const {
  return QStringLiteral("UPDATE V_MA_ARTICULOS SET DESDETRIGGER=0, usuario = ") + valorsql::texto(db_, usuario) +
         QStringLiteral(" WHERE IDARTICULO = ") + valorsql::texto(db_, articulo);
}

QString EscrituraArticulos::Borrar(const QString& articulo) const {
  return QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = ") + valorsql::texto(db_, articulo);
}

QString EscrituraArticulos::Suspender(const QString& articulo) const {
  return QStringLiteral("UPDATE V_MA_ARTICULOS SET SUSPENDIDO = 1 WHERE IDARTICULO = ") + valorsql::texto(db_, articulo);
}

QString EscrituraArticulos::CopiarAVariantes(const QStringList& asignaciones, const QString& condicion) {
  return QStringLiteral("UPDATE V_MA_ARTICULOS SET ") + asignaciones.join(u',') + QStringLiteral(" WHERE ") + condicion;
}

QString EscrituraArticulos::MarcarImagenCambiada(const QString& articulo, const QString& usuario) const {
  return QStringLiteral("UPDATE V_MA_ARTICULOS SET MODIFICOIMAGEN = 1, DESDETRIGGER = 1, USUARIO = ") +
         valorsql::texto(db_, usuario) + QStringLiteral(" WHERE IDARTICULO = ") + valorsql::texto(db_, articulo);
}

QString EscrituraArticulos::ImagenYCodigoBarra(const QString& tabla, const QString& articulo, const QString& ruta,
                                               const QString& barra) const {
  QStringList pares;
  if (!ruta.isNull()) pares << QStringLiteral("IMAGEN = Null") << QStringLiteral("RUTAIMAGEN = ") + valorsql::texto(db_, ruta);
  if (!barra.isNull()) pares << QStringLiteral("CODIGOBARRA = ") + valorsql::texto(db_, barra);
  if (pares.isEmpty()) return {};
  pares << QStringLiteral("DESDETRIGGER = 1");
  return QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") + pares.join(u',') +
         QStringLiteral(" WHERE IDARTICULO = ") + valorsql::texto(db_, articulo);
}

QString EscrituraArticulos::CostoYPrecio1(const QString& articulo, const vb::Currency& costo,
                                          const vb::Currency& precio, const QString& usuario) const {
  const auto importe = [this](const vb::Currency& v) {
    return db_.SQLValue(vb::Variant(common::RedondeaMoneda(v, -1)), QStringLiteral("@")).toString();
  };
  return QStringLiteral("UPDATE V_MA_ARTICULOS SET COSTO = ") + importe(costo) + QStringLiteral(", PRECIO1 = ") +
         importe(precio) + QStringLiteral(", USUARIO = ") + valorsql::texto(db_, usuario) + QStringLiteral(" WHERE IDARTICULO = ") +
         valorsql::texto(db_, articulo);
}

QString EscrituraArticulos::CostoCompuesto(const QString& clase) {
  QString sql = QStringLiteral("UPDATE V_MA_ARTICULOS SET DESDETRIGGER = 0, USUARIO = ?, COSTO = ?");
  if (!clase.isEmpty())
    // The note goes where there is none or only an earlier one of its own;
    // what the user wrote stays.
    sql += QStringLiteral(", PRECIO") + clase +
           QStringLiteral(" = ?, OBSERVACIONES = CASE WHEN OBSERVACIONES IS NULL OR LTRIM(RTRIM(OBSERVACIONES)) = '' OR "
                          "OBSERVACIONES LIKE 'CAMBIA COSTO %' THEN ? ELSE OBSERVACIONES END");
  return sql + QStringLiteral(" WHERE IDARTICULO = ?");
}

QString EscrituraArticulos::CampoDesdeLista(const QString& columna, const QString& valor,
                                            const QString& articulo) const {
  return QStringLiteral("UPDATE V_MA_ARTICULOS SET ") + columna + QStringLiteral(" = ") + valor +
         QStringLiteral(" WHERE IDARTICULO = ") + valorsql::texto(db_, articulo);
}

QString EscrituraArticulos::CostoDelProveedor() {
  return QStringLiteral(
      "UPDATE V_MA_ARTICULOS SET COSTO = ?, DESDETRIGGER = 0 WHERE IDARTICULO = ? AND CUENTAPROVEEDOR = ?");
}

void EscrituraArticulos::AgregarSiFalta(const QString& articulo, const QStringList& columnas,
                                        const QList<vb::Variant>& valores) const {
  const QString sql = QStringLiteral("SELECT TOP 1 * FROM V_MA_ARTICULOS WHERE IDARTICULO = ") + valorsql::texto(db_, articulo);
  ado::Recordset rs;
  db_.AbrirRecordset(sql, rs, {}, ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
  if (rs.State() == ado::adStateClosed) throw vb::VbError(vb::errOperationNotAllowedClosed, QStringLiteral("No se pudo leer: ") + sql);
  if (rs.Eof()) {
    rs.AddNew();
    for (qsizetype i = 0; i < columnas.size(); ++i) rs(columnas[i]).setValue(valores[i]);
    rs.Update();
  }
  db_.CierraRecordset(rs);
}

QString EscrituraArticulos::Actualizar(const QString& asignaciones) {
  return QStringLiteral("UPDATE V_MA_ARTICULOS SET DESDETRIGGER = 0, ") + asignaciones +
         QStringLiteral(" WHERE IDARTICULO = ?");
}

QString EscrituraArticulos::Agregar(const QString& columnas, const QString& valores) {
  return QStringLiteral("INSERT INTO V_MA_ARTICULOS (") + columnas + QStringLiteral(") VALUES (") + valores + u')';
}

QString EscrituraArticulos::AgregarArticulos(const QStringList& columnas, int filas) {
  return QStringLiteral("INSERT INTO V_MA_ARTICULOS (") + columnas.join(QStringLiteral(", ")) + u')' +
         EscrituraTarifario::Marcadores(columnas.size(), filas);
}

QString EscrituraArticulos::SuspenderArticulos(int codigos) {
  QString marcas = QStringLiteral("?");
  for (int i = 1; i < codigos; ++i) marcas += QStringLiteral(",?");
  return QStringLiteral("UPDATE V_MA_ARTICULOS SET SUSPENDIDO = 1 WHERE IDARTICULO IN (") + marcas + u')';
}

QString EscrituraArticulos::CopiaDeArticulo(const QStringList& propias, const QStringList& copiadas) {
  QStringList valores;
  for (qsizetype i = 0; i < propias.size(); ++i) valores << QStringLiteral("?");
  for (const QString& c : copiadas) valores << QStringLiteral("P.") + c;
  return QStringLiteral("INSERT INTO V_MA_ARTICULOS (") + (propias + copiadas).join(u',') + QStringLiteral(") SELECT ") +
         valores.join(u',') + QStringLiteral(" FROM V_MA_ARTICULOS P WHERE P.IDARTICULO = ?");
}

QString EscrituraArticulos::MarcaWebDeFamilia(const QString& condicion) {
  return QStringLiteral("UPDATE V_MA_ARTICULOS SET URL1 = ? WHERE IDARTICULO = ? OR (") + condicion + u')';
}

void EscrituraArticulos::GrabarCostosYPrecios(DB_Dll& db, const QList<CostoYPrecios>& filas) {
  ado::Command cmd;
  cmd.setActiveConnection(db.gCnn());
  cmd.setCommandText(QStringLiteral(
      "UPDATE V_MA_ARTICULOS SET COSTO = ?, PRECIO1 = ?, PRECIO2 = ?, PRECIO3 = ?, PRECIO4 = ?, PRECIO5 = ?, "
      "MONEDA = ISNULL(?, MONEDA) WHERE IDARTICULO = ?"));
  cmd.setPrepared(true);
  trabajo::UnidadDeTrabajo unidad(db);
  const trabajo::Resultado r = unidad.Correr([&](trabajo::UnidadDeTrabajo&) {
    for (const CostoYPrecios& f : filas) {
      QList<vb::Variant> valores{vb::Variant(f.costo)};
      for (const vb::Currency& p : f.precios) valores << vb::Variant(p);
      valores << (f.moneda ? vb::Variant(*f.moneda) : vb::Variant::Null()) << vb::Variant(f.articulo);
      cmd.Execute(nullptr, valores, ado::adExecuteNoRecords);
    }
  });
  if (r.error) throw *r.error;
}
