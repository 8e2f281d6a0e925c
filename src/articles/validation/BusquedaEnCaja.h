#pragma once
// The code-search pop-up under a bound box of the article windows: opened
// as the user types, the code chosen put into the box and confirmed, and
// closed when the focus leaves it for another control of the window.
#include <QString>

#include <functional>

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

}  // namespace articulos
