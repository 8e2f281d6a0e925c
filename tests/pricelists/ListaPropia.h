#pragma once
// Tests that change list rows work on a list of their own: code 77 of the
// family given, made of demo articles and removed again at the end.
#include "TarifarioPrueba.h"

#include <QList>

namespace tarifarioprueba {

class PruebaListaPropia : public PruebaTarifario {
 protected:
  struct Fila {
    QString articulo;
    double costo = 100, utilidad = 30, precio1 = 130;
  };
  // Creates list 77 with the rows, opens a window of the family ("C" or "V")
  // and loads the list into its grid.
  FrmTarifario& cargarLista(const QString& tipo, const QList<Fila>& filas);
  // The first demo article codes.
  QStringList articulos(int cantidad);
  // The grid row that shows the article (0 when none).
  int filaDe(const QString& articulo);
};

// Enter in the cell editor, as the user confirms a cell.
void confirmarCelda(FrmTarifario& v);
// A character typed on the grid's cell (fila, col).
void teclearEnCelda(FrmTarifario& v, int fila, int col, int caracter);

}  // namespace tarifarioprueba
