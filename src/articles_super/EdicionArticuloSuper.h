#pragma once
// The supermarket window's article session: the article session of the
// article core with what this window adds. The stored article is kept as
// the gateway read it (its typed record), the lists tab's ticks count once
// that tab was filled, the checks of the whole article look at the real
// mark-ups against the family's base, and the save is the supermarket
// article's (GrabacionArticuloSuper), after which the article shown is the
// one stored.
#include "articles_super/GrabacionArticuloSuper.h"
#include "articles_super/RegistroArticuloSuper.h"

#include "articles/EdicionArticulo.h"

#include <optional>

class DB_Dll;

namespace articulos_super {

class EdicionArticuloSuper : public articulos::EdicionArticulo {
 public:
  explicit EdicionArticuloSuper(DB_Dll& db);

  // The shown article as the gateway read it; none for a new one. The load
  // and a currency change show it again from here.
  std::optional<RegistroArticuloSuper> registro;
  // The lists tab was filled for the shown article: its ticks count in a save.
  bool listasCargadas = false;
  // The currency code the price tab shows ("0" none); a clearing keeps it.
  QString moneda;

  void Limpiar() override;
  // A stored article shown from its record: modification mode, its
  // originals and categories kept.
  void Cargar(RegistroArticuloSuper r);
  // A stored article is shown and its record is kept.
  bool Guardado() const { return EsModificacion() && registro.has_value(); }

  // The component shares, and the real mark-ups against the family's base
  // mark-up when the settings control it (checked even after a box was
  // refused).
  articulos::ResultadoEdicion Validar(const articulos::CierreArticulo& c) const override;

  // Saves `a` in the session's mode (a deletion or suspension in delete
  // mode) as one unit of work. Done, a save leaves the article shown as the
  // stored one: modification mode, its record read again.
  ResultadoGrabacionSuper Grabar(ArticuloSuperAGrabar a);
  // Deletes the article of the code box (as typed), or keeps it suspended
  // when it has stock movements (GrabacionArticuloSuper::Borrar).
  ResultadoGrabacionSuper Borrar(const QString& tecleado);
  // The last save done was of a new article.
  bool GraboAlta() const { return graboAlta_; }

 private:
  bool graboAlta_ = false;
};

}  // namespace articulos_super
