#pragma once
// The supermarket article's sales prices without a window: its rows on the
// sales lists (one per list, or one per group of lists), read in one
// statement, and the arithmetic that ties them to the cost: the mark-up of a
// price, the price of a mark-up, the grid's recomputation and the rounding of
// the sales price column. The window shows the rows and writes back the
// cells; the rules work on the typed rows.
#include "platform/vb/Currency.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class DB_Dll;

namespace articulos_super {

// The sales grid's columns by name. Both layouts share the first nine; the
// quantity offers are only in the grouped one; the VAT flag, the row kind and
// the row key are always the last three.
namespace columnas_venta {
constexpr int kNombre = 0;  // "LISTA O GRUPO"
constexpr int kMkTeorico = 1;
constexpr int kMkReal = 2;
constexpr int kVenta = 3;  // the four price classes by role, 3 to 6
constexpr int kCompulsa = 4;
constexpr int kSugerido = 5;
constexpr int kOferta = 6;
constexpr int kOfertaDesde = 7;
constexpr int kOfertaHasta = 8;
constexpr int kCantidadOf2 = 9;  // grouped layout only, 9 to 12
constexpr int kPrecio9 = 10;
constexpr int kCantidadOf3 = 11;
constexpr int kPrecio10 = 12;
// The number of columns of a layout, and the VAT flag, kind and key by it.
constexpr int cuenta(bool expandido) { return expandido ? 12 : 16; }
constexpr int conIva(bool expandido) { return cuenta(expandido) - 3; }
constexpr int tipo(bool expandido) { return cuenta(expandido) - 2; }
constexpr int clave(bool expandido) { return cuenta(expandido) - 1; }
}  // namespace columnas_venta

// The price classes by role, as the window keeps them from its settings.
struct ClasesVentaSuper {
  QString venta, compulsa, sugerido, oferta;  // class numbers, "1".."8"
  QString nombreVenta;                        // NOM_PCLASE of the sales class, untrimmed
  std::array<QString, 8> nombres;             // NOM_PCLASE1..8, trimmed
  bool ofertaPorDescuento = false;            // quantity offers titled as discounts
  // The class numbers in role order; none when one is blank or no class 1..8.
  std::optional<std::array<int, 4>> Numeros() const;
};

// One grid row: a sales list ("L") or a group of lists ("G", the values of
// the first list of its group).
struct FilaVentaSuper {
  QString nombre;                        // list name, or group name
  vb::Currency mkTeorico;
  std::optional<vb::Currency> mkReal;    // blank: the row is left alone by the recomputation
  std::array<vb::Currency, 4> precios;   // sales, survey, suggested, offer
  QString ofertaDesde, ofertaHasta;      // dd/mm/yyyy, or blank
  QString cantidadOf2, precio9, cantidadOf3, precio10;  // as stored, blank when none
  bool conIva = false;
  bool esGrupo = false;
  int id = 0;                            // V_TARIFARIO row key

  vb::Currency& venta() { return precios[0]; }
  vb::Currency venta() const { return precios[0]; }
  bool operator==(const FilaVentaSuper&) const = default;
};

// The grid's titles for the layout (grouped unless `expandido`): the class
// names over the price columns, "MK REAL" over the real mark-up, the row kind
// untitled.
QStringList TitulosVentas(const ClasesVentaSuper& clases, bool expandido);

// The first column whose title equals `titulo`, both trimmed, case ignored;
// the number of columns when none does (IndiceGrid6), or -1 (ColGrid).
int IndiceGrid6(const QStringList& titulos, const QString& titulo);
int ColGrid(const QStringList& titulos, const QString& titulo);

// Whether a cell may be edited: not on a row without a name, nor in the name,
// key, policy and VAT flag columns; any other title may, the cost included.
bool ColEdit(const FilaVentaSuper& fila, const QString& titulo);

// Read the article's sales lists: those not feeding the master, without a
// group or of the expanded `grupo` as list rows, the others as one row per
// run of a group. Values bound; one statement. Nothing when a class is not
// configured (`configuradas` false).
struct ListasVentaSuper {
  bool configuradas = false;
  bool expandido = false;
  std::vector<FilaVentaSuper> filas;
};

class DatosPreciosVentaSuper {
 public:
  explicit DatosPreciosVentaSuper(DB_Dll& db) : db_(db) {}
  ListasVentaSuper CargarListasDeVentas(const QString& idArticulo, const ClasesVentaSuper& clases,
                                        const QString& grupo = QString());

 private:
  DB_Dll& db_;
};

// The settings the arithmetic reads.
struct AjustesVentaSuper {
  float decimalesArticulos = 2;  // CantidadDecimalesArticulos
  float decimalesMarkup = 0;     // CantidadDecimalesMarkup; 0: decimalesArticulos
  float pIva = 0;                // piva: the rate of an article whose box reads 0
  bool respetarMkup = false;     // RespetarMKUP "SI"
};

// The article's boxes that the arithmetic reads.
struct ArticuloVentaSuper {
  vb::Currency costo;
  vb::Currency tasaIva;
  bool exento = false;
};

// With `calUtilidad` false the price of `base` with the mark-up `utilidad`
// (the cost itself for no mark-up), with VAT on a VAT list of a taxed
// article. With `calUtilidad` the mark-up of `final` over `base` (its VAT
// taken off first, the price without it rounded to the price decimals); a
// base of 0 or less gives 100 for a price, else 0. With `calUtilidad`, a
// mark-up and the respect-markup setting, the price of that mark-up.
vb::Currency CalPorcUtilidad(const AjustesVentaSuper& a, const ArticuloVentaSuper& art, vb::Currency base,
                             vb::Currency utilidad, vb::Currency final, bool calUtilidad, bool ventaConIva);

// The window's state around one recomputation.
struct EstadoGrillaVentas {
  bool grabando = false;           // the save runs: nothing is recomputed
  bool columnaMkReal = false;      // the grid's current column is "MK REAL"
  bool editandoMkReal = false;     // an edit of "MK REAL" is being confirmed
  bool respetarVenta = false;      // keep the sales price, recompute the mark-up
};

// Every row with a real mark-up, from the article's cost: its sales price or
// its real mark-up, as the settings and the state say; then the sales prices
// rounded. Nothing without a cost or while saving.
void CalculaUtilidadGrid(std::vector<FilaVentaSuper>& filas, const AjustesVentaSuper& a,
                         const ArticuloVentaSuper& art, const EstadoGrillaVentas& estado);

// The sales price of every row with a real mark-up by the price-rounding
// rule; a row that cannot be rounded keeps its price.
void RedondearColumnaVenta(std::vector<FilaVentaSuper>& filas);

// The text of an amount in a cell: as many decimals as it needs, at most four.
QString TextoImporteVenta(vb::Currency v);

}  // namespace articulos_super
