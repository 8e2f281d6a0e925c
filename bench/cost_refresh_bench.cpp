// The refresh of a list's costs from the article master ("Actualizar Costos
// segun Maestro de articulos") on a 100,000-article sales list made by
// kt-initdb (each changed row's cost with its margin), beside the costs
// alone as one plain UPDATE in one sqlite3 shell
// kept open for the whole run (the program's collation loaded from libktci,
// the connection's settings),
// and with --pg beside one psql session kept open for every round. Before
// each timed refresh the list's costs are set to 0 (not timed), so that every
// round changes every row. After a warm-up round the two sides take turns;
// prints medians, best times, ratios and the process's peak memory.
//
// Then, on each engine, a purchase list's new costs carried to the sales
// lists for every article (each cost + 1, in one transaction rolled back
// after each round): the statement per article alone (the cost without the
// margins) beside CostoDeCompra, which also stores each sales row's margin.
//
//   cost_refresh_bench [--articles N] [--runs R] [--db FILE] [--pg HOST:PORT] [--user U] [--password P]
#include "BancoComun.h"
#include "ClienteSql.h"
#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "pricelists/CostoDeCompra.h"
#include "pricelists/EscrituraTarifario.h"
#include "pricelists/EstadoTarifario.h"
#include "pricelists/widgets/FrmTarifario.h"
#include "tools/kt-initdb/DatabaseTarget.h"

#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

using banco::segundos;
using banco::mediana;
using banco::medida;

QTextStream out(stdout);

using Options = banco::Opciones;

const QString kLista = QStringLiteral("WHERE IDLISTA = '   1' AND TIPOLISTA = 'V'");

// The costs alone, as one plain statement (the window stores the margins too).
QString refresco() {
  return QStringLiteral("UPDATE V_TARIFARIO SET COSTO = (SELECT COSTO FROM V_MA_ARTICULOS WHERE V_TARIFARIO.IDARTICULO "
                        "= V_MA_ARTICULOS.IDARTICULO) ") +
         kLista;
}
QString aCero() { return QStringLiteral("UPDATE V_TARIFARIO SET COSTO = 0 ") + kLista; }
// Rows of the list whose cost is not the master's (0 after a refresh).
QString distintos() {
  return QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO T LEFT JOIN V_MA_ARTICULOS A ON A.IDARTICULO = T.IDARTICULO "
                        "WHERE T.IDLISTA = '   1' AND T.TIPOLISTA = 'V' AND NOT (T.COSTO = A.COSTO OR (T.COSTO IS "
                        "NULL AND A.COSTO IS NULL))");
}

// A line of the process's memory status in MiB (Linux), or -1: VmHWM the
// peak resident size, RssAnon the heap and stacks now, RssFile the mapped
// files now (SQLite's memory map of the database among them).
double memoria(const char* linea) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QRegularExpression re(QStringLiteral("^%1:\\s+(\\d+) kB").arg(QLatin1String(linea)),
                              QRegularExpression::MultilineOption);
  const auto m = re.match(QString::fromLatin1(f.readAll()));
  return m.hasMatch() ? m.captured(1).toDouble() / 1024 : -1;
}

// The database made by the kt-initdb program (another process: its memory
// is not this one's).
bool hacerBase(const QString& target, const Options& o) {
  if (!target.startsWith(QLatin1String("pg:")) && QFileInfo::exists(target)) return true;
  out << "base: " << target << " (kt-initdb --articles " << o.articles << ") ...\n";
  out.flush();
  QStringList args{target, QStringLiteral("--articles"), QString::number(o.articles), QStringLiteral("--force")};
  if (!o.user.isEmpty()) args << QStringLiteral("--user") << o.user;
  if (!o.password.isEmpty()) args << QStringLiteral("--password") << o.password;
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral(KT_INITDB_PROGRAM), args);
  p.waitForFinished(-1);
  if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return true;
  out << "kt-initdb: " << QString::fromUtf8(p.readAll()) << "\n";
  return false;
}

// The window of sales lists with list 1 typed in: the refresh as the user
// starts it. False when it told the user anything (a failure).
bool refrescoVentana(double* tiempo) {
  FrmTarifario v;
  v.txtFields[0]->setText(QStringLiteral("1"));
  ui::Script::clear();
  QElapsedTimer t;
  t.start();
  v.CmdCosto_Click();
  *tiempo = segundos(t);
  for (const QString& s : ui::Script::prompts()) out << "  diálogo: " << s << "\n";
  const bool ok = ui::Script::prompts().isEmpty();
  estadoTarifario().ventana = nullptr;
  return ok;
}

long contar(DB_Dll& db, const QString& sql) { return long(db.gCnn().Execute(sql)(0).Value().toDouble()); }

// The sqlite3 shell kept open for the whole run: the costs set to 0, then the refresh timed.
bool refrescoShell(const QString& archivo, double* tiempo) {
  const QString guion = QStringLiteral(".output /dev/null\n") + aCero() + QStringLiteral(";\n.output stdout\n.timer on\n") +
                        refresco() + QStringLiteral(";\n.timer off\n");
  QString salida;
  if (!banco::shell(archivo, guion, &salida)) return false;
  const auto m = QRegularExpression(QStringLiteral("Run Time: real ([0-9.]+)")).match(salida);
  if (!m.hasMatch()) {
    out << "sqlite3: " << salida << "\n";
    return false;
  }
  *tiempo = m.captured(1).toDouble();
  return true;
}

// The refresh in a psql session kept open.
class Psql {
 public:
  explicit Psql(const initdb::DatabaseTarget& t) : cliente_(t, out) {}
  bool refrescar(double* tiempo) {
    const QString marca = QStringLiteral("FIN-DE-RONDA");
    const QString guion = aCero() + QStringLiteral(";\n\\timing on\n") + refresco() +
                          QStringLiteral(";\n\\timing off\n\\echo ") + marca + u'\n';
    QString salida;
    if (!cliente_.run(guion, marca, &salida)) return false;
    const QList<double> t = ClienteSql::psqlTimes(salida);
    if (t.size() != 1) {
      out << "psql: " << salida << "\n";
      return false;
    }
    *tiempo = t.front();
    return true;
  }

 private:
  ClienteSql cliente_;
};

// Rounds of both sides taking turns, round 0 not counted.
bool rondas(const QString& titulo, int runs, DB_Dll& db, const std::function<bool(double*)>& otro,
            const QString& otroNombre) {
  std::vector<double> ventana, plano;
  for (int r = 0; r <= runs; ++r) {
    double tv = 0, tp = 0;
    for (int lado = 0; lado < 2; ++lado) {
      if ((lado + r) % 2 == 0) {
        db.gCnn().Execute(aCero());
        if (!refrescoVentana(&tv)) return false;
      } else if (!otro(&tp)) {
        return false;
      }
    }
    if (contar(db, distintos()) != 0) {
      out << "la lista no quedó con los costos del maestro\n";
      return false;
    }
    if (r == 0) continue;
    ventana.push_back(tv);
    plano.push_back(tp);
  }
  out << "\n" << titulo << QStringLiteral(" (%1 rondas alternadas tras una de calentamiento; mediana (mejor); carga %2)\n")
                               .arg(runs)
                               .arg(banco::carga());
  out << "  lado plano: el mismo UPDATE en " << otroNombre << ", abierto toda la corrida\n";
  out << QStringLiteral("  %1 %2 %3\n").arg(QStringLiteral("ventana"), 20).arg(otroNombre, 20).arg(QStringLiteral("ratio"), 7);
  out << QStringLiteral("  %1 %2 %3x\n")
             .arg(medida(ventana), 20)
             .arg(medida(plano), 20)
             .arg(mediana(ventana) / mediana(plano), 6, 'f', 2);
  out.flush();
  return true;
}

// Every article's cost + 1 to its sales rows, as a purchase list linked to
// the master sends it: the cost statement alone, or with the margins.
bool rondasCompra(const QString& titulo, int runs, DB_Dll& db) {
  QList<std::pair<QString, vb::Currency>> costos;
  {
    ado::Recordset rs = db.gCnn().Execute(QStringLiteral("SELECT IDARTICULO, COSTO FROM V_MA_ARTICULOS"));
    for (; !rs.Eof(); rs.MoveNext())
      costos.append({rs(0).Value().toString(), rs(1).Value().toCurrency() + vb::Currency::fromInt(1)});
  }
  const QString conMargen = QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE TIPOLISTA = 'V' AND UTILIDAD <> 0");
  std::vector<double> solo, margenes;
  for (int r = 0; r <= runs; ++r) {
    double ts = 0, tm = 0;
    for (int lado = 0; lado < 2; ++lado) {
      db.gCnn().BeginTrans();
      QElapsedTimer t;
      t.start();
      if ((lado + r) % 2 == 0) {
        ado::Command cmd;
        cmd.setActiveConnection(db.gCnn());
        cmd.setPrepared(true);
        cmd.setCommandText(EscrituraTarifario::CostoDeCompraEnVentas());
        for (const auto& [articulo, costo] : costos)
          cmd.Execute(nullptr, {vb::Variant(costo), vb::Variant(articulo)}, ado::adExecuteNoRecords);
        ts = segundos(t);
      } else {
        CostoDeCompra compra(db, QString(), true, filanueva::ajustesConfigurados());
        for (const auto& [articulo, costo] : costos) compra.Propagar(articulo, costo);
        compra.Terminar();
        tm = segundos(t);
        if (r == 0) out << "  filas de venta con margen tras la escritura: " << contar(db, conMargen) << "\n";
      }
      db.gCnn().RollbackTrans();
    }
    if (r == 0) continue;
    solo.push_back(ts);
    margenes.push_back(tm);
  }
  out << "\n" << titulo << QStringLiteral(" (%1 artículos; %2 rondas alternadas tras una de calentamiento; mediana (mejor))\n")
                               .arg(costos.size())
                               .arg(runs);
  out << QStringLiteral("  %1 %2 %3\n")
             .arg(QStringLiteral("costo solo"), 20)
             .arg(QStringLiteral("con márgenes"), 20)
             .arg(QStringLiteral("ratio"), 7);
  out << QStringLiteral("  %1 %2 %3x\n")
             .arg(medida(solo), 20)
             .arg(medida(margenes), 20)
             .arg(mediana(margenes) / mediana(solo), 6, 'f', 2);
  out.flush();
  return true;
}

bool abrir(DB_Dll& db, const QString& servidor, const QString& base) {
  db.gServidor = servidor;
  db.gDBName = base;
  db.gUsuario = db.gUserPassWord = base;
  db.OpenServerADODB(false, 3, QString(), false, false);
  if (!db.gOpenFlag) out << "no se pudo abrir " << servidor << " " << base << "\n";
  db.gEsAdmin = true;
  return db.gOpenFlag;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Options o;
  const QStringList args = app.arguments().mid(1);
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (banco::leerOpcion(args, i, o)) continue;
    out << "uso: cost_refresh_bench [--articles N] [--runs R] [--db ARCHIVO.db] [--pg HOST:PORT] [--user U] "
           "[--password P]\n";
    return 2;
  }
  if (o.db.isEmpty()) o.db = QStringLiteral("/tmp/kt_costos_bench_%1.db").arg(o.articles);

  QTemporaryDir carpeta;
  qputenv("ZKR_HOME", carpeta.path().toLocal8Bit());
  ui::Script::enable();
  sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
  estadoConfig().gCantidadDecimales = QStringLiteral("2");
  const double memoriaInicio = memoria("VmHWM");

  if (!hacerBase(o.db, o)) return 1;
  {
    DB_Dll& db = sesion().gDB();
    const QFileInfo archivo(o.db);
    if (!abrir(db, QStringLiteral("sqlite:") + archivo.absolutePath(), archivo.completeBaseName())) return 1;
    out << "\nSQLite " << o.db << ": lista '   1' (V) de "
        << contar(db, QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO ") + kLista) << " filas\n";
    if (!rondas(QStringLiteral("SQLite: la ventana frente a sqlite3"), o.runs, db,
                [&](double* t) { return refrescoShell(o.db, t); }, QStringLiteral("sqlite3 (un shell)")))
      return 1;
    if (!rondasCompra(QStringLiteral("SQLite: costos de compra a las listas de venta"), o.runs, db)) return 1;
    db.gCnn().Close();
  }

  if (!o.pg.isEmpty()) {
    const QString base = QStringLiteral("kt_costos_bench");
    const QString target = QStringLiteral("pg:") + o.pg + u'/' + base;
    if (!hacerBase(target, o)) return 1;
    if (!o.user.isEmpty()) qputenv("KT_DB_USER", o.user.toUtf8());
    if (!o.password.isEmpty()) qputenv("KT_DB_PASSWORD", o.password.toUtf8());
    reiniciarSesion();
    DB_Dll& db = sesion().gDB();
    if (!abrir(db, QStringLiteral("pg:") + o.pg, base)) return 1;
    out << "\nPostgreSQL " << target << ": lista '   1' (V) de "
        << contar(db, QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO ") + kLista) << " filas\n";
    Psql psql(initdb::DatabaseTarget::parse(target, o.user, o.password));
    if (!rondas(QStringLiteral("PostgreSQL: la ventana frente a una sesión de psql"), o.runs, db,
                [&](double* t) { return psql.refrescar(t); }, QStringLiteral("psql")))
      return 1;
    if (!rondasCompra(QStringLiteral("PostgreSQL: costos de compra a las listas de venta"), o.runs, db)) return 1;
  }

  out << QStringLiteral("\nmemoria máxima del proceso: %1 MiB (al empezar %2 MiB); al final %3 MiB anónima, %4 MiB "
                        "de archivos mapeados\n")
             .arg(memoria("VmHWM"), 0, 'f', 1)
             .arg(memoriaInicio, 0, 'f', 1)
             .arg(memoria("RssAnon"), 0, 'f', 1)
             .arg(memoria("RssFile"), 0, 'f', 1);
  out.flush();
  estadoTarifario().ventana = nullptr;
  reiniciarSesion();
  return 0;
}
