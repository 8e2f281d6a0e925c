// The code-search pop-up over a 100,000-article master: one search as a
// keystroke starts it (the statement on the control's own connection and
// the list filled), for a few typed texts, beside the same SELECT in the
// sqlite3 shell. Rounds alternate control and shell; the first round warms
// up and is not counted. Also the time the window is held per keystroke
// while typing: the debounce leaves only the timer's start on each key.
//
//   busqueda_codigo_bench [--articles N] [--runs R] [--db FILE]
#include "BancoComun.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "lookup/widgets/BusquedaCodigo.h"
#include "platform/ui/ControlData.h"
#include "platform/interaction/MsgBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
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

// The statement the control sends, as the shell runs it: the pattern in
// place of the bound values.
QString consultaShell(const QString& patron) {
  return QStringLiteral("SELECT DESCRIPCION, IDARTICULO FROM V_MA_ARTICULOS WHERE (DESCRIPCION LIKE '%1' ESCAPE '!' "
                        "OR IDARTICULO LIKE '%1' ESCAPE '!') AND SUSPENDIDO = 0 ORDER BY DESCRIPCION LIMIT 100")
      .arg(patron);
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
    else if (args[i] == QLatin1String("--runs")) o.runs = std::max(1, v.toInt()), ++i;
    else if (args[i] == QLatin1String("--db")) o.db = v, ++i;
    else {
      out << "uso: busqueda_codigo_bench [--articles N] [--runs R] [--db ARCHIVO.db]\n";
      return 2;
    }
  }
  if (o.db.isEmpty()) o.db = QStringLiteral("/tmp/kt_grid_bench_%1.db").arg(o.articles);
  if (!banco::prepararBase(o.db, o.articles)) return 1;

  QTemporaryDir carpeta;
  if (!banco::abrirSesionSqlite(o.db, carpeta.path()))
    return 1;

  QWidget ventana;
  ventana.resize(600, 400);
  auto* caja = new QLineEdit(&ventana);
  caja->setGeometry(20, 20, 120, 22);
  ui::SetTag(caja, QStringLiteral("V_MA_ARTICULOS"));
  auto* bc = new lookup::BusquedaCodigo(&ventana);
  bc->setGConnString(sesion().gDB().gConnString);
  ventana.show();
  QString tabla = QStringLiteral("V_MA_ARTICULOS");
  if (!bc->BusquedaDisponible(tabla)) {
    out << "sin búsqueda para V_MA_ARTICULOS\n";
    return 1;
  }
  bc->show();

  // A common prefix (the first 100 matches come early), a rarer word and a
  // text that matches nothing (the whole table is read).
  const QStringList textos = {QStringLiteral("a"), QStringLiteral("tor"), QStringLiteral("zzzq")};
  std::vector<std::vector<double>> vControl(textos.size()), vShell(textos.size());
  std::vector<int> filas(textos.size());
  for (int r = 0; r <= o.runs; ++r) {
    for (qsizetype k = 0; k < textos.size(); ++k) {
      QElapsedTimer t;
      t.start();
      bc->Buscar = textos[k];
      bc->Busqueda();
      const double s = segundos(t);
      filas[size_t(k)] = bc->LstBusqueda->count();
      if (!bc->ErrorBusqueda().isEmpty()) {
        out << "la búsqueda falló: " << bc->ErrorBusqueda() << "\n";
        return 1;
      }
      std::vector<double> shell;
      if (!banco::tiemposShell(o.db, {consultaShell(lookup::PatronLike(textos[k]))}, &shell)) return 1;
      if (r == 0) continue;
      vControl[size_t(k)].push_back(s);
      vShell[size_t(k)].push_back(shell[0]);
    }
  }

  // Typing: the time each key holds the window, and the searches it starts.
  bc->TxtBusqueda->clear();
  QCoreApplication::processEvents();
  std::vector<double> porTecla;
  for (QChar c : QStringLiteral("tornillo")) {
    QElapsedTimer t;
    t.start();
    QTest::keyClick(bc->TxtBusqueda, c.toLatin1());
    porTecla.push_back(segundos(t));
  }
  QElapsedTimer espera;
  espera.start();
  while (bc->BusquedaPendiente()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  const double hastaLista = segundos(espera);

  out << "\n" << o.articles << " artículos; una búsqueda del control (sentencia en su conexión y lista llenada) "
      << "junto a la misma SELECT en un shell sqlite3 abierto toda la corrida; " << o.runs
      << " pasadas alternadas tras una de calentamiento, mediana (mejor); carga " << banco::carga() << "\n\n";
  out << QStringLiteral("  %1 %2 %3 %4 %5\n")
             .arg(QStringLiteral("texto"), -10)
             .arg(QStringLiteral("filas"), 6)
             .arg(QStringLiteral("control"), 22)
             .arg(QStringLiteral("sqlite3 (shell)"), 22)
             .arg(QStringLiteral("ratio"), 6);
  for (qsizetype k = 0; k < textos.size(); ++k)
    out << QStringLiteral("  %1 %2 %3 %4 %5x\n")
               .arg(textos[k], -10)
               .arg(filas[size_t(k)], 6)
               .arg(medida(vControl[size_t(k)]), 22)
               .arg(medida(vShell[size_t(k)]), 22)
               .arg(mediana(vControl[size_t(k)]) / mediana(vShell[size_t(k)]), 5, 'f', 2);
  out << "\ntipeando \"tornillo\": la ventana se retiene por tecla "
      << QString::number(*std::max_element(porTecla.begin(), porTecla.end()) * 1000, 'f', 2)
      << " ms como máximo; la lista llega " << QString::number(hastaLista * 1000, 'f', 0)
      << " ms después de la última tecla (" << bc->LstBusqueda->count() << " filas)\n";
  out << "\nsentencia del shell: " << consultaShell(lookup::PatronLike(QStringLiteral("tor"))) << "\n";
  out.flush();
  delete bc;
  reiniciarSesion();
  return 0;
}
