#include "payments/widgets/FrmCotiz.h"

#include "common/widgets/UCTecladoNum.h"

#include "platform/interaction/MsgBox.h"
#include "platform/ui/Dialogos.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FrmCotiz::FrmCotiz(pagos::ModeloCotiz& modelo, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("FrmCotiz"));
  setWindowTitle(QStringLiteral("Ingrese Moneda y Cotización"));
  setModal(true);
  CmbMoneda = new QComboBox(this);
  CmbMoneda->setObjectName(QStringLiteral("CmbMoneda"));
  CmbMoneda->setEnabled(false);
  TxtCotiz = new QLineEdit(this);
  TxtCotiz->setObjectName(QStringLiteral("TxtCotiz"));
  TxtCantidad = new QLineEdit(this);
  TxtCantidad->setObjectName(QStringLiteral("TxtCantidad"));
  TxtImporte = new QLineEdit(this);
  TxtImporte->setObjectName(QStringLiteral("TxtImporte"));
  TxtImporte->setStyleSheet(QStringLiteral("background: #C0FFFF"));
  CmdOK = new QPushButton(QStringLiteral("&Aceptar"), this);
  CmdOK->setObjectName(QStringLiteral("CmdOK"));
  CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
  for (QPushButton* b : {CmdOK, CmdCancelar}) b->setAutoDefault(false);
  auto* l = new QGridLayout(this);
  l->addWidget(new QLabel(QStringLiteral("Moneda:"), this), 0, 0);
  l->addWidget(CmbMoneda, 0, 1);
  l->addWidget(new QLabel(QStringLiteral("Cotización:"), this), 1, 0);
  l->addWidget(TxtCotiz, 1, 1);
  l->addWidget(new QLabel(QStringLiteral("Cantidad"), this), 2, 0);
  l->addWidget(TxtCantidad, 2, 1);
  l->addWidget(new QLabel(QStringLiteral("Importe"), this), 3, 0);
  l->addWidget(TxtImporte, 3, 1);
  l->addWidget(CmdOK, 4, 0);
  l->addWidget(CmdCancelar, 4, 1);
  UCTecladoNum1 = new common::UCTecladoNum(this);
  UCTecladoNum1->setObjectName(QStringLiteral("UCTecladoNum1"));
  l->addWidget(UCTecladoNum1, 0, 2, 5, 1);
  connect(UCTecladoNum1, &common::UCTecladoNum::ImporteCambiado, this,
          [this](const QString& t) { UCTecladoNum1_ImporteCambiado(t); });
  connect(UCTecladoNum1, &common::UCTecladoNum::ImporteAceptado, this, [this] { UCTecladoNum1_ImporteAceptado(); });
  for (QLineEdit* caja : {TxtCotiz, TxtCantidad, TxtImporte}) caja->installEventFilter(this);
  // What is typed in the rate or the quantity shows on the keypad too.
  for (QLineEdit* caja : {TxtCotiz, TxtCantidad})
    connect(caja, &QLineEdit::textChanged, this, [this, caja](const QString& t) {
      if (caja == activa_) UCTecladoNum1->setImporte(t);
    });
  connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
  connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
  // Quantity and rate drive the amount when their box is left.
  for (QLineEdit* caja : {TxtCotiz, TxtCantidad})
    connect(caja, &QLineEdit::editingFinished, this, [this] { ObtieneTxtImporte(); });
  cargar(modelo);
}

void FrmCotiz::cargar(pagos::ModeloCotiz& modelo) {
  m_ = &modelo;
  activa_ = nullptr;
  // The focus starts where a new window's would.
  if (QWidget* f = focusWidget()) f->clearFocus();
  UCTecladoNum1->reiniciar();
  CmbMoneda->clear();
  for (const pagos::MonedaPago& mon : m_->monedas()) CmbMoneda->addItem(mon.Descripcion);
  CmbMoneda->setCurrentIndex(m_->posicionElegida());
  TxtCotiz->setText(m_->textoCotiz);
  TxtCantidad->setText(m_->textoCantidad);
  ObtieneTxtImporte();
}

void FrmCotiz::Mostrar(pagos::ModeloCotiz& modelo, QWidget* owner) {
  FrmCotiz dlg(modelo, owner);
  ui::ShowModal(&dlg, owner);
}

void FrmCotiz::ObtieneTxtImporte() {
  // Once shown and let go, a late focus change has no model to update.
  if (!m_) return;
  m_->textoCotiz = TxtCotiz->text();
  m_->textoCantidad = TxtCantidad->text();
  TxtImporte->setText(m_->textoImporte());
}

void FrmCotiz::CmdOK_Click() {
  ObtieneTxtImporte();
  const pagos::Comprobacion c = m_->Aceptar();
  if (!c.valido) {
    ui::MsgBox(c.mensaje, ui::vbCritical, QStringLiteral("Aviso al operador"));
    return;
  }
  hide();
}

void FrmCotiz::CmdCancelar_Click() {
  m_->Cancelar();
  hide();
}

bool FrmCotiz::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == TxtCotiz) TxtCotiz_GotFocus();
    if (watched == TxtCantidad) TxtCantidad_GotFocus();
    if (watched == TxtImporte) TxtImporte_GotFocus();
  }
  return QDialog::eventFilter(watched, event);
}

void FrmCotiz::activar(QLineEdit* caja) {
  activa_ = caja;
  UCTecladoNum1->setImporte(caja->text());
}

void FrmCotiz::TxtCotiz_GotFocus() { activar(TxtCotiz); }
void FrmCotiz::TxtCantidad_GotFocus() { activar(TxtCantidad); }
void FrmCotiz::TxtImporte_GotFocus() { activar(TxtImporte); }

void FrmCotiz::UCTecladoNum1_ImporteCambiado(const QString& importe) {
  if (activa_ && activa_->text() != importe) activa_->setText(importe);
  ObtieneTxtImporte();
}

void FrmCotiz::UCTecladoNum1_ImporteAceptado() {
  focusNextChild();
  ObtieneTxtImporte();
}

void FrmCotiz::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    ObtieneTxtImporte();
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(e);
}
