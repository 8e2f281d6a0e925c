#pragma once
// Confirming a new cost that departs from the current one by more than the
// tolerated percentage (setting cfgVerificaCambioCosto, group DATOS; 0, blank
// or missing: no check).
#include "platform/vb/Currency.h"

#include <QString>
#include <optional>

namespace lookup {

// Asks the user to confirm `nuevoCosto` when it is above the current cost
// plus the tolerance, or below it minus the tolerance; a No sets `rechazado`
// (never cleared here). `mensaje` is not written.
void VerificaCambioCosto(const vb::Currency& costoActual, const QString& nuevoCosto, bool& rechazado,
                         QString& mensaje);

// The tolerance as the setting holds it.
QString ToleranciaCambioCosto();
// The question VerificaCambioCosto asks at the tolerance `porcentaje`; none
// when the new cost is within it or there is no tolerance.
std::optional<QString> PreguntaCambioCosto(const vb::Currency& costoActual, const QString& nuevoCosto,
                                           const QString& porcentaje);

}  // namespace lookup
