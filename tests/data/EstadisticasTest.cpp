// The statistics and company-group connections, on the test database, with
// the statistics configuration kept in memory.
#include "DatosPrueba.h"

#include "data/DB_Dll.h"
#include "data/Estadisticas.h"
#include "data/Sesion.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"

#include <QMap>

namespace {

using datosprueba::PruebaBase;

class EstadisticasTest : public PruebaBase {
 protected:
  void SetUp() override {
    PruebaBase::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (esPg()) {
      QString error;
      ASSERT_TRUE(datosprueba::adminPg(QStringLiteral("DROP TABLE IF EXISTS v_ta_tpv"), &error)) << error.toStdString();
    }
    ejecutar(QStringLiteral(
        "CREATE TABLE V_TA_TPV (CODIGO varchar(10) NOT NULL PRIMARY KEY, CONECTADO bit NULL DEFAULT 0, "
        "ULTIMA_DETECCION datetime NULL, PEND_CLIENTES bit NULL DEFAULT 0, PEND_PROVEEDORES bit NULL DEFAULT 0, "
        "PEND_TABLAS bit NULL DEFAULT 0, PEND_ARTICULOS bit NULL DEFAULT 0, PEND_PRECIOS bit NULL DEFAULT 0)"));
    ejecutar(QStringLiteral("INSERT INTO V_TA_TPV (CODIGO) VALUES ('   7'), ('A''B')"));
    servidor = db().gServidor;
    base = db().gDBName;
    setServiciosEstadisticas({
        [this](const QString& clave) { return configuracion.value(clave.toUpper(), QStringLiteral(" ")); },
        [this](const QString& clave, const QString& valor, const QString& grupo) {
          escritas << clave + u'=' + valor + u'@' + grupo;
          configuracion.insert(clave.toUpper(), valor);
        },
        {},
    });
    sentencias();
  }
  void TearDown() override {
    setServiciosEstadisticas({});
    qunsetenv("KT_CV_DB");
    qunsetenv("KT_GR_SERVER");
    vb::App::setEXEName(QStringLiteral("tarifario"));
    PruebaBase::TearDown();
  }
  long tpv(const QString& condicion) {
    return contar(QStringLiteral("V_TA_TPV WHERE ") + condicion);
  }
  bool tocaTpv() {
    for (const QString& s : sentencias())
      if (s.contains(QLatin1String("V_TA_TPV"), Qt::CaseInsensitive)) return true;
    return false;
  }

  QString servidor;
  QString base;
  QMap<QString, QString> configuracion;  // keys in upper case
  QStringList escritas;
};

TEST_P(EstadisticasTest, SinBaseDeEstadisticasValeElTiempoPorOmision) {
  sesion().gTimeOut = 7;
  VerificaConexionCV();
  EXPECT_EQ(sesion().gTimeOut, 45);
  EXPECT_FALSE(sesion().gDBEstadisticas().gOpenFlag);
  EXPECT_TRUE(escritas.isEmpty());
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_P(EstadisticasTest, TiempoDeEsperaDeLaConfiguracion) {
  // The statistics database is the test database itself here.
  qputenv("KT_CV_DB", base.toUtf8());
  const struct {
    const char* valor;  // nullptr: the key is missing
    int segundos;
    bool grabaCero;
  } casos[] = {
      {"30", 30, false},     {" 29.5 ", 30, false}, {"30.5", 30, false}, {"abc", 45, true},
      {nullptr, 45, true},   {"0", 45, true},        {"-5", 45, false},  {"99999", 45, false},
  };
  for (const auto& c : casos) {
    configuracion.clear();
    escritas.clear();
    if (c.valor) configuracion.insert(QStringLiteral("TIMEOUT"), QString::fromUtf8(c.valor));
    VerificaConexionCV();
    EXPECT_EQ(sesion().gTimeOut, c.segundos) << (c.valor ? c.valor : "(falta)");
    EXPECT_EQ(escritas, c.grabaCero ? QStringList{QStringLiteral("TimeOut=0@BaseDeDatos")} : QStringList())
        << (c.valor ? c.valor : "(falta)");
  }
  DB_Dll& cv = sesion().gDBEstadisticas();
  EXPECT_TRUE(cv.gOpenFlag);
  EXPECT_EQ(cv.gServidor, servidor);
  EXPECT_EQ(cv.gCnn().DefaultDatabase(), base);
}

TEST_P(EstadisticasTest, TiempoDeInactividadDeLaConfiguracionLlegaALasSesiones) {
  qputenv("KT_CV_DB", base.toUtf8());
  // The server's own, for the sessions opened from now on: 0 must leave it,
  // not turn the limit off.
  const QString propioDeLaBase = QStringLiteral("ALTER DATABASE %1 %2").arg(datosprueba::nombreBasePg());
  if (esPg()) {
    QString error;
    ASSERT_TRUE(datosprueba::adminPg(propioDeLaBase.arg(QStringLiteral("SET idle_in_transaction_session_timeout = "
                                                                       "'45s'")),
                                     &error))
        << error.toStdString();
  }
  // The session's setting in ms, and its value without the program's (the
  // server's own); the same when the program sets none.
  const auto ajuste = [](DB_Dll& d) -> std::pair<QString, QString> {
    ado::Recordset rs = d.gCnn().Execute(QStringLiteral(
        "SELECT setting, reset_val FROM pg_settings WHERE name = 'idle_in_transaction_session_timeout'"));
    if (rs.State() == ado::adStateClosed || rs.Eof()) return {};
    return {rs(0).Value().toString(), rs(1).Value().toString()};
  };
  const struct {
    const char* valor;  // nullptr: the key is missing
    long segundos;      // 0: the server's own
  } casos[] = {
      {"30", 30}, {" 12.4 ", 12}, {nullptr, 60}, {"abc", 60}, {"-5", 60}, {"0", 0}, {"7", 7},
  };
  for (const auto& c : casos) {
    const std::string caso = c.valor ? c.valor : "(falta)";
    configuracion.clear();
    if (c.valor) configuracion.insert(QStringLiteral("TIMEOUTINACTIVIDAD"), QString::fromUtf8(c.valor));
    VerificaConexionCV();
    // The program's connection and the statistics one, open already, and
    // the company-group one, opened after.
    ASSERT_TRUE(ConexionBaseRemota(servidor, base, base, base, QString(), QString())) << caso;
    for (DB_Dll* d : {&db(), &sesion().gDBEstadisticas(), &sesion().gDBGrupo()}) {
      EXPECT_EQ(d->gCnn().IdleTransactionTimeout(), c.segundos) << caso;
      if (!esPg()) continue;
      const auto [vale, propio] = ajuste(*d);
      EXPECT_EQ(vale, c.segundos > 0 ? QString::number(c.segundos * 1000) : propio) << caso;
    }
    if (esPg() && c.segundos == 0) {
      EXPECT_EQ(ajuste(sesion().gDBGrupo()).first, QStringLiteral("45000"));
    }
  }
  EXPECT_TRUE(escritas.filter(QStringLiteral("Inactividad"), Qt::CaseInsensitive).isEmpty())
      << "a blank key is not written back: " << escritas.join(u'|').toStdString();
  // The next tests of this process open their connections with the default.
  configuracion.clear();
  VerificaConexionCV();
  if (esPg()) {
    EXPECT_TRUE(datosprueba::adminPg(propioDeLaBase.arg(QStringLiteral("RESET idle_in_transaction_session_timeout"))));
  }
}

TEST_P(EstadisticasTest, Puerto3306SeRechazaSinTocarNada) {
  EXPECT_FALSE(ConexionBaseRemota(servidor, base, base, base, QStringLiteral("7"), QStringLiteral(" 3306 ")));
  EXPECT_TRUE(sesion().gDBGrupo().gServidor.isEmpty());
  EXPECT_FALSE(tocaTpv());
}

TEST_P(EstadisticasTest, PuntoDeVentaAlcanzableQuedaConectado) {
  EXPECT_TRUE(ConexionBaseRemota(servidor, base, base, base, QStringLiteral("7"), QString()));
  DB_Dll& grupo = sesion().gDBGrupo();
  EXPECT_EQ(grupo.gCnn().State(), ado::adStateOpen);
  EXPECT_EQ(grupo.gCnn().CommandTimeout(), 360);
  EXPECT_EQ(grupo.gCnn().DefaultDatabase(), base);
  EXPECT_EQ(tpv(QStringLiteral("CODIGO = '   7' AND CONECTADO = 1")), 1);
  EXPECT_EQ(tpv(QStringLiteral("CONECTADO = 1")), 1);

  // Without a code the connection is made and the table is not written.
  sentencias();
  EXPECT_TRUE(ConexionBaseRemota(servidor, base, base, base, QString(), QString()));
  EXPECT_FALSE(tocaTpv());
}

TEST_P(EstadisticasTest, PuntoDeVentaInalcanzableQuedaMarcado) {
  ejecutar(QStringLiteral("UPDATE V_TA_TPV SET CONECTADO = 1"));
  EXPECT_FALSE(ConexionBaseRemota(servidor, QStringLiteral("no_existe"), base, base, QStringLiteral("7"), QString()));
  EXPECT_EQ(tpv(QStringLiteral("CODIGO = '   7' AND CONECTADO = 0 AND ULTIMA_DETECCION IS NOT NULL")), 1);
  // This program raises no pending flag.
  EXPECT_EQ(tpv(QStringLiteral("PEND_ARTICULOS = 1 OR PEND_PRECIOS = 1 OR PEND_CLIENTES = 1 OR PEND_TABLAS = 1")), 0);
  EXPECT_EQ(tpv(QStringLiteral("CODIGO = 'A''B' AND CONECTADO = 1")), 1);

  // The article master leaves its changes pending; a quote in the code stays in its literal.
  vb::App::setEXEName(QStringLiteral("articulos"));
  EXPECT_FALSE(ConexionBaseRemota(servidor, QStringLiteral("no_existe"), base, base, QStringLiteral("A'B"), QString()));
  EXPECT_EQ(tpv(QStringLiteral("CODIGO = 'A''B' AND CONECTADO = 0 AND PEND_ARTICULOS = 1 AND PEND_PRECIOS = 1")), 1);
  EXPECT_EQ(tpv(QStringLiteral("PEND_CLIENTES = 1 OR PEND_TABLAS = 1")), 0);
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_P(EstadisticasTest, BaseRemotaDeLaConfiguracion) {
  qputenv("KT_GR_SERVER", servidor.toUtf8());
  // Empty configuration: the defaults are written (never a password), the
  // default database is missing, and the second try writes its own server.
  EXPECT_FALSE(ConexionBaseRemota(QString(), QString(), QString(), QString(), QString(), QString()));
  EXPECT_EQ(escritas, (QStringList{QStringLiteral("grserver=") + servidor + QStringLiteral("@DATOS"),
                                   QStringLiteral("grdbname=PLOMUNKARVEQ@DATOS"), QStringLiteral("gruser=PLOMUNKARVEQ@DATOS"),
                                   QStringLiteral("grServer1=grupo.example.com@DATOS"),
                                   QStringLiteral("grdbname1=PLOMUNKARVEQ@DATOS"),
                                   QStringLiteral("gruser1=PLOMUNKARVEQ@DATOS")}));

  // A public name of the group's server stands for the configured server.
  escritas.clear();
  sentencias();
  configuracion.insert(QStringLiteral("GRSERVER"), QStringLiteral("GRUPO.example.com"));
  configuracion.insert(QStringLiteral("GRDBNAME"), base);
  configuracion.insert(QStringLiteral("GRUSER"), base);
  configuracion.insert(QStringLiteral("GRPASS"), base);
  EXPECT_TRUE(ConexionBaseRemota(QString(), QString(), QString(), QString(), QStringLiteral("7"), QString()));
  EXPECT_EQ(escritas, QStringList{QStringLiteral("grServer=") + servidor + QStringLiteral("@DATOS")});
  EXPECT_EQ(sesion().gDBGrupo().gServidor, servidor);
  EXPECT_EQ(sesion().gDBGrupo().gCnn().CommandTimeout(), 360);
  EXPECT_FALSE(tocaTpv()) << "only a given server notes the point of sale";
}

INSTANTIATE_TEST_SUITE_P(Motores, EstadisticasTest, KT_MOTORES);

}  // namespace
