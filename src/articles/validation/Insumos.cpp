// The cells of the components and tasks grids: the window's side of each
// cell's rule (ReglasArticulo), and the cost of a component or task row with
// the product's cost that follows from them.
#include "articles/frmMA_Articulos.h"
#include "data/Accesos.h"

#include "articles/CargaArticulo.h"
#include "articles/CostoProducto.h"
#include "articles/validation/CasoValidacion.h"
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

// Components grid columns.
constexpr int kCodigo = 0;
constexpr int kDescripcion = 1;
constexpr int kUnidad = 2;
constexpr int kCantidad = 3;
constexpr int kClase = 4;
constexpr int kCosto = articulos::kColCostoInsumo;
// Tasks grid columns.
constexpr int kMinutos = 2;
constexpr int kSegundos = 3;
constexpr int kCostoTarea = articulos::kColCostoTarea;

QString celda(const ui::FlexGrid* g, int columna) { return g->TextMatrix(g->Row(), columna); }

// The column's texts of every data row but the current one.
QStringList otrasFilas(const ui::FlexGrid* g, int columna) {
  QStringList out;
  for (int r = g->FixedRows(); r < g->Rows(); ++r)
    if (r != g->Row()) out << g->TextMatrix(r, columna);
  return out;
}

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
  const ui::FlexGrid* g = MSFlexGrid2;
  QStringList libres;
  for (int r = g->FixedRows(); r < g->Rows(); ++r)
    if (r != g->Row() && vb::Trim(g->TextMatrix(r, kCodigo)) == u"*") libres << g->TextMatrix(r, kDescripcion);
  AplicaResultado(*this, v, articulos::ReglasArticulo::InsumoDescripcion(v.Valor, libres));
}

void frmMA_Articulos::casoInsumoArticulo(CasoValidacion& v) {
  ui::FlexGrid* g = MSFlexGrid2;
  const QLineEdit* propio = campoPorDato(QStringLiteral("IDARTICULO"));
  const articulos::Resultado r = articulos::ReglasArticulo(db()).InsumoArticulo(
      v.Valor, propio ? propio->text() : QString(), otrasFilas(g, kCodigo));
  if (!r.valido) {
    AplicaResultado(*this, v, r);
    return;
  }
  if (*r.valor != vb::Trim(v.Texto->text())) v.Texto->setText(*r.valor);
  for (const auto& [dato, texto] : r.cajas)
    g->setTextMatrix(g->Row(), vb::EqualsNoCase(dato, u"INSUMO_IDUnidad") ? kUnidad : kDescripcion, texto);
}

void frmMA_Articulos::casoInsumoUnidad(CasoValidacion& v) {
  if (!AplicaResultado(*this, v, articulos::ReglasArticulo(db()).InsumoUnidad(v.Valor))) return;
  MSFlexGrid2->setTextMatrix(MSFlexGrid2->Row(), kUnidad, v.Valor);
  CostoFilaInsumo(v);
}

void frmMA_Articulos::casoInsumoClase(CasoValidacion& v) {
  if (!AplicaResultado(*this, v, articulos::ReglasArticulo::InsumoClase(v.Valor))) return;
  MSFlexGrid2->setTextMatrix(MSFlexGrid2->Row(), kClase, v.Valor);
  CostoFilaInsumo(v);
}

void frmMA_Articulos::casoInsumoCantidad(CasoValidacion& v) {
  ui::FlexGrid* g = MSFlexGrid2;
  const articulos::Resultado r =
      articulos::ReglasArticulo::InsumoCantidad(v.Valor, celda(g, kCodigo), ChkInsumosPorPorcentaje->isChecked(),
                                                otrasFilas(g, kCantidad), mGrabando);
  if (!AplicaResultado(*this, v, r) || !r.valor) return;
  g->setTextMatrix(g->Row(), kCantidad, *r.valor);
  CostoFilaInsumo(v);
}

bool frmMA_Articulos::CostoFilaInsumo(CasoValidacion& v) {
  ui::FlexGrid* g = MSFlexGrid2;
  const QString codigo = vb::Trim(celda(g, kCodigo));
  // A load or a copy has read every component at once; a single cell reads
  // its own article.
  std::shared_ptr<articulos::CostosDetalle> lectura = mCostosLote;
  if (!lectura || !lectura->Leido(codigo)) {
    lectura = std::make_shared<articulos::CostosDetalle>(db());
    lectura->LeerArticulos({codigo});
  }
  if (!mTotales) mTotales = std::make_shared<clsTotales>();
  const articulos::CostoFila f =
      articulos::CostoInsumo(*lectura, *mTotales, celda(g, kCodigo), celda(g, kUnidad), celda(g, kClase),
                             celda(g, kCantidad), QString::number(CmbMoneda->currentIndex() + 1));
  if (f.resultado.salir) return true;  // no longer there: no cost, no message
  if (!AplicaResultado(*this, v, f.resultado)) return false;
  if (!ChkInsumosPorPorcentaje->isChecked())
    g->setTextMatrix(g->Row(), kCosto, common::FmtMoneda(vb::Variant(*f.costo), mDecimales, false, 0));
  CalculaCostoConInsumos();
  return true;
}

// ---- tasks --------------------------------------------------------------------------------

void frmMA_Articulos::casoTareaArticulo(CasoValidacion& v) {
  const articulos::Resultado r = articulos::ReglasArticulo(db()).TareaArticulo(v.Valor, mGrabando);
  if (!AplicaResultado(*this, v, r)) return;
  if (!r.cajas.isEmpty()) MSFlexGrid4->setTextMatrix(MSFlexGrid4->Row(), 1, r.cajas.first().second);
}

void frmMA_Articulos::casoTareaMinutos(CasoValidacion& v) {
  MSFlexGrid4->setTextMatrix(MSFlexGrid4->Row(), kMinutos, v.Valor);
  CostoFilaTarea(v);
}

void frmMA_Articulos::casoTareaSegundos(CasoValidacion& v) {
  if (!AplicaResultado(*this, v, articulos::ReglasArticulo::TareaSegundos(v.Valor))) return;
  MSFlexGrid4->setTextMatrix(MSFlexGrid4->Row(), kSegundos, v.Valor);
  CostoFilaTarea(v);
}

bool frmMA_Articulos::CostoFilaTarea(CasoValidacion& v) {
  ui::FlexGrid* g = MSFlexGrid4;
  const QString codigo = vb::Trim(celda(g, 0));
  std::shared_ptr<articulos::CostosDetalle> lectura = mCostosLote;
  if (!lectura || !lectura->TareaLeida(codigo)) {
    lectura = std::make_shared<articulos::CostosDetalle>(db());
    lectura->LeerTareas({codigo});
  }
  const articulos::CostoFila f = articulos::CostoTareaFila(*lectura, codigo, celda(g, kMinutos), celda(g, kSegundos));
  if (!AplicaResultado(*this, v, f.resultado)) return false;
  if (f.costo) g->setTextMatrix(g->Row(), kCostoTarea, common::FmtMoneda(vb::Variant(*f.costo), -1, false, 0));
  CalculaCostoConInsumos();
  return true;
}
