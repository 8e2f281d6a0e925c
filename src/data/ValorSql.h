#pragma once
// Values into SQL. Every literal is made by DB_Dll::SQLValue (apostrophes
// doubled, amounts with a decimal point whatever the regional settings,
// dates as 'dd/mm/yyyy' that the connection translates for its engine);
// these are its typed entry points, so that a caller names the kind of value
// instead of passing a type mark, and nobody quotes a value by hand. Values
// that travel apart from the text are bound to "?" marks with `consulta`.
#include <QList>
#include <QString>

#include <cstdint>

class DB_Dll;
namespace ado {
class Connection;
class Recordset;
}  // namespace ado
namespace vb {
struct Date;
class Variant;
}  // namespace vb

namespace valorsql {

// A quoted text: 'O''Brien'; an empty text gives ''.
QString texto(DB_Dll& db, const QString& valor);
// A quoted value as its text; Null gives NULL, Empty ''.
QString texto(DB_Dll& db, const vb::Variant& valor);
// An amount (typed or as the user wrote it) with a decimal point; Null and
// what is not a number give 0.
QString importe(DB_Dll& db, const vb::Variant& valor);
QString entero(DB_Dll& db, std::int64_t valor);
// A quoted date, with its time when it has one: '01/02/2024 10:30:00'.
QString fecha(DB_Dll& db, const vb::Date& valor);

// Runs the statement with the values bound to its "?" marks; raises what the
// database refuses.
ado::Recordset consulta(ado::Connection& cn, const QString& sql, const QList<vb::Variant>& valores);
// The same, the statement kept prepared by the connection: for a read sent
// again and again (save after save), which then skips parsing its text.
ado::Recordset consultaPreparada(ado::Connection& cn, const QString& sql, const QList<vb::Variant>& valores);
// The same for a statement that returns no rows: the rows it changed.
long ejecutar(ado::Connection& cn, const QString& sql, const QList<vb::Variant>& valores);
// The recordset is open and on a row.
bool hayFila(const ado::Recordset& rs);
// The program's connection is to a PostgreSQL server: for the few statements
// that must be written so that its planner keeps to the right index.
bool enPostgres(DB_Dll& db);
bool enPostgres(ado::Connection& cn);
// A read value as text, Null and Empty as "".
QString sinNulo(const vb::Variant& v);

}  // namespace valorsql
