#include "BaseDemo.h"

#include "app/ControlAcceso.h"
#include "app/EstadoApp.h"
#include "app/ParametrosInicio.h"
#include "common/widgets/Dll_Display.h"
#include "common/widgets/Lbf_CtrlDisplay.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/corwprint/DialogoConsulta.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"

#include <QPointer>
#include <QRegularExpression>

namespace {

using basedemo::PruebaDemo;

class ControlAccesoTest : public PruebaDemo {};

TEST_P(ControlAccesoTest, UsuarioValidoConLosUsuariosDeLaDemo) {
  abrirGDB();
  Sesion& s = sesion();
  DB_Dll& db = s.gDB();
  // A user of another system, with a valid hash, is still refused.
  ejecutar(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, PASSWORD, ADMINISTRADOR) VALUES ('AJENO', 'OTRO', '") +
           crypto::HashPassword(QStringLiteral("ajeno")) + QStringLiteral("', 1)"));
  struct Caso {
    QString usuario;
    QString clave;
    bool aceptado;
    bool admin;  // flags after the check (set also for a wrong password)
  };
  const Caso casos[] = {
      {QStringLiteral("ADMIN"), QStringLiteral("admin"), true, true},
      {QStringLiteral("admin"), QStringLiteral("admin"), true, true},
      {QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), false, true},
      {QStringLiteral("ADMIN"), QStringLiteral("admin "), false, true},
      {QStringLiteral("CAJERO"), QStringLiteral("cajero"), true, false},
      {QStringLiteral("CAJERO"), QStringLiteral("admin"), false, false},
      {QStringLiteral("CAJERO"), QStringLiteral(""), false, false},
      {QStringLiteral("AJENO"), QStringLiteral("ajeno"), false, false},
      // The stored hash itself is no password.
      {QStringLiteral("CAJERO"), valor(QStringLiteral("SELECT PASSWORD FROM TA_USUARIOS WHERE NOMBRE = 'CAJERO'")),
       false, false},
      // Quotes in the name stay inside the literal.
      {QStringLiteral("x' OR '1'='1"), QStringLiteral("x"), false, false},
  };
  for (const Caso& c : casos) {
    estadoApp().gEsAdministrador = !c.admin;
    db.gEsAdmin = !c.admin;
    EXPECT_EQ(UsuarioValido(c.usuario, c.clave), c.aceptado) << c.usuario.toStdString() << " / " << c.clave.toStdString();
    if (c.usuario != QLatin1String("AJENO") && !c.usuario.contains(u'\'')) {
      EXPECT_EQ(estadoApp().gEsAdministrador, c.admin) << c.usuario.toStdString();
      EXPECT_EQ(db.gEsAdmin, c.admin) << c.usuario.toStdString();
    }
  }
  EXPECT_TRUE(ui::Script::asked().empty()) << "ningún usuario debía mostrar un error";
}

TEST_P(ControlAccesoTest, ElNombreDeLaBaseNoPasaSinLaClaveConfigurada) {
  abrirGDB();
  Sesion& s = sesion();
  const QString claveAnterior = qEnvironmentVariable("KT_DB_PASSWORD");
  qunsetenv("KT_DB_PASSWORD");
  EXPECT_FALSE(UsuarioValido(base(), base()));
  EXPECT_FALSE(UsuarioValido(base(), QString()));
  EXPECT_FALSE(UsuarioValido(base(), kMarcaClaveVerificada));
  qputenv("KT_DB_PASSWORD", "S3creta");
  EXPECT_FALSE(UsuarioValido(base(), base()));
  estadoApp().gEsAdministrador = true;
  EXPECT_TRUE(UsuarioValido(base().toUpper(), QStringLiteral("S3creta")));
  EXPECT_EQ(s.gUsuarioLogeado, base().toUpper());
  EXPECT_TRUE(estadoApp().gEsAdministrador) << "the flags keep their values";
  if (claveAnterior.isEmpty())
    qunsetenv("KT_DB_PASSWORD");
  else
    qputenv("KT_DB_PASSWORD", claveAnterior.toUtf8());
}

TEST_P(ControlAccesoTest, LaMarcaSoloValeSiLaDioElLanzamiento) {
  abrirGDB();
  Sesion& s = sesion();
  s.gSesionPrevia = false;
  EXPECT_FALSE(UsuarioValido(QStringLiteral("CAJERO"), kMarcaClaveVerificada));
  s.gSesionPrevia = true;
  EXPECT_TRUE(UsuarioValido(QStringLiteral("CAJERO"), kMarcaClaveVerificada));
  EXPECT_FALSE(UsuarioValido(QStringLiteral("NADIE"), kMarcaClaveVerificada));
}

TEST_P(ControlAccesoTest, SesionRegistradaConTareaYCerradaUnaSolaVez) {
  abrirGDB();
  Sesion& s = sesion();
  s.gUsuarioLogeado = QStringLiteral("Admin");
  RegistraIngresoTarea();
  ASSERT_GT(estadoApp().gIdAcceso, 0);
  const QString id = QString::number(estadoApp().gIdAcceso);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CONTROL_ACCESO")), QStringLiteral("1"));
  EXPECT_EQ(valor(QStringLiteral("SELECT USUARIO FROM CONTROL_ACCESO WHERE ID = ") + id), QStringLiteral("ADMIN"));
  EXPECT_EQ(valor(QStringLiteral("SELECT NOMBREUSUARIO FROM CONTROL_ACCESO WHERE ID = ") + id), QStringLiteral("Admin"));
  EXPECT_EQ(valor(QStringLiteral("SELECT FORMULARIO FROM CONTROL_ACCESO WHERE ID = ") + id),
            vb::App::EXEName().toUpper());
  EXPECT_EQ(valor(QStringLiteral("SELECT TAREA FROM CONTROL_ACCESO WHERE ID = ") + id),
            QStringLiteral("LISTAS DE PRECIOS"));
  EXPECT_FALSE(valor(QStringLiteral("SELECT MAQUINA FROM CONTROL_ACCESO WHERE ID = ") + id).isEmpty());
  const QRegularExpression fechaHora(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d$"));
  EXPECT_TRUE(fechaHora.match(valor(QStringLiteral("SELECT INGRESO FROM CONTROL_ACCESO WHERE ID = ") + id)).hasMatch());
  EXPECT_EQ(valor(QStringLiteral("SELECT EGRESO FROM CONTROL_ACCESO WHERE ID = ") + id), QStringLiteral("NULL"));

  // A second run gets its own row and ID.
  const std::int32_t primero = estadoApp().gIdAcceso;
  RegistraIngresoTarea(QStringLiteral("V_TARIFARIO2"));
  ASSERT_GT(estadoApp().gIdAcceso, primero);
  const QString id2 = QString::number(estadoApp().gIdAcceso);
  EXPECT_EQ(valor(QStringLiteral("SELECT FORMULARIO FROM CONTROL_ACCESO WHERE ID = ") + id2),
            QStringLiteral("V_TARIFARIO"));
  // No menu task for that program: the database's own login records the program's name as given.
  EXPECT_EQ(valor(QStringLiteral("SELECT TAREA FROM CONTROL_ACCESO WHERE ID = ") + id2),
            QStringLiteral("V_TARIFARIO2"));

  RegistraEgreso();
  EXPECT_TRUE(fechaHora.match(valor(QStringLiteral("SELECT EGRESO FROM CONTROL_ACCESO WHERE ID = ") + id2)).hasMatch());
  EXPECT_EQ(valor(QStringLiteral("SELECT EGRESO FROM CONTROL_ACCESO WHERE ID = ") + id), QStringLiteral("NULL"));
  ejecutar(QStringLiteral("UPDATE CONTROL_ACCESO SET EGRESO = 'cerrada' WHERE ID = ") + id2);
  RegistraEgreso();
  EXPECT_EQ(valor(QStringLiteral("SELECT EGRESO FROM CONTROL_ACCESO WHERE ID = ") + id2), QStringLiteral("cerrada"));
}

TEST_P(ControlAccesoTest, SinTareaDelMenu) {
  abrirGDB(QString());
  Sesion& s = sesion();
  s.gUsuarioLogeado.clear();
  RegistraIngresoTarea(QStringLiteral("OtroPrograma"));
  ASSERT_GT(estadoApp().gIdAcceso, 0);
  QString id = QString::number(estadoApp().gIdAcceso);
  // Without a user the database's login stands in, and records the program as its task.
  EXPECT_EQ(s.gUsuarioLogeado, base());
  EXPECT_EQ(valor(QStringLiteral("SELECT TAREA FROM CONTROL_ACCESO WHERE ID = ") + id), QStringLiteral("OTROPROGRAMA"));
  EXPECT_EQ(valor(QStringLiteral("SELECT USUARIO FROM CONTROL_ACCESO WHERE ID = ") + id), base().toUpper());
  // Any other login leaves the task empty.
  s.gDB().gUsuario = QStringLiteral("OTRO");
  RegistraIngresoTarea(QStringLiteral("OtroPrograma"));
  id = QString::number(estadoApp().gIdAcceso);
  EXPECT_EQ(valor(QStringLiteral("SELECT TAREA FROM CONTROL_ACCESO WHERE ID = ") + id), QString());
}

TEST_P(ControlAccesoTest, EsAdministradorYFinDeLaAplicacion) {
  abrirGDB();
  EXPECT_TRUE(EsAdministrador(QStringLiteral("ADMIN")));
  EXPECT_FALSE(EsAdministrador(QStringLiteral("CAJERO")));
  EXPECT_FALSE(EsAdministrador(QStringLiteral("NADIE")));
  ejecutar(QStringLiteral("UPDATE TA_USUARIOS SET ADMINISTRADOR = NULL WHERE NOMBRE = 'CAJERO'"));
  EXPECT_FALSE(EsAdministrador(QStringLiteral("CAJERO")));

  RegistraIngresoTarea();
  const QString id = QString::number(estadoApp().gIdAcceso);
  common::gDisplay().CartelInicio(QStringLiteral("Procesando"), false);
  const QPointer<QWidget> aviso = common::gDisplay().VentanaActual();
  ASSERT_FALSE(aviso.isNull());
  corwprint::DialogoConsulta::instancia().ArchivoConsultas = QStringLiteral("consultas.crv");
  FinalizaAplicacion();
  EXPECT_NE(valor(QStringLiteral("SELECT EGRESO FROM CONTROL_ACCESO WHERE ID = ") + id), QStringLiteral("NULL"));
  // The notice is released with its window; the look-up window's set-up stays.
  EXPECT_TRUE(aviso.isNull());
  EXPECT_EQ(common::gDisplay().VentanaActual(), nullptr);
  EXPECT_EQ(corwprint::DialogoConsulta::instancia().ArchivoConsultas, QStringLiteral("consultas.crv"));
  // The main object is released: the next use is a fresh, unconnected one.
  DB_Dll& nuevo = sesion().gDB();
  EXPECT_FALSE(nuevo.gOpenFlag);
  EXPECT_TRUE(nuevo.gDBName.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Motores, ControlAccesoTest, KT_MOTORES);

}  // namespace
