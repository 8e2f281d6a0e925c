// Opening connections: the connection strings built, the administrator check,
// the connection dialog step, failures and local database files.
#include "DatosPrueba.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Recordset.h"
#include "platform/interaction/MsgBox.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <gtest/gtest.h>

namespace {

using datosprueba::PruebaBase;

class CadenaConexionTest : public ::testing::Test {
 protected:
  void TearDown() override { DB_Dll::setDialogoAcceso({}); }
  // Opens (and fails: nothing answers there) without messages; the string built.
  QString cadena(const QString& servidor, const QString& clave, const QString& extendido = {}) {
    DB_Dll& db = sesion().gDB();
    db.gServidor = servidor;
    db.gDBName = db.gUsuario = QStringLiteral("VENTAS");
    db.gUserPassWord = clave;
    db.gExtended = extendido;
    db.gProveedor = QStringLiteral("OraOLEDB.Oracle.1");
    db.OpenServerADODB(false, 3, QString(), true, false);
    EXPECT_FALSE(db.gOpenFlag);
    return db.gConnString;
  }
};

TEST_F(CadenaConexionTest, CadenasArmadas) {
  const QString carpeta = QStringLiteral("sqlite:/no/existe");
  EXPECT_EQ(cadena(QStringLiteral("srv#"), QStringLiteral("VENTAS")),
            QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=VENTAS;User Id=VENTAS;Password=VENTAS;"));
  EXPECT_EQ(cadena(carpeta, QStringLiteral("VENTAS")),
            QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite:/no/existe;Database =VENTAS;UId=VENTAS;Pwd=VENTAS;"
                           "Connect Timeout=5;"));
  EXPECT_EQ(cadena(carpeta, QStringLiteral("xConnect Timeout=9")),
            QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite:/no/existe;Database =VENTAS;UId=VENTAS;"
                           "Pwd=xConnect Timeout=9;"));
  EXPECT_EQ(cadena(carpeta, QStringLiteral("V"), QStringLiteral("App=x;")),
            QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite:/no/existe;Database =VENTAS;UId=VENTAS;Pwd=V;"
                           "Connect Timeout=5;App=x;"));
  // A ";" typed into a value cannot add items of its own.
  EXPECT_EQ(cadena(carpeta, QStringLiteral("a;Server=otro")),
            QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite:/no/existe;Database =VENTAS;UId=VENTAS;"
                           "Pwd=\"a;Server=otro\";Connect Timeout=5;"));
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_F(CadenaConexionTest, CadenaDadaSeUsaTalCual) {
  DB_Dll& db = sesion().gDB();
  db.gServidor = QStringLiteral("srv");
  const QString dada = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=X;");
  db.OpenServerADODB(false, 3, dada, true, false);
  EXPECT_EQ(db.gConnString, dada);
  EXPECT_FALSE(db.gOpenFlag);
}

TEST_F(CadenaConexionTest, PasoDelDialogo) {
  DB_Dll& db = sesion().gDB();
  sesion().gUsuarioLogeado = QStringLiteral("ANA");
  db.gDBName = QStringLiteral("VENTAS");
  db.gServidor = QStringLiteral("srv");

  // Without a dialog, or cancelled: nothing opens and nothing is shown.
  db.OpenServerADODB(true, 3, QString(), true, true);
  EXPECT_FALSE(db.gOpenFlag);
  DB_Dll::DatosAcceso visto;
  DB_Dll::setDialogoAcceso([&](DB_Dll::DatosAcceso& d) { visto = d; });
  db.OpenServerADODB(true, 3, QString(), true, true);
  EXPECT_FALSE(db.gOpenFlag);
  EXPECT_EQ(db.gCnn().State(), ado::adStateClosed);
  EXPECT_EQ(visto.TxtDbName, QStringLiteral("VENTAS"));
  EXPECT_EQ(visto.TxtServidor, QStringLiteral("srv"));
  EXPECT_EQ(visto.TxtUserId, QStringLiteral("ANA"));
  EXPECT_TRUE(ui::Script::asked().empty());

  // Choosing Oracle marks the server once and logs in with the database's name.
  DB_Dll::setDialogoAcceso([](DB_Dll::DatosAcceso& d) {
    d.TxtDbName = QStringLiteral("COMPRAS");
    d.TxtServidor = QStringLiteral("ora#1");
    d.CboPlataformaDB = 1;
    d.Aceptar = true;
  });
  db.OpenServerADODB(true, 3, QString(), true, false);
  EXPECT_EQ(db.gServidor, QStringLiteral("ora#1"));
  EXPECT_EQ(db.gProveedor, QStringLiteral("OraOLEDB.Oracle.1"));
  EXPECT_EQ(db.gConnString,
            QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=COMPRAS;User Id=COMPRAS;Password=COMPRAS;"));
  EXPECT_FALSE(db.gOpenFlag);  // no Oracle here
  EXPECT_TRUE(db.gCnn().Errors().Item(0).Description.contains(QStringLiteral("Oracle")));

  DB_Dll::setDialogoAcceso([](DB_Dll::DatosAcceso& d) {
    d.TxtServidor = QStringLiteral("ora");
    d.CboPlataformaDB = 1;
    d.Aceptar = true;
  });
  db.OpenServerADODB(true, 3, QString(), true, false);
  EXPECT_EQ(db.gServidor, QStringLiteral("ora#"));
}

class AperturaTest : public PruebaBase {};

TEST_P(AperturaTest, ChequeoDeAdministrador) {
  struct Caso {
    const char* usuario;
    bool administrador;
  };
  for (const Caso c : {Caso{"ADMIN", true}, Caso{"JEFE", true}, Caso{"CAJERO", false}, Caso{"LETRA", false},
                       Caso{"O'BRIEN", false}, Caso{"NADIE", false}}) {
    SCOPED_TRACE(c.usuario);
    db().gCnn().Close();
    db().gEsAdmin = !c.administrador;
    sesion().gUsuarioLogeado = QString::fromUtf8(c.usuario);
    db().OpenServerADODB(false, 3, QString(), true, true);
    EXPECT_TRUE(db().gOpenFlag);
    EXPECT_EQ(db().gEsAdmin, c.administrador);
    EXPECT_EQ(sentencias(),
              QStringList{QStringLiteral("SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE ") +
                          db().CondicionCodigoRecortado(QStringLiteral("nombre"), QString::fromUtf8(c.usuario)) +
                          u' '});
  }
  // Without showing errors the user is taken as an administrator unasked.
  db().gCnn().Close();
  db().gEsAdmin = false;
  db().OpenServerADODB(false, 3, QString(), true, false);
  EXPECT_TRUE(db().gEsAdmin);
  EXPECT_TRUE(sentencias().isEmpty());
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_P(AperturaTest, AbrirLoYaAbiertoLoReabre) {
  db().OpenServerADODB(false, 3, QString(), false, true);
  EXPECT_TRUE(db().gOpenFlag);
  EXPECT_EQ(db().gCnn().State(), ado::adStateOpen);
  EXPECT_EQ(contar(QStringLiteral("MA_CUENTAS")), 2);
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_P(AperturaTest, FalloConPreguntaYNuevoIntentoDesdeElDialogo) {
  const QString servidorBueno = db().gServidor;
  const QString baseBuena = db().gDBName;
  db().gCnn().Close();
  db().gDBName = QStringLiteral("no_existe_esta_base");

  ui::Script::answer(ui::vbNo);
  db().OpenServerADODB(false, 3, QString(), false, true);
  EXPECT_FALSE(db().gOpenFlag);
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_EQ(ui::Script::asked()[0].title, QStringLiteral(" Error de Conexion a Base de Datos"));
  EXPECT_EQ(ui::Script::asked()[0].buttons, ui::vbYesNo + ui::vbCritical);
  EXPECT_TRUE(ui::Script::asked()[0].prompt.startsWith(QStringLiteral(" Estado de Sql: ")));
  EXPECT_TRUE(ui::Script::asked()[0].prompt.endsWith(QStringLiteral(" - Desea Intentarlo Nuevamente??? ")));

  // Yes: the dialog gives the right database and the opening is tried again.
  ui::Script::answer(ui::vbYes);
  DB_Dll::setDialogoAcceso([&](DB_Dll::DatosAcceso& d) {
    d.TxtDbName = baseBuena;
    d.TxtServidor = servidorBueno;
    d.Aceptar = true;
  });
  db().OpenServerADODB(false, 3, QString(), false, true);
  DB_Dll::setDialogoAcceso({});
  EXPECT_TRUE(db().gOpenFlag);
  EXPECT_EQ(db().gUsuario, baseBuena);
  EXPECT_EQ(contar(QStringLiteral("MA_CUENTAS")), 2);
  EXPECT_EQ(ui::Script::asked().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Motores, AperturaTest, KT_MOTORES);

class BaseLocalTest : public ::testing::Test {
 protected:
  void SetUp() override { QFile(archivo()).open(QIODevice::WriteOnly); }
  static QString archivo() { return QDir(qEnvironmentVariable("ZKR_HOME")).filePath(QStringLiteral("local.db")); }
};

TEST_F(BaseLocalTest, AbreElArchivoOLoPideAlUsuario) {
  DB_Dll& db = sesion().gDB();
  db.gProveedor = DB_Dll::pJETOLEDB40();
  db.gDBName = archivo() + QStringLiteral(".falta");
  // The file is missing: the open dialog asks for one.
  ui::Script::onModal([](QWidget* w) {
    auto* dialogo = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialogo, nullptr);
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Buscar Base de Datos"));
    dialogo->selectFile(archivo());
    static_cast<QDialog*>(dialogo)->done(QDialog::Accepted);
  });
  db.OpenLocalADODB();
  EXPECT_EQ(db.gCnn().State(), ado::adStateOpen);
  EXPECT_EQ(db.gDBName, archivo());
  EXPECT_EQ(db.gConnString, QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =") + archivo() +
                                QStringLiteral(";User Id=;Password=;"));

  // Cancelling the dialog gives up.
  db.gCnn().Close();
  db.gDBName.clear();
  ui::Script::onModal([](QWidget* w) { static_cast<QDialog*>(w)->done(QDialog::Rejected); });
  db.OpenLocalADODB();
  EXPECT_EQ(db.gCnn().State(), ado::adStateClosed);
  EXPECT_EQ(ui::Script::pending(), 0);
}

}  // namespace
