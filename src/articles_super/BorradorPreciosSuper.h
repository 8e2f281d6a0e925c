#pragma once
// The article's pending draft prices against what the price tab shows,
// without a window: the draft base row against the cost frame's boxes, the
// drafts of each list against the sales grid. Values are compared as amounts
// (30 against 30.00 is no difference) and dates as dates. Two statements,
// whatever the number of lists.
#include "articles_super/PreciosVentaSuper.h"

#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class DB_Dll;

namespace articulos_super {

// The draft of one sales list: its name and the grid's columns 2 to 8 (real
// mark-up, the four class prices by role, the offer dates).
struct BorradorListaSuper {
  QString nombre;
  std::array<vb::Variant, 7> valores;
};

// The base row's columns in the statement's order, with their values.
using BorradorBaseSuper = QList<std::pair<QString, vb::Variant>>;

class DatosBorradorSuper {
 public:
  explicit DatosBorradorSuper(DB_Dll& db) : db_(db) {}
  // The base row (TIPOLISTA 'B') of the article (as typed, formatted to 25):
  // UTILIDAD, COSTO, PRECIO1..8, DTO1..5, REC1..3, POLITICAPRECIOS,
  // IMPUESTOS, TASAIVA. None without one.
  std::optional<BorradorBaseSuper> Base(const QString& idArticulo);
  // The article's list drafts (first row of each name), for the classes by
  // role. Nothing when a class is not configured.
  std::vector<BorradorListaSuper> Listas(const QString& idArticulo, const ClasesVentaSuper& clases);

 private:
  DB_Dll& db_;
};

// A box of the cost frame to mark: its data field and the draft value's text
// (its tool tip), formatted with `decimales`.
struct MarcaCajaSuper {
  QString campo;
  QString valor;
};
// `cajas` the boxes by data field (as shown). A box whose amount equals the
// draft's, or that the window lacks, is not marked.
std::vector<MarcaCajaSuper> MarcasBorradorCosto(const BorradorBaseSuper& base,
                                                const QList<std::pair<QString, QString>>& cajas, float decimales);

// A grid cell to mark: the row in `filas` (grid row fila + 1) and the column.
struct MarcaCeldaSuper {
  int fila = 0;
  int columna = 0;
};
struct MarcasGrillaSuper {
  std::vector<MarcaCeldaSuper> celdas;
  QStringList lineas;  // one note line per list with a draft: "NAME: \tMK REAL = 30..."
};
// Each row whose name has a draft, column by column; with `respetarMkup`
// every column of such a row is marked.
MarcasGrillaSuper MarcasBorradorGrilla(const std::vector<FilaVentaSuper>& filas,
                                       const std::vector<BorradorListaSuper>& borradores,
                                       const ClasesVentaSuper& clases, bool respetarMkup);

// The message for a price class by role left blank (or not 1 to 8), naming
// its setting; empty when the four are set.
QString MensajeClasesVenta(const ClasesVentaSuper& clases);

}  // namespace articulos_super
