#pragma once
// What changed between two readings of an article's rows, each kept as
// "table|row|column" -> value: one line per value that differs, appears or
// goes, headed by `quien`.
#include <QMap>
#include <QString>
#include <QStringList>

namespace ktprueba {

using Filas = QMap<QString, QString>;

inline QStringList CambiosDeFilas(const QString& quien, const Filas& antes, const Filas& despues) {
  const QString sinFila = QStringLiteral("(sin fila)");
  QStringList cambios;
  for (auto it = antes.cbegin(); it != antes.cend(); ++it)
    if (despues.value(it.key(), sinFila) != it.value())
      cambios << quien + u' ' + it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" -> ") +
                     despues.value(it.key(), sinFila);
  for (auto it = despues.cbegin(); it != despues.cend(); ++it)
    if (!antes.contains(it.key())) cambios << quien + u' ' + it.key() + QStringLiteral(": ") + sinFila + QStringLiteral(" -> ") + it.value();
  return cambios;
}

}  // namespace ktprueba
