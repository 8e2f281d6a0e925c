#pragma once
// The payments grid without the grid: its columns (titles and widths), what
// the editor box takes for each column, which cells a kind of row keeps
// closed, where Enter goes next, and the quick entry's code and amount
// steps. The rows are the tab's typed rows; a cell check (the payment
// rules) takes the edited cell's text and writes typed values into them.
// The window places the boxes, moves the focus and shows what these leave.
#include "payments/PestanaPagos.h"

#include "payments/ReglasPago.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>

namespace pagos {

// ---- layout -----------------------------------------------------------------

struct ColumnaGrilla {
  QString titulo;
  int angosto, ancho;  // widths as runs of capital X; 0 hides the column
};
const std::array<ColumnaGrilla, kColumnas>& ColumnasGrilla();
// The order the set-up sizes and names the columns in.
inline constexpr std::array<int, kColumnas> kOrdenColumnas = {0, 1, 4, 5, 6, 7, 2, 3, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
// A grid wider than this (twips) takes the wide widths.
inline constexpr int kGrillaAngosta = 8000;

// What an entry box bound to a column carries (the cell check and the
// look-up read it).
struct PropiedadesEditor {
  QString DataField, Tag;
  int MaxLength = 0;  // 0: no limit
};
PropiedadesEditor PropiedadesColumna(int columna);
// The three entry boxes of the tab (the grid's editor and the quick entry's
// code and amount boxes), by name trimmed and without regard to case.
bool EsCajaDePago(const QString& nombre);

// ---- editing ------------------------------------------------------------------

// A row's kind, told by its code.
struct ClaseFila {
  bool efectivoORetencion = false;  // EF, RI, RB, RG, RO
  bool tarjeta = false;             // TJ
  bool chequeRecibido = false;      // CH not drawn on an own bank account
  bool cpteVentas = false;          // "NC", "CB"
  bool cpteProveedor = false;       // "PG", "NCC"
  bool monedaExtranjera = false;    // a currency code above 1
};
ClaseFila ClaseDeFila(DatosPagos& d, const FilaMedioPago& f);

enum class Apertura {
  Abrir,         // the editor opens on the cell
  Cerrada,       // the row's kind keeps the cell closed
  SiguienteFila  // a foreign-currency amount: on to the next row instead
};
Apertura AbrirCelda(const ClaseFila& c, int columna, bool proveedores);
// The column Enter leads to; -1 for the next row.
int ColumnaTrasEnter(const ClaseFila& c, int columna);

// The current row's next row, an empty one appended after the last; column 0.
void PasoSiguienteFila(PestanaPagos& p);
// An empty row right below the current one; the cursor stays.
void InsertarFila(PestanaPagos& p);
// Up: one row up, the column stays. Down: one row down and to column 0;
// nothing moves on the first or the last row.
void FilaArriba(PestanaPagos& p);
void FilaAbajo(PestanaPagos& p);
// A cell's text stored into its row (as a click or a move stores the editor).
void PonerTexto(PestanaPagos& p, int fila, int columna, const QString& texto);

// ---- the cell check and the quick entry --------------------------------------

// Checks a payment cell of row `fila` with the payment rules (a check may
// fill the row, append one for a portfolio cheque, or take the same cheque
// out of another row, which moves `fila`).
ResultadoCampo ValidarCelda(FilasPago& filas, int& fila, ReglasPago& reglas, const QString& campo,
                            const QString& texto);
using Validador = std::function<ResultadoCampo(const QString& campo, const QString& texto)>;

struct PasoRapido {
  enum Estado {
    Nada,       // nothing to enter
    Rechazado,  // the check refused (its message in `r`)
    AlImporte,  // the code is in its row: on to the amount box
    Completo,   // the row is complete and a new empty row is the current one
    Aceptar     // nothing is owed at all: the window's accept runs instead
  };
  Estado estado = Nada;
  ResultadoCampo r;
  bool marcada = false;  // the instalments dialog settled the row: the amount follows by itself
};
// Enter in the code box: the code goes into the last row (a new one when
// that one holds a code), is checked and written right-aligned.
PasoRapido CodigoRapido(PestanaPagos& p, const QString& codigo, const Validador& validar);
// Enter in the amount box: the amount goes into the last row and is checked;
// the default row and the change follow and an empty row is appended.
PasoRapido ImporteRapido(PestanaPagos& p, DatosPagos& d, const QString& importe, const Validador& validar);

// ---- look-ups ------------------------------------------------------------------

// The look-up of an entry box by its Tag: the payment means the user may
// use, the banks, or (supplier side, on the series) the portfolio cheques.
struct Consulta {
  enum Tipo { Ninguna, Valor, Cheque } tipo = Ninguna;
  QString valor;           // Valor: the text for the box ("" when nothing was chosen)
  QString banco, cheque;   // Cheque: bank and series "-" number chosen
};
Consulta Consultar(const QString& tag, bool proveedores);

}  // namespace pagos
