#pragma once
// The voucher engine's tests: the schema without the demo business, a few
// voucher types (sales "FC", "NP", "RM", "DVPE", "OT", "OP"; purchases "FCC";
// stock "AJS") and the settings each case gives.
#include "support/BaseDatosPrueba.h"

#include <QString>

namespace motorprueba {

class PruebaMotor : public ktprueba::BaseDatosPrueba {
 protected:
  PruebaMotor();
  void despuesDeAbrir() override;
  // A setting of group DATOS, replacing any earlier value.
  void configurar(const QString& clave, const QString& valor);
};

}  // namespace motorprueba
