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

namespace basereplicacion {

using ktprueba::Motor;
using ktprueba::nombreMotor;

class PruebaReplicacion : public ktprueba::BaseDatosPrueba {
 protected:
  PruebaReplicacion();
  void antesDeAbrir() override;
  void despuesDeAbrir() override;
  void TearDown() override;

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
  // Makes target `n` unreachable, or reachable again.
  void detener(const QString& n);
  void reanudar(const QString& n);
  // Closes the test's own connections to the targets.
  void cerrarDestinos();

 private:
  DB_Dll& destino(const QString& n);
  std::map<QString, std::unique_ptr<DB_Dll>> abiertos_;
};

}  // namespace basereplicacion
