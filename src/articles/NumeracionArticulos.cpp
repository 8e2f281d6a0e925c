#include "articles/NumeracionArticulos.h"

#include "data/DB_Dll.h"
#include "lookup/CodigoBarras.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace articulos {

namespace {

// The numbered codes by numeric value, each beside the one before it (0 before
// the first): a pair further apart than one leaves a hole after the earlier
// one. Ordered by the number, not by the text, so that no collation decides.
// The last code in that order (no code after it) gives the width. Only codes
// of digits count, and no more of them than a 64-bit number holds: a
// blank-led code such as "9e99" is no number, whatever a cast makes of it.
const QString kNumeracion = QStringLiteral(
    "SELECT MIN(CASE WHEN V > P + 1 THEN P + 1 END) AS HUECO, MAX(V) AS MAYOR, "
    "MAX(CASE WHEN S IS NULL THEN W END) AS ANCHO FROM "
    "(SELECT CAST(IDARTICULO AS bigint) AS V, LEN(LTRIM(RTRIM(IDARTICULO))) AS W, "
    "LAG(CAST(IDARTICULO AS bigint), 1, 0) OVER (ORDER BY CAST(IDARTICULO AS bigint)) AS P, "
    "LEAD(CAST(IDARTICULO AS bigint), 1) OVER (ORDER BY CAST(IDARTICULO AS bigint), "
    "LEN(LTRIM(RTRIM(IDARTICULO)))) AS S "
    "FROM V_MA_ARTICULOS WHERE left(IDARTICULO, 1) = ' ' AND LTRIM(RTRIM(IDARTICULO)) NOT LIKE '%[^0-9]%' AND "
    "LEN(LTRIM(RTRIM(IDARTICULO))) BETWEEN 1 AND 18) NUMERADOS");

std::int64_t entero(const vb::Variant& v) {
  return v.isNull() ? 0 : static_cast<std::int64_t>(vb::Val(v.invariantText()));
}

}  // namespace

Numeracion LeerNumeracion(DB_Dll& db) {
  Numeracion n;
  ado::Recordset rs;
  db.AbrirRecordset(kNumeracion, rs);
  if (rs.State() == 0) return n;
  n.leida = true;
  if (rs.Eof()) return n;
  const vb::Variant hueco = rs(QStringLiteral("HUECO")).Value();
  if (!hueco.isNull()) n.hueco = entero(hueco);
  n.mayor = entero(rs(QStringLiteral("MAYOR")).Value());
  n.ancho = static_cast<int>(entero(rs(QStringLiteral("ANCHO")).Value()));
  return n;
}

QString PrimerNumeroLibre(const Numeracion& n) { return QString::number(n.hueco ? *n.hueco : n.mayor + 1); }

QString SiguienteNumero(const Numeracion& n) { return QString::number(n.mayor + 1).rightJustified(n.ancho, u'0'); }

QString CodigoBarraInterno(const QString& texto) {
  const QString limpio = vb::Trim(texto);
  const QString formado = vb::Left(vb::Format(vb::Variant(limpio), QStringLiteral("700000000000")), 12);
  return formado + lookup::CalculaDigitoVerificador(formado);
}

}  // namespace articulos
