#include "articles_super/EdicionArticuloSuper.h"

#include "articles_super/DatosArticuloSuper.h"
#include "articles_super/PreciosSuper.h"

#include <utility>

namespace articulos_super {

EdicionArticuloSuper::EdicionArticuloSuper(DB_Dll& db) : EdicionArticulo(db) {}

void EdicionArticuloSuper::Limpiar() {
  EdicionArticulo::Limpiar();
  registro.reset();
  listasCargadas = false;
  preciosCargados.reset();
  editado = false;
}

void EdicionArticuloSuper::AbrirPrecios(std::optional<CajasPreciosSuper> cajas) {
  preciosCargados = std::move(cajas);
  ventasEditadas = false;
}

void EdicionArticuloSuper::EmpezarGrabacion(const CajasPreciosSuper& ahora) {
  preciosComoAlCargar_ = Guardado() && preciosCargados && !ventasEditadas && ahora == *preciosCargados;
  grabando = true;
}

void EdicionArticuloSuper::TerminarGrabacion() {
  grabando = false;
  preciosComoAlCargar_ = false;
}

void EdicionArticuloSuper::Cargar(RegistroArticuloSuper r) {
  EdicionArticulo::Cargar(articulos::OriginalesDe(r));
  categorias = ListaCategorias(r.categorias);
  registro = std::move(r);
}

articulos::ResultadoEdicion EdicionArticuloSuper::Validar(const articulos::CierreArticulo& c) const {
  const ResultadoPrecios p = ChequeosAntesDeGrabar(c.camposValidos, c.markUpsReales, c.markUpBaseFamilia,
                                                   c.controlaMarkUpBase, c.insumosPorPorcentaje, c.porcentajesInsumos);
  articulos::ResultadoEdicion r;
  r.hecho = p.valido;
  r.mensaje = p.mensaje;
  r.titulo = p.titulo;
  r.foco = p.foco;
  return r;
}

ResultadoGrabacionSuper EdicionArticuloSuper::Grabar(ArticuloSuperAGrabar a) {
  a.modo = Modo();
  // What the load kept of a stored article: the save compares with it and
  // keeps the Nulls of boxes left blank.
  if (Guardado()) a.originales = GrabacionArticuloSuper::DesdeRegistro(*registro).originales;
  a.categorias = categorias;
  if (!listasCargadas) a.listas.reset();
  const GrabacionArticuloSuper grabacion(db_);
  ResultadoGrabacionSuper r = grabacion.Grabar(a);
  if (!r.hecho || EsBaja()) return r;
  graboAlta_ = EsAlta();
  PonerModo(articulos::ModoEdicion::Modificacion);
  imagenCambiada = false;
  if (std::optional<RegistroArticuloSuper> leido = DatosArticuloSuper(db_).LeerArticulo(r.codigo))
    Cargar(std::move(*leido));
  return r;
}

ResultadoGrabacionSuper EdicionArticuloSuper::Borrar(const QString& tecleado) {
  return GrabacionArticuloSuper(db_).Borrar(tecleado);
}

}  // namespace articulos_super
