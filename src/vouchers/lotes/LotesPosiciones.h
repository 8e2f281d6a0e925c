#pragma once
// What the positions dialog edits, without the window: the article's stock
// by position (and lot) of one depot, converted to the line's unit, the
// depot's stock outside the layout as a last row, the proposal of how the
// line's quantity is taken, the checks of a typed quantity and the two
// lists the acceptance builds (positions "code*quantity" and their lots).
#include <QString>
#include <optional>
#include <vector>

class DB_Dll;

namespace lotes {

struct FilaPosicion {
  QString posicion;
  QString lote;
  QString unidad;
  double disponible = 0;
  std::optional<double> cantidad;  // none: blank
  bool deposito = false;           // the depot's stock without position
};

class LotesPosiciones {
 public:
  explicit LotesPosiciones(DB_Dll& db);

  // ---- set by the opener
  QString Deposito;
  QString IUNIDAD;
  bool MostrarForm = false;
  bool EsConsultaDePosicionLote = false;
  bool EsPosicion = false;
  bool EsSerie = false;
  bool EsLote = false;
  bool EsPosicionYLote = false;  // recomputed by CargaDatos
  double Cantidad1 = 0;
  QString IdDeposito;
  QString Articulo;
  QString ArticuloDescripcion;
  QString PosicionesAnteriores;
  QString LotesAnteriores;
  // ---- read back
  QString Posiciones;
  QString Lotes;

  // ---- what the window shows
  QString Caption = QStringLiteral("Posiciones");
  QString lblArticulo = QStringLiteral("Artículo-Descripción");
  std::vector<FilaPosicion> filas;  // row 1 of the grid is filas[0]

  void CargaDatos();
  void InicializaGrid();
  void VerificaAnteriores();
  double SumaFilas(int MenosCual = -1) const;
  bool ValidaCantidadCantidadPedida() const;

  // ---- the grid: five columns, the quantity (4) the only one edited
  static constexpr int kCols = 5;
  static constexpr int kCantidad = 4;
  QString titulo(int col) const;
  bool columnaOculta(int col) const;
  QString texto(int fila, int col) const;
  void poner(int fila, const QString& valor);

  // The editor's quantity for row `fila`: a refusal is told here. True when
  // accepted (the window then stores it).
  bool CampoValida(int fila, const QString& valor);
  // Tool bar: 1 the current quantity into every row below, 2 "0" below,
  // 3 a new proposal.
  void Toolbar1_ButtonClick(int boton, int fila);

  enum class Aceptacion { Aceptada, SigueAbierta };
  Aceptacion CmdAceptar_Click();
  bool aceptado() const { return aceptado_; }

 private:
  void DistribuyeCantidad();
  // Whether lots are read, shown and returned: with positions and lots, and
  // with lots alone.
  bool conLotes() const { return EsLote; }
  DB_Dll& db_;
  bool aceptado_ = false;
};

}  // namespace lotes
