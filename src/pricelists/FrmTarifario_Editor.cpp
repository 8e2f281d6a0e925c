// The cell editor of the price-list grid: which cells may be edited, the
// field properties of each column, opening the editor over a cell, and the
// confirmation of a cell (validate, store, margin, derived price or margin,
// move on). Leaving a cell any other way only shows the text typed.
#include "FrmTarifario.h"
#include "data/Accesos.h"

#include "common/Formato.h"
#include "config/Cfg.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/CvDbGrid.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/corwprint/CamposForm.h"
#include "platform/corwprint/Propiedades.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/BusyScope.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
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

constexpr int kColArticulo = 1;
constexpr int kColArticuloPro = 2;
constexpr int kColCosto = 9;
constexpr int kColUtilidad = 10;
constexpr int kColPolitica = 20;

// The editor's routines pass error 5 over silently; any other goes to the
// error dialog under the routine's name.
std::function<int(const vb::VbError&)> errorEditor(const QString& rutina) {
  return [rutina](const vb::VbError& e) { return e.Number == 5 ? 5 : util().TratarError(e, 18, rutina); };
}

// A step whose failure must not stop the confirmation.
void paso(const std::function<void()>& f) {
  try {
    f();
  } catch (const vb::VbError&) {
  }
}

struct PropiedadesColumna {
  const char* campo;
  const char* tag;  // nullptr: the tag stays as it is
  int largo;
  const char* tipoDato;  // what the key filter lets through
};

// Column 27 of the table is the key column of a sales list; the key column
// of a purchase list (23) is given the same properties.
PropiedadesColumna propiedadesDe(int columna, bool esCompra) {
  if (columna == (esCompra ? 23 : 27)) return {"ID", nullptr, 25, "T"};
  switch (columna) {
    case 1: return {"IdArticulo", "V_MA_Articulos", 25, "T"};
    case 2: return {"IDARTICULOPRO", "", 25, "T"};
    case 4: return {"Descripcion", "", 100, "T"};
    case 7: return {"IDUNIDAD", "V_TA_UNIDAD", 4, "T"};
    case 8: return {"RUBRO", "V_TA_RUBROS", 4, "T"};
    case 9: return {"Costo", "", 0, "N"};
    case 10: return {"Utilidad", "", 0, "N"};
    case 19: return {"Moneda", "TA_MONEDAS", 1, "T"};
    case 20: return {"POLITICAPRECIOS", "V_TA_POLITICAPRECIOS", 4, "T"};
    case 21: return {"FhOfertaDesde", "Fecha", 10, "F"};
    case 22: return {"FhOfertaHasta", "Fecha", 10, "F"};
    case 23: return {"CantidadOf2", "", 0, "N"};
    case 24: return {"Precio9", "", 0, "N"};
    case 25: return {"CantidadOf3", "", 0, "N"};
    case 26: return {"Precio10", "", 0, "N"};
    default: break;
  }
  if (columna >= 11 && columna <= 18) return {nullptr, "", 0, "N"};
  return {"", nullptr, 25, "T"};
}

// A formula other than the marker of its value computes that value; a Null
// formula computes nothing by itself.
bool formulaPropia(const vb::Variant& formula, const QString& marcador) {
  return !formula.isNull() && !vb::EqualsNoCase(formula.toString(), marcador);
}

}  // namespace

// ---- editability and field properties ----------------------------------------------

bool FrmTarifario::ColEdit(int Col, int Row) {
  const ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  // The row key is never typed: a text left there would be taken as the key.
  if (Col == g->Cols() - 1) return false;
  // A row needs an article code or a supplier's code before anything else.
  const bool sinCodigos = g->TextMatrix(Row, kColArticulo).isEmpty() && g->TextMatrix(Row, kColArticuloPro).isEmpty();
  if (Col != kColArticulo && Col != kColArticuloPro && sinCodigos) return false;

  bool editable = true;
  const bool tieneCodigo = !g->TextMatrix(Row, kColArticulo).isEmpty();
  switch (Col) {
    case 1:
    case 4:
    case 7:
    case 8: editable = !tieneCodigo; break;
    case kColCosto: editable = EsCompra && !chkAct[0]->isChecked(); break;
    case kColUtilidad: editable = !chkAct[static_cast<int>(vb::Val(ClaseVentaConfigurada()))]->isChecked(); break;
    case 20: editable = PoliticaHabilitada; break;
    default:
      // The prices follow their link boxes; every other column is free.
      if (Col >= 11 && Col <= 18) editable = !chkAct[Col - 10]->isChecked();
      break;
  }
  if (!editable || Col < kColCosto || Col > 18 || g->TextMatrix(Row, kColPolitica).isEmpty()) return editable;
  // A price the row's policy computes cannot be typed.
  return !ColumnasDePolitica(g->TextMatrix(Row, kColPolitica)).test(std::size_t(Col));
}

std::bitset<19> FrmTarifario::ColumnasDePolitica(const QString& politica) {
  std::bitset<19> calculadas;
  ado::Recordset rs;
  db().AbrirRecordset(QStringLiteral("SELECT * FROM V_TA_POLITICAPRECIOS WHERE CODIGO = ") +
                          db().SQLValue(vb::Variant(util().FormatoCodigo(politica, 4)), QStringLiteral("'")).toString(),
                      rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  if (rs.State() != ado::adStateClosed && !rs.Eof()) {
    calculadas.set(kColCosto, formulaPropia(rs(QStringLiteral("FCOSTO")).Value(), QStringLiteral("<COSTO>")));
    // The margin is never the policy's.
    for (int clase = 1; clase <= 8; ++clase) {
      const vb::Variant factor = rs(QStringLiteral("CLASE%1").arg(clase)).Value();
      const bool porFactor = !factor.isNull() && factor.toDouble() > 0;
      calculadas.set(std::size_t(kColUtilidad + clase),
                     porFactor || formulaPropia(rs(QStringLiteral("FCLASE%1").arg(clase)).Value(),
                                                QStringLiteral("<CLASE%1>").arg(clase)));
    }
  }
  db().CierraRecordset(rs);
  return calculadas;
}

void FrmTarifario::TextPropiedades(QLineEdit* Campo, int Col) {
  // Every column has its length: the box is given it once (each new length
  // would drop the selection being typed over).
  const PropiedadesColumna p = propiedadesDe(Col, EsCompra);
  const QString campo = p.campo ? QString::fromLatin1(p.campo) : QStringLiteral("Precio%1").arg(Col - 10);
  ui::SetDataField(Campo, campo);
  if (p.tag) ui::SetTag(Campo, QString::fromLatin1(p.tag));
  ui::SetMaxLength(Campo, p.largo);
  Campo->setProperty(corwprint::kPropTipoDato, QString::fromLatin1(p.tipoDato));
}

void FrmTarifario::BlanqueaFila(int Fila) { BlanqueaFila(Fila, 1); }

void FrmTarifario::BlanqueaFila(int Fila, int Desde) {
  ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  for (int i = Desde; i <= g->Cols() - 1; ++i) g->setTextMatrix(Fila, i, QString());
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
  CvDbGrid1->MsFlexGrid->setText(edt->text());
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
  paso([&] { CampoValida(edt); });
  if (HuboError) return;
  EnterEnEditor = true;
  paso([&] {
    CampoActivo = edt;
    TextPropiedades(CampoActivo, g->Col());
  });
  paso([&] {
    // An empty entry on a row not stored yet has nothing to store.
    const bool filaNueva = vb::Trim(g->TextMatrix(g->Row(), g->Cols() - 1)).isEmpty();
    if (!(vb::Trim(edt->text()).isEmpty() && filaNueva)) UpdateaCampo();
  });
  paso([&] { RecalculaUtilidad(g->Row()); });
  if (!Completando) paso([&] { EditKeyCode(KeyCode); });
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
    e.run([&] { ui::letEventsRun(); });
    e.run([&] {
      cerrarEditor();
      if (!edt->hasFocus()) EnterEnEditor = false;
    });
  };

  switch (KeyCode) {
    case corwprint::CamposForm::kEnter: {
      const int colVenta = static_cast<int>(vb::Val(ClaseVentaConfigurada())) + 10;
      const int col = g->Col();
      if (col == kColUtilidad || col == kColCosto || col == colVenta)
        if (!e.run([&] { DerivaMargenYPrecio(); })) return;
      alaGrilla();
      if (chkRetorno->isChecked()) {
        e.run([&] {
          if (g->Row() == g->Rows() - 1) g->AddItem(QString(), g->Row() + 1);
        });
        e.run([&] { g->setRow(g->Row() + 1); });
        return;
      }
      e.run([&] {
        if (g->Col() == (EsCompra ? 22 : 26))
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
    g->setCol(1);
  } else if (CvDbGrid1->PaginaActual() == CvDbGrid1->UltimaPagina()) {
    g->setRows(g->Rows() + 1);
    g->setRow(g->Rows() - 1);
    g->setCol(1);
  }
}
