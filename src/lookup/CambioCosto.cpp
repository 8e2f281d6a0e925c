#include "CambioCosto.h"

#include "config/Cfg.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace lookup {

QString ToleranciaCambioCosto() {
  QString aux;
  return Cfg(QStringLiteral("cfgVerificaCambioCosto"), aux, QStringLiteral("DATOS"));
}

std::optional<QString> PreguntaCambioCosto(const vb::Currency& costoActual, const QString& nuevoCosto,
                                           const QString& porcentaje) {
  const double tolerancia = vb::Val(porcentaje);
  if (tolerancia <= 0) return std::nullopt;

  const vb::Currency margen = vb::Currency::fromDouble(costoActual.toDouble() * tolerancia / 100);
  const vb::Currency nuevo = corwprint::Utilidades::instancia().ValorMoneda(nuevoCosto);
  const bool arriba = nuevo > costoActual + margen && nuevo > costoActual;
  const bool abajo = nuevo < costoActual - margen && nuevo < costoActual;
  if (!arriba && !abajo) return std::nullopt;

  return QStringLiteral("El costo a actualizar difiere mas de ") + porcentaje +
         QStringLiteral("% del costo anterior.\r\nDesea confirmar la modificacion?\r\nCosto Actual : ") +
         vb::Variant(costoActual).toString() + QStringLiteral("\r\nCosto Informado : ") + nuevoCosto;
}

void VerificaCambioCosto(const vb::Currency& costoActual, const QString& nuevoCosto, bool& rechazado,
                         QString& mensaje) {
  Q_UNUSED(mensaje);
  const auto pregunta = PreguntaCambioCosto(costoActual, nuevoCosto, ToleranciaCambioCosto());
  if (pregunta && ui::MsgBox(*pregunta, ui::vbYesNo | ui::vbInformation, QStringLiteral("Aviso")) == ui::vbNo)
    rechazado = true;
}

}  // namespace lookup
