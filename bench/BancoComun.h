#pragma once
// What the benchmarks over a price list share: timing and medians, a child
// program run to its end, the database made once by kt-initdb, the plain
// SELECT of a page of the sales list and its times in the sqlite3 shell,
// and the session opened as the program opens it.
#include <QElapsedTimer>
#include <QHash>
#include <QVariant>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace banco {

extern QTextStream out;  // standard output

// The options the benchmarks over the demo catalogue share.
struct Opciones {
  int articles = 100000;
  int runs = 5;
  QString db;  // the SQLite file
  QString pg;  // HOST:PORT of a PostgreSQL server: the run is made there
  QString user;
  QString password;
  QString pgHost() const { return pg.section(u':', 0, 0); }
  QString pgPort() const { return pg.section(u':', 1, 1); }
};

// Takes args[i] when it is one of the shared options (--articles N, --runs R
// (5 unless given; CTest's check of the bench runs 1), --db FILE, --pg HOST:PORT, --user U, --password P), moving i
// past its value; false for any other argument.
bool leerOpcion(const QStringList& args, qsizetype& i, Opciones& o);
// Every argument: the shared options and one of the bench's own, `propia N`
// into `valor`. Any other argument prints `uso` and gives false.
bool leerOpciones(const QStringList& args, Opciones& o, QLatin1String propia, int* valor, const char* uso);

// Kilobytes of a line of /proc/self/status ("RssAnon:", "VmRSS:"); 0 elsewhere.
long memoriaKb(const char* clave);

// The peak of the process's anonymous resident memory (the heap: the
// program's own data and SQLite's page cache; not the mapped database file)
// above what it held when this was made. A thread of its own samples it every
// few milliseconds, so that a command that keeps the event loop busy is
// measured whole. Free memory the allocator kept from earlier work is given
// back first: reused, it would hide the growth.
class PicoMemoria {
 public:
  PicoMemoria();
  ~PicoMemoria();
  PicoMemoria(const PicoMemoria&) = delete;
  PicoMemoria& operator=(const PicoMemoria&) = delete;
  long crecimientoKb();  // stops the sampling

 private:
  long base_;
  std::atomic<long> pico_;
  std::atomic<bool> fin_{false};
  std::thread muestreo_;
};

double segundos(const QElapsedTimer& t);
// Processor time (user and system) the process has used, in seconds: beside
// the clock, it shows what the machine's other load does not.
double segundosCpu();
// Delivers events until a pass delivers none: the paint a step schedules, and
// what that paint schedules in turn, counts in the step's own time.
void asentar();
double mediana(std::vector<double> v);  // 0 for none

// The seconds on `reloj` when the first event of `tipo` is delivered, before
// it is handled: everything the event loop had before it (the paint of a
// page shown before its count) is in, what that event does is not. Watches
// the whole application while it lives.
class MarcaEvento : public QObject {
 public:
  MarcaEvento(int tipo, const QElapsedTimer& reloj);
  ~MarcaEvento() override;
  bool vista() const { return vista_; }
  // The mark, or `sinMarca` when no such event came.
  double segundos(double sinMarca) const { return vista_ ? segundos_ : sinMarca; }
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  int tipo_;
  const QElapsedTimer& reloj_;
  bool vista_ = false;
  double segundos_ = 0;
};
// The machine's load averages over 1, 5 and 15 minutes ("/proc/loadavg"):
// beside every ratio, since other work on the machine slows one side or the other.
QString carga();
QString medida(const std::vector<double>& v);  // "median s (best s)"

// Runs the program with `entrada` on its standard input; both outputs in
// `salida`. True when it ended normally with code 0.
bool correr(const QString& programa, const QStringList& args, const QString& entrada, QString* salida);

// The SQLite database of `articulos` articles at `archivo`, made by kt-initdb
// in its own process (its memory does not count here) unless it is there.
bool prepararBase(const QString& archivo, int articulos);

// The PostgreSQL database `base` on `servidor` (HOST[:PORT]) with at least
// `articulos` articles, made by kt-initdb unless it holds them already.
bool prepararBasePg(const QString& servidor, const QString& base, const QString& usuario, const QString& clave,
                    int articulos);

// The price-list window's query for the sales list `lista`, as it gives it
// to the grid.
QString consultaTarifario(const QString& lista);

// The rows of a page of the sales list `lista` (its columns as the grid
// shows them, ID last) by one plain indexed SELECT ... LIMIT [OFFSET].
QString consultaPlana(const QString& lista, int limite, int desde);

// One sqlite3 shell kept open on the program's file for the whole run, with
// the program's collation (libktci) and the settings the program gives its
// connection (WAL, page cache, memory map): the plain side of a benchmark is
// as warm as the program's own session. `guion` runs to its end; the shell's
// output comes back in `salida`.
bool shell(const QString& base, const QString& guion, QString* salida);
// The same, its output dropped, with the seconds it took by the clock.
bool shellCronometrado(const QString& base, const QString& guion, double* segundos);

// The plain side of a write on SQLite as a program on libsqlite3 writes it:
// one connection kept open on the program's file for the whole run, with
// the program's settings (WAL, synchronous NORMAL, foreign keys, page cache,
// memory map) and its collation; statements prepared once and kept, each
// INSERT row bound to its prepared statement and stepped.
class SqliteDirecta {
 public:
  explicit SqliteDirecta(const QString& archivo);
  ~SqliteDirecta();
  SqliteDirecta(const SqliteDirecta&) = delete;
  SqliteDirecta& operator=(const SqliteDirecta&) = delete;
  bool abierta() const { return db_ != nullptr; }
  // Runs `sql` with `valores` bound (a null QVariant binds NULL, numbers
  // bind as numbers, the rest as text), stepping through every row it gives
  // and reading each column as text. The statement is prepared the first
  // time its text is seen. False, with the error written out, on failure.
  bool ejecutar(const QString& sql, const QVariantList& valores = {});
  // Rows the last ejecutar read.
  long filas() const { return filas_; }

 private:
  ::sqlite3* db_ = nullptr;
  QHash<QString, ::sqlite3_stmt*> preparadas_;
  long filas_ = 0;
};

// Every "Run Time: real X" the sqlite3 shell prints for the statements, in
// order, in the shell kept open on `base` (shell above); a statement that
// shell has not run yet runs once first, untimed.
bool tiemposShell(const QString& base, const QStringList& sentencias, std::vector<double>* tiempos);

// The rows of the same page as the grid reads them: page 1 on SQLite by one
// plain indexed SELECT ... LIMIT; a later one, and on PostgreSQL page 1 too,
// through the key subquery the grid sends (the keys of the page found on
// V_TARIFARIO, the view's rows by those keys: "ID IN (...)" on SQLite, a join
// on PostgreSQL). On a large list PostgreSQL plans the plain LIMIT as a
// parallel scan whose workers take longer to start than the page to read
// (0.3-0.5 s against 0.03-0.05 s at a million articles, equal at 100,000). `comoLaGrilla`: the
// columns carry the conversions the grid's page statement asks the engine
// for (its decimals rounded to two places, its dates as dd/mm/yyyy texts),
// so that the plain read does the engine's work the grid's does.
QString consultaPagina(const QString& lista, int limite, int desde, bool pg, bool comoLaGrilla = false);

// The select list of the grid's page statement as the engine receives it
// ("SELECT ..., ID"): the probe shows COSTO, Utilidad and the last four
// numbers as decimal(14,2) and the offer dates as dd/mm/yyyy texts, and the
// grid asks the engine for those conversions. Each of the view's columns is
// named through `columna` when one is given (the same list read from the
// view's own tables).
QString camposDeLaGrilla(bool pg, const std::function<QString(const QString&)>& columna = {});

// The sales list's rows counted, for the page list and "Página 1 de N" a
// first page shows: the count the grid sends (on PostgreSQL the database's
// own function, faster than COUNT(*) over the collated columns).
QString conteoLista(const QString& lista, bool pg);

// The session on the database as the program opens it (dialogs scripted,
// `carpeta` as the program folder, an administrator); false when it did
// not open.
bool abrirSesion(const QString& servidor, const QString& base, const QString& usuario, const QString& clave,
                 const QString& carpeta);

// The same on the SQLite file `archivo` (its name as base and login).
bool abrirSesionSqlite(const QString& archivo, const QString& carpeta);

// A fresh session on the PostgreSQL database `base` of the server `o.pg`, with
// the run's login (`base` as the program's user and password, as kt-initdb
// made it) and an administrator logged in.
bool abrirSesionPg(const Opciones& o, const QString& base, const QString& carpeta);

// The same on the run's database: `o.db` on SQLite, `basePg` on the
// PostgreSQL server `o.pg` when one is given.
bool abrirSesion(const Opciones& o, const QString& basePg, const QString& carpeta);

}  // namespace banco
