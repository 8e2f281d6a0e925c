// The cells of the components and tasks grids: look-ups and checks of each
// cell, the rule on percentages, and the cost of a component or task row with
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
#include "lookup/ExisteArticulo.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "sales/clsTotales.h"

#include <QComboBox>
#include <QLineEdit>

#include <cmath>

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

const QString kFaltaCodigo = QStringLiteral(" Debe informar el Codigo!");
const QString kInexistente = QStringLiteral("Codigo Inexistente! ");

bool rechaza(CasoValidacion& v, bool& invalido, const QString& mensaje) {
  v.Mensaje = mensaje;
  invalido = true;
  return false;
}

QString celda(const ui::FlexGrid* g, int columna) { return g->TextMatrix(g->Row(), columna); }

// Whether another data row than the current one holds `valor` in `columna`
// (trimmed, case aside), among the rows `incluir` accepts.
template <class Filtro>
bool otraFilaCon(const ui::FlexGrid* g, int columna, const QString& valor, Filtro incluir) {
  for (int r = g->FixedRows(); r < g->Rows(); ++r) {
    if (r == g->Row() || !incluir(r)) continue;
    if (vb::EqualsNoCase(vb::Trim(g->TextMatrix(r, columna)), valor)) return true;
  }
  return false;
}

QString texto(const ado::Recordset& rs, const char* columna) {
  const vb::Variant v = rs(QString::fromLatin1(columna)).Value();
  return v.isNull() ? QString() : v.toString();
}

bool esNumero(const QString& t) { return util().EsNumero(vb::Variant(t)); }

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
  const auto libre = [g](int r) { return vb::Trim(g->TextMatrix(r, kCodigo)) == u"*"; };
  if (!v.Valor.isEmpty() && otraFilaCon(g, kDescripcion, v.Valor, libre))
    rechaza(v, CampoInvalido, QStringLiteral("El insumo (la descripcion) ya ha sido informado!"));
}

void frmMA_Articulos::casoInsumoArticulo(CasoValidacion& v) {
  ui::FlexGrid* g = MSFlexGrid2;
  if (v.Valor.isEmpty()) {
    rechaza(v, CampoInvalido, kFaltaCodigo);
    return;
  }
  QString valor = v.Valor;
  ado::Recordset rs;
  const bool existe = lookup::ExisteArticulo(valor, rs);
  // "*" marks a component given by its description only: it needs no
  // article of that code.
  const bool libre = vb::Trim(v.Valor) == u"*";
  if (!existe && !libre) {
    rechaza(v, CampoInvalido, kInexistente);
    return;
  }
  // A barcode or a supplier's code finds the article: the row keeps the
  // article's own code, which is what prices and saves it.
  const QString codigo = existe ? vb::Trim(valor) : QStringLiteral("*");
  const QLineEdit* propio = campoPorDato(QStringLiteral("IDARTICULO"));
  if (propio && vb::EqualsNoCase(codigo, vb::Trim(propio->text()))) {
    rechaza(v, CampoInvalido, QStringLiteral("El codigo de Insumo no puede ser el mismo que lo contiene! "));
    return;
  }
  if (codigo != u"*" && otraFilaCon(g, kCodigo, codigo, [](int) { return true; })) {
    rechaza(v, CampoInvalido, QStringLiteral("El insumo ya ha sido informado!"));
    return;
  }
  if (codigo != vb::Trim(v.Texto->text())) v.Texto->setText(codigo);
  if (!existe) return;
  g->setTextMatrix(g->Row(), kDescripcion, texto(rs, "Descripcion"));
  g->setTextMatrix(g->Row(), kUnidad, vb::Trim(texto(rs, "IdUnidad")));
}

void frmMA_Articulos::casoInsumoUnidad(CasoValidacion& v) {
  if (v.Valor.isEmpty()) {
    rechaza(v, CampoInvalido, kFaltaCodigo);
    return;
  }
  if (!db().ExisteEnTabla(QStringLiteral("V_TA_UNIDAD"), v.Valor, QStringLiteral("IdUnidad"))) {
    rechaza(v, CampoInvalido, QStringLiteral("Codigo de Unidad Inexistente! "));
    return;
  }
  MSFlexGrid2->setTextMatrix(MSFlexGrid2->Row(), kUnidad, v.Valor);
  CostoFilaInsumo(v);
}

void frmMA_Articulos::casoInsumoClase(CasoValidacion& v) {
  const double clase = util().ValorDoble(v.Valor);
  if (!esNumero(v.Valor) || clase < 0 || clase > 8) {
    rechaza(v, CampoInvalido,
            QStringLiteral("La Clase de precio informada es incorrecta\r\nDebe ser un número entre 0 y 8"));
    return;
  }
  MSFlexGrid2->setTextMatrix(MSFlexGrid2->Row(), kClase, v.Valor);
  CostoFilaInsumo(v);
}

void frmMA_Articulos::casoInsumoCantidad(CasoValidacion& v) {
  ui::FlexGrid* g = MSFlexGrid2;
  if (vb::Trim(celda(g, kCodigo)).isEmpty()) return;
  if (v.Valor.isEmpty()) {
    rechaza(v, CampoInvalido, QStringLiteral(" Debe informar la Cantidad!"));
    return;
  }
  if (!esNumero(v.Valor)) {
    rechaza(v, CampoInvalido, QStringLiteral(" Campo Cantidad: Ingrese un dato numerico!"));
    return;
  }
  if (ChkInsumosPorPorcentaje->isChecked()) {
    vb::Currency suma = util().ValorMoneda(v.Valor);
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
      if (r != g->Row()) suma += util().ValorMoneda(g->TextMatrix(r, kCantidad));
    const vb::Currency cien = vb::Currency::fromInt(100);
    if (suma > cien)
      rechaza(v, CampoInvalido, QStringLiteral(" La Suma de los porcentajes es Mayor a 100 %"));
    else if (mGrabando && suma < cien)
      rechaza(v, CampoInvalido, QStringLiteral(" La Suma de los porcentajes es Menor a 100 %"));
    return;
  }
  g->setTextMatrix(g->Row(), kCantidad, v.Valor);
  CostoFilaInsumo(v);
}

bool frmMA_Articulos::CostoFilaInsumo(CasoValidacion& v) {
  ui::FlexGrid* g = MSFlexGrid2;
  const QString codigo = vb::Trim(celda(g, kCodigo));
  const QString unidadFila = vb::Trim(celda(g, kUnidad));
  // A load or a copy has read every component at once; a single cell reads
  // its own article.
  std::shared_ptr<articulos::CostosDetalle> lectura = mCostosLote;
  if (!lectura || !lectura->Leido(codigo)) {
    lectura = std::make_shared<articulos::CostosDetalle>(db());
    lectura->LeerArticulos({codigo});
  }
  const ado::Recordset* articulo = lectura->Articulo(codigo);
  if (!articulo) return true;  // no longer there: no cost, no message
  const QString unidadArticulo = vb::Trim(texto(*articulo, "IdUnidad"));
  std::optional<articulos::Equivalencia> equivalencia;
  const bool otraUnidad = !vb::EqualsNoCase(unidadArticulo, unidadFila);
  if (otraUnidad) {
    equivalencia = lectura->EquivalenciaDesdeBase(codigo, unidadArticulo, unidadFila);
    if (!equivalencia) return rechaza(v, CampoInvalido, QStringLiteral("No tiene equivalencia informada"));
  }

  std::int16_t clase = static_cast<std::int16_t>(std::nearbyint(util().ValorMoneda(celda(g, kClase)).toDouble()));
  QString codigoPrecio = celda(g, kCodigo);
  ArgumentosImporteLista a;
  a.TipoLista = QStringLiteral("V");
  a.FechaCPte = vb::dateText(vb::Today());
  a.MonedaCpte = QString::number(CmbMoneda->currentIndex() + 1);
  // The row read above is the one the price is asked for.
  a.RsArt23 = lectura->Articulo(codigo);
  if (!mTotales) mTotales = std::make_shared<clsTotales>();
  vb::Currency precio = mTotales->ImporteLista(QString(), clase, codigoPrecio, a);
  if (equivalencia) precio = articulos::AplicaCoeficienteEquivalencia(precio, equivalencia->operador, equivalencia->coeficiente);
  const vb::Currency costo = precio * util().ValorMoneda(celda(g, kCantidad));
  if (!ChkInsumosPorPorcentaje->isChecked())
    g->setTextMatrix(g->Row(), kCosto, common::FmtMoneda(vb::Variant(costo), mDecimales, false, 0));
  CalculaCostoConInsumos();
  return true;
}

// ---- tasks --------------------------------------------------------------------------------

void frmMA_Articulos::casoTareaArticulo(CasoValidacion& v) {
  if (v.Valor.isEmpty()) {
    rechaza(v, CampoInvalido, kFaltaCodigo);
    return;
  }
  ado::Recordset rs;
  if (!db().ExisteEnTabla(QStringLiteral("V_TA_TAREAS"), v.Valor, QStringLiteral("IdTAREA"), &rs)) {
    rechaza(v, CampoInvalido, kInexistente);
    return;
  }
  if (!mGrabando) MSFlexGrid4->setTextMatrix(MSFlexGrid4->Row(), 1, texto(rs, "Descripcion"));
}

void frmMA_Articulos::casoTareaMinutos(CasoValidacion& v) {
  MSFlexGrid4->setTextMatrix(MSFlexGrid4->Row(), kMinutos, v.Valor);
  CostoFilaTarea(v);
}

void frmMA_Articulos::casoTareaSegundos(CasoValidacion& v) {
  const QString fueraDeRango = QStringLiteral("Debe ingresar un valor entre 0 y 60 !!!");
  // Seconds that are no number are out of range too, and empty ones count 0.
  if (!v.Valor.isEmpty() && !esNumero(v.Valor)) {
    rechaza(v, CampoInvalido, fueraDeRango);
    return;
  }
  const double segundos = util().ValorDoble(v.Valor);
  if (segundos < 0 || segundos > 60) {
    rechaza(v, CampoInvalido, fueraDeRango);
    return;
  }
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
  if (const std::optional<articulos::CostosDetalle::Tarea> tarea = lectura->BuscaTarea(codigo)) {
    const QString minutos = vb::Trim(celda(g, kMinutos));
    const QString segundos = vb::Trim(celda(g, kSegundos));
    // Typing reaches the cells as it goes: what is no number is refused here
    // with a message.
    if (!minutos.isEmpty() && !esNumero(minutos))
      return rechaza(v, CampoInvalido, QStringLiteral(" Campo Minutos: Ingrese un dato numerico!"));
    if (!segundos.isEmpty() && !esNumero(segundos))
      return rechaza(v, CampoInvalido, QStringLiteral("Debe ingresar un valor entre 0 y 60 !!!"));
    if (tarea->valorCosto.isNull())
      return rechaza(v, CampoInvalido,
                     QStringLiteral("La tarea ") + codigo + QStringLiteral(" no tiene informado su costo por hora!"));
    const vb::Currency costo = articulos::CostoTarea(util().ValorMoneda(tarea->valorCosto), minutos, segundos);
    g->setTextMatrix(g->Row(), kCostoTarea, common::FmtMoneda(vb::Variant(costo), -1, false, 0));
  }
  CalculaCostoConInsumos();
  return true;
}
