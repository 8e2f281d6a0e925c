#pragma once
// The price stages of the supermarket article's save without a window: the
// supplier's list price worked back from the net price the cost frame shows,
// and the comparisons that tell, in draft mode, whether the article's prices
// or a sales list's prices differ from what is stored.
#include "articles_super/PreciosSuper.h"
#include "articles_super/PreciosVentaSuper.h"
#include "articles_super/RegistroArticuloSuper.h"

#include "platform/vb/Variant.h"

#include <QDate>
#include <QHash>
#include <QString>

namespace articulos_super {

// The supplier's list price of a save.
struct PrecioListaSuper {
  bool valido = true;
  QString mensaje;  // the refusal, naming the box
  QString foco;     // the data field of the refused box
  QString precio1;  // the list price as the box precio1 takes it
};

// The net price (the caption of PrecioNeto) less the internal taxes, the
// surcharges undone from the third to the first, then the discounts from
// the ninth to the first (4 to 6 only inside the bonus dates on `hoy`), each
// step rounded to four decimals; written with `decimales` decimals. A
// discount of 100 or more is refused: it has no list price.
PrecioListaSuper CalculaPrecioLista(const CajasPreciosSuper& cajas, const QDate& hoy, float decimales);

// Whether the boxes' prices differ from the stored article row (cost,
// classes 1..8, policy, mark-up, discounts 1..5, surcharges, internal taxes,
// VAT rate). Amounts exactly, the policy as text without regard to case; a
// stored Null is never a difference.
bool ComparaPreciosConRegistro(const CajasPreciosSuper& cajas, const RegistroArticuloSuper& guardado);

// A stored V_TARIFARIO row, its columns by upper-case name.
struct FilaTarifarioSuper {
  QHash<QString, vb::Variant> columnas;
  vb::Variant Valor(const QString& columna) const;  // Null when absent
};

// Whether a sales-grid row differs from its stored list row: the four class
// prices (by the classes' numbers), the offer dates as text (a stored Null
// reads as blank) and the quantity offers. A blank stored amount against a
// cell of 0 is no difference.
bool ComparaPreciosConRegistro(const FilaVentaSuper& fila, const FilaTarifarioSuper& guardada,
                               const ClasesVentaSuper& clases);

}  // namespace articulos_super
