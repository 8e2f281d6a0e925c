// Saving one confirmed cell of the list: the window maps the cell to the
// row's edit (EdicionFilaTarifario), which saves it with what follows from
// it in one transaction, and shows the outcome: the row's cells, the new
// key, the message.
#include "FrmTarifario.h"
#include "data/widgets/AccesosVentana.h"

#include "pricelists/ColumnasTarifario.h"
#include "pricelists/EdicionFilaTarifario.h"
#include "pricelists/FilaNuevaLista.h"
#include "pricelists/FilaTarifario.h"
#include "pricelists/ValidacionFilaTarifario.h"

#include "data/DB_Dll.h"
#include "grid/ConsultaPaginada.h"
#include "grid/widgets/CvDbGrid.h"

#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QLineEdit>
#include <algorithm>
#include <optional>

namespace {

using accesos::util;
using accesos::campos;
using accesos::db;

// The outcome of an edit into the grid row: the derived value first, then
// the cells the save read back (they show what is stored), the new key; a
// failed save is told before the row is read back.
struct Entrada {
  int columna = 0;
  QString texto;
  vb::Variant valor;  // read from the text once
};
void mostrar(FrmTarifario& v, int fila, EdicionFilaTarifario& edicion, ResultadoEdicion r,
             const std::optional<Entrada>& entrada = std::nullopt) {
  CvDbGrid* grilla = v.CvDbGrid1;
  if (r.error) v.Edicion.huboError = true;
  if (r.aviso) ui::MsgBox(r.aviso->texto, r.aviso->botones, r.aviso->titulo);
  if (r.releer) edicion.Releer(r);
  // Each cell shown with the row's value after the edit.
  if (r.columnaDerivada != 0) grilla->setValor(fila, r.columnaDerivada, r.fila.valor(r.columnaDerivada), r.textoDerivado);
  // An amount typed and stored shows as a loaded page shows its amounts,
  // whatever was typed ("6100", "700,5"); one not stored stays as typed.
  const bool guardada = entrada && !r.error && !r.rechazada && (r.fila.id != 0 || !r.nuevaClave.isEmpty());
  const bool importeGuardado = guardada && entrada->valor.type() == vb::VarType::Currency;
  for (const auto& [columna, texto] : r.celdas) {
    // A cell showing the entry as typed holds the entry's value (saved or not).
    const bool tecleada = entrada && entrada->columna == columna && vb::Trim(texto) == vb::Trim(entrada->texto);
    if (tecleada)
      grilla->setValor(fila, columna, entrada->valor,
                       importeGuardado ? ConsultaPaginada::textoCelda(entrada->valor, true) : texto);
    else
      grilla->setValor(fila, columna, r.fila.valor(columna), texto);
  }
  if (importeGuardado &&
      std::none_of(r.celdas.cbegin(), r.celdas.cend(), [&](const auto& c) { return c.first == entrada->columna; }))
    grilla->setValor(fila, entrada->columna, entrada->valor, ConsultaPaginada::textoCelda(entrada->valor, true));
  if (!r.nuevaClave.isEmpty())
    grilla->setValor(fila, columnas::deClave(v.Edicion.EsCompra()), vb::Variant(static_cast<long>(r.fila.id)), r.nuevaClave);
  if (r.rechazada) v.CvDbGrid1->txtEdit->clear();
}

// Why an amount kept as typed cannot be stored: the error its conversion raises.
QString fueraDeRango(const vb::Variant& v) {
  try {
    util().ValorMoneda(v);
  } catch (const vb::VbError& e) {
    return e.Description;
  }
  return {};
}

}  // namespace

FilaTarifario FrmTarifario::filaTarifario(int fila, bool conIva) {
  // The page's values as the grid keeps them, with what was typed or
  // worked out since: never the cells' text.
  const CvDbGrid* grilla = CvDbGrid1;
  FilaTarifario f = FilaTarifario::deValores([&](int c) { return grilla->Valor(fila, c); }, Edicion.EsCompra());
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
  l.claseVenta = static_cast<int>(vb::Val(AjustesTarifario::ClaseVentaAhora()));
  l.clase2ConIva = Edicion.ajustes.precioClase2ConIVA;
  l.margen = {Edicion.ajustes.decimalesPrecio, Edicion.ajustes.tasaIVAGeneral};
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
  // A row not stored yet is stored whole: with an amount out of range in
  // another cell it is refused, as that amount's own save would be.
  if (guardar && f.id == 0 && f.sinImporte != 0 && f.sinImporte != g->Col()) {
    Edicion.huboError = true;
    ui::MsgBox(QStringLiteral("No se pudo grabar el dato; no se modificó nada.\r\n") +
                   fueraDeRango(CvDbGrid1->Valor(fila, f.sinImporte)),
               ui::vbCritical + ui::vbOKOnly, QStringLiteral("Aviso al operador..."));
    return false;
  }
  const ResultadoEdicion r = edicion.Confirmar(f, g->Col(), ui::DataField(txt), txt->text(), derivar, guardar);
  mostrar(*this, fila, edicion, r, Entrada{g->Col(), txt->text(), FilaTarifario::deEntrada(g->Col(), txt->text(), Edicion.EsCompra())});
  return r.columnaDerivada != 0;
}

filanueva::Cabecera FrmTarifario::CabeceraNueva() const {
  const auto cabecera = [&](const QString& campo) {
    return txtFields[campos().IndiceCampo(campo, txtFields)]->text();
  };
  filanueva::Cabecera c;
  c.lista = util().FormatoCodigo(vb::Trim(txtFields[0]->text()), 4);
  c.tipo = vb::Trim(Edicion.tipo);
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
  iva.tasaGeneral = vb::Currency::fromDouble(double(Edicion.ajustes.tasaIVAGeneral));
  iva.decimales = Edicion.ajustes.decimalesPrecio;
  iva.clase2ConIva = Edicion.ajustes.precioClase2ConIVA;
  return iva;
}

bool FrmTarifario::PreciosMaestroConIva() { return ValidacionFilaTarifario::PreciosMaestroConIva(); }

bool FrmTarifario::ReservarLista() {
  return EdicionFilaTarifario::ReservarLista(db(), util().FormatoCodigo(vb::Trim(txtFields[0]->text()), 4),
                                             vb::Trim(Edicion.tipo));
}

bool FrmTarifario::ExisteArticuloEnGrid(const QString& IdArticulo) {
  int encontrada = 0;
  return ExisteArticuloEnGrid(IdArticulo, CvDbGrid1->MsFlexGrid->Row(), encontrada);
}

bool FrmTarifario::ExisteArticuloEnGrid(const QString& Articulo, int Fila, int& FilaEncontrada) {
  const ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  const int actual = g->Row();
  const auto texto = [&](int fila, int columna) { return vb::Trim(FilaTarifario::texto(CvDbGrid1->Valor(fila, columna))); };
  for (int i = 1; i < g->Rows(); ++i) {
    if (vb::EqualsNoCase(texto(i, columnas::kArticulo), vb::Trim(Articulo)) && i != Fila &&
        !texto(actual, columnas::kDescripcion).isEmpty() && !texto(actual, columnas::kArticuloPro).isEmpty()) {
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
