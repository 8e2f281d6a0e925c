#include "articles_super/GrabacionPreciosSuper.h"

#include "common/Formato.h"
#include "data/Accesos.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"

namespace articulos_super {

namespace {

vb::Currency gpsImporte(const QString& texto) { return accesos::util().ValorMoneda(texto); }

// A stored amount; Null reads as 0.
vb::Currency gpsGuardado(const vb::Variant& v) {
  return v.isNull() || v.isEmpty() ? vb::Currency() : accesos::util().ValorMoneda(v);
}

QString gpsFecha(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return QString();
  return v.toDate().date().toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

PrecioListaSuper CalculaPrecioLista(const CajasPreciosSuper& cajas, const QDate& hoy, float decimales) {
  PrecioListaSuper r;
  vb::Currency a = gpsImporte(cajas.precioNeto) - gpsImporte(cajas.impuestos);
  for (int i = 2; i >= 0; --i) {
    const vb::Currency tasa = gpsImporte(cajas.rec[static_cast<std::size_t>(i)]);
    if (tasa > vb::Currency()) a = vb::Currency::fromDouble(a.toDouble() / (tasa.toDouble() / 100 + 1));
  }
  const bool vigente = PreciosSuper::DescuentoVigente(cajas.fhDtoDesde, cajas.fhDtoHasta, hoy);
  const vb::Currency cien = vb::Currency::fromInt(100);
  for (int n = 9; n >= 1; --n) {
    if (n >= 4 && n <= 6 && !vigente) continue;
    const vb::Currency tasa = gpsImporte(cajas.dto[static_cast<std::size_t>(n - 1)]);
    if (tasa <= vb::Currency()) continue;
    // A whole discount leaves nothing to work back from.
    if (tasa >= cien) {
      r.valido = false;
      r.foco = QStringLiteral("Dto%1").arg(n);
      r.mensaje = QStringLiteral("El descuento %1 debe ser menor que 100.").arg(n);
      return r;
    }
    a = vb::Currency::fromDouble((a * 100).toDouble() / (cien - tasa).toDouble());
  }
  r.precio1 = common::FmtMoneda(vb::Variant(a), vb::Variant(decimales), false, 0);
  return r;
}

bool ComparaPreciosConRegistro(const CajasPreciosSuper& c, const RegistroArticuloSuper& guardado) {
  // A stored Null is never a difference.
  const auto numero = [&](const QString& caja, const QString& columna) {
    const vb::Variant v = guardado.Valor(columna);
    return !v.isNull() && !v.isEmpty() && gpsImporte(caja) != accesos::util().ValorMoneda(v);
  };
  if (numero(c.costo, QStringLiteral("COSTO"))) return true;
  for (int i = 0; i < 8; ++i)
    if (numero(c.precio[static_cast<std::size_t>(i)], QStringLiteral("PRECIO%1").arg(i + 1))) return true;
  const vb::Variant politica = guardado.Valor(QStringLiteral("POLITICAPRECIOS"));
  // A policy equal as text is equal as a number too.
  if (!politica.isNull() && !politica.isEmpty() && !vb::EqualsNoCase(c.politicaPrecios, politica.toString()))
    return true;
  if (numero(c.utilidad, QStringLiteral("UTILIDAD"))) return true;
  for (int i = 0; i < 5; ++i)
    if (numero(c.dto[static_cast<std::size_t>(i)], QStringLiteral("DTO%1").arg(i + 1))) return true;
  for (int i = 0; i < 3; ++i)
    if (numero(c.rec[static_cast<std::size_t>(i)], QStringLiteral("REC%1").arg(i + 1))) return true;
  return numero(c.impuestos, QStringLiteral("IMPUESTOS")) || numero(c.tasaIva, QStringLiteral("TASAIVA"));
}

vb::Variant FilaTarifarioSuper::Valor(const QString& columna) const {
  return columnas.value(columna.toUpper(), vb::Variant::Null());
}

bool ComparaPreciosConRegistro(const FilaVentaSuper& fila, const FilaTarifarioSuper& guardada,
                               const ClasesVentaSuper& clases) {
  const QString numeros[4] = {clases.venta, clases.compulsa, clases.sugerido, clases.oferta};
  for (std::size_t i = 0; i < 4; ++i)
    if (fila.precios[i] != gpsGuardado(guardada.Valor(QStringLiteral("PRECIO") + vb::Trim(numeros[i])))) return true;
  if (fila.ofertaDesde.compare(gpsFecha(guardada.Valor(QStringLiteral("FHOFERTADESDE"))), Qt::CaseInsensitive) != 0 ||
      fila.ofertaHasta.compare(gpsFecha(guardada.Valor(QStringLiteral("FHOFERTAHASTA"))), Qt::CaseInsensitive) != 0)
    return true;
  const std::pair<const QString*, const char*> cantidades[] = {{&fila.cantidadOf2, "CANTIDADOF2"},
                                                                {&fila.precio9, "PRECIO9"},
                                                                {&fila.cantidadOf3, "CANTIDADOF3"},
                                                                {&fila.precio10, "PRECIO10"}};
  for (const auto& [celda, columna] : cantidades)
    if (gpsImporte(*celda) != gpsGuardado(guardada.Valor(QLatin1String(columna)))) return true;
  return false;
}

}  // namespace articulos_super
