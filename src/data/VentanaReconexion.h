#pragma once
// What the repair of a lost connection shows the user while it tries again:
// a message, the progress of the current series of attempts and the two
// answers, a new series at once ("Reintentar") or closing the program. The
// window layer installs the real window (DB_Dll::setVentanaReconexion);
// this base shows nothing and nobody answers: the attempts run on the same
// timing, and where the window would wait for the user a new series starts.
#include <QString>

class VentanaReconexion {
 public:
  virtual ~VentanaReconexion() = default;

  // A new series: the answers forgotten, the message, the bar at 0, shown.
  virtual void mostrar(const QString& mensaje);
  virtual void setMensaje(const QString& mensaje);
  virtual void setProgreso(int porcentaje);
  virtual void permitirReintentar(bool permitido);
  // The user asked to close the program, or for a new series at once.
  virtual bool cancelado() const;
  virtual bool reintentado() const;
  // Waits `ms` with the window served; an answer ends the wait at once.
  virtual void esperar(int ms);
  // Waits until the user answers.
  virtual void esperarRespuesta();
};
