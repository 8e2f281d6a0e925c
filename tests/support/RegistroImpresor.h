#pragma once
// The report printer's calls as the tests read them: the printer keeps none
// itself. The shared test main installs this observer once and empties it
// before each test.
#include "platform/corwprint/ImpresorReportes.h"

#include <QList>

namespace ktprueba {

class RegistroImpresor {
 public:
  using Pedido = corwprint::ImpresorReportes::Pedido;

  static RegistroImpresor& instancia() {
    static RegistroImpresor r;
    return r;
  }
  void instalar() {
    corwprint::ImpresorReportes::setObservador([this](const Pedido& p) {
      pedidos_ << p;
      ultimo_ = p;
    });
  }
  // Every call since the test began or the list was last emptied.
  const QList<Pedido>& Pedidos() const { return pedidos_; }
  void OlvidarPedidos() { pedidos_.clear(); }
  // The last call, also after the list was emptied.
  const Pedido& UltimoPedido() const { return ultimo_; }
  void empezar() {
    pedidos_.clear();
    ultimo_ = {};
  }

 private:
  QList<Pedido> pedidos_;
  Pedido ultimo_;
};

inline RegistroImpresor& pedidosImpresor() { return RegistroImpresor::instancia(); }

}  // namespace ktprueba
