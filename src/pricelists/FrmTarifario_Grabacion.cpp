// Saving one confirmed cell of the list: the window maps the cell to the
// row's edit (EdicionFilaTarifario), which saves it with what follows from
// it in one transaction, and shows the outcome: the row's cells, the new
// key, the message.
#include "FrmTarifario.h"
#include "data/Accesos.h"

#include "ColumnasTarifario.h"
#include "EdicionFilaTarifario.h"
#include "FilaNuevaLista.h"
#include "FilaTarifario.h"
#include "ValidacionFilaTarifario.h"

#include "data/DB_Dll.h"
#include "grid/CvDbGrid.h"

#include "platform/corwprint/CamposForm.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

using accesos::util;
using accesos::campos;
using accesos::db;

// An amount of the row as the grid shows it; one out of range reads 0, as
// the margins leave such a cell alone.
vb::Currency importeDeCelda(const QString& texto) {
  try {
    return util().ValorMoneda(texto);
  } catch (const vb::VbError&) {
    return {};
  }
}

// The outcome of an edit into the grid row: the derived value first, then
// the cells the save read back (they show what is stored), the new key; a
// failed save is told before the row is read back.
void mostrar(FrmTarifario& v, int fila, EdicionFilaTarifario& edicion, ResultadoEdicion r) {
  ui::FlexGrid* g = v.CvDbGrid1->MsFlexGrid;
  if (r.error) v.HuboError = true;
  if (r.aviso) ui::MsgBox(r.aviso->texto, r.aviso->botones, r.aviso->titulo);
  if (r.releer) edicion.Releer(r);
  if (r.columnaDerivada != 0) g->setTextMatrix(fila, r.columnaDerivada, r.textoDerivado);
  for (const auto& [columna, texto] : r.celdas) g->setTextMatrix(fila, columna, texto);
  if (!r.nuevaClave.isEmpty()) g->setTextMatrix(fila, g->Cols() - 1, r.nuevaClave);
  if (r.rechazada) v.CvDbGrid1->txtEdit->clear();
}

}  // namespace

FilaTarifario FrmTarifario::filaTarifario(int fila, bool conIva) {
  // The grid is filled with the page as the query's texts: a row's values
  // are taken from them here, and nowhere else.
  const ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  const auto celda = [&](int c) { return c < g->Cols() ? g->TextMatrix(fila, c) : QString(); };
  FilaTarifario f;
  f.id = static_cast<qint64>(vb::Val(vb::Trim(g->TextMatrix(fila, g->Cols() - 1))));
  f.articulo = celda(columnas::kArticulo);
  f.articuloPro = celda(columnas::kArticuloPro);
  f.descripcion = celda(columnas::kDescripcion);
  f.unidad = celda(columnas::kUnidad);
  f.rubro = celda(columnas::kRubro);
  f.costo = importeDeCelda(celda(columnas::kCosto));
  f.utilidad = importeDeCelda(celda(columnas::kUtilidad));
  for (int n = 1; n <= 8; ++n) f.precio(n) = importeDeCelda(celda(columnas::dePrecio(n)));
  f.moneda = celda(columnas::kMoneda);
  f.politica = celda(columnas::kPolitica);
  if (conIva) f.ivaConocido = IvaDeFila(fila, f.exento, f.tasaIva);
  return f;
}

ListaEdicion FrmTarifario::listaEdicion() const {
  ListaEdicion l;
  l.cabecera = CabeceraNueva();
  l.lista = l.cabecera.lista;
  l.tipo = l.cabecera.tipo;
  l.vinculada = ChkActualizaBase->isChecked();
  l.proveedor = vb::Trim(l.cabecera.proveedor);
  l.conIva = ChkConIVa->checkState() != Qt::Unchecked;
  l.claseVenta = static_cast<int>(vb::Val(ClaseVentaConfigurada()));
  l.clase2ConIva = PrecioClase2ConIVA;
  l.margen = {DecimalesPrecio, TasaIVAGeneral};
  return l;
}

void FrmTarifario::UpdateaCampo() { UpdateaCampo(CampoActivo ? CampoActivo : CvDbGrid1->txtEdit); }

void FrmTarifario::UpdateaCampo(QLineEdit* txt) { confirmarValor(txt, false, false); }

bool FrmTarifario::confirmarValor(QLineEdit* txt, bool derivar, bool conEntrada) {
  const ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  const int fila = g->Row();
  EdicionFilaTarifario edicion(db(), listaEdicion(), tratarError(QStringLiteral("UpdateaCampo")));
  const FilaTarifario f = filaTarifario(fila, derivar && edicion.Deriva(g->Col()));
  const bool guardar = !(conEntrada && vb::Trim(txt->text()).isEmpty() && f.id == 0);
  const ResultadoEdicion r = edicion.Confirmar(f, g->Col(), ui::DataField(txt), txt->text(), derivar, guardar);
  mostrar(*this, fila, edicion, r);
  return r.columnaDerivada != 0;
}

filanueva::Cabecera FrmTarifario::CabeceraNueva() const {
  const auto cabecera = [&](const QString& campo) {
    return txtFields[campos().IndiceCampo(campo, txtFields)]->text();
  };
  filanueva::Cabecera c;
  c.lista = util().FormatoCodigo(vb::Trim(txtFields[0]->text()), 4);
  c.tipo = vb::Trim(TipoLista);
  c.nombre = cabecera(QStringLiteral("Nombre"));
  c.proveedor = cabecera(QStringLiteral("CUENTAPROVEEDOR"));
  c.grupo = vb::Trim(cabecera(QStringLiteral("GRUPO")));
  c.formulas[0] = vb::Trim(cabecera(QStringLiteral("FCosto")));
  for (int n = 1; n <= 8; ++n) c.formulas[n] = vb::Trim(cabecera(QStringLiteral("FClase%1").arg(n)));
  c.conIva = ChkConIVa->isChecked();
  c.vinculada = ChkActualizaBase->isChecked();
  return c;
}

filanueva::Iva FrmTarifario::IvaParaLista() const {
  filanueva::Iva iva;
  iva.destinoConIva = ChkConIVa->checkState() != Qt::Unchecked;
  iva.tasaGeneral = vb::Currency::fromDouble(double(TasaIVAGeneral));
  iva.decimales = DecimalesPrecio;
  iva.clase2ConIva = PrecioClase2ConIVA;
  return iva;
}

bool FrmTarifario::PreciosMaestroConIva() { return ValidacionFilaTarifario::PreciosMaestroConIva(); }

bool FrmTarifario::ReservarLista() {
  return EdicionFilaTarifario::ReservarLista(db(), util().FormatoCodigo(vb::Trim(txtFields[0]->text()), 4),
                                             vb::Trim(TipoLista));
}

bool FrmTarifario::ExisteArticuloEnGrid(const QString& IdArticulo) {
  int encontrada = 0;
  return ExisteArticuloEnGrid(IdArticulo, CvDbGrid1->MsFlexGrid->Row(), encontrada);
}

bool FrmTarifario::ExisteArticuloEnGrid(const QString& Articulo, int Fila, int& FilaEncontrada) {
  const ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  const int actual = g->Row();
  for (int i = 1; i < g->Rows(); ++i) {
    if (vb::EqualsNoCase(vb::Trim(g->TextMatrix(i, columnas::kArticulo)), vb::Trim(Articulo)) && i != Fila &&
        !vb::Trim(g->TextMatrix(actual, columnas::kDescripcion)).isEmpty() &&
        !vb::Trim(g->TextMatrix(actual, columnas::kArticuloPro)).isEmpty()) {
      FilaEncontrada = i;
      return true;
    }
  }
  return false;
}

bool FrmTarifario::DerivaMargenYPrecio() {
  const ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  const int fila = g->Row();
  EdicionFilaTarifario edicion(db(), listaEdicion(), tratarError(QStringLiteral("UpdateaCampo")));
  const bool deriva = edicion.Deriva(g->Col());
  const FilaTarifario f = filaTarifario(fila, deriva);
  const ResultadoEdicion r = edicion.Derivar(f, g->Col(), util().ValorMoneda(CvDbGrid1->txtEdit->text()));
  mostrar(*this, fila, edicion, r);
  return deriva;
}
