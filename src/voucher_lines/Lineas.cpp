#include "Lineas.h"

#include "platform/vb/Strings.h"

namespace lineas {

namespace {

// Already a key: no blank at either end and nothing case folding changes
// (plain ASCII without capitals), as most article codes are.
bool esClave(QStringView s) {
  if (s.isEmpty()) return true;
  if (s.front() == u' ' || s.back() == u' ') return false;
  for (const QChar c : s)
    if (c.unicode() >= 0x80 || (c >= u'A' && c <= u'Z')) return false;
  return true;
}

}  // namespace

QString claveIndice(QStringView clave) { return esClave(clave) ? clave.toString() : vb::Trim(clave).toCaseFolded(); }
QString claveIndice(const QString& clave) { return esClave(clave) ? clave : vb::Trim(clave).toCaseFolded(); }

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
