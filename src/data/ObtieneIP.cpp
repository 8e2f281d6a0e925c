#include "ObtieneIP.h"

#include "platform/vb/App.h"

#include <QDir>
#include <QFileInfo>

bool NombraMotor(const QString& Servidor) {
  const QString s = Servidor.trimmed();
  for (const char* prefijo : {"sqlite:", "pg:", "postgresql://", "postgres://"})
    if (s.startsWith(QLatin1String(prefijo), Qt::CaseInsensitive)) return true;
  return false;
}

QString ObtieneIP(const QString& Servidor) {
  if (NombraMotor(Servidor)) return Servidor;
  QString resto = Servidor;
  const qsizetype barra = resto.indexOf(u'/');
  if (barra >= 0) resto = resto.mid(barra + 1);
  const qsizetype dosPuntos = resto.indexOf(u':');
  if (dosPuntos >= 0) resto = resto.left(dosPuntos);
  return resto;
}

QString ConsejoServidor(const QString& Servidor, const QString& Base) {
  const QString s = Servidor.trimmed();
  if (s.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive)) {
    QString carpeta = s.mid(7).trimmed();
    if (carpeta.isEmpty()) carpeta = vb::App::Path();
    return QStringLiteral("2. Verifique la carpeta indicada como servidor, que debe tener el archivo ") + Base.trimmed() +
           QStringLiteral(".db, por ejemplo : sqlite:") + QDir::cleanPath(QFileInfo(carpeta).absoluteFilePath());
  }
  if (NombraMotor(s)) {
    QString host = s.mid(s.indexOf(u':') + 1);
    while (host.startsWith(u'/')) host.remove(0, 1);  // "postgresql://"
    host = host.section(u'/', 0, 0);
    // A port after the host ("[::1]:5433" or "db:5433") is left out of the example.
    const qsizetype dosPuntos = host.lastIndexOf(u':');
    if (dosPuntos > 0 && host.indexOf(u']') < dosPuntos && (host.startsWith(u'[') || host.count(u':') == 1))
      host = host.left(dosPuntos);
    if (host.isEmpty()) host = QStringLiteral("localhost");
    return QStringLiteral("2. Verifique el nombre del servidor y su puerto, por ejemplo : pg:") + host +
           QStringLiteral(":5432");
  }
  return QStringLiteral(
             "2. Verifique el nombre del servidor, quizas necesite agregarle el nombre de la instancia, por ejemplo : ") +
         Servidor + QStringLiteral("\\VESKCOR");
}
