#pragma once
// One stored article as the supermarket article window shows it: the row's
// columns by name, the values the load reads by name typed, the custom
// attributes, and every row that hangs off the article, read in a fixed
// number of statements (DatosArticuloSuper). A record is made whole for one
// article: nothing of an article read before survives in it.
#include "articles/CargaArticulo.h"

#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>

namespace articulos_super {

// A column of V_MA_ARTICULOS whose name begins with "P_": its name without
// the prefix, trimmed, and its value as the attributes grid shows it (a true
// or false value as 1 or 0, Null as empty).
struct AtributoPersonalizado {
  QString nombre, valor;
};

// A component of the product with what the grid shows of it (texts trimmed,
// the code untrimmed so that a first "*" still marks a free-text line) and
// the component article's cost. `costo` is empty when no article has the
// component's code (a free-text line "*...", a deleted article).
struct ComponenteSuper {
  articulos::FilaInsumo fila;
  std::optional<vb::Currency> costo;
};

// The coefficients of the unit boxes as they are shown: the purchase, stock
// and transport units against the base unit ("1" when neither direction is
// stored), and the four barcode units (empty when no row is stored).
struct CoeficientesUnidades {
  QString compra, stock, transporte;
  std::array<QString, 4> ean;
};

// The flag boxes of the window, in the order of their data fields
// (Suspendido, UsaSerie, UsaLote, Exento, Perecedero, Pesable, SuspendidoV,
// SuspendidoC, UsaTalle, EnComodato, PideEquivalencia, NO_CONTROLA_STOCK).
inline constexpr int kBanderas = 12;
extern const std::array<const char*, kBanderas> kCamposBandera;
inline constexpr std::size_t kBanderaExento = 3;
inline constexpr std::size_t kBanderaUsaTalle = 8;

// The article row as both article windows read it (the custom attributes
// kept apart, out of `columnas` and `nombres`), and what this window adds.
struct RegistroArticuloSuper : articulos::ArticuloLeido {
  // ---- the article row ----

  // Each flag box checked: the column holds True (Null unchecks).
  std::array<bool, kBanderas> banderas{};
  // UMCB1..UMCB4 formatted as codes of width 4 (empty when Null).
  std::array<QString, 4> unidadesBarra;
  // CODIGOBARRA1..CODIGOBARRA4, Null as empty.
  std::array<QString, 4> codigosBarra;
  // Days to expiry (LARGO), Null as empty.
  QString diasCaducidad;

  // ---- what hangs off the article ----

  QList<AtributoPersonalizado> atributos;
  // The same columns as read: full name and value, in the row's order.
  QList<std::pair<QString, vb::Variant>> personalizados;
  // Categories in the order the database gives, each with its catalogue
  // description (empty when the code is not in the catalogue).
  QList<articulos::FilaCategoria> categorias;
  // Components joined with their article's description and cost.
  QList<ComponenteSuper> componentes;
  // Tasks, each with the hourly cost of its catalogue task.
  QList<articulos::FilaTarea> tareas;
  // The stock limits summed over every depot: a record of their own.
  articulos::LimitesStock limites;
  CoeficientesUnidades coeficientes;
};

// ---- rules over the record ----

// The categories field: each description followed by ", " (the last one
// too); empty without categories.
QString TextoCategorias(const QList<articulos::FilaCategoria>& categorias);

// The window's list of category codes: position 0 and the last one empty,
// the codes between them; only the two empty positions without categories,
// so a save never writes another article's categories.
QStringList ListaCategorias(const QList<articulos::FilaCategoria>& categorias);

// The minimum and maximum stock the boxes show: the depots' sums when the
// article has depot rows, else the article row's own values.
struct PuntosDeStock {
  QString pedido, maximo;
};
PuntosDeStock PuntosMostrados(const RegistroArticuloSuper& r);

}  // namespace articulos_super
