// A supplier's discounts and surcharges on a purchase price.
#include "GrillaLineas.h"
#include "clsTotales.h"
#include "clsTotales_Internos.h"

#include "common/Formato.h"

#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"

namespace {

using totales::sinNulo;
using totales::util;

using lineas::colart::kDto4;
using lineas::colart::kDtoLinea1;
using lineas::colart::kRecargo1;

// A percentage column: null counts as 0.
double porcentaje(const ado::Recordset& fila, const QString& campo) {
  const vb::Variant v = fila(campo).Value();
  return v.isNull() ? 0.0 : v.toDouble();
}

// The dated discounts apply within their window, or always when the row
// gives no window at all; half a window, or one that is no date, applies them never.
bool ventanaAbierta(const ado::Recordset& fila) {
  const vb::Variant desde = fila(QStringLiteral("FhDtoDesde")).Value();
  const vb::Variant hasta = fila(QStringLiteral("FhDtoHasta")).Value();
  if (vb::IsDate(desde) && vb::IsDate(hasta)) {
    const vb::Date d = desde.toDate();
    const vb::Date h = hasta.toDate();
    if (h < d) return false;
    if (!(d <= common::FechaServidor())) return false;
    return h >= common::FechaServidor();
  }
  return vb::Trim(sinNulo(desde)).isEmpty() && vb::Trim(sinNulo(hasta)).isEmpty();
}

}  // namespace

void clsTotales::DescuentosProveedor(vb::Currency& importe, const ado::Recordset& fila, ArgumentosImporteLista& a,
                                     vb::ErrorProtocol& e) const {
  GrillaLineas* const grilla = a.MsFlexGrid;
  double porc = 0;  // one percentage, overwritten step by step
  const auto descontar = [&] { importe = importe - ImportePorcentajeDto(importe, porc); };

  e.run([&] { a.Precio_Lista = importe; });
  e.run([&] {
    if (ajustes_.CompraImporteListaBruto) e.leave();
  });
  // Each discount applies to what the one before left.
  for (int i = 0; i < 3; ++i)
    e.run([&] {
      if (grilla) porc = grilla->linea().importeDe(kDtoLinea1 + i).toDouble();
      descontar();
    });
  bool abierta = false;
  e.run([&] { abierta = ventanaAbierta(fila); });
  if (abierta)
    for (int i = 4; i <= 6; ++i)
      e.run([&] {
        porc = porcentaje(fila, QStringLiteral("Dto%1").arg(i));
        descontar();
      });
  if (!noCalculaDescuentos_)
    for (int i = 7; i <= 9; ++i)
      e.run([&] {
        porc = porcentaje(fila, QStringLiteral("Dto%1").arg(i));
        descontar();
      });
  for (int i = 1; i <= 3; ++i)
    e.run([&] {
      porc = porcentaje(fila, QStringLiteral("Rec%1").arg(i));
      importe = vb::Currency::fromDouble(importe.toDouble() * (porc / 100.0 + 1.0));
    });
  if (!grilla) return;
  // The row's own percentages, whatever the window and the caller's flag let through.
  const auto copiar = [&](int columna, const QString& campo) {
    e.run([&] {
      grilla->poner(columna, vb::Variant(util().ValorDoble(sinNulo(fila(campo).Value()))));
    });
  };
  for (int i = 4; i <= 9; ++i) copiar(kDto4 + i - 4, QStringLiteral("Dto%1").arg(i));
  for (int i = 1; i <= 3; ++i) copiar(kRecargo1 + i - 1, QStringLiteral("Rec%1").arg(i));
}
