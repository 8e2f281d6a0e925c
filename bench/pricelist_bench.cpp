// The price-list window over a 100,000-article sales list: "Cargar Lista"
// (header row, the list query handed to the grid, page 1 shown with the
// margins of its rows) and the last page (shown with its margins), beside the
// same rows read by one plain SELECT ... LIMIT [OFFSET] in the sqlite3 shell.
// Rounds alternate window and shell; the first round warms up and is not
// counted. Prints medians, best times, ratios and the statements of a load.
//
// The database is made once by kt-initdb under /tmp and reused; the shell
// reads the same file with the program's collation loaded from libktci.
//
//   pricelist_bench [--articles N] [--runs R] [--db FILE]
#include "data/DB_Dll.h"
#include "config/EstadoConfig.h"
#include "data/Sesion.h"
#include "grid/CvDbGrid.h"
#include "pricelists/EstadoTarifario.h"
#include "pricelists/FrmTarifario.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/StatementLog.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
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

namespace {

QTextStream out(stdout);

struct Options {
  int articles = 100000;
  int runs = 5;
  QString db;
};

const int kPagina = 2000;

QString consultaPlana(int desde) {
  QString t = QStringLiteral(
      "SELECT IdArticulo, IdArticuloProveedor, CodigoBarra, DescripcionArticulo, Presentacion, DescMarca, IdUnidad, "
      "Rubro, COSTO, Utilidad, Precio1, Precio2, Precio3, Precio4, Precio5, Precio6, Precio7, Precio8, idMoneda, "
      "PoliticaPrecios, FhOfertaDesde, FhOfertaHasta, CantidadOF2, Precio9, CantidadOF3, Precio10, ID FROM "
      "VT_TARIFARIO_ARTICULOS WHERE TIPOLISTA = 'V' AND IDLISTA = '   1' ORDER BY ID LIMIT 2000");
  if (desde > 0) t += QStringLiteral(" OFFSET %1").arg(desde);
  return t;
}

double segundos(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool correr(const QString& programa, const QStringList& args, const QString& entrada, QString* salida) {
  QProcess p;
  p.start(programa, args);
  if (!p.waitForStarted()) {
    *salida = programa + QStringLiteral(": ") + p.errorString();
    return false;
  }
  p.write(entrada.toUtf8());
  p.closeWriteChannel();
  p.waitForFinished(-1);
  *salida = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool prepararBase(const Options& o) {
  if (QFileInfo::exists(o.db)) return true;
  out << "base: " << o.db << " (kt-initdb --articles " << o.articles << ") ...\n";
  out.flush();
  QString salida;
  if (correr(QStringLiteral(KT_INITDB_PROGRAM),
             {o.db, QStringLiteral("--articles"), QString::number(o.articles), QStringLiteral("--force")}, {}, &salida))
    return true;
  out << salida;
  return false;
}

// Every "Run Time: real X" the shell prints, in order.
// The shell opens the program's file with the program's collation loaded.
bool tiemposShell(const QString& base, const QStringList& sentencias, std::vector<double>* tiempos) {
  QString guion = QStringLiteral(".timer on\n.output /dev/null\n");
  for (const QString& s : sentencias) guion += s + QStringLiteral(";\n");
  QString salida;
  if (!correr(QStringLiteral("sqlite3"),
              {QStringLiteral("-bail"), QStringLiteral("-cmd"), QStringLiteral(".load " KT_KTCI_EXTENSION), base}, guion,
              &salida)) {
    out << "sqlite3: " << salida << "\n";
    return false;
  }
  auto it = QRegularExpression(QStringLiteral("Run Time: real ([0-9.]+)")).globalMatch(salida);
  while (it.hasNext()) tiempos->push_back(it.next().captured(1).toDouble());
  return tiempos->size() == std::size_t(sentencias.size());
}

struct Pasada {
  double primera = 0;
  double ultima = 0;
  int ultimaPagina = 0;
  QString margen;  // the margin cell of the first row of the last page
};

// One window: the list loaded (page 1), then its last page.
bool pasadaVentana(Pasada* p) {
  FrmTarifario v;
  v.resize(1400, 860);
  v.show();
  QCoreApplication::processEvents();
  v.txtFields[0]->setText(QStringLiteral("1"));
  QElapsedTimer t;
  t.start();
  v.cmdFiltrar_Click();
  QCoreApplication::processEvents();
  p->primera = segundos(t);
  p->ultimaPagina = v.CvDbGrid1->UltimaPagina();
  t.restart();
  v.CvDbGrid1->CargarPagina(std::int16_t(p->ultimaPagina));
  QCoreApplication::processEvents();
  p->ultima = segundos(t);
  p->margen = v.CvDbGrid1->MsFlexGrid->TextMatrix(1, 10);
  const bool ok = v.CvDbGrid1->PaginaActual() == p->ultimaPagina && ui::Script::prompts().isEmpty();
  for (const QString& s : ui::Script::prompts()) out << "  diálogo: " << s << "\n";
  ui::Script::clear();
  return ok;
}

QString medida(const std::vector<double>& v) {
  return QStringLiteral("%1 s (%2)").arg(mediana(v), 0, 'f', 3).arg(*std::min_element(v.begin(), v.end()), 0, 'f', 3);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Options o;
  const QStringList args = app.arguments().mid(1);
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString v = i + 1 < args.size() ? args[i + 1] : QString();
    if (args[i] == QLatin1String("--articles")) o.articles = v.toInt(), ++i;
    else if (args[i] == QLatin1String("--runs")) o.runs = std::max(5, v.toInt()), ++i;
    else if (args[i] == QLatin1String("--db")) o.db = v, ++i;
    else {
      out << "uso: pricelist_bench [--articles N] [--runs R>=5] [--db ARCHIVO.db]\n";
      return 2;
    }
  }
  if (o.db.isEmpty()) o.db = QStringLiteral("/tmp/kt_grid_bench_%1.db").arg(o.articles);
  if (!prepararBase(o)) return 1;

  QTemporaryDir carpeta;
  qputenv("ZKR_HOME", carpeta.path().toLocal8Bit());
  ui::Script::enable();
  CvDbGrid::setLineaComando(QStringLiteral(" ; @server=sqlite:/tmp; @dbname=bench; @usuario=ADMIN; @Password=admin;"));
  DB_Dll& db = sesion().gDB();
  const QFileInfo archivo(o.db);
  db.gServidor = QStringLiteral("sqlite:") + archivo.absolutePath();
  db.gDBName = archivo.completeBaseName();
  db.gUsuario = db.gUserPassWord = db.gDBName;
  db.OpenServerADODB(false, 3, QString(), false, false);
  if (!db.gOpenFlag) {
    out << "no se pudo abrir " << o.db << "\n";
    return 1;
  }
  db.gEsAdmin = true;
  sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
  estadoConfig().gCantidadDecimales = QStringLiteral("2");

  std::vector<double> vPrimera, vUltima, sPrimera, sUltima;
  Pasada p;
  for (int r = 0; r <= o.runs; ++r) {
    if (!pasadaVentana(&p)) return 1;
    std::vector<double> shell;
    if (!tiemposShell(o.db, {consultaPlana(0), consultaPlana((p.ultimaPagina - 1) * kPagina)}, &shell)) return 1;
    if (r == 0) continue;
    vPrimera.push_back(p.primera);
    vUltima.push_back(p.ultima);
    sPrimera.push_back(shell[0]);
    sUltima.push_back(shell[1]);
  }

  ado::StatementLog::enable();
  ado::StatementLog::clear();
  Pasada registrada;
  pasadaVentana(&registrada);
  const QStringList sentencias = ado::StatementLog::texts();
  ado::StatementLog::disable();

  out << "\n" << o.articles << " artículos, lista '   1' de "
      << db.gCnn().Execute(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '   1'"))(0).Value().toString()
      << " filas, " << p.ultimaPagina << " páginas de " << kPagina << "; " << o.runs
      << " pasadas alternadas tras una de calentamiento, mediana (mejor)\n\n";
  out << QStringLiteral("  %1 %2 %3 %4\n").arg(QString(), -34).arg(QStringLiteral("ventana"), 17).arg(QStringLiteral("sqlite3 (shell)"), 17).arg(QStringLiteral("ratio"), 6);
  out << QStringLiteral("  %1 %2 %3 %4x\n")
             .arg(QStringLiteral("página 1 (Cargar Lista, márgenes)"), -34)
             .arg(medida(vPrimera), 17)
             .arg(medida(sPrimera), 17)
             .arg(mediana(vPrimera) / mediana(sPrimera), 5, 'f', 2);
  out << QStringLiteral("  %1 %2 %3 %4x\n")
             .arg(QStringLiteral("última página (márgenes)"), -34)
             .arg(medida(vUltima), 17)
             .arg(medida(sUltima), 17)
             .arg(mediana(vUltima) / mediana(sUltima), 5, 'f', 2);
  out << "\nmargen de la primera fila de la última página: " << p.margen << "\n";
  out << "\nsentencias de una carga y de la última página (" << sentencias.size() << "):\n";
  for (const QString& s : sentencias)
    out << "  " << (s.size() > 160 ? s.left(100) + QStringLiteral(" ... ") + s.right(55) : s) << "\n";
  out.flush();
  estadoTarifario().ventana = nullptr;
  reiniciarSesion();
  return 0;
}
