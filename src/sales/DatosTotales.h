#pragma once
// Everything the sales totals window reads from the database, in one place
// and read once per window: the window's settings when it is set up, and
// the payment rules' accounts, banks and chequebooks (DatosCuentasPago) on
// their first use.
#include "payments/DatosCuentasPago.h"

#include <QString>
#include <array>
#include <optional>

// The window's settings (group "DATOS"); a missing key reads " ", as Cfg does.
struct AjustesTotales {
  QString PIVA, PIVARec, MedioDePagoContado;
  QString SolapaServicios, SolapaArticulos, SolapaOConceptos;
  bool DescuentoPorSolapa = false;             // "UsaDescuentoDiferencialPorSolapa" = "SI"
  bool UsaMultiplesDescuentosCompras = false;  // "UsaMultiplesDescuentosCompras" = "SI"
  bool RecargoTJTSinIVA = false;               // "cfgRecargoTJTSinIVA" = "SI"
  int ImprimeRecibo = 0;                       // "ImprimeRecibo_" + the program, rounded
  std::array<QString, 10> MpMasUtilizados;     // quick payment buttons 0..9
  QString TituloBancos, TituloBancosDiferido;
};

class DatosTotales : public DatosCuentasPago {
 public:
  // `programa`: the running program's name, for the receipt setting.
  DatosTotales(ado::Connection& cn, QString programa);

  // Read in one statement on the first call.
  const AjustesTotales& ajustes();

  // The banks' headings come with the settings above.
  const TitulosBancos& titulosBancos() override;

 private:
  QString programa_;
  std::optional<AjustesTotales> ajustes_;
  std::optional<TitulosBancos> titulos_;
};
