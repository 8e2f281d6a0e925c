#pragma once
// What a payment row's rules read from the database, in one place and read
// once per window: the payment-means accounts, banks and chequebooks on
// their first use, the portfolio and signed cheques, the chart's levels and
// the card plans. A recomputation or a payment row's check then reads no
// table again, however many rows the payments grid holds. Codes reach SQL
// bound. The sales totals window's gateway adds its own settings to this.
#include "platform/vb/Currency.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <array>
#include <optional>

namespace ado {
class Connection;
}

struct CuentaTotales {
  QString Codigo, CodigoOpcional, Descripcion, TipoVista, MedioDePago;
  QString NoPideDatosTarjeta;  // the flag as text; "" when Null
  QString Moneda;              // the currency number as stored; "" when Null
  QString MedioDePagoGuardado; // the kind with its blanks; "" when Null
};

struct ChequeraTotales {
  QString IdBanco, Serie;
  double NumeroDesde = 0, NumeroHasta = 0;
  QString CuentaBanco, CuentaBancoDiferido;
};

struct ChequeEnCartera {
  QString IdBanco, NroComprobanteBancario;
  vb::Currency Importe;
  QString Vencimiento;  // dd/mm/yyyy, empty when none
  QString Clearing, Cuenta, CuentaOrigen;
  bool ChPropio = false;
};

// The chart of accounts' digits per level (chapter to sub-account) and the
// code length up to each level.
struct DigitosPlanCuentas {
  std::array<int, 6> digitos{}, acumulados{};
};

struct PlanTarjeta {
  int Cuotas = 0;
  double Recargo = 0;  // percent; a Null reads 0
};

// The headings of the banks' ledger accounts (settings "TituloBancos" and
// "TITULOBANCOSDIFERIDO"), as Cfg gives them.
struct TitulosBancos {
  QString TituloBancos, TituloBancosDiferido;
};

class DatosCuentasPago {
 public:
  explicit DatosCuentasPago(ado::Connection& cn) : cn_(cn) {}
  virtual ~DatosCuentasPago() = default;

  // Read in one statement on the first call; a gateway that reads more
  // settings at once answers from its own read.
  virtual const TitulosBancos& titulosBancos();

  // The accounts with a payment means, by description (the quick buttons'
  // fallback and the payment-means list): one statement.
  const QList<CuentaTotales>& mediosDePago();
  // Any account by its code or its optional code (trimmed, without regard to
  // case); each code is read at most once per window.
  std::optional<CuentaTotales> cuentaPorCodigo(const QString& codigo);
  std::optional<CuentaTotales> cuentaPorCodigoOpcional(const QString& codigoOpcional);

  // The bank's description ("" when there is none); every bank read at once.
  QString descripcionBanco(const QString& idBanco);
  // The chequebooks of a bank (code right-aligned to 4 like every code), or of
  // its series when one is given; the table is read once.
  QList<ChequeraTotales> chequeras(const QString& idBanco, const QString& serie = {});
  // The chequebooks paid from a ledger account (at once or deferred).
  QList<ChequeraTotales> chequerasDeCuenta(const QString& cuenta);

  // The portfolio cheque by bank and key (series "-" number): with an amount
  // above zero, the row of that amount when several match, else the first.
  std::optional<ChequeEnCartera> chequeEnCartera(const QString& idBanco, const QString& clave,
                                                 const vb::Currency& importe = {});
  bool existeChequeFirmado(const QString& cuenta, const QString& clave);
  // Reads the signed cheques of these (account, key) pairs in one statement;
  // until `olvidarChequesFirmados`, existeChequeFirmado answers them from it.
  void precargarChequesFirmados(const QList<std::pair<QString, QString>>& pares);
  void olvidarChequesFirmados();
  // Read once per window.
  const DigitosPlanCuentas& digitosPlan();
  // A card account's instalment plans, by number of instalments.
  const QList<PlanTarjeta>& planesTarjeta(const QString& cuenta);
  // Every chequebook, read once.
  const QList<ChequeraTotales>& todasLasChequeras();

 private:
  std::optional<CuentaTotales> cuenta(const QString& columna, const QString& valor,
                                      QHash<QString, std::optional<CuentaTotales>>& cache);

  ado::Connection& cn_;
  std::optional<TitulosBancos> titulos_;
  std::optional<DigitosPlanCuentas> digitos_;
  std::optional<QList<CuentaTotales>> medios_;
  QHash<QString, std::optional<CuentaTotales>> porCodigo_, porOpcional_;
  std::optional<QHash<QString, QString>> bancos_;
  std::optional<QList<ChequeraTotales>> chequeras_;
  // Each chequebook's keys as the look-ups compare them, made with the read.
  struct ClavesChequera {
    QString banco, serie, cuenta, diferido;
  };
  QList<ClavesChequera> clavesChequeras_;
  QHash<QString, QList<PlanTarjeta>> planes_;
  QSet<QString> firmadosLeidos_, firmados_;  // account + '\x1f' + key
};
