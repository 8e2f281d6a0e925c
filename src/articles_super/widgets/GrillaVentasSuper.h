#pragma once
// The sales price grid (MSFlexGrid6) with its cell editor (txtEditV) and the
// button that expands a group (cmdDesagrupar): the article's rows on its
// sales lists, kept as typed rows beside the grid and shown through it. An
// edit goes into its row as a value; the recomputation works on the rows and
// the grid shows them again. The window owns the controls and decides when
// to load, recompute and validate (its hooks).
#include "articles_super/widgets/GrillasSuperEditor.h"
#include "articles_super/PestanaPreciosSuper.h"
#include "articles_super/PreciosVentaSuper.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace articulos_super {

class GrillaVentasSuper : public QObject {
  Q_OBJECT

 public:
  GrillaVentasSuper(ui::FlexGrid* grilla, QLineEdit* editor, QPushButton* boton, QObject* parent = nullptr);
  ~GrillaVentasSuper() override;

  ui::FlexGrid* Grilla() const { return grilla_; }
  EditorCelda& Editor() const { return *edicion_; }

  // The grid cleared to its title row and one empty row of ten columns.
  void Limpiar();
  // The rows read into the grid: nothing when a class is not configured (the
  // grid as cleared, its visibility kept); else shown, with the layout's
  // titles and widths when there are rows, one spare row after the lists and
  // one more after the groups.
  void Mostrar(const ListasVentaSuper& listas, const ClasesVentaSuper& clases);

  const std::vector<FilaVentaSuper>& Filas() const { return listas_.filas; }
  bool Expandido() const { return listas_.expandido; }
  const ClasesVentaSuper& Clases() const { return clases_; }
  // The typed row of a grid row; none on the title row and the spare rows.
  FilaVentaSuper* FilaDe(int filaGrilla);
  // The titles the grid shows (row 0).
  QStringList Titulos() const;
  int IndiceGrid6(const QString& titulo) const;
  int ColGrid(const QString& titulo) const;
  // Whether the cell of a grid row may be edited in the editor's column.
  bool ColEdit(int filaGrilla) const;
  // The editor's data field, length and tag for a column.
  void TextPropiedadesV(int columna);

  // The recomputation of every row from the article's cost, then the grid
  // shows the new mark-ups and prices.
  void Recalcular(const AjustesVentaSuper& ajustes, const ArticuloVentaSuper& articulo,
                  const EstadoGrillaVentas& estado);
  // The offer dates of a grid row taken again from its cells (the
  // validation may clear the end date there).
  void ReleerFechas(int filaGrilla);

  // A cell drawn as a draft mark: red and bold; the cell becomes current.
  void MarcarCelda(int filaGrilla, int columna);

  // The decimals the mark-ups and the prices are shown with (negative: as
  // many as each value needs).
  void setDecimalesMarkUp(int decimales) { decimalesMarkUp_ = decimales; }
  void setDecimalesPrecio(int decimales) { decimalesPrecio_ = decimales; }

  // Called after Enter confirmed a cell, before the cell moves (the window
  // recomputes after the real mark-up and the sales price).
  std::function<void(int columna)> alConfirmar;

 signals:
  // The user pressed the expand button of a group row.
  void desagrupar(const QString& grupo);
  // An edit changed a row's value.
  void editada();
  // A cell became current; the grid was clicked.
  void celdaEntrada();
  void clic();

 private:
  void ponerFila(int filaGrilla, const FilaVentaSuper& f);
  void ajustarAnchos();
  void mostrarBoton();
  bool esNumero(int columna) const;

  ui::FlexGrid* grilla_;
  QLineEdit* editor_;
  QPushButton* desagrupar_;
  std::unique_ptr<EditorCelda> edicion_;
  ListasVentaSuper listas_;
  ClasesVentaSuper clases_;
  int decimalesMarkUp_ = -1;
  int decimalesPrecio_ = -1;
  QString celda(const FilaVentaSuper& f, int columna) const;
};

}  // namespace articulos_super
