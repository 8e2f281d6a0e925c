#pragma once
// The small see-through window that shows a transfer's progress at the
// corner of the screen's free area, on top of every window without taking
// the focus. Its "Cancelar" stops the transfer.
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

class FrmNotificacionRecepcioon : public QWidget {
  Q_OBJECT
 public:
  explicit FrmNotificacionRecepcioon(QWidget* parent = nullptr);

  QLabel* LblTitulo = nullptr;
  QLabel* LblInfo = nullptr;
  QLabel* LblProgreso = nullptr;
  QProgressBar* pb = nullptr;
  QPushButton* cmdCancelar = nullptr;

  // The notice's texts, as the job sends them.
  void Aviso(const QString& caption, const QString& titulo, const QString& info);
  // The bytes done of the transfer at hand (64-bit counts kept to the bar's range).
  void Avance(qint64 actual, qint64 total);

 signals:
  void Cancelado();
};

// Places and shows the notice (cerrando 0) or shrinks and closes it (any
// other value), with the opacity (0..255), the height step and, when the
// screen has a free area, the size, all in twips.
void MostrarNotificacion(QWidget* ventana, int cerrando, int opacidad, int paso, int ancho, int alto);
