#include "vouchers/DatosRelaciones.h"

#include "data/DB_Dll.h"
#include "data/ValorSql.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"

namespace comprobantes {

namespace {

using V = vb::Variant;

double comoDoble(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? 0.0 : v.toDouble(); }
vb::Currency comoMoneda(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? vb::Currency() : v.toCurrency(); }

}  // namespace

std::optional<TipoComprobante> DatosRelaciones::Tipo(const QString& codigo) const {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT SIGNO, ES, SISTEMA, DEBEHABER FROM V_TA_CPTE WHERE CODIGO = ? ORDER BY TALONARIO"),
      {V(codigo)});
  if (!valorsql::hayFila(rs)) return std::nullopt;
  return TipoComprobante{rs(0).Value(), valorsql::sinNulo(rs(1).Value()), valorsql::sinNulo(rs(2).Value()),
                         valorsql::sinNulo(rs(3).Value())};
}

vb::Currency DatosRelaciones::SaldoCargos(const QString& cuenta) const {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(), QStringLiteral("SELECT SUM(SALDO) AS IMPORTE FROM V_MV_CargosAplicados WHERE CUENTA = ?"),
      {V(cuenta)});
  return valorsql::hayFila(rs) ? comoMoneda(rs(0).Value()) : vb::Currency();
}

bool DatosRelaciones::TieneDerivados(const QString& tc, const QString& id, long long complemento,
                                     bool contarAnulados) const {
  QString sql = QStringLiteral(
      "SELECT 1 FROM V_MV_CPTE WHERE TCORIGEN = ? AND COMPROBANTEORIGEN = ? AND COMPLEMENTOORIGEN = ?");
  if (!contarAnulados) sql += QStringLiteral(" AND ANULADA = 0");
  ado::Recordset rs = valorsql::consulta(db_.gCnn(), sql, {V(tc), V(id), V(complemento)});
  return valorsql::hayFila(rs);
}

vb::Currency DatosRelaciones::ImporteDerivados(const QString& tc, const QString& id) const {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT SUM(IMPORTE) FROM V_MV_CPTE WHERE TCORIGEN = ? AND COMPROBANTEORIGEN = ? AND ANULADA = 0"),
      {V(tc), V(id)});
  return valorsql::hayFila(rs) ? comoMoneda(rs(0).Value()) : vb::Currency();
}

double DatosRelaciones::CantidadEnComprobante(const QString& tc, const QString& id, const QString& articulo) const {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT CANTIDAD FROM VT_V_MV_CPTEINSUMOS_CONS2 WHERE TC = ? AND IDCOMPROBANTE = ? AND IDARTICULO = ?"),
      {V(tc), V(id), V(articulo)});
  return valorsql::hayFila(rs) ? comoDoble(rs(0).Value()) : 0.0;
}

double DatosRelaciones::CantidadMovida(const QString& tc, const QString& id, const QString& articulo) const {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT SUM(CANTIDAD) FROM VT_V_MV_Stock_Cons WHERE TC = ? AND IDCOMPROBANTE = ? AND IDARTICULO = ?"),
      {V(tc), V(id), V(articulo)});
  return valorsql::hayFila(rs) ? comoDoble(rs(0).Value()) : 0.0;
}

bool DatosRelaciones::TieneMovimientosDesde(const QString& tipo, const QString& tcOrigen,
                                            const QString& idOrigen) const {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(), QStringLiteral("SELECT 1 FROM V_MV_STOCK WHERE TC = ? AND TC_ORIGEN = ? AND IDCOMPROBANTE_ORIGEN = ?"),
      {V(tipo), V(tcOrigen), V(idOrigen)});
  return valorsql::hayFila(rs);
}

}  // namespace comprobantes
