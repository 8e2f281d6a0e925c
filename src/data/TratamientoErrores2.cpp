#include "TratamientoErrores2.h"

#include "DB_Dll.h"
#include "DB_Dll_Internos.h"
#include "Sesion.h"

#include "platform/corwprint/Cp1252.h"
#include "platform/corwprint/InfoSistema.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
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

// "date time Rutina: routine Mensaje message" and what follows it.
QString lineaLog(const QString& pieza, const QString& mensaje) {
  const QDateTime ahora = QDateTime::currentDateTime();
  return ahora.toString(QStringLiteral("MM-dd-yyyy")) + u' ' + ahora.toString(QStringLiteral("HH:mm:ss")) +
         QStringLiteral(" Rutina: ") + vb::Trim(pieza) + QStringLiteral(" Mensaje ") + vb::Trim(mensaje);
}

bool agregarAlLog(const QString& archivoLog, const QString& linea) {
  QFile log(archivoLog);
  return log.open(QIODevice::WriteOnly | QIODevice::Append) && log.write(corwprint::Cp1252::encode(linea)) >= 0;
}

}  // namespace

QString dbdll::archivoLog(const DB_Dll& db) {
  return db.gLogErr.isEmpty() ? QDir(vb::App::Path()).filePath(QStringLiteral("CVERR.LOG")) : db.gLogErr;
}

bool AnotarError(const QString& rutina, const QString& mensaje) {
  return agregarAlLog(dbdll::archivoLog(sesion().gDB()),
                      lineaLog(QStringLiteral(" - ") + rutina, dbdll::sinClaves(mensaje)) + dbdll::CRLF);
}

int DialogoErrorConLog(const vb::VbError& err, int botones, const std::optional<QString>& rutina,
                       const QString& archivoLog, const QString& finTitulo, bool conAcentos) {
  if (err.Number == 0) return 0;
  const QString mensaje =
      dbdll::sinClaves(QStringLiteral("Ha ocurrido el Siguiente Error (") + vb::Trim(QString::number(err.Number)) +
                       QStringLiteral(") ") + vb::Trim(err.Description));
  const QString pieza = rutina ? QStringLiteral(" - ") + *rutina : QString();
  const QString titulo = err.Source + pieza + finTitulo;

  const int respuesta = ui::MsgBox(mensaje, botones, titulo);
  // A log that cannot be written only loses the line.
  agregarAlLog(archivoLog, lineaLog(pieza, mensaje) +
                               (conAcentos ? QStringLiteral(" Respondió : ") : QStringLiteral(" Respondio : ")) +
                               palabraRespuesta(respuesta, conAcentos) + dbdll::CRLF);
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
