#include "sales/PercepcionesTotales.h"

#include "common/Formato.h"
#include "config/CfgServicios.h"
#include "data/Accesos.h"
#include "data/ValorSql.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/GlobalState.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace percepcion {

struct EstadoPercepcionOnLine {
  QString tasa;
};

using vb::Currency;

Currency C(double d) { return Currency::fromDouble(d); }
Currency abs(const Currency& c) { return c < Currency() ? -c : c; }
QString plano(const Currency& c) { return vb::Variant(c).toString(); }

}  // namespace percepcion

QString& gPercepcionOnLine() { return vb::Global<percepcion::EstadoPercepcionOnLine>::get().tasa; }

vb::Currency RecalculoPercepcion::ImportePorcentajeDto(const vb::Currency& importe, double porcDto) {
  if (porcDto == 0 || importe == vb::Currency()) return {};
  return percepcion::C(importe.toDouble() * porcDto / 100.0);
}

vb::Currency RecalculoPercepcion::ImporteMenosPorcDto(const vb::Currency& importe, double porcDto) {
  if (porcDto == 0 || importe == vb::Currency()) return importe;
  return importe - ImportePorcentajeDto(importe, porcDto);
}

std::optional<RecalculoPercepcion::Fila> RecalculoPercepcion::fila(const QString& codigo) {
  const QString clave = accesos::util().FormatoCodigo(vb::Trim(codigo), 4);
  if (auto it = filas_.constFind(clave); it != filas_.cend()) return *it;
  ado::Recordset rs = valorsql::consulta(
      cn_, QStringLiteral("SELECT Percepcion, MinimoNoImponible, CIVA_Excluir3 FROM V_Ta_Percepcion WHERE IdPercepcion = ?"),
      {vb::Variant(clave)});
  std::optional<Fila> f;
  if (valorsql::hayFila(rs)) {
    const vb::Variant p = rs(QStringLiteral("Percepcion")).Value();
    f = Fila{p.isNull() ? 0.0 : p.toDouble(),
             accesos::util().ValorMoneda(valorsql::sinNulo(rs(QStringLiteral("MinimoNoImponible")).Value())),
             valorsql::sinNulo(rs(QStringLiteral("CIVA_Excluir3")).Value()) == QLatin1String("1")};
  }
  filas_.insert(clave, f);
  return f;
}

ResultadoPercepcion RecalculoPercepcion::RecalculaPercepcion(const EdicionComprobante& s, const CamposPercepcion& campos,
                                                             bool forzar) {
  ResultadoPercepcion r;
  r.pPercepcionIVA = s.totales.percepcionIVA;
  r.pPercepcionIBrutos = s.totales.percepcionIBrutos;
  r.pTotal = s.totales.total;
  if ((campos.PorcentDescuento == 0 && !forzar) || s.cabecera.esProveedores) return r;
  // A voucher that opened without perceptions gets none from a discount.
  if (s.totales.percepcionIVA == vb::Currency() && s.totales.percepcionIBrutos == vb::Currency()) return r;
  r.recalculada = true;
  if (!agenteGan_) agenteGan_ = EsAgenteRetGan();
  if (!agentePerc_) agentePerc_ = EsAgenteRetPerc();

  const vb::Currency base = campos.NetoGravado + campos.ImpuestoInt + campos.ITC;
  vb::Currency percIVA = campos.PercepIVA, percIB = campos.PercepIb;
  // Charged only as the totalling charges it: by an agent of that tax and,
  // for VAT, a perception not excluded from the computation. The minimum is
  // a threshold: at or under it nothing, above it the whole base.
  if (!vb::Trim(s.cabecera.idPercepIVA).isEmpty() && *agenteGan_) {
    const std::optional<Fila> f = fila(s.cabecera.idPercepIVA);
    if (!f || !f->ExcluirIVA) {
      vb::Currency minimo, perc;
      if (f && f->Percepcion > 0) {
        minimo = f->MinimoNoImponible;
        perc = percepcion::C(f->Percepcion * base.toDouble() / 100.0);
      }
      if (percepcion::abs(campos.NetoGravado) <= percepcion::abs(minimo)) perc = {};
      r.pPercepcionIVA = percIVA = perc;
      r.PercepIVA = percepcion::plano(perc);
    }
  }
  if (!vb::Trim(s.cabecera.idPercepIB).isEmpty() && *agentePerc_) {
    const std::optional<Fila> f = fila(s.cabecera.idPercepIB);
    vb::Currency perc;
    if (f) {
      const QString enLinea = gPercepcionOnLine();
      const vb::Currency tasa = enLinea.isEmpty() ? percepcion::C(f->Percepcion) : vb::Variant(enLinea).toCurrency();
      if (tasa > vb::Currency() && percepcion::abs(campos.NetoGravado) > f->MinimoNoImponible)
        perc = percepcion::C((base * tasa).toDouble() / 100.0);
    }
    r.pPercepcionIBrutos = percIB = common::RedondeaMoneda(perc, -1);
    r.PercepIb = percepcion::plano(percIB);
  }
  r.pTotal = campos.NetoGravado + campos.NetoNoGravado + campos.ImporteIVA + campos.ImpIVARec + campos.ImpIVA2 +
             campos.ImpIVA3 + campos.ImpuestoInt + campos.ITC + percIVA + percIB;
  r.TOTAL = common::FmtMoneda(vb::Variant(r.pTotal), -1, false, 0);
  return r;
}
