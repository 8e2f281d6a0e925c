#include "articles_super/HistorialPreciosSuper.h"

#include "articles_super/PreciosVentaSuper.h"
#include "data/Accesos.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Strings.h"

#include <charconv>
#include <cmath>

namespace articulos_super {

namespace {

using accesos::util;
using valorsql::hayFila;
using valorsql::sinNulo;

// The columns with a change: the cost and classes 1 to 3 on rows without a
// list (grid columns 1, 3, 4, 5), classes 4 to 8 on a list's rows (6 to 10).
// `leida` is the column's place in the statement.
struct ColumnaHistorial {
  const char* nombre;
  int celda;
  bool deLista;
  int leida;
};
constexpr ColumnaHistorial kColumnasConCambio[] = {
    {"COSTO", 1, false, 3},   {"PRECIO1", 3, false, 5}, {"PRECIO2", 4, false, 6},
    {"PRECIO3", 5, false, 7}, {"PRECIO4", 6, true, 8},  {"PRECIO5", 7, true, 9},
    {"PRECIO6", 8, true, 10}, {"PRECIO7", 9, true, 11}, {"PRECIO8", 10, true, 12}};

// The rows and, for each value of its kind, the latest earlier value above
// 0 of that column (of the same list for a list's row): one statement.
QString historialSql() {
  const QString sinLista = QStringLiteral("COALESCE(LTRIM(RTRIM(h.IDLISTA)), '') = ''");
  QString sql = QStringLiteral(
      "SELECT TOP %1 h.ID, h.FECHAHORA, h.IDLISTA, h.COSTO, h.IMPUESTOS, h.PRECIO1, h.PRECIO2, h.PRECIO3, "
      "h.PRECIO4, h.PRECIO5, h.PRECIO6, h.PRECIO7, h.PRECIO8, h.MONEDA, h.USUARIO, h.OBSERVACIONES")
                    .arg(kFilasHistorial);
  for (const ColumnaHistorial& c : kColumnasConCambio) {
    const QString col = QString::fromLatin1(c.nombre);
    sql += QStringLiteral(", CASE WHEN %1%2 THEN (SELECT p.%3 FROM V_MV_PRECIOSHIS p WHERE p.ID = (SELECT MAX(q.ID) "
                          "FROM V_MV_PRECIOSHIS q WHERE q.IDARTICULO = h.IDARTICULO AND q.ID < h.ID AND q.%3 > 0%4)) "
                          "END AS KT_ANTES_%3")
               .arg(c.deLista ? QStringLiteral("NOT ") : QString(), sinLista, col,
                    c.deLista ? QStringLiteral(" AND LTRIM(q.IDLISTA) = LTRIM(RTRIM(h.IDLISTA))") : QString());
  }
  return sql + QStringLiteral(" FROM V_MV_PRECIOSHIS h WHERE h.IDARTICULO = ? ORDER BY h.FECHAHORA DESC, h.ID DESC");
}

QString historialTexto(const vb::Variant& v) { return vb::Trim(sinNulo(v)); }

// Appends the change text (TextoVariacion) to `t`. The figure is written
// as FmtMoneda writes an amount with 2 decimals and no thousands (rounded
// half to even, the regional separator), without the general format's
// parsing and straight into the cell: a read writes up to 2,500 of them.
void agregaVariacion(QString& t, std::optional<vb::Currency> anterior, vb::Currency actual) {
  const vb::Currency cero;
  if (!anterior || actual == cero || *anterior == cero) return;
  // Against the previous value: 100 to 110 is 10%, 100 to 50 is -50%.
  const double cambio = (actual.toDouble() / anterior->toDouble() - 1.0) * 100.0;
  const vb::Currency c = vb::Currency::fromDouble(cambio);
  if (c == cero) return;
  const std::int64_t centavos = (c < cero ? cero - c : c).roundTo(2).raw() / (vb::Currency::kScale / 100);
  char entero[24];
  const auto fin = std::to_chars(entero, entero + sizeof entero, centavos / 100).ptr;
  const int resto = static_cast<int>(centavos % 100);
  t.reserve(t.size() + (fin - entero) + 8);
  t += QLatin1StringView(c < cero ? " (- " : " (+ ");
  t += QLatin1StringView(entero, fin - entero);
  t += vb::numberSeparators().decimal;
  t += QChar(u'0' + resto / 10);
  t += QChar(u'0' + resto % 10);
  t += QLatin1StringView("%)");
}

}  // namespace

QStringList TitulosHistorial(const std::array<QString, 8>& nombresClase) {
  QStringList t{QStringLiteral("Fecha/Hora"), QStringLiteral("Costo"), QStringLiteral("Impuestos")};
  for (const QString& n : nombresClase) t << n;
  t << QStringLiteral("Moneda") << QStringLiteral("Usuario") << QStringLiteral("Observaciones")
    << QStringLiteral("Lista");
  return t;
}

const std::array<int, kColumnasHistorial>& AnchosHistorial() {
  static const std::array<int, kColumnasHistorial> a{20, 18, 12, 18, 18, 18, 18, 18, 18, 18, 18, 12, 20, 20, 20};
  return a;
}

QString TextoVariacion(std::optional<vb::Currency> anterior, vb::Currency actual) {
  QString t;
  agregaVariacion(t, anterior, actual);
  return t;
}

std::vector<FilaHistorialSuper> DatosHistorialSuper::Cargar(const QString& idArticulo) {
  std::vector<FilaHistorialSuper> r;
  r.reserve(kFilasHistorial);
  ado::Recordset rs = valorsql::consulta(db_.gCnn(), historialSql(),
                                         {vb::Variant(util().FormatoCodigo(vb::Trim(idArticulo), 25))});
  // The columns by their place in the statement: 500 rows read no name.
  enum { kFecha = 1, kLista = 2, kImpuestos = 4, kMoneda = 13, kUsuario, kObservaciones, kAntes };
  for (; hayFila(rs); rs.MoveNext()) {
    FilaHistorialSuper f;
    const vb::Variant fecha = rs(kFecha).Value();
    f.celdas[0] = fecha.isNull() ? QString() : vb::dateText(fecha.toDate());
    const vb::Variant impuestos = rs(kImpuestos).Value();
    f.celdas[2] = impuestos.isNull() ? QString() : TextoImporteVenta(impuestos.toCurrency());
    const QString lista = historialTexto(rs(kLista).Value());
    int antes = kAntes;
    for (const ColumnaHistorial& c : kColumnasConCambio) {
      const int previo = antes++;
      if (c.deLista == lista.isEmpty()) continue;
      const vb::Variant v = rs(c.leida).Value();
      if (v.isNull()) continue;
      // Read as the amounts they are: no text on the way.
      const vb::Currency actual = v.toCurrency();
      const vb::Variant anterior = rs(previo).Value();
      QString& celda = f.celdas[static_cast<std::size_t>(c.celda)];
      celda = TextoImporteVenta(actual);
      agregaVariacion(celda, anterior.isNull() ? std::nullopt : std::optional(anterior.toCurrency()), actual);
    }
    f.celdas[11] = historialTexto(rs(kMoneda).Value());
    f.celdas[12] = historialTexto(rs(kUsuario).Value());
    f.celdas[13] = historialTexto(rs(kObservaciones).Value());
    f.celdas[14] = lista;
    r.push_back(std::move(f));
  }
  return r;
}

}  // namespace articulos_super
