#include "clsTotales.h"

#include "config/Cfg.h"

#include "platform/vb/App.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <initializer_list>

namespace {

bool activo(const char* clave) { return vb::EqualsNoCase(Cfg(QString::fromLatin1(clave)), u"SI"); }
QString texto(const char* clave) { return Cfg(QString::fromLatin1(clave)); }

bool esPrograma(std::initializer_list<const char16_t*> nombres) {
  const QString programa = vb::App::EXEName();
  for (const char16_t* nombre : nombres)
    if (vb::EqualsNoCase(programa, QStringView(nombre))) return true;
  return false;
}

}  // namespace

clsTotales::clsTotales() {
  ClasePrecioOferta = vb::Variant(vb::Val(texto("ClasePrecioOferta"))).toInteger();
  OfertaCantidadPrecioUnitario = activo("OfertaCantidadPrecioUnitario");
  OfertaPorDescuento = activo("OfertaPorDescuento");
  Clase2ConIVA = activo("Clase2ConIVA");
  MaestroArticuloConIVA = activo("MaestroArticuloConIVA");
  CompraSoloLoDeLista = activo("CompraSoloLoDeLista");
  CompraImporteListaBruto = activo("CompraImporteListaBruto");
  PreciosFinales = activo("PreciosFinales");
  // Purchases are always priced net; the counters always sell at final prices.
  if (EsProgramaCompras()) PreciosFinales = false;
  if (EsProgramaPuntoDeVenta()) PreciosFinales = true;
  PreciosFinalesPerc = texto("PreciosFinalesPerc");
  PreciosFinalesNeto = texto("PreciosFinalesNeto");
  ClasePrecioCompulsa = texto("ClasePrecioCompulsa");
  ClasePrecioSugerido = texto("ClasePrecioSugerido");
  RobaIvaProforma = texto("RobaIvaProforma");
  UsaMultiplesDescuentosCompras = texto("UsaMultiplesDescuentosCompras");
  PIVARec = texto("PIVARec");
  MEDIODEPAGOCONTADO = texto("MEDIODEPAGOCONTADO");
  CfgUsaDescuentoDiferencialPorSolapa = texto("CfgUsaDescuentoDiferencialPorSolapa");
  SolapaServicios = texto("SolapaServicios");
  SolapaArticulos = texto("SolapaArticulos");
  SolapaOConceptos = texto("SolapaOConceptos");
}

vb::Currency clsTotales::ImporteConIva(const vb::Currency& Importe, double Alic) const {
  return Importe + vb::Currency::fromDouble(Importe.toDouble() * Alic / 100.0);
}

vb::Currency clsTotales::ImporteSinAlicIva(const vb::Currency& Importe, double Alic) const {
  if (Alic == 0) return Importe;
  return vb::Currency::fromDouble(Importe.toDouble() / (Alic / 100.0 + 1.0));
}

vb::Currency clsTotales::ImportePorcentajeDto(const vb::Currency& Importe, double PorcDto) const {
  if (PorcDto == 0 || Importe == vb::Currency()) return {};
  return vb::Currency::fromDouble(Importe.toDouble() * PorcDto / 100.0);
}

bool clsTotales::EsProgramaCompras() { return esPrograma({u"COMPRAS"}); }
bool clsTotales::EsProgramaPuntoDeVenta() { return esPrograma({u"PUNTODEVENTA", u"PUNTODEVENTA2"}); }
bool clsTotales::EsProgramaMaestroArticulos() { return esPrograma({u"ARTICULOS", u"ARTICULOSSUPER"}); }
