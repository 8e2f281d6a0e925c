#include "GridPrueba.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/CvDbGrid.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/StatementLog.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "tools/kt-initdb/DatabaseTarget.h"
#include "tools/kt-initdb/InitDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace gridprueba {

namespace {

QString itemPg(const QString& clave) {
  for (const QString& item : qEnvironmentVariable("KT_TEST_PG").split(u' ', Qt::SkipEmptyParts)) {
    const qsizetype igual = item.indexOf(u'=');
    if (igual > 0 && item.left(igual).trimmed() == clave) return item.mid(igual + 1).trimmed();
  }
  return {};
}

QString hostPg() {
  const QString host = itemPg(QStringLiteral("host"));
  return host.isEmpty() ? QStringLiteral("127.0.0.1") : host;
}

QString servidorPg() {
  const QString puerto = itemPg(QStringLiteral("port"));
  return QStringLiteral("pg:") + hostPg() + (puerto.isEmpty() ? QString() : u':' + puerto);
}

QString nombreBasePg() { return QStringLiteral("kt_grid_%1").arg(QCoreApplication::applicationPid()); }

// SQL the program's dialect has no form for, straight to the test database.
bool directoPg(const QString& sql, QString* error) {
  const QString nombre = QStringLiteral("gridprueba-directo");
  bool ok = false;
  {
    QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombre);
    base.setHostName(hostPg());
    base.setPort(itemPg(QStringLiteral("port")).isEmpty() ? 5432 : itemPg(QStringLiteral("port")).toInt());
    base.setUserName(itemPg(QStringLiteral("user")));
    base.setPassword(itemPg(QStringLiteral("password")));
    base.setDatabaseName(nombreBasePg());
    base.setConnectOptions(QStringLiteral("options='-c client_min_messages=warning'"));
    if (base.open()) {
      QSqlQuery q(base);
      ok = q.exec(sql);
      if (!ok) *error = q.lastError().text();
    } else {
      *error = base.lastError().text();
    }
  }
  QSqlDatabase::removeDatabase(nombre);
  return ok;
}

// The demo database, built once per process and backend.
struct Demo {
  std::unique_ptr<QTemporaryDir> carpeta;  // SQLite: the template file
  QString plantilla;
  bool pgCreada = false;
  QString error;
};

Demo& demo() {
  static Demo d;
  return d;
}

bool construir(const QString& destino, QString* error) {
  initdb::InitDbOptions o;
  o.target = destino;
  o.demo = true;
  o.force = true;
  o.user = itemPg(QStringLiteral("user"));
  o.password = itemPg(QStringLiteral("password"));
  initdb::InitDbReport informe;
  return initdb::InitDb::run(o, &informe, error);
}

class LimpiezaPg : public ::testing::Environment {
 public:
  void TearDown() override {
    if (!demo().pgCreada) return;
    QString error;
    initdb::DatabaseTarget::parse(servidorPg() + u'/' + nombreBasePg(), itemPg(QStringLiteral("user")),
                                  itemPg(QStringLiteral("password")))
        .drop(&error);
  }
};
[[maybe_unused]] ::testing::Environment* const kLimpieza = ::testing::AddGlobalTestEnvironment(new LimpiezaPg);

}  // namespace

std::string nombreMotor(const ::testing::TestParamInfo<Motor>& info) {
  return info.param == Motor::Sqlite ? "Sqlite" : "Postgres";
}

DB_Dll& PruebaGrid::db() { return sesion().gDB(); }

void PruebaGrid::SetUp() {
  reiniciarSesion();
  ui::Script::enable();
  CvDbGrid::setLineaComando(QStringLiteral(" ; @server=sqlite:var; @dbname=demo; @usuario=ADMIN; @Password=admin;"));
  DB_Dll& d = db();
  Demo& dm = demo();
  if (esPg()) {
    if (qEnvironmentVariableIsEmpty("KT_TEST_PG"))
      GTEST_SKIP() << "KT_TEST_PG no indica un servidor PostgreSQL: casos de PostgreSQL omitidos";
    if (!dm.pgCreada) {
      ASSERT_TRUE(construir(servidorPg() + u'/' + nombreBasePg(), &dm.error)) << dm.error.toStdString();
      dm.pgCreada = true;
    }
    qputenv("KT_DB_USER", itemPg(QStringLiteral("user")).toUtf8());
    if (!itemPg(QStringLiteral("password")).isEmpty())
      qputenv("KT_DB_PASSWORD", itemPg(QStringLiteral("password")).toUtf8());
    d.gServidor = servidorPg();
    d.gDBName = nombreBasePg();
    d.gUsuario = d.gUserPassWord = nombreBasePg();
  } else {
    if (!dm.carpeta) {
      dm.carpeta = std::make_unique<QTemporaryDir>();
      dm.plantilla = QDir(dm.carpeta->path()).filePath(QStringLiteral("demo.db"));
      ASSERT_TRUE(construir(dm.plantilla, &dm.error)) << dm.error.toStdString();
    }
    const QString carpeta = qEnvironmentVariable("ZKR_HOME");
    ASSERT_TRUE(QFile::copy(dm.plantilla, QDir(carpeta).filePath(QStringLiteral("prueba.db"))));
    d.gServidor = QStringLiteral("sqlite:") + carpeta;
    d.gDBName = QStringLiteral("prueba");
    d.gUsuario = d.gUserPassWord = QStringLiteral("prueba");
  }
  d.OpenServerADODB(false, 3, QString(), false, false);
  ASSERT_TRUE(d.gOpenFlag) << "no se pudo abrir la base de prueba";
  d.gEsAdmin = true;
  if (esPg()) {
    QString error;
    ASSERT_TRUE(directoPg(QStringLiteral("DELETE FROM ta_config_form; DROP TABLE IF EXISTS prueba"), &error))
        << error.toStdString();
  }
  ado::StatementLog::enable();
  ado::StatementLog::clear();
  ui::Script::clear();
}

void PruebaGrid::TearDown() {
  ventana_.reset();
  grilla_ = nullptr;
  reiniciarSesion();
  qunsetenv("KT_DB_USER");
  qunsetenv("KT_DB_PASSWORD");
  ado::StatementLog::disable();
  ui::Script::disable();
  CvDbGrid::setLineaComando(std::nullopt);
}

void PruebaGrid::ejecutar(const QString& tsql) {
  try {
    db().gCnn().Execute(tsql);
  } catch (const vb::VbError& e) {
    FAIL() << tsql.toStdString() << ": " << e.Description.toStdString();
  }
}

QStringList PruebaGrid::columna(const QString& sql) {
  QStringList salida;
  try {
    ado::Recordset rs = db().gCnn().Execute(sql);
    if (rs.State() == ado::adStateClosed) return salida;
    for (; !rs.Eof(); rs.MoveNext()) {
      const vb::Variant v = rs(0).Value();
      salida << (v.isNull() ? QStringLiteral("NULL") : v.toString());
    }
  } catch (const vb::VbError& e) {
    ADD_FAILURE() << sql.toStdString() << ": " << e.Description.toStdString();
  }
  return salida;
}

QString PruebaGrid::valor(const QString& sql) {
  const QStringList c = columna(sql);
  return c.isEmpty() ? QString() : c.first();
}

QStringList PruebaGrid::sentencias() {
  const QStringList textos = ado::StatementLog::texts();
  ado::StatementLog::clear();
  return textos;
}

CvDbGrid& PruebaGrid::grilla(const QString& sql, int pageSize, const QString& clave) {
  ventana_ = std::make_unique<QWidget>();
  ventana_->setObjectName(QStringLiteral("FrmPrueba"));
  ventana_->resize(1000, 520);
  grilla_ = new CvDbGrid(ventana_.get());
  grilla_->setObjectName(QStringLiteral("CvDbGrid1"));
  grilla_->setGeometry(0, 0, 1000, 520);
  grilla_->setPrimaryKey(clave);
  grilla_->setPageSize(pageSize);
  grilla_->setCamposSel(QString());
  grilla_->pColorIntercalado = false;
  grilla_->setAnchoColFijo(true);
  grilla_->setSql(sql);
  ventana_->show();
  return *grilla_;
}

QStringList PruebaGrid::clavesDePagina() const {
  QStringList claves;
  const ui::FlexGrid* g = grilla_->MsFlexGrid;
  for (int r = 1; r < g->Rows(); ++r) claves << g->TextMatrix(r, g->Cols() - 1);
  return claves;
}

}  // namespace gridprueba
