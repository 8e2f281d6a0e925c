#include "PestanaPagos.h"

#include "payments/ChequesCartera.h"
#include "payments/MediosDePago.h"

#include "common/FormatoImporte.h"

#include "platform/vb/Checked.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace pagos {

namespace {

// An amount as plain text (the user's decimal separator, only the decimals
// it needs), as the quick-entry box takes it.
QString textoPlano(const vb::Currency& c) { return vb::Variant(c).toString(); }

void mostrarVuelto(PestanaPagos& p, const vb::Currency& falta) {
  if (falta > vb::Currency()) {
    p.lblVuelto = QStringLiteral("Faltante: ") + p.textoVuelto.de(falta, 2, true);
    p.colorVuelto = kNegro;
  } else {
    p.lblVuelto = QStringLiteral("Su vuelto: ") + p.textoVuelto.de(-falta, p.decimales, false);
    p.colorVuelto = kRojo;
  }
}

// Rows whose sums no amount can hold leave no shortfall or change to show
// nor a default row to propose.
bool sinFiguras(PestanaPagos& p) {
  if (!p.totales.desborde) return false;
  p.lblVuelto.clear();
  p.colorVuelto = kNegro;
  return true;
}

}  // namespace

const QString& TextoImporteGuardado::de(const vb::Currency& importe, int decimales, bool miles) {
  if (decimales != decimales_ || importe != importe_ || miles != miles_ || texto_.isEmpty()) {
    importe_ = importe;
    decimales_ = decimales;
    miles_ = miles;
    texto_ = common::TextoImporte(importe, decimales, miles);
  }
  return texto_;
}

bool PestanaPagos::recalcular() {
  totales = ObtieneTotales(filas, Debitos, Descuentos);
  const std::optional<vb::Currency> aPagar = vb::unlessOverflow([this] { return TotalCampo + totales.Recargo; });
  lblTotal = QStringLiteral("Total :   ") + (aPagar ? textoTotal.de(*aPagar, 2, true) : QString());
  if (totales.desborde || !aPagar) {
    // No figure to show or to settle with: the accept stops here as well.
    avisos << kMensajeDesborde;
    return true;
  }
  if (totales.filaDuplicada == 0) return false;
  avisos << kMensajeDuplicados;
  return true;
}

void MediosPagoDefault(PestanaPagos& p, DatosPagos& d) {
  if (p.mAceptando) return;
  p.recalcular();
  if (sinFiguras(p)) return;
  vb::Currency falta = p.faltante();
  if (p.pTotalCobrarComanda > vb::Currency() && !p.YaPaso) {
    falta = p.pTotalCobrarComanda;
    p.Debitos = p.pTotalCobrarComanda;
  }
  const QString codigo = p.mMedioPagoContado;
  if (falta != vb::Currency() && !p.pEsProveedores && !vb::Trim(codigo).isEmpty()) {
    int destino = -1;
    if (p.filas[p.filaActual].vacia()) {
      destino = p.filaActual;
    } else if (p.filaActual + 1 < p.filas.size()) {
      if (p.filas[p.filaActual + 1].vacia()) destino = ++p.filaActual;
    } else if (falta < vb::Currency()) {
      p.filas.append(FilaMedioPago{});
      destino = p.filaActual = static_cast<int>(p.filas.size()) - 1;
    }
    if (destino >= 0) {
      const std::optional<CuentaTotales> cuenta = d.cuentas().cuentaPorCodigoOpcional(codigo);
      if (p.filas.size() == 1) {
        Propuesta pr{codigo, {}, {}};
        if (cuenta) {
          pr.descripcion = cuenta->Descripcion;
          pr.importe = vb::Trim(textoPlano(falta));
        }
        p.propuesta = pr;
      }
      if (falta < vb::Currency()) {
        FilaMedioPago& f = p.filas[destino];
        f.Cpte = codigo;
        if (cuenta) {
          f.Descripcion = cuenta->Descripcion;
          f.MedioDePago = cuenta->MedioDePago;
          if (vb::EqualsNoCase(vb::Trim(cuenta->TipoVista), u"BC")) f.CodBanco = ObtieneBancoDeCuenta(d, cuenta->Codigo);
          f.Importe = falta;
        }
        if (p.recalcular()) {
          // The change row cancels the whole voucher: a payment entered twice.
          p.mErrorValidacion = true;
          return;
        }
        p.colActual = 0;
      } else {
        p.recalcular();
      }
    }
  }
  mostrarVuelto(p, falta);
}

void MuestraVuelto(PestanaPagos& p) {
  p.recalcular();
  if (sinFiguras(p)) return;
  const vb::Currency falta = p.faltante();
  if (falta > vb::Currency()) {
    p.lblVuelto = QStringLiteral("Faltante: ") + p.textoVuelto.de(falta, 2, true);
    p.colorVuelto = kNegro;
  } else if (falta == vb::Currency()) {
    p.lblVuelto = QStringLiteral("Su vuelto: 0");
    p.colorVuelto = kNegro;
  } else {
    p.lblVuelto = QStringLiteral("Su vuelto: ") + p.textoVuelto.de(-falta, 2, true);
    p.colorVuelto = kRojo;
  }
}

ColoresCelda ColorImporte(const vb::Currency& importe) {
  if (importe < vb::Currency()) return {kRojo, kBlanco};
  return {kBlanco, kNegro};
}

bool AgregaCheque(PestanaPagos& p, DatosPagos& d, const QString& codBanco, const QString& nroCheque) {
  const std::optional<int> otra = AgregaCheque(d.cuentas(), p.filas, p.filaActual, codBanco, nroCheque);
  if (!otra) return false;
  if (*otra != 0) {
    p.avisos << AvisoChequeRepetido(*otra);
    p.recalcular();
  }
  return true;
}

}  // namespace pagos
