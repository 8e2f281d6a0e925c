#pragma once
// What PrepararCampos needs to know of a table's columns. The data layer
// supplies it (CamposForm::setProveedorEsquema); the library itself opens
// no connection.
#include <QList>
#include <QString>

namespace corwprint {

struct ColumnaTabla {
  enum class Tipo { Texto, Numero, Fecha, Otro };
  QString nombre;
  int ancho = 0;  // characters of a text column; 0 = no limit
  Tipo tipo = Tipo::Texto;
};

class ProveedorEsquema {
 public:
  virtual ~ProveedorEsquema() = default;
  // The columns of the table (or view), none when it cannot be read.
  virtual QList<ColumnaTabla> ColumnasTabla(const QString& tabla, const QString& conexion) = 0;
};

}  // namespace corwprint
