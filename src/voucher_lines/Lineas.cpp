#include "Lineas.h"

#include "platform/vb/Strings.h"

namespace lineas {

QString claveIndice(QStringView clave) { return vb::Trim(clave).toCaseFolded(); }

QString LineasArticulos::texto(int linea, int columna) const {
  if (columna == colart::kPosicion && !maderera_ && existe(linea)) return (*this)[linea].posicion();
  return Lineas<LineaArticulo>::texto(linea, columna);
}

void LineasArticulos::ponerTexto(int linea, int columna, const QString& entrada) {
  if (columna == colart::kPosicion && !maderera_) {
    ponerPosicion(linea, entrada);
    return;
  }
  Lineas<LineaArticulo>::ponerTexto(linea, columna, entrada);
}

void LineasArticulos::ponerPosicion(int linea, const QString& posicion) {
  if (!existe(linea)) return;
  editable(linea).posicion_ = posicion;
  avisarCelda(linea, colart::kPosicion);
}

}  // namespace lineas
