// Which database a connection string leads to, and the items read from it.
#include "platform/ado/BackendChoice.h"
#include "platform/ado/ConnectionString.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using ado::BackendChoice;
using ado::ConnectionString;
using Kind = BackendChoice::Kind;

struct ChoiceCase {
  const char* connectionString;
  Kind kind;
  const char* file;  // Sqlite: the file ("@" stands for the program folder)
  const char* host;
  int port;
  const char* database;
  bool refused;
};

class BackendChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(BackendChoiceTest, ServerTextChoosesTheDatabase) {
  const ChoiceCase& c = GetParam();
  const BackendChoice b = BackendChoice::choose(ConnectionString::parse(QString::fromUtf8(c.connectionString)));
  EXPECT_EQ(b.kind, c.kind);
  EXPECT_EQ(!b.ok(), c.refused) << b.error.toStdString();
  if (c.kind == Kind::Sqlite && !c.refused) {
    const QString expected = QString::fromUtf8(c.file).replace(u"@"_qs, BackendChoice::programFolder());
    EXPECT_EQ(QDir::cleanPath(b.sqliteFile), QDir::cleanPath(expected));
  }
  if (c.kind == Kind::Postgres || c.kind == Kind::SqlServer) {
    EXPECT_EQ(b.host, QString::fromUtf8(c.host));
    EXPECT_EQ(b.port, c.port);
  }
  if (c.database) {
    EXPECT_EQ(b.database, QString::fromUtf8(c.database));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Servers, BackendChoiceTest,
    ::testing::Values(
        ChoiceCase{"Provider=SQLOLEDB;Server=sqlite:/srv/datos;Database=demo;", Kind::Sqlite, "/srv/datos/demo.db", "", -1,
                   "demo", false},
        ChoiceCase{"PROVIDER=SQLOLEDB;Server=sqlite:;Database =demo;UId=demo;Pwd=demo;", Kind::Sqlite, "@/demo.db", "",
                   -1, "demo", false},
        ChoiceCase{"Server=SQLite:/x;Database=/tmp/otra/base.DB", Kind::Sqlite, "/tmp/otra/base.DB", "", -1, nullptr,
                   false},
        ChoiceCase{"Server=sqlite:/x;Database=", Kind::Sqlite, "", "", -1, nullptr, true},
        ChoiceCase{"PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =/tmp/local.db;User Id=a;Password=b;", Kind::Sqlite,
                   "/tmp/local.db", "", -1, "local", false},
        ChoiceCase{"Provider=SQLOLEDB;Server=pg:db.local:5433;Database=demo;", Kind::Postgres, nullptr, "db.local", 5433,
                   "demo", false},
        ChoiceCase{"Server=postgresql://10.0.0.7;Initial Catalog=demo", Kind::Postgres, nullptr, "10.0.0.7", -1, "demo",
                   false},
        ChoiceCase{"Server=postgresql://10.0.0.7:6000/ventas", Kind::Postgres, nullptr, "10.0.0.7", 6000, "ventas",
                   false},
        ChoiceCase{"Server=pg:[::1]:6001;Database=demo", Kind::Postgres, nullptr, "::1", 6001, "demo", false},
        ChoiceCase{"Server=pg:/run/postgresql:5439;Database=demo", Kind::Postgres, nullptr, "/run/postgresql", 5439,
                   "demo", false},
        ChoiceCase{"PROVIDER=SQLOLEDB;Server=#ORA1;Database =demo;", Kind::Oracle, nullptr, "", -1, nullptr, true},
        ChoiceCase{"Provider=OraOLEDB.Oracle.1;Data Source=orcl;User Id=orcl;Password=orcl;", Kind::Oracle, nullptr, "",
                   -1, nullptr, true},
        ChoiceCase{"PROVIDER=SQLOLEDB;Server=SRV\\VESKCOR;Database =demo;UId=demo;Pwd=demo;Connect Timeout=5;",
                   Kind::SqlServer, nullptr, "SRV\\VESKCOR", -1, "demo", false},
        ChoiceCase{"Provider=SQLOLEDB;Data Source=srv,1444;Initial Catalog=ventas", Kind::SqlServer, nullptr, "srv",
                   1444, "ventas", false}));

TEST(BackendChoiceLogin, EnvironmentThenArgumentsThenConnectionString) {
  const ConnectionString cs = ConnectionString::parse(QStringLiteral("Server=pg:h;Database=demo;UID=demo;PWD=demo"));
  BackendChoice b = BackendChoice::choose(cs);
  EXPECT_EQ(b.user, "demo");
  EXPECT_EQ(b.password, "demo");
  b = BackendChoice::choose(cs, QStringLiteral("otro"), QStringLiteral("clave"));
  EXPECT_EQ(b.user, "otro");
  EXPECT_EQ(b.password, "clave");
  qputenv("KT_DB_USER", "kt");
  qputenv("KT_DB_PASSWORD", "secreta");
  b = BackendChoice::choose(cs, QStringLiteral("otro"), QStringLiteral("clave"));
  qunsetenv("KT_DB_USER");
  qunsetenv("KT_DB_PASSWORD");
  EXPECT_EQ(b.user, "kt");
  EXPECT_EQ(b.password, "secreta");
}

TEST(BackendChoiceLogin, AConnectionsOwnLoginWinsOverTheEnvironment) {
  qputenv("KT_DB_USER", "kt");
  qputenv("KT_DB_PASSWORD", "secreta");
  const BackendChoice propia = BackendChoice::choose(
      ConnectionString::parse(QStringLiteral("Server=pg:h;Database=tpv;UID=cajero1;PWD=clave1")), {}, {}, true);
  const BackendChoice porArgumentos = BackendChoice::choose(
      ConnectionString::parse(QStringLiteral("Server=pg:h;Database=tpv")), QStringLiteral("cajero2"), {}, true);
  // Without a user of its own it takes the program's login.
  const BackendChoice sinUsuario =
      BackendChoice::choose(ConnectionString::parse(QStringLiteral("Server=pg:h;Database=tpv;UID=;PWD=")), {}, {}, true);
  qunsetenv("KT_DB_USER");
  qunsetenv("KT_DB_PASSWORD");
  EXPECT_EQ(propia.user, "cajero1");
  EXPECT_EQ(propia.password, "clave1");
  EXPECT_EQ(porArgumentos.user, "cajero2");
  EXPECT_EQ(porArgumentos.password, "");
  EXPECT_EQ(sinUsuario.user, "kt");
  EXPECT_EQ(sinUsuario.password, "secreta");
}

TEST(ConnectionStringParse, KeysIgnoreCaseAndBlanksValuesMayBeQuoted) {
  const ConnectionString cs = ConnectionString::parse(
      QStringLiteral("PROVIDER=SQLOLEDB;Server=srv;Database =demo;UId=u;Pwd=\"a;b\"\"c\";Connect Timeout=5;"));
  EXPECT_EQ(cs.provider(), "SQLOLEDB");
  EXPECT_EQ(cs.server(), "srv");
  EXPECT_EQ(cs.database(), "demo");
  EXPECT_EQ(cs.user(), "u");
  EXPECT_EQ(cs.password(), "a;b\"c");
  EXPECT_EQ(cs.connectTimeout(), 5);
  EXPECT_FALSE(cs.isJetProvider());
}

TEST(ConnectionStringParse, RedactedHidesEveryPassword) {
  const QString text = QStringLiteral("Server=s;UID=u;Pwd=uno;Password='dos;tres';Jet OLEDB:Database Password=cuatro;");
  const QString shown = ConnectionString::redacted(text);
  for (const char* secret : {"uno", "dos", "tres", "cuatro"}) EXPECT_FALSE(shown.contains(QLatin1String(secret)));
  EXPECT_TRUE(shown.contains(QLatin1String("UID=u")));
}

}  // namespace
