#pragma once
// Small helpers of the look-up routines that send bound statements on an ADO
// connection of their choice.
#include <QList>
#include <QString>

namespace ado {
class Connection;
class Recordset;
}  // namespace ado
namespace vb {
class Variant;
}

namespace lookup::interno {

// Runs the statement with the values bound to its "?" marks; raises what the
// database refuses.
ado::Recordset consulta(ado::Connection& cn, const QString& sql, const QList<vb::Variant>& valores);
// The recordset is open and on a row.
bool hayFila(const ado::Recordset& rs);
// A value as text, Null and Empty as "".
QString sinNulo(const vb::Variant& v);
// A quoted SQL text literal, apostrophes doubled (for callers that take literals).
QString literalTexto(const QString& texto);

}  // namespace lookup::interno
