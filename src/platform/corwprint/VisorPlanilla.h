#pragma once
// The data-sheet window over a query. Not built yet: a call keeps its
// arguments and tells the user that the sheet is not available.
#include "InstanciaGlobal.h"

#include <QString>

namespace corwprint {

class VisorPlanilla : public InstanciaGlobal<VisorPlanilla> {
 public:
  struct Pedido {
    QString consulta;
    QString conexion;
    QString titulo;
    QString extra;
  };

  // False: nothing was shown.
  bool MostrarPlanilla(const QString& consulta, const QString& conexion, const QString& titulo = {},
                       const QString& extra = {});
  const Pedido& UltimoPedido() const { return ultimo_; }

 private:
  Pedido ultimo_;
};

}  // namespace corwprint
