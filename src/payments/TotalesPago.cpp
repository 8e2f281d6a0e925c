#include "TotalesPago.h"

#include "platform/vb/Checked.h"

namespace pagos {

namespace {

enum class Retencion { Ninguna, IVA, IB, Gan };

// Runs on every key of the grid: the kind is compared in place.
Retencion retencion(const FilaMedioPago& f) {
  const QStringView tipo = QStringView(f.MedioDePago).trimmed();
  if (tipo.size() != 2 || !tipo.startsWith(u'R', Qt::CaseInsensitive)) return Retencion::Ninguna;
  switch (tipo[1].toUpper().unicode()) {
    case u'I': return Retencion::IVA;
    case u'B': return Retencion::IB;
    case u'G': return Retencion::Gan;
    default: return Retencion::Ninguna;
  }
}

void sumarRetencion(const FilaMedioPago& f, TotalesPago& t) {
  switch (retencion(f)) {
    case Retencion::IVA: t.RetIVA += f.Importe; break;
    case Retencion::IB: t.RetIB += f.Importe; break;
    case Retencion::Gan: t.RetGan += f.Importe; break;
    case Retencion::Ninguna: break;
  }
}

TotalesPago sumar(const FilasPago& filas, const vb::Currency& debitos, const vb::Currency& descuentos) {
  TotalesPago t;
  const vb::Currency cero;
  for (int i = 0; i < filas.size(); ++i) {
    const FilaMedioPago& f = filas[i];
    if (f.Importe != cero) {
      t.Cobrado += f.Importe;
      sumarRetencion(f, t);
      if (t.filaDuplicada == 0 && f.Importe < cero && -f.Importe == debitos) t.filaDuplicada = i + 1;
    }
    if (f.Recargo) t.Recargo += *f.Recargo;
  }
  t.Cobrado += descuentos;
  const vb::Currency anticipo = (t.Cobrado + t.Creditos) - (debitos + t.Recargo);
  t.Anticipo = anticipo < cero ? cero : anticipo;
  // The shortfall the tab shows from these figures must be one as well.
  (void)Faltante(t, debitos);
  return t;
}

}  // namespace

TotalesPago ObtieneTotales(const FilasPago& filas, const vb::Currency& debitos, const vb::Currency& descuentos) {
  if (std::optional<TotalesPago> t = vb::unlessOverflow([&] { return sumar(filas, debitos, descuentos); })) return *t;
  TotalesPago t;
  t.desborde = true;
  return t;
}

void Tot_Retenciones(const FilasPago& filas, TotalesPago& t) {
  t.RetIVA = t.RetIB = t.RetGan = vb::Currency();
  for (const FilaMedioPago& f : filas) sumarRetencion(f, t);
}

vb::Currency Faltante(const TotalesPago& t, const vb::Currency& debitos) { return (debitos + t.Recargo) - t.Cobrado; }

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
