#include "transfer/TransferirFTP.h"

#include "transfer/MotorTransferencia.h"

#include "platform/interaction/BusyScope.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"

namespace {
AvisoTransferencia& avisoActual() {
  static AvisoTransferencia a;
  return a;
}
}  // namespace

void setAvisoTransferencia(AvisoTransferencia aviso) { avisoActual() = std::move(aviso); }

void TransferirFTP(const ParametrosFTP& parametros, bool& error, QString& carpetaLista,
                   const QString& servidorAlternativo, QString* mensaje) {
  if (carpetaLista.isEmpty()) carpetaLista = vb::App::Path() + u'/';
  error = true;
  ui::BusyScope ocupado(nullptr);
  if (!ocupado) {
    if (mensaje) *mensaje = QStringLiteral("Hay otra transferencia en curso");
    return;
  }
  MotorTransferencia motor(parametros, carpetaLista, servidorAlternativo);
  // One notice for the whole job.
  const AvisoTransferencia aviso = avisoActual();
  const std::function<void()> cerrarAviso = aviso ? aviso(motor) : std::function<void()>();
  motor.Preguntar = [](const QString& texto) {
    int respuesta = ui::vbAbort;
    ui::runOnUi([&] { respuesta = ui::MsgBox(texto, ui::vbAbortRetryIgnore, QStringLiteral("Atencion")); });
    return respuesta;
  };
  MotorTransferencia::Resultado r;
  ui::runJob([&] { r = motor.Ejecutar(); });
  if (cerrarAviso) cerrarAviso();
  error = r.error;
  if (mensaje) *mensaje = r.errores.join(u'\n');
}
