#pragma once
// The current row of a record set, as MostrarRegistro reads it. The data
// layer's record set is adapted to it.
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

namespace corwprint {

class FilaDatos {
 public:
  virtual ~FilaDatos() = default;
  virtual QStringList Columnas() const = 0;
  // The value of a column named as in Columnas().
  virtual vb::Variant Valor(const QString& columna) const = 0;
};

}  // namespace corwprint
