#pragma once
// The database the supermarket article's rules are tested on: the shop's demo
// business, or the supermarket's where a test's point is the demo the
// program opens, on SQLite and PostgreSQL, with what a test adds taken away at its
// end (the PostgreSQL database is shared by the whole program).
#include "support/BaseDatosPrueba.h"

#include "articles/widgets/EstadoArticulos.h"
#include "platform/corwprint/ArchivoIni.h"
#include "platform/vb/App.h"

#include <QStringList>

namespace superprueba {

class BaseSuperPrueba : public ktprueba::BaseDatosPrueba {
 protected:
  BaseSuperPrueba(const QString& prefijoPg, const QString& nombre,
                  ktprueba::OpcionesBase::Contenido contenido = ktprueba::OpcionesBase::Contenido::Demo)
      : BaseDatosPrueba({.prefijoPg = prefijoPg, .nombre = nombre, .contenido = contenido}) {}
  void TearDown() override {
    for (const QString& sql : restaurar_) ejecutar(sql);
    restaurar_.clear();
    BaseDatosPrueba::TearDown();
  }
  // The supermarket window's station: its key, no program end, no command
  // line, and the keep-values option off.
  static void estacionSuper() {
    EstadoArticulos& e = estadoArticulos();
    e.ClaveEstacion = [] { return QStringLiteral("EQUIPO|SUPER"); };
    e.FinalizaAplicacion = [] {};
    vb::App::setCommand(QString());
    corwprint::ArchivoIni::instancia().GrabarValorIni(QStringLiteral("KT700zm.INI"),
                                                      QStringLiteral("EQUIPO|SUPERLimpiarPantallaDeArticulos"),
                                                      QStringLiteral("Valor"), QStringLiteral("0"));
  }
  // A statement that undoes what the test adds, run at its end (the last given first).
  void alTerminar(const QString& sql) { restaurar_.prepend(sql); }

 private:
  QStringList restaurar_;
};

}  // namespace superprueba
