#include "articles/AjustesArticulos.h"

#include "config/Cfg.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace articulos {

namespace {

QString cfg(const char* clave) { return Cfg(QLatin1String(clave)); }
bool esSi(const QString& valor) { return vb::EqualsNoCase(vb::Trim(valor), u"SI"); }

}  // namespace

AjustesArticulos AjustesArticulos::Leer() {
  AjustesArticulos a;
  a.wsArticulos = cfg("WSArticulos");
  a.clase2ConIva = esSi(cfg("Clase2ConIVA"));
  a.cotizarBolsas = esSi(cfg("CotizarBolsas"));
  a.rutaImagenes = vb::Trim(cfg("RutaImagenes"));
  if (a.rutaImagenes.isEmpty()) {
    GrabaCfg(QStringLiteral("RutaImagenes"), vb::Variant(QStringLiteral("Imagenes\\ImagenesWeb\\")), QString(), false,
             QStringLiteral("DATOS"), true, false);
    a.rutaImagenes = vb::Trim(cfg("RutaImagenes"));
  }
  a.tipoEan = vb::Trim(cfg("TIPOEAN"));
  const auto letrasC = a.tipoEan.count(u'C', Qt::CaseInsensitive);
  a.digitosBalanza = letrasC > 0 ? static_cast<int>(letrasC) : 5;
  a.noModPrecios = vb::Trim(cfg("NoModPreciosDesdeMaestro"));
  a.cuentaVentas = cfg("ART_CuentaContable");
  a.cuentaCompras = cfg("ART_CuentaContableC");
  a.rellenarCodigo = esSi(cfg("ART_RellenarCodigo"));
  a.anchoCodigo = static_cast<int>(vb::Val(cfg("ART_AnchoCodigo")));
  a.codigoBarraAutomatico = esSi(cfg("CodigoBarraAutomatico"));
  a.claseCigarrillo = static_cast<int>(vb::Val(cfg("CLASEPRECIOCIGARRILLO")));
  a.preciosConIva = esSi(cfg("MaestroArticuloConIva"));
  a.decimales = static_cast<float>(
      corwprint::Utilidades::instancia().ValorMoneda(cfg("CantidadDecimalesArticulos")).toDouble());
  a.clasePrecioListaProv = vb::Trim(cfg("CLASEPRECIOLISTAPROV"));
  a.consultaPorCodigo = esSi(cfg("ConsultaPorCodigo"));
  a.usaComodato = esSi(cfg("UsaComodato"));
  a.procedenciaComoId = esSi(cfg("PROCEDENCIACOMOID"));
  return a;
}

void AjustesArticulos::LeerAlLimpiar() {
  costoConIva = esSi(cfg("MaestroArticuloCostoConIVA"));
  validaFamilia = vb::Trim(cfg("ValidaFamilia"));
  if (validaFamilia.isEmpty()) validaFamilia = QStringLiteral("SI");
  clasePrecioVenta = cfg("ClasePrecioVenta");
  if (vb::Trim(clasePrecioVenta).isEmpty()) clasePrecioVenta.clear();
}

}  // namespace articulos
