#pragma once
// Stations of a shop working at once on the shared database, each a process
// of its own with its own connection (the station program the vouchers'
// tests build): every station is started and connected first, then all are
// let go at the same moment; what each printed comes back, a line each.
#include <QList>
#include <QString>
#include <QStringList>

namespace ktprueba {

struct Estacion {
  QStringList lineas;  // after "LISTO"
  QString errores;     // its error output
  int salida = -1;     // exit code; -1 when it did not end by itself
};

// Runs `cuantas` stations of `programa` on the database `base` of `servidor`,
// each with `trabajo` (the work and its counts); station k gets number k
// (from 1). Waits for all of them, at most `esperaMaximaMs`.
QList<Estacion> correrEstaciones(const QString& programa, const QString& servidor, const QString& base, int cuantas,
                                 const QStringList& trabajo, int esperaMaximaMs = 300000);

// The lines of every station that start with `marca` (without it), in order.
QStringList lineasCon(const QList<Estacion>& estaciones, const QString& marca);

}  // namespace ktprueba
