// The cell editor of the price-list grid: which cells may be edited, the
// field properties of each column, opening the editor over a cell, and the
// confirmation of a cell (validate, store, margin, derived price or margin,
// move on). Leaving a cell any other way only shows the text typed.
#include "FrmTarifario.h"
#include "data/widgets/AccesosVentana.h"

#include "pricelists/ColumnasTarifario.h"
#include "pricelists/EdicionFilaTarifario.h"
#include "pricelists/FilaTarifario.h"

#include "common/Formato.h"
#include "config/Cfg.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/widgets/CvDbGrid.h"

#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/Propiedades.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

using accesos::util;
using accesos::campos;
using accesos::db;

// The editor's routines pass error 5 over silently; any other goes to the
// error dialog under the routine's name.
std::function<int(const vb::VbError&)> errorEditor(const QString& rutina) {
  return [rutina](const vb::VbError& e) { return e.Number == vb::errInvalidProcCall ? vb::ErrorProtocol::kIgnore : util().TratarError(e, 18, rutina); };
}


struct PropiedadesColumna {
  const char* campo;
  const char* tag;  // nullptr: the tag stays as it is
  int largo;
  const char* tipoDato;  // what the key filter lets through
};

// The key column of a sales list is given the field ID; the key column of a
// purchase list, where a sales list has its first offer quantity, as well.
PropiedadesColumna propiedadesDe(int columna, bool esCompra) {
  if (columna == columnas::deClave(esCompra)) return {"ID", nullptr, 25, "T"};
  switch (columna) {
    case columnas::kArticulo: return {"IdArticulo", "V_MA_Articulos", 25, "T"};
    case columnas::kArticuloPro: return {"IDARTICULOPRO", "", 25, "T"};
    case columnas::kDescripcion: return {"Descripcion", "", 100, "T"};
    case columnas::kUnidad: return {"IDUNIDAD", "V_TA_UNIDAD", 4, "T"};
    case columnas::kRubro: return {"RUBRO", "V_TA_RUBROS", 4, "T"};
    case columnas::kCosto: return {"Costo", "", 0, "N"};
    case columnas::kUtilidad: return {"Utilidad", "", 0, "N"};
    case columnas::kMoneda: return {"Moneda", "TA_MONEDAS", 1, "T"};
    case columnas::kPolitica: return {"POLITICAPRECIOS", "V_TA_POLITICAPRECIOS", 4, "T"};
    case columnas::kOfertaDesde: return {"FhOfertaDesde", "Fecha", 10, "F"};
    case columnas::kOfertaHasta: return {"FhOfertaHasta", "Fecha", 10, "F"};
    case columnas::kCantidadOf2: return {"CantidadOf2", "", 0, "N"};
    case columnas::kPrecio9: return {"Precio9", "", 0, "N"};
    case columnas::kCantidadOf3: return {"CantidadOf3", "", 0, "N"};
    case columnas::kPrecio10: return {"Precio10", "", 0, "N"};
    default: break;
  }
  if (columnas::claseDe(columna) > 0) return {nullptr, "", 0, "N"};
  return {"", nullptr, 25, "T"};
}

}  // namespace

// ---- editability and field properties ----------------------------------------------

bool FrmTarifario::ColEdit(int Col, int Row) {
  // The row key is never typed: a text left there would be taken as the key.
  if (Col == columnas::deClave(Edicion.EsCompra())) return false;
  const FilaTarifario f = filaTarifario(Row);
  // A row needs an article code or a supplier's code before anything else.
  const bool sinCodigos = f.articulo.isEmpty() && f.articuloPro.isEmpty();
  if (Col != columnas::kArticulo && Col != columnas::kArticuloPro && sinCodigos) return false;

  bool editable = true;
  const bool tieneCodigo = !f.articulo.isEmpty();
  switch (Col) {
    case columnas::kArticulo:
    case columnas::kDescripcion:
    case columnas::kUnidad:
    case columnas::kRubro: editable = !tieneCodigo; break;
    case columnas::kCosto: editable = Edicion.EsCompra() && !chkAct[0]->isChecked(); break;
    case columnas::kUtilidad:
      editable = !chkAct[static_cast<int>(vb::Val(AjustesTarifario::ClaseVentaAhora()))]->isChecked();
      break;
    case columnas::kPolitica: editable = Edicion.ajustes.politicaHabilitada; break;
    default:
      // The prices follow their link boxes; every other column is free.
      if (columnas::claseDe(Col) > 0) editable = !chkAct[columnas::claseDe(Col)]->isChecked();
      break;
  }
  if (!editable || Col < columnas::kCosto || Col > columnas::kPrecio8 || f.politica.isEmpty()) return editable;
  // A price the row's policy computes cannot be typed.
  return !ColumnasDePolitica(f.politica).test(std::size_t(Col));
}

std::bitset<19> FrmTarifario::ColumnasDePolitica(const QString& politica) {
  return EdicionFilaTarifario::ColumnasDePolitica(db(), politica);
}

void FrmTarifario::TextPropiedades(QLineEdit* Campo, int Col) {
  // Every column has its length: the box is given it once (each new length
  // would drop the selection being typed over).
  const PropiedadesColumna p = propiedadesDe(Col, Edicion.EsCompra());
  const QString campo = p.campo ? QString::fromLatin1(p.campo) : QStringLiteral("Precio%1").arg(columnas::claseDe(Col));
  ui::SetDataField(Campo, campo);
  if (p.tag) ui::SetTag(Campo, QString::fromLatin1(p.tag));
  ui::SetMaxLength(Campo, p.largo);
  Campo->setProperty(corwprint::kPropTipoDato, QString::fromLatin1(p.tipoDato));
}

void FrmTarifario::BlanqueaFila(int Fila) { BlanqueaFila(Fila, 1); }

void FrmTarifario::BlanqueaFila(int Fila, int Desde) {
  ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  for (int i = Desde; i <= g->Cols() - 1; ++i) CvDbGrid1->setValor(Fila, i, vb::Variant(), QString());
}

void FrmTarifario::ponerEntrada(int fila, int columna, const QString& texto) {
  CvDbGrid1->setValor(fila, columna, FilaTarifario::deEntrada(columna, texto, Edicion.EsCompra()), texto);
}

// ---- opening and closing the editor ---------------------------------------------------

void FrmTarifario::MsflexGridEdt(int KeyAscii) {
  ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  QLineEdit* edt = CvDbGrid1->txtEdit;
  vb::ErrorProtocol e(errorEditor(QStringLiteral("MSFLEXGRIDEDT")));
  bool editable = false;
  if (!e.run([&] { editable = ColEdit(g->Col(), g->Row()); })) return;
  if (!editable) {
    // A key on a locked cell only moves the cursor on: it is typed nowhere,
    // so a stray key never becomes a stored value.
    e.run([&] { avanzarBloqueada(); });
    return;
  }
  e.run([&] {
    edt->setGeometry(ui::TwipsToPixels(g->Left() + g->CellLeft()), ui::TwipsToPixels(g->Top() + g->CellTop()),
                     ui::TwipsToPixels(g->CellWidth()), ui::TwipsToPixels(g->CellHeight()));
  });
  e.run([&] {
    edt->setVisible(true);
    edt->raise();
  });
  e.run([&] { TextPropiedades(edt, g->Col()); });
  e.run([&] {
    if (KeyAscii >= 0 && KeyAscii <= 32) {
      edt->setText(g->Text());
      edt->setCursorPosition(edt->text().size());
    } else {
      edt->setText(vb::Chr(KeyAscii));
      edt->setCursorPosition(1);
    }
  });
  e.run([&] { desplazarSiHaceFalta(); });
  e.run([&] { edt->setFocus(); });
}

// A locked cell: the cursor moves as Enter would move it, without editing.
void FrmTarifario::avanzarBloqueada() {
  ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  const bool proximaFila = chkRetorno->isChecked();
  if (!proximaFila && g->Col() != g->Cols() - 1) {
    g->setCol(g->Col() + 1);
    return;
  }
  if (g->Row() != g->Rows() - 1) {
    g->setRow(g->Row() + 1);
  } else if (CvDbGrid1->PaginaActual() == CvDbGrid1->UltimaPagina()) {
    g->setRows(g->Rows() + 1);
  }
}

void FrmTarifario::desplazarSiHaceFalta() {
  ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  if (g->Height() < g->CellTop() + g->CellHeight()) g->setTopRow(g->TopRow() + 1);
}

void FrmTarifario::cerrarEditor() {
  QLineEdit* edt = CvDbGrid1->txtEdit;
  if (edt->isHidden()) return;
  ponerEntrada(CvDbGrid1->MsFlexGrid->Row(), CvDbGrid1->MsFlexGrid->Col(), edt->text());
  edt->setVisible(false);
}

void FrmTarifario::CvDbGrid1_MSFlexGridLeaveCell() { cerrarEditor(); }

void FrmTarifario::CvDbGrid1_MsFlexGridGotFocus() {
  CampoActivo = CvDbGrid1->txtEdit;
  TextPropiedades(CampoActivo, CvDbGrid1->MsFlexGrid->Col());
  cerrarEditor();
}

// ---- events of the grid and of the editor -------------------------------------------

void FrmTarifario::CvDbGrid1_MsFlexGridDblClick() { MsflexGridEdt(32); }

void FrmTarifario::CvDbGrid1_MSFlexGridKeyPress(std::int16_t& KeyAscii) { MsflexGridEdt(KeyAscii); }

void FrmTarifario::CvDbGrid1_txtEditGotFocus() {
  CampoActivo = CvDbGrid1->txtEdit;
  TextPropiedades(CampoActivo, CvDbGrid1->MsFlexGrid->Col());
}

void FrmTarifario::CvDbGrid1_txtEditKeyPress(std::int16_t& KeyAscii) {
  CampoActivo = CvDbGrid1->txtEdit;
  TextPropiedades(CampoActivo, CvDbGrid1->MsFlexGrid->Col());
  int k = KeyAscii;
  campos().FiltrarTecla(CvDbGrid1->txtEdit, k);
  KeyAscii = static_cast<std::int16_t>(k);
}

// The confirmation of a cell. Enter from the user, from the look-up and from
// the bulk completion all come this way.
void FrmTarifario::CvDbGrid1_txtEditKeyDown(std::int16_t& KeyCode, std::int16_t&) {
  if (!campos().EsTeclaAvance(KeyCode)) return;
  ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  QLineEdit* edt = CvDbGrid1->txtEdit;
  // A step whose failure must not stop the confirmation is passed over.
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  const auto paso = [&e](const std::function<void()>& f) { e.run(f); };
  paso([&] { CampoValida(edt); });
  if (Edicion.huboError) return;
  Edicion.enterEnEditor = true;
  paso([&] {
    CampoActivo = edt;
    TextPropiedades(CampoActivo, g->Col());
  });
  // Enter on the cost, the margin or the sales price saves the value with
  // the margin or price that follows from it, in one save.
  const bool derivar = !Edicion.completando && KeyCode == corwprint::CamposForm::kEnter;
  bool derivado = false;
  paso([&] { derivado = confirmarValor(edt, derivar, true); });
  if (!derivado) paso([&] { RecalculaUtilidad(g->Row()); });
  // The cell shows the amount it now holds in its column's form ("6100,00"
  // for "6100"): the editor, closed next, gives the cell that text.
  paso([&] {
    const vb::Variant tecleado = FilaTarifario::deEntrada(g->Col(), edt->text(), Edicion.EsCompra());
    const vb::Variant celda = CvDbGrid1->Valor(g->Row(), g->Col());
    if (tecleado.type() == vb::VarType::Currency && celda.type() == vb::VarType::Currency &&
        tecleado.toCurrency() == celda.toCurrency())
      edt->setText(g->TextMatrix(g->Row(), g->Col()));
  });
  if (!Edicion.completando) paso([&] { EditKeyCode(KeyCode); });
  paso([&] { CvDbGrid1_MSFlexGridRowColChange(); });
}

// ---- moving on after a confirmation ----------------------------------------------------

void FrmTarifario::EditKeyCode(int KeyCode) {
  ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  QLineEdit* edt = CvDbGrid1->txtEdit;
  vb::ErrorProtocol e(errorEditor(QStringLiteral("EditKeyCode")));
  // The grid takes the focus and the focus handlers run before the cursor
  // moves: the confirmed cell shows the text as typed, the editor is hidden.
  const auto alaGrilla = [&] {
    e.run([&] { g->setFocus(); });
    e.run([&] {
      cerrarEditor();
      if (!edt->hasFocus()) Edicion.enterEnEditor = false;
    });
  };

  switch (KeyCode) {
    case corwprint::CamposForm::kEnter: {
      alaGrilla();
      if (chkRetorno->isChecked()) {
        e.run([&] {
          if (g->Row() == g->Rows() - 1) g->AddItem(QString(), g->Row() + 1);
        });
        e.run([&] { g->setRow(g->Row() + 1); });
        return;
      }
      e.run([&] {
        if (g->Col() == columnas::ultimaEditable(Edicion.EsCompra()))
          finDeFila();
        else
          g->setCol(g->Col() + 1);
      });
      break;
    }
    case 27:
      e.run([&] { edt->setVisible(false); });
      e.run([&] { g->setFocus(); });
      break;
    case corwprint::CamposForm::kArriba:
      alaGrilla();
      e.run([&] {
        if (g->Row() > g->FixedRows()) g->setRow(g->Row() - 1);
      });
      break;
    case corwprint::CamposForm::kAbajo:
      alaGrilla();
      e.run([&] {
        if (g->Row() < g->Rows() - 1) g->setRow(g->Row() + 1);
      });
      break;
    default: break;
  }
  e.run([&] { desplazarSiHaceFalta(); });
}

// Enter on the last editable column in the next-column mode.
void FrmTarifario::finDeFila() {
  ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  if (g->Row() < g->Rows() - 1) {
    g->setRow(g->Row() + 1);
    g->setCol(columnas::kArticulo);
  } else if (CvDbGrid1->PaginaActual() == CvDbGrid1->UltimaPagina()) {
    g->setRows(g->Rows() + 1);
    g->setRow(g->Rows() - 1);
    g->setCol(columnas::kArticulo);
  }
}
