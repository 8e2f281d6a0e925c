#include "ErrorNoPrevisto.h"
#include "Dialogos.h"

#include "platform/interaction/MsgBox.h"
#include "platform/interaction/PressDelivery.h"

#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/VbError.h"

#include <QEvent>
#include <QMetaEnum>

namespace ui {

namespace {

QString textoDe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const vb::VbError& e) {
    return QStringLiteral("(%1) %2").arg(e.Number).arg(e.Description);
  } catch (const std::exception& e) {
    return QString::fromLocal8Bit(e.what());
  } catch (...) {
    return QStringLiteral("Error desconocido");
  }
}

// "Class objectName (event)": where the event was being delivered.
QString destino(const QObject* receiver, const QEvent* event) {
  QString d = receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QString();
  if (receiver && !receiver->objectName().isEmpty()) d += u' ' + receiver->objectName();
  if (event) {
    const char* tipo = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
    d += QStringLiteral(" (%1)").arg(tipo ? QString::fromLatin1(tipo) : QString::number(event->type()));
  }
  return d;
}

}  // namespace

void ErrorNoPrevisto(std::exception_ptr error, const QString& donde) {
  if (!error) return;
  const QString texto = textoDe(error);
  vb::ErrorProtocol::log(donde, QStringLiteral("Error no previsto: ") + texto);
  MsgBox(QStringLiteral("Ha ocurrido un error no previsto; la operación quedó sin terminar.\r\n") + texto,
         vbCritical + vbOKOnly, QStringLiteral("Aviso al operador..."));
}

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(argc, argv) { installQtDialogs(); }

bool Aplicacion::notify(QObject* receiver, QEvent* event) {
  const PressDelivery pulsacion(event);
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    // The one place that takes every kind of error: logged and told, never lost.
    ErrorNoPrevisto(std::current_exception(), destino(receiver, event));
    return false;
  }
}

}  // namespace ui
