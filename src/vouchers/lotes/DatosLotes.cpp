#include "vouchers/lotes/DatosLotes.h"

#include "data/DB_Dll.h"
#include "data/Unidad.h"
#include "data/ValorSql.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <cmath>

namespace lotes {

namespace {

using V = vb::Variant;

const corwprint::Utilidades& util() { return corwprint::Utilidades::instancia(); }

QString codigo(const QString& c, int ancho) { return util().FormatoCodigo(vb::Trim(c), ancho); }
QString articulo25(const QString& a) { return codigo(a, 25); }
// The depot as the caller gives it, only a digits-only code right-aligned.
QString deposito4(const QString& d) { return util().FormatoCodigo(d, 4); }

double numero(const V& v) {
  if (v.isNull()) return 0;
  return v.isNumber() ? v.toDouble() : util().ValorDoble(valorsql::sinNulo(v));
}
// A flag as stored (bit, number or boolean).
bool bandera(const V& v) { return !v.isNull() && !v.isEmpty() && v.toDouble() != 0; }

// Numbers far beyond any lot keep a take from looping for ever.
constexpr int kNumerosSaltados = 1000;

}  // namespace

std::int64_t DatosLotes::ProximoLoteAutomatico() const {
  ado::Recordset mov = valorsql::consulta(
      db_.gCnn(), QStringLiteral("SELECT MAX(NROLOTE) AS Maximo FROM V_MV_STOCK WHERE NROLOTE LIKE ?"),
      {V(QStringLiteral(" %"))});
  double maximo = 0;
  if (valorsql::hayFila(mov) && !mov(0).Value().isNull())
    maximo = util().ValorMoneda(valorsql::sinNulo(mov(0).Value())).toDouble();
  ado::Recordset tomados =
      valorsql::consulta(db_.gCnn(), QStringLiteral("SELECT MAX(NUMERO) FROM STK_LOTES_AUTOMATICOS"), {});
  if (valorsql::hayFila(tomados)) maximo = std::max(maximo, numero(tomados(0).Value()));
  return std::int64_t(std::floor(maximo)) + 1;
}

std::int64_t DatosLotes::TomarLoteAutomatico() const {
  // Stations queue for the series, so none aims at the number another one
  // holds uncommitted; one stopped while it holds it is not waited for.
  trabajo::TomarTurno(db_.gCnn(), QStringLiteral("LOTE AUTOMATICO"),
                      QStringLiteral("Otra estación está numerando lotes automáticos; intente nuevamente en unos "
                                     "segundos."));
  std::int64_t n = ProximoLoteAutomatico();
  for (int i = 0; i < kNumerosSaltados; ++i, ++n) {
    const long escritas = valorsql::ejecutar(
        db_.gCnn(),
        QStringLiteral("INSERT INTO STK_LOTES_AUTOMATICOS (NUMERO) SELECT ? WHERE NOT EXISTS "
                       "(SELECT 1 FROM STK_LOTES_AUTOMATICOS WHERE NUMERO = ?)"),
        {V(qlonglong(n)), V(qlonglong(n))});
    if (escritas > 0) return n;
  }
  vb::Raise(vb::errDuplicateValues, QStringLiteral("No se pudo asignar un número de lote"));
}

double DatosLotes::SaldoLote(const QString& articulo, const QString& deposito, const QString& lote) const {
  QString sql = QStringLiteral("SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = ? "
                               "AND IDDEPOSITO = ?");
  QList<V> valores{V(articulo25(articulo)), V(deposito4(deposito))};
  if (lote.isEmpty()) {
    sql += QStringLiteral(" AND (NROLOTE = '' OR NROLOTE IS NULL)");
  } else {
    sql += QStringLiteral(" AND NROLOTE = ?");
    valores << V(codigo(lote, 25));
  }
  ado::Recordset rs = valorsql::consulta(db_.gCnn(), sql, valores);
  return valorsql::hayFila(rs) ? numero(rs(0).Value()) : 0;
}

std::optional<DatosLotes::Seguimiento> DatosLotes::SeguimientoArticulo(const QString& articulo) const {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(), QStringLiteral("SELECT USASERIE, USALOTE FROM V_MA_ARTICULOS WHERE IDARTICULO = ?"),
      {V(articulo25(articulo))});
  if (!valorsql::hayFila(rs)) return std::nullopt;
  return Seguimiento{bandera(rs(0).Value()), bandera(rs(1).Value())};
}

double DatosLotes::Saldo(const FiltroStock& f) const {
  QString sql = QStringLiteral("SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = ?");
  QList<V> valores{V(articulo25(f.articulo))};
  const auto y = [&](const char* columna, const QString& valor) {
    sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(columna));
    valores << V(valor);
  };
  if (f.deposito) y("IDDEPOSITO", deposito4(*f.deposito));
  if (f.lote) y("NROLOTE", codigo(*f.lote, 25));
  if (f.serie) y("NROSERIE", codigo(*f.serie, 25));
  if (f.posicion) y("IDPOSICION", codigo(*f.posicion, 15));
  if (f.sinLote) sql += QStringLiteral(" AND NROLOTE IS NULL");
  if (f.sinSerie) sql += QStringLiteral(" AND NROSERIE IS NULL");
  ado::Recordset rs = valorsql::consulta(db_.gCnn(), sql, valores);
  return valorsql::hayFila(rs) ? numero(rs(0).Value()) : 0;
}

std::vector<FilaStockLote> DatosLotes::FilasStock(const QString& articulo, const QString& deposito) const {
  ado::Recordset rs = valorsql::consulta(db_.gCnn(),
                                         QStringLiteral("SELECT NROLOTE, NROSERIE, CANTIDAD FROM STK_SERIES_Y_LOTES "
                                                        "WHERE IDARTICULO = ? AND CANTIDAD > 0 AND IDDEPOSITO = ? "
                                                        "ORDER BY NROLOTE, NROSERIE"),
                                         {V(articulo25(articulo)), V(deposito)});
  std::vector<FilaStockLote> filas;
  for (; valorsql::hayFila(rs); rs.MoveNext())
    filas.push_back({vb::Trim(valorsql::sinNulo(rs(0).Value())), vb::Trim(valorsql::sinNulo(rs(1).Value())),
                     numero(rs(2).Value())});
  return filas;
}

std::vector<FilaLayout> DatosLotes::FilasLayout(const QString& articulo, const QString& deposito, bool conLote) const {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT L.IDPOSICION, L.NROLOTE, L.IDUNIDADBASE, ISNULL(L.SALDO, 0) AS DISPONIBLE "
                     "FROM AC_SALDOSLAYOUT L, MA_POSICIONES P WHERE L.IDDEPOSITO = P.IDDEPOSITO AND "
                     "L.IDPOSICION = P.IDPOSICION AND L.IDDEPOSITO = ? AND L.IDARTICULO = ? AND L.SALDO > 0 "
                     "ORDER BY L.NROLOTE, P.ORDENINGRESO, L.IDPOSICION"),
      {V(codigo(deposito, 4)), V(articulo25(articulo))});
  std::vector<FilaLayout> filas;
  for (; valorsql::hayFila(rs); rs.MoveNext())
    filas.push_back({vb::Trim(valorsql::sinNulo(rs(0).Value())),
                     conLote ? vb::Trim(valorsql::sinNulo(rs(1).Value())) : QString(),
                     valorsql::sinNulo(rs(2).Value()), numero(rs(3).Value())});
  return filas;
}

std::optional<double> DatosLotes::SaldoSinPosicion(const QString& articulo, const QString& deposito) const {
  ado::Recordset rs = valorsql::consulta(db_.gCnn(),
                                         QStringLiteral("SELECT ISNULL(SALDO, 0) AS SALDO FROM AC_SALDOSLAYOUT WHERE "
                                                        "IDDEPOSITO = ? AND IDARTICULO = ? AND IDPOSICION IS NULL"),
                                         {V(codigo(deposito, 4)), V(articulo25(articulo))});
  if (!valorsql::hayFila(rs)) return std::nullopt;
  return numero(rs(0).Value());
}

}  // namespace lotes
