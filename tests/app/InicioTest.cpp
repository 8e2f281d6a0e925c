#include "BaseDemo.h"

#include "app/EstadoApp.h"
#include "pricelists/widgets/FrmTarifario.h"
#include "app/ParametrosInicio.h"
#include "app/Tarifario.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/widgets/frmAcceso.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Variant.h"
#include "platform/interaction/MsgBox.h"
#include "support/SoloLectura.h"

#include <QApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using basedemo::PruebaDemo;

class InicioTest : public PruebaDemo {
 protected:
  bool iniciar(const QString& texto) {
    QString conexion;
    return VerificaConexion(false, texto, conexion, 3);
  }
  // The next connection dialog gets these values typed and "Conectar" (or
  // "Cancelar") pressed.
  void responderDialogo(const QString& usuario, const QString& clave, bool conectar = true,
                        const QString& base = {}) {
    ui::Script::onModal([=](QWidget* w) {
      auto* d = qobject_cast<frmAcceso*>(w);
      ASSERT_NE(d, nullptr) << w->objectName().toStdString();
      d->TxtUserId->setText(usuario);
      d->TxtUserPassword->setText(clave);
      if (!base.isEmpty()) d->TxtDbName->setText(base);
      QTest::mouseClick(conectar ? d->bcAceptar : d->bcCancelar, Qt::LeftButton);
    });
  }
  long auditorias() {
    return contar(QStringLiteral(
        "SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE SYSTEMUSER = 'Intento de inicio de sesion fallido' AND "
        "TIPO_ACCION = 'A' AND IDCOMPLEMENTO = 0"));
  }
  long sesiones() { return contar(QStringLiteral("SELECT COUNT(*) FROM CONTROL_ACCESO")); }
};

TEST_P(InicioTest, UsuarioValidoLlegaALaVentanaYLaSesionSeCierraAlDescargarla) {
  ASSERT_TRUE(iniciar(lanzamiento(QStringLiteral("ADMIN"), QStringLiteral("admin"))));
  EXPECT_EQ(terminado, 0);
  Sesion& s = sesion();
  EXPECT_TRUE(s.gDB().gOpenFlag);
  EXPECT_TRUE(estadoApp().gEsAdministrador);
  EXPECT_EQ(s.gCaja, QStringLiteral("1"));
  EXPECT_EQ(s.gTimeOut, 45) << "sin base de estadísticas vale el tiempo por omisión";
  EXPECT_EQ(s.gDB().gCnn().CommandTimeout(), 45);
  EXPECT_EQ(s.gDB().gCnn().IdleTransactionTimeout(), 60);
  EXPECT_EQ(s.gDB().gCnn().IsolationLevel(), 256);
  EXPECT_FALSE(estadoApp().gCadenaODBC.isEmpty());
  ASSERT_GT(estadoApp().gIdAcceso, 0);
  const QString id = QString::number(estadoApp().gIdAcceso);
  EXPECT_EQ(sesiones(), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT USUARIO FROM CONTROL_ACCESO WHERE ID = ") + id), QStringLiteral("ADMIN"));
  EXPECT_EQ(valor(QStringLiteral("SELECT EGRESO FROM CONTROL_ACCESO WHERE ID = ") + id), QStringLiteral("NULL"));
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();

  // What Main does next: the two rounding settings and the window.
  auto* ventana = new FrmTarifario;
  ventana->show();
  EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Listas de Precios de Venta"));
  ventana->close();
  delete ventana;
  EXPECT_NE(valor(QStringLiteral("SELECT EGRESO FROM CONTROL_ACCESO WHERE ID = ") + id), QStringLiteral("NULL"));
  EXPECT_EQ(sesiones(), 1);
}

TEST_P(InicioTest, TresClavesErroneasTerminanElProgramaConTresAuditorias) {
  for (const char* clave : {"mala1", "mala2", "ADMIN"}) responderDialogo(QStringLiteral("ADMIN"), QLatin1String(clave));
  EXPECT_FALSE(iniciar(lanzamiento(QStringLiteral("ADMIN"), QStringLiteral("mal"))));
  EXPECT_EQ(terminado, 1);
  EXPECT_EQ(auditorias(), 3);
  EXPECT_EQ(sesiones(), 0);
  const QStringList avisos = ui::Script::prompts();
  ASSERT_FALSE(avisos.isEmpty());
  EXPECT_TRUE(avisos.first().startsWith(QStringLiteral("El usuario o clave en la base de datos es incorrecto!")));
  EXPECT_EQ(avisos.count(QStringLiteral("Usuario o Clave incorrecta")), 3);
  EXPECT_TRUE(avisos.last().startsWith(QStringLiteral("Demasiados intentos para iniciar sesion!")));
  // The first "Conectar" on this workstation registered the connection, without its password.
  QFile bases(QDir(qEnvironmentVariable("ZKR_HOME")).filePath(QStringLiteral("BASES.TXT")));
  ASSERT_TRUE(bases.open(QIODevice::ReadOnly));
  const QByteArray contenido = bases.readAll();
  EXPECT_EQ(contenido.count("\r\n"), 1);
  EXPECT_FALSE(contenido.contains("mala1"));
}

TEST_P(InicioTest, ElSegundoIntentoCorrectoRegistraLaSesion) {
  responderDialogo(QStringLiteral("CAJERO"), QStringLiteral("nope"));
  responderDialogo(QStringLiteral("CAJERO"), QStringLiteral("cajero"));
  ASSERT_TRUE(iniciar(lanzamiento(QStringLiteral("CAJERO"), QStringLiteral("x"))));
  EXPECT_EQ(terminado, 0);
  EXPECT_EQ(auditorias(), 1);
  EXPECT_EQ(sesiones(), 1);
  EXPECT_FALSE(estadoApp().gEsAdministrador);
  EXPECT_FALSE(sesion().gDB().gEsAdmin);
  EXPECT_EQ(valor(QStringLiteral("SELECT USUARIO FROM CONTROL_ACCESO")), QStringLiteral("CAJERO"));
}

TEST_P(InicioTest, CancelarElDialogoTerminaSinSesion) {
  responderDialogo(QStringLiteral("ADMIN"), QStringLiteral("mal"), false);
  EXPECT_FALSE(iniciar(lanzamiento(QStringLiteral("ADMIN"), QStringLiteral("mal"))));
  EXPECT_EQ(terminado, 1);
  EXPECT_EQ(sesiones(), 0);
  EXPECT_EQ(auditorias(), 0);
}

TEST_P(InicioTest, ElNombreDeLaBaseComoUsuarioYClaveNoEntra) {
  responderDialogo(QString(), QString(), false);
  EXPECT_FALSE(iniciar(lanzamiento(base(), base())));
  EXPECT_EQ(terminado, 1);
  EXPECT_EQ(sesiones(), 0);
}

TEST_P(InicioTest, LaClaveDeLaBaseConfiguradaValeComoIngresoPrevio) {
  const QByteArray anterior = qgetenv("KT_DB_PASSWORD");
  qputenv("KT_DB_PASSWORD", "S3creta");
  const bool iniciado = iniciar(lanzamiento(QStringLiteral("CAJERO"), QStringLiteral("S3creta")));
  if (anterior.isEmpty())
    qunsetenv("KT_DB_PASSWORD");
  else
    qputenv("KT_DB_PASSWORD", anterior);
  ASSERT_TRUE(iniciado);
  EXPECT_EQ(sesion().gPasswordUsuario, kMarcaClaveVerificada);
  EXPECT_EQ(valor(QStringLiteral("SELECT USUARIO FROM CONTROL_ACCESO")), QStringLiteral("CAJERO"));
}

TEST_P(InicioTest, SinLanzamientoPideLaConexionEnElDialogo) {
  ui::Script::onModal([this](QWidget* w) {
    auto* d = qobject_cast<frmAcceso*>(w);
    ASSERT_NE(d, nullptr);
    d->TxtUserId->setText(QStringLiteral("ADMIN"));
    d->TxtUserPassword->setText(QStringLiteral("admin"));
    d->TxtDbName->setText(base());
    d->TxtServidor->setText(servidor());
    d->bcAceptar_Click();
  });
  ASSERT_TRUE(iniciar(QStringLiteral(" ")));
  EXPECT_EQ(terminado, 0);
  EXPECT_EQ(sesion().gDB().gDBName, base());
  EXPECT_EQ(sesion().gCaja, QStringLiteral("1"));
  EXPECT_EQ(valor(QStringLiteral("SELECT USUARIO FROM CONTROL_ACCESO")), QStringLiteral("ADMIN"));
}

TEST_P(InicioTest, OtraBaseEnElDialogoReconectaYRegistraAlli) {
  if (esPg()) GTEST_SKIP() << "dos copias de la base de demostración: solo en SQLite";
  const QDir carpeta(qEnvironmentVariable("ZKR_HOME"));
  ASSERT_TRUE(QFile::copy(carpeta.filePath(QStringLiteral("demo.db")), carpeta.filePath(QStringLiteral("demo2.db"))));
  // A workstation with registered connections: "Conectar" registers nothing.
  QFile bases(carpeta.filePath(QStringLiteral("BASES.TXT")));
  ASSERT_TRUE(bases.open(QIODevice::WriteOnly));
  bases.write("OTRA / SRV,OTRA,OTRA,x,SRV\r\n");
  bases.close();

  responderDialogo(QStringLiteral("ADMIN"), QStringLiteral("admin"), true, QStringLiteral("demo2"));
  ASSERT_TRUE(iniciar(lanzamiento(QStringLiteral("ADMIN"), QStringLiteral("mal"))));
  EXPECT_EQ(sesion().gDB().gDBName, QStringLiteral("demo2"));
  EXPECT_EQ(sesiones(), 0) << "nothing recorded in the first database";
  ado::Connection otra;
  otra.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database =demo2;").arg(servidor()));
  ado::Recordset rs = otra.Execute(QStringLiteral("SELECT COUNT(*) FROM CONTROL_ACCESO WHERE USUARIO = 'ADMIN'"));
  EXPECT_EQ(rs(0).Value().toLong(), 1);
}

TEST_P(InicioTest, UnaCarpetaDelProgramaSinEscrituraTerminaDiciendoCual) {
  const QString home = qEnvironmentVariable("ZKR_HOME");
  const QString falta = QDir(home).filePath(QStringLiteral("no_existe"));
  const QString soloLectura = QDir(home).filePath(QStringLiteral("solo_lectura"));
  ASSERT_TRUE(QDir().mkpath(soloLectura));
  ktprueba::SoloLectura bloqueo(soloLectura);
  if (!bloqueo.vale()) GTEST_SKIP() << "no se puede quitar el permiso de escritura aquí";
  for (const QString& carpeta : {falta, soloLectura}) {
    SCOPED_TRACE(carpeta.toStdString());
    ui::Script::clear();
    qputenv("ZKR_HOME", QFile::encodeName(carpeta));
    const int antes = terminado;
    testing::internal::CaptureStderr();
    const bool iniciado = Main();
    const QString errores = QString::fromStdString(testing::internal::GetCapturedStderr());
    qputenv("ZKR_HOME", QFile::encodeName(home));
    EXPECT_FALSE(iniciado);
    EXPECT_EQ(terminado, antes + 1);
    ASSERT_EQ(ui::Script::prompts().size(), 1) << ui::Script::prompts().join(u'|').toStdString();
    EXPECT_TRUE(ui::Script::prompts()[0].startsWith(QStringLiteral("No se puede escribir en la carpeta del programa:\r\n") +
                                                    QDir::toNativeSeparators(carpeta) + QStringLiteral("\r\n")));
    EXPECT_TRUE(errores.contains(QDir::toNativeSeparators(carpeta))) << errores.toStdString();
    EXPECT_FALSE(sesion().gDB().gOpenFlag);
  }
}

// The error log of the program folder, as text.
QString logDeErrores() {
  QFile f(QDir(qEnvironmentVariable("ZKR_HOME")).filePath(QStringLiteral("CVERR.LOG")));
  return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// A file that is not a database (empty, or text) is refused before it is
// opened: nothing is written to it, and one box says what it is.
TEST_P(InicioTest, UnArchivoQueNoEsBaseSeRechazaSinEscribirle) {
  if (esPg()) GTEST_SKIP() << "un archivo como base de datos: solo SQLite";
  const QString home = qEnvironmentVariable("ZKR_HOME");
  const struct {
    const char* nombre;
    QByteArray contenido;
  } casos[] = {{"vacia", QByteArray()}, {"notas", QByteArray("no soy una base de datos\n").repeated(200)}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const QString archivo = QDir(home).filePath(QLatin1String(c.nombre) + QStringLiteral(".db"));
    {
      QFile f(archivo);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.contenido);
    }
    ui::Script::clear();
    ui::Script::answer(ui::vbNo);
    const int antes = terminado;
    testing::internal::CaptureStderr();
    const bool iniciado = iniciar(QStringLiteral(" ; @server=sqlite:%1; @dbname=%2; @usuario=ADMIN; @Password=admin;")
                                      .arg(home, QLatin1String(c.nombre)));
    const QString errores = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_FALSE(iniciado);
    EXPECT_EQ(terminado, antes + 1);
    const QString motivo = QStringLiteral("El archivo %1 no es una base de datos.").arg(QDir::toNativeSeparators(archivo));
    ASSERT_EQ(ui::Script::asked().size(), 1u);
    EXPECT_TRUE(ui::Script::asked()[0].prompt.contains(motivo)) << ui::Script::asked()[0].prompt.toStdString();
    EXPECT_FALSE(ui::Script::asked()[0].prompt.contains(QStringLiteral("Verifique el Usuario")));
    EXPECT_TRUE(logDeErrores().contains(motivo)) << logDeErrores().toStdString();
    EXPECT_TRUE(errores.contains(motivo)) << errores.toStdString();
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), c.contenido);
    EXPECT_FALSE(QFileInfo::exists(archivo + QStringLiteral("-wal")));
  }
}

TEST_P(InicioTest, UnaConexionFallidaQuedaEnElLogYNoDaPistasDeUsuarioParaUnArchivo) {
  ui::Script::answer(ui::vbNo);
  testing::internal::CaptureStderr();
  const bool iniciado = iniciar(QStringLiteral(" ; @server=") + servidor() +
                                QStringLiteral("; @dbname=no_esta; @usuario=ADMIN; @Password=admin;"));
  const QString errores = QString::fromStdString(testing::internal::GetCapturedStderr());
  EXPECT_FALSE(iniciado);
  EXPECT_EQ(terminado, 1);
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_EQ(ui::Script::asked()[0].title, QStringLiteral(" Error de Conexion a Base de Datos"));
  EXPECT_EQ(ui::Script::asked()[0].prompt.contains(QStringLiteral("Verifique el Usuario")), esPg());
  EXPECT_TRUE(logDeErrores().contains(QStringLiteral("Error de Conexion a Base de Datos ") + servidor() +
                                      QStringLiteral(" no_esta")))
      << logDeErrores().toStdString();
  EXPECT_TRUE(errores.contains(QStringLiteral("No se pudo conectar a la base de datos no_esta"))) << errores.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motores, InicioTest, KT_MOTORES);

}  // namespace
