// SQLite's page cache and memory map against a large file: the price-list grid's statements
// (a page in row order, a later page, the list's count) on one connection, as the program keeps
// it, under several PRAGMA cache_size / mmap_size settings. The settings take turns round by
// round (other work on the machine then weighs on all alike); each round opens the connection,
// warms it with one pass and times the next. Prints medians of wall and CPU time.
//
//   sqlite_cache_bench FILE.db [--rounds N]      (FILE.db from kt-initdb FILE.db --articles N)
#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <sqlite3.h>
#include <vector>

#include "platform/ado/SqliteFunctions.h"

namespace {

QTextStream out(stdout);

const char* const kPage =
    "SELECT IdArticulo, IdArticuloProveedor, CodigoBarra, DescripcionArticulo, Presentacion, DescMarca, IdUnidad, "
    "Rubro, COSTO, Utilidad, Precio1, Precio2, Precio3, Precio4, Precio5, Precio6, Precio7, Precio8, idMoneda, "
    "PoliticaPrecios, FhOfertaDesde, FhOfertaHasta, CantidadOF2, Precio9, CantidadOF3, Precio10, ID "
    "FROM VT_TARIFARIO_ARTICULOS WHERE TIPOLISTA = 'V' AND IDLISTA = '   1' ORDER BY ID LIMIT 2000 OFFSET ";
const char* const kCount = "SELECT COUNT(*) FROM VT_TARIFARIO_ARTICULOS WHERE TIPOLISTA = 'V' AND IDLISTA = '   1'";

struct Setting {
  const char* name;
  const char* pragmas;
};

double cpuNow() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Steps every row, reading every column as SQLite would hand it to the program.
bool runAll(sqlite3* db, const QByteArray& sql, long* cells) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) return false;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW)
    for (int c = 0, n = sqlite3_column_count(st); c < n; ++c) *cells += sqlite3_column_bytes(st, c);
  sqlite3_finalize(st);
  return rc == SQLITE_DONE;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2) {
    out << "uso: sqlite_cache_bench ARCHIVO.db [--rounds N]\n";
    return 2;
  }
  const QByteArray file = args.at(1).toUtf8();
  int rounds = 7;
  if (const qsizetype i = args.indexOf(QStringLiteral("--rounds")); i > 0 && i + 1 < args.size())
    rounds = std::max(1, args.at(i + 1).toInt());

  const Setting settings[] = {
      {"predeterminado (2 MB, sin mmap)", ""},
      {"cache 64 MB", "PRAGMA cache_size=-65536;"},
      {"mmap 1 GB", "PRAGMA mmap_size=1073741824;"},
      {"cache 64 MB + mmap 1 GB", "PRAGMA cache_size=-65536; PRAGMA mmap_size=1073741824;"},
  };
  const int n = int(std::size(settings));
  std::vector<std::vector<double>> wall(n), cpu(n);
  long cells = 0;
  const QByteArray statements[] = {QByteArray(kPage) + "0", QByteArray(kPage) + "60000", kCount};
  for (int r = 0; r < rounds; ++r) {
    for (int s = 0; s < n; ++s) {
      sqlite3* db = nullptr;
      if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
          !ado::SqliteFunctions::install(db, nullptr) ||
          sqlite3_exec(db, settings[s].pragmas, nullptr, nullptr, nullptr) != SQLITE_OK) {
        out << "no se pudo abrir " << file << "\n";
        return 1;
      }
      for (const QByteArray& sql : statements) runAll(db, sql, &cells);  // warm-up pass
      const auto t0 = std::chrono::steady_clock::now();
      const double c0 = cpuNow();
      for (const QByteArray& sql : statements)
        if (!runAll(db, sql, &cells)) {
          out << "falló: " << sqlite3_errmsg(db) << "\n";
          return 1;
        }
      cpu[s].push_back(cpuNow() - c0);
      wall[s].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
      sqlite3_close(db);
    }
  }
  out << "primera página + página 31 + cuenta, una conexión ya usada; medianas de " << rounds << " rondas\n";
  for (int s = 0; s < n; ++s)
    out << QStringLiteral("  %1  %2 s  (CPU %3 s)  %4x del predeterminado\n")
               .arg(QString::fromLatin1(settings[s].name), -32)
               .arg(median(wall[s]), 0, 'f', 4)
               .arg(median(cpu[s]), 0, 'f', 4)
               .arg(median(wall[s]) / median(wall[0]), 0, 'f', 2);
  return cells > 0 ? 0 : 1;
}
