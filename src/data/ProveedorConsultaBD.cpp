#include "ProveedorConsultaBD.h"

#include "DB_Dll.h"
#include "Sesion.h"
#include "platform/ado/AdoConstants.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Fields.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SqlLexer.h"
#include "platform/ado/SqlTranslator.h"
#include "platform/vb/VbError.h"

#include <QRegularExpression>

namespace {

bool esSelect(const QString& origen) {
  static const QRegularExpression kSelect(QStringLiteral("^\\s*SELECT\\s"), QRegularExpression::CaseInsensitiveOption);
  return kSelect.match(origen).hasMatch();
}

// A table or view, optionally with its owner: letters, digits and "_" only.
bool esNombreTabla(const QString& origen) {
  static const QRegularExpression kNombre(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
  return kNombre.match(origen).hasMatch();
}

// The SELECT alone, without a closing ";": empty when the text holds more
// than one statement. It is split as the connection splits what it runs
// (at ";" and where the next statement starts without one), so that what
// passes runs as one reading statement on either engine.
QString unaSentencia(QString origen) {
  while (origen.endsWith(u';')) origen = origen.chopped(1).trimmed();
  QString error;
  const QStringList sentencias = ado::SqlTranslator::splitBatch(origen, &error);
  if (!error.isEmpty() || sentencias.size() != 1 || !esSelect(sentencias.front())) return {};
  // A SELECT ... INTO makes a table: no reading does that.
  ado::SqlTokens palabras;
  if (!ado::SqlLexer::tokenize(origen, palabras, nullptr)) return {};
  for (const ado::SqlToken& t : palabras)
    if (t.is("INTO")) return {};
  return origen;
}

}  // namespace

QString ProveedorConsultaBD::Sentencia(const corwprint::PedidoConsulta& pedido) {
  const QString origen = pedido.origen.trimmed();
  if (esSelect(origen)) return unaSentencia(origen);
  if (!esNombreTabla(origen)) return {};
  QString sql = QStringLiteral("SELECT * FROM ") + origen + QStringLiteral(" with(nolock)");
  // The third text is the caller's own condition on the table.
  const QString condicion = pedido.textos.size() > 2 ? pedido.textos[2].trimmed() : QString();
  if (!condicion.isEmpty()) sql += QStringLiteral(" WHERE ") + condicion;
  return sql;
}

corwprint::ResultadoConsulta ProveedorConsultaBD::Consultar(const corwprint::PedidoConsulta& pedido) {
  corwprint::ResultadoConsulta r;
  const QString sql = Sentencia(pedido);
  if (sql.isEmpty()) {
    r.error = QStringLiteral("El origen de la consulta no es válido: ") + pedido.origen;
    return r;
  }
  DB_Dll& db = db_ ? *db_ : sesion().gDB();
  try {
    ado::Recordset rs;
    if (pedido.parametros.isEmpty()) {
      rs.setCursorLocation(ado::adUseClient);
      rs.Open(db.SS_TSinonimos(sql), db.gCnn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    } else {
      ado::Command cmd;
      cmd.setActiveConnection(db.gCnn());
      cmd.setCommandText(db.SS_TSinonimos(sql));
      rs = cmd.Execute(nullptr, pedido.parametros);
    }
    const ado::Fields campos = rs.Fields();
    const long n = campos.Count();
    for (long c = 0; c < n; ++c) r.columnas << campos.Item(c).Name();
    for (; !rs.Eof(); rs.MoveNext()) {
      QList<vb::Variant> fila;
      fila.reserve(n);
      for (long c = 0; c < n; ++c) fila << campos.Item(c).Value();
      r.filas << std::move(fila);
      if (pedido.conBytes) {
        QList<QByteArray> bytes;
        for (long c = 0; c < n; ++c) bytes << campos.Item(c).bytes();
        r.bytes << std::move(bytes);
      }
    }
    rs.Close();
  } catch (const vb::VbError& e) {
    r.error = QStringLiteral("No se pudo leer la consulta: ") + e.Description;
    r.columnas.clear();
    r.filas.clear();
    r.bytes.clear();
  }
  return r;
}
