#include "InfoSistema.h"

#include "platform/vb/App.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

namespace corwprint {

namespace {

bool esEscribible(const QString& carpeta) {
  const QFileInfo fi(carpeta);
  return !carpeta.isEmpty() && fi.isDir() && fi.isWritable();
}

// "http://...", "mailto:..." and the like; "C:\x" is a Windows path, not an address.
bool esDireccion(const QString& archivo) {
  const QUrl url(archivo, QUrl::StrictMode);
  return url.isValid() && url.scheme().size() > 1 &&
         (archivo.contains(QStringLiteral("://")) || url.scheme() == QStringLiteral("mailto"));
}

QString buscarPrograma(const QString& nombre) {
  if (nombre.contains(u'/') || nombre.contains(u'\\')) return {};
  QString hallado = QStandardPaths::findExecutable(nombre);
  if (hallado.isEmpty() && nombre.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
    hallado = QStandardPaths::findExecutable(nombre.chopped(4));
  return hallado;
}

}  // namespace

QString InfoSistema::NombreEquipo() const { return QSysInfo::machineHostName(); }

QString InfoSistema::NombreUsuarioWindows() const {
  for (const char* variable : {"USER", "LOGNAME", "USERNAME"}) {
    const QString v = qEnvironmentVariable(variable);
    if (!v.isEmpty()) return v;
  }
  return {};
}

QString InfoSistema::CarpetaPorDefecto() const {
  const QString programa = QDir::cleanPath(vb::App::Path());
  if (esEscribible(programa)) return programa;
  const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (esEscribible(documentos)) return documentos;
  return QDir::tempPath();
}

int InfoSistema::EjecutarArchivo(QWidget*, const QString& verbo, const QString& archivo,
                                 const QString& parametros, const QString& carpeta, int) const {
  const QString v = verbo.trimmed().toLower();
  if (!v.isEmpty() && v != QStringLiteral("open") && v != QStringLiteral("explore")) return kSinAsociacion;
  const QString nombre = archivo.trimmed();
  if (nombre.isEmpty()) return kNoEncontrado;
  if (esDireccion(nombre)) return QDesktopServices::openUrl(QUrl(nombre)) ? kExito : kSinAsociacion;

  QFileInfo fi(nombre);
  if (fi.isRelative() && !carpeta.isEmpty() && QFileInfo::exists(QDir(carpeta).filePath(nombre)))
    fi.setFile(QDir(carpeta).filePath(nombre));
  QString programa;
  if (fi.exists()) {
    if (fi.isDir() || !fi.isExecutable())
      return QDesktopServices::openUrl(QUrl::fromLocalFile(fi.absoluteFilePath())) ? kExito : kSinAsociacion;
    programa = fi.absoluteFilePath();
  } else {
    programa = buscarPrograma(nombre);
    if (programa.isEmpty()) return kNoEncontrado;
  }
  const QString trabajo = carpeta.isEmpty() ? QString() : QDir(carpeta).absolutePath();
  return QProcess::startDetached(programa, QProcess::splitCommand(parametros), trabajo) ? kExito : kSinAsociacion;
}

}  // namespace corwprint
