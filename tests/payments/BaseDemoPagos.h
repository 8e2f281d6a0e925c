#pragma once
// The payments' tests on the demo business (its payment means, banks,
// chequebook, portfolio cheque, card plans and withholding accounts), on
// both engines. The PostgreSQL database is shared by the whole run: a test
// that adds rows takes them out again.
#include "support/BaseDatosPrueba.h"

#include "payments/DatosPagos.h"

#include "data/DB_Dll.h"

#include <memory>

// An amount as the tests write it.
inline vb::Currency m(double v) { return vb::Currency::fromDouble(v); }

class BaseDemoPagos : public ktprueba::BaseDatosPrueba {
 protected:
  BaseDemoPagos()
      : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_demopagos"),
                         .nombre = QStringLiteral("demopagos"),
                         .contenido = ktprueba::OpcionesBase::Contenido::Demo,
                         .vaciarEnPg = {}}) {}

  // A fresh pair of gateways, as one window has them.
  pagos::DatosPagos& datos() {
    cuentas_ = std::make_unique<DatosCuentasPago>(db().gCnn());
    pagos_ = std::make_unique<pagos::DatosPagos>(db().gCnn(), *cuentas_);
    return *pagos_;
  }

 private:
  std::unique_ptr<DatosCuentasPago> cuentas_;
  std::unique_ptr<pagos::DatosPagos> pagos_;
};
