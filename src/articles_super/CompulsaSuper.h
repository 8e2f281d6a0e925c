#pragma once
// The competitor survey and the flyer offer of one sales-list row, without a
// window: one statement reads both. What a row lacks comes back empty, so the
// panel clears what it showed for an earlier row.
#include "platform/vb/Currency.h"

#include <QString>
#include <array>
#include <optional>

class DB_Dll;

namespace articulos_super {

struct CompulsaSuper {
  int numero = 0;
  QString fechaCarga, usuario;           // as stored, blank for Null
  std::array<QString, 3> competidores;   // trimmed; "Competidor n" when blank
  std::array<QString, 3> precios;        // with the configured price decimals; blank for Null
  QString observaciones;
  QString Numero() const;                // eight digits, zero-filled
};

struct OfertaInsertSuper {
  QString desde, hasta;  // dd/mm/yyyy, blank for Null
  vb::Currency precio;
};

struct PanelCompulsaSuper {
  std::optional<CompulsaSuper> compulsa;   // none: no survey (0, Null or no row)
  std::optional<OfertaInsertSuper> oferta; // none: no offer
  bool Vacio() const { return !compulsa && !oferta; }
};

class DatosCompulsaSuper {
 public:
  explicit DatosCompulsaSuper(DB_Dll& db) : db_(db) {}
  // The survey and offer of the V_TARIFARIO row `id` (the grid's key);
  // nothing for 0.
  PanelCompulsaSuper Leer(int id);

 private:
  DB_Dll& db_;
};

}  // namespace articulos_super
