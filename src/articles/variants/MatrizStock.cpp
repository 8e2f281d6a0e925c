#include "articles/variants/MatrizStock.h"

namespace articulos::variantes {

MatrizStock MatrizStock::Leer(DB_Dll&, const ContextoVariantes&) { return {}; }

std::optional<double> MatrizStock::stock(int fila, int columna) const {
  if (fila < 0 || columna < 0 || fila >= colores_.size() || columna >= talles_.size()) return {};
  return celdas_.value(fila * talles_.size() + columna);
}

QString MatrizStock::texto(int, int) const { return {}; }
int MatrizStock::queFila(const QString&) const { return -1; }
int MatrizStock::queColumna(const QString&) const { return -1; }

}  // namespace articulos::variantes
