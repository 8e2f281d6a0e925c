#include "articles_super/widgets/GrillasSuperEditor.h"
#include "data/Accesos.h"
#include "articles_super/widgets/GrillasSuperEditor.h"
#include "articles/widgets/VentanaArticulo.h"
#include "data/widgets/AccesosVentana.h"

#include "platform/interaction/BusyScope.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbInput.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace articulos_super {

namespace {

using accesos::campos;
using accesos::util;

}  // namespace

EditorCelda::EditorCelda(ui::FlexGrid* grilla, QLineEdit* editor, Reglas reglas, QObject* parent)
    : QObject(parent), grilla_(grilla), editor_(editor), reglas_(std::move(reglas)) {
  editor_->setFrame(false);
  editor_->setVisible(false);
  conectar();
}

void EditorCelda::conectar() {
  editor_->installEventFilter(this);
  ui::FlexGrid* g = grilla_;
  connect(g, &ui::FlexGrid::Click, this, [this] {
    emit campoActual(editor_);
    TextPropiedades(grilla_->Col());
  });
  connect(g, &ui::FlexGrid::DblClick, this, [this] { MsflexGridEdt(32); });
  connect(g, &ui::FlexGrid::KeyPress, this, [this](int& KeyAscii) { MsflexGridEdt(KeyAscii); });
  connect(g, &ui::FlexGrid::KeyDown, this, [this](int& KeyCode, int) {
    emit campoActual(editor_);
    TextPropiedades(grilla_->Col());
    MsflexKey(KeyCode);
  });
  connect(g, &ui::FlexGrid::EnterCell, this, [this] {
    emit campoActual(editor_);
    if (editor_->isHidden()) VaciarOculto();
    TextPropiedades(grilla_->Col());
    if (reglas_.consultaAlEntrar) emit consultaDisponible(true);
  });
  connect(g, &ui::FlexGrid::GotFocus, this, [this] {
    vb::ErrorProtocol e(vb::ErrorProtocol::ignore, QStringLiteral("GotFocus"));
    e.run([&] { emit campoActual(editor_); });
    e.run([&] { TextPropiedades(grilla_->Col()); });
    e.run([&] { Devolver(); });
  });
  connect(g, &ui::FlexGrid::LeaveCell, this, [this] {
    emit consultaDisponible(true);
    Devolver();
  });
  connect(editor_, &QLineEdit::textChanged, this, [this](const QString& texto) {
    if (!reflejar_ || vaciando_) return;
    escribir(grilla_->Row(), grilla_->Col(), texto);
  });
  // What the user types is validated anew.
  connect(editor_, &QLineEdit::textEdited, this, [this] { validado_ = false; });
}

QString EditorCelda::leer(int fila, int columna) const {
  return reglas_.leer ? reglas_.leer(fila, columna) : grilla_->TextMatrix(fila, columna);
}

void EditorCelda::escribir(int fila, int columna, const QString& texto) {
  if (reglas_.escribir) reglas_.escribir(fila, columna, texto);
  else grilla_->setTextMatrix(fila, columna, texto);
}

bool EditorCelda::validar() {
  if (!valida_) return true;
  const bool aceptado = valida_(editor_);
  // The validation may have put the stored form of the value into the editor.
  validado_ = aceptado;
  return aceptado;
}

// ---- opening ----------------------------------------------------------------------------

void EditorCelda::TextPropiedades(int Columna) {
  if (!reglas_.propiedades) return;
  const std::optional<PropiedadesColumna> p = reglas_.propiedades(Columna);
  if (!p) return;
  ui::SetDataField(editor_, p->dato);
  ui::SetTag(editor_, p->tag);
  if (p->largo) ui::SetMaxLength(editor_, *p->largo);
}

void EditorCelda::pasarDeCelda() {
  ui::FlexGrid* g = grilla_;
  // As the keystrokes Down (from the last-but-one column, to column 1) and Right.
  if (g->Col() == g->Cols() - 2 && g->Row() < g->Rows() - 1) {
    g->setCol(1);
    g->setRow(g->Row() + 1);
  } else if (g->Col() < g->Cols() - 1) {
    g->setCol(g->Col() + 1);
  }
  mantenerEnVista();
}

void EditorCelda::MsflexGridEdt(int KeyAscii) {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore, QStringLiteral("MsflexGridEdt"));
  ui::FlexGrid* g = grilla_;
  const int fila = g->Row();
  const int col = g->Col();
  const Acceso acceso = reglas_.acceso ? reglas_.acceso(fila, col) : Acceso::Editar;
  if (acceso == Acceso::Nada) return;
  if (acceso == Acceso::Pasar) {
    e.run([&] { pasarDeCelda(); });
    return;
  }
  original_ = leer(fila, col);
  validado_ = false;
  rechazado_ = false;
  e.run([&] {
    if (KeyAscii >= 0 && KeyAscii <= 32) {
      editor_->setText(original_);
      editor_->setCursorPosition(int(editor_->text().size()));
    } else {
      editor_->setText(QString(QChar(KeyAscii)));
      editor_->setCursorPosition(1);
    }
  });
  e.run([&] {
    editor_->setGeometry(ui::TwipsToPixels(g->Left() + g->CellLeft()), ui::TwipsToPixels(g->Top() + g->CellTop()),
                         ui::TwipsToPixels(g->CellWidth()), ui::TwipsToPixels(g->CellHeight()));
    editor_->setVisible(true);
    editor_->raise();
  });
  e.run([&] { TextPropiedades(col); });
  e.run([&] {
    if (g->CellTop() + g->CellHeight() > g->Height()) g->setTopRow(g->TopRow() + 1);
  });
  e.run([&] { editor_->setFocus(); });
}

// ---- rows -------------------------------------------------------------------------------

void EditorCelda::MsflexKey(int& KeyCode) {
  if (!reglas_.teclasDeFila) return;
  vb::ErrorProtocol e([](const vb::VbError& err) { return util().TratarError(err, 18, QStringLiteral("MSFlexGrid1_KeyDown")); });
  ui::FlexGrid* g = grilla_;
  e.run([&] {
    switch (KeyCode) {
      case ui::vbKeyDelete:
        // The title row and one data row always stay.
        if (g->Rows() > 2) {
          const int fila = g->Row();
          g->RemoveItem(fila);
          emit filaQuitada(fila);
        }
        KeyCode = 0;
        break;
      case ui::vbKeyEnd:
        if (QWidget* siguiente = g->nextInFocusChain()) siguiente->setFocus(Qt::TabFocusReason);
        KeyCode = 0;
        break;
      case ui::vbKeyInsert: {
        const int fila = g->Row();
        g->AddItem(QString(), fila);
        emit filaInsertada(fila);
        KeyCode = 0;
        break;
      }
      default:
        break;
    }
  });
}

// ---- ending an edit ---------------------------------------------------------------------

void EditorCelda::alaGrilla() {
  grilla_->setFocus();
  ui::letEventsRun();
  // Where the focus does not move (another window is active), the text goes
  // back all the same, before the cell moves.
  Devolver();
}

void EditorCelda::proximaFila() {
  ui::FlexGrid* g = grilla_;
  if (g->Row() < g->Rows() - 1) {
    g->setRow(g->Row() + 1);
  } else {
    g->setRows(g->Rows() + 1);
    emit filaAgregada(g->Rows() - 1);
    g->setRow(g->Rows() - 1);
  }
  g->setCol(0);
}

void EditorCelda::mantenerEnVista() {
  ui::FlexGrid* g = grilla_;
  if (g->CellTop() + g->CellHeight() > g->Height()) g->setTopRow(g->TopRow() + 1);
}

void EditorCelda::EditKeyCode(int KeyCode, int) {
  vb::ErrorProtocol e(VentanaArticulo::errorGrilla(QStringLiteral("EditKeyCode")));
  ui::FlexGrid* g = grilla_;
  switch (KeyCode) {
    case ui::vbKeyReturn:
      e.run([&] { alaGrilla(); });
      e.run([&] {
        const int fila = g->Row();
        const int col = g->Col();
        if (reglas_.antesDeMover) reglas_.antesDeMover(fila, col);
        const int destino = reglas_.trasEnter ? reglas_.trasEnter(fila, col) : kProximaFila;
        if (destino == kProximaFila) {
          proximaFila();
        } else if (destino == kFilaAbajo) {
          if (g->Row() < g->Rows() - 1) g->setRow(g->Row() + 1);
        } else if (destino >= 0) {
          g->setCol(destino);
        }
      });
      break;
    case ui::vbKeyEscape:
      e.run([&] {
        Cancelar();
        g->setFocus();
      });
      break;
    case ui::vbKeyUp:
      e.run([&] { alaGrilla(); });
      e.run([&] {
        if (g->Row() > g->FixedRows()) g->setRow(g->Row() - 1);
      });
      break;
    case ui::vbKeyDown:
      e.run([&] { alaGrilla(); });
      e.run([&] {
        if (g->Row() < g->Rows() - 1) {
          g->setRow(g->Row() + 1);
          g->setCol(reglas_.columnaAlBajar);
        }
      });
      break;
    default:
      break;
  }
  e.run([&] { mantenerEnVista(); });
}

bool EditorCelda::Devolver() {
  if (editor_->isHidden() || rechazado_) return false;
  const int fila = grilla_->Row();
  const int col = grilla_->Col();
  const QString texto = editor_->text();
  // A changed cell that no advance key validated is validated before it is
  // kept: a cell is never left holding what its validation would refuse.
  const bool validar = reglas_.validaAlAvanzar && !validado_ && valida_ && texto != original_;
  editor_->setVisible(false);
  if (validar && !this->validar()) {
    // The value is refused: the cell keeps what it had.
    if (reflejar_) escribir(fila, col, original_);
    return false;
  }
  escribir(fila, col, editor_->text());
  validado_ = false;
  return true;
}

void EditorCelda::Cancelar() {
  const bool abierto = editor_->isVisible();
  editor_->setVisible(false);
  rechazado_ = false;
  validado_ = false;
  // A write-through editor has put every keystroke into the cell: the cell
  // gets back what it held when the edit began.
  if (abierto && reflejar_) escribir(grilla_->Row(), grilla_->Col(), original_);
}

void EditorCelda::VaciarOculto() {
  vaciando_ = true;
  editor_->clear();
  vaciando_ = false;
}

// ---- the editor's keys ------------------------------------------------------------------

void EditorCelda::editorKeyPress(int& KeyAscii) {
  if (reglas_.teclear) {
    reglas_.teclear(KeyAscii);
    return;
  }
  if (grilla_->Col() > 0 && (KeyAscii == u',' || KeyAscii == u'.')) {
    const QString separador = campos().CaracterDecimal();
    if (!separador.isEmpty()) KeyAscii = separador.at(0).unicode();
    if (!separador.isEmpty() && vb::Trim(editor_->text()).contains(separador)) KeyAscii = 0;
    return;
  }
  if (KeyAscii == ui::vbKeyReturn) KeyAscii = 0;
}

void EditorCelda::editorKeyDown(int& KeyCode, int Shift) {
  // Escape is no key that ends a field's entry; in a cell it ends the edit
  // and drops the text.
  if (KeyCode == ui::vbKeyEscape) {
    EditKeyCode(KeyCode, Shift);
    KeyCode = 0;
    return;
  }
  if (!campos().EsTeclaAvance(KeyCode)) return;
  const int fila = grilla_->Row();
  const int col = grilla_->Col();
  if (reglas_.validaAlAvanzar) {
    if (!validar()) {
      KeyCode = 0;
      return;
    }
  } else if (hayError_ && hayError_()) {
    KeyCode = 0;
    return;
  }
  EditKeyCode(KeyCode, Shift);
  emit celdaAceptada(fila, col);
  KeyCode = 0;
}

bool EditorCelda::eventFilter(QObject* watched, QEvent* event) {
  if (watched != editor_) return false;
  switch (event->type()) {
    case QEvent::FocusIn:
      rechazado_ = false;
      emit campoActual(editor_);
      TextPropiedades(grilla_->Col());
      emit consultaDisponible(!vb::Trim(ui::Tag(editor_)).isEmpty());
      return false;
    case QEvent::FocusOut: {
      // Leaving the editor for another control validates it, where the grid asks for it.
      if (!reglas_.validaAlSalir || editor_->isHidden() || validado_ || !valida_) return false;
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
      if (validar()) {
        emit celdaAceptada(grilla_->Row(), grilla_->Col());
      } else {
        // The focus goes back to the editor, and the grid keeps it open meanwhile.
        rechazado_ = true;
        QTimer::singleShot(0, editor_, [this] {
          if (editor_->isVisible()) editor_->setFocus();
          else rechazado_ = false;
        });
      }
      return false;
    }
    case QEvent::KeyPress: {
      auto* tecla = static_cast<QKeyEvent*>(event);
      int keyCode = ui::VbKeyCode(*tecla);
      if (keyCode != 0) {
        editorKeyDown(keyCode, ui::VbShift(tecla->modifiers()));
        if (keyCode == 0 || editor_->isHidden()) return true;
      }
      int ascii = ui::VbKeyAscii(*tecla);
      if (ascii == 0) return false;
      const int antes = ascii;
      editorKeyPress(ascii);
      if (ascii == antes) return false;
      if (ascii != 0) editor_->insert(QString(QChar(ascii)));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace articulos_super
