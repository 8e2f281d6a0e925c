#include "UCTecladoNum.h"

#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "platform/ui/VbInput.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Strings.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

namespace common {

namespace {

constexpr long kFondo = 0xFFFFC0;
constexpr int kKeyWidth = 855;
constexpr int kKeyHeight = 735;
constexpr int kPointKey = 10;

struct KeyPlace {
  int index;
  int left;
  int top;
};

constexpr KeyPlace kKeys[] = {
    {7, 40, 120},   {8, 960, 120},   {9, 1875, 120},  {4, 40, 960},   {5, 960, 960}, {6, 1875, 960},
    {1, 40, 1800},  {2, 960, 1800},  {3, 1875, 1800}, {10, 40, 2640}, {0, 960, 2640},
};

QPushButton* makeKey(QWidget* parent, const QString& caption, int left, int top, int height = kKeyHeight) {
  auto* key = new QPushButton(caption, parent);
  key->setGeometry(ui::TwipsToPixels(QRect(left, top, kKeyWidth, height)));
  return key;
}

}  // namespace

UCTecladoNum::UCTecladoNum(QWidget* parent) : QWidget(parent) {
  resize(ui::TwipsToPixels(QSize(3720, 3420)));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ui::ColorFromVb(kFondo));
  setPalette(pal);
  setAutoFillBackground(true);

  for (const KeyPlace& k : kKeys) {
    QPushButton* key = makeKey(this, k.index == kPointKey ? QStringLiteral(".") : QString::number(k.index), k.left, k.top);
    key->setObjectName(QStringLiteral("CmbBoton"));
    CmbBoton.Add(k.index, key);
    key->installEventFilter(this);
  }
  CmdBorrar = makeKey(this, QStringLiteral("Supr"), 2800, 120);
  CmdBorrar->setObjectName(QStringLiteral("CmdBorrar"));
  CmdAceptar = makeKey(this, QStringLiteral("OK"), 2800, 960, 2295);
  CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));

  TxtImporte = new QLineEdit(this);
  TxtImporte->setObjectName(QStringLiteral("TxtImporte"));
  TxtImporte->setGeometry(ui::TwipsToPixels(QRect(2160, 2880, 255, 285)));
  TxtImporte->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QPalette boxPalette = TxtImporte->palette();
  boxPalette.setColor(QPalette::Base, ui::ColorFromVb(ui::vbButtonFace));
  boxPalette.setColor(QPalette::Text, ui::ColorFromVb(ui::vbButtonFace));
  TxtImporte->setPalette(boxPalette);

  for (QObject* o : {static_cast<QObject*>(CmdBorrar), static_cast<QObject*>(CmdAceptar), static_cast<QObject*>(TxtImporte)}) {
    o->installEventFilter(this);
  }
  connect(CmdBorrar, &QPushButton::clicked, this, &UCTecladoNum::CmdBorrar_Click);
  connect(CmdAceptar, &QPushButton::clicked, this, &UCTecladoNum::CmdAceptar_Click);
  connect(TxtImporte, &QLineEdit::textChanged, this, &UCTecladoNum::TxtImporte_Change);

  for (QPushButton* key : CmbBoton) paint(key, colorNormal_);
  paint(CmdBorrar, colorNormal_);
  paint(CmdAceptar, colorNormal_);
}

UCTecladoNum::~UCTecladoNum() = default;

void UCTecladoNum::paint(QPushButton* key, long color) {
  key->setProperty("BackColor", qlonglong(color));
  key->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid palette(dark); }")
                         .arg(ui::ColorFromVb(color).name()));
}

long UCTecladoNum::BackColor(const QPushButton* key) { return long(key->property("BackColor").toLongLong()); }

void UCTecladoNum::setImporte(const QString& importe) { TxtImporte->setText(importe); }

void UCTecladoNum::reiniciar() {
  entradaIniciada_ = false;
  {
    const QSignalBlocker quieto(TxtImporte);
    TxtImporte->clear();
  }
  for (QPushButton* key : CmbBoton)
    if (BackColor(key) != colorNormal_) paint(key, colorNormal_);
  for (QPushButton* key : {CmdBorrar, CmdAceptar})
    if (BackColor(key) != colorNormal_) paint(key, colorNormal_);
}

void UCTecladoNum::TeclaPulsada() { emit ImporteCambiado(TxtImporte->text()); }

void UCTecladoNum::TeclaOK() { emit ImporteAceptado(); }

void UCTecladoNum::ColorTeclaPresionada(int KeyCode, bool presionada) {
  QPushButton* key = nullptr;
  if (KeyCode >= 48 && KeyCode <= 57) {
    key = CmbBoton[KeyCode - 48];
  } else if (KeyCode >= 96 && KeyCode <= 105) {
    key = CmbBoton[KeyCode - 96];
  } else if (KeyCode == 8) {
    key = CmdBorrar;
  }
  if (key) paint(key, presionada ? colorPresionada_ : colorNormal_);
}

void UCTecladoNum::CmbBoton_MouseDown(int Index, int, int, int, int) {
  if (!entradaIniciada_) {
    // The first press of an entry replaces whatever amount was shown.
    entradaIniciada_ = true;
    setImporte(QString());
  }
  paint(CmbBoton[Index], colorPresionada_);
}

void UCTecladoNum::CmbBoton_MouseUp(int Index, int, int, int, int) {
  paint(CmbBoton[Index], colorNormal_);
  const QString importe = TxtImporte->text();
  if (Index == kPointKey) {
    if (!importe.contains(u'.') && !importe.contains(u',')) setImporte(importe + u'.');
  } else {
    setImporte(importe + QString::number(Index));
  }
  TxtImporte->setFocus();
  TxtImporte->setCursorPosition(int(TxtImporte->text().size()));
}

void UCTecladoNum::CmdBorrar_Click() {
  TxtImporte->setFocus();
  const int largo = int(vb::Trim(TxtImporte->text()).size());
  TxtImporte->setCursorPosition(largo);
  if (largo > 0) setImporte(TxtImporte->text().left(largo - 1));
}

void UCTecladoNum::CmdBorrar_KeyDown(int&, int) { paint(CmdBorrar, colorPresionada_); }
void UCTecladoNum::CmdBorrar_KeyUp(int&, int) { paint(CmdBorrar, colorNormal_); }
void UCTecladoNum::CmdBorrar_MouseDown(int, int, int, int) { paint(CmdBorrar, colorPresionada_); }
void UCTecladoNum::CmdBorrar_MouseUp(int, int, int, int) { paint(CmdBorrar, colorNormal_); }

void UCTecladoNum::CmdAceptar_Click() {
  // The keypad's point, or a comma typed on the keyboard, marks the
  // decimals whatever the regional settings. An amount that is no number
  // (empty, a lone point, letters) or beyond the currency range is not
  // accepted: the text stays as it is and nothing is reported.
  QString texto = TxtImporte->text();
  texto.replace(u',', u'.');
  const auto importe = vb::Currency::parse(texto);
  if (!importe) return;
  setImporte(importe->toString());
  entradaIniciada_ = false;
  TeclaOK();
}

void UCTecladoNum::CmdAceptar_KeyDown(int&, int) { paint(CmdAceptar, colorPresionada_); }
void UCTecladoNum::CmdAceptar_KeyUp(int&, int) { paint(CmdAceptar, colorNormal_); }

void UCTecladoNum::TxtImporte_Change() { TeclaPulsada(); }
void UCTecladoNum::TxtImporte_KeyDown(int& KeyCode, int) { ColorTeclaPresionada(KeyCode, true); }
void UCTecladoNum::TxtImporte_KeyUp(int& KeyCode, int) { ColorTeclaPresionada(KeyCode, false); }

bool UCTecladoNum::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    auto* e = static_cast<QKeyEvent*>(event);
    int keyCode = ui::VbKeyCode(*e);
    const int shift = ui::VbShift(e->modifiers());
    const bool down = type == QEvent::KeyPress;
    if (watched == TxtImporte) {
      down ? TxtImporte_KeyDown(keyCode, shift) : TxtImporte_KeyUp(keyCode, shift);
    } else if (watched == CmdBorrar) {
      down ? CmdBorrar_KeyDown(keyCode, shift) : CmdBorrar_KeyUp(keyCode, shift);
    } else if (watched == CmdAceptar) {
      down ? CmdAceptar_KeyDown(keyCode, shift) : CmdAceptar_KeyUp(keyCode, shift);
    }
    return false;
  }
  // The second press of a double click counts as a press of its own.
  const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  if (!press && type != QEvent::MouseButtonRelease) return false;
  auto* e = static_cast<QMouseEvent*>(event);
  const int button = ui::VbButtons(e->button());
  const int shift = ui::VbShift(e->modifiers());
  const QPoint at = ui::PixelsToTwips(e->position().toPoint());
  const int index = CmbBoton.IndexOf(watched);
  if (index >= 0) {
    press ? CmbBoton_MouseDown(index, button, shift, at.x(), at.y()) : CmbBoton_MouseUp(index, button, shift, at.x(), at.y());
  } else if (watched == CmdBorrar) {
    press ? CmdBorrar_MouseDown(button, shift, at.x(), at.y()) : CmdBorrar_MouseUp(button, shift, at.x(), at.y());
  }
  return false;
}

}  // namespace common
