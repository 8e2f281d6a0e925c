// The detail grids edited in place (components, tasks, custom attributes):
// a borderless box laid over the current cell takes the typing, is validated
// like a field box and is written back into the cell. Also the components and
// tasks cost, the percentage mode, the production flag and the copy of
// another product's components.
#include "articles/widgets/frmMA_Articulos.h"
#include "articles/DatosArticulo.h"
#include "data/Accesos.h"
#include "frmMA_Articulos.h"
#include "articles/DatosArticulo.h"
#include "data/widgets/AccesosVentana.h"

#include "articles/CargaArticulo.h"
#include "articles/CostoProducto.h"
#include "commandbar/widgets/UtilCor.h"
#include "articles/CargaArticulo.h"
#include "articles/widgets/TextoEnCaja.h"
#include "articles/CostoProducto.h"
#include "commandbar/widgets/UtilCor.h"
#include "common/Formato.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/BusyScope.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbInput.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <cmath>

namespace {

using accesos::util;
using accesos::campos;
using accesos::db;

// The editors' and grids' keyboard and focus events, as the handlers take them.
class EventosDetalle : public QObject {
 public:
  explicit EventosDetalle(frmMA_Articulos* v) : QObject(v), v_(v) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* editor = qobject_cast<QLineEdit*>(watched);
    if (!editor) return false;
    if (editor == v_->TxtEdit2 || editor == v_->txtEdit3 || editor == v_->txtEdit) return editorEvento(editor, event);
    const int coef = v_->TxtCoeficiente.IndexOf(editor);
    const int ean = v_->txtCoefEAN.IndexOf(editor);
    if (coef < 0 && ean < 0) return false;
    switch (event->type()) {
      case QEvent::FocusIn:
        coef >= 0 ? v_->TxtCoeficiente_GotFocus(coef) : v_->txtCoefEAN_GotFocus(ean);
        break;
      case QEvent::FocusOut:
        coef >= 0 ? v_->TxtCoeficiente_LostFocus(coef) : v_->txtCoefEAN_LostFocus(ean);
        break;
      case QEvent::KeyPress: {
        auto* tecla = static_cast<QKeyEvent*>(event);
        int keyCode = ui::VbKeyCode(*tecla);
        coef >= 0 ? v_->TxtCoeficiente_KeyDown(coef, keyCode, ui::VbShift(tecla->modifiers()))
                  : v_->txtCoefEAN_KeyDown(ean, keyCode, ui::VbShift(tecla->modifiers()));
        return keyCode == 0;
      }
      default:
        break;
    }
    return false;
  }

 private:
  bool editorEvento(QLineEdit* editor, QEvent* event) {
    switch (event->type()) {
      case QEvent::FocusIn:
        v_->Editor_GotFocus(editor);
        return false;
      case QEvent::FocusOut:
        if (editor == v_->TxtEdit2) v_->TxtEdit2_LostFocus();
        return false;
      case QEvent::KeyPress: {
        auto* tecla = static_cast<QKeyEvent*>(event);
        int keyCode = ui::VbKeyCode(*tecla);
        v_->Editor_KeyDown(editor, keyCode, ui::VbShift(tecla->modifiers()));
        if (keyCode == 0 || !editor->isVisible()) return true;
        int ascii = ui::VbKeyAscii(*tecla);
        if (ascii == u',' || ascii == u'.') {
          v_->Editor_KeyPress(editor, ascii);
          if (ascii != 0) editor->insert(QString(QChar(ascii)));
          return true;
        }
        return false;
      }
      default:
        return false;
    }
  }

  frmMA_Articulos* v_;
};

}  // namespace

// ---- wiring -------------------------------------------------------------------------

void frmMA_Articulos::conectarDetalle() {
  auto* filtro = new EventosDetalle(this);
  // The window's destructor removes it by this name before the control arrays it reads go.
  filtro->setObjectName(QStringLiteral("EventosDetalle"));
  for (QLineEdit* ed : {TxtEdit2, txtEdit3, txtEdit}) ed->installEventFilter(filtro);
  for (QLineEdit* c : TxtCoeficiente) c->installEventFilter(filtro);
  for (QLineEdit* c : txtCoefEAN) c->installEventFilter(filtro);
  for (ui::FlexGrid* g : {MSFlexGrid2, MSFlexGrid4, MSFlexGrid5}) {
    connect(g, &ui::FlexGrid::Click, this, [this, g] { TextPropiedades(editorDe(g), g->Col()); });
    connect(g, &ui::FlexGrid::DblClick, this, [this, g] { MsflexGridEdt(g, editorDe(g), 32); });
    connect(g, &ui::FlexGrid::KeyPress, this, [this, g](int& KeyAscii) { MsflexGridEdt(g, editorDe(g), KeyAscii); });
    connect(g, &ui::FlexGrid::KeyDown, this, [this, g](int& KeyCode, int) {
      if (g == MSFlexGrid2) TextPropiedades(editorDe(g), g->Col());
      MsflexKey(g, KeyCode);
      if (g != MSFlexGrid2) TextPropiedades(editorDe(g), g->Col());
    });
    connect(g, &ui::FlexGrid::EnterCell, this, [this, g] { Grilla_EnterCell(g); });
    connect(g, &ui::FlexGrid::LeaveCell, this, [this, g] { Grilla_LeaveCell(g); });
    connect(g, &ui::FlexGrid::GotFocus, this, [this, g] { Grilla_GotFocus(g); });
  }
  connect(txtEdit3, &QLineEdit::textChanged, this, [this] { txtEdit3_Change(); });
  connect(chkCosto, &QCheckBox::toggled, this, [this] { chkCosto_Click(); });
  connect(ChkInsumosPorPorcentaje, &QCheckBox::toggled, this, [this] { ChkInsumosPorPorcentaje_Click(); });
  connect(ChkProduccion, &QCheckBox::toggled, this, [this] { ChkProduccion_Click(); });
  connect(CmdCopiarInsumos, &QAbstractButton::clicked, this, [this] { CmdCopiarInsumos_Click(); });
  connect(ToolbarCodigo, &QToolBar::actionTriggered, this,
          [this](QAction* a) { ToolbarCodigo_ButtonClick(a->objectName().toInt()); });
  connect(cmdDV, &QAbstractButton::clicked, this, [this] { cmdDV_Click(); });
  connect(cmdTalles, &QAbstractButton::clicked, this, [this] { cmdTalles_Click(); });
  connect(CmdUnidadesDeMedida, &QAbstractButton::clicked, this, [this] { CmdUnidadesDeMedida_Click(); });
}

ui::FlexGrid* frmMA_Articulos::grillaDe(const QLineEdit* editor) const {
  if (editor == TxtEdit2) return MSFlexGrid2;
  if (editor == txtEdit3) return MSFlexGrid4;
  if (editor == txtEdit) return MSFlexGrid5;
  return nullptr;
}

QLineEdit* frmMA_Articulos::editorDe(const ui::FlexGrid* grilla) const {
  if (grilla == MSFlexGrid2) return TxtEdit2;
  if (grilla == MSFlexGrid4) return txtEdit3;
  return txtEdit;
}

articulos::FilasDetalle* frmMA_Articulos::filasDe(const ui::FlexGrid* g) {
  articulos::FilasDetalle* filas = nullptr;
  if (g && g == MSFlexGrid2) filas = &Edicion.filasInsumos;
  if (g && g == MSFlexGrid4) filas = &Edicion.filasTareas;
  if (g && g == MSFlexGrid5) filas = &Edicion.filasAtributos;
  // Rows the grid dropped or added at its end (a new row, a cleared grid) follow.
  if (filas) filas->Ajusta(g->Rows());
  return filas;
}

void frmMA_Articulos::PonCelda(ui::FlexGrid* g, int fila, int columna, const QString& texto,
                               std::optional<vb::Currency> importe) {
  articulos::FilasDetalle* filas = filasDe(g);
  if (!filas) {
    g->setTextMatrix(fila, columna, texto);
    return;
  }
  // The amount columns keep the amount of the value entered, unless it comes with it.
  const bool esImporte =
      g == MSFlexGrid2 ? columna == articulos::ColumnasInsumos::Cantidad || columna == articulos::ColumnasInsumos::Costo
      : g == MSFlexGrid4 ? columna == articulos::ColumnasTareas::Minutos ||
                               columna == articulos::ColumnasTareas::Segundos ||
                               columna == articulos::ColumnasTareas::Costo
                         : false;
  if (esImporte && !importe) importe = util().ValorMoneda(texto);
  filas->Pon(*g, fila, columna, texto, importe);
}

// ---- layout -------------------------------------------------------------------------

void frmMA_Articulos::InicializaGrids() {
  vb::ErrorProtocol e(VentanaArticulo::errorGrilla(QStringLiteral("Inicializa")));
  auto anchos = [](ui::FlexGrid* g) {
    const double porColumna = static_cast<double>(g->Width()) / g->Cols();
    for (int c = 0; c < g->Cols(); ++c)
      // Half twips round to even, as a whole-number property takes them.
      g->setColWidth(c, static_cast<int>(std::nearbyint(porColumna + (c == 1 ? 1500 : -500))));
  };
  ui::FlexGrid* g = MSFlexGrid2;
  e.run([&] { filasDe(MSFlexGrid2)->Vaciar(*g, 6); });
  e.run([&] { anchos(g); });
  e.run([&] {
    g->setTextMatrix(0, 0, QStringLiteral("Codigo"));
    g->setTextMatrix(0, 1, QStringLiteral("Descripción"));
    g->setTextMatrix(0, 2, QStringLiteral("UD"));
  });
  e.run([&] {
    if (ChkInsumosPorPorcentaje->isChecked()) {
      g->setTextMatrix(0, 3, QStringLiteral("Porc."));
    } else {
      g->setTextMatrix(0, 3, QStringLiteral("Cant."));
      g->setTextMatrix(0, 4, QStringLiteral("ClasePr"));
      g->setTextMatrix(0, 5, QStringLiteral("Costo"));
    }
  });
  e.run([&] {
    g->Refresh();
    TxtEdit2->setVisible(false);
    txtEdit3->setVisible(false);
  });
  ui::FlexGrid* t = MSFlexGrid4;
  e.run([&] { filasDe(MSFlexGrid4)->Vaciar(*t, 5); });
  e.run([&] { anchos(t); });
  e.run([&] {
    const char* titulos[] = {"Código", "Descripción", "Minutos", "Segundos", "Costo"};
    for (int c = 0; c < 5; ++c) t->setTextMatrix(0, c, QString::fromUtf8(titulos[c]));
    t->Refresh();
  });
}

void frmMA_Articulos::TextPropiedades(QLineEdit* texto, int Columna) {
  struct Propiedad {
    int columna;
    const char* campo;
    const char* tag;
  };
  static const Propiedad insumos[] = {{0, "INSUMO_IdArticulo", "v_ma_articulos"}, {1, "INSUMO_Descripcion", ""},
                                      {2, "INSUMO_IdUnidad", "v_ta_unidad"},      {3, "INSUMO_Cantidad", ""},
                                      {4, "INSUMO_ClasePr", "CLASES_PRECIOS"},    {5, "INSUMO_Costo", ""}};
  static const Propiedad tareas[] = {{0, "TAREA_IDArticulo", "V_TA_TAREAS"},
                                     {1, "TAREA_Descripcion", ""},
                                     {2, "TAREA_Minutos", ""},
                                     {3, "TAREA_Segundos", ""}};
  auto aplicar = [&](const auto& tabla) {
    for (const Propiedad& p : tabla) {
      if (p.columna != Columna) continue;
      ui::SetDataField(texto, QString::fromLatin1(p.campo));
      ui::SetTag(texto, QString::fromLatin1(p.tag));
      if (texto == TxtEdit2 && Columna == 1) texto->setMaxLength(24);
    }
  };
  if (texto == TxtEdit2) aplicar(insumos);
  else if (texto == txtEdit3) aplicar(tareas);
}

// ---- opening the editor -----------------------------------------------------------------

void frmMA_Articulos::MsflexGridEdt(ui::FlexGrid* g, QLineEdit* editor, int KeyAscii) {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  const int col = g->Col();
  const articulos::FilasDetalle* filas = filasDe(g);
  bool saltar = false;
  if (g == MSFlexGrid2) {
    const QString codigoFila = vb::Trim(filasDe(MSFlexGrid2)->Texto(g->Row(), articulos::ColumnasInsumos::Codigo));
    const bool porcentaje = ChkInsumosPorPorcentaje->isChecked();
    if (col == 1 && codigoFila != u"*") saltar = true;
    if (porcentaje && (col == 2 || col == 5)) saltar = true;
    if (porcentaje && col == 3 && codigoFila.isEmpty()) return;
  }
  // An attribute's name is a column of the article table: it is shown, never
  // typed over.
  if (g == MSFlexGrid5 && col == 0) saltar = true;
  if (saltar) {
    if (col < g->Cols() - 1) g->setCol(col + 1);
    return;
  }
  e.run([&] {
    if (KeyAscii < 0 || KeyAscii > 32) {
      editor->setText(QString(QChar(KeyAscii)));
      editor->setCursorPosition(1);
    } else {
      editor->setText(filas ? filas->Texto(g->Row(), col) : g->TextMatrix(g->Row(), col));
      editor->setCursorPosition(editor->text().size());
    }
  });
  e.run([&] {
    editor->setGeometry(ui::TwipsToPixels(g->Left() + g->CellLeft()), ui::TwipsToPixels(g->Top() + g->CellTop()),
                        ui::TwipsToPixels(g->CellWidth()), ui::TwipsToPixels(g->CellHeight()));
    editor->setVisible(true);
    editor->raise();
    TextPropiedades(editor, col);
  });
  e.run([&] {
    if (g->CellTop() + g->CellHeight() > g->Height()) g->setTopRow(g->TopRow() + 1);
  });
  editorValidado_ = nullptr;
  e.run([&] { editor->setFocus(); });
}

void frmMA_Articulos::MsflexKey(ui::FlexGrid* g, int KeyCode) {
  if (g == MSFlexGrid5) return;
  vb::ErrorProtocol e([](const vb::VbError& err) { return util().TratarError(err, 18, QStringLiteral("MSFlexGrid1_KeyDown")); });
  e.run([&] {
    switch (KeyCode) {
      case ui::vbKeyDelete:
        if (g->Rows() > 2) {
          if (articulos::FilasDetalle* filas = filasDe(g)) filas->Quita(g->Row());
          g->RemoveItem(g->Row());
        }
        break;
      case ui::vbKeyEnd:
        g->nextInFocusChain()->setFocus();
        break;
      case ui::vbKeyInsert:
        if (articulos::FilasDetalle* filas = filasDe(g)) filas->Inserta(g->Row());
        g->AddItem(QString(), g->Row());
        break;
      default:
        break;
    }
  });
}

// ---- the editor's keys ------------------------------------------------------------------

void frmMA_Articulos::EditKeyCode(ui::FlexGrid* g, QLineEdit* editor, int KeyCode, int) {
  vb::ErrorProtocol e(VentanaArticulo::errorGrilla(QStringLiteral("EditKeyCode")));
  auto proximaFila = [this, g] {
    if (g->Row() < g->Rows() - 1) {
      g->setRow(g->Row() + 1);
    } else {
      g->setRows(g->Rows() + 1);
      if (articulos::FilasDetalle* filas = filasDe(g)) filas->Ajusta(g->Rows());
      g->setRow(g->Rows() - 1);
    }
    g->setCol(0);
  };
  auto alaGrilla = [&] {
    g->setFocus();
    ui::letEventsRun();
    Grilla_GotFocus(g);
  };
  switch (KeyCode) {
    case ui::vbKeyReturn:
      e.run(alaGrilla);
      e.run([&] {
        const int col = g->Col();
        if (g == MSFlexGrid5) {
          if (col == 1 && g->Row() < g->Rows() - 1) g->setRow(g->Row() + 1);
          return;
        }
        if (col == 3) {
          proximaFila();
        } else if (g == MSFlexGrid2) {
          if (col == 0)
            g->setCol(vb::Trim(filasDe(MSFlexGrid2)->Texto(g->Row(), articulos::ColumnasInsumos::Codigo)) == u"*" ? 1 : 3);
          else if (col == 5) proximaFila();
          else g->setCol(col + 1);
        } else {
          if (col == 0) g->setCol(2);
          else if (col == 2) g->setCol(3);
          else if (col == 4) proximaFila();
          else g->setCol(col + 1);
        }
      });
      break;
    case ui::vbKeyEscape:
      e.run([&] {
        editor->setVisible(false);
        g->setFocus();
      });
      break;
    case ui::vbKeyUp:
      e.run(alaGrilla);
      e.run([&] {
        if (g->Row() > g->FixedRows()) g->setRow(g->Row() - 1);
      });
      break;
    case ui::vbKeyDown:
      e.run(alaGrilla);
      e.run([&] {
        if (g->Row() < g->Rows() - 1) {
          g->setRow(g->Row() + 1);
          // The attributes' names are not edited: the value column stays current.
          g->setCol(g == MSFlexGrid5 ? 1 : 0);
        }
      });
      break;
    default:
      break;
  }
  e.run([&] {
    if (g->CellTop() + g->CellHeight() > g->Height()) g->setTopRow(g->TopRow() + 1);
  });
}

void frmMA_Articulos::Editor_KeyPress(QLineEdit* editor, int& KeyAscii) {
  ui::FlexGrid* g = grillaDe(editor);
  if (!g || g->Col() == 0) return;
  if (KeyAscii != u',' && KeyAscii != u'.') return;
  const QString separador = campos().CaracterDecimal();
  if (vb::Trim(editor->text()).contains(separador)) KeyAscii = 0;
  else KeyAscii = separador.isEmpty() ? KeyAscii : separador.at(0).unicode();
}

void frmMA_Articulos::Editor_KeyDown(QLineEdit* editor, int& KeyCode, int) {
  ui::FlexGrid* g = grillaDe(editor);
  if (!g) return;
  if (KeyCode == ui::vbKeyEscape) {
    EditKeyCode(g, editor, KeyCode, 0);
    KeyCode = 0;
    return;
  }
  if (!campos().EsTeclaAvance(KeyCode)) return;
  if (editor == txtEdit) {
    if (!Edicion.campoInvalido) EditKeyCode(g, editor, KeyCode, 0);
    KeyCode = 0;
    return;
  }
  CampoValida(editor);
  if (Edicion.campoInvalido) return;
  editorValidado_ = editor;
  EditKeyCode(g, editor, KeyCode, 0);
  if (editor == TxtEdit2) SumaPorcentajeInsumos();
  KeyCode = 0;
}

void frmMA_Articulos::TxtEdit2_KeyDown(int& KeyCode, int Shift) { Editor_KeyDown(TxtEdit2, KeyCode, Shift); }
void frmMA_Articulos::txtEdit3_KeyDown(int& KeyCode, int Shift) { Editor_KeyDown(txtEdit3, KeyCode, Shift); }

void frmMA_Articulos::Editor_GotFocus(QLineEdit* editor) {
  ui::FlexGrid* g = grillaDe(editor);
  if (!g) return;
  TextoActivo = editor;
  TextPropiedades(editor, g->Col());
  UtilCor1->setConsultaEnabled(!vb::Trim(ui::Tag(editor)).isEmpty());
}

void frmMA_Articulos::TxtEdit2_LostFocus() {
  if (TxtEdit2->isHidden()) return;
  CampoValida(TxtEdit2);
  if (Edicion.campoInvalido) {
    TxtEdit2->setFocus();
    return;
  }
  editorValidado_ = TxtEdit2;
  SumaPorcentajeInsumos();
}

// ---- writing back -----------------------------------------------------------------------

bool frmMA_Articulos::devolverEditor(ui::FlexGrid* g) {
  QLineEdit* editor = editorDe(g);
  if (editor->isHidden()) return false;
  // A changed component or task cell is validated before it is kept; the
  // attributes' values go into the save as quoted values.
  const articulos::FilasDetalle* filas = filasDe(g);
  const bool validar = editor != txtEdit && editorValidado_ != editor && filas &&
                       editor->text() != filas->Texto(g->Row(), g->Col());
  editor->setVisible(false);
  if (validar) {
    CampoValida(editor);
    if (Edicion.campoInvalido) return false;
  }
  PonCelda(g, g->Row(), g->Col(), editor->text());
  editorValidado_ = nullptr;
  return true;
}

void frmMA_Articulos::Grilla_GotFocus(ui::FlexGrid* g) {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  e.run([&] { TextoActivo = editorDe(g); });
  e.run([&] { TextPropiedades(editorDe(g), g->Col()); });
  e.run([&] { devolverEditor(g); });
}

void frmMA_Articulos::Grilla_LeaveCell(ui::FlexGrid* g) {
  UtilCor1->setConsultaEnabled(true);
  devolverEditor(g);
}

void frmMA_Articulos::Grilla_EnterCell(ui::FlexGrid* g) {
  QLineEdit* editor = editorDe(g);
  TextoActivo = editor;
  if (editor->isHidden()) editor->clear();
  TextPropiedades(editor, g->Col());
}

// ---- components, tasks and the product's cost ---------------------------------------------

void frmMA_Articulos::CalculaCostoConInsumos() {
  const vb::Currency total = articulos::CostoConInsumos(*filasDe(MSFlexGrid2), *filasDe(MSFlexGrid4), ChkInsumosPorPorcentaje->isChecked());
  const QString texto = common::FmtMoneda(vb::Variant(total), Edicion.ajustes.decimales, false, 0);
  lblCosto->setText(texto);
  if (QLineEdit* c = campoPorDato(QStringLiteral("CostoInsumos"))) articulos::MostrarTexto(c, texto);
  if (chkCosto->isChecked())
    if (QLineEdit* c = campoPorDato(QStringLiteral("Costo"))) articulos::MostrarTexto(c, lblCosto->text());
}

void frmMA_Articulos::SumaPorcentajeInsumos() {
  if (!ChkInsumosPorPorcentaje->isChecked()) return;
  lblAcumPorcentaje->setText(vb::Variant(articulos::SumaPorcentajes(*filasDe(MSFlexGrid2))).toString() + QStringLiteral(" %"));
  lblAcumPorcentaje->setVisible(true);
}

void frmMA_Articulos::VerSiProduccion() {
  QLineEdit* origen = campoPorDato(QStringLiteral("Procedencia"));
  if (!origen) return;
  if (ChkProduccion->isChecked()) {
    origen->setText(QStringLiteral("PRODUCCION"));
    origen->setEnabled(false);
  } else {
    origen->clear();
    origen->setEnabled(true);
  }
}

void frmMA_Articulos::chkCosto_Click() {
  const bool marcado = chkCosto->isChecked();
  LblCostoTitulo->setVisible(marcado);
  lblCosto->setVisible(marcado);
  if (marcado) CalculaCostoConInsumos();
}

void frmMA_Articulos::ChkInsumosPorPorcentaje_Click() {
  const bool marcado = ChkInsumosPorPorcentaje->isChecked();
  lblAcumPorcentaje->setVisible(marcado);
  if (marcado) SumaPorcentajeInsumos();
  InicializaGrids();
}

void frmMA_Articulos::ChkProduccion_Click() { VerSiProduccion(); }

void frmMA_Articulos::txtEdit3_Change() {
  // Only typing is mirrored: the hidden editor is emptied whenever the cursor
  // enters a cell, and that must not erase the cell.
  if (!ReflejarTarea || txtEdit3->isHidden()) return;
  PonCelda(MSFlexGrid4, MSFlexGrid4->Row(), MSFlexGrid4->Col(), txtEdit3->text());
}

void frmMA_Articulos::CmdCopiarInsumos_Click() {
  vb::ErrorProtocol e([](const vb::VbError& err) { return util().TratarError(err, 18); });
  QString elegido;
  e.run([&] { elegido = articulos::ElegirProductoConInsumos(); });
  if (e.left() || elegido.isEmpty()) return;
  e.run([&] { InicializaGrids(); });
  QList<articulos::FilaInsumo> filas;
  e.run([&] {
    articulos::LecturaDetalle lectura(db());
    filas = lectura.Insumos(db().SQLValue(vb::Variant(util().FormatoCodigo(elegido, 25))).toString());
  });
  if (e.left()) return;
  if (filas.isEmpty()) {
    ui::MsgBox(QStringLiteral("El Articulo Seleccionado no contiene insumos"), ui::vbCritical,
               QStringLiteral("Aviso al Operador"));
    return;
  }
  e.run([&] { cargarInsumos(filas); });
}

// ---- custom attributes ------------------------------------------------------------------

void frmMA_Articulos::AsignarPersonalizados() { AsignarPersonalizados(MSFlexGrid5, Edicion.columnas, nullptr); }

void frmMA_Articulos::AsignarPersonalizados(ui::FlexGrid* grilla, const common::ColumnasTabla& columnas,
                                            const articulos::ArticuloLeido* valores) {
  QList<std::pair<QString, QString>> atributos;
  for (const common::ColumnaTabla& c : columnas.Lista())
    if (articulos::EsAtributoPersonalizado(c.nombre))
      atributos.append({vb::Trim(c.nombre.mid(2)), valores ? articulos::TextoAtributo(valores->Valor(c.nombre)) : QString()});
  MostrarAtributos(grilla, filasDe(grilla), atributos);
}
