#include "articles/variants/MatrizStock.h"

#include "articles/variants/CatalogoTalles.h"
#include "articles/variants/CondicionFamilia.h"
#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "data/ValorSql.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace articulos::variantes {

namespace {

// Header colours that mean "no colour of its own": none and the grid's grey.
constexpr qint32 kSinFondo = 986895;

int buscar(const QStringList& nombres, const QString& nombre) {
  const QString n = vb::Trim(nombre);
  for (int i = 0; i < nombres.size(); ++i)
    if (vb::EqualsNoCase(vb::Trim(nombres.at(i)), n)) return i;
  return -1;
}

}  // namespace

MatrizStock MatrizStock::Leer(DB_Dll& db, const ContextoVariantes& contexto) {
  MatrizStock m;
  // The headers and the names of the variants' codes in one read.
  const CatalogoVariantes nombres(db);
  for (const ValorCatalogo& t : nombres.valores(TipoCatalogo::Talle)) m.talles_ << vb::Trim(t.nombre);
  for (const ValorCatalogo& c : nombres.valores(TipoCatalogo::Color)) {
    Color color{c.nombre, {}};
    if (c.color && *c.color != 0 && *c.color != kSinFondo) color.fondo = c.color;
    m.colores_ << color;
  }
  m.celdas_.fill(std::nullopt, m.colores_.size() * m.talles_.size());

  const CondicionFamilia familia(contexto);
  if (!familia.valida()) return m;
  // Every variant with its stock in one read; a variant without stock rows
  // (or with null stock) reads 0. The stock is made a fraction on every row:
  // a computed column takes the type of its first value, and a whole first
  // stock would cut the fractions of the rest.
  ado::Recordset rs = valorsql::consulta(
      db.gCnn(),
      QStringLiteral("SELECT IDARTICULO, TALLEDEFAULT, COLORDEFAULT, COALESCE((SELECT SUM(S.STOCK) FROM "
                     "STK_MA_ARTICULOS S WHERE S.IDARTICULO = V_MA_ARTICULOS.IDARTICULO), 0) * 1.0 AS STOCK FROM "
                     "V_MA_ARTICULOS WHERE ") +
          familia.condicion() + QStringLiteral(" AND NOT TALLEDEFAULT IS NULL ORDER BY IDARTICULO"),
      familia.valores());
  for (; valorsql::hayFila(rs); rs.MoveNext()) {
    const QString codigo = valorsql::sinNulo(rs("IDARTICULO").Value());
    // A code without catalogue codes (a variant linked by Procedencia) is
    // placed by the names it keeps.
    QString talle = nombres.talle(codigo);
    if (talle.isEmpty()) talle = vb::Trim(valorsql::sinNulo(rs("TALLEDEFAULT").Value()));
    QString color = nombres.color(codigo);
    if (color.isEmpty()) color = vb::Trim(valorsql::sinNulo(rs("COLORDEFAULT").Value()));
    const int fila = m.queFila(color);
    const int columna = m.queColumna(talle);
    if (fila < 0 || columna < 0) {
      m.sinCelda_ << vb::Trim(codigo);
      continue;
    }
    const vb::Variant stock = rs("STOCK").Value();
    std::optional<vb::Currency>& celda = m.celdas_[fila * m.talles_.size() + columna];
    celda = celda.value_or(vb::Currency()) + (stock.isNull() || stock.isEmpty() ? vb::Currency() : stock.toCurrency());
  }
  return m;
}

std::optional<double> MatrizStock::stock(int fila, int columna) const {
  if (fila < 0 || columna < 0 || fila >= colores_.size() || columna >= talles_.size()) return {};
  const std::optional<vb::Currency>& c = celdas_.at(fila * talles_.size() + columna);
  return c ? std::optional<double>(c->toDouble()) : std::nullopt;
}

QString MatrizStock::texto(int fila, int columna) const {
  const std::optional<double> s = stock(fila, columna);
  return s ? vb::Variant(*s).toString() : QString();
}

int MatrizStock::queFila(const QString& color) const {
  QStringList nombres;
  for (const Color& c : colores_) nombres << c.nombre;
  return buscar(nombres, color);
}

int MatrizStock::queColumna(const QString& talle) const { return buscar(talles_, talle); }

}  // namespace articulos::variantes
