#pragma once
// The data sheet: the rows of a query (or of a table or view) in a window,
// read-only. The window is the presenter the window layer installs at
// start-up (grid/widgets/frmPlanillaDatos.h, RegistrarPlanillaDatos); it
// reads the rows through the program's own connection. Without a presenter
// nothing is shown.
#include "InstanciaGlobal.h"

#include <QString>
#include <functional>

namespace corwprint {

class VisorPlanilla : public InstanciaGlobal<VisorPlanilla> {
 public:
  struct Pedido {
    QString consulta;  // a SELECT text or the name of a table or view
    QString conexion;  // the caller's connection text: never shown nor logged
    QString titulo;
    QString clave;     // the key column of the rows (may be empty)
  };
  // Shows the sheet; false when nothing was shown (the presenter has told
  // the user why).
  using Presentador = std::function<bool(const Pedido&)>;

  // False: nothing was shown.
  bool MostrarPlanilla(const QString& consulta, const QString& conexion, const QString& titulo = {},
                       const QString& clave = {});

  // Set once by the window layer; an empty one shows nothing.
  static void setPresentador(Presentador presentador);
};

}  // namespace corwprint
