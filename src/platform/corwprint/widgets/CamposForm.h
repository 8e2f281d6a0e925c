#pragma once
// The data boxes of a window: finding a box by its data field, key handling
// while typing, and filling, clearing and preparing the boxes of a control
// array. A control array is a ui::ControlArray or any container of widget
// pointers; its members carry their data field (ui/ControlData.h) and the
// properties of Propiedades.h.
#include "platform/corwprint/InstanciaGlobal.h"

#include <QList>
#include <QString>
#include <iterator>
#include <memory>
#include <type_traits>

class QWidget;

namespace corwprint {

class FilaDatos;
class ProveedorEsquema;

namespace detail {
template <class E>
QWidget* comoWidget(E& e) {
  using U = std::remove_cvref_t<E>;
  if constexpr (std::is_pointer_v<U>) return e;
  else if constexpr (requires { e.second; }) return comoWidget(e.second);  // (index, member) pairs
  else if constexpr (requires { e.get(); }) return e.get();                // QPointer, smart pointers
  else return const_cast<U*>(&e);
}

template <class Arreglo>
QList<QWidget*> miembros(const Arreglo& arreglo) {
  QList<QWidget*> v;
  if constexpr (requires { std::begin(arreglo); std::end(arreglo); }) {
    for (auto&& e : arreglo) v << comoWidget(e);
  } else {
    for (int i = 0; i < int(arreglo.size()); ++i) v << comoWidget(arreglo[i]);
  }
  return v;
}
}  // namespace detail

class CamposForm : public InstanciaGlobal<CamposForm> {
 public:
  // Key codes as the key-down handlers pass them.
  static constexpr int kEnter = 13;
  static constexpr int kArriba = 38;
  static constexpr int kAbajo = 40;

  // The index of the member whose data field equals the name without regard
  // to case: its "Index" property, else its place in the array; -1 when none.
  int IndiceCampo(const QString& campo, const QList<QWidget*>& arreglo) const;
  template <class Arreglo>
  int IndiceCampo(const QString& campo, const Arreglo& arreglo) const {
    return IndiceCampo(campo, detail::miembros(arreglo));
  }

  // Enter, Down and Up end the entry of a field. Tab does not reach the
  // key-down handlers: the focus chain already takes it.
  bool EsTeclaAvance(int keyCode) const;
  // Enter and Down move the focus to the next field of the window, Up to the
  // previous one, from `desde` or the focused widget. True when it moved.
  bool MoverFoco(int keyCode, QWidget* desde = nullptr) const;
  // Keeps, changes or cancels (0) a typed character by the box's "TipoDato":
  // numbers take digits, "-" and one decimal separator ("." and "," both
  // become CaracterDecimal); dates take digits and "/"; other boxes take
  // anything. Control characters (Backspace, Enter) always pass.
  void FiltrarTecla(QWidget* control, int& keyAscii) const;
  QString CaracterDecimal() const;
  void SeleccionarTexto(QWidget* control) const;

  // Blanks the window's data controls (those with a data field), or, when
  // `arreglo` names a control array, its members (objectName equal to the
  // name, or the name followed by "(", "[" or "_" and the index, case
  // ignored). Mode 1 spares member 0 of every array: the code box keeps the
  // code just typed. Data fields listed in `respetar` (comma-separated) are
  // spared too.
  void LimpiarCampos(QWidget* ventana, int modo = 0, const QString& respetar = {},
                     const QString& arreglo = {}) const;

  // Prepares the members for the table's columns: the maximum length of a
  // text column and the "TipoDato" of each member whose data field names a
  // column. Without a ProveedorEsquema the boxes stay as they are.
  void PrepararCampos(const QList<QWidget*>& arreglo, const QString& tabla, const QString& conexion) const;
  template <class Arreglo>
  void PrepararCampos(const Arreglo& arreglo, const QString& tabla, const QString& conexion) const {
    PrepararCampos(detail::miembros(arreglo), tabla, conexion);
  }

  // Every member whose data field names a column of the row (case ignored)
  // shows its value as text, Null as the empty text; amounts in the plain
  // form ValorMoneda reads back; a check box is ticked for a non-zero value.
  void MostrarRegistro(const QList<QWidget*>& arreglo, const FilaDatos& fila) const;
  template <class Arreglo>
  void MostrarRegistro(const Arreglo& arreglo, const FilaDatos& fila) const {
    MostrarRegistro(detail::miembros(arreglo), fila);
  }

  static void setProveedorEsquema(std::shared_ptr<ProveedorEsquema> proveedor);
  static std::shared_ptr<ProveedorEsquema> proveedorEsquema();
};

}  // namespace corwprint
