#include "vouchers/CargaEnVentana.h"

#include "vouchers/ClsCmnCptes.h"

#include "pricelists/TrabajoAparte.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/interaction/BusyScope.h"
#include "platform/interaction/MsgBox.h"

namespace comprobantes {

ResultadoCarga CargarEnVentana(QObject* ventana, ClsCmnCptes& motor, ArgumentosCarga& args,
                               GrillaComprobante* MSFlexGrid1, GrillaComprobante* MSFlexGrid2,
                               GrillaComprobante* MSFlexGrid3) {
  ui::BusyScope ocupado(ventana, QStringLiteral("Procesando Datos"));
  if (!ocupado) {
    ResultadoCarga r;
    r.rechazada = true;
    return r;
  }
  DB_Dll& db = sesion().gDB();
  return motor.AsignarDatosComprobante(args, MSFlexGrid1, MSFlexGrid2, MSFlexGrid3,
                                       [&db](const std::function<void(DB_Dll&)>& lecturas) {
                                         trabajoaparte::Correr(db, [&](DB_Dll& propia) {
                                           lecturas(propia);
                                           return true;
                                         });
                                       });
}

void MostrarResultadoCarga(const ResultadoCarga& r) {
  const QString titulo = QStringLiteral("Aviso al operador");
  if (r.rechazada) return;
  if (r.error) {
    ui::MsgBox(r.error->Description, ui::vbCritical, titulo);
    return;
  }
  for (const QString& aviso : r.avisos()) ui::MsgBox(aviso, ui::vbInformation, titulo);
}

}  // namespace comprobantes
