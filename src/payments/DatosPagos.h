#pragma once
// What the payments tab and its dialogs read from the database. The
// accounts, banks, chequebooks, portfolio cheques and card plans come from
// the payment rules' gateway (each read once per window); this adds the
// reads only the payments need, each once per window too: a few settings in
// one statement, the withholding accounts, the currencies and the provinces.
#include "payments/DatosCuentasPago.h"

#include "platform/vb/Currency.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace ado {
class Connection;
}

namespace pagos {

struct AjustesPagos {
  QString CuentaDesCuentosOtorgados, CuentaDesCuentosObtenidos;  // as Cfg gives them, untrimmed
  bool NoIncluirPercepcionEnCoefTJT = false;                    // "SI"
  // The chart of accounts' digits per level (chapter to sub-account) and
  // the code length up to each level.
  std::array<int, 6> DigitosPlan{}, DigitosPlanAcum{};
};

// The first row of TA_CUENTASIVA, each column trimmed ("" for Null).
struct FilaCuentasIva {
  QString CB_RETIVA, CB_RETIB, CB_RETGAN, CB_DESCUENTO;
  QString PG_RETIVA, PG_RETIB, PG_RETGAN, PG_DESCUENTO;
  QString CFI_RETPERC, CFI_RETIBTOS, CFI_RETIGAN;
};

struct MonedaPago {
  QString Codigo;       // TA_MONEDAS.CODIGO as stored
  int numero = 0;       // the code's number (1 the local currency)
  QString Descripcion;
};

struct Provincia {
  QString Codigo, Descripcion;
};

class DatosPagos {
 public:
  DatosPagos(ado::Connection& cn, DatosCuentasPago& cuentas) : cn_(cn), cuentas_(cuentas) {}

  DatosCuentasPago& cuentas() { return cuentas_; }
  ado::Connection& conexion() { return cn_; }

  const AjustesPagos& ajustes();
  // nullopt when the table has no row.
  const std::optional<FilaCuentasIva>& cuentasIva();
  // TA_MONEDAS by code; TA_ESTADOS by description.
  const QList<MonedaPago>& monedas();
  const QList<Provincia>& provincias();
  // The rate of a currency at a date ('dd/mm/yyyy'), read once per window.
  std::optional<vb::Currency> cotizacion(const QString& moneda, const QString& fecha);
  // The payment settings, the currencies and the rate at `fecha` of each
  // foreign currency the payment means use: read together with the rows'
  // own first reads (ReglasPago::leerComunes), not one by one between the
  // prompts.
  void leerComunes(const QString& fecha);

 private:
  ado::Connection& cn_;
  DatosCuentasPago& cuentas_;
  std::optional<AjustesPagos> ajustes_;
  std::optional<std::optional<FilaCuentasIva>> cuentasIva_;
  std::optional<QList<MonedaPago>> monedas_;
  std::optional<QList<Provincia>> provincias_;
  QHash<QString, std::optional<vb::Currency>> cotizaciones_;  // moneda + '\x1f' + fecha
};

}  // namespace pagos
