#include "vouchers/DatosAsientoStock.h"

#include "data/DB_Dll.h"
#include "data/ValorSql.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Strings.h"

namespace comprobantes {

namespace {

using V = vb::Variant;

// Codes bound to one statement at most; far below any engine's limit.
constexpr qsizetype kCodigosPorLectura = 500;

std::optional<MotivoAsiento> motivo(ado::Recordset& rs) {
  if (!valorsql::hayFila(rs)) return std::nullopt;
  return MotivoAsiento{vb::Trim(valorsql::sinNulo(rs(0).Value())), valorsql::sinNulo(rs(1).Value())};
}

}  // namespace

std::optional<MotivoAsiento> DatosAsientoStock::MotivoStock(const QString& codigo) const {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(), QStringLiteral("SELECT CUENTACONTABLE, DESCRIPCION FROM V_TA_MOTIVOSTOCK WHERE IDMOTIVOSTOCK = ?"),
      {V(codigo)});
  return motivo(rs);
}

std::optional<MotivoAsiento> DatosAsientoStock::MotivoVenta(const QString& codigo) const {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT i.COSTO_MERCADERIA, m.DESCRIPCION FROM V_TA_INPUT_VENTAS i "
                     "INNER JOIN V_TA_MOTIVOVTA m ON i.IDMOTIVOVTA = m.IDMOTIVOVTA "
                     "WHERE m.IDMOTIVOVTA = ? ORDER BY i.CONDIVA"),
      {V(codigo)});
  return motivo(rs);
}

QHash<QString, QString> DatosAsientoStock::CuentasDeCosto(const QStringList& articulos) const {
  QHash<QString, QString> out;
  for (qsizetype desde = 0; desde < articulos.size(); desde += kCodigosPorLectura) {
    const QStringList parte = articulos.mid(desde, kCodigosPorLectura);
    QList<V> valores;
    for (const QString& c : parte) valores << V(c);
    const QString marcas = QStringLiteral("?, ").repeated(parte.size()).chopped(2);
    ado::Recordset rs = valorsql::consulta(
        db_.gCnn(),
        QStringLiteral("SELECT IDARTICULO, CUENTACONTABLEC FROM V_MA_ARTICULOS WHERE IDARTICULO IN (%1) "
                       "AND CUENTACONTABLEC IS NOT NULL")
            .arg(marcas),
        valores);
    for (; valorsql::hayFila(rs); rs.MoveNext())
      out.insert(valorsql::sinNulo(rs(0).Value()), valorsql::sinNulo(rs(1).Value()));
  }
  return out;
}

bool DatosAsientoStock::ExisteLinea(const ClaveLineaAsiento& c) const {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT 1 FROM MV_ASIENTOS WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ? AND LETRA = ? "
                     "AND CUENTA = ? AND [DEBE-HABER] = ?"),
      {V(c.tc), V(c.sucursal), V(c.numero), V(c.letra), V(c.cuenta), V(c.debeHaber)});
  return valorsql::hayFila(rs);
}

}  // namespace comprobantes
