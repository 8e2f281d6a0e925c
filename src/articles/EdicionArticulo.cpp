#include "articles/EdicionArticulo.h"

#include "articles/validation/ReglasArticulo.h"

#include "data/DB_Dll.h"

namespace articulos {

OriginalesArticulo OriginalesDe(const ArticuloLeido& a) {
  OriginalesArticulo o;
  o.costo = a.costo;
  o.politica = a.politicaPrecios;
  o.unidad = a.idUnidad;
  o.rubro = a.idRubro;
  o.codigoBarra = a.codigoBarra;
  o.descripcion = a.descripcion;
  o.codigoArtProveedor = a.codigoArtProveedor;
  return o;
}

EdicionArticulo::EdicionArticulo(DB_Dll& db) : db_(db) { categorias = QStringList{QString()}; }

EdicionArticulo::~EdicionArticulo() = default;

void EdicionArticulo::Limpiar() {
  modo_ = ModoEdicion::Ninguno;
  originales_ = {};
  guardado.reset();
  categorias = QStringList{QString()};
  documentos.clear();
  imagenCambiada = false;
  agregarAListasDeVenta.reset();
  codigoTomado = false;
}

void EdicionArticulo::Cargar(const OriginalesArticulo& originales) {
  modo_ = ModoEdicion::Modificacion;
  originales_ = originales;
}

ResultadoEdicion EdicionArticulo::Validar(const CierreArticulo& c) const {
  ResultadoEdicion r;
  const auto rechazo = [&r](const Resultado& regla) {
    if (regla.valido) return false;
    r.mensaje = regla.mensaje;
    return true;
  };
  // The conditions are checked even after a box was refused.
  if (rechazo(ReglasArticulo::CondicionesMayor(c.cantidadMayor, c.claseMayor, c.cantidadMayor1, c.claseMayor1)))
    return r;
  if (c.insumosPorPorcentaje && !c.porcentajesInsumos.isEmpty() &&
      rechazo(ReglasArticulo::SumaPorcentajesInsumos(c.porcentajesInsumos)))
    return r;
  r.hecho = c.camposValidos;
  return r;
}

ResultadoEdicion EdicionArticulo::Grabar(RegistroArticulo registro, bool preciosCambiados) {
  registro.nuevo = modo_ == ModoEdicion::Alta;
  registro.modificando = modo_ == ModoEdicion::Modificacion;
  const GrabacionArticulo grabacion(db_);
  ResultadoGrabacion g;
  if (registro.borrador)
    g = grabacion.GrabarBorrador(registro, preciosCambiados);
  else if (modo_ == ModoEdicion::Baja)
    g = grabacion.Borrar(registro.codigo, registro.ajustes);
  else
    g = grabacion.Grabar(registro, columnas);
  ResultadoEdicion r;
  r.hecho = g.hecho;
  r.error = g.error;
  r.duplicado = g.duplicado;
  r.mensaje = g.mensaje;
  r.aviso = g.aviso;
  r.script = g.script;
  r.codigoBarra = g.codigoBarra;
  // The picture mark was written with the save: nothing is pending now.
  if (g.hecho && g.imagenMarcada) imagenCambiada = false;
  return r;
}

}  // namespace articulos
