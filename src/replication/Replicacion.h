#pragma once
// Replication of master data to the other databases of the company: every
// point of sale registered in V_TA_TPV (a SQLite file or a PostgreSQL
// database, reached through the data layer with its own login) and the
// company-group database named by the GRP_ settings.
//
// Every change goes first into the outbox of each target that receives it
// (AUX_REPLICACION_PENDIENTE), on the main database, through the connection
// of the unit of work that runs (the main connection without one) and inside
// its transaction when one is open, so the change and its entries are
// committed together. Each outbox is sent in order after the commit and an entry is
// taken out once its target took it: a target that cannot be reached or
// refuses a change keeps it, and everything after it, for the next time it
// answers, and a program that stops between the commit and the sending
// leaves its changes there for the next call. The user is told once per call.
// The sending is a job on the replication's own thread under the busy scope
// (platform/interaction/BusyScope.h): the targets are opened and written there, the
// outbox and the notice are served on the window's thread, and a sending
// asked for while another runs on the same window leaves its changes waiting.
//
// Statements are written in SQL Server's dialect; the data layer translates
// them for each target's engine.
#include <QString>
#include <QStringList>
#include <cstdint>

class DB_Dll;

// ---- statement replication ---------------------------------------------------

// Runs the statements of a save script (a batch that opens a transaction) on
// every point of sale and on the company-group database, each statement only
// where its own table's family is accepted (a statement whose table cannot be
// told belongs to Tabla), inside one transaction per target that commits or
// rolls back there. Shows "Actualizando Puntos de Venta" meanwhile.
// Called inside a transaction of the main connection it only notes the
// change; EnviaReplicacionPendiente sends it after the commit.
void ActualizaPuntosDeVenta(QString& Tabla, QString& Sentencia);
void ActualizaPuntosDeVenta(const QString& Tabla, const QString& Sentencia);
// The same with the statements already apart (none blank, no transaction
// statement among them): a caller that holds them skips taking a script apart.
void ActualizaPuntosDeVenta(const QString& Tabla, const QStringList& Sentencias);

// Sends what waits in the outboxes of every target (after a commit, or what
// an earlier run could not send).
void EnviaReplicacionPendiente();

// ---- row replication ---------------------------------------------------------

// Brings the rows of Tabla that the key values (SQL literals of the table's
// key columns 1 to 6, empty ones left out) and Condicion select into line on
// every target: Operacion 1 or 2 inserts the rows a target lacks and updates
// the columns that differ, 3 deletes them; any other value sends nothing.
// Deleting V_TARIFARIO or V_TARIFARIO_BORRADOR with only Valor1 deletes the
// rows of that article. A call whose selection comes out empty is refused.
// Inside a transaction of the main connection it only notes the change, and
// the rows are read as they stand when it is sent.
// The last text and the flag are not used.
void ActualizaGEmpresas(QString& Tabla, std::int32_t& Operacion, QString& Valor1, QString& Valor2, QString& Valor3,
                        QString& Valor4, QString& Valor5, QString& Valor6, QString& Condicion, QString& Texto,
                        bool& Marca);
void ActualizaGEmpresas(const QString& Tabla, std::int32_t Operacion, const QString& Valor1 = {},
                        const QString& Valor2 = {}, const QString& Valor3 = {}, const QString& Valor4 = {},
                        const QString& Valor5 = {}, const QString& Valor6 = {}, const QString& Condicion = {},
                        const QString& Texto = {}, bool Marca = false);

// The selection text of a row replication call (" WHERE ..."), empty when
// nothing selects the rows.
QString CondicionReplicacion(const QString& Tabla, std::int32_t Operacion, const QStringList& Valores,
                             const QString& Condicion);

// ---- targets -----------------------------------------------------------------

// The table families a point of sale may refuse.
enum class FamiliaReplicacion {
  Ninguna,        // never sent to a point of sale
  Articulos,      // OL_ExceptoArticulos
  Precios,        // OL_ExceptoPrecios
  Cuentas,        // OL_ExceptoCuentas
  CuentasFilas,   // OL_ExceptoCuentas, row replication only
  Tablas,         // OL_ExceptoTablas, row replication only
  Configuracion,  // always sent by row replication
};
// By the exact table name (without regard to case, "@ADMIN_" removed).
FamiliaReplicacion FamiliaTabla(const QString& Tabla);

// The table goes to the company-group database (settings GRP_Deshabilitado,
// GRP_Tablas, GRP_CHECKS).
bool GrupoIncluyeTabla(const QString& Tabla);

// ---- key columns and column lists --------------------------------------------

// The key columns of a table of the suite, key 1 first; all eight are set
// (empty beyond the table's keys).
void ObtieneClavesTabla(const QString& Tabla, QString& Clave1, QString& Clave2, QString& Clave3, QString& Clave4,
                        QString& Clave5, QString& Clave6, QString& Clave7, QString& Clave8);
// The same as a list without the empty ones.
QStringList ClavesTabla(const QString& Tabla);

// The columns of Tabla in BaseDatos, in their order, less the five excluded
// names (without regard to case), joined by "," (each in brackets with
// Corchetes); Tipos receives their ADO types joined by ",". Empty when the
// table is missing.
QString VerificaCampos(const QString& Tabla, DB_Dll& BaseDatos, const QString& Excluir1, const QString& Excluir2,
                       const QString& Excluir3, const QString& Excluir4, bool Corchetes, QString& Tipos,
                       const QString& Excluir5);
