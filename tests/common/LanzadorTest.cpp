// Starting programs of the suite, local pages and the browser.
#include "common/Lanzador.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/shell/Browser.h"
#include "platform/interaction/MsgBox.h"
#include "support/Espera.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using namespace common;

namespace {

// Receives the addresses the desktop is asked to open.
class Receptor : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> abiertas;
 public slots:
  void abrir(const QUrl& url) { abiertas << url; }
};

struct Inicio {
  QString programa;
  QStringList argumentos;
};

class Lanzador : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("TEMP", qgetenv("ZKR_HOME"));
    DB_Dll& db = sesion().gDB();
    db.gServidor = QStringLiteral("SRV\\SQLEXPRESS");
    db.gDBName = QStringLiteral("EMPRESA");
    sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
    sesion().gPasswordUsuario = QStringLiteral("secreta");
    sesion().gCaja = QStringLiteral("3");
    setIniciador([this](const QString& p, const QStringList& a, const QString&, qint64* tarea) {
      inicios.append({p, a});
      *tarea = 4242;
      return arranca;
    });
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &receptor, "abrir");
  }
  void TearDown() override {
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    setIniciador({});
    setEnlaceAplicacionWeb({});
    shell::Browser::setStarter({});
  }

  QString programa(const QString& nombre) {
    const QString r = QDir(qEnvironmentVariable("ZKR_HOME")).filePath(nombre);
    QFile f(r);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    return r;
  }
  std::int32_t menu(QString comando, QString parametro = {}) {
    std::int32_t resultado = 0;
    MenuExes(comando, parametro, resultado);
    ultimoComando = comando;
    ultimoParametro = parametro;
    return resultado;
  }

  QList<Inicio> inicios;
  bool arranca = true;
  Receptor receptor;
  QString ultimoComando;
  QString ultimoParametro;
};

const QString kLanzamiento = QStringLiteral(
    " ; @server=SRV\\SQLEXPRESS; @dbname=EMPRESA; @usuario=ADMIN; @Password=EMPRESA; @ParametroAdicional=%1; vesk@ ; "
    "@UsuarioLogeado = ADMIN; @Caja=3;");

TEST_F(Lanzador, SuiteProgramStartsFromTheProgramFolderWithTheLaunchText) {
  const QString ruta = programa(QStringLiteral("AUMENTOGLOBAL"));
  EXPECT_EQ(menu(QStringLiteral("shell:AUMENTOGLOBAL"), QStringLiteral("0001|5")), 4242);
  ASSERT_EQ(inicios.size(), 1);
  EXPECT_EQ(inicios[0].programa, ruta);
  EXPECT_EQ(inicios[0].argumentos, QStringList{kLanzamiento.arg(QStringLiteral("0001|5"))});
  EXPECT_FALSE(inicios[0].argumentos.join(u' ').contains(QStringLiteral("secreta")));
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_F(Lanzador, ExtraParameterKeepsOnlyWhatFollowsItsFirstBlank) {
  programa(QStringLiteral("FICHASTOCK"));
  menu(QStringLiteral("SHELL:FICHASTOCK -stock"), QStringLiteral("@IDARTICULO= 12 X"));
  EXPECT_EQ(ultimoParametro, QStringLiteral("12 X"));
  ASSERT_EQ(inicios.size(), 1);
  EXPECT_EQ(inicios[0].argumentos, QStringList({QStringLiteral("-stock"), kLanzamiento.arg(QStringLiteral("12 X"))}));
}

TEST_F(Lanzador, ProgramNamedByPathAndProgramWithoutPrefix) {
  const QString ruta = programa(QStringLiteral("EQUIV"));
  menu(QStringLiteral("shell:") + QDir::toNativeSeparators(ruta).replace(u'/', u'\\'));
  menu(QStringLiteral("EQUIV"));
#ifdef Q_OS_WIN
  ASSERT_EQ(inicios.size(), 2);
  EXPECT_EQ(QDir::fromNativeSeparators(inicios[0].programa), ruta);
#else
  // A Windows path names nothing here: the error dialog (default answer) ends it.
  ASSERT_EQ(inicios.size(), 1);
#endif
  EXPECT_EQ(inicios.last().programa, ruta);
  EXPECT_EQ(inicios.last().argumentos, QStringList{kLanzamiento.arg(QString())});
}

TEST_F(Lanzador, AMissingProgramGoesToTheErrorDialogThenOptionNotImplemented) {
  ui::Script::answer(ui::vbIgnore);
  EXPECT_EQ(menu(QStringLiteral("shell:NOINSTALADO")), 0);
  EXPECT_TRUE(inicios.isEmpty());
  const auto& asked = ui::Script::asked();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_TRUE(asked[0].prompt.startsWith(QStringLiteral("Ha ocurrido el Siguiente Error (53) ")));
  EXPECT_TRUE(asked[0].title.contains(QStringLiteral("MenuExes")));
  EXPECT_EQ(asked[1].prompt, QStringLiteral("Opcion no Implementada!\rComuniquese con su proveedor de sistemas"));
  EXPECT_EQ(asked[1].title, QStringLiteral("Atencion"));
  EXPECT_EQ(asked[1].buttons, ui::vbCritical);

  // Abort leaves without the second message.
  ui::Script::clear();
  ui::Script::answer(ui::vbAbort);
  menu(QStringLiteral("shell:NOINSTALADO"));
  EXPECT_EQ(ui::Script::asked().size(), 1u);
}

TEST_F(Lanzador, AProgramThatWillNotStartIsReportedToo) {
  programa(QStringLiteral("ROTO"));
  arranca = false;
  ui::Script::answer(ui::vbIgnore);
  EXPECT_EQ(menu(QStringLiteral("shell:ROTO")), 0);
  ASSERT_EQ(ui::Script::asked().size(), 2u);
  EXPECT_EQ(ui::Script::asked()[1].title, QStringLiteral("Atencion"));
}

TEST_F(Lanzador, LocalWebPageOpensOnTheDatabaseServersHost) {
  struct Caso {
    const char* servidor;
    const char* url;
  };
  const Caso casos[] = {{"SRV\\SQLEXPRESS", "http://SRV:5055/precios"},
                        {"SRV/x", "http://SRV:5055/precios"},
                        {"pg:10.0.0.5:5432", "http://10.0.0.5:5055/precios"},
                        {"postgresql://db.local:5433", "http://db.local:5055/precios"},
                        {"sqlite:var", "http://localhost:5055/precios"}};
  for (const Caso& c : casos) {
    receptor.abiertas.clear();
    sesion().gDB().gServidor = QString::fromUtf8(c.servidor);
    EXPECT_EQ(menu(QStringLiteral("Shell:http://LOCALHOST:5055/precios")), 1) << c.servidor;
    ASSERT_EQ(receptor.abiertas.size(), 1) << c.servidor;
    EXPECT_EQ(receptor.abiertas[0], QUrl(QString::fromUtf8(c.url)));
    EXPECT_EQ(ultimoComando, QString::fromUtf8(c.url));
  }
  EXPECT_TRUE(inicios.isEmpty());
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_F(Lanzador, BrowserItemGoesFirstToTheWebApplicationLink) {
  QStringList ofrecidos;
  setEnlaceAplicacionWeb([&](const QString& item, bool mensajes) {
    EXPECT_TRUE(mensajes);
    ofrecidos << item;
    return true;
  });
  QList<shell::BrowserCommand> navegador;
  shell::Browser::setStarter([&](const shell::BrowserCommand& c) {
    navegador << c;
    return true;
  });
  EXPECT_EQ(menu(QStringLiteral(" shell: msedge --app=\"http://web/m?directo=1\"")), 1);
  EXPECT_EQ(ofrecidos, QStringList{"msedge --app=\"http://web/m?directo=1\""});
  EXPECT_TRUE(navegador.isEmpty());

  // Not taken: the address opens in a browser's app mode (or the default browser).
  setEnlaceAplicacionWeb([](const QString&, bool) { return false; });
  EXPECT_EQ(menu(QStringLiteral("msedge --app=http://web/otra")), 1);
  ASSERT_EQ(navegador.size(), 1);
  EXPECT_EQ(navegador[0].url, QStringLiteral("http://web/otra"));
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_F(Lanzador, ABrowserThatCannotOpenShowsItsOwnMessageOnly) {
  shell::Browser::setStarter([](const shell::BrowserCommand&) { return false; });
  arranca = false;
  EXPECT_EQ(menu(QStringLiteral("msedge --app=http://web/x")), 0);
  EXPECT_EQ(menu(QStringLiteral("MSEDGE")), 0);
  const auto& asked = ui::Script::asked();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].prompt, QStringLiteral("No se pudo abrir Microsoft Edge.\r\nmsedge --app=http://web/x"));
  EXPECT_EQ(asked[0].title, QStringLiteral("Atencion"));
  EXPECT_EQ(asked[1].prompt, QStringLiteral("No se pudo abrir Microsoft Edge.\r\nMSEDGE"));
}

TEST_F(Lanzador, BlankUrlIsReported) {
  AbrirURL(QStringLiteral("   "));
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_EQ(ui::Script::asked()[0].prompt, QStringLiteral("URL vacia"));
  EXPECT_EQ(ui::Script::asked()[0].buttons, ui::vbExclamation);
  AbrirURL(QStringLiteral(" http://maker/ "));
  ASSERT_EQ(receptor.abiertas.size(), 1);
  EXPECT_EQ(receptor.abiertas[0], QUrl(QStringLiteral("http://maker/")));
}

TEST_F(Lanzador, CommandsNamingAFileWithBlanksOrAnAddressAreOpened) {
  Receptor receptorArchivos;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &receptorArchivos, "abrir");
  const QString documento = QDir(qEnvironmentVariable("ZKR_HOME")).filePath(QStringLiteral("lista de precios.txt"));
  QFile f(documento);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EjecutaComando(documento, true);
  EjecutaComando(QStringLiteral("http://maker/"), false);
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  ASSERT_EQ(receptorArchivos.abiertas.size(), 1);
  EXPECT_EQ(receptorArchivos.abiertas[0], QUrl::fromLocalFile(documento));
  ASSERT_EQ(receptor.abiertas.size(), 1);
  EXPECT_EQ(receptor.abiertas[0], QUrl(QStringLiteral("http://maker/")));
}

TEST_F(Lanzador, EdgeIsLookedForInItsInstallFolders) {
  const QByteArray programFiles = qgetenv("ProgramFiles");
  const QByteArray x86 = qgetenv("ProgramFiles(x86)");
  qunsetenv("ProgramFiles");
  qunsetenv("ProgramFiles(x86)");
  const QString carpeta = qEnvironmentVariable("ZKR_HOME");
  qputenv("LocalAppData", carpeta.toLocal8Bit());
  EXPECT_EQ(RutaEdge(), QString());
  QDir(carpeta).mkpath(QStringLiteral("Microsoft/Edge/Application"));
  QFile f(QDir(carpeta).filePath(QStringLiteral("Microsoft/Edge/Application/msedge.exe")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_EQ(QDir::fromNativeSeparators(RutaEdge()),
            QDir(carpeta).filePath(QStringLiteral("Microsoft/Edge/Application/msedge.exe")));
  qunsetenv("LocalAppData");
  if (!programFiles.isNull()) qputenv("ProgramFiles", programFiles);
  if (!x86.isNull()) qputenv("ProgramFiles(x86)", x86);
}

#ifndef Q_OS_WIN
TEST_F(Lanzador, ARealProgramReceivesTheLaunchTextAsOneArgument) {
  setIniciador({});
  const QString carpeta = qEnvironmentVariable("ZKR_HOME");
  const QString salida = QDir(carpeta).filePath(QStringLiteral("argumentos.txt"));
  const QString guion = QDir(carpeta).filePath(QStringLiteral("ECO"));
  {
    QFile f(guion);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$(dirname \"$0\")/argumentos.txt\"\n");
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
  }
  const std::int32_t tarea = menu(QStringLiteral("shell:ECO"), QStringLiteral("x; rm -rf /"));
  EXPECT_GT(tarea, 1);
  // The script renames its finished file into place: once the name exists, it is complete.
  ASSERT_TRUE(ktprueba::esperar([&] { return QFile::exists(salida); }));
  QFile f(salida);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()), kLanzamiento.arg(QStringLiteral("rm -rf /")) + u'|');
}
#endif

}  // namespace

#include "LanzadorTest.moc"
