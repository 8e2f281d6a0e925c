// The rows of one page of the price-list grid through the data layer: the
// statement the grid reads its first page with (2,000 rows of
// VT_TARIFARIO_ARTICULOS, taken from the statement log of one grid load), opened
// into a forward-only read-only Recordset as the grid opens it, every field's
// value of every row read. Beside it the same statement, as the data layer
// translated it, stepped plainly in this process: on SQLite through libsqlite3
// on the same file with the program's collation (each column read with its
// own type), on PostgreSQL through libpq (PQexec, PQgetvalue of every cell).
// Both sides keep one connection for the whole run and run the statement once
// before the timing; then they take turns round by round; medians (best).
//
// The data layer's time is split into the open (the statement run and its
// rows taken into the recordset's buffer) and the walk (every Value()).
//
// The database is grid_paging_bench's (a SQLite file under /tmp, or the
// PostgreSQL database kt_grid_bench_<articles>), made by kt-initdb when missing.
//
//   page_rows_bench [--articles N] [--runs R] [--db FILE] [--pg HOST:PORT [--user U] [--password P]]
#include "BancoComun.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/widgets/CvDbGrid.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionCore.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SqliteFunctions.h"
#include "platform/ado/StatementLog.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {

using banco::correr;
using banco::mediana;
using banco::out;
using banco::segundos;

struct Options : banco::Opciones {
  Options() { user = QStringLiteral("postgres"); }
  QString pgBase() const { return QStringLiteral("kt_grid_bench_%1").arg(articles); }
  QByteArray pgConninfo() const {
    QString s = QStringLiteral("host=%1 dbname=%2 user=%3").arg(pgHost(), pgBase(), user);
    if (!pgPort().isEmpty()) s += QStringLiteral(" port=") + pgPort();
    if (!password.isEmpty()) s += QStringLiteral(" password=") + password;
    return s.toUtf8();
  }
};



// One grid load with the statement log on: the statements it sent.
QStringList sentenciasDeLaGrilla() {
  ado::StatementLog::enable();
  ado::StatementLog::clear();
  {
    QWidget ventana;
    auto* g = new CvDbGrid(&ventana);
    g->pConnString = sesion().gDB().gConnString;
    g->setCamposSel(QString());
    g->setPageSize(2000);
    g->pColorIntercalado = false;
    g->setColumnas(false);
    g->setAnchoColFijo(true);
    g->setPrimaryKey(QStringLiteral("ID"));
    g->setSql(banco::consultaTarifario(QStringLiteral("   1")));
    g->LoadCvDBGrid();
    banco::asentar();
  }
  const QStringList s = ado::StatementLog::texts();
  ado::StatementLog::disable();
  return s;
}

// What a read gives back, to tell that both sides read the same cells.
struct Lectura {
  long filas = 0;
  long celdas = 0;  // not null
  long fallos = 0;  // minor page faults of the process during the read: memory touched for the first time
};

long fallosMenores() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

// The data layer: the recordset opened as the grid opens it, every value read.
Lectura leerRecordset(const QString& sql, double* abrir, double* recorrer) {
  DB_Dll& db = sesion().gDB();
  Lectura l;
  const long f0 = fallosMenores();
  QElapsedTimer t;
  t.start();
  ado::Recordset rs;
  db.AbrirRecordset(sql, rs, {}, 0, 1, -1, true);
  *abrir = segundos(t);
  t.restart();
  if (rs.State() != ado::adStateClosed) {
    const int n = int(rs.Fields().Count());
    for (; !rs.Eof(); rs.MoveNext(), ++l.filas)
      for (int c = 0; c < n; ++c)
        if (!rs(c).Value().isNull()) ++l.celdas;
  }
  *recorrer = segundos(t);
  db.CierraRecordset(rs);
  l.fallos = fallosMenores() - f0;
  return l;
}

// libsqlite3: each column read with the type it has in the row.
Lectura leerSqlite(sqlite3* db, const QByteArray& sql, double* tiempo) {
  Lectura l;
  const long f0 = fallosMenores();
  QElapsedTimer t;
  t.start();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
    out << "sqlite: " << sqlite3_errmsg(db) << "\n";
    *tiempo = -1;
    return l;
  }
  const int n = sqlite3_column_count(st);
  std::int64_t suma = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    ++l.filas;
    for (int c = 0; c < n; ++c) {
      switch (sqlite3_column_type(st, c)) {
        case SQLITE_NULL: continue;
        case SQLITE_INTEGER: suma += sqlite3_column_int64(st, c); break;
        case SQLITE_FLOAT: suma += std::int64_t(sqlite3_column_double(st, c)); break;
        case SQLITE_BLOB: suma += sqlite3_column_bytes(st, c); break;
        default:
          suma += sqlite3_column_text(st, c)[0];
          suma += sqlite3_column_bytes(st, c);
          break;
      }
      ++l.celdas;
    }
  }
  sqlite3_finalize(st);
  *tiempo = segundos(t);
  l.fallos = fallosMenores() - f0;
  if (suma == 42) out << "";  // keeps the reads
  return l;
}

// libpq: the result whole, every cell's text.
Lectura leerPg(PGconn* c, const QByteArray& sql, double* tiempo) {
  Lectura l;
  const long f0 = fallosMenores();
  QElapsedTimer t;
  t.start();
  PGresult* r = PQexec(c, sql.constData());
  if (PQresultStatus(r) != PGRES_TUPLES_OK) {
    out << "pg: " << PQresultErrorMessage(r) << "\n";
    PQclear(r);
    *tiempo = -1;
    return l;
  }
  const int filas = PQntuples(r);
  const int n = PQnfields(r);
  std::int64_t suma = 0;
  for (int f = 0; f < filas; ++f) {
    for (int c = 0; c < n; ++c) {
      if (PQgetisnull(r, f, c)) continue;
      suma += PQgetvalue(r, f, c)[0] + PQgetlength(r, f, c);
      ++l.celdas;
    }
  }
  l.filas = filas;
  PQclear(r);
  *tiempo = segundos(t);
  l.fallos = fallosMenores() - f0;
  if (suma == 42) out << "";
  return l;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Options o;
  o.runs = 15;
  const QStringList args = app.arguments().mid(1);
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (banco::leerOpcion(args, i, o)) continue;
    out << "uso: page_rows_bench [--articles N] [--runs R] [--db ARCHIVO] [--pg HOST:PUERTO [--user U] [--password P]]\n";
    return 2;
  }
  if (o.db.isEmpty()) o.db = QStringLiteral("/tmp/kt_grid_bench_%1.db").arg(o.articles);
  const bool pg = !o.pg.isEmpty();
  if (pg ? !banco::prepararBasePg(o.pg, o.pgBase(), o.user, o.password, o.articles) : !banco::prepararBase(o.db, o.articles)) return 1;

  QTemporaryDir carpeta;
  if (!banco::abrirSesion(o, o.pgBase(), carpeta.path())) return 1;

  // The grid's page read: of the statements of one load, the one giving the most cells.
  QString sentencia;
  long masCeldas = -1;
  for (const QString& s : sentenciasDeLaGrilla()) {
    double a = 0, b = 0;
    const Lectura l = leerRecordset(s, &a, &b);
    if (l.celdas > masCeldas) masCeldas = l.celdas, sentencia = s;
  }
  const ado::TranslatedBatch traducida = sesion().gDB().gCnn().core()->translate(sentencia);
  if (!traducida.ok() || traducida.statements.size() != 1) {
    out << "la sentencia no se tradujo a una sola: " << traducida.error << "\n";
    return 1;
  }
  const QByteArray plana = traducida.statements.first().toUtf8();

  // The plain connection takes SQLite's connection mutex on every call only
  // when the program's connection does (Qt's driver opens it without one).
  int mutexPrograma = SQLITE_OPEN_FULLMUTEX;
  if (!pg) {
    const QVariant h = sesion().gDB().gCnn().core()->db().driver()->handle();
    if (qstrcmp(h.typeName(), "sqlite3*") == 0 && !sqlite3_db_mutex(*static_cast<sqlite3* const*>(h.constData())))
      mutexPrograma = SQLITE_OPEN_NOMUTEX;
    out << "conexión del programa " << (mutexPrograma == SQLITE_OPEN_NOMUTEX ? "sin" : "con")
        << " mutex de SQLite; la plana igual\n";
  }
  sqlite3* directa = nullptr;
  PGconn* pq = nullptr;
  if (pg) {
    pq = PQconnectdb(o.pgConninfo().constData());
    if (PQstatus(pq) != CONNECTION_OK) {
      out << "pg: " << PQerrorMessage(pq) << "\n";
      return 1;
    }
  } else if (sqlite3_open_v2(o.db.toUtf8().constData(), &directa, SQLITE_OPEN_READONLY | mutexPrograma, nullptr) !=
                 SQLITE_OK ||
             !ado::SqliteFunctions::install(directa, nullptr)) {
    out << "sqlite: no se pudo abrir " << o.db << "\n";
    return 1;
  }
  const auto llana = [&](double* t) { return pg ? leerPg(pq, plana, t) : leerSqlite(directa, plana, t); };

  std::vector<double> tCapa, tAbrir, tRecorrer, tPlano, fCapa, fPlano;
  Lectura capa, plano;
  for (int r = 0; r <= o.runs; ++r) {
    double a = 0, b = 0, p = 0;
    // Each side first in turn.
    if (r % 2) {
      capa = leerRecordset(sentencia, &a, &b);
      plano = llana(&p);
    } else {
      plano = llana(&p);
      capa = leerRecordset(sentencia, &a, &b);
    }
    if (p < 0) return 1;
    if (r == 0) continue;  // both warm now
    tAbrir.push_back(a);
    tRecorrer.push_back(b);
    tCapa.push_back(a + b);
    tPlano.push_back(p);
    fCapa.push_back(double(capa.fallos));
    fPlano.push_back(double(plano.fallos));
  }
  if (directa) sqlite3_close(directa);
  if (pq) PQfinish(pq);

  const bool mismas = capa.filas == plano.filas && capa.celdas == plano.celdas && capa.filas > 0;
  out << "\n" << (pg ? "PostgreSQL" : "SQLite") << ", " << o.articles << " artículos; " << o.runs
      << " pasadas alternadas tras una de calentamiento, mediana (mejor); carga " << banco::carga() << "\n";
  out << "sentencia: " << (sentencia.size() > 160 ? sentencia.left(100) + " ... " + sentencia.right(55) : sentencia)
      << "\n";
  out << "filas " << capa.filas << ", celdas no nulas " << capa.celdas << "; iguales a la lectura plana: "
      << (mismas ? "sí" : "NO") << " (plana: " << plano.filas << " filas, " << plano.celdas << " celdas)\n\n";
  // In milliseconds: a page takes a few.
  const auto fila = [](const QString& que, const std::vector<double>& v) {
    out << QStringLiteral("  %1 %2 ms (%3)\n")
               .arg(que, -44)
               .arg(mediana(v) * 1000, 7, 'f', 2)
               .arg(*std::min_element(v.begin(), v.end()) * 1000, 0, 'f', 2);
  };
  fila(QStringLiteral("capa de datos (abrir + recorrer)"), tCapa);
  fila(QStringLiteral("  abrir (sentencia y filas al búfer)"), tAbrir);
  fila(QStringLiteral("  recorrer (Value() de cada campo)"), tRecorrer);
  fila(pg ? QStringLiteral("libpq (PQexec, PQgetvalue)") : QStringLiteral("libsqlite3 (step, columnas)"), tPlano);
  out << QStringLiteral("  fallos de página menores por lectura (mediana): capa %1, plana %2\n")
             .arg(mediana(fCapa))
             .arg(mediana(fPlano));
  out << QStringLiteral("  razón capa / plana: %1x\n").arg(mediana(tCapa) / mediana(tPlano), 0, 'f', 2);
  out.flush();
  reiniciarSesion();
  return mismas ? 0 : 1;
}
