#include "SqliteRound.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace ado::sqliteround {

namespace {

// What SQLite's printf adds before it cuts the digits: half of the last
// decimal (as the double it keeps), plus a small share of the value itself.
constexpr double kMitad[] = {5.0e-01, 5.0e-02, 5.0e-03, 5.0e-04, 5.0e-05, 5.0e-06, 5.0e-07};
constexpr long double kPotencia[] = {1.0L, 10.0L, 100.0L, 1000.0L, 1.0e4L, 1.0e5L, 1.0e6L};

// The double SQLite reads from the text "[-]digits" with `decimales` of its
// digits after the point: the digits as an integer, its trailing zeros taken
// off against the decimals, divided by the power of ten in long double and
// that quotient kept as a double. Zero keeps the sign of the text.
double leidoComoSqlite(bool negativo, std::int64_t digitos, int decimales) {
  if (digitos == 0) return negativo ? -0.0 : 0.0;
  while (decimales > 0 && digitos % 10 == 0) {
    digitos /= 10;
    --decimales;
  }
  if (negativo) digitos = -digitos;
  if (decimales == 0) return double(digitos);
  long double escala = 1.0L;
  for (int i = 0; i < decimales; ++i) escala *= 1.0e+1L;
  return double(digitos / escala);
}

// SQLite's own round, kept for the cases worked out there: a statement on an
// in-memory connection of its own, opened the first time one is needed. A
// connection's functions run for its own statements only, one at a time.
struct Propia {
  sqlite3* db = nullptr;
  sqlite3_stmt* sentencia = nullptr;
  bool fallo = false;

  ~Propia() {
    sqlite3_finalize(sentencia);
    sqlite3_close(db);
  }
  sqlite3_stmt* preparada() {
    if (sentencia || fallo) return sentencia;
    fallo = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, "SELECT round(?1, ?2)", -1, &sentencia, nullptr) != SQLITE_OK;
    return sentencia;
  }
};

void redondear(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // A NULL either side gives NULL (most rows of an empty column).
  const int tipo = sqlite3_value_type(argv[0]), tipoN = sqlite3_value_type(argv[1]);
  if (tipo == SQLITE_NULL || tipoN == SQLITE_NULL) return sqlite3_result_null(ctx);
  if (tipoN == SQLITE_INTEGER && (tipo == SQLITE_FLOAT || tipo == SQLITE_INTEGER)) {
    int n = sqlite3_value_int(argv[1]);
    if (n > 30) n = 30;
    if (n < 0) n = 0;
    double r = 0;
    if (directo(sqlite3_value_double(argv[0]), n, &r)) return sqlite3_result_double(ctx, r);
  }
  auto* propia = static_cast<Propia*>(sqlite3_user_data(ctx));
  sqlite3_stmt* s = propia->preparada();
  if (!s) return sqlite3_result_error(ctx, "round: no se pudo preparar el redondeo de SQLite", -1);
  sqlite3_bind_value(s, 1, argv[0]);
  sqlite3_bind_value(s, 2, argv[1]);
  if (sqlite3_step(s) == SQLITE_ROW) sqlite3_result_value(ctx, sqlite3_column_value(s, 0));
  else sqlite3_result_error(ctx, sqlite3_errmsg(propia->db), -1);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
}

}  // namespace

bool directo(double x, int n, double* resultado) {
  // A value this large has no fraction: SQLite gives it back as it is.
  if (x < -4503599627370496.0 || x > 4503599627370496.0) {
    *resultado = x;
    return true;
  }
  if (n == 0) {
    *resultado = double(std::int64_t(x + (x < 0 ? -0.5 : +0.5)));
    return true;
  }
  if (n > 6) return false;
  // SQLite prints the magnitude with the sign before it: "-0.00" reads back as -0.
  const bool negativo = x < 0.0;
  const double a = negativo ? -x : x;
  if (!(a < 1e11)) return false;
  std::uint64_t bits = 0;
  std::memcpy(&bits, &a, sizeof bits);
  const int exponente = -1023 + int((bits >> 52) & 0x7ff);
  double sumando = kMitad[n];
  if (n + exponente / 3 < 15) sumando += static_cast<long double>(a) * 3e-16;
  // The digits it prints are those of the value plus that, cut after `n`
  // decimals; a value whose cut falls next to a digit's edge is left to it
  // (its own steps in long double may land on either side).
  const long double escalado = (static_cast<long double>(a) + sumando) * kPotencia[n];
  if (!(escalado < 1e13L)) return false;
  const long double entero = std::floor(escalado);
  const long double resto = escalado - entero;
  const long double margen = 1e-6L + escalado * 1e-16L;
  if (!(resto > margen && resto < 1.0L - margen)) return false;
  *resultado = leidoComoSqlite(negativo, std::int64_t(entero), n);
  return true;
}

int install(sqlite3* db) {
  return sqlite3_create_function_v2(
      db, "round", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, new Propia, redondear, nullptr, nullptr,
      [](void* p) { delete static_cast<Propia*>(p); });
}

}  // namespace ado::sqliteround
