#pragma once
// Exchange rates of the five currencies (TA_COTIZACION, one column per
// currency, rows by date-time) and the payment-means accounts a user group
// may use (MA_CUENTAS_USUARIOS; a group without rows is not restricted). The
// user group is the logged-in user's name.
#include "platform/vb/Currency.h"

#include <QSet>
#include <QString>
#include <optional>

namespace lookup {

// Number of the run-time error ObtieneCotizacion raises when no rate is
// stored for the currency at the date (its description names both).
inline constexpr long kErrSinCotizacion = 1001;

// The rate of currency "1".."5" at the date-time: the row stored for exactly
// that date-time, else the latest earlier one. `Moneda` comes back trimmed
// and a blank `FechaHora` as today's date ("dd/mm/yyyy"). A blank currency
// is the local one (1); currency 1 is 1 at an exact row and when no row says
// otherwise. No rate (no row, an empty rate, a currency that is not 1..5):
// nullopt from BuscaCotizacion; ObtieneCotizacion raises kErrSinCotizacion,
// so that a price is never converted at 1 or 0 unnoticed.
std::optional<vb::Currency> BuscaCotizacion(QString& Moneda, QString& FechaHora);
vb::Currency ObtieneCotizacion(QString& Moneda, QString& FechaHora);

// Lets the user pick a payment-means account in the look-up window: the
// group's accounts, or every payment-means account when the group has none.
// The chosen account's optional code, empty when nothing was chosen.
QString CargaMediosPagoUsuario();

// Whether the user's group may use the account whose optional code is
// `Codigo`. `Codigo` comes back as the account's main code (empty when no
// account has that optional code). A blank code: false.
bool MedioPagoHabilitado(QString& Codigo);
// The same for a ledger account already known.
bool CuentaHabilitada(const QString& Codigo);

// The ledger accounts the user's group may use, read once for a window:
// every account when the group has no list.
class CuentasHabilitadas {
 public:
  static CuentasHabilitadas Leer();
  bool permite(const QString& codigo) const;

 private:
  bool todas_ = true;
  QSet<QString> cuentas_;  // trimmed, upper case
};

}  // namespace lookup
