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
#include "BancoComun.h"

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
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

namespace {

using banco::mediana;
using banco::medida;
using banco::out;
using banco::segundos;

struct Options {
  int articles = 100000;
  int runs = 5;
  QString db;
};

const int kPagina = 2000;

QString consultaPlana(int desde) { return banco::consultaPlana(QStringLiteral("   1"), kPagina, desde); }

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
  // The code typed and the box left, as the user shows the list before loading it.
  v.txtFields[0]->setText(QStringLiteral("1"));
  v.CampoValida(v.txtFields[0]);
  QCoreApplication::processEvents();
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
  const ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  const bool cargada = g.Rows() > 1 && g.Cols() > 10;
  if (cargada) p->margen = g.TextMatrix(1, 10);
  else out << "  la grilla quedó vacía (" << g.Rows() << " filas, " << g.Cols() << " columnas)\n";
  const bool ok = cargada && v.CvDbGrid1->PaginaActual() == p->ultimaPagina && ui::Script::prompts().isEmpty();
  for (const QString& s : ui::Script::prompts()) out << "  diálogo: " << s << "\n";
  ui::Script::clear();
  return ok;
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
  if (!banco::prepararBase(o.db, o.articles)) return 1;

  QTemporaryDir carpeta;
  const QFileInfo archivo(o.db);
  if (!banco::abrirSesion(QStringLiteral("sqlite:") + archivo.absolutePath(), archivo.completeBaseName(),
                          archivo.completeBaseName(), archivo.completeBaseName(), carpeta.path()))
    return 1;
  DB_Dll& db = sesion().gDB();
  sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
  estadoConfig().gCantidadDecimales = QStringLiteral("2");

  std::vector<double> vPrimera, vUltima, sPrimera, sUltima;
  Pasada p;
  for (int r = 0; r <= o.runs; ++r) {
    if (!pasadaVentana(&p)) return 1;
    std::vector<double> shell;
    if (!banco::tiemposShell(o.db, {consultaPlana(0), consultaPlana((p.ultimaPagina - 1) * kPagina)}, &shell)) return 1;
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
