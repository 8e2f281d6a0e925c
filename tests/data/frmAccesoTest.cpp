// The connection dialog driven as a user drives it, on the test database.
#include "DatosPrueba.h"

#include "data/AccesoDirecto.h"
#include "data/BasesRegistradas.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/widgets/frmAcceso.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "support/Espera.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using datosprueba::PruebaBase;

class frmAccesoTest : public PruebaBase {
 protected:
  void SetUp() override {
    PruebaBase::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    servidor_ = db().gServidor;
    base_ = db().gDBName;
  }
  QByteArray bases() {
    QFile f(BasesRegistradas::Archivo());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void escribirBases(const QByteArray& bytes) {
    QFile f(BasesRegistradas::Archivo());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  void teclear(frmAcceso& d, const QString& usuario, const QString& clave, const QString& base,
               const QString& servidor) {
    d.TxtUserId->setText(usuario);
    d.TxtUserPassword->setText(clave);
    d.TxtDbName->setText(base);
    d.TxtServidor->setText(servidor);
  }
  QString servidor_;
  QString base_;
};

TEST_P(frmAccesoTest, AlCargarMuestraLasAyudasYLasConexionesRegistradas) {
  {
    frmAcceso d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Control de Acceso"));
    EXPECT_FALSE(d.Aceptar);
    EXPECT_EQ(d.lstBases->count(), 0);
    EXPECT_EQ(d.TxtUserId->text(), QStringLiteral("Ingrese el usuario"));
    EXPECT_EQ(d.TxtUserPassword->text(), QString());
    EXPECT_EQ(d.TxtDbName->text(), QStringLiteral("ingrese el nombre de la base de datos"));
    EXPECT_EQ(d.TxtServidor->text(), QStringLiteral("ingrese el nombre del servidor e instancia"));
    EXPECT_EQ(d.TxtPuerto->text(), QStringLiteral("1433"));
    EXPECT_EQ(d.CboPlataformaDB->count(), 4);
  }
  const corwprint::Utilidades util;
  escribirBases("BASE / HOST,base,base," + util.Codificar(QStringLiteral("base")).toLatin1() +
                ",host:1433\r\n,SINNOMBRE,x,x,s\r\nOTRA / SRV2,otra,otra,x,srv2");
  frmAcceso d;
  ASSERT_EQ(d.lstBases->count(), 2);
  EXPECT_EQ(d.lstBases->item(1)->text(), QStringLiteral("OTRA / SRV2"));
  // The first is chosen: server without its port, the port in its box, no user or password.
  EXPECT_EQ(d.TxtServidor->text(), QStringLiteral("HOST"));
  EXPECT_EQ(d.TxtPuerto->text(), QStringLiteral("1433"));
  EXPECT_EQ(d.TxtDbName->text(), QStringLiteral("base"));
  EXPECT_EQ(d.TxtUserPassword->text(), QString());
  EXPECT_EQ(d.datosBase.Clave, QStringLiteral("base"));
  d.lstBases->setCurrentRow(1);
  EXPECT_EQ(d.TxtServidor->text(), QStringLiteral("srv2"));
  EXPECT_EQ(d.TxtDbName->text(), QStringLiteral("otra"));
}

TEST_P(frmAccesoTest, BorrarUnaCajaPoneSuAyudaSeleccionada) {
  frmAcceso d;
  d.show();
  d.TxtDbName->setText(QStringLiteral("ventas"));
  d.TxtDbName->setFocus();
  d.TxtDbName->selectAll();
  QTest::keyClick(d.TxtDbName, Qt::Key_Backspace);
  EXPECT_EQ(d.TxtDbName->text(), QStringLiteral("ingrese el nombre de la base de datos"));
  EXPECT_EQ(d.TxtDbName->selectedText(), d.TxtDbName->text());
  // Typing replaces the selected hint.
  QTest::keyClicks(d.TxtDbName, QStringLiteral("compras"));
  EXPECT_EQ(d.TxtDbName->text(), QStringLiteral("compras"));
}

TEST_P(frmAccesoTest, ConectarEntregaUsuarioYClaveYRegistraLaPrimeraConexion) {
  frmAcceso d;
  d.show();
  teclear(d, QStringLiteral("ANA"), QStringLiteral("Clave.Secreta"), base_, servidor_);
  QTest::mouseClick(d.bcAceptar, Qt::LeftButton);
  EXPECT_TRUE(d.Aceptar);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(sesion().gUsuarioLogeado, QStringLiteral("ANA"));
  EXPECT_EQ(sesion().gPasswordUsuario, QStringLiteral("Clave.Secreta"));
  EXPECT_FALSE(sesion().gSesionPrevia);
  const QByteArray archivo = bases();
  const corwprint::Utilidades util;
  EXPECT_EQ(archivo, (base_.toUpper() + QStringLiteral(" / ") + servidor_ + u',' + base_ + u',' + base_ + u',' +
                      util.Codificar(base_) + u',' + servidor_ + QStringLiteral("\r\n"))
                         .toUtf8());
  EXPECT_FALSE(archivo.contains("Clave.Secreta"));
  EXPECT_NE(db().gCnn().State(), ado::adStateOpen) << "the callers reconnect after the dialog";
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();

  // With the file present, "Conectar" registers nothing more; "Registrar"
  // refuses a name already there.
  frmAcceso otro;
  ASSERT_EQ(otro.lstBases->count(), 1);
  teclear(otro, QStringLiteral("ANA"), QStringLiteral("x"), base_, servidor_);
  otro.bcAceptar_Click();
  otro.CmdRegistrar_Click();
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("La conexion que intenta registrar ya existe ")});
  EXPECT_EQ(bases(), archivo);
}

struct CasoPlataforma {
  const char* plataforma;
  const char* puerto;  // offered on choosing it
  bool conPuerto;
  const char* servidor;  // typed
  const char* entregado;  // the server text "Conectar" hands on
};

// Each platform offers its usual port; a PostgreSQL host without one takes
// the port box's, a file none.
TEST_P(frmAccesoTest, CadaPlataformaOfreceSuPuerto) {
  escribirBases("X / S,x,x,x,s\r\n");  // nothing to register on "Conectar"
  const CasoPlataforma casos[] = {
      {"SQL Server", "1433", true, "SRV\\VESKCOR", "SRV\\VESKCOR"},
      {"PostgreSQL", "5432", true, "db.example", "pg:db.example:5432"},
      {"PostgreSQL", "5432", true, "db.example:6000", "pg:db.example:6000"},
      {"SQLite (archivo)", "", false, "var", "sqlite:var"},
  };
  for (const CasoPlataforma& c : casos) {
    SCOPED_TRACE(std::string(c.plataforma) + " " + c.servidor);
    frmAcceso d;
    d.CboPlataformaDB->setCurrentText(QString::fromUtf8(c.plataforma));
    ASSERT_EQ(d.CboPlataformaDB->currentText(), QString::fromUtf8(c.plataforma));
    EXPECT_EQ(d.TxtPuerto->text(), QString::fromUtf8(c.puerto));
    EXPECT_EQ(d.TxtPuerto->isEnabled(), c.conPuerto);
    teclear(d, QStringLiteral("ANA"), QStringLiteral("x"), QStringLiteral("base"), QString::fromUtf8(c.servidor));
    d.bcAceptar_Click();
    EXPECT_EQ(d.TxtServidor->text(), QString::fromUtf8(c.entregado));
  }
}

TEST_P(frmAccesoTest, UnaAyudaMasLargaQueSuCajaMuestraSuComienzo) {
  frmAcceso d;
  d.show();
  for (QLineEdit* caja : {d.TxtDbName, d.TxtServidor}) {
    caja->setText(QString());
    ASSERT_TRUE(caja->text().startsWith(QStringLiteral("ingrese")));
    EXPECT_EQ(caja->cursorPosition(), 0);
    EXPECT_EQ(caja->selectedText(), caja->text());
  }
}

TEST_P(frmAccesoTest, RegistrarUnaConexionQueNoAbreAvisaYNoEscribe) {
  frmAcceso d;
  teclear(d, QStringLiteral("ANA"), QStringLiteral("x"), QStringLiteral("nada"),
          esPg() ? servidor_ : QStringLiteral("sqlite:/no/existe"));
  ui::Script::answer(ui::vbNo);  // "Desea Intentarlo Nuevamente???"
  d.CmdRegistrar_Click();
  const QStringList avisos = ui::Script::prompts();
  ASSERT_FALSE(avisos.isEmpty());
  EXPECT_TRUE(avisos.last().startsWith(QStringLiteral("NO SE PUDO CONECTAR AL SERVIDOR ")));
  EXPECT_TRUE(avisos.last().endsWith(QStringLiteral(" VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO")));
  EXPECT_FALSE(QFile::exists(BasesRegistradas::Archivo()));
}

TEST_P(frmAccesoTest, CancelarOEscapeRespondenFalso) {
  frmAcceso d;
  d.show();
  QTest::mouseClick(d.bcCancelar, Qt::LeftButton);
  EXPECT_FALSE(d.Aceptar);
  EXPECT_FALSE(d.isVisible());

  frmAcceso e;
  e.show();
  e.TxtUserId->setFocus();
  QTest::keyClick(e.TxtUserId, Qt::Key_Escape);
  EXPECT_FALSE(e.Aceptar);
  EXPECT_FALSE(e.isVisible());
  EXPECT_FALSE(QFile::exists(BasesRegistradas::Archivo()));
}

TEST_P(frmAccesoTest, EnterPasaALaCajaSiguienteSinConectar) {
  escribirBases("X / S,x,x,x,s\r\n");
  frmAcceso d;
  d.show();
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d, ktprueba::kEsperaMaximaMs));
  d.TxtUserId->setFocus();
  QTest::keyClick(d.TxtUserId, Qt::Key_Return);
  EXPECT_TRUE(d.TxtUserPassword->hasFocus());
  QTest::keyClick(d.TxtUserPassword, Qt::Key_Return);
  EXPECT_TRUE(d.TxtDbName->hasFocus());
  QTest::keyClick(d.TxtDbName, Qt::Key_Return);
  EXPECT_TRUE(d.TxtServidor->hasFocus());
  QTest::keyClick(d.TxtServidor, Qt::Key_Return);
  EXPECT_TRUE(d.bcAceptar->hasFocus());
  EXPECT_FALSE(d.Aceptar);
  EXPECT_TRUE(d.isVisible());
  // On the button, Enter presses it.
  QTest::keyClick(d.bcAceptar, Qt::Key_Return);
  EXPECT_TRUE(d.Aceptar);
}

TEST_P(frmAccesoTest, DobleClicEnUnaConexionRegistradaConectaSinUsuarioNiClave) {
  escribirBases("OTRA / SRV2,otra,otra,x,srv2\r\n");
  frmAcceso d;
  d.show();
  d.TxtUserId->setText(QStringLiteral("ANA"));
  d.TxtUserPassword->setText(QStringLiteral("x"));
  QListWidgetItem* item = d.lstBases->item(0);
  const QRect rect = d.lstBases->visualItemRect(item);
  QTest::mouseClick(d.lstBases->viewport(), Qt::LeftButton, {}, rect.center());
  QTest::mouseDClick(d.lstBases->viewport(), Qt::LeftButton, {}, rect.center());
  EXPECT_TRUE(d.Aceptar);
  EXPECT_EQ(sesion().gUsuarioLogeado, QString());
  EXPECT_EQ(sesion().gPasswordUsuario, QString());
  EXPECT_EQ(d.TxtDbName->text(), QStringLiteral("otra"));
}

TEST_P(frmAccesoTest, EsElDialogoDelObjetoDeDatos) {
  frmAcceso::RegistrarComoDialogoAcceso();
  DB_Dll& d = db();
  d.gCnn().Close();
  d.gServidor.clear();
  d.gDBName.clear();
  escribirBases("X / S,x,x,x,s\r\n");

  ui::Script::onModal([this](QWidget* w) {
    auto* f = qobject_cast<frmAcceso*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->CboPlataformaDB->currentText(), QStringLiteral("SQL Server"));
    teclear(*f, QStringLiteral("ANA"), QStringLiteral("x"), base_, servidor_);
    QTest::mouseClick(f->bcAceptar, Qt::LeftButton);
  });
  d.OpenServerADODB(true, 3, QString(), true, false);
  EXPECT_TRUE(d.gOpenFlag);
  EXPECT_EQ(d.gCnn().State(), ado::adStateOpen);
  EXPECT_EQ(d.gDBName, base_);
  EXPECT_EQ(d.gUsuario, base_);
  EXPECT_EQ(sesion().gUsuarioLogeado, QStringLiteral("ANA"));

  // The platform chosen in the list names the database kind the server text lacks.
  d.gCnn().Close();
  ui::Script::onModal([this](QWidget* w) {
    auto* f = qobject_cast<frmAcceso*>(w);
    ASSERT_NE(f, nullptr);
    const qsizetype dosPuntos = servidor_.indexOf(u':');
    teclear(*f, QStringLiteral("ANA"), QStringLiteral("x"), base_, servidor_.mid(dosPuntos + 1));
    f->CboPlataformaDB->setCurrentText(esPg() ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite (archivo)"));
    f->bcAceptar_Click();
  });
  d.OpenServerADODB(true, 3, QString(), true, false);
  EXPECT_TRUE(d.gOpenFlag);
  EXPECT_EQ(d.gServidor, servidor_);
  EXPECT_EQ(d.gCnn().State(), ado::adStateOpen);

  d.gCnn().Close();
  ui::Script::onModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  d.OpenServerADODB(true, 3, QString(), true, true);
  EXPECT_FALSE(d.gOpenFlag);
  EXPECT_NE(d.gCnn().State(), ado::adStateOpen);
  EXPECT_TRUE(ui::Script::prompts().isEmpty());
}

TEST_P(frmAccesoTest, AccesoDirectoSinClaveYUnaSolaVez) {
  const QString casa = qEnvironmentVariable("ZKR_HOME");
  const QByteArray casaAnterior = qgetenv("HOME");
  const QByteArray configAnterior = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", casa.toUtf8());
  qputenv("XDG_CONFIG_HOME", QDir(casa).filePath(QStringLiteral("config")).toUtf8());
  {
    frmAcceso d;
    teclear(d, QStringLiteral("ANA"), QStringLiteral("Clave.Secreta"), QStringLiteral("ventas"),
            QStringLiteral("srv01"));
    d.CmdLineaComando_Click();
    const QString ruta = AccesoDirecto::Ruta(AccesoDirecto::Nombre());
    EXPECT_TRUE(ruta.startsWith(casa));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    f.close();
    EXPECT_TRUE(texto.contains("@server=srv01; @dbname=ventas; @usuario=ANA; @Password=;")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Clave.Secreta"));
    EXPECT_TRUE(f.permissions() & QFileDevice::ExeOwner);
    EXPECT_EQ(ui::Script::prompts(),
              QStringList{QStringLiteral("Acceso directo creado correctamente en el escritorio.")});

    ui::Script::clear();
    d.TxtServidor->setText(QStringLiteral("otro"));
    d.CmdLineaComando_Click();
    EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("El acceso directo ya existe.")});
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), texto);
  }
  qputenv("HOME", casaAnterior);
  if (configAnterior.isEmpty())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", configAnterior);
}

TEST_P(frmAccesoTest, UnComandoSeEsperaSinDetenerLaVentana) {
#ifdef _WIN32
  GTEST_SKIP() << "el comando de prueba es de un shell POSIX";
#else
  frmAcceso d;
  int vueltas = 0;
  QTimer reloj;
  QObject::connect(&reloj, &QTimer::timeout, [&] { ++vueltas; });
  reloj.start(10);
  QString error;
  const QString marca = QDir(qEnvironmentVariable("ZKR_HOME")).filePath(QStringLiteral("hecho"));
  EXPECT_TRUE(d.EjecutarCmdRegDB(QStringLiteral("sh -c \"sleep 0.3; touch '%1'\"").arg(marca), error));
  // It returns when the command has ended, and events went on meanwhile.
  EXPECT_TRUE(QFile::exists(marca));
  EXPECT_GT(vueltas, 0);
  EXPECT_TRUE(error.isEmpty());

  for (const QString& comando : {QStringLiteral("/no/existe/programa"), QString()}) {
    EXPECT_FALSE(d.EjecutarCmdRegDB(comando, error));
    EXPECT_EQ(error, QStringLiteral("Error al ejecutar el comando"));
  }
#endif
}

INSTANTIATE_TEST_SUITE_P(Motores, frmAccesoTest, KT_MOTORES);

}  // namespace
