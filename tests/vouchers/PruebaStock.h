#pragma once
// The stock side of the voucher engine: the schema without the demo business,
// each test writing the voucher types and stored vouchers it reads.
#include "support/BaseDatosPrueba.h"

#include <QString>

namespace stockprueba {

class PruebaStock : public ktprueba::BaseDatosPrueba {
 protected:
  PruebaStock();
  // A voucher type's first book: its code, system, VAT-book sign ("NULL"
  // for none), stock direction and side, each a SQL literal.
  void tipo(const QString& codigo, const QString& sistema, const QString& signo = QStringLiteral("NULL"),
            const QString& es = QStringLiteral("NULL"), const QString& debeHaber = QStringLiteral("NULL"));
  // A setting of group DATOS, replacing any earlier value.
  void configurar(const QString& clave, const QString& valor);
};

}  // namespace stockprueba
