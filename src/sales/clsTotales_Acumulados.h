#pragma once
// The working values of one totalling, shared by the grid passes and the
// hand-off to the window.
#include "clsTotales.h"

#include "platform/vb/Currency.h"

#include <QString>

namespace totales {
inline vb::Currency C(double v) { return vb::Currency::fromDouble(v); }
// An amount as the window shows it: N decimals (-1 the configured ones).
vb::Currency red(const vb::Currency& c, int n);
// A rate slot as the window shows it.
QString textoTasa(float alic);
}  // namespace totales

struct clsTotales::Acumulados {
  using Currency = vb::Currency;
  Currency parcial, netoGravado, netoNoGravado, iva, iva1, iva2, iva3, neto1, neto2, neto3, ivaRec, impInterno, itc,
      percIVA, percIB, serviciosSinIVA, repuestosSinIVA, otrosSinIVA, ivaServicios, netoGravadoServicios,
      netoNoGravadoServicios, ivaInsumos, netoGravadoInsumos, netoNoGravadoInsumos, ivaOtros, netoGravadoOtros,
      netoNoGravadoOtros, baseExcluida, adicionalArticulos;
  float alic1 = 0, alic2 = 0, alic3 = 0;
  bool tasaDiferencial = false;
  bool variasAlicuotas = false;
  // A rate that found no free slot: its VAT could not reach the window.
  float sinRanura = 0;
  Currency minimoNoImponible, alicPercIB;

  // A taxed line's VAT and taxable amount into the slot of its rate.
  void distribuir(float alicLinea, const Currency& ivaLinea, const Currency& gravadoLinea) {
    if (alic1 == 0 && alicLinea != 0) alic1 = alicLinea;
    else if (alic2 == 0 && alicLinea != 0) {
      if (alicLinea != alic1) alic2 = alicLinea;
    } else if (alic3 == 0 && alicLinea != 0 && alicLinea != alic1) {
      if (alicLinea != alic2) alic3 = alicLinea;
    }
    if (alicLinea == alic1) {
      iva1 += ivaLinea;
      neto1 += gravadoLinea;
    } else if (alicLinea == alic2) {
      iva2 += ivaLinea;
      neto2 += gravadoLinea;
    } else if (alicLinea == alic3) {
      iva3 += ivaLinea;
      neto3 += gravadoLinea;
    } else {
      sinRanura = alicLinea;
    }
  }
};

