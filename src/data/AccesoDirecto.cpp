#include "AccesoDirecto.h"

#include "platform/vb/App.h"
#include "platform/vb/Strings.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// A value of type string in a desktop entry: one line, backslash doubled.
QString valorTexto(QString v) {
  v.replace(u'\\', QStringLiteral("\\\\"));
  v.replace(u'\r', QStringLiteral("\\r"));
  v.replace(u'\n', QStringLiteral("\\n"));
  v.replace(u'\t', QStringLiteral("\\t"));
  return v;
}

}  // namespace

QString AccesoDirecto::TextoLanzamiento(const QString& servidor, const QString& base, const QString& usuario) {
  return QStringLiteral(" ; @server=") + servidor + QStringLiteral("; @dbname=") + base +
         QStringLiteral("; @usuario=") + usuario +
         QStringLiteral("; @Password=; @ParametroAdicional=; vesk@ ; @UsuarioLogeado = ; @Caja=;");
}

QString AccesoDirecto::Nombre() {
  const QString titulo = vb::Trim(vb::App::Title());
  return titulo.isEmpty() ? vb::App::EXEName() : titulo;
}

QString AccesoDirecto::Ruta(const QString& nombre) {
  const QString escritorio = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  return QDir(escritorio).filePath(nombre + QStringLiteral(".desktop"));
}

QString AccesoDirecto::ArgumentoExec(const QString& argumento) {
  // Inside double quotes the desktop takes \" \` \$ \\ as the character
  // itself; "%" starts a field code unless doubled. The string escaping of
  // the whole value (backslash doubled) comes on top of that.
  QString a;
  for (const QChar c : argumento) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') a += u'\\';
    a += c;
    if (c == u'%') a += u'%';
  }
  return u'"' + a + u'"';
}

QString AccesoDirecto::Contenido(const QString& nombre, const QString& programa, const QString& textoLanzamiento,
                                 const QString& carpetaTrabajo, const QString& carpetaPrograma) {
  QString exec;
  if (!carpetaPrograma.isEmpty())
    exec = QStringLiteral("env ") + ArgumentoExec(QStringLiteral("ZKR_HOME=") + carpetaPrograma) + u' ';
  exec += ArgumentoExec(programa) + u' ' + ArgumentoExec(textoLanzamiento);
  QString t = QStringLiteral("[Desktop Entry]\n");
  t += QStringLiteral("Type=Application\n");
  t += QStringLiteral("Version=1.0\n");
  t += QStringLiteral("Name=") + valorTexto(nombre) + u'\n';
  t += QStringLiteral("Exec=") + valorTexto(exec) + u'\n';
  if (!carpetaTrabajo.isEmpty()) t += QStringLiteral("Path=") + valorTexto(carpetaTrabajo) + u'\n';
  t += QStringLiteral("Terminal=false\n");
  return t;
}
