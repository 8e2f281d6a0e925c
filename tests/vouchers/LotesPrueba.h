#pragma once
// The lots' tests: the schema without the demo business; the stock, layout
// and article rows each case writes.
#include "support/BaseDatosPrueba.h"

#include <QString>

namespace lotesprueba {

// A list written with "~" for the key separator (the character 255).
inline QString k(const char* t) { return QString::fromUtf8(t).replace(u'~', QChar(0x00FF)); }

class PruebaLotes : public ktprueba::BaseDatosPrueba {
 protected:
  PruebaLotes();
  // A setting of group DATOS, replacing any earlier value.
  void configurar(const QString& clave, const QString& valor);
  // An article of the master, tracked by serial number and / or lot.
  void articulo(const QString& codigo, bool serie, bool lote, const QString& unidad = QStringLiteral("UN"));
  // A stock row by lot and serial number (null when not given).
  void stock(const QString& articulo, const QString& deposito, const char* lote, const char* serie, double cantidad,
             const char* posicion = nullptr);
};

}  // namespace lotesprueba
