#include "MapaColumnas.h"

#include "platform/vb/Strings.h"

namespace lineas {

MapaColumnas::MapaColumnas(int cantidad, std::vector<Columna> columnas, std::vector<Columna> alias)
    : cantidad_(cantidad), porNumero_(std::size_t(cantidad)) {
  for (int i = 0; i < cantidad; ++i) porNumero_[std::size_t(i)].numero = i;
  for (const Columna& c : columnas) {
    if (c.numero >= 0 && c.numero < cantidad) porNumero_[std::size_t(c.numero)] = c;
    nombres_.push_back(c);
  }
  for (const Columna& c : alias) nombres_.push_back(c);
}

Tipo MapaColumnas::tipo(int columna) const {
  return columna >= 0 && columna < cantidad_ ? porNumero_[std::size_t(columna)].tipo : Tipo::Texto;
}

QString MapaColumnas::nombre(int columna) const {
  return columna >= 0 && columna < cantidad_ ? porNumero_[std::size_t(columna)].nombre : QString();
}

int MapaColumnas::numero(QStringView nombre) const {
  const QString buscado = vb::Trim(nombre);
  for (const Columna& c : nombres_)
    if (!c.nombre.isEmpty() && vb::EqualsNoCase(c.nombre, buscado)) return c.numero;
  return -1;
}

}  // namespace lineas
