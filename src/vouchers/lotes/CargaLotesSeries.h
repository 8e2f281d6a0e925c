#pragma once
// What the serial and lot dialog edits, without the window: the fields its
// opener sets and reads, the typed rows of its grid, the loading from the
// stock and from the earlier lists, the proposal, the cell checks and the
// acceptance that builds the lists.
//
// Entry mode: one row per unit; the user types a serial number, lot or
// size-colour code per row (with serials and lots asked together, both in
// two columns). Pick mode: the depot's stock rows of the article, a quantity
// taken from each; the result is a key list (lot, character 255, serial)
// and the parallel quantity list.
#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

class DB_Dll;

namespace lotes {

struct FilaCarga {
  QString lote;
  QString serie;
  // Pick mode: the stock of the row (none for serial rows) and the quantity
  // taken (none: blank).
  std::optional<double> stock;
  std::optional<double> cantidad;
};

class CargaLotesSeries {
 public:
  explicit CargaLotesSeries(DB_Dll& db);

  // ---- set by the opener
  QString Deposito;
  bool MostrarForm = false;
  bool EsConsultaDeSerieLote = false;  // pick mode
  bool EsSerie = false;
  bool EsLote = false;
  bool EsSerieYLote = false;  // recomputed by CargaDatos
  bool EsTalle = false;
  double Cantidad = 0;
  QString IdDeposito;
  QString Articulo;
  QString ArticuloDescripcion;
  QString SeriesAnteriores;
  QString LotesAnteriores;
  QString SeriesExistentes;
  QString LotesExistentes;
  // ---- in and out: the earlier pick in, the result out
  QString Series;
  QString Lotes;

  // ---- what the window shows
  QString Caption = QStringLiteral("Numeros de Serie");
  QString lblArticulo = QStringLiteral("Artículo-Descripción");
  std::vector<FilaCarga> filas;  // row 1 of the grid is filas[0]
  bool FormatoSerieAsterisco = false;

  // The dialog's load: reads the asterisk setting.
  void Cargar();
  // Caption, label and rows from the fields; run once after setting them.
  void CargaDatos();
  void InicializaGrid();
  void VerificaAnteriores();
  void VerificaExistenciasEnGrilla();
  void CompletaCantidades();
  void CompletaTodoIgual();
  double SumaFilas(int MenosCual = -1) const;
  bool ValidaCantidadCantidadPedida() const;

  // ---- the grid: columns, headers, initial widths in "X" (0: hidden)
  int Cols() const;
  int FixedCols() const { return EsConsultaDeSerieLote ? 2 : 1; }
  QString titulo(int col) const;
  int anchoEnX(int col) const;
  // The text of a cell of row `fila` (from 1).
  QString texto(int fila, int col) const;
  bool editable(int col) const;
  // The quantity column of pick mode.
  bool esCantidad(int col) const { return EsConsultaDeSerieLote && col == 3; }
  // A value into a cell (a quantity read in the user's form).
  void poner(int fila, int col, const QString& valor);

  // The editor's value for a cell: a refusal is told here and writes
  // nothing; an accepted text of row 1 goes in at once and fills the blank
  // rows below. True when accepted (the window then stores it).
  bool CampoValida(int fila, int col, const QString& valor);
  // Tool bar: the current cell's text into every cell below it; every cell
  // below it emptied. Only the columns the user edits.
  void LlenarAbajo(int fila, int col);
  void BlanquearAbajo(int fila, int col);

  // The acceptance: builds the lists and hides (Aceptada); a question
  // answered No or a missing asterisk keeps the dialog open; an unseen pick
  // short of stock changes nothing (StockMenor).
  enum class Aceptacion { Aceptada, SigueAbierta, StockMenor };
  Aceptacion CmdAceptar_Click();
  bool aceptado() const { return aceptado_; }

  // The key of a row: lot, character 255, serial number.
  static QString claveFila(const FilaCarga& f);

 private:
  void DistribuyeCantidad();
  DB_Dll& db_;
  bool aceptado_ = false;
  bool huboStock_ = false;
};

}  // namespace lotes

namespace lotes {
// A quantity as the lists and the grid write it: the user's decimal sign,
// no thousands separator.
QString TextoCantidad(double cantidad);
// A quantity as the user typed it (either decimal sign).
double LeeCantidad(const QString& texto);

// The proposal both dialogs make, in grid order: a row takes what is still
// missing when its available quantity covers it, else all it has; a single
// row takes the whole quantity. A row below 0 offers nothing.
template <class Fila, class Disponible>
void Distribuir(std::vector<Fila>& filas, double pedida, Disponible disponible) {
  if (filas.size() == 1) {
    filas[0].cantidad = pedida;
    return;
  }
  double suma = 0;
  for (const Fila& f : filas) suma += f.cantidad.value_or(0);
  double resto = pedida;
  for (Fila& f : filas) {
    const double actual = f.cantidad.value_or(0);
    const double hay = std::max(0.0, disponible(f));
    const double nueva = resto + actual <= hay ? resto + actual : hay;
    f.cantidad = nueva;
    suma += nueva - actual;
    resto = resto + actual <= hay ? 0 : pedida - suma;
    if (resto == 0) break;
  }
}

// The check of the total against the requested quantity both dialogs make
// when they differ: Yes to the question takes the total as the quantity;
// No, or an unseen total short of it (`avisoMenor` told), keeps the dialog.
enum class Ajuste { Ajustada, SigueAbierta, Menor };
Ajuste AjustarCantidad(double total, double& pedida, bool mostrarForm, const QString& avisoMenor);
}  // namespace lotes
