#pragma once
// All or nothing, proven one way for every save: the save is run with its
// commit failing (which counts its writes), then with each of its writes
// failing in turn (ado::WriteFault), and each time it must report the
// failure and leave every table of the database as it found it; then it is
// run with nothing failing and must report success and change the database.
#include <QString>
#include <QStringList>
#include <functional>

namespace ado {
class Connection;
}

namespace ktprueba {

struct OpcionesTodoONada {
  // A save of up to this many writes is failed at each of them; a bigger one
  // at the first two, the last two and an even spread between.
  int todasHasta = 40;
  int muestras = 12;
  // Tables left out of the comparison: the error log, which the program
  // writes when a save fails, outside it.
  QStringList tablasFuera = {QStringLiteral("AUX_ERR")};
};

struct ResultadoTodoONada {
  int escrituras = 0;   // the write statements of one whole save
  QList<int> fallidas;  // the writes that were made to fail
  QStringList textos;   // the writes, as sent to the engine
};

// Every table's rows as text, a table's rows sorted; for comparing.
QStringList FotoDeLaBase(ado::Connection& cn, const QStringList& tablasFuera = {});

// `grabar` runs the save once from the state the database is in (building
// whatever it needs in memory anew) and says whether it reported success.
// Failures are reported to GoogleTest; the counts come back.
ResultadoTodoONada TodoONada(ado::Connection& cn, const std::function<bool()>& grabar,
                             const OpcionesTodoONada& opciones = {});

}  // namespace ktprueba
