#include "BaseDemo.h"

#include "app/Tarifario.h"
#include "commandbar/ModVeskCore.h"
#include "common/Dll_Display.h"
#include "common/Lanzador.h"
#include "data/DB_Dll.h"
#include "data/Estadisticas.h"
#include "data/EstiloVentana.h"
#include "data/Sesion.h"
#include "data/TerminarPrograma.h"
#include "tools/kt-initdb/DatabaseTarget.h"
#include "tools/kt-initdb/InitDb.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QWidget>

namespace basedemo {

namespace {

QHash<QString, QString> conninfoPg() {
  QHash<QString, QString> out;
  for (const QString& item : qEnvironmentVariable("KT_TEST_PG").split(u' ', Qt::SkipEmptyParts)) {
    const qsizetype igual = item.indexOf(u'=');
    if (igual > 0) out.insert(item.left(igual).toLower(), item.mid(igual + 1));
  }
  return out;
}

QString servidorPg() {
  const auto pg = conninfoPg();
  QString s = QStringLiteral("pg:") + pg.value(QStringLiteral("host"), QStringLiteral("127.0.0.1"));
  if (pg.contains(QStringLiteral("port"))) s += u':' + pg.value(QStringLiteral("port"));
  return s;
}

QString basePg() { return QStringLiteral("kt_app_%1").arg(QCoreApplication::applicationPid()); }

// The demo is built once per process: a SQLite file copied into each test's
// folder, and one PostgreSQL database.
QString& archivoDemo() {
  static QString ruta;
  return ruta;
}
bool& pgCreada() {
  static bool creada = false;
  return creada;
}

bool construir(const QString& destino, QString* error) {
  initdb::InitDbOptions o;
  o.target = destino;
  o.demo = true;
  o.force = true;
  if (destino.startsWith(QLatin1String("pg:"))) {
    const auto pg = conninfoPg();
    o.user = pg.value(QStringLiteral("user"));
    o.password = pg.value(QStringLiteral("password"));
  }
  initdb::InitDbReport informe;
  return initdb::InitDb::run(o, &informe, error);
}

class Limpieza : public ::testing::Environment {
 public:
  void TearDown() override {
    if (!pgCreada()) return;
    const auto pg = conninfoPg();
    QString error;
    initdb::DatabaseTarget::parse(servidorPg() + u'/' + basePg(), pg.value(QStringLiteral("user")),
                                  pg.value(QStringLiteral("password")))
        .drop(&error);
  }
};
[[maybe_unused]] ::testing::Environment* const kLimpieza = ::testing::AddGlobalTestEnvironment(new Limpieza);

QTemporaryDir& carpetaDemo() {
  static QTemporaryDir dir;
  return dir;
}

}  // namespace

std::string nombreMotor(const ::testing::TestParamInfo<Motor>& info) {
  return info.param == Motor::Sqlite ? "Sqlite" : "Postgres";
}

PruebaDemo::PruebaDemo() = default;
PruebaDemo::~PruebaDemo() = default;

void PruebaDemo::SetUp() {
  reiniciarSesion();
  ui::Script::enable();
  setTerminarPrograma([this] { ++terminado; });
  RegistrarServicios();
  QString error;
  if (esPg()) {
    if (qEnvironmentVariableIsEmpty("KT_TEST_PG"))
      GTEST_SKIP() << "KT_TEST_PG no indica un servidor PostgreSQL: casos de PostgreSQL omitidos";
    if (!pgCreada()) {
      ASSERT_TRUE(construir(servidorPg() + u'/' + basePg(), &error)) << error.toStdString();
      pgCreada() = true;
    }
    const auto pg = conninfoPg();
    // The program logs in with the database's own name; the server's user stands in.
    qputenv("KT_DB_USER", pg.value(QStringLiteral("user")).toUtf8());
    if (!pg.value(QStringLiteral("password")).isEmpty())
      qputenv("KT_DB_PASSWORD", pg.value(QStringLiteral("password")).toUtf8());
    servidor_ = servidorPg();
    base_ = basePg();
    for (const char* tabla : {"CONTROL_ACCESO", "V_MV_CPTEACCIONES", "AUX_ERR"})
      ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(tabla));
  } else {
    if (archivoDemo().isEmpty()) {
      ASSERT_TRUE(carpetaDemo().isValid());
      const QString ruta = carpetaDemo().filePath(QStringLiteral("demo.db"));
      ASSERT_TRUE(construir(ruta, &error)) << error.toStdString();
      archivoDemo() = ruta;
    }
    const QString carpeta = qEnvironmentVariable("ZKR_HOME");
    ASSERT_TRUE(QFile::copy(archivoDemo(), QDir(carpeta).filePath(QStringLiteral("demo.db"))));
    servidor_ = QStringLiteral("sqlite:") + carpeta;
    base_ = QStringLiteral("demo");
  }
  ui::Script::clear();
}

void PruebaDemo::TearDown() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("FrmTarifario")) delete w;
  control_.reset();
  common::liberarGDisplay();
  DB_Dll::setDialogoAcceso({});
  setEstiloVentana({});
  setServiciosEstadisticas({});
  commandbar::ModVeskCore::Configurar({});
  common::setEnlaceAplicacionWeb({});
  corwprint::DialogoConsulta::liberar();
  reiniciarSesion();
  qunsetenv("KT_DB_USER");
  qunsetenv("KT_DB_PASSWORD");
  ui::Script::disable();
  setTerminarPrograma({});
}

QString PruebaDemo::lanzamiento(const QString& usuario, const QString& clave) const {
  return QStringLiteral(" ; @server=") + servidor_ + QStringLiteral("; @dbname=") + base_ +
         QStringLiteral("; @usuario=") + usuario + QStringLiteral("; @Password=") + clave + u';';
}

void PruebaDemo::abrirGDB(const QString& usuario) {
  DB_Dll& db = sesion().gDB();
  sesion().gUsuarioLogeado = usuario;
  db.gServidor = servidor_;
  db.gDBName = db.gUsuario = db.gUserPassWord = base_;
  db.OpenServerADODB(false, 3, QString(), true, false);
  ASSERT_TRUE(db.gOpenFlag);
}

ado::Connection& PruebaDemo::control() {
  if (!control_) {
    control_ = std::make_unique<ado::Connection>();
    control_->Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database =%2;UId=%2;Pwd=%2;").arg(servidor_, base_));
  }
  return *control_;
}

QString PruebaDemo::valor(const QString& sql) {
  ado::Recordset rs = control().Execute(sql);
  if (rs.Eof()) return {};
  const vb::Variant v = rs(0).Value();
  return v.isNull() ? QStringLiteral("NULL") : v.toString();
}

long PruebaDemo::contar(const QString& sql) { return valor(sql).toLong(); }

void PruebaDemo::ejecutar(const QString& sql) {
  try {
    control().Execute(sql);
  } catch (const vb::VbError& e) {
    FAIL() << sql.toStdString() << ": " << e.Description.toStdString();
  }
}

}  // namespace basedemo
