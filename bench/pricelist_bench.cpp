// The price-list window over a 100,000-article sales list: "Cargar Lista"
// (header row, the list query handed to the grid, page 1 shown with the
// margins of its rows, until painted, its count then still to come, and
// until the count is in), page 10 and the last page (each shown with its
// margins), beside the same rows read plainly: page 1 by one indexed
// SELECT ... LIMIT (on PostgreSQL through the key subquery, see
// banco::consultaPagina), the later pages through the key subquery the grid sends;
// in one sqlite3 shell kept open for the whole run (the program's connection
// settings) on SQLite, in one psql session kept open on PostgreSQL (--pg).
// Rounds alternate which side goes first; the first round warms up (every
// plain statement runs once before it is timed) and is not counted. Prints
// medians, best times, ratios, the machine's load and the statements of a load.
// A second set of ratios has the plain side do all the window must show as
// well: the articles' VAT data the margins come from, read by the page's own
// statement, and on page 1 the count of the list's rows behind the page list.
//
// The SQLite database is made once by kt-initdb under /tmp and reused; the
// shell reads the same file with the program's collation loaded from libktci.
// The PostgreSQL database (kt_lista_bench_N) is made by kt-initdb unless it
// holds the articles already.
//
//   pricelist_bench [--articles N] [--runs R] [--db FILE] [--pg HOST:PORT [--user U] [--password P]]
#include "BancoComun.h"
#include "ClienteSql.h"

#include "data/DB_Dll.h"
#include "config/EstadoConfig.h"
#include "data/Sesion.h"
#include "grid/widgets/CvDbGrid.h"
#include "pricelists/EstadoTarifario.h"
#include "pricelists/widgets/FrmTarifario.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/StatementLog.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <memory>

namespace {

using banco::mediana;
using banco::medida;
using banco::out;
using banco::segundos;

struct Options : banco::Opciones {
  Options() { user = QStringLiteral("postgres"); }
  QString pgBase() const { return QStringLiteral("kt_lista_bench_%1").arg(articles); }
  QString pgTarget() const { return QStringLiteral("pg:%1/%2").arg(pg, pgBase()); }
};

const int kPagina = 2000;
const int kPaginaIntermedia = 10;

QString consultaPlana(int desde, bool pg) { return banco::consultaPagina(QStringLiteral("   1"), kPagina, desde, pg, true); }

// The same rows with what the window also has to show for them, the VAT
// data of their articles (the margins come from them), in one statement: the
// view's own join to the articles, written out on its tables, gives them too.
QString consultaPlanaConIva(int desde, bool pg) {
  const QHash<QString, QString> delArticulo{{QStringLiteral("CodigoBarra"), QStringLiteral("A.CODIGOBARRA")},
                                            {QStringLiteral("Presentacion"), QStringLiteral("A.PRESENTACION")},
                                            {QStringLiteral("DescMarca"), QStringLiteral("M.DESCRIPCION")}};
  const QString campos =
      banco::camposDeLaGrilla(pg, [&](const QString& c) { return delArticulo.value(c, QStringLiteral("T.") + c); }) +
      QStringLiteral(", A.EXENTO, A.TASAIVA FROM V_TARIFARIO T LEFT JOIN V_MA_ARTICULOS A ON A.IDARTICULO = T.IDARTICULO "
                     "LEFT JOIN V_TA_TIPOARTICULO M ON M.IDTIPO = A.IDTIPO ");
  // Page 1 as banco::consultaPagina reads it: by LIMIT on SQLite, by the keys on PostgreSQL.
  if (desde <= 0 && !pg)
    return campos + QStringLiteral("WHERE T.TIPOLISTA = 'V' AND T.IDLISTA = '   1' ORDER BY T.ID LIMIT %1").arg(kPagina);
  // The later pages through the same key subquery as the grid's.
  const QString claves = QStringLiteral("SELECT ID%1 FROM V_TARIFARIO WHERE TIPOLISTA = 'V' AND IDLISTA = '   1' "
                                        "ORDER BY ID LIMIT %2 OFFSET %3")
                             .arg(pg ? QStringLiteral(" AS kt_clave") : QString())
                             .arg(kPagina)
                             .arg(desde);
  if (pg)
    return campos + QStringLiteral("JOIN (") + claves + QStringLiteral(") kt_pagina ON T.ID = kt_pagina.kt_clave ORDER BY T.ID");
  return campos + QStringLiteral("WHERE T.ID IN (") + claves + QStringLiteral(") ORDER BY T.ID");
}

// The list's rows counted, for the page list and "Página 1 de N" the load shows.
QString conteoPlano(bool pg) { return banco::conteoLista(QStringLiteral("   1"), pg); }

struct Pasada {
  double primera = 0;  // until page 1 is painted (its count then still to come)
  double primeraConConteo = 0;  // until its count is in too
  double intermedia = 0;  // page 10, or the last of a shorter list
  int paginaIntermedia = 0;
  double ultima = 0;
  // Of each, the time until the page stood in the grid with its margins,
  // before the events that follow (the paint): what is left is the screen's.
  double primeraSinPintar = 0, intermediaSinPintar = 0, ultimaSinPintar = 0;
  int ultimaPagina = 0;
  QString margen;  // the margin cell of the first row of the last page
  // With the statement log on: the statements logged before "Cargar Lista",
  // and before page 10.
  qsizetype sentenciasAntes = 0, sentenciasPagina = 0;
};


// The plain statements in the psql session kept open: psql's own timings.
bool tiemposPsql(ClienteSql& psql, const QStringList& sentencias, std::vector<double>* tiempos) {
  const QString marca = QStringLiteral("FIN-DE-RONDA");
  QString guion = QStringLiteral("\\o /dev/null\n\\timing on\n");
  for (const QString& s : sentencias) guion += s + QStringLiteral(";\n");
  guion += QStringLiteral("\\timing off\n\\o\n\\echo ") + marca + u'\n';
  QString salida;
  if (!psql.run(guion, marca, &salida)) return false;
  const QList<double> t = ClienteSql::psqlTimes(salida);
  if (t.size() != sentencias.size()) {
    banco::out << "psql: " << salida << "\n";
    return false;
  }
  tiempos->insert(tiempos->end(), t.begin(), t.end());
  return true;
}

// One window: the list loaded (page 1), then its last page.
bool pasadaVentana(Pasada* p) {
  FrmTarifario v;
  v.resize(1400, 860);
  v.show();
  banco::asentar();
  // The code typed and the box left with Enter, as the user shows the list
  // before loading it: the box validated then is not validated again when
  // the load disables the header.
  v.activateWindow();
  v.txtFields[0]->setFocus();
  banco::asentar();
  v.txtFields[0]->setText(QStringLiteral("1"));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(v.txtFields[0], &enter);
  banco::asentar();
  QElapsedTimer t;
  t.start();
  {
    banco::MarcaEvento conteo(CvDbGrid::eventoConteo(), t);
    p->sentenciasAntes = ado::StatementLog::entries().size();
    v.cmdFiltrar_Click();
    p->primeraSinPintar = segundos(t);
    banco::asentar();
    p->primeraConConteo = segundos(t);
    p->primera = conteo.segundos(p->primeraConConteo);
  }
  if (v.CvDbGrid1->ConteoPendiente()) {
    out << "  la lista quedó sin su conteo\n";
    return false;
  }
  p->ultimaPagina = v.CvDbGrid1->UltimaPagina();
  p->paginaIntermedia = std::min(kPaginaIntermedia, p->ultimaPagina);
  p->sentenciasPagina = ado::StatementLog::entries().size();
  t.restart();
  v.CvDbGrid1->CargarPagina(std::int16_t(p->paginaIntermedia));
  p->intermediaSinPintar = segundos(t);
  banco::asentar();
  p->intermedia = segundos(t);
  t.restart();
  v.CvDbGrid1->CargarPagina(std::int16_t(p->ultimaPagina));
  p->ultimaSinPintar = segundos(t);
  banco::asentar();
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
    if (banco::leerOpcion(args, i, o)) continue;
    out << "uso: pricelist_bench [--articles N] [--runs R] [--db ARCHIVO.db] [--pg HOST:PUERTO [--user U] "
           "[--password P]]\n";
    return 2;
  }
  const bool pg = !o.pg.isEmpty();
  if (o.db.isEmpty()) o.db = QStringLiteral("/tmp/kt_grid_bench_%1.db").arg(o.articles);
  if (pg ? !banco::prepararBasePg(o.pg, o.pgBase(), o.user, o.password, o.articles) : !banco::prepararBase(o.db, o.articles)) return 1;
  std::unique_ptr<ClienteSql> psql;
  if (pg) psql = std::make_unique<ClienteSql>(initdb::DatabaseTarget::parse(o.pgTarget(), o.user, o.password), out);

  QTemporaryDir carpeta;
  const QFileInfo archivo(o.db);
  const bool abierta =
      pg ? banco::abrirSesion(QStringLiteral("pg:") + o.pg, o.pgBase(), o.user, o.password, carpeta.path())
         : banco::abrirSesion(QStringLiteral("sqlite:") + archivo.absolutePath(), archivo.completeBaseName(),
                              archivo.completeBaseName(), archivo.completeBaseName(), carpeta.path());
  if (!abierta) return 1;
  DB_Dll& db = sesion().gDB();
  sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
  estadoConfig().gCantidadDecimales = QStringLiteral("2");

  std::vector<double> vPrimera, vIntermedia, vUltima, sPrimera, sIntermedia, sUltima;
  std::vector<double> tPrimera, tIntermedia, tUltima;  // the plain side doing all the window shows
  std::vector<double> nPrimera, nIntermedia, nUltima;  // the window's, before the paint
  std::vector<double> vPrimeraConteo;  // the window's page 1 with its count in
  Pasada p;
  for (int r = 0; r <= o.runs; ++r) {
    std::vector<double> plano;
    const auto ladoPlano = [&] {
      const int intermedia = (p.paginaIntermedia - 1) * kPagina, ultima = (p.ultimaPagina - 1) * kPagina;
      const QStringList planas{consultaPlana(0, pg),
                               consultaPlana(intermedia, pg),
                               consultaPlana(ultima, pg),
                               conteoPlano(pg),
                               consultaPlanaConIva(0, pg),
                               consultaPlanaConIva(intermedia, pg),
                               consultaPlanaConIva(ultima, pg)};
      return pg ? tiemposPsql(*psql, planas, &plano) : banco::tiemposShell(o.db, planas, &plano);
    };
    // The window goes first in the first round: it tells how many pages there are.
    if (r % 2 == 1 && !ladoPlano()) return 1;
    if (!pasadaVentana(&p)) return 1;
    if (r % 2 == 0 && !ladoPlano()) return 1;
    if (r == 0) continue;
    vPrimera.push_back(p.primera);
    vPrimeraConteo.push_back(p.primeraConConteo);
    vIntermedia.push_back(p.intermedia);
    vUltima.push_back(p.ultima);
    nPrimera.push_back(p.primeraSinPintar);
    nIntermedia.push_back(p.intermediaSinPintar);
    nUltima.push_back(p.ultimaSinPintar);
    sPrimera.push_back(plano[0]);
    sIntermedia.push_back(plano[1]);
    sUltima.push_back(plano[2]);
    tPrimera.push_back(plano[3] + plano[4]);
    tIntermedia.push_back(plano[5]);
    tUltima.push_back(plano[6]);
  }

  ado::StatementLog::enable();
  ado::StatementLog::clear();
  Pasada registrada;
  pasadaVentana(&registrada);
  const QList<ado::StatementLog::Entry> sentencias = ado::StatementLog::entries();
  ado::StatementLog::disable();

  out << "\n" << (pg ? "PostgreSQL " : "SQLite ") << (pg ? o.pgTarget() : o.db) << ": " << o.articles
      << " artículos, lista '   1' de "
      << db.gCnn().Execute(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '   1'"))(0).Value().toString()
      << " filas, " << p.ultimaPagina << " páginas de " << kPagina << "; " << o.runs
      << " pasadas alternadas tras una de calentamiento, mediana (mejor); carga " << banco::carga() << "\n";
  out << "lado plano: " << (pg ? "psql" : "el shell sqlite3")
      << " en una sola sesión abierta toda la corrida, cada sentencia corrida una vez antes de medir; página 1 por "
      << (pg ? "la subconsulta de claves, como " : "SELECT ... LIMIT, ") << "las otras por la subconsulta de claves de la grilla\n\n";
  out << QStringLiteral("  %1 %2 %3 %4\n")
             .arg(QString(), -34)
             .arg(QStringLiteral("ventana"), 17)
             .arg(pg ? QStringLiteral("psql (una sesión)") : QStringLiteral("sqlite3 (shell)"), 17)
             .arg(QStringLiteral("ratio"), 6);
  const auto fila = [&](const QString& nombre, const std::vector<double>& v, const std::vector<double>& s) {
    out << QStringLiteral("  %1 %2 %3 %4x\n")
               .arg(nombre, -34)
               .arg(medida(v), 17)
               .arg(medida(s), 17)
               .arg(mediana(v) / mediana(s), 5, 'f', 2);
  };
  fila(QStringLiteral("página 1 (Cargar Lista, pintada)"), vPrimera, sPrimera);
  fila(QStringLiteral("página %1 (márgenes)").arg(p.paginaIntermedia), vIntermedia, sIntermedia);
  fila(QStringLiteral("última página (márgenes)"), vUltima, sUltima);
  out << "\nlado plano con lo que la ventana también muestra: los datos de IVA de los artículos de la página (de ellos "
         "salen los márgenes) en la misma sentencia, y en la página 1 el conteo de filas (la lista de páginas); en la "
         "misma sesión, una sentencia tras otra\n\n";
  fila(QStringLiteral("página 1 y su conteo (+ con IVA)"), vPrimeraConteo, tPrimera);
  fila(QStringLiteral("página %1 (página con IVA)").arg(p.paginaIntermedia), vIntermedia, tIntermedia);
  fila(QStringLiteral("última página (página con IVA)"), vUltima, tUltima);
  out << "\nla ventana sin la pintura: hasta que la página está en la grilla con sus márgenes, antes de los eventos "
         "que siguen (pintarla); lado plano, la página sola\n\n";
  fila(QStringLiteral("página 1 (sin pintar)"), nPrimera, sPrimera);
  fila(QStringLiteral("página %1 (sin pintar)").arg(p.paginaIntermedia), nIntermedia, sIntermedia);
  fila(QStringLiteral("última página (sin pintar)"), nUltima, sUltima);
  out << "\nmargen de la primera fila de la última página: " << p.margen << "\n";
  out << "\nsentencias de la ventana, de una carga y de las páginas 10 y última (" << sentencias.size()
      << "), con su tiempo en la capa de datos (ms; a: leída en la segunda conexión):\n";
  for (qsizetype i = 0; i < sentencias.size(); ++i) {
    if (i == registrada.sentenciasAntes) out << "  -- Cargar Lista\n";
    if (i == registrada.sentenciasPagina) out << "  -- páginas\n";
    const ado::StatementLog::Entry& e = sentencias[i];
    const QString& s = e.text;
    out << QStringLiteral("  %1 %2  ")
               .arg(e.nanos < 0 ? QStringLiteral("-") : QString::number(double(e.nanos) / 1e6, 'f', 2), 7)
               .arg(e.aside ? QStringLiteral("a") : QStringLiteral(" "))
        << (s.size() > 160 ? s.left(100) + QStringLiteral(" ... ") + s.right(55) : s) << "\n";
  }
  out.flush();
  estadoTarifario().ventana = nullptr;
  reiniciarSesion();
  return 0;
}
