#pragma once
// The grid tests run on the demo database made by kt-initdb: on a SQLite
// file (built once per process, copied into each test's program folder) and,
// when KT_TEST_PG holds a libpq conninfo ("host=127.0.0.1 port=5444
// user=postgres"), on a PostgreSQL database this process builds once and
// drops at the end. Each test gets a fresh session whose gDB is open on it,
// with message boxes scripted and the statement log on.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

class CvDbGrid;
class DB_Dll;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace gridprueba {

enum class Motor { Sqlite, Postgres };

std::string nombreMotor(const ::testing::TestParamInfo<Motor>& info);

// The retail list of the demo: about 400 rows.
inline const QString kLista = QStringLiteral("   1");

class PruebaGrid : public ::testing::TestWithParam<Motor> {
 protected:
  void SetUp() override;
  void TearDown() override;

  bool esPg() const { return GetParam() == Motor::Postgres; }
  DB_Dll& db();
  // T-SQL through the connection itself; fails the test when it fails.
  void ejecutar(const QString& tsql);
  // The first column of every row as text, in order.
  QStringList columna(const QString& sql);
  QString valor(const QString& sql);
  // Statements logged since the last call (or since the test began).
  QStringList sentencias();

  // A grid on a window of its own, set up as the price-list window sets it.
  CvDbGrid& grilla(const QString& sql, int pageSize, const QString& clave = QStringLiteral("ID"));
  // The key column (the grid's last column) of every data row of the page.
  QStringList clavesDePagina() const;

  std::unique_ptr<QWidget> ventana_;
  CvDbGrid* grilla_ = nullptr;
};

}  // namespace gridprueba

#define KT_MOTORES ::testing::Values(gridprueba::Motor::Sqlite, gridprueba::Motor::Postgres), gridprueba::nombreMotor
