#include "sales/EdicionComprobante.h"

#include "common/Formato.h"

namespace {

using vb::Currency;

Currency redondeado(const Currency& c, int n) { return common::RedondeaMoneda(c, n); }

bool esCajaDeCabecera(const QString& campo) {
  return campo == QLatin1String("SUCURSAL") || campo == QLatin1String("LETRA") || campo == QLatin1String("NUMERO");
}

bool esRecargo(const lineas::LineasOtrosConceptos& otros, int i) {
  return otros.texto(i, lineas::coloc::kDetalle).compare(QLatin1String("Recargo"), Qt::CaseInsensitive) == 0;
}

}  // namespace

void TotalesComprobante::limpiarImportes() {
  descuento = descuento1 = descuento2 = descuento3 = 0;
  for (Currency* c :
       {&importeFCAnticipo, &importeDescuento, &importeDescuento1, &importeDescuento2, &importeDescuento3, &subtotal,
        &importeIVA, &importeIVARec, &importeIVA2, &importeIVA3, &netoGravado, &netoGravado1, &netoGravado2,
        &netoGravado3, &ivaLineasInsumos, &ivaLineasOtros, &percepcionIVA, &percepcionOtras, &percepcionIBrutos,
        &percepcionGanancias, &retencionGanancias, &impuestoInterno, &impuestoITC, &netoNoGravado,
        &netoNoGravadoInsumos, &total, &serviciosSinIVA, &repuestosSinIVA, &otrosSinIVA, &totalM3, &totalBL,
        &totalKG})
    *c = {};
  ctaPercepcionesOtras.clear();
}

void TotalesComprobante::limpiarRespuestas() {
  aceptado = tienePagos = imprimirRecibo = esSolicitudCredito = ivaComputable = false;
  for (Currency* c : {&importeDescuento, &importeDescuento1, &importeDescuento2, &importeDescuento3, &subtotal,
                      &netoGravado1CDto, &netoGravado2CDto, &netoGravado3CDto, &importeCredito, &totalRetGan,
                      &totalRetIB, &totalRetIVA, &totalRetOtras, &percepcionGanancias})
    *c = {};
  impMDescuento = {};
  cuotasCredito = 0;
  alicIVARec.clear();
  ctaPercepcionesOtras.clear();
  mpNombreEfectivo.clear();
  mpNombreTarjeta.clear();
}

void TotalesComprobante::redondear(int d) {
  for (Currency* c : {&importeFCAnticipo, &importeDescuento, &importeDescuento1, &importeDescuento2,
                      &importeDescuento3, &subtotal, &importeIVA, &importeIVARec, &importeIVA2, &importeIVA3,
                      &netoGravado, &netoGravado1, &netoGravado2, &netoGravado3, &netoGravado1CDto, &netoGravado2CDto,
                      &netoGravado3CDto, &percepcionIVA, &percepcionOtras, &impuestoInterno, &impuestoITC,
                      &netoNoGravado})
    *c = redondeado(*c, d);
  // These two are kept at the configured decimals first, as the window shows them.
  percepcionIBrutos = redondeado(redondeado(percepcionIBrutos, -1), d);
  percepcionGanancias = redondeado(redondeado(percepcionGanancias, -1), d);
  for (Currency* c : {&total, &serviciosSinIVA, &repuestosSinIVA, &otrosSinIVA, &totalRetGan, &totalRetIB,
                      &totalRetIVA, &totalRetOtras})
    *c = redondeado(*c, -1);
}

bool BarraImpresion::presionar(int boton) {
  if (boton < 1 || boton > botones()) return false;
  presionados_[boton - 1] = true;
  return true;
}

bool BarraImpresion::presionado(int boton) const {
  return boton >= 1 && boton <= botones() && presionados_[boton - 1];
}

QString EdicionComprobante::textoCabecera(const QString& campo) const {
  const QString c = campo.trimmed().toUpper();
  if (c == QLatin1String("SUCURSAL")) return cabecera.sucursal;
  if (c == QLatin1String("LETRA")) return cabecera.letra;
  if (c == QLatin1String("NUMERO")) return cabecera.numero;
  return {};
}

void EdicionComprobante::setTextoCabecera(const QString& campo, const QString& texto) {
  const QString c = campo.trimmed().toUpper();
  if (!esCajaDeCabecera(c)) return;
  (c == QLatin1String("SUCURSAL") ? cabecera.sucursal : c == QLatin1String("LETRA") ? cabecera.letra
                                                                                     : cabecera.numero) = texto;
}

vb::Currency EdicionComprobante::recargoTarjetaNeto() const {
  Currency r;
  for (int i = 0; i < otros.cantidad(); ++i)
    if (esRecargo(otros, i)) r += otros[i].importeSinIva();
  return r;
}

vb::Currency EdicionComprobante::recargoTarjeta() const {
  Currency r;
  for (int i = 0; i < otros.cantidad(); ++i)
    if (esRecargo(otros, i)) r += otros[i].importe();
  return r;
}
