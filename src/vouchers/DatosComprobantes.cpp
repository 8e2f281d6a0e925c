#include "vouchers/DatosComprobantes.h"

#include "vouchers/UtilidadesLineas.h"

#include "data/DB_Dll.h"
#include "data/ValorSql.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QSet>

namespace comprobantes {

namespace {

// Keys bound to one statement at most; far below any engine's limit.
constexpr qsizetype kClavesPorLectura = 500;

}  // namespace

std::optional<long long> DatosComprobantes::LineasPorHoja(const QString& tc, const QString& letra) const {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(), QStringLiteral("SELECT CANTLINEAS FROM TA_CONFIG_IMP_CPTE WHERE TC = ? AND LETRA = ? ORDER BY ID"),
      {vb::Variant(tc), vb::Variant(letra)});
  if (!valorsql::hayFila(rs)) return std::nullopt;
  const vb::Variant v = rs(0).Value();
  return v.isNull() ? 0LL : static_cast<long long>(v.toDouble());
}

QHash<QString, QString> DatosComprobantes::Descripciones(Catalogo catalogo, const QStringList& claves) const {
  const bool rubros = catalogo == Catalogo::Rubros;
  const QString tabla = rubros ? QStringLiteral("V_TA_RUBROS") : QStringLiteral("V_TA_TIPOARTICULO");
  const QString campo = rubros ? QStringLiteral("IDRUBRO") : QStringLiteral("IDTIPO");
  QStringList buscadas;
  QSet<QString> vistas;
  for (const QString& c : claves) {
    const QString k = lineas::claveIndice(c);
    if (!vistas.contains(k)) {
      vistas.insert(k);
      buscadas << vb::Trim(c);
    }
  }
  QHash<QString, QString> out;
  for (qsizetype desde = 0; desde < buscadas.size(); desde += kClavesPorLectura) {
    const QStringList parte = buscadas.mid(desde, kClavesPorLectura);
    QList<vb::Variant> valores;
    for (const QString& c : parte) valores << vb::Variant(c);
    const QString marcas = QStringLiteral("?, ").repeated(parte.size()).chopped(2);
    // Kept prepared: the totals ask again on every call.
    ado::Recordset rs = valorsql::consultaPreparada(db_.gCnn(),
                                           QStringLiteral("SELECT %1, DESCRIPCION FROM %2 WHERE LTRIM(RTRIM(%1)) IN (%3)")
                                               .arg(campo, tabla, marcas),
                                           valores);
    for (; valorsql::hayFila(rs); rs.MoveNext()) {
      const QString k = lineas::claveIndice(valorsql::sinNulo(rs(0).Value()));
      if (!out.contains(k)) out.insert(k, vb::Trim(valorsql::sinNulo(rs(1).Value())));
    }
  }
  return out;
}

}  // namespace comprobantes
