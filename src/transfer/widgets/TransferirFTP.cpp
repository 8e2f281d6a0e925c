#include "transfer/widgets/TransferirFTP.h"

#include "transfer/widgets/FrmNotificacionRecepcioon.h"
#include "transfer/MotorTransferencia.h"
#include "transfer/widgets/frmMainFTP.h"

#include "platform/interaction/BusyScope.h"
#include "platform/vb/App.h"

#include <QLabel>
#include <QPointer>

namespace {
// The notice size the job shows, in twips.
constexpr int kOpacidad = 220, kPaso = 5, kAncho = 6375, kAlto = 2190;
}  // namespace

void TransferirFTP(const QString& parametros, bool& error, QString& carpetaLista, const QString& servidorAlternativo,
                   QString* mensaje) {
  if (carpetaLista.isEmpty()) carpetaLista = vb::App::Path() + u'/';
  error = true;
  if (parametros.trimmed().isEmpty()) {
    frmMainFTP::Mostrar();
    return;
  }
  TransferirFTP(ParametrosFTP::Leer(parametros), error, carpetaLista, servidorAlternativo, mensaje);
}

void RegistrarAvisoTransferencia() {
  setAvisoTransferencia([](MotorTransferencia& motor) -> std::function<void()> {
    // Cancelar stops the job and closes the notice.
    QPointer<FrmNotificacionRecepcioon> aviso = new FrmNotificacionRecepcioon;
    aviso->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(aviso, &FrmNotificacionRecepcioon::Cancelado, aviso, [&motor] { motor.Cancelar(); },
                     Qt::DirectConnection);
    QObject::connect(&motor, &MotorTransferencia::Aviso, aviso,
                     [aviso](const QString& caption, const QString& titulo, const QString& info, bool mostrar) {
                       aviso->Aviso(caption, titulo, info);
                       if (mostrar && !aviso->isVisible())
                         MostrarNotificacion(aviso, 0, kOpacidad, kPaso, kAncho, kAlto);
                     });
    QObject::connect(&motor, &MotorTransferencia::MostrarDeNuevo, aviso, [aviso] {
      if (!aviso->isVisible()) MostrarNotificacion(aviso, 0, kOpacidad, kPaso, kAncho, kAlto);
    });
    QObject::connect(&motor, &MotorTransferencia::Avance, aviso, &FrmNotificacionRecepcioon::Avance);
    QObject::connect(&motor, &MotorTransferencia::Progreso, aviso->LblProgreso, &QLabel::setText);
    return [aviso] {
      // What the job queued for the notice is shown before it goes.
      ui::letEventsRun();
      if (aviso) {
        if (aviso->isVisible()) MostrarNotificacion(aviso, 1, kOpacidad, kPaso, kAncho, kAlto);
        if (aviso) aviso->close();
      }
      frmMainFTP::Cerrar();
    };
  });
}
