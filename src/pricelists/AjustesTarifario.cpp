#include "AjustesTarifario.h"
#include "ColumnasTarifario.h"

#include "config/Cfg.h"
#include "config/EstadoConfig.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <cmath>
#include <optional>

namespace {

QString cfg(const char* clave) { return Cfg(QLatin1String(clave)); }
bool esSi(const QString& valor) { return vb::EqualsNoCase(valor, u"SI"); }

// The sales class of the setting's trimmed value; 0 stands for the cost,
// which is no sales price: as blank.
QString claseVenta(const QString& clase) {
  const bool valida = clase.size() == 1 && clase[0] >= u'1' && clase[0] <= u'8';
  return valida ? clase : QString();
}

QString claveClase(int n) { return QStringLiteral("NOM_PCLASE%1").arg(n); }

}  // namespace

void AjustesTarifario::LeerAlAbrir() {
  QStringList claves;
  for (int n = 1; n <= 8; ++n) claves << claveClase(n);
  claves << QStringLiteral("ClasePrecioVenta") << QStringLiteral("DeshabilitarPoliticaEnListas")
         << QStringLiteral("Clase2ConIVA") << QStringLiteral("CantidadDecimalesArticulos") << QStringLiteral("piva");
  const CfgLeidas leidas(claves);
  nombresConfigurados.clear();
  for (int n = 1; n <= 8; ++n) {
    const QString valor = Cfg(claveClase(n));
    nombresConfigurados << valor;
    nombreClase[size_t(n)] = vb::Trim(valor).isEmpty() ? QStringLiteral("Precio %1").arg(n) : valor;
  }
  clasePrecioVentaConfigurada = vb::Trim(cfg("ClasePrecioVenta"));
  clasePrecioVenta = claseVenta(clasePrecioVentaConfigurada);
  politicaHabilitada = !esSi(cfg("DeshabilitarPoliticaEnListas"));
  LeerAlLimpiar();
}

void AjustesTarifario::LeerAlLimpiar() {
  precioClase2ConIVA = esSi(cfg("Clase2ConIVA"));
  colClasePrecioVenta = columnas::dePrecio(static_cast<int>(std::lround(vb::Val(clasePrecioVenta))));
  const corwprint::Utilidades& util = corwprint::Utilidades::instancia();
  std::optional<vb::VbError> falla;
  const auto importe = [&](const char* clave) -> std::optional<vb::Currency> {
    try {
      return util.ValorMoneda(cfg(clave));
    } catch (const vb::VbError& e) {
      if (!falla) falla = e;
      return std::nullopt;
    }
  };
  if (const auto d = importe("CantidadDecimalesArticulos")) decimalesPrecio = *d;
  if (const auto t = importe("piva")) tasaIVAGeneral = static_cast<float>(t->toDouble());
  if (falla) throw *falla;
}

QString AjustesTarifario::ClaseVentaAhora() { return claseVenta(vb::Trim(cfg("ClasePrecioVenta"))); }

bool AjustesTarifario::ActualizaArticulosAhora() { return esSi(cfg("ActualizaArticuloDesdeLista")); }

bool AjustesTarifario::OfertaPorDescuento() { return esSi(cfg("OfertaPorDescuento")); }

AjustesLista AjustesLista::Leer(const QString& claveDecimales, const QString& claveComentarios) {
  AjustesLista a;
  const QString decimales = Cfg(claveDecimales);
  a.decimales = vb::Val(vb::Trim(decimales).isEmpty() ? estadoConfig().gCantidadDecimales : decimales);
  a.comentarios = vb::Trim(Cfg(claveComentarios));
  return a;
}

QStringList AjustesLista::ClavesAlMostrar(const QString& claveDecimales, const QString& claveComentarios) {
  return {claveDecimales, claveComentarios, QStringLiteral("OfertaPorDescuento")};
}
