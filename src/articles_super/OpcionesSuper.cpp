#include "articles_super/OpcionesSuper.h"

#include "articles/CargaArticulo.h"
#include "config/Cfg.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace articulos_super {

namespace {

bool opcionEsSi(const QString& valor) { return vb::EqualsNoCase(vb::Trim(valor), u"SI"); }
bool opcionEsNo(const QString& valor) { return vb::EqualsNoCase(vb::Trim(valor), u"NO"); }
// A missing or blank setting reads as its default.
QString opcionODefecto(const QString& valor, const QString& defecto) {
  return vb::Trim(valor).isEmpty() ? defecto : valor;
}

LectorOpcion lectorOpcion(const LectorOpcion& leer) {
  if (leer) return leer;
  return [](const QString& clave) { return Cfg(clave); };
}

// A blank name gives the default; the caption is in proper case.
QString opcionNombre(const QString& valor, const QString& defecto) {
  return articulos::MayusculaInicial(vb::Trim(valor).isEmpty() ? defecto : valor);
}

}  // namespace

OpcionesSuper OpcionesSuper::Leer(const LectorOpcion& lector, const EscritorOpcion& escritor) {
  const LectorOpcion leer = lectorOpcion(lector);
  corwprint::Utilidades& util = corwprint::Utilidades::instancia();
  auto numero = [&](const QString& clave) { return util.ValorMoneda(leer(clave)); };

  OpcionesSuper o;
  o.LeerComunes({.clase2SiPorDefecto = true, .releerRutaImagenes = false}, leer, escritor);
  o.claseVenta = vb::Trim(leer(QStringLiteral("ClasePrecioVenta")));
  o.nombreClaseVenta = leer(QStringLiteral("NOM_PCLASE") + o.claseVenta);
  o.claseCompulsa = vb::Trim(leer(QStringLiteral("ClasePrecioCompulsa")));
  o.claseSugerido = vb::Trim(leer(QStringLiteral("ClasePrecioSugerido")));
  o.claseCigarrillo = vb::Trim(leer(QStringLiteral("CLASEPRECIOCIGARRILLO")));
  o.claseOferta = vb::Trim(leer(QStringLiteral("ClasePrecioOferta")));
  o.markUpBase = opcionEsSi(leer(QStringLiteral("MarkUpBase")));
  o.respetarVentaSobreMkup = opcionEsSi(leer(QStringLiteral("RespetarVentaSobreMKUP")));
  for (int i = 0; i < 8; ++i) {
    const QString nombre = vb::Trim(leer(QStringLiteral("NOM_PCLASE%1").arg(i + 1)));
    o.nombresClase[i] = nombre.isEmpty() ? QStringLiteral("Clase %1").arg(i + 1) : nombre;
  }
  o.decimalesMarkup = static_cast<float>(numero(QStringLiteral("CantidadDecimalesMarkup")).toDouble());
  if (o.decimalesMarkup == 0) o.decimalesMarkup = o.decimales;
  o.pIva = vb::Trim(leer(QStringLiteral("piva")));
  o.preciosPorBorrador = opcionEsSi(leer(QStringLiteral("PreciosArticulosPorBorrador")));
  o.claseListaProv = vb::Trim(leer(QStringLiteral("ClasePrecioListaProv")));
  if (o.claseListaProv.isEmpty()) o.claseListaProv = QStringLiteral("1");
  o.ocultaDescuentos = opcionEsNo(leer(QStringLiteral("MultiplesDescuentosArticulos")));
  o.imputacionPorArticulo = opcionEsSi(leer(QStringLiteral("ImputacionPorArticulo")));
  o.theme = static_cast<int>(vb::Val(vb::Trim(leer(QStringLiteral("THEME")))));
  o.usaMultiplesMonedas = opcionEsSi(leer(QStringLiteral("UsaMultilesMonedas")));
  return o;
}

OpcionesInicializa OpcionesInicializa::Leer(const LectorOpcion& lector) {
  const LectorOpcion leer = lectorOpcion(lector);
  OpcionesInicializa o;
  o.muestraSerie = !opcionEsNo(opcionODefecto(leer(QStringLiteral("UsaNroSerie")), QStringLiteral("NO")));
  o.muestraLote = !opcionEsNo(opcionODefecto(leer(QStringLiteral("UsaNroLote")), QStringLiteral("NO")));
  o.muestraExento = !opcionEsNo(opcionODefecto(leer(QStringLiteral("UsaProductosExentos")), QStringLiteral("NO")));
  o.nombreArticulos = opcionNombre(leer(QStringLiteral("NombreArticulos")), QStringLiteral("Codigo"));
  o.clasePrecioVenta = vb::Trim(leer(QStringLiteral("ClasePrecioVenta")));
  o.nombreAumentoGlobal = opcionNombre(leer(QStringLiteral("NombreAumentoGlobal")), QStringLiteral("Aumento Global"));
  o.nombreRubro = opcionNombre(leer(QStringLiteral("NombreRubro")), QStringLiteral("Rubro"));
  o.unidadDefault = vb::Trim(leer(QStringLiteral("UNIDADDEMEDIDADEFAULT")));
  o.usaTareas = opcionEsSi(leer(QStringLiteral("UsaTareasEnArticulos")));
  o.respetarMkup = opcionEsSi(leer(QStringLiteral("RespetarMKUP")));
  o.claseListaProv = vb::Trim(leer(QStringLiteral("ClasePrecioListaProv")));
  return o;
}

void AjustesSuper::LeerCarga(const LectorOpcion& leer, const EscritorOpcion& escribir) {
  static_cast<OpcionesSuper&>(*this) = OpcionesSuper::Leer(leer, escribir);
}

void AjustesSuper::LeerLimpieza(const LectorOpcion& leer) { limpieza = OpcionesInicializa::Leer(leer); }

}  // namespace articulos_super
