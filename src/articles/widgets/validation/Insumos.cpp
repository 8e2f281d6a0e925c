// The cells of the components and tasks grids: the window's side of each
// cell's rule (ReglasArticulo), and the cost of a component or task row with
// the product's cost that follows from them.
#include "articles/widgets/frmMA_Articulos.h"
#include "data/Accesos.h"

#include "articles/CargaArticulo.h"
#include "articles/CostoProducto.h"
#include "articles/widgets/validation/CasoValidacion.h"
#include "articles/validation/CostosDetalle.h"

#include "common/Formato.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "sales/clsTotales.h"

#include <QComboBox>
#include <QLineEdit>


namespace {

using accesos::util;
using accesos::db;

using Insumo = articulos::ColumnasInsumos;
using Tarea = articulos::ColumnasTareas;

}  // namespace

// ---- reading at once for a load or a copy -------------------------------------------------

frmMA_Articulos::CostosEnLote::CostosEnLote(frmMA_Articulos& v, const QList<articulos::FilaInsumo>& filas) : v_(v) {
  QStringList codigos;
  for (const articulos::FilaInsumo& f : filas) codigos << f.codigo;
  v_.mCostosLote = std::make_shared<articulos::CostosDetalle>(db());
  v_.mCostosLote->LeerArticulos(codigos);
}

frmMA_Articulos::CostosEnLote::CostosEnLote(frmMA_Articulos& v, const QList<articulos::FilaTarea>& filas) : v_(v) {
  QStringList codigos;
  for (const articulos::FilaTarea& f : filas) codigos << f.tarea;
  v_.mCostosLote = std::make_shared<articulos::CostosDetalle>(db());
  v_.mCostosLote->LeerTareas(codigos);
}

frmMA_Articulos::CostosEnLote::~CostosEnLote() { v_.mCostosLote.reset(); }

// ---- components ---------------------------------------------------------------------------

void frmMA_Articulos::casoInsumoDescripcion(CasoValidacion& v) {
  const int fila = MSFlexGrid2->Row();
  QStringList libres;
  for (int r = 1; r <= filasDe(MSFlexGrid2)->Filas(); ++r)
    if (r != fila && vb::Trim(filasDe(MSFlexGrid2)->Texto(r, Insumo::Codigo)) == u"*")
      libres << filasDe(MSFlexGrid2)->Texto(r, Insumo::Descripcion);
  AplicaResultado(*this, v, articulos::ReglasArticulo::InsumoDescripcion(v.Valor, libres));
}

void frmMA_Articulos::casoInsumoArticulo(CasoValidacion& v) {
  ui::FlexGrid* g = MSFlexGrid2;
  const QLineEdit* propio = campoPorDato(QStringLiteral("IDARTICULO"));
  const articulos::Resultado r = articulos::ReglasArticulo(db()).InsumoArticulo(
      v.Valor, propio ? propio->text() : QString(), filasDe(MSFlexGrid2)->Columna(Insumo::Codigo, g->Row()));
  if (!r.valido) {
    AplicaResultado(*this, v, r);
    return;
  }
  if (*r.valor != vb::Trim(v.Texto->text())) v.Texto->setText(*r.valor);
  for (const auto& [dato, texto] : r.cajas)
    PonCelda(g, g->Row(), vb::EqualsNoCase(dato, u"INSUMO_IDUnidad") ? Insumo::Unidad : Insumo::Descripcion, texto);
}

void frmMA_Articulos::casoInsumoUnidad(CasoValidacion& v) {
  if (!AplicaResultado(*this, v, articulos::ReglasArticulo(db()).InsumoUnidad(v.Valor))) return;
  PonCelda(MSFlexGrid2, MSFlexGrid2->Row(), Insumo::Unidad, v.Valor);
  CostoFilaInsumo(v);
}

void frmMA_Articulos::casoInsumoClase(CasoValidacion& v) {
  if (!AplicaResultado(*this, v, articulos::ReglasArticulo::InsumoClase(v.Valor))) return;
  PonCelda(MSFlexGrid2, MSFlexGrid2->Row(), Insumo::Clase, v.Valor);
  CostoFilaInsumo(v);
}

void frmMA_Articulos::casoInsumoCantidad(CasoValidacion& v) {
  ui::FlexGrid* g = MSFlexGrid2;
  const articulos::Resultado r = articulos::ReglasArticulo::InsumoCantidad(
      v.Valor, filasDe(MSFlexGrid2)->Texto(g->Row(), Insumo::Codigo), ChkInsumosPorPorcentaje->isChecked(),
      filasDe(MSFlexGrid2)->Columna(Insumo::Cantidad, g->Row()), Edicion.grabando);
  if (!AplicaResultado(*this, v, r) || !r.valor) return;
  PonCelda(g, g->Row(), Insumo::Cantidad, *r.valor);
  CostoFilaInsumo(v);
}

bool frmMA_Articulos::CostoFilaInsumo(CasoValidacion& v) {
  ui::FlexGrid* g = MSFlexGrid2;
  const auto celda = [this, g](int columna) { return filasDe(MSFlexGrid2)->Texto(g->Row(), columna); };
  const QString codigo = vb::Trim(celda(Insumo::Codigo));
  // A load or a copy has read every component at once; a single cell reads
  // its own article.
  const std::shared_ptr<articulos::CostosDetalle> lectura = articulos::CostosDetalle::ConArticulo(db(), mCostosLote, codigo);
  if (!mTotales) mTotales = std::make_shared<clsTotales>();
  const articulos::CostoFila f =
      articulos::CostoInsumo(*lectura, *mTotales, celda(Insumo::Codigo), celda(Insumo::Unidad), celda(Insumo::Clase),
                             celda(Insumo::Cantidad), QString::number(CmbMoneda->currentIndex() + 1));
  if (f.resultado.salir) return true;  // no longer there: no cost, no message
  if (!AplicaResultado(*this, v, f.resultado)) return false;
  // The row keeps the cost as the grid shows it, at the price decimals.
  if (!ChkInsumosPorPorcentaje->isChecked())
    PonCelda(g, g->Row(), Insumo::Costo, common::FmtMoneda(vb::Variant(*f.costo), Edicion.ajustes.decimales, false, 0),
             common::RedondeaMoneda(*f.costo, vb::Variant(Edicion.ajustes.decimales)));
  CalculaCostoConInsumos();
  return true;
}

// ---- tasks --------------------------------------------------------------------------------

void frmMA_Articulos::casoTareaArticulo(CasoValidacion& v) {
  const articulos::Resultado r = articulos::ReglasArticulo(db()).TareaArticulo(v.Valor, Edicion.grabando);
  if (!AplicaResultado(*this, v, r)) return;
  if (!r.cajas.isEmpty()) PonCelda(MSFlexGrid4, MSFlexGrid4->Row(), Tarea::Descripcion, r.cajas.first().second);
}

void frmMA_Articulos::casoTareaMinutos(CasoValidacion& v) {
  PonCelda(MSFlexGrid4, MSFlexGrid4->Row(), Tarea::Minutos, v.Valor);
  CostoFilaTarea(v);
}

void frmMA_Articulos::casoTareaSegundos(CasoValidacion& v) {
  if (!AplicaResultado(*this, v, articulos::ReglasArticulo::TareaSegundos(v.Valor))) return;
  PonCelda(MSFlexGrid4, MSFlexGrid4->Row(), Tarea::Segundos, v.Valor);
  CostoFilaTarea(v);
}

bool frmMA_Articulos::CostoFilaTarea(CasoValidacion& v) {
  ui::FlexGrid* g = MSFlexGrid4;
  const auto celda = [this, g](int columna) { return filasDe(MSFlexGrid4)->Texto(g->Row(), columna); };
  const QString codigo = vb::Trim(celda(Tarea::Codigo));
  std::shared_ptr<articulos::CostosDetalle> lectura = mCostosLote;
  if (!lectura || !lectura->TareaLeida(codigo)) {
    lectura = std::make_shared<articulos::CostosDetalle>(db());
    lectura->LeerTareas({codigo});
  }
  const articulos::CostoFila f =
      articulos::CostoTareaFila(*lectura, codigo, celda(Tarea::Minutos), celda(Tarea::Segundos));
  if (!AplicaResultado(*this, v, f.resultado)) return false;
  if (f.costo)
    PonCelda(g, g->Row(), Tarea::Costo, common::FmtMoneda(vb::Variant(*f.costo), -1, false, 0),
             common::RedondeaMoneda(*f.costo, vb::Variant(-1)));
  CalculaCostoConInsumos();
  return true;
}
