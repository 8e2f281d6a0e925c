#include "Lanzador.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/TratamientoErrores2.h"

#include "platform/corwprint/InfoSistema.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/shell/Browser.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace common {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTitulo = QStringLiteral("Atencion");

EnlaceAplicacionWeb& enlace() {
  static EnlaceAplicacionWeb e;
  return e;
}

Iniciador& iniciador() {
  static Iniciador i;
  return i;
}

bool iniciarProceso(const QString& programa, const QStringList& argumentos, const QString& carpeta, qint64* tarea) {
  if (iniciador()) return iniciador()(programa, argumentos, carpeta, tarea);
  return QProcess::startDetached(programa, argumentos, carpeta, tarea);
}

bool empiezaCon(const QString& texto, QStringView prefijo) { return texto.startsWith(prefijo, Qt::CaseInsensitive); }

// Starts the program that the text names in the folder (the whole text when
// that is an existing file; otherwise its first word, the rest being the
// program's own arguments), with the launch text as one more argument.
// Returns the task number.
std::int32_t iniciarPrograma(const QString& carpeta, const QString& linea, const QString& lanzamiento) {
  const QString texto = vb::Trim(linea);
  QString programa = carpeta + texto;
  QStringList argumentos;
  if (!QFileInfo(programa).isFile()) {
    argumentos = QProcess::splitCommand(texto);
    programa = argumentos.isEmpty() ? QString() : carpeta + argumentos.takeFirst();
  }
  if (programa.isEmpty() || !QFileInfo(programa).isFile())
    vb::Raise(vb::errFileNotFound,
              vb::VbError::standardDescription(vb::errFileNotFound) + QStringLiteral(": ") + programa);
  argumentos << lanzamiento;
  qint64 tarea = 0;
  if (!iniciarProceso(programa, argumentos, QString(), &tarea))
    vb::Raise(vb::errInvalidProcCall, QStringLiteral("No se pudo iniciar ") + programa);
  // A task number of 0 would read as "nothing started".
  return tarea > 0 ? static_cast<std::int32_t>(tarea) : 1;
}

// The host of the database server for the local web service: the server cut
// before its first "/" and its first "\" (dropping an instance name); the
// PostgreSQL forms give their host and a SQLite file this machine.
QString hostServidor(QString servidor) {
  if (empiezaCon(servidor, u"sqlite:")) return QStringLiteral("localhost");
  bool postgres = false;
  for (QStringView prefijo : {QStringView(u"postgresql://"), QStringView(u"pg:")}) {
    if (empiezaCon(servidor, prefijo)) {
      servidor = servidor.mid(prefijo.size());
      postgres = true;
      break;
    }
  }
  for (QStringView corte : {QStringView(u"/"), QStringView(u"\\")}) {
    const qsizetype pos = vb::InStr(servidor, corte);
    if (pos > 0) servidor = vb::Left(servidor, pos - 1);
  }
  if (postgres && servidor.contains(u':')) servidor = servidor.left(servidor.indexOf(u':'));
  return servidor;
}

// The address of "--app=ADDRESS" among the browser's arguments, or else the
// first argument that is an address.
QString direccionDe(const QStringList& argumentos) {
  for (const QString& a : argumentos)
    if (empiezaCon(a, u"--app=")) return a.mid(6);
  for (const QString& a : argumentos)
    if (a.contains(QStringLiteral("://"))) return a;
  return {};
}

}  // namespace

void setEnlaceAplicacionWeb(EnlaceAplicacionWeb e) { enlace() = std::move(e); }
void setIniciador(Iniciador i) { iniciador() = std::move(i); }

bool IniciarProceso(const QString& programa, const QStringList& argumentos, qint64* tarea) {
  return iniciarProceso(programa, argumentos, QString(), tarea);
}

QString TextoLanzamiento(const QString& ParametroAdicional) {
  Sesion& s = sesion();
  DB_Dll& db = s.gDB();
  return QStringLiteral(" ; @server=") + db.gServidor + QStringLiteral("; @dbname=") + db.gDBName +
         QStringLiteral("; @usuario=") + s.gUsuarioLogeado + QStringLiteral("; @Password=") + db.gDBName +
         QStringLiteral("; @ParametroAdicional=") + ParametroAdicional +
         QStringLiteral("; vesk@ ; @UsuarioLogeado = ") + s.gUsuarioLogeado + QStringLiteral("; @Caja=") + s.gCaja +
         u';';
}

void MenuExes(QString& Comando, QString& ParametroAdicional, std::int32_t& Resultado) {
  vb::ErrorProtocol e([](const vb::VbError& err) { return TratamientoErrores2(err, 18, QStringLiteral("MenuExes")); });
  QString lanzamiento;
  QString item;
  bool terminado = false;
  e.run([&] {
    const qsizetype blanco = vb::InStr(ParametroAdicional, u" ");
    if (blanco > 0) ParametroAdicional = vb::Mid(ParametroAdicional, blanco + 1);
    lanzamiento = TextoLanzamiento(ParametroAdicional);
    item = vb::Trim(Comando);
    if (empiezaCon(item, u"shell:")) item = vb::Trim(vb::Mid(item, 7));
  });
  e.run([&] {
    if (!(empiezaCon(item, u"msedge ") || vb::EqualsNoCase(item, u"msedge"))) return;
    terminado = true;
    if (enlace() && enlace()(item, true)) {
      Resultado = 1;
      return;
    }
    if (AbrirEnEdge(item))
      Resultado = 1;
    else
      ui::MsgBox(QStringLiteral("No se pudo abrir Microsoft Edge.") + kCrLf + item, ui::vbCritical, kTitulo);
  });
  if (terminado || e.left()) return;

  e.run([&] {
    if (vb::InStr(Comando, u"\\") > 0) {
      Resultado = iniciarPrograma(QString(), vb::Mid(Comando, 7), lanzamiento);
      return;
    }
    const QString carpeta = corwprint::Utilidades::instancia().ConBarra(vb::App::Path());
    if (vb::InStr(Comando, u"http://localhost:5055/", vb::Compare::Text) > 0) {
      Comando = vb::Replace(Comando, u"shell:", u"", 1, -1, vb::Compare::Text);
      Comando = vb::Replace(Comando, u"localhost", hostServidor(sesion().gDB().gServidor), 1, -1, vb::Compare::Text);
      AbrirURL(Comando);
      Resultado = 1;
    } else if (vb::InStr(Comando, u"SHELL", vb::Compare::Text) == 0) {
      Resultado = iniciarPrograma(carpeta, Comando, lanzamiento);
    } else {
      Resultado = iniciarPrograma(carpeta, vb::Mid(Comando, 7), lanzamiento);
    }
  });
  e.run([&] {
    if (Resultado == 0)
      ui::MsgBox(QStringLiteral("Opcion no Implementada!\rComuniquese con su proveedor de sistemas"), ui::vbCritical,
                 kTitulo);
  });
}

bool AbrirEnEdge(const QString& Item) {
  const QString item = vb::Trim(Item);
  const QStringList argumentos =
      empiezaCon(item, u"msedge ") ? QProcess::splitCommand(vb::Trim(vb::Mid(item, 8))) : QStringList();
  const QString direccion = direccionDe(argumentos);
  // An app-mode item goes through the desktop's browser launcher: a
  // Chromium-family browser in app mode when there is one, else the default
  // browser.
  bool appMode = false;
  for (const QString& a : argumentos) appMode = appMode || empiezaCon(a, u"--app=");
  if (appMode && !direccion.isEmpty()) return shell::Browser::OpenAppWindow(direccion) > 32;
  for (const QString& programa : {shell::Browser::FindAppBrowser(), RutaEdge()}) {
    if (programa.isEmpty()) continue;
    qint64 tarea = 0;
    if (iniciarProceso(programa, argumentos, QString(), &tarea)) return true;
  }
  if (!direccion.isEmpty()) return shell::Browser::OpenAppWindow(direccion) > 32;
  return false;
}

QString RutaEdge() {
  for (const char* variable : {"ProgramFiles", "ProgramFiles(x86)", "LocalAppData"}) {
    const QString carpeta = qEnvironmentVariable(variable);
    if (carpeta.isEmpty()) continue;
    const QString ruta =
        QDir(QDir::fromNativeSeparators(carpeta)).filePath(QStringLiteral("Microsoft/Edge/Application/msedge.exe"));
    if (QFileInfo(ruta).isFile()) return QDir::toNativeSeparators(ruta);
  }
  return {};
}

void AbrirURL(const QString& Url) {
  const QString url = vb::Trim(Url);
  if (url.isEmpty()) {
    ui::MsgBox(QStringLiteral("URL vacia"), ui::vbExclamation, ui::AppTitle());
    return;
  }
  const int r = corwprint::InfoSistema::instancia().EjecutarArchivo(nullptr, QStringLiteral("open"), url);
  if (r <= 32)
    ui::MsgBox(
        QStringLiteral("No se pudo abrir la URL: ") + url + kCrLf + QStringLiteral("Codigo: ") + QString::number(r),
        ui::vbCritical, ui::AppTitle());
}

void EjecutaComando(const QString& Comando, bool Minimizado) {
  QString comando = Comando;
  if (!comando.contains(u'"') && comando.contains(u' ')) comando = u'"' + comando + u'"';
  // The quoted part names one file (blanks and all); what follows it is its
  // parameters.
  QString archivo = comando;
  QString parametros;
  if (comando.startsWith(u'"')) {
    const qsizetype cierre = comando.indexOf(u'"', 1);
    archivo = cierre < 0 ? comando.mid(1) : comando.mid(1, cierre - 1);
    parametros = cierre < 0 ? QString() : comando.mid(cierre + 1).trimmed();
  }
  corwprint::InfoSistema::instancia().EjecutarArchivo(nullptr, QString(), archivo, parametros, QString(),
                                                      Minimizado ? 6 : 1);
}

}  // namespace common
