// The inner grid's and the editor's events handed to the host, with the
// control's own additions: the highlighted cell, the editor's colours,
// turning the page from the keyboard and skipping hidden columns.
#include "CvDbGrid.h"
#include "grid/CvDbGrid_Internos.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "platform/ui/VbInput.h"
#include "platform/vb/Strings.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

constexpr long kCian = 0xFFFF00;
constexpr long kBlanco = 0xFFFFFF;

// A column of 20 twips or less counts as hidden; -1 is the default width.
bool visible(const ui::FlexGrid* g, int col) {
  const int w = g->ColWidth(col);
  return w < 0 || w > 20;
}

void fuenteNegrita(QWidget* w, bool negrita) {
  QFont f = w->font();
  f.setBold(negrita);
  w->setFont(f);
}

void fondo(QWidget* w, long color) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, ui::ColorFromVb(color));
  w->setPalette(p);
}

}  // namespace

void CvDbGrid::conectarGrilla() {
  ui::FlexGrid* g = MsFlexGrid;
  connect(g, &ui::FlexGrid::Click, this, [this] {
    if (pPintaFilaSel) pintarCeldaActual(true);
    emit MsFlexGridClick();
  });
  connect(g, &ui::FlexGrid::DblClick, this, [this] { emit MsFlexGridDblClick(); });
  connect(g, &ui::FlexGrid::GotFocus, this, [this] { emit MsFlexGridGotFocus(); });
  connect(g, &ui::FlexGrid::LostFocus, this, [this] { emit MsFlexGridLostFocus(); });
  connect(g, &ui::FlexGrid::EnterCell, this, [this] { entrarCelda(); });
  connect(g, &ui::FlexGrid::LeaveCell, this, [this] {
    if (pPintaFilaSel) pintarCeldaActual(false);
    emit MSFlexGridLeaveCell();
  });
  connect(g, &ui::FlexGrid::RowColChange, this, [this] { emit MSFlexGridRowColChange(); });
  connect(g, &ui::FlexGrid::KeyDown, this, [this](int& KeyCode, int Shift) {
    std::int16_t k = std::int16_t(KeyCode), s = std::int16_t(Shift);
    emit MSFlexGridKeyDown(k, s);
    KeyCode = k;
    teclaGrilla(KeyCode, s);
  });
  connect(g, &ui::FlexGrid::KeyPress, this, [this](int& KeyAscii) {
    std::int16_t k = std::int16_t(KeyAscii);
    emit MSFlexGridKeyPress(k);
    KeyAscii = k;
  });
  connect(g, &ui::FlexGrid::KeyUp, this, [this](int& KeyCode, int Shift) {
    std::int16_t k = std::int16_t(KeyCode), s = std::int16_t(Shift);
    emit MSFlexGridKeyUp(k, s);
    KeyCode = k;
  });
  connect(g, &ui::FlexGrid::MouseDown, this, [this](int Button, int Shift, int X, int Y) {
    std::int16_t b = std::int16_t(Button), s = std::int16_t(Shift);
    float x = float(X), y = float(Y);
    emit MSFlexGridMouseDown(b, s, x, y);
  });

  txtEdit->installEventFilter(this);
  connect(txtEdit, &QLineEdit::textChanged, this, [this] { emit txtEditChange(); });
}

// Highlight: cyan and bold; cleared: white and normal.
void CvDbGrid::pintarCeldaActual(bool resaltar) {
  vb::ErrorProtocol e = cvdbgrid::Protocolo(QStringLiteral("MSFlexGrid1_EnterCell"));
  e.run([&] {
    MsFlexGrid->setCellBackColor(resaltar ? kCian : kBlanco);
    MsFlexGrid->setCellFontBold(resaltar);
  });
}

void CvDbGrid::entrarCelda() {
  if (pPintaFilaSel) pintarCeldaActual(true);
  emit MsFlexGridEnterCell();
}

// After the host has seen the key: Page Down/Up turn the page; a second Down
// on the last row (Up on the first) turns it too; Left and Right pass over
// hidden columns.
void CvDbGrid::teclaGrilla(int& keyCode, int shift) {
  Q_UNUSED(shift);
  const int fila = MsFlexGrid->Row();
  switch (keyCode) {
    case 34: cmdSiguiente_Click(); break;
    case 33: cmdAnterior_Click(); break;
    case 40:
      PulsacionesBorde_[0] = 0;
      if (fila == MsFlexGrid->Rows() - 1) {
        if (PulsacionesBorde_[1] == 1) {
          cmdSiguiente_Click();
          PulsacionesBorde_[1] = 0;
        } else {
          ++PulsacionesBorde_[1];
        }
      }
      break;
    case 38:
      PulsacionesBorde_[1] = 0;
      if (fila == 1) {
        if (PulsacionesBorde_[0] == 1) {
          cmdAnterior_Click();
          PulsacionesBorde_[0] = 0;
        } else {
          ++PulsacionesBorde_[0];
        }
      }
      break;
    default: break;
  }
  if (keyCode == 39 || keyCode == 37) {
    const int actual = MsFlexGrid->Col();
    int destino = actual;
    if (keyCode == 39) {
      for (int c = actual; c < MsFlexGrid->Cols(); ++c)
        if (visible(MsFlexGrid, c)) {
          destino = c;
          break;
        }
    } else {
      for (int c = actual; c >= 0; --c)
        if (visible(MsFlexGrid, c)) {
          destino = c;
          break;
        }
    }
    if (destino != actual) {
      MsFlexGrid->setCol(destino);  // raises the grid's own EnterCell
    } else {
      entrarCelda();
    }
  }
}

bool CvDbGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtEdit) return eventoEditor(event) || QWidget::eventFilter(watched, event);
  if (CboRegistros && watched == CboRegistros->lineEdit()) return eventoCboRegistros(event) || QWidget::eventFilter(watched, event);
  if (watched == txtBuscar) return eventoTxtBuscar(event) || QWidget::eventFilter(watched, event);
  return QWidget::eventFilter(watched, event);
}

// True when the event is consumed.
bool CvDbGrid::eventoEditor(QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn:
      pintarCeldaActual(false);
      fondo(txtEdit, kCian);
      fuenteNegrita(txtEdit, true);
      emit txtEditGotFocus();
      return false;
    case QEvent::FocusOut:
      fondo(txtEdit, kBlanco);
      fuenteNegrita(txtEdit, false);
      emit txtEditLostFocus();
      return false;
    case QEvent::MouseButtonRelease:
      emit txtEditClick();
      return false;
    case QEvent::MouseButtonDblClick:
      emit txtEditDblClick();
      return false;
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(event);
      std::int16_t b = std::int16_t(ui::VbButtons(m->buttons())), s = std::int16_t(ui::VbShift(m->modifiers()));
      float x = float(ui::PixelsToTwips(int(m->position().x()))), y = float(ui::PixelsToTwips(int(m->position().y())));
      emit txtEditMouseDown(b, s, x, y);
      return false;
    }
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(event);
      const int codigo = ui::VbKeyCode(*k);
      const int ascii = ui::VbKeyAscii(*k);
      std::int16_t KeyCode = std::int16_t(codigo);
      std::int16_t Shift = std::int16_t(ui::VbShift(k->modifiers()));
      if (codigo != 0) emit txtEditKeyDown(KeyCode, Shift);
      if (ascii == 0) return KeyCode == 0 && codigo != 0;
      std::int16_t KeyAscii = std::int16_t(ascii);
      emit txtEditKeyPress(KeyAscii);
      if (KeyAscii == 0) return true;
      if (KeyAscii != ascii || KeyCode == 0) {
        // The host changed the character (or took the key): type what it left.
        if (KeyAscii >= 32) txtEdit->insert(vb::Chr(KeyAscii));
        return true;
      }
      return false;
    }
    default: return false;
  }
}

// Only digits are typed into the page-size box; Enter applies it.
bool CvDbGrid::eventoCboRegistros(QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* k = static_cast<QKeyEvent*>(event);
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
    CboRegistros_Enter();
    return true;
  }
  const int ascii = ui::VbKeyAscii(*k);
  if (ascii == 0) return false;
  return !(ascii >= '0' && ascii <= '9');
}

bool CvDbGrid::eventoTxtBuscar(QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn: txtBuscar_GotFocus(); return false;
    case QEvent::FocusOut: txtBuscar_LostFocus(); return false;
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(event);
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        txtBuscar_Enter();
        return true;
      }
      return false;
    }
    default: return false;
  }
}
