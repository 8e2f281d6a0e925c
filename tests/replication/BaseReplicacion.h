#pragma once
// The replication tests: the main database of the shared fixture and target
// databases beside it, each with the program's schema: SQLite files in the
// test's folder, or, with KT_TEST_PG, PostgreSQL databases of this process
// (emptied before each test).
#include "support/BaseDatosPrueba.h"

#include <QStringList>
#include <map>
#include <memory>

class DB_Dll;
class QTcpSocket;
namespace ado {
class Connection;
}

namespace basereplicacion {

using ktprueba::Motor;
using ktprueba::nombreMotor;

class PruebaReplicacion : public ktprueba::BaseDatosPrueba {
 protected:
  PruebaReplicacion();
  ~PruebaReplicacion() override;
  void antesDeAbrir() override;
  void despuesDeAbrir() override;
  void TearDown() override;
  ado::Connection& conexion() override;

  // The database name of target `n` ("tpv1", "tpv2", "grupo", ...).
  QString nombreDestino(const QString& n) const;
  // Registers target `n` in V_TA_TPV; `extra` are further "COLUMN = value" items.
  void registrar(const QString& codigo, const QString& n, const QString& extra = {});
  // Points the company-group settings at target `n`.
  void configurarGrupo(const QString& n, const QString& tablas, const QString& tipos);
  // T-SQL on target `n` (through the program's data layer).
  void ejecutarEn(const QString& n, const QString& tsql);
  QStringList columnaEn(const QString& n, const QString& sql);
  QString valorEn(const QString& n, const QString& sql);
  // Makes target `n` unreachable, or reachable again. A PostgreSQL point of
  // sale is also registered on a port that refuses at once meanwhile: a
  // server that turns a login away still starts a session for it, which
  // costs as much as a save.
  void detener(const QString& n);
  void reanudar(const QString& n);
  // Closes the test's own connections to the targets.
  void cerrarDestinos();

 private:
  DB_Dll& destino(const QString& n);
  std::map<QString, std::unique_ptr<DB_Dll>> abiertos_;
  // Bound and never listening: its port refuses, and nothing else takes it.
  std::unique_ptr<QTcpSocket> puertoCerrado_;
  // The target the fixture's own helpers run on while one of the *En helpers uses them.
  ado::Connection* enDestino_ = nullptr;
};

}  // namespace basereplicacion
