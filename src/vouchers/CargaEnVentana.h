#pragma once
// A host window's load of a stored voucher. The window is held by the busy
// scope meanwhile (no input, the "Procesando Datos" notice, a second load on
// the same window refused); the reads run as a job on a worker with a
// connection of its own, so the window keeps painting; the grids are filled
// back on the window's thread. The outcome is the host's to read: it says
// whether the load was refused, failed (the grids untouched) or loaded, and
// `MostrarResultadoCarga` tells the user what it carries.
#include "vouchers/CargaComprobante.h"

class ClsCmnCptes;
class QObject;

namespace comprobantes {

class GrillaComprobante;

ResultadoCarga CargarEnVentana(QObject* ventana, ClsCmnCptes& motor, ArgumentosCarga& args,
                               GrillaComprobante* MSFlexGrid1, GrillaComprobante* MSFlexGrid2,
                               GrillaComprobante* MSFlexGrid3);

// The notices of a load (sheets, lines not loaded) or its error, each in a
// message box titled "Aviso al operador"; nothing for a refused load.
void MostrarResultadoCarga(const ResultadoCarga& r);

}  // namespace comprobantes
