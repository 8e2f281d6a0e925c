#pragma once
// The code-search pop-up under a bound box of the article windows: opened
// as the user types, the code chosen put into the box and confirmed, and
// closed when the focus leaves it for another control of the window; and the
// categories' multiple look-up of the categories box.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class DB_Dll;
class QLineEdit;
class QWidget;

namespace lookup {
class BusquedaCodigo;
}

namespace articulos {

// After a key is released in `caja`: the pop-up searches what the box holds
// on the session's database (it opens, follows or closes as the key asks).
void BuscarAlSoltarTecla(lookup::BusquedaCodigo& busqueda, QLineEdit& caja, int KeyCode);

// The code chosen in the pop-up goes into `caja`, which takes the focus and
// is confirmed by `confirmar` (Enter replayed); then the pop-up closes. A
// failing step does not stop the ones after it.
void ColocarCodigoElegido(lookup::BusquedaCodigo& busqueda, QLineEdit* caja, const std::function<void()>& confirmar);

// The pop-up closes and the focus goes back to `caja`.
void CerrarBusqueda(lookup::BusquedaCodigo& busqueda, QLineEdit* caja);

// Calls `alDejar(desde, ahora)` when the focus goes from the pop-up to
// another control of `ventana` (not to another window, a message box):
// `desde` is the control the pop-up was entered from (null when it is gone).
void AlDejarBusqueda(QWidget& ventana, lookup::BusquedaCodigo& busqueda,
                     std::function<void(QWidget* desde, QWidget* ahora)> alDejar);

// The categories chosen in the multiple look-up, opened on the ones
// `actuales` names: their keys at 1..n (element 0 holds none, as the windows
// keep them) and the box's text, each description followed by ", ".
// Nothing when none is chosen.
struct CategoriasElegidas {
  QStringList claves;
  QString texto;
};
std::optional<CategoriasElegidas> ElegirCategorias(DB_Dll& db, const QString& actuales, QWidget* parent);

}  // namespace articulos
