#include "DatosPrueba.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/TerminarPrograma.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/StatementLog.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace datosprueba {

namespace {

// Dropped before every test on PostgreSQL (views go with their tables).
const char* const kTablas = "ta_usuarios, v_ma_articulos, ma_cuentas, v_ta_cajas, prueba";

const char* const kEsquema[] = {
    "CREATE TABLE TA_USUARIOS (NOMBRE varchar(50) NOT NULL, SISTEMA varchar(20) NOT NULL, PASSWORD varchar(128) NULL, "
    "ADMINISTRADOR varchar(5) NULL, PRIMARY KEY (NOMBRE, SISTEMA))",
    "CREATE TABLE V_MA_ARTICULOS (IDARTICULO varchar(25) NOT NULL PRIMARY KEY, DESCRIPCION varchar(100) NULL, "
    "COSTO money NULL, FHALTA datetime NULL)",
    "CREATE TABLE MA_CUENTAS (CODIGO varchar(10) NOT NULL PRIMARY KEY, RAZON_SOCIAL varchar(60) NULL)",
    "CREATE VIEW SS_MA_CUENTAS AS SELECT CODIGO, RAZON_SOCIAL FROM MA_CUENTAS WHERE CODIGO <> 'RESERV'",
    "CREATE TABLE V_TA_CAJAS (IDCAJA varchar(4) NOT NULL PRIMARY KEY, DESCRIPCION varchar(40) NULL)",
    "CREATE VIEW SS_V_TA_CAJAS AS SELECT IDCAJA, DESCRIPCION FROM V_TA_CAJAS WHERE IDCAJA <> '9'",
    "CREATE TABLE PRUEBA (ID int NOT NULL PRIMARY KEY, NOMBRE varchar(40) NULL, IMPORTE money NULL)",
    "INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, PASSWORD, ADMINISTRADOR) VALUES ('ADMIN','kt700zm','x','1 '), "
    "('JEFE','kt700zm','w','1.0'), ('CAJERO','kt700zm','y','-1'), ('LETRA','kt700zm','v','a'), "
    "('O''BRIEN','kt700zm','z',NULL)",
    "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, FHALTA) VALUES ('   9','Tornillo',10.5,'01/02/2024'), "
    "('  12','Tuerca',NULL,NULL), ('0AB','Arandela',1,NULL), ('D''ARC','Clavo',2,NULL)",
    "INSERT INTO MA_CUENTAS (CODIGO, RAZON_SOCIAL) VALUES ('C1','Pérez SA'), ('RESERV','Reservada')",
    "INSERT INTO V_TA_CAJAS (IDCAJA, DESCRIPCION) VALUES ('1','Caja 1'), ('9','Caja oculta')",
};

QString& baseCreada() {
  static QString nombre;
  return nombre;
}

// The process's PostgreSQL database goes when the tests end.
class LimpiezaPg : public ::testing::Environment {
 public:
  void TearDown() override {
    if (!baseCreada().isEmpty())
      adminPg(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(baseCreada()), nullptr, true);
  }
};
[[maybe_unused]] ::testing::Environment* const kLimpieza = ::testing::AddGlobalTestEnvironment(new LimpiezaPg);

}  // namespace

std::string nombreMotor(const ::testing::TestParamInfo<Motor>& info) {
  return info.param == Motor::Sqlite ? "Sqlite" : "Postgres";
}

QString itemPg(const QString& clave) {
  for (const QString& item : qEnvironmentVariable("KT_TEST_PG").split(u' ', Qt::SkipEmptyParts)) {
    const qsizetype igual = item.indexOf(u'=');
    if (igual > 0 && item.left(igual).trimmed() == clave) return item.mid(igual + 1).trimmed();
  }
  return {};
}

QString nombreBasePg() { return QStringLiteral("kt_data_%1").arg(QCoreApplication::applicationPid()); }

bool adminPg(const QString& sql, QString* error, bool enMantenimiento) {
  const QString nombre = QStringLiteral("datosprueba-admin");
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombre);
    db.setHostName(itemPg(QStringLiteral("host")));
    db.setPort(itemPg(QStringLiteral("port")).isEmpty() ? 5432 : itemPg(QStringLiteral("port")).toInt());
    db.setUserName(itemPg(QStringLiteral("user")));
    db.setPassword(itemPg(QStringLiteral("password")));
    db.setDatabaseName(enMantenimiento ? QStringLiteral("postgres") : nombreBasePg());
    db.setConnectOptions(QStringLiteral("options='-c client_min_messages=warning'"));
    if (db.open()) {
      QSqlQuery q(db);
      ok = q.exec(sql);
      if (!ok && error) *error = q.lastError().text();
    } else if (error) {
      *error = db.lastError().text();
    }
  }
  QSqlDatabase::removeDatabase(nombre);
  return ok;
}

DB_Dll& PruebaBase::db() { return sesion().gDB(); }

void PruebaBase::SetUp() {
  reiniciarSesion();
  ui::Script::enable();
  setTerminarPrograma([this] { ++terminado; });
  DB_Dll& d = db();
  if (esPg()) {
    if (qEnvironmentVariableIsEmpty("KT_TEST_PG"))
      GTEST_SKIP() << "KT_TEST_PG no indica un servidor PostgreSQL: casos de PostgreSQL omitidos";
    QString error;
    if (baseCreada().isEmpty()) {
      if (!adminPg(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nombreBasePg()), &error, true) ||
          !adminPg(QStringLiteral("CREATE DATABASE %1").arg(nombreBasePg()), &error, true))
        FAIL() << "no se pudo crear la base PostgreSQL: " << error.toStdString();
      baseCreada() = nombreBasePg();
    }
    ASSERT_TRUE(adminPg(QStringLiteral("DROP TABLE IF EXISTS %1 CASCADE").arg(QLatin1String(kTablas)), &error))
        << error.toStdString();
    // The program logs in with the database's own name; here the server's user stands in.
    qputenv("KT_DB_USER", itemPg(QStringLiteral("user")).toUtf8());
    if (!itemPg(QStringLiteral("password")).isEmpty())
      qputenv("KT_DB_PASSWORD", itemPg(QStringLiteral("password")).toUtf8());
    d.gServidor = QStringLiteral("pg:") + itemPg(QStringLiteral("host"));
    if (!itemPg(QStringLiteral("port")).isEmpty()) d.gServidor += u':' + itemPg(QStringLiteral("port"));
    d.gDBName = nombreBasePg();
    d.gUsuario = d.gUserPassWord = nombreBasePg();
  } else {
    const QString carpeta = qEnvironmentVariable("ZKR_HOME");
    QFile archivo(QDir(carpeta).filePath(QStringLiteral("prueba.db")));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));  // an empty file is an empty database
    d.gServidor = QStringLiteral("sqlite:") + carpeta;
    d.gDBName = QStringLiteral("prueba");
    d.gUsuario = d.gUserPassWord = QStringLiteral("prueba");
  }
  d.OpenServerADODB(false, 3, QString(), false, false);
  ASSERT_TRUE(d.gOpenFlag) << "no se pudo abrir la base de prueba";
  for (const char* sql : kEsquema) ejecutar(QString::fromUtf8(sql));
  ado::StatementLog::enable();
  ado::StatementLog::clear();
  ui::Script::clear();
}

void PruebaBase::TearDown() {
  DB_Dll::setDialogoAcceso({});
  reiniciarSesion();
  qunsetenv("KT_DB_USER");
  qunsetenv("KT_DB_PASSWORD");
  ado::StatementLog::disable();
  ui::Script::disable();
  setTerminarPrograma({});
}

void PruebaBase::ejecutar(const QString& tsql) {
  try {
    db().gCnn().Execute(tsql);
  } catch (const vb::VbError& e) {
    FAIL() << tsql.toStdString() << ": " << e.Description.toStdString();
  }
}

QString PruebaBase::valor(const QString& sql) {
  ado::Recordset rs = db().gCnn().Execute(sql);
  if (rs.State() == ado::adStateClosed || rs.Eof()) return {};
  const vb::Variant v = rs(0).Value();
  return v.isNull() ? QStringLiteral("NULL") : v.toString();
}

long PruebaBase::contar(const QString& tabla) {
  return valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toLong();
}

QStringList PruebaBase::sentencias() {
  const QStringList textos = ado::StatementLog::texts();
  ado::StatementLog::clear();
  return textos;
}

}  // namespace datosprueba
