// The FTP job of a parameter text: keys read whole, every job against a
// server of the test's own, retries, the fallback server, failures reported
// as failures; the routine with its notice, and the interactive window.
#include "ServidorFtp.h"
#include "transfer/widgets/FrmNotificacionRecepcioon.h"
#include "transfer/MotorTransferencia.h"
#include "transfer/ParametrosFTP.h"
#include "transfer/widgets/TransferirFTP.h"
#include "transfer/widgets/frmMainFTP.h"

#include "platform/corwprint/widgets/DialogoArchivo.h"
#include "platform/interaction/MsgBox.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace ftpprueba {
namespace {

TEST(ParametrosFTP, CadaClaveSeLeeEntera) {
  const struct {
    const char *texto, *clave, *valor;
  } casos[] = {
      {"PROXYPASS=abc;", "PROXY", ""},
      {"PROXYPASS=abc;PROXY=p1;", "PROXY", "p1"},
      {"PROXY=p1;PROXYPASS=abc;", "PROXYPASS", "abc"},
      {"server=ftp.x;", "SERVER", "ftp.x"},
      {"PASSWORD=a=b c@d;USUARIO=u;", "PASSWORD", "a=b c@d"},
      {"DIRDESTINO=C:\\img\\ ;", "DIRDESTINO", "C:\\img\\ "},
      {"ARCHIVO=x.jpg", "ARCHIVO", "x.jpg"},
      {"USUARIO=u;", "PASSWORD", ""},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ParametrosFTP::Valor(QLatin1String(c.texto), QLatin1String(c.clave)), QLatin1String(c.valor)) << c.texto;
  const ParametrosFTP p = ParametrosFTP::Leer(QStringLiteral("DOWNLOAD=NO;PUERTO= ;DIRWEB=img;"));
  EXPECT_EQ(p.Puerto, QStringLiteral("21"));
  EXPECT_EQ(p.DirWeb, QStringLiteral("/img"));
  EXPECT_EQ(ParametrosFTP::NormalizaDirWeb(QStringLiteral("  ")), QStringLiteral("/"));
}

class Motor : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!servidor_.activo()) GTEST_SKIP() << "no FTP server (python3-pyftpdlib)";
    carpeta_ = local_.path() + u'/';
  }
  QString texto(const QString& resto, const QString& puerto = {}) const {
    return QStringLiteral("SERVER=127.0.0.1;USUARIO=%1;PASSWORD=%2;PUERTO=%3;DIRDESTINO=%4;")
               .arg(QLatin1String(ServidorFtp::kUsuario), QLatin1String(ServidorFtp::kClave),
                    puerto.isEmpty() ? servidor_.puerto() : puerto, carpeta_) +
           resto;
  }
  MotorTransferencia::Resultado correr(const QString& parametros, QStringList* titulos = nullptr,
                                       const QString& alternativo = {}) {
    MotorTransferencia m(ParametrosFTP::Leer(parametros), carpeta_, alternativo);
    if (titulos)
      QObject::connect(&m, &MotorTransferencia::Aviso,
                       [titulos](const QString&, const QString& t, const QString& i, bool) { *titulos << t + u'|' + i; });
    return m.Ejecutar();
  }
  ServidorFtp servidor_;
  QTemporaryDir local_;
  QString carpeta_;
};

// Every file of the local folder but the hidden ones goes into /img, made
// when missing; the same with DOWNLOAD=BORRAR. Then every remote file comes
// down into another folder.
TEST_F(Motor, SubeLaCarpetaYLaBajaEntera) {
  ASSERT_TRUE(escribir(carpeta_ + QStringLiteral("a.jpg"), "AAA"));
  ASSERT_TRUE(escribir(carpeta_ + QStringLiteral("b.jpg"), "BB"));
  ASSERT_TRUE(escribir(carpeta_ + QStringLiteral(".oculto"), "x"));
  const auto r = correr(texto(QStringLiteral("ARCHIVO=todos;DOWNLOAD=NO;DIRWEB=img;")));
  EXPECT_FALSE(r.error) << r.errores.join(u'\n').toStdString();
  EXPECT_EQ(r.transferidos, 2);
  EXPECT_EQ(leer(servidor_.local(QStringLiteral("img/a.jpg"))), QByteArray("AAA"));
  EXPECT_FALSE(QFile::exists(servidor_.local(QStringLiteral("img/.oculto"))));
  const auto otra = correr(texto(QStringLiteral("ARCHIVO=TODOS;DOWNLOAD=BORRAR;DIRWEB=/otra/sub;")));
  EXPECT_EQ(otra.transferidos, 2);
  EXPECT_TRUE(QFile::exists(servidor_.local(QStringLiteral("otra/sub/b.jpg"))));

  carpeta_ = local_.filePath(QStringLiteral("bajada/"));
  ASSERT_TRUE(QDir().mkpath(servidor_.local(QStringLiteral("img/carpeta"))));
  const auto bajada = correr(texto(QStringLiteral("ARCHIVO=Todos;DOWNLOAD=si;DIRWEB=/img;")));
  EXPECT_FALSE(bajada.error) << bajada.errores.join(u'\n').toStdString();
  EXPECT_EQ(bajada.transferidos, 2);
  EXPECT_EQ(leer(carpeta_ + QStringLiteral("b.jpg")), QByteArray("BB"));
  EXPECT_FALSE(QFileInfo::exists(carpeta_ + QStringLiteral("carpeta")));
}

// Three lines, the second empty: two files go, titled 1 and 3 of 3. A line
// whose file is missing fails after its retry and makes the job a failure;
// a line reaching outside the folder is refused.
TEST_F(Motor, LaListaSubeSusLineasYCuentaLasFallidas) {
  ASSERT_TRUE(escribir(carpeta_ + QStringLiteral("1.jpg"), "uno"));
  ASSERT_TRUE(escribir(carpeta_ + QStringLiteral("3.jpg"), "tres"));
  ASSERT_TRUE(escribir(carpeta_ + QStringLiteral("ComandosI.txt"), "1.jpg\r\n\r\n3.jpg\r\n"));
  QStringList titulos;
  const auto r = correr(texto(QStringLiteral("ARCHIVO=ComandosI.txt;DOWNLOAD=NO;DIRWEB=/web/123;")), &titulos);
  EXPECT_FALSE(r.error) << r.errores.join(u'\n').toStdString();
  EXPECT_EQ(r.transferidos, 2);
  EXPECT_TRUE(titulos.contains(QStringLiteral("Subiendo 1 de 3|Subiendo 1.jpg")));
  EXPECT_TRUE(titulos.contains(QStringLiteral("Subiendo 3 de 3|Subiendo 3.jpg")));
  EXPECT_EQ(leer(servidor_.local(QStringLiteral("web/123/3.jpg"))), QByteArray("tres"));

  ASSERT_TRUE(escribir(carpeta_ + QStringLiteral("ComandosI.txt"), "1.jpg\nfalta.jpg\n../fuera.jpg\n"));
  titulos.clear();
  const auto mal = correr(texto(QStringLiteral("ARCHIVO=comandosi.txt;DOWNLOAD=NO;DIRWEB=/web/123;")), &titulos);
  EXPECT_TRUE(mal.error);
  EXPECT_EQ(mal.transferidos, 1);
  EXPECT_EQ(mal.fallidos, 2);
  EXPECT_TRUE(titulos.contains(QStringLiteral("Subiendo 2 de 3|** REINTENTANDO  falta.jpg")));
  EXPECT_FALSE(QFile::exists(servidor_.local(QStringLiteral("web/falta.jpg"))));
}

// A file of the folder that cannot be read fails under the bare title
// "Subiendo ", beside the others going up under "Subiendo Información". A
// list folder given without its separator still holds the list.
TEST_F(Motor, ElFalloDeLaCarpetaYLaListaSinSeparador) {
  ASSERT_TRUE(escribir(carpeta_ + QStringLiteral("a.jpg"), "AAA"));
  ASSERT_TRUE(QFile::link(local_.filePath(QStringLiteral("no-existe")), carpeta_ + QStringLiteral("roto.jpg")));
  QStringList titulos;
  const auto r = correr(texto(QStringLiteral("ARCHIVO=TODOS;DOWNLOAD=NO;DIRWEB=/t;")), &titulos);
  EXPECT_EQ(r.transferidos, 1);
  EXPECT_EQ(r.fallidos, 1);
  EXPECT_TRUE(titulos.contains(QStringLiteral("Subiendo Información|Subiendo a.jpg"))) << titulos.join(u'\n').toStdString();
  EXPECT_TRUE(titulos.contains(QStringLiteral("Subiendo |** FALLO  roto.jpg"))) << titulos.join(u'\n').toStdString();
  EXPECT_FALSE(titulos.contains(QStringLiteral("Subiendo Información|** FALLO  roto.jpg")));

  QFile::remove(carpeta_ + QStringLiteral("roto.jpg"));
  ASSERT_TRUE(escribir(carpeta_ + QStringLiteral("ComandosI.txt"), "a.jpg\n"));
  MotorTransferencia m(ParametrosFTP::Leer(texto(QStringLiteral("ARCHIVO=ComandosI.txt;DOWNLOAD=NO;DIRWEB=/l;"))),
                       local_.path(), {});
  const auto lista = m.Ejecutar();
  EXPECT_FALSE(lista.error) << lista.errores.join(u'\n').toStdString();
  EXPECT_EQ(leer(servidor_.local(QStringLiteral("l/a.jpg"))), QByteArray("AAA"));
}

// A port that is no number is asked about in the "Atencion" box: Abort ends
// the job unconnected; Ignore goes on and the connection is refused.
TEST(MotorPuerto, UnPuertoQueNoEsNumeroSePregunta) {
  QTemporaryDir local;
  const QString parametros = QStringLiteral("SERVER=127.0.0.1;USUARIO=u;PASSWORD=p;PUERTO=veintiuno;DIRDESTINO=%1/;"
                                            "DOWNLOAD=NO;ARCHIVO=a.jpg;")
                                 .arg(local.path());
  ui::Script::answer(ui::vbAbort);
  bool error = false;
  QString lista = local.path();
  QString mensaje;
  TransferirFTP(parametros, error, lista, {}, &mensaje);
  EXPECT_TRUE(error);
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_EQ(ui::Script::asked()[0].title, QStringLiteral("Atencion"));
  EXPECT_TRUE(ui::Script::asked()[0].prompt.startsWith(QStringLiteral("Error No coinciden los tipos\nArchivo:a.jpg")))
      << ui::Script::asked()[0].prompt.toStdString();
  EXPECT_EQ(ui::Script::asked()[0].buttons, ui::vbAbortRetryIgnore);

  MotorTransferencia m(ParametrosFTP::Leer(parametros), local.path(), {});
  int preguntas = 0;
  m.Preguntar = [&](const QString&) {
    ++preguntas;
    return int(ui::vbIgnore);
  };
  const auto r = m.Ejecutar();
  EXPECT_EQ(preguntas, 1);
  EXPECT_FALSE(r.conectado);
  EXPECT_TRUE(r.error);
}

// A refusing server (closed port) runs no job and is a failure; with a
// fallback server set, the fallback takes the job. Single files: a download
// of a missing file and the deletion of one are failures, told.
TEST_F(Motor, SinServidorOSinArchivoEsUnFallo) {
  ASSERT_TRUE(escribir(carpeta_ + QStringLiteral("x.jpg"), "x"));
  const QString cerrado = ServidorFtp::puertoCerrado();
  const auto r = correr(texto(QStringLiteral("ARCHIVO=x.jpg;DOWNLOAD=NO;"), cerrado));
  EXPECT_TRUE(r.error);
  EXPECT_FALSE(r.conectado);
  EXPECT_FALSE(QFile::exists(servidor_.local(QStringLiteral("x.jpg"))));

  const QString alternativo = texto(QStringLiteral("ARCHIVO=x.jpg;DOWNLOAD=NO;")).replace(
      QStringLiteral("SERVER=127.0.0.1"), QStringLiteral("SERVER=no-existe.invalid"));
  const auto porAlternativo = correr(alternativo, nullptr, QStringLiteral("127.0.0.1"));
  EXPECT_FALSE(porAlternativo.error) << porAlternativo.errores.join(u'\n').toStdString();
  EXPECT_TRUE(QFile::exists(servidor_.local(QStringLiteral("x.jpg"))));

  const auto bajada = correr(texto(QStringLiteral("ARCHIVO=no-hay.jpg;DOWNLOAD=SI;")));
  EXPECT_TRUE(bajada.error);
  EXPECT_FALSE(QFile::exists(carpeta_ + QStringLiteral("no-hay.jpg")));
  const auto borrado = correr(texto(QStringLiteral("ARCHIVO=x.jpg;DOWNLOAD=BORRAR;")));
  EXPECT_FALSE(borrado.error);
  EXPECT_FALSE(QFile::exists(servidor_.local(QStringLiteral("x.jpg"))));
  EXPECT_TRUE(correr(texto(QStringLiteral("ARCHIVO=x.jpg;DOWNLOAD=BORRAR;"))).error);
}

// The routine: the notice shows while the job runs and is gone at the end;
// the flag tells the outcome; an empty text opens the window instead.
TEST_F(Motor, LaRutinaMuestraElAvisoYDaElResultado) {
  ASSERT_TRUE(escribir(carpeta_ + QStringLiteral("n.jpg"), "n"));
  ASSERT_TRUE(escribir(carpeta_ + QStringLiteral("ComandosI.txt"), "n.jpg\n"));
  bool error = true;
  QString lista = carpeta_;
  QString mensaje;
  TransferirFTP(texto(QStringLiteral("DOWNLOAD=NO;ARCHIVO=ComandosI.txt;DIRWEB=/w;")), error, lista, {}, &mensaje);
  EXPECT_FALSE(error) << mensaje.toStdString();
  EXPECT_TRUE(QFile::exists(servidor_.local(QStringLiteral("w/n.jpg"))));
  QApplication::processEvents();
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(w->isVisible() && w->objectName() == QLatin1String("FrmNotificacionRecepcioon"));

  TransferirFTP(texto(QStringLiteral("DOWNLOAD=NO;ARCHIVO=ComandosI.txt;"), ServidorFtp::puertoCerrado()), error, lista,
                {}, &mensaje);
  EXPECT_TRUE(error);
  EXPECT_FALSE(mensaje.isEmpty());

  QString vacia;
  TransferirFTP(QStringLiteral("  "), error, vacia);
  EXPECT_FALSE(vacia.isEmpty()) << "the program folder";
  bool abierta = false;
  for (QWidget* w : QApplication::topLevelWidgets())
    abierta = abierta || (w->isVisible() && w->objectName() == QLatin1String("frmMainFTP"));
  EXPECT_TRUE(abierta);
  frmMainFTP::Cerrar();
}

// "Cancelar" on the notice stops the job: it fails, says so, leaves no
// partial file on the server, and the notice is gone. A second job asked for
// meanwhile (from an event served during the wait) is refused and says so.
TEST(MotorLento, CancelarEnElAvisoDetieneLaTransferencia) {
  // The server holds the upload until the cancel reaches it.
  ServidorFtp servidor(ServidorFtp::Modo::Retiene);
  if (!servidor.activo()) GTEST_SKIP() << "no FTP server (python3-pyftpdlib)";
  QTemporaryDir local;
  const QString carpeta = local.path() + u'/';
  ASSERT_TRUE(escribir(carpeta + QStringLiteral("grande.bin"), QByteArray(8 * 1024 * 1024, 'g')));
  QTimer vigia;
  int clics = 0;
  bool segundaError = false;
  QString segundaMensaje;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* n = qobject_cast<FrmNotificacionRecepcioon*>(w); n && n->isVisible() && n->cmdCancelar->isEnabled()) {
        QString otra;
        if (clics == 0) TransferirFTP(ParametrosFTP::Leer(QStringLiteral("SERVER=127.0.0.1;")), segundaError, otra, {},
                                      &segundaMensaje);
        n->cmdCancelar->click();
        ++clics;
      }
  });
  vigia.start(1);
  bool error = false;
  QString lista = carpeta;
  QString mensaje;
  TransferirFTP(QStringLiteral("SERVER=127.0.0.1;USUARIO=%1;PASSWORD=%2;PUERTO=%3;DIRDESTINO=%4;DOWNLOAD=NO;"
                               "ARCHIVO=grande.bin;")
                    .arg(QLatin1String(ServidorFtp::kUsuario), QLatin1String(ServidorFtp::kClave), servidor.puerto(),
                         carpeta),
                error, lista, {}, &mensaje);
  vigia.stop();
  EXPECT_EQ(clics, 1);
  EXPECT_TRUE(segundaError);
  EXPECT_EQ(segundaMensaje, QStringLiteral("Hay otra transferencia en curso"));
  EXPECT_TRUE(error);
  EXPECT_TRUE(mensaje.contains(QStringLiteral("Cancelado por el usuario"))) << mensaje.toStdString();
  EXPECT_FALSE(QFile::exists(servidor.local(QStringLiteral("grande.bin"))));
  QApplication::processEvents();
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(w->isVisible() && qobject_cast<FrmNotificacionRecepcioon*>(w));
}

// Placed at the bottom right of the screen's free area, on top, and closed
// when asked to.
TEST(MostrarNotificacion, SeMuestraEnLaEsquinaYSeCierra) {
  FrmNotificacionRecepcioon v;
  MostrarNotificacion(&v, 0, 220, 5, 6375, 2190);
  EXPECT_TRUE(v.isVisible());
  EXPECT_NEAR(v.windowOpacity(), 220.0 / 255.0, 0.01);
  EXPECT_TRUE(v.windowFlags() & Qt::WindowStaysOnTopHint);
  MostrarNotificacion(&v, 1, 220, 5, 6375, 2190);
  EXPECT_FALSE(v.isVisible());
}

// The window against the server: a wrong password is told; connected, it
// lists, makes a folder, uploads and downloads through its dialogs.
TEST_F(Motor, LaVentanaConectaListaSubeYBaja) {
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, local_.filePath(QStringLiteral("ajustes")));
  frmMainFTP v;
  v.txtServer->setText(QStringLiteral("127.0.0.1:") + servidor_.puerto());
  v.txtUser->setText(QLatin1String(ServidorFtp::kUsuario));
  v.txtPassword->setText(QStringLiteral("mala"));
  v.cmdConnect_Click();
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("No se pudo conectar")});
  EXPECT_EQ(v.windowTitle(), QStringLiteral("No Conectado."));

  ui::Script::clear();
  ASSERT_TRUE(escribir(servidor_.local(QStringLiteral("hola.txt")), "hola"));
  v.txtPassword->setText(QLatin1String(ServidorFtp::kClave));
  v.cmdConnect_Click();
  EXPECT_TRUE(v.windowTitle().startsWith(QStringLiteral("Conectado a 127.0.0.1:"))) << v.windowTitle().toStdString();
  EXPECT_EQ(v.TxtDir->text(), QStringLiteral("/"));
  ASSERT_EQ(v.lv->topLevelItemCount(), 2);
  EXPECT_EQ(v.lv->topLevelItem(1)->text(0), QStringLiteral("hola.txt"));
  EXPECT_EQ(v.lv->topLevelItem(1)->text(1), QStringLiteral("4"));

  ui::Script::answerInput(QStringLiteral("a"));
  v.cmdCreateDir_Click();
  v.TxtDir->setText(QStringLiteral("/a"));
  v.TxtDir_KeyPress(13);
  EXPECT_EQ(v.TxtDir->text(), QStringLiteral("/a"));

  const QString subir = local_.filePath(QStringLiteral("subir.bin"));
  ASSERT_TRUE(escribir(subir, QByteArray(70000, 'z')));
  ui::Script::onModal([&](QWidget* w) {
    auto* d = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(d, nullptr);
    d->selectFile(subir);
    static_cast<QDialog*>(d)->done(QDialog::Accepted);
  });
  v.cmdUpload_Click();
  EXPECT_EQ(leer(servidor_.local(QStringLiteral("a/subir.bin"))).size(), 70000);
  EXPECT_TRUE(ui::Script::prompts().last().startsWith(QStringLiteral("Subida de archivos completa en ")));

  const QString bajar = local_.filePath(QStringLiteral("bajado.bin"));
  QTreeWidgetItem* fila = v.lv->findItems(QStringLiteral("subir.bin"), Qt::MatchExactly).value(0);
  ASSERT_NE(fila, nullptr);
  v.lv->setCurrentItem(fila);
  ui::Script::onModal([&](QWidget* w) {
    auto* d = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(d, nullptr);
    d->selectFile(bajar);
    static_cast<QDialog*>(d)->done(QDialog::Accepted);
  });
  v.cmdDownload_Click();
  EXPECT_EQ(leer(bajar).size(), 70000);
  EXPECT_TRUE(ui::Script::prompts().last().startsWith(QStringLiteral("Bajada completada en ")));
  // Server and user are kept; the password is not.
  QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("RUDEZCliente"));
  EXPECT_EQ(s.value(QStringLiteral("Settings/User")).toString(), QLatin1String(ServidorFtp::kUsuario));
  EXPECT_FALSE(s.contains(QStringLiteral("Settings/Password")));
}

TEST(frmMainFTP, LosAtributosSonNueveMarcas) {
  cDirItem d;
  d.Archive = true;
  d.ReadOnly = true;
  EXPECT_EQ(frmMainFTP::Atributos(d), QStringLiteral(" A  -  -  -  -  -  R  -  - "));
}

}  // namespace
}  // namespace ftpprueba
