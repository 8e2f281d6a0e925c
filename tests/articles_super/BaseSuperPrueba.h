#pragma once
// The database the supermarket article's rules are tested on: the demo
// business, on SQLite and PostgreSQL, with what a test adds taken away at its
// end (the PostgreSQL database is shared by the whole program).
#include "support/BaseDatosPrueba.h"

#include <QStringList>

namespace superprueba {

class BaseSuperPrueba : public ktprueba::BaseDatosPrueba {
 protected:
  BaseSuperPrueba(const QString& prefijoPg, const QString& nombre)
      : BaseDatosPrueba({.prefijoPg = prefijoPg, .nombre = nombre,
                         .contenido = ktprueba::OpcionesBase::Contenido::Demo}) {}
  void TearDown() override {
    for (const QString& sql : restaurar_) ejecutar(sql);
    restaurar_.clear();
    BaseDatosPrueba::TearDown();
  }
  // A statement that undoes what the test adds, run at its end (the last given first).
  void alTerminar(const QString& sql) { restaurar_.prepend(sql); }

 private:
  QStringList restaurar_;
};

}  // namespace superprueba
