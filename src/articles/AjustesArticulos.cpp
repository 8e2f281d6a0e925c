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

int DigitosBalanza(const QString& tipoEan) {
  const auto letrasC = tipoEan.count(u'C', Qt::CaseInsensitive);
  return letrasC > 0 ? static_cast<int>(letrasC) : 5;
}

void AjustesComunes::LeerComunes(const Lectura& como, const LectorOpcion& lector, const EscritorOpcion& escritor) {
  const LectorOpcion leer = lector ? lector : LectorOpcion([](const QString& clave) { return Cfg(clave); });
  auto clave = [&leer](const char* c) { return leer(QLatin1String(c)); };
  const QString clase2 = clave("Clase2ConIVA");
  clase2ConIva = esSi(como.clase2SiPorDefecto && vb::Trim(clase2).isEmpty() ? QStringLiteral("SI") : clase2);
  cotizarBolsas = esSi(clave("CotizarBolsas"));
  rutaImagenes = vb::Trim(clave("RutaImagenes"));
  if (rutaImagenes.isEmpty()) {
    const QString defecto = QStringLiteral("Imagenes\\ImagenesWeb\\");
    if (escritor)
      escritor(QStringLiteral("RutaImagenes"), defecto);
    else
      GrabaCfg(QStringLiteral("RutaImagenes"), vb::Variant(defecto), QString(), false, QStringLiteral("DATOS"), true, false);
    rutaImagenes = como.releerRutaImagenes ? vb::Trim(clave("RutaImagenes")) : defecto;
  }
  tipoEan = vb::Trim(clave("TIPOEAN"));
  digitosBalanza = DigitosBalanza(tipoEan);
  noModPreciosDesdeMaestro = esSi(clave("NoModPreciosDesdeMaestro"));
  cuentaVentas = clave("ART_CuentaContable");
  cuentaCompras = clave("ART_CuentaContableC");
  rellenarCodigo = esSi(clave("ART_RellenarCodigo"));
  anchoCodigo = static_cast<int>(vb::Val(vb::Trim(clave("ART_AnchoCodigo"))));
  decimales = static_cast<float>(corwprint::Utilidades::instancia().ValorMoneda(clave("CantidadDecimalesArticulos")).toDouble());
  consultaPorCodigo = esSi(clave("ConsultaPorCodigo"));
  usaComodato = esSi(clave("UsaComodato"));
}

AjustesArticulos AjustesArticulos::Leer() {
  AjustesArticulos a;
  a.wsArticulos = cfg("WSArticulos");
  a.LeerComunes({});
  a.codigoBarraAutomatico = esSi(cfg("CodigoBarraAutomatico"));
  a.claseCigarrillo = static_cast<int>(vb::Val(cfg("CLASEPRECIOCIGARRILLO")));
  a.preciosConIva = esSi(cfg("MaestroArticuloConIva"));
  a.clasePrecioListaProv = vb::Trim(cfg("CLASEPRECIOLISTAPROV"));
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
