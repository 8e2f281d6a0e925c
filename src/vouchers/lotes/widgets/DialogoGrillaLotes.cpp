#include "vouchers/lotes/widgets/DialogoGrillaLotes.h"

#include "platform/corwprint/Propiedades.h"
#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbInput.h"

#include <QAction>
#include <QKeyEvent>
#include <algorithm>

namespace lotes {

namespace {
constexpr int kEnter = 13, kEsc = 27, kArriba = 38, kAbajo = 40;
}

DialogoGrillaLotes::DialogoGrillaLotes(const QString& nombre, const QString& textoAceptar,
                                       const QString& colorEtiqueta, int botones, QWidget* parent)
    : QDialog(parent) {
  setObjectName(nombre);
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(ui::TwipsToPixels(QSize(6675, 4005)));
  Toolbar1 = new QToolBar(this);
  Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
  Toolbar1->setGeometry(0, 0, width(), ui::TwipsToPixels(390));
  const char* ayudas[] = {"Llenar las demas celdas con el valor de las seleccionadas",
                          "Blanquear las Celdas a partir de la celda seleccionada", "Proponer Automaticamente"};
  const char* textos[] = {"Llenar", "Blanquear", "Proponer"};
  for (int i = 0; i < botones; ++i) {
    QAction* a = Toolbar1->addAction(QString::fromUtf8(textos[i]));
    a->setToolTip(QString::fromUtf8(ayudas[i]));
    a->setObjectName(QStringLiteral("Boton%1").arg(i + 1));
    connect(a, &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i + 1); });
  }
  lblArticulo = new QLabel(QStringLiteral("Artículo-Descripción"), this);
  lblArticulo->setObjectName(QStringLiteral("lblArticulo"));
  lblArticulo->setAlignment(Qt::AlignCenter);
  lblArticulo->setGeometry(0, ui::TwipsToPixels(420), width(), ui::TwipsToPixels(270));
  lblArticulo->setAutoFillBackground(true);
  lblArticulo->setStyleSheet(QStringLiteral("background-color: %1; font-family: 'Times New Roman'; font-size: 9pt; "
                                            "font-style: italic;")
                                 .arg(colorEtiqueta));
  MSFlexGrid1 = new ui::FlexGrid(this);
  MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
  MSFlexGrid1->setGeometry(ui::TwipsToPixels(QRect(0, 720, 6615, 2895)));
  TxtEdit = new QLineEdit(this);
  TxtEdit->setObjectName(QStringLiteral("TxtEdit"));
  TxtEdit->setFrame(false);
  TxtEdit->setVisible(false);
  TxtEdit->installEventFilter(this);
  CmdAceptar = new QPushButton(textoAceptar, this);
  CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
  CmdAceptar->setGeometry(ui::TwipsToPixels(QRect(1080, 3720, 1695, 255)));
  CmdAceptar->setAutoDefault(false);
  CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
  CmdCancelar->setGeometry(ui::TwipsToPixels(QRect(3720, 3720, 1695, 255)));
  CmdCancelar->setAutoDefault(false);
  connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
  connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
  // F2 accepts wherever the focus is (the keys are seen before the control's).
  for (QWidget* w : std::initializer_list<QWidget*>{MSFlexGrid1, CmdAceptar, CmdCancelar}) w->installEventFilter(this);
  connect(MSFlexGrid1, &ui::FlexGrid::KeyPress, this, [this](int& KeyAscii) { MsflexGridEdt(KeyAscii); });
  connect(MSFlexGrid1, &ui::FlexGrid::LeaveCell, this, [this] {
    if (TxtEdit->isVisible()) CierraEditor();
  });
}

void DialogoGrillaLotes::Refrescar() {
  ui::FlexGrid* g = MSFlexGrid1;
  g->setRedraw(false);
  g->setCols(columnas());
  g->setRows(filas() + 1);
  g->setFixedRows(1);
  g->setFixedCols(std::min(columnasFijas(), columnas() - 1));
  for (int c = 0; c < columnas(); ++c) {
    // A hidden column shows nothing, not even a sliver of its header.
    const bool oculta = anchoEnX(c) == 0;
    g->setTextMatrix(0, c, oculta ? QString() : titulo(c));
    for (int r = 1; r <= filas(); ++r) g->setTextMatrix(r, c, oculta ? QString() : textoCelda(r, c));
  }
  AjustaAnchoColumnas();
  g->setRedraw(true);
}

void DialogoGrillaLotes::AjustaAnchoColumnas() {
  const QFontMetrics fm(MSFlexGrid1->font());
  const auto x = [&](int n) { return ui::PixelsToTwips(fm.horizontalAdvance(QString(n, u'X'))); };
  for (int c = 0; c < columnas(); ++c) {
    // A column hidden at layout stays hidden; the others fit their longest text.
    if (anchoEnX(c) == 0) {
      MSFlexGrid1->setColWidth(c, 0);
      continue;
    }
    qsizetype largo = titulo(c).size();
    for (int r = 1; r <= filas(); ++r) largo = std::max(largo, textoCelda(r, c).size());
    // One character more: the cell's own margins.
    MSFlexGrid1->setColWidth(c, x(int(largo) + 1));
  }
}

void DialogoGrillaLotes::MsflexGridEdt(int KeyAscii) {
  ui::FlexGrid* g = MSFlexGrid1;
  const int r = g->Row(), c = g->Col();
  if (r < 1 || !editable(c)) return;
  filaEditor_ = r;
  colEditor_ = c;
  // Text_Propiedades: a quantity takes any length, a code at most 25.
  const bool cantidad = esCantidad(c);
  TxtEdit->setMaxLength(cantidad ? 32767 : 25);
  TxtEdit->setProperty(corwprint::kPropTipoDato, cantidad ? QStringLiteral("N") : QStringLiteral("T"));
  if (KeyAscii >= 0 && KeyAscii <= 32) {
    TxtEdit->setText(textoCelda(r, c));
    TxtEdit->setCursorPosition(int(TxtEdit->text().size()));
  } else {
    TxtEdit->setText(QString(QChar(KeyAscii)));
    TxtEdit->setCursorPosition(1);
  }
  TxtEdit->setGeometry(ui::TwipsToPixels(g->Left() + g->CellLeft()), ui::TwipsToPixels(g->Top() + g->CellTop()),
                       ui::TwipsToPixels(g->CellWidth()), ui::TwipsToPixels(g->CellHeight()));
  TxtEdit->setVisible(true);
  TxtEdit->raise();
  if (g->CellTop() + g->CellHeight() > g->Height()) g->setTopRow(g->TopRow() + 1);
  TxtEdit->setFocus();
}

bool DialogoGrillaLotes::CierraEditor() {
  if (!TxtEdit->isVisible()) return true;
  const QString t = TxtEdit->text();
  if (!validar(filaEditor_, colEditor_, t)) {
    TxtEdit->setFocus();
    return false;
  }
  guardar(filaEditor_, colEditor_, t);
  TxtEdit->setVisible(false);
  Refrescar();
  return true;
}

void DialogoGrillaLotes::avanzar() {
  ui::FlexGrid* g = MSFlexGrid1;
  if (g->Row() < g->Rows() - 1) g->setRow(g->Row() + 1);
}

void DialogoGrillaLotes::EditKeyCode(int KeyCode) {
  ui::FlexGrid* g = MSFlexGrid1;
  switch (KeyCode) {
    case kEnter:
      if (!CierraEditor()) return;
      g->setFocus();
      avanzar();
      break;
    case kEsc:
      TxtEdit->setVisible(false);
      g->setFocus();
      break;
    case kArriba:
      if (!CierraEditor()) return;
      g->setFocus();
      if (g->Row() > g->FixedRows()) g->setRow(g->Row() - 1);
      break;
    case kAbajo:
      if (!CierraEditor()) return;
      g->setFocus();
      if (g->Row() < g->Rows() - 1) g->setRow(g->Row() + 1);
      break;
    default:
      return;
  }
  if (g->CellTop() + g->CellHeight() > g->Height()) g->setTopRow(g->TopRow() + 1);
}

bool DialogoGrillaLotes::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
    CmdAceptar_Click();
    return true;
  }
  if (watched == TxtEdit && event->type() == QEvent::KeyPress) {
    auto* tecla = static_cast<QKeyEvent*>(event);
    const int keyCode = ui::VbKeyCode(*tecla);
    if (keyCode == kEsc || corwprint::CamposForm::instancia().EsTeclaAvance(keyCode)) {
      EditKeyCode(keyCode);
      return true;
    }
    int ascii = ui::VbKeyAscii(*tecla);
    if (ascii > 0) {
      const int original = ascii;
      corwprint::CamposForm::instancia().FiltrarTecla(TxtEdit, ascii);
      if (ascii == 0) return true;
      if (ascii != original) {
        TxtEdit->insert(QString(QChar(ascii)));
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void DialogoGrillaLotes::CmdCancelar_Click() { hide(); }

void DialogoGrillaLotes::CmdAceptar_Click() {
  if (!CierraEditor()) return;
  if (aceptar()) hide();
  else Refrescar();
}

void DialogoGrillaLotes::Toolbar1_ButtonClick(int numero) {
  if (!CierraEditor()) return;
  boton(numero, MSFlexGrid1->Row(), MSFlexGrid1->Col());
  Refrescar();
}

}  // namespace lotes
