// Opening and losing connections, and the mapping of the backends' errors.
#include "AdoTestDatabase.h"

#include "platform/ado/ErrorMapper.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "support/SoloLectura.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QSqlError>

namespace {

using namespace ado;
using adotest::AdoDbTest;

vb::VbError openFailure(Connection& cn, const QString& text) {
  return adotest::raisedBy([&] { cn.Open(text); });
}

TEST(ConnectionOpen, RefusedOpeningsLeaveTheReasonInErrors) {
  const QString folder = qEnvironmentVariable("ZKR_HOME");
  struct Case {
    QString text;
    long native;
    const char* sqlState;
    const char* words;
  };
  const Case cases[] = {
      {QStringLiteral("Provider=SQLOLEDB;Server=sqlite:%1;Database=falta;").arg(folder), 4060, "42000", "falta.db"},
      {QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =%1/falta.db;").arg(folder), 4060, "3024", "falta.db"},
      {QStringLiteral("PROVIDER=SQLOLEDB;Server=#ORA;Database =ventas;"), 0, "IM002", "Oracle no está disponible"},
      {QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=ventas;User Id=v;Password=v;"), 0, "IM002", "Oracle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    Connection cn;
    const vb::VbError e = openFailure(cn, c.text);
    EXPECT_EQ(e.Number, hr::kUnspecified);
    EXPECT_EQ(cn.State(), adStateClosed);
    ASSERT_EQ(cn.Errors().Count(), 1);
    EXPECT_EQ(cn.Errors().Item(0).NativeError, c.native);
    EXPECT_EQ(cn.Errors().Item(0).SQLState, c.sqlState);
    EXPECT_TRUE(cn.Errors().Item(0).Description.contains(QString::fromUtf8(c.words)))
        << cn.Errors().Item(0).Description.toStdString();
  }
  EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("falta.db"))));
}

// A database on a disk with no room left: the opening says so, not only
// "disk I/O error". The disk is a tiny memory file system of this test's own,
// mounted in a mount namespace of its own: the test runs itself again there.
TEST(ConnectionOpen, ADatabaseOnAFullDiskSaysSo) {
  const QString lleno = qEnvironmentVariable("KT_DISCO_LLENO");
  if (lleno.isEmpty()) {
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty()) GTEST_SKIP() << "sin unshare";
    QTemporaryDir disco;
    ASSERT_TRUE(disco.isValid());
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KT_DISCO_LLENO"), disco.path());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("unshare"),
            {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
             QStringLiteral("mount -t tmpfs -o size=512k tmpfs \"$KT_DISCO_LLENO\" || exit 77; exec \"$0\" "
                            "--gtest_filter=ConnectionOpen.ADatabaseOnAFullDiskSaysSo"),
             QCoreApplication::applicationFilePath()});
    ASSERT_TRUE(p.waitForFinished(60000));
    if (p.exitCode() == 77) GTEST_SKIP() << "no se puede montar un disco de prueba aquí";
    EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    return;
  }
  const QString archivo = QDir(lleno).filePath(QStringLiteral("datos.db"));
  {
    QFile(archivo).open(QIODevice::WriteOnly);
    Connection cn;
    cn.Open(QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =%1;").arg(archivo));
    cn.Execute(QStringLiteral("CREATE TABLE T (X int)"));
  }
  QFile relleno(QDir(lleno).filePath(QStringLiteral("relleno")));
  ASSERT_TRUE(relleno.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
  const QByteArray bloque(4096, 'x');
  while (relleno.write(bloque) == bloque.size()) {
  }
  relleno.close();
  Connection cn;
  openFailure(cn, QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =%1;").arg(archivo));
  ASSERT_GE(cn.Errors().Count(), 1);
  EXPECT_TRUE(cn.Errors().Item(0).Description.startsWith(
      QStringLiteral("No queda espacio libre en el disco de la base de datos (%1).").arg(lleno)))
      << cn.Errors().Item(0).Description.toStdString();
}

TEST(ConnectionOpen, ADatabaseFileThatCannotBeUsedSaysWhy) {
  const QDir home(qEnvironmentVariable("ZKR_HOME"));
  // A real database, made through the layer, in a folder of its own.
  auto crear = [&](const QString& carpeta) {
    home.mkpath(carpeta);
    const QString archivo = home.filePath(carpeta + QStringLiteral("/datos.db"));
    QFile(archivo).open(QIODevice::WriteOnly);
    Connection cn;
    cn.Open(QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =%1;").arg(archivo));
    cn.Execute(QStringLiteral("CREATE TABLE T (X int)"));
    return archivo;
  };
  const QString archivoSoloLectura = crear(QStringLiteral("a"));
  const QString enCarpetaSoloLectura = crear(QStringLiteral("b"));
  const QString texto = home.filePath(QStringLiteral("notas.db"));
  {
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
  }
  ktprueba::SoloLectura archivo(archivoSoloLectura);
  ktprueba::SoloLectura carpeta(home.filePath(QStringLiteral("b")));
  if (!archivo.vale() || !carpeta.vale()) GTEST_SKIP() << "no se puede quitar el permiso de escritura aquí";

  struct Case {
    QString file;
    QString words;
  };
  const Case cases[] = {
      {archivoSoloLectura, QStringLiteral("No se puede escribir en el archivo de la base de datos ") +
                               QDir::toNativeSeparators(archivoSoloLectura)},
      {enCarpetaSoloLectura, QStringLiteral("No se puede escribir en la carpeta de la base de datos ") +
                                 QDir::toNativeSeparators(home.filePath(QStringLiteral("b")))},
      {texto, QStringLiteral("El archivo %1 no es una base de datos.").arg(QDir::toNativeSeparators(texto))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    Connection cn;
    const vb::VbError e = openFailure(cn, QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =%1;").arg(c.file));
    EXPECT_EQ(cn.State(), adStateClosed);
    ASSERT_EQ(cn.Errors().Count(), 1);
    EXPECT_TRUE(cn.Errors().Item(0).Description.startsWith(c.words)) << cn.Errors().Item(0).Description.toStdString();
    EXPECT_EQ(e.Description, cn.Errors().Item(0).Description);
  }
}

TEST(ConnectionOpen, ServerThatDoesNotAnswerIsALinkFailure) {
  Connection cn;
  cn.setConnectionTimeout(2);
  const vb::VbError e = openFailure(cn, QStringLiteral("Server=pg:127.0.0.1:1;Database=demo;UID=u;PWD=secreta"));
  EXPECT_EQ(e.Number, hr::kUnspecified);  // what the reconnection treats as a lost link
  ASSERT_EQ(cn.Errors().Count(), 1);
  EXPECT_EQ(cn.Errors().Item(0).NativeError, 17);
  EXPECT_FALSE(cn.Errors().Item(0).Description.contains(QLatin1String("secreta")));
}

class ConnectionTest : public AdoDbTest {};

TEST_P(ConnectionTest, OpeningAnOpenConnectionRaises3705AndKeepsItOpen) {
  const vb::VbError e = openFailure(cn, connectionString);
  EXPECT_EQ(e.Number, 3705);
  EXPECT_EQ(cn.Errors().Count(), 0);
  EXPECT_EQ(cn.State(), adStateOpen);
  cn.Close();
  cn.Open(connectionString);
  EXPECT_EQ(cn.State(), adStateOpen);
}

TEST_P(ConnectionTest, DefaultDatabaseIsTheOneOpened) {
  EXPECT_FALSE(cn.DefaultDatabase().isEmpty());
  cn.setDefaultDatabase(cn.DefaultDatabase().toLower());
  EXPECT_THROW(cn.setDefaultDatabase(QStringLiteral("otra_base")), vb::VbError);
  EXPECT_EQ(cn.Errors().Item(0).NativeError, 911);
}

// A SQLite file cannot lose its link nor be stopped mid-statement: PostgreSQL only.
class LostConnectionTest : public AdoDbTest {};

TEST_P(LostConnectionTest, LostServerGivesNativeError11) {
  exec(QStringLiteral("CREATE TABLE T (N int NULL)"));
  Recordset pid = cn.Execute(QStringLiteral("SELECT pg_backend_pid() AS PID"));
  const long backend = pid(0).Value().toLong();
  cn.BeginTrans();
  cn.Execute(QStringLiteral("INSERT INTO T (N) VALUES (1)"));
  QString error;
  ASSERT_TRUE(adotest::pgAdmin(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backend), &error))
      << error.toStdString();
  const vb::VbError e = adotest::raisedBy(
      [&] { cn.Execute(QStringLiteral("INSERT INTO T (N) VALUES (2)\r\nINSERT INTO T (N) VALUES (3)")); });
  EXPECT_EQ(e.Number, hr::kUnspecified);
  EXPECT_EQ(e.NativeError, 11);
  ASSERT_EQ(cn.Errors().Count(), 1);  // the batch stops at the broken link
  EXPECT_EQ(cn.Errors().Item(0).SQLState, "08S01");
  EXPECT_EQ(cn.TransactionLevel(), 0);

  // Reconnecting is closing and opening again.
  cn.Close();
  cn.Open(connectionString);
  EXPECT_EQ(count(QStringLiteral("T")), 0);
}

// The statement would sleep a minute: only the time-out ends it within the
// test's time, however slow the machine.
TEST_P(LostConnectionTest, CommandTimeoutEndsALongStatement) {
  cn.setCommandTimeout(1);
  EXPECT_EQ(adotest::raisedBy([&] { cn.Execute(QStringLiteral("SELECT pg_sleep(60)")); }).Number, hr::kTimeout);
  cn.setCommandTimeout(30);
  cn.Execute(QStringLiteral("SELECT pg_sleep(1.1)"));
  EXPECT_EQ(cn.Errors().Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, ConnectionTest, KT_ADO_BACKENDS);
INSTANTIATE_TEST_SUITE_P(Backends, LostConnectionTest, ::testing::Values(adotest::Db::Postgres), adotest::dbName);

TEST(ErrorMapping, SqliteResultCodesBecomeSqlServerNumbers) {
  struct Case {
    int code;
    const char* message;
    long native;
  };
  const Case cases[] = {
      {2067, "UNIQUE constraint failed: t.c", 2627}, {1555, "UNIQUE constraint failed: t.id", 2627},
      {1299, "NOT NULL constraint failed: t.c", 515}, {787, "FOREIGN KEY constraint failed", 547},
      {275, "CHECK constraint failed: c", 547},      {1, "no such column: x", 207},
      {1, "no such table: t", 208},                  {1, "near \"selec\": syntax error", 102},
      {5, "database is locked", 1222},               {11, "database disk image is malformed", 0},
      {10, "disk I/O error", 0},
  };
  for (const Case& c : cases) {
    const QSqlError se(QStringLiteral("Unable to fetch row"), QString::fromLatin1(c.message), QSqlError::StatementError,
                       QString::number(c.code));
    EXPECT_EQ(ErrorMapper::fromStatement(se, BackendChoice::Kind::Sqlite).NativeError, c.native) << c.message;
  }
}

TEST(ErrorMapping, PostgresStatesBecomeSqlServerNumbers) {
  struct Case {
    const char* state;
    long native;
  };
  const Case cases[] = {{"23505", 2627}, {"23503", 547},  {"23514", 547}, {"23502", 515}, {"22001", 8152},
                        {"42703", 207},  {"42P01", 208},  {"42601", 102}, {"40P01", 1205}, {"08006", 11},
                        {"57P01", 11},   {"25P02", 3930}, {"", 11},       {"XX000", 0}};
  for (const Case& c : cases) {
    const QSqlError se(QStringLiteral("QPSQL: Unable to create query"), QStringLiteral("ERROR:  algo\n(%1)").arg(c.state),
                       QSqlError::StatementError, QString::fromLatin1(c.state));
    const Error e = ErrorMapper::fromStatement(se, BackendChoice::Kind::Postgres);
    EXPECT_EQ(e.NativeError, c.native) << c.state;
    EXPECT_TRUE(e.Description.contains(QLatin1String("algo"))) << e.Description.toStdString();
  }
}

}  // namespace
