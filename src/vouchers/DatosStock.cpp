#include "vouchers/DatosStock.h"

#include "data/DB_Dll.h"
#include "data/ValorSql.h"

#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Strings.h"

#include <map>

namespace comprobantes {

namespace {

using V = vb::Variant;

// Codes bound to one statement at most; far below any engine's limit.
constexpr qsizetype kCodigosPorParte = 500;

// Runs `sql` (with "%1" where the marks go) once per part of the codes.
template <class F>
void porPartes(DB_Dll& db, const QStringList& codigos, const QString& sql, F&& fila) {
  QStringList unicos = codigos;
  unicos.removeDuplicates();
  for (qsizetype desde = 0; desde < unicos.size(); desde += kCodigosPorParte) {
    const QStringList parte = unicos.mid(desde, kCodigosPorParte);
    QList<V> valores;
    for (const QString& c : parte) valores << V(c);
    ado::Recordset rs = valorsql::consulta(db.gCnn(), sql.arg(QStringLiteral("?, ").repeated(parte.size()).chopped(2)),
                                           valores);
    for (; valorsql::hayFila(rs); rs.MoveNext()) fila(rs);
  }
}

QString textoFila(ado::Recordset& rs, int i) { return valorsql::sinNulo(rs(i).Value()); }

}  // namespace

SentenciaLigada FilaStock::sentencia() const {
  return {QStringLiteral("INSERT INTO V_MV_STOCK (%1) VALUES (%2)")
              .arg(columnas.join(u','), QStringLiteral("?,").repeated(columnas.size()).chopped(1)),
          valores};
}

struct DatosStock::Preparadas {
  std::map<QString, ado::Command> porTexto;
};

DatosStock::DatosStock(DB_Dll& db) : db_(db), preparadas_(std::make_unique<Preparadas>()) {}

DatosStock::~DatosStock() = default;

QHash<QString, ArticuloStock> DatosStock::Articulos(const QStringList& codigos) const {
  QHash<QString, ArticuloStock> out;
  porPartes(db_, codigos,
            QStringLiteral("SELECT IDARTICULO, CUENTAPROVEEDOR, COSTO, DESCRIPCION, PROCEDENCIA FROM V_MA_ARTICULOS "
                           "WHERE IDARTICULO IN (%1)"),
            [&](ado::Recordset& rs) {
              ArticuloStock a;
              a.cuentaProveedor = vb::Trim(textoFila(rs, 1));
              const V costo = rs(2).Value();
              a.costo = costo.isNull() || costo.isEmpty() ? vb::Currency() : costo.toCurrency();
              a.descripcion = textoFila(rs, 3);
              a.procedencia = vb::Trim(textoFila(rs, 4));
              out.insert(textoFila(rs, 0), a);
            });
  return out;
}

QHash<QString, QList<InsumoStock>> DatosStock::Insumos(const QStringList& articulos) const {
  QHash<QString, QList<InsumoStock>> out;
  porPartes(db_, articulos,
            QStringLiteral("SELECT IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD FROM V_MA_INSUMOS "
                           "WHERE IDARTICULO IN (%1) ORDER BY IDARTICULO, IDARTICULOINSUMO"),
            [&](ado::Recordset& rs) {
              const V cantidad = rs(3).Value();
              out[textoFila(rs, 0)] << InsumoStock{vb::Trim(textoFila(rs, 1)), vb::Trim(textoFila(rs, 2)),
                                               cantidad.isNull() || cantidad.isEmpty() ? 0.0 : cantidad.toDouble()};
            });
  return out;
}

QHash<QString, DespachoLote> DatosStock::Despachos(const QStringList& lotes) const {
  QHash<QString, DespachoLote> out;
  porPartes(db_, lotes,
            QStringLiteral("SELECT NROLOTE, CONTROLADOPOR, DESCRIPCION, IDORIGEN FROM STK_DESPACHOS "
                           "WHERE NROLOTE IN (%1)"),
            [&](ado::Recordset& rs) {
              out.insert(vb::Trim(textoFila(rs, 0)),
                         DespachoLote{vb::Trim(textoFila(rs, 1)), textoFila(rs, 2), vb::Trim(textoFila(rs, 3))});
            });
  return out;
}

QString DatosStock::Sistema(const QString& tc) const {
  ado::Recordset rs =
      valorsql::consulta(db_.gCnn(), QStringLiteral("SELECT SISTEMA FROM V_TA_CPTE WHERE CODIGO = ?"), {V(tc)});
  return valorsql::hayFila(rs) ? vb::Trim(textoFila(rs, 0)) : QString();
}

double DatosStock::UltimaSecuencia(const QString& tc, const QString& idComprobante) const {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(), QStringLiteral("SELECT MAX(SECUENCIA) FROM V_MV_STOCK WHERE TC = ? AND IDCOMPROBANTE = ?"),
      {V(tc), V(idComprobante)});
  if (!valorsql::hayFila(rs)) return 0;
  const V v = rs(0).Value();
  return v.isNull() || v.isEmpty() ? 0 : v.toDouble();
}

SentenciaLigada DatosStock::Recepcion(const QString& tcOrigen, const QString& cpteOrigen, const vb::Date& fecha) {
  return {QStringLiteral("UPDATE C_MV_CPTE SET FECHARECEPCION = ? WHERE TC = ? AND IDCOMPROBANTE = ? "
                         "AND FECHARECEPCION IS NULL"),
          {V(fecha), V(tcOrigen), V(cpteOrigen)}};
}

void DatosStock::Ejecutar(const SentenciaLigada& s) {
  if (!s.sql.startsWith(QStringLiteral("INSERT INTO V_MV_STOCK"))) {
    valorsql::ejecutar(db_.gCnn(), s.sql, s.valores);
    return;
  }
  auto it = preparadas_->porTexto.find(s.sql);
  if (it == preparadas_->porTexto.end()) {
    ado::Command cmd;
    cmd.setActiveConnection(db_.gCnn());
    cmd.setCommandText(s.sql);
    cmd.setPrepared(true);
    it = preparadas_->porTexto.emplace(s.sql, std::move(cmd)).first;
  }
  long afectados = 0;
  it->second.Execute(&afectados, s.valores, ado::adExecuteNoRecords);
}

}  // namespace comprobantes
