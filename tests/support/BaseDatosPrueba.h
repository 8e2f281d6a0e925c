#pragma once
// The test database of the folders whose tests need one: a SQLite file in the
// test's program folder (ZKR_HOME) and, when KT_TEST_PG holds a libpq
// conninfo ("host=127.0.0.1 port=5441 user=postgres"), a PostgreSQL database
// this process creates once and drops at the end. It is empty, or holds the
// program's schema (kt-initdb), or the schema and the demo business (the
// shop's or the supermarket's), copied
// from a template each test program builds once (a file beside the program;
// on PostgreSQL a database "kt_plantilla_...", left for the server's end). Each
// test starts with a fresh session, scripted message boxes and, unless a
// folder says otherwise, gDB open on the database and the statement log on.
// A folder's fixture adds its own steps in the two hooks.
#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>

class DB_Dll;
namespace ado {
class Connection;
}

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace ktprueba {

enum class Motor { Sqlite, Postgres };

std::string nombreMotor(const ::testing::TestParamInfo<Motor>& info);

// The item of the KT_TEST_PG conninfo ("" when absent).
QString itemPg(const QString& clave);
// The KT_TEST_PG server as the program's server text names it: "pg:HOST[:PORT]".
QString servidorPg();
// This process's PostgreSQL database: "<prefijo>_<pid>".
QString nombreBasePg(const QString& prefijo);
// SQL straight to `base` on the KT_TEST_PG server, outside the program's
// dialect; "postgres" is the server's maintenance database.
bool sqlPg(const QString& base, const QString& sql, QString* error = nullptr);

// A further PostgreSQL database of this process on the KT_TEST_PG server,
// with the program's schema: made on the first call, dropped when the tests end.
bool basePgExtra(const QString& base, QString* error);

struct OpcionesBase {
  // DemoSuper: the supermarket's demo (kt-initdb --demo-super).
  enum class Contenido { Vacia, Esquema, Demo, DemoSuper };
  QString prefijoPg;  // the PostgreSQL database is <prefijoPg>_<pid>
  QString nombre;     // the SQLite file is <ZKR_HOME>/<nombre>.db
  Contenido contenido = Contenido::Esquema;
  // Emptied before each test on PostgreSQL, whose database the whole process shares.
  QStringList vaciarEnPg = {};
  bool abrirGDB = true;
  bool registro = true;  // the statement log
};

class BaseDatosPrueba : public ::testing::TestWithParam<Motor> {
 protected:
  explicit BaseDatosPrueba(OpcionesBase opciones);

  void SetUp() override;
  void TearDown() override;
  // A folder's own steps: before gDB is opened (the database is ready), and
  // after it (before the statement log starts). Not called when the test is skipped.
  virtual void antesDeAbrir() {}
  virtual void despuesDeAbrir() {}
  // The connection ejecutar, valor and contar use: gDB's, unless a fixture has its own.
  virtual ado::Connection& conexion();

  bool esPg() const { return GetParam() == Motor::Postgres; }
  // The server and database as the program's connection data name them.
  const QString& servidor() const { return servidor_; }
  const QString& base() const { return base_; }
  QString archivoSqlite() const;

  DB_Dll& db();
  // Opens `d` on the test database, with the database's name as login.
  void conectar(DB_Dll& d);
  // SQL in the database's own dialect, outside the program's layer.
  bool directo(const QString& sql, QString* error = nullptr);
  // T-SQL through conexion(); fails the test when it fails.
  void ejecutar(const QString& tsql);
  // The first column of the first row as text ("NULL" for null, "" for no row).
  QString valor(const QString& sql);
  // The first column of every row as text, in order ("NULL" for null); a
  // failing query fails the test but lets it go on.
  QStringList columna(const QString& sql);
  long contar(const QString& tabla);
  // Statements logged since the last call (or since the test began).
  QStringList sentencias();
  // Takes view `vista` away until devolverVistas, or the end of the test
  // (on PostgreSQL renamed: the database is shared by the process).
  bool quitarVista(const QString& vista);
  void devolverVistas();

 private:
  void prepararBase();

  OpcionesBase opciones_;
  QList<std::pair<QString, QString>> vistasFuera_;  // name, SQLite definition
  QString servidor_;
  QString base_;
};

}  // namespace ktprueba

#define KT_MOTORES ::testing::Values(ktprueba::Motor::Sqlite, ktprueba::Motor::Postgres), ktprueba::nombreMotor
