#include "articles/widgets/EstadoArticulos.h"

#include "articles/widgets/frmMA_Articulos.h"

#include "platform/vb/GlobalState.h"

EstadoArticulos& estadoArticulos() { return vb::Global<EstadoArticulos>::get(); }

frmMA_Articulos& Articulos() {
  EstadoArticulos& e = estadoArticulos();
  if (!e.ventana) e.ventana = new frmMA_Articulos;
  return *e.ventana;
}

frmMA_Articulos& ArticulosCargado() {
  frmMA_Articulos& v = Articulos();
  v.Cargar();
  return v;
}

void AvisaNovedadPrecios(const QString& articulo) {
  if (frmMA_Articulos* v = estadoArticulos().ventana) v->NovedadPreciosHis(articulo);
}
