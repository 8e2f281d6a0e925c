// Paging of the grid over a large price list: a CvDbGrid on an offscreen
// window, set up as the price-list window sets it (page size 2000, key ID,
// fixed column widths) over the price-list query on VT_TARIFARIO_ARTICULOS,
// times LoadCvDBGrid (the first page, shown), a later page and the last page
// chosen through the page navigation; page 1 until it is painted (its count
// still to come) and until its count is in. Beside it, the same rows read plainly:
// the first page by one indexed SELECT ... LIMIT 2000 (on PostgreSQL through the
// key subquery, see banco::consultaPagina), the later ones through the key
// subquery the grid sends; in one sqlite3 shell kept open for the whole run
// (".timer on", the program's connection settings) on SQLite, in one psql
// session kept open for the whole run ("\timing") on PostgreSQL; each
// statement runs once there before it is timed. After one warm-up round of each, the two sides alternate round
// by round; prints medians and best times, the ratios, the grid's memory and
// its statements one by one. Page 1 is compared a second time with the
// plain side also counting the list's rows, as the grid's first page does
// for "Página 1 de N". On SQLite, as a control with the database's own
// collation, the same plain SELECT through libsqlite3 in this process, in
// the same rounds.
//
// The database is made once by kt-initdb (a SQLite file under /tmp, or the
// PostgreSQL database kt_grid_bench_<articles>) and reused; the shell reads
// the same file with the program's collation loaded from libktci.
//
//   grid_paging_bench [--articles N] [--runs R] [--page P] [--db FILE] [--oculta]
//                     [--pg HOST:PORT [--user U] [--password P]]
//
// The later page is P, or page 10 (the last page when the list has fewer).
// --oculta leaves the window hidden, so that the difference shows what
// painting costs.
#include "BancoComun.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/widgets/CvDbGrid.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SqliteFunctions.h"
#include "platform/ado/StatementLog.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>
#include <algorithm>
#include <sqlite3.h>

namespace {

using banco::correr;
using banco::mediana;
using banco::medida;
using banco::out;
using banco::segundos;

struct Options : banco::Opciones {
  Options() { user = QStringLiteral("postgres"); }
  int page = 0;  // 0: page 10, or the last page when there are fewer
  int pageSize = 2000;
  bool oculta = false;  // the window never shown: nothing is painted
  QString pgBase() const { return QStringLiteral("kt_grid_bench_%1").arg(articles); }
};

const QString kLista = QStringLiteral("   1");


// The plain read asks for the same columns with the same conversions as the
// grid's page statement once translated for the engine (rounded decimals,
// dates as texts): the engine does the same work on both sides.
QString consultaPlana(int limite, int desde, bool pg) { return banco::consultaPagina(kLista, limite, desde, pg, true); }

// A line of /proc/self/status in MiB ("VmHWM" peak, "VmRSS" now); -1 where
// the system has no such file.
double memoriaMiB(const char* clave) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QString prefijo = QString::fromLatin1(clave) + u':';
  for (const QByteArray& linea : f.readAll().split('\n')) {
    const QString l = QString::fromLatin1(linea);
    if (l.startsWith(prefijo)) return l.mid(prefijo.size()).remove(QStringLiteral("kB")).trimmed().toDouble() / 1024;
  }
  return -1;
}

QString mib(double v) { return v < 0 ? QStringLiteral("n/a") : QString::number(v, 'f', 1) + QStringLiteral(" MiB"); }

QStringList argumentosPsql(const Options& o) {
  QStringList a{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-h"), o.pgHost(), QStringLiteral("-U"), o.user,
                QStringLiteral("-d"), o.pgBase()};
  if (!o.pgPort().isEmpty()) a << QStringLiteral("-p") << o.pgPort();
  return a;
}


// One psql session for the whole run: each round sends its statements with
// their output thrown away and reads psql's own timings.
class SesionPsql {
 public:
  bool abrir(const Options& o) {
    p_.start(QStringLiteral("psql"), argumentosPsql(o));
    if (!p_.waitForStarted()) return false;
    p_.write("\\timing on\n");
    return true;
  }
  ~SesionPsql() {
    if (p_.state() == QProcess::NotRunning) return;
    p_.write("\\q\n");
    p_.closeWriteChannel();
    p_.waitForFinished(10000);
  }
  bool tiempos(const QStringList& sentencias, std::vector<double>* tiempos) {
    QString guion = QStringLiteral("\\o /dev/null\n");
    for (const QString& s : sentencias) guion += s + QStringLiteral(";\n");
    guion += QStringLiteral("\\o\n\\echo FIN-DE-RONDA\n");
    p_.write(guion.toUtf8());
    QString salida;
    while (!salida.contains(QStringLiteral("FIN-DE-RONDA\n"))) {
      if (!p_.waitForReadyRead(600000)) break;
      salida += QString::fromUtf8(p_.readAllStandardOutput());
    }
    const QString errores = QString::fromUtf8(p_.readAllStandardError());
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("Time: ([0-9.]+) ms")).globalMatch(salida);
    std::size_t n = 0;
    while (it.hasNext()) {
      tiempos->push_back(it.next().captured(1).toDouble() / 1000);
      ++n;
    }
    if (n != std::size_t(sentencias.size()) || !errores.isEmpty()) {
      out << "psql dio: " << salida << errores << "\n";
      return false;
    }
    return true;
  }

 private:
  QProcess p_;
};

struct Pagina {
  double primera = 0;  // until page 1 is painted (its count then still to come)
  double primeraConConteo = 0;  // until its count is in too
  double posterior = 0;
  double ultima = 0;
  QStringList clavesPrimera;  // ID of each row, in order
  QStringList clavesPosterior;
  QStringList clavesUltima;
  qsizetype sentenciasPrimera = 0;  // statements logged by the first page
  qsizetype sentenciasPosterior = 0;  // and by it and the later page
};

// The page's keys: the last column of the grid (the key the grid adds).
QStringList clavesGrilla(const CvDbGrid& g) {
  QStringList claves;
  const ui::FlexGrid* m = g.MsFlexGrid;
  for (int r = 1; r < m->Rows(); ++r) claves << m->TextMatrix(r, m->Cols() - 1);
  return claves;
}

// One run: a new window and grid, the first page shown, then the later page
// and the last.
bool pasadaGrilla(const Options& o, int pagina, int ultima, Pagina* p) {
  QWidget ventana;
  ventana.setObjectName(QStringLiteral("FrmPruebaTarifario"));
  ventana.resize(1150, 600);
  auto* g = new CvDbGrid(&ventana);
  g->setObjectName(QStringLiteral("CvDbGrid1"));
  g->setGeometry(0, 0, 1150, 600);
  if (!o.oculta) ventana.show();
  banco::asentar();

  QElapsedTimer t;
  t.start();
  g->pConnString = sesion().gDB().gConnString;
  g->setCamposSel(QString());
  g->setPageSize(o.pageSize);
  g->pColorIntercalado = false;
  g->setColumnas(false);
  g->setAnchoColFijo(true);
  g->setPrimaryKey(QStringLiteral("ID"));
  g->setSql(banco::consultaTarifario(kLista));
  {
    banco::MarcaEvento conteo(CvDbGrid::eventoConteo(), t);
    g->LoadCvDBGrid();
    banco::asentar();
    p->primeraConConteo = segundos(t);
    p->primera = conteo.segundos(p->primeraConConteo);
  }
  if (g->ConteoPendiente() || g->cboPagSelect->count() != g->UltimaPagina()) {
    out << "la grilla quedó sin su conteo\n";
    return false;
  }
  p->clavesPrimera = clavesGrilla(*g);
  p->sentenciasPrimera = ado::StatementLog::texts().size();

  t.restart();
  g->CargarPagina(std::int16_t(pagina));
  banco::asentar();
  p->posterior = segundos(t);
  p->clavesPosterior = clavesGrilla(*g);
  p->sentenciasPosterior = ado::StatementLog::texts().size();
  const bool posteriorOk = g->PaginaActual() == pagina;

  t.restart();
  g->CargarPagina(std::int16_t(ultima));
  banco::asentar();
  p->ultima = segundos(t);
  p->clavesUltima = clavesGrilla(*g);

  const bool ok = posteriorOk && g->PaginaActual() == ultima && ui::Script::prompts().isEmpty();
  if (!ok) {
    out << "la grilla no llegó a la página " << pagina << " (está en " << g->PaginaActual() << ")\n";
    for (const QString& s : ui::Script::prompts()) out << "  diálogo: " << s << "\n";
  }
  return ok;
}

// The plain statement through libsqlite3 on the program's own file, with its
// collation: every column of every row read as text. Fills the IDs (outside
// the time).
double lecturaDirecta(sqlite3* db, const QString& sql, QStringList* ids) {
  QElapsedTimer t;
  t.start();
  sqlite3_stmt* st = nullptr;
  const QByteArray texto = sql.toUtf8();
  if (sqlite3_prepare_v2(db, texto.constData(), int(texto.size()), &st, nullptr) != SQLITE_OK) {
    out << "sqlite: " << sqlite3_errmsg(db) << "\n";
    return -1;
  }
  const int n = sqlite3_column_count(st);
  std::vector<sqlite3_int64> claves;
  claves.reserve(4096);
  std::size_t bytes = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int c = 0; c < n; ++c) {
      const unsigned char* v = sqlite3_column_text(st, c);
      bytes += v ? std::size_t(sqlite3_column_bytes(st, c)) : 0;
    }
    claves.push_back(sqlite3_column_int64(st, n - 1));
  }
  sqlite3_finalize(st);
  const double s = segundos(t);
  ids->clear();
  for (const sqlite3_int64 k : claves) ids->append(QString::number(k));
  return bytes > 0 ? s : -1;
}

// Each statement the grid ran, opened again as the grid opens it and read
// through, RUNS times: the database part of the grid's time. Gives the
// best time of each, the figure least disturbed by other work on the machine.
std::vector<double> desgloseSentencias(const QStringList& sentencias, int runs) {
  DB_Dll& db = sesion().gDB();
  std::vector<double> mejores;
  out << "\nsentencias de la grilla (mejor tiempo; abiertas como las abre la grilla y leídas enteras):\n";
  for (const QString& s : sentencias) {
    std::vector<double> t;
    long filas = 0;
    for (int r = 0; r < runs; ++r) {
      QElapsedTimer reloj;
      reloj.start();
      ado::Recordset rs;
      db.AbrirRecordset(s, rs, {}, 0, 1, -1, true);
      filas = 0;
      if (rs.State() != ado::adStateClosed) {
        const int n = int(rs.Fields().Count());
        for (; !rs.Eof(); rs.MoveNext(), ++filas)
          for (int c = 0; c < n; ++c) rs(c).Value();
      }
      db.CierraRecordset(rs);
      t.push_back(segundos(reloj));
    }
    mejores.push_back(*std::min_element(t.begin(), t.end()));
    out << QStringLiteral("  %1 s  %2 filas  %3\n")
               .arg(mejores.back(), 7, 'f', 3)
               .arg(filas, 5)
               .arg(s.size() > 150 ? s.left(90) + QStringLiteral(" ... ") + s.right(55) : s);
  }
  return mejores;
}

QString razon(const std::vector<double>& grilla, const std::vector<double>& plana) {
  return QString::number(mediana(grilla) / mediana(plana), 'f', 2) + u'x';
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Options o;
  const QStringList args = app.arguments().mid(1);
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (banco::leerOpcion(args, i, o)) continue;
    const QString& a = args[i];
    const QString v = i + 1 < args.size() ? args[i + 1] : QString();
    if (a == QLatin1String("--page")) o.page = std::max(2, v.toInt()), ++i;
    else if (a == QLatin1String("--oculta")) o.oculta = true;
    else {
      out << "uso: grid_paging_bench [--articles N] [--runs R] [--page P] [--db ARCHIVO] [--oculta] "
             "[--pg HOST:PUERTO [--user U] [--password P]]\n";
      return 2;
    }
  }
  if (o.db.isEmpty()) o.db = QStringLiteral("/tmp/kt_grid_bench_%1.db").arg(o.articles);
  if (!o.db.endsWith(QLatin1String(".db"))) {
    out << "--db: el archivo debe terminar en .db\n";
    return 2;
  }
  const bool pg = !o.pg.isEmpty();
  if (pg ? !banco::prepararBasePg(o.pg, o.pgBase(), o.user, o.password, o.articles) : !banco::prepararBase(o.db, o.articles)) return 1;
  SesionPsql psql;
  if (pg && !psql.abrir(o)) {
    out << "psql no arrancó\n";
    return 1;
  }

  // The session, as the program opens it, on the file; its own program folder.
  QTemporaryDir carpeta;
  if (!banco::abrirSesion(o, o.pgBase(), carpeta.path())) return 1;
  DB_Dll& db = sesion().gDB();
  const int filasLista =
      db.gCnn().Execute(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '%1' AND TIPOLISTA = 'V'").arg(kLista))(0)
          .Value()
          .toLong();
  const int ultimaPagina = (filasLista + o.pageSize - 1) / o.pageSize;
  const int pagina = o.page > 0 ? o.page : std::min(10, ultimaPagina);
  if (pagina < 2 || pagina > ultimaPagina) {
    out << "la lista tiene " << filasLista << " filas: " << ultimaPagina << " páginas; no hay página " << pagina << "\n";
    return 2;
  }
  const auto plana = [&](const QStringList& sentencias, std::vector<double>* t) {
    return pg ? psql.tiempos(sentencias, t) : banco::tiemposShell(o.db, sentencias, t);
  };
  const double rssInicio = memoriaMiB("VmRSS");

  // Rounds of one grid run and one shell run each, so that a burst of load
  // on the machine hits both alike; the first round warms the caches (and
  // loads the fonts) and is not counted. The shell is a process of its own,
  // so the memory read afterwards is the grid's.
  const int desde = (pagina - 1) * o.pageSize;
  const int desdeUltima = (ultimaPagina - 1) * o.pageSize;
  std::vector<double> tPrimeraConteo;  // the grid's page 1 with its count in
  std::vector<double> tPrimera, tPosterior, tUltima, sPrimera, sPosterior, sUltima;
  // Page 1 with the list's count, which the grid's first page also shows ("Página 1 de N").
  std::vector<double> sPrimeraConteo;
  const QString conteo = banco::conteoLista(kLista, pg);
  // On SQLite the control: libsqlite3 here, on the file itself, with its
  // collation, in the same rounds. On PostgreSQL the plain rows' keys
  // through the session, after the rounds.
  std::vector<double> dPrimera, dPosterior, dUltima, dPrimeraConteo;
  QStringList idsPrimera, idsPosterior, idsUltima;
  sqlite3* directa = nullptr;
  if (!pg && (sqlite3_open_v2(o.db.toUtf8().constData(), &directa, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
              !ado::SqliteFunctions::install(directa, nullptr))) {
    out << "sqlite: no se pudo abrir " << o.db << "\n";
    return 1;
  }
  Pagina p;
  for (int r = 0; r <= o.runs; ++r) {
    if (!pasadaGrilla(o, pagina, ultimaPagina, &p)) return 1;
    std::vector<double> shell;
    if (!plana({consultaPlana(o.pageSize, 0, pg), consultaPlana(o.pageSize, desde, pg),
                consultaPlana(o.pageSize, desdeUltima, pg), conteo},
               &shell))
      return 1;
    if (directa) {
      const double primera = lecturaDirecta(directa, consultaPlana(o.pageSize, 0, pg), &idsPrimera);
      const double posterior = lecturaDirecta(directa, consultaPlana(o.pageSize, desde, pg), &idsPosterior);
      const double ultima = lecturaDirecta(directa, consultaPlana(o.pageSize, desdeUltima, pg), &idsUltima);
      QStringList filas;
      const double contadas = lecturaDirecta(directa, conteo, &filas);
      if (r > 0) {
        dPrimeraConteo.push_back(primera + contadas);
        dPrimera.push_back(primera);
        dPosterior.push_back(posterior);
        dUltima.push_back(ultima);
      }
    }
    if (r == 0) continue;
    tPrimera.push_back(p.primera);
    tPrimeraConteo.push_back(p.primeraConConteo);
    tPosterior.push_back(p.posterior);
    tUltima.push_back(p.ultima);
    sPrimera.push_back(shell[0]);
    sPosterior.push_back(shell[1]);
    sUltima.push_back(shell[2]);
    sPrimeraConteo.push_back(shell[0] + shell[3]);
  }
  const double rssGrilla = memoriaMiB("VmRSS");
  const double picoGrilla = memoriaMiB("VmHWM");

  // One more run with the statement log on, for the breakdown.
  ado::StatementLog::enable();
  ado::StatementLog::clear();
  Pagina registrada;
  pasadaGrilla(o, pagina, ultimaPagina, &registrada);
  const QStringList sentencias = ado::StatementLog::texts();
  ado::StatementLog::disable();

  if (directa) sqlite3_close(directa);
  if (pg) {
    for (const auto& [desdeFila, ids] :
         {std::pair{0, &idsPrimera}, std::pair{desde, &idsPosterior}, std::pair{desdeUltima, &idsUltima}}) {
      ado::Recordset rs = db.gCnn().Execute(consultaPlana(o.pageSize, desdeFila, pg));
      const int clave = int(rs.Fields().Count()) - 1;
      for (; !rs.Eof(); rs.MoveNext()) ids->append(rs(clave).Value().toString());
    }
  }

  // The grid must have shown exactly the rows of the plain reads.
  const bool mismas = p.clavesPrimera == idsPrimera && p.clavesPosterior == idsPosterior &&
                      p.clavesUltima == idsUltima && idsPrimera.size() == std::min(o.pageSize, filasLista) &&
                      idsPosterior.size() == std::min(o.pageSize, filasLista - desde) &&
                      idsUltima.size() == filasLista - desdeUltima;

  out << "\n" << (pg ? "PostgreSQL" : "SQLite") << ", " << o.articles << " artículos; lista '" << kLista << "' de "
      << filasLista << " filas; página de " << o.pageSize << "; " << o.runs << " pasadas tras una de calentamiento, mediana (mejor)"
      << "; carga " << banco::carga()
      << (o.oculta ? "; ventana oculta" : "") << "\n";
  out << "lado plano: " << (pg ? "psql" : "el shell sqlite3") << " en una sola sesión abierta toda la corrida; la página 1 "
      << (pg ? "por la subconsulta de claves, como " : "por SELECT ... LIMIT, ") << "la posterior por la subconsulta de claves de la grilla; "
      << "las mismas columnas con las mismas conversiones que la sentencia de la grilla (decimales redondeados, fechas "
      << "como texto)\n";
  out << "mismas filas que la lectura plana: " << (mismas ? "sí" : "NO") << "\n\n";
  const auto fila = [](const QString& que, const QString& g, const QString& s, const QString& rs, const QString& d,
                       const QString& rd) {
    out << QStringLiteral("  %1 %2 %3 %4 %5 %6\n").arg(que, -30).arg(g, 17).arg(s, 17).arg(rs, 6).arg(d, 17).arg(rd, 6);
  };
  const auto control = [&](const std::vector<double>& v, const std::vector<double>& g) {
    return pg ? std::pair{QString(), QString()} : std::pair{medida(v), razon(g, v)};
  };
  fila({}, QStringLiteral("grilla"), pg ? QStringLiteral("psql (una sesión)") : QStringLiteral("sqlite3 (shell)"),
       QStringLiteral("ratio"), pg ? QString() : QStringLiteral("libsqlite3"), pg ? QString() : QStringLiteral("ratio"));
  fila(QStringLiteral("primera página (pintada)"), medida(tPrimera), medida(sPrimera), razon(tPrimera, sPrimera),
       control(dPrimera, tPrimera).first, control(dPrimera, tPrimera).second);
  fila(QStringLiteral("  y su conteo (\"de N\")"), medida(tPrimeraConteo), medida(sPrimeraConteo),
       razon(tPrimeraConteo, sPrimeraConteo), control(dPrimeraConteo, tPrimeraConteo).first,
       control(dPrimeraConteo, tPrimeraConteo).second);
  fila(QStringLiteral("página %1 (navegación)").arg(pagina), medida(tPosterior), medida(sPosterior),
       razon(tPosterior, sPosterior), control(dPosterior, tPosterior).first, control(dPosterior, tPosterior).second);
  fila(QStringLiteral("última página %1 (navegación)").arg(ultimaPagina), medida(tUltima), medida(sUltima),
       razon(tUltima, sUltima), control(dUltima, tUltima).first, control(dUltima, tUltima).second);
  out << "\nmemoria: residente tras abrir la sesión " << mib(rssInicio) << ", tras " << o.runs << " pasadas "
      << mib(rssGrilla) << ", pico " << mib(picoGrilla)
      << (pg ? "" : " (con la caché de la conexión directa de control, hasta 2 MiB)") << "\n";

  const std::vector<double> porSentencia = desgloseSentencias(sentencias, o.runs);
  double sqlPrimera = 0, sqlPosterior = 0, sqlUltima = 0;
  for (std::size_t i = 0; i < porSentencia.size(); ++i)
    (qsizetype(i) < registrada.sentenciasPrimera     ? sqlPrimera
     : qsizetype(i) < registrada.sentenciasPosterior ? sqlPosterior
                                                     : sqlUltima) += porSentencia[i];
  const auto mejor = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
  out << QStringLiteral("\nmejores tiempos: primera página %1 s, de ellos %2 s en sus %3 sentencias y %4 s en lo demás "
                        "(controles, volcado, dibujo)\n")
             .arg(mejor(tPrimera), 0, 'f', 3)
             .arg(sqlPrimera, 0, 'f', 3)
             .arg(registrada.sentenciasPrimera)
             .arg(mejor(tPrimera) - sqlPrimera, 0, 'f', 3);
  out << QStringLiteral("                 página %1 %2 s, de ellos %3 s en sus sentencias y %4 s en lo demás\n")
             .arg(pagina)
             .arg(mejor(tPosterior), 0, 'f', 3)
             .arg(sqlPosterior, 0, 'f', 3)
             .arg(mejor(tPosterior) - sqlPosterior, 0, 'f', 3);
  out << QStringLiteral("                 última página %1 s, de ellos %2 s en sus sentencias y %3 s en lo demás\n")
             .arg(mejor(tUltima), 0, 'f', 3)
             .arg(sqlUltima, 0, 'f', 3)
             .arg(mejor(tUltima) - sqlUltima, 0, 'f', 3);
  out.flush();
  reiniciarSesion();
  return mismas ? 0 : 1;
}
