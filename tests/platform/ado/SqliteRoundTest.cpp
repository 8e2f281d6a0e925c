// round(x, n) on our SQLite connections against SQLite's own, bit for bit:
// money read through CONVERT(decimal) and every stored rounding depend on it.
#include "platform/ado/SqliteFunctions.h"
#include "platform/ado/SqliteRound.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

namespace {

// One connection with SQLite's own round, one with ours; each value bound as
// the statement would bind it, the two results compared by type and bits.
class Redondeo : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &suya_), SQLITE_OK);
    ASSERT_EQ(sqlite3_open(":memory:", &nuestra_), SQLITE_OK);
    ASSERT_TRUE(ado::SqliteFunctions::install(nuestra_, nullptr));
    ASSERT_EQ(sqlite3_prepare_v2(suya_, "SELECT round(?1, ?2)", -1, &deSuya_, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_prepare_v2(nuestra_, "SELECT round(?1, ?2)", -1, &deNuestra_, nullptr), SQLITE_OK);
  }
  void TearDown() override {
    sqlite3_finalize(deSuya_);
    sqlite3_finalize(deNuestra_);
    sqlite3_close(suya_);
    sqlite3_close(nuestra_);
  }

  struct Resultado {
    int tipo = SQLITE_NULL;
    double valor = 0;
    bool operator==(const Resultado& o) const {
      return tipo == o.tipo && std::memcmp(&valor, &o.valor, sizeof valor) == 0;
    }
  };
  using Enlace = std::function<void(sqlite3_stmt*)>;
  static Resultado correr(sqlite3_stmt* s, const Enlace& x, const Enlace& n) {
    x(s);
    n(s);
    Resultado r;
    if (sqlite3_step(s) == SQLITE_ROW) {
      r.tipo = sqlite3_column_type(s, 0);
      if (r.tipo == SQLITE_FLOAT || r.tipo == SQLITE_INTEGER) r.valor = sqlite3_column_double(s, 0);
    } else {
      r.tipo = -1;
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return r;
  }
  // Same type and bits; the first few differences named.
  void igual(const Enlace& x, const Enlace& n, const std::string& que) {
    const Resultado a = correr(deSuya_, x, n), b = correr(deNuestra_, x, n);
    ++casos_;
    if (a == b) return;
    if (++diferencias_ <= 10)
      ADD_FAILURE() << que << ": SQLite " << a.tipo << " " << a.valor << ", nuestra " << b.tipo << " " << b.valor;
  }
  void igual(double x, int n) {
    char texto[64];
    std::snprintf(texto, sizeof texto, "round(%.17g, %d)", x, n);
    igual([x](sqlite3_stmt* s) { sqlite3_bind_double(s, 1, x); }, [n](sqlite3_stmt* s) { sqlite3_bind_int(s, 2, n); },
          texto);
  }

  sqlite3* suya_ = nullptr;
  sqlite3* nuestra_ = nullptr;
  sqlite3_stmt* deSuya_ = nullptr;
  sqlite3_stmt* deNuestra_ = nullptr;
  long casos_ = 0;
  long diferencias_ = 0;
};

TEST_F(Redondeo, LosCasosDeBordeDanLoMismoQueElDeSqlite) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Caso {
    double x;
    int n;
  };
  const Caso casos[] = {
      {0.125, 2},          {2.675, 2},        {1.005, 2},         {-1.005, 2},          {0.005, 2},
      {-0.004, 2},         {-0.0, 2},         {0.0, 2},           {-0.0, 0},            {624.25, 2},
      {45, 2},             {0.5, 0},          {-0.5, 0},          {2.5, 0},             {-2.5, 0},
      {0.49999999999999994, 0}, {1e11, 2},    {99999999999.995, 2}, {123456789.125, 2}, {1e13, 2},
      {4503599627370496.0, 2}, {4503599627370497.0, 2}, {-4503599627370497.0, 2}, {1e300, 2}, {-1e300, 3},
      {inf, 2},            {-inf, 2},         {1.23456789, 6},    {1.23456789, 7},      {1.23456789, 30},
      {1.23456789, 31},    {1.23456789, -3},  {5e-324, 2},        {-5e-324, 2},         {0.045, 2},
      {-0.045, 2},         {1.0000005, 6},    {9.9999995, 6},     {0.9999999999999999, 2}, {1e-7, 6},
  };
  for (const Caso& c : casos) igual(c.x, c.n);
  // Arguments that are no number, or no integer count of decimals.
  const auto texto = [](const char* t) { return [t](sqlite3_stmt* s) { sqlite3_bind_text(s, 1, t, -1, SQLITE_STATIC); }; };
  const auto nulo1 = [](sqlite3_stmt* s) { sqlite3_bind_null(s, 1); };
  const auto dos = [](sqlite3_stmt* s) { sqlite3_bind_int(s, 2, 2); };
  igual(texto("12.345"), dos, "texto numérico");
  igual(texto("abc"), dos, "texto");
  igual(texto(" 7.125 "), dos, "texto con blancos");
  igual(nulo1, dos, "x nulo");
  igual([](sqlite3_stmt* s) { sqlite3_bind_double(s, 1, 1.2345); }, [](sqlite3_stmt* s) { sqlite3_bind_null(s, 2); },
        "n nulo");
  igual([](sqlite3_stmt* s) { sqlite3_bind_double(s, 1, 1.2345); },
        [](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, 2.7); }, "n real");
  igual([](sqlite3_stmt* s) { sqlite3_bind_double(s, 1, 1.2345); },
        [](sqlite3_stmt* s) { sqlite3_bind_text(s, 2, "3", -1, SQLITE_STATIC); }, "n texto");
  igual([](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, 123456789012345678LL); }, dos, "entero grande");
  igual([](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, -7); }, dos, "entero");
  igual([](sqlite3_stmt* s) { sqlite3_bind_double(s, 1, 1.2345); },
        [](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, 0x100000002LL); }, "n fuera de int");
  igual([](sqlite3_stmt* s) { sqlite3_bind_blob(s, 1, "\x01\x02", 2, SQLITE_STATIC); }, dos, "blob");
  EXPECT_EQ(diferencias_, 0);
}

// Money as it is kept: every cent of a range and its neighbours, half cents,
// four decimals rounded to fewer; then values of every size at random.
TEST_F(Redondeo, ImportesYValoresAlAzarDanLoMismoQueElDeSqlite) {
  for (long k = -30000; k <= 30000; ++k) {
    const double centavos = double(k) / 100.0;
    igual(centavos, 2);
    igual(std::nextafter(centavos, 1e300), 2);
    igual(std::nextafter(centavos, -1e300), 2);
    const double medio = (double(k) + 0.5) / 100.0;
    igual(medio, 2);
    igual(std::nextafter(medio, -1e300), 2);
    const double cuatro = double(k * 37) / 10000.0;
    for (int n = 0; n <= 4; ++n) igual(cuatro, n);
  }
  std::mt19937_64 azar(20261215);
  for (int i = 0; i < 100000; ++i) {
    const int exponente = int(azar() % 24) - 6;
    double x = std::ldexp(double(azar() >> 11), -53) * std::pow(10.0, exponente);
    if (azar() & 1) x = -x;
    igual(x, int(azar() % 9));
    const long long k = (long long)(azar() % 20000000000000ULL) - 10000000000000LL;
    igual(double(k) / std::pow(10.0, double(azar() % 6)), int(azar() % 7));
  }
  EXPECT_EQ(diferencias_, 0) << "de " << casos_ << " casos";
}

// The cut that pays: money with its cents, in the size of a price list, is
// worked out without SQLite's printf.
TEST(RedondeoDirecto, LosImportesConCentavosSeResuelvenSinSqlite) {
  for (const double x : {624.25, -624.25, 45.0, 0.0, 1095.5, 99999999.99, 0.01, -0.07, 123.4567})
    for (const int n : {2, 4}) {
      double r = 0;
      EXPECT_TRUE(ado::sqliteround::directo(x, n, &r)) << x << " a " << n;
    }
}

}  // namespace
