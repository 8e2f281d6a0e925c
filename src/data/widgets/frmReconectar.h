#pragma once
// The window shown while the connection is being restored: a progress bar of
// the current series of attempts, "Reintentar" (a new series at once, enabled
// on the last attempt of a series) and "Cerrar Sistema". It has no close
// button: the two buttons are the only way out besides a reconnection.
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

class frmReconectar : public QWidget {
  Q_OBJECT

 public:
  explicit frmReconectar(QWidget* parent = nullptr);

  // The user asked to close the program.
  bool Cancelar = false;
  // The user asked for a new series of attempts at once.
  bool Reintentar = false;

  QLabel* lblMensaje;
  QProgressBar* prgIntentos;
  QPushButton* CmdReintentar;
  QPushButton* cmdCancelar;

  void Form_Load();
  void CmdReintentar_Click();
  void cmdCancelar_Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
};
