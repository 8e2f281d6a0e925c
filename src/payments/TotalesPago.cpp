#include "TotalesPago.h"

#include "common/FormatoImporte.h"

#include "platform/vb/Strings.h"

namespace pagos {

TotalesPago ObtieneTotales(const FilasPago& filas, const vb::Currency& debitos, const vb::Currency& descuentos) {
  TotalesPago t;
  for (const FilaMedioPago& f : filas) {
    t.Cobrado += f.Importe;
    if (f.Recargo) t.Recargo += *f.Recargo;
  }
  t.Cobrado += descuentos;
  const vb::Currency anticipo = (t.Cobrado + t.Creditos) - (debitos + t.Recargo);
  t.Anticipo = anticipo < vb::Currency() ? vb::Currency() : anticipo;
  Tot_Retenciones(filas, t);
  for (int i = 0; i < filas.size(); ++i) {
    const vb::Currency& importe = filas[i].Importe;
    if (importe < vb::Currency() && -importe == debitos) {
      t.filaDuplicada = i + 1;
      break;
    }
  }
  return t;
}

void Tot_Retenciones(const FilasPago& filas, TotalesPago& t) {
  t.RetIVA = t.RetIB = t.RetGan = vb::Currency();
  for (const FilaMedioPago& f : filas) {
    const QString tipo = vb::Trim(f.MedioDePago).toUpper();
    if (tipo == u"RI")
      t.RetIVA += f.Importe;
    else if (tipo == u"RB")
      t.RetIB += f.Importe;
    else if (tipo == u"RG")
      t.RetGan += f.Importe;
  }
}

vb::Currency Faltante(const TotalesPago& t, const vb::Currency& debitos) { return (debitos + t.Recargo) - t.Cobrado; }

QString TextoTotal(const vb::Currency& totalCampo, const TotalesPago& t) {
  return QStringLiteral("Total :   ") + common::TextoImporte(totalCampo + t.Recargo, 2, true);
}

bool CargoMediosDePago(const FilasPago& filas) {
  for (const FilaMedioPago& f : filas)
    if (!f.vacia()) return true;
  return false;
}

void PagoCpteMPVaciaLinea(FilasPago& filas, int fila) {
  if (fila < 0 || fila >= filas.size()) return;
  if (filas.size() > 1)
    filas.removeAt(fila);
  else
    filas[fila] = FilaMedioPago{};
}

}  // namespace pagos
