#include "DatosTotales.h"

#include "config/Cfg.h"

#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QStringList>
#include <cmath>
#include <utility>

namespace {

bool si(const QString& valor) { return vb::EqualsNoCase(vb::Trim(valor), u"SI"); }

}  // namespace

DatosTotales::DatosTotales(ado::Connection& cn, QString programa) : DatosCuentasPago(cn), programa_(std::move(programa)) {}

const AjustesTotales& DatosTotales::ajustes() {
  if (ajustes_) return *ajustes_;
  const QString recibo = QStringLiteral("ImprimeRecibo_") + programa_;
  QStringList claves = {QStringLiteral("PIVA"),
                        QStringLiteral("PIVARec"),
                        QStringLiteral("MedioDePagoContado"),
                        QStringLiteral("UsaDescuentoDiferencialPorSolapa"),
                        QStringLiteral("SolapaServicios"),
                        QStringLiteral("SolapaArticulos"),
                        QStringLiteral("SolapaOConceptos"),
                        QStringLiteral("UsaMultiplesDescuentosCompras"),
                        QStringLiteral("cfgRecargoTJTSinIVA"),
                        QStringLiteral("TituloBancos"),
                        QStringLiteral("TITULOBANCOSDIFERIDO"),
                        recibo};
  for (int i = 0; i < 10; ++i) claves << QStringLiteral("MpMasUtilizados%1").arg(i);
  const CfgLeidas leidas(claves);
  AjustesTotales a;
  a.PIVA = Cfg(QStringLiteral("PIVA"));
  a.PIVARec = Cfg(QStringLiteral("PIVARec"));
  a.MedioDePagoContado = Cfg(QStringLiteral("MedioDePagoContado"));
  a.DescuentoPorSolapa = si(Cfg(QStringLiteral("UsaDescuentoDiferencialPorSolapa")));
  a.SolapaServicios = Cfg(QStringLiteral("SolapaServicios"));
  a.SolapaArticulos = Cfg(QStringLiteral("SolapaArticulos"));
  a.SolapaOConceptos = Cfg(QStringLiteral("SolapaOConceptos"));
  a.UsaMultiplesDescuentosCompras = si(Cfg(QStringLiteral("UsaMultiplesDescuentosCompras")));
  a.RecargoTJTSinIVA = si(Cfg(QStringLiteral("cfgRecargoTJTSinIVA")));
  a.TituloBancos = Cfg(QStringLiteral("TituloBancos"));
  a.TituloBancosDiferido = Cfg(QStringLiteral("TITULOBANCOSDIFERIDO"));
  a.ImprimeRecibo = static_cast<int>(std::nearbyint(vb::Val(Cfg(recibo))));
  for (int i = 0; i < 10; ++i) a.MpMasUtilizados[i] = Cfg(QStringLiteral("MpMasUtilizados%1").arg(i));
  ajustes_ = a;
  return *ajustes_;
}

const TitulosBancos& DatosTotales::titulosBancos() {
  // The headings come with the window's settings, in their one statement.
  if (!titulos_) titulos_ = TitulosBancos{ajustes().TituloBancos, ajustes().TituloBancosDiferido};
  return *titulos_;
}
