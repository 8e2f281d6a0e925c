#include "FrmCampos.h"
#include "grid/CvDbGrid_Internos.h"

#include "config/widgets/EstiloFormulario.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/corwprint/widgets/UtilidadesVentana.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Strings.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

using namespace cvdbgrid;

namespace {

QString sinCorchetes(QString texto) { return texto.remove(u'[').remove(u']'); }

}  // namespace

FrmCampos::FrmCampos(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmCampos"));
  setWindowTitle(QStringLiteral("Seleccionar Columnas"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  resize(ui::TwipsToPixels(QSize(4200, 5400)));
  setMouseTracking(true);

  lblTitulo = new QLabel(QStringLiteral("Seleccionar Columnas"), this);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  lblTitulo->setGeometry(ui::TwipsToPixels(QRect(120, 90, 3300, 330)));
  QFont negrita = lblTitulo->font();
  negrita.setBold(true);
  negrita.setPointSizeF(10);
  lblTitulo->setFont(negrita);
  lblTitulo->setMouseTracking(true);
  lblTitulo->installEventFilter(this);

  Shape1 = new QFrame(this);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setGeometry(ui::TwipsToPixels(QRect(3690, 60, 390, 390)));
  Shape1->setStyleSheet(QStringLiteral("background-color: rgb(232,17,35);"));
  Shape1->hide();
  ImgCancelar = new QToolButton(this);
  ImgCancelar->setObjectName(QStringLiteral("ImgCancelar"));
  ImgCancelar->setGeometry(Shape1->geometry());
  ImgCancelar->setAutoRaise(true);
  ImgCancelar->setToolTip(QStringLiteral("Cerrar"));
  ImgCancelar->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  ImgCancelar->installEventFilter(this);

  LstLista = new QListWidget(this);
  LstLista->setObjectName(QStringLiteral("LstLista"));
  LstLista->setGeometry(ui::TwipsToPixels(QRect(120, 540, 3450, 4080)));

  ImgSube = new QToolButton(this);
  ImgSube->setObjectName(QStringLiteral("ImgSube"));
  ImgSube->setGeometry(ui::TwipsToPixels(QRect(3660, 1800, 420, 420)));
  ImgSube->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
  ImgSube->setAutoRaise(true);
  ImgBaja = new QToolButton(this);
  ImgBaja->setObjectName(QStringLiteral("ImgBaja"));
  ImgBaja->setGeometry(ui::TwipsToPixels(QRect(3660, 2340, 420, 420)));
  ImgBaja->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
  ImgBaja->setAutoRaise(true);

  CmdAplica = new QPushButton(QStringLiteral("Aplicar"), this);
  CmdAplica->setObjectName(QStringLiteral("CmdAplica"));
  CmdAplica->setGeometry(ui::TwipsToPixels(QRect(120, 4740, 1650, 450)));
  CmdAll = new QPushButton(QStringLiteral("Todos"), this);
  CmdAll->setObjectName(QStringLiteral("CmdAll"));
  CmdAll->setGeometry(ui::TwipsToPixels(QRect(1920, 4740, 1650, 450)));

  connect(CmdAplica, &QPushButton::clicked, this, &FrmCampos::CmdAplica_Click);
  connect(CmdAll, &QPushButton::clicked, this, &FrmCampos::CmdAll_Click);
  connect(ImgSube, &QToolButton::clicked, this, &FrmCampos::ImgSube_Click);
  connect(ImgBaja, &QToolButton::clicked, this, &FrmCampos::ImgBaja_Click);
  connect(ImgCancelar, &QToolButton::clicked, this, &FrmCampos::ImgCancelar_Click);
}

FrmCampos::~FrmCampos() = default;

void FrmCampos::showEvent(QShowEvent* event) {
  if (!cargado_) {
    cargado_ = true;
    Form_Load();
    corwprint::UbicarFormulario(this);
  }
  QDialog::showEvent(event);
}

void FrmCampos::Form_Load() {
  auto agregar = [this](const QString& texto, bool marcado) {
    auto* item = new QListWidgetItem(texto, LstLista);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
  };
  Paso([&] {
    Cancelar = false;
    LstLista->clear();
  });
  // The chosen entries first, checked, in the order of the last choice; what
  // is left of the chosen list is its last item, the key column.
  QString resto;
  Paso([&] {
    QString seleccion = gCamposSel;
    QString posiciones = gOrdinalSel;
    if (vb::Trim(seleccion).isEmpty()) return;
    while (!vb::Trim(posiciones).isEmpty()) {
      const qsizetype coma = seleccion.indexOf(u',');
      agregar(vb::Trim(sinCorchetes(coma >= 0 ? seleccion.left(coma) : seleccion)), true);
      const qsizetype barra = posiciones.indexOf(u'|');
      posiciones = barra >= 0 ? posiciones.mid(barra + 1) : QString();
      seleccion = coma >= 0 ? seleccion.mid(coma + 1) : QString();
    }
    resto = seleccion;
  });
  Paso([&] {
    if (!gOrdinalSel.isEmpty() || gCamposSel.isEmpty()) return;
    const QStringList piezas = gCamposSel.split(u'|');
    for (qsizetype i = 0; i + 1 < piezas.size(); ++i) agregar(vb::Trim(sinCorchetes(piezas[i])), true);
  });
  Paso([&] {
    const QStringList items = gCampos.split(u'|');
    for (qsizetype i = 0; i + 1 < items.size(); ++i) {
      const QString& item = items[i];
      if (!gCamposSel.contains(item) || vb::Trim(item) == vb::Trim(resto)) agregar(sinCorchetes(item), false);
    }
  });
  Paso([&] {
    if (gCamposCheck.isEmpty()) return;
    const QStringList nombres = sinCorchetes(gCamposCheck).split(u',');
    for (int i = 0; i < LstLista->count(); ++i) {
      if (nombres.contains(vb::Trim(LstLista->item(i)->text()))) LstLista->item(i)->setCheckState(Qt::Checked);
    }
  });
  Paso([&] {
    if (LstLista->count() == 0) return;
    ColumnaClave_ = LstLista->item(LstLista->count() - 1)->text();
    delete LstLista->takeItem(LstLista->count() - 1);
  });
  Paso([&] {
    AplicarEstiloFormulario(this, true, -1);
  });
}

void FrmCampos::CmdAplica_Click() {
  Cancelar = false;
  gCamposSel.clear();
  gOrdinalSel.clear();
  for (int i = 1; i <= LstLista->count(); ++i) {
    const QListWidgetItem* item = LstLista->item(i - 1);
    if (item->checkState() == Qt::Checked) {
      gCamposSel += (gCamposSel.isEmpty() ? QStringLiteral("[") : QStringLiteral(", [")) + item->text() + u']';
      gOrdinalSel += (gOrdinalSel.isEmpty() ? QString() : QStringLiteral("|")) + QString::number(i);
    }
    gCamposOrden += (gCamposOrden.isEmpty() ? QStringLiteral("[") : QStringLiteral(", [")) + item->text() + u']';
  }
  if (!vb::Trim(gCamposSel).isEmpty()) gCamposSel += QStringLiteral(", [") + ColumnaClave_ + u']';
  gCamposOrden += (gCamposOrden.isEmpty() ? QStringLiteral("[") : QStringLiteral(", [")) + ColumnaClave_ + u']';
  if (!gOrdinalSel.isEmpty()) gOrdinalSel += u'|';
  hide();
}

void FrmCampos::CmdAll_Click() {
  for (int i = 0; i < LstLista->count(); ++i) LstLista->item(i)->setCheckState(Qt::Checked);
  CmdAplica_Click();
}

// A moved entry keeps its check mark.
void FrmCampos::ImgSube_Click() {
  const int fila = LstLista->currentRow();
  if (fila < 1) return;
  QListWidgetItem* item = LstLista->takeItem(fila);
  LstLista->insertItem(fila - 1, item);
  LstLista->setCurrentItem(item);
}

void FrmCampos::ImgBaja_Click() {
  const int fila = LstLista->currentRow();
  if (fila < 0 || fila >= LstLista->count() - 1) return;
  QListWidgetItem* item = LstLista->takeItem(fila);
  LstLista->insertItem(fila + 1, item);
  LstLista->setCurrentItem(item);
}

void FrmCampos::ImgCancelar_Click() {
  Cancelar = true;
  hide();
}

void FrmCampos::reject() { ImgCancelar_Click(); }

bool FrmCampos::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ImgCancelar && event->type() == QEvent::Enter) Shape1->show();
  if (watched == ImgCancelar && event->type() == QEvent::Leave) Shape1->hide();
  if (watched == lblTitulo && event->type() == QEvent::MouseMove) Shape1->hide();
  return QDialog::eventFilter(watched, event);
}
