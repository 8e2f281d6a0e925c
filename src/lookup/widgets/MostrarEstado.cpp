#include "MostrarEstado.h"

#include "platform/interaction/BusyScope.h"
#include "platform/vb/Strings.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

namespace lookup {

void MostrarEstado(const QString& Texto, bool ProcesarEventos) {
  QString texto = vb::Trim(Texto);
  if (texto.isEmpty()) texto = QStringLiteral("...");
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    const auto ventanas = QApplication::topLevelWidgets();
    for (QWidget* w : ventanas) {
      const QString nombre = w->objectName().toLower();
      if (nombre == u"frmsplash") {
        w->setWindowTitle(QStringLiteral("VESK GESTION - ") + texto);
        if (auto* l = w->findChild<QLabel*>(QStringLiteral("lblVersion"))) {
          l->setText(texto);
          l->setVisible(true);
          l->repaint();
        }
        w->repaint();
      } else if (nombre == u"frmmdi") {
        if (auto* l = w->findChild<QLabel*>(QStringLiteral("LblDescBotonera"))) {
          l->setText(texto);
          l->repaint();
        }
      }
    }
  }
  if (ProcesarEventos) ui::letEventsRun();
}

}  // namespace lookup
