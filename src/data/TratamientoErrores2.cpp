#include "TratamientoErrores2.h"

#include "DB_Dll_Internos.h"

#include "platform/corwprint/Cp1252.h"
#include "platform/corwprint/InfoSistema.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

QString palabraRespuesta(int respuesta, bool conAcentos) {
  switch (respuesta) {
    case ui::vbRetry:
      return QStringLiteral("Reintentar");
    case ui::vbIgnore:
      return QStringLiteral("Ignorar");
    case ui::vbAbort:
      return QStringLiteral("Abortar");
    case ui::vbCancel:
      return QStringLiteral("Cancelar");
    case ui::vbYes:
      return conAcentos ? QStringLiteral("Sí") : QStringLiteral("Si");
    case ui::vbNo:
      return QStringLiteral("No");
    default:
      return {};
  }
}

// TEMP when set, else the default writable folder.
QString carpetaLog() {
  const QString temp = qEnvironmentVariable("TEMP");
  const QString carpeta =
      vb::Trim(temp).isEmpty() ? corwprint::InfoSistema::instancia().CarpetaPorDefecto() : temp;
  return corwprint::Utilidades::instancia().ConBarra(carpeta);
}

}  // namespace

int DialogoErrorConLog(const vb::VbError& err, int botones, const std::optional<QString>& rutina,
                       const QString& archivoLog, const QString& finTitulo, bool conAcentos) {
  if (err.Number == 0) return 0;
  const QString mensaje =
      dbdll::sinClaves(QStringLiteral("Ha ocurrido el Siguiente Error (") + vb::Trim(QString::number(err.Number)) +
                       QStringLiteral(") ") + vb::Trim(err.Description));
  const QString pieza = rutina ? QStringLiteral(" - ") + *rutina : QString();
  const QString titulo = err.Source + pieza + finTitulo;

  const int respuesta = ui::MsgBox(mensaje, botones, titulo);
  const QDateTime ahora = QDateTime::currentDateTime();
  const QString linea = ahora.toString(QStringLiteral("MM-dd-yyyy")) + u' ' +
                        ahora.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" Rutina: ") + vb::Trim(pieza) +
                        QStringLiteral(" Mensaje ") + vb::Trim(mensaje) +
                        (conAcentos ? QStringLiteral(" Respondió : ") : QStringLiteral(" Respondio : ")) +
                        palabraRespuesta(respuesta, conAcentos) + dbdll::CRLF;
  // A log that cannot be written only loses the line.
  QFile log(archivoLog);
  if (log.open(QIODevice::WriteOnly | QIODevice::Append)) log.write(corwprint::Cp1252::encode(linea));
  return respuesta;
}

int TratamientoErrores2(const vb::VbError& err, int botones, const QString& rutina) {
  const QString archivo = QDir(carpetaLog()).filePath(QStringLiteral("CVERR.LOG"));
  // The log file is opened (created when missing) whether or not a dialog follows.
  {
    QFile log(archivo);
    log.open(QIODevice::WriteOnly | QIODevice::Append);
  }
  return DialogoErrorConLog(err, botones, rutina.isNull() ? std::nullopt : std::optional<QString>(rutina), archivo,
                            QStringLiteral(" Aviso al operador!!! - 2 "), false);
}
