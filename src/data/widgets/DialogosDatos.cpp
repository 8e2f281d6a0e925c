#include "DialogosDatos.h"

#include "frmReconectar.h"

#include "data/DB_Dll.h"
#include "data/VentanaReconexion.h"
#include "platform/corwprint/widgets/DialogoArchivo.h"

#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <memory>

namespace {

class VentanaReconectar : public VentanaReconexion {
 public:
  void mostrar(const QString& mensaje) override {
    ventana_.Cancelar = false;
    ventana_.Reintentar = false;
    ventana_.lblMensaje->setText(mensaje);
    ventana_.prgIntentos->setValue(0);
    ventana_.repaint();
    ventana_.show();
    ventana_.repaint();
  }
  void setMensaje(const QString& mensaje) override { ventana_.lblMensaje->setText(mensaje); }
  void setProgreso(int porcentaje) override { ventana_.prgIntentos->setValue(porcentaje); }
  void permitirReintentar(bool permitido) override { ventana_.CmdReintentar->setEnabled(permitido); }
  bool cancelado() const override { return ventana_.Cancelar; }
  bool reintentado() const override { return ventana_.Reintentar; }

  // Waits with the window's events served, so it paints and answers:
  // "Reintentar" or "Cerrar Sistema" ends the wait at once. A negative time
  // waits for one of the two only.
  void esperar(int ms) override {
    QEventLoop espera;
    QTimer reloj;
    reloj.setSingleShot(true);
    QObject::connect(&reloj, &QTimer::timeout, &espera, &QEventLoop::quit);
    QObject::connect(ventana_.CmdReintentar, &QPushButton::clicked, &espera, &QEventLoop::quit);
    QObject::connect(ventana_.cmdCancelar, &QPushButton::clicked, &espera, &QEventLoop::quit);
    if (ms >= 0) reloj.start(ms);
    espera.exec();
  }
  void esperarRespuesta() override {
    while (!ventana_.Cancelar && !ventana_.Reintentar) esperar(-1);
  }

 private:
  frmReconectar ventana_;
};

}  // namespace

void RegistrarDialogosDatos() {
  DB_Dll::setDialogoArchivoBase([](const QString& titulo, const QString& filtro, QString& archivo) {
    corwprint::DialogoArchivo dialogo;
    dialogo.TituloDialogo = titulo;
    dialogo.FiltroArchivos = filtro;
    dialogo.NombreArchivo = archivo;
    dialogo.MostrarAbrir();
    archivo = dialogo.NombreArchivo;
    return !dialogo.DialogoCancelado;
  });
  DB_Dll::setVentanaReconexion([] { return std::make_unique<VentanaReconectar>(); });
}
