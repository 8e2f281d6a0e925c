#include "payments/widgets/FrmDatosTarjeta.h"

#include "platform/interaction/MsgBox.h"
#include "platform/ui/Dialogos.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

FrmDatosTarjeta::FrmDatosTarjeta(pagos::ModeloDatosTarjeta& modelo, QWidget* parent)
    : QDialog(parent, Qt::Tool) {
  setObjectName(QStringLiteral("FrmDatosTarjeta"));
  setWindowTitle(QStringLiteral("Datos Tarjeta de Crédito"));
  setModal(true);
  lblTarjeta = new QLabel(this);
  lblTarjeta->setObjectName(QStringLiteral("lblTarjeta"));
  auto* l = new QGridLayout(this);
  l->addWidget(lblTarjeta, 0, 0, 1, 2);
  const char* const campos[] = {"SOCIO", "CUPONNRO", "CUOTAS", "AUTORIZACION"};
  const char* const etiquetas[] = {"Tarjeta Nº", "Cupón Nº", "Cuotas", "Autorización"};
  const int largos[] = {200, 20, 0, 20};
  for (int i = 0; i < 4; ++i) {
    auto* caja = new QLineEdit(this);
    caja->setObjectName(QStringLiteral("TxtFields_%1").arg(i));
    caja->setProperty("DataField", QString::fromLatin1(campos[i]));
    if (largos[i] > 0) caja->setMaxLength(largos[i]);
    l->addWidget(new QLabel(QString::fromUtf8(etiquetas[i]), this), i + 1, 0);
    l->addWidget(caja, i + 1, 1);
    TxtFields << caja;
  }
  TxtObservaciones = new QPlainTextEdit(this);
  TxtObservaciones->setObjectName(QStringLiteral("TxtObservaciones"));
  l->addWidget(new QLabel(QStringLiteral("Observaciones"), this), 5, 0);
  l->addWidget(TxtObservaciones, 5, 1);
  CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
  CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
  CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
  for (QPushButton* b : {CmdAceptar, CmdCancelar}) b->setAutoDefault(false);
  l->addWidget(CmdAceptar, 6, 0);
  l->addWidget(CmdCancelar, 6, 1);
  connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
  connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
  cargar(modelo);
}

void FrmDatosTarjeta::cargar(pagos::ModeloDatosTarjeta& modelo) {
  m_ = &modelo;
  aceptado_ = false;
  // The focus starts where a new window's would.
  if (QWidget* f = focusWidget()) f->clearFocus();
  lblTarjeta->setText(m_->titulo());
  mostrar();
}

bool FrmDatosTarjeta::Mostrar(pagos::ModeloDatosTarjeta& modelo, QWidget* owner) {
  FrmDatosTarjeta dlg(modelo, owner);
  ui::ShowModal(&dlg, owner);
  return dlg.aceptado();
}

void FrmDatosTarjeta::mostrar() {
  TxtFields[0]->setText(m_->cajas.socio);
  TxtFields[1]->setText(m_->cajas.cupon);
  TxtFields[2]->setText(m_->cajas.cuotas);
  TxtFields[3]->setText(m_->cajas.autorizacion);
  TxtObservaciones->setPlainText(m_->cajas.observaciones);
}

void FrmDatosTarjeta::tomar() {
  m_->cajas = {TxtFields[0]->text(), TxtFields[1]->text(), TxtFields[2]->text(), TxtFields[3]->text(),
              TxtObservaciones->toPlainText()};
}

void FrmDatosTarjeta::CmdAceptar_Click() {
  tomar();
  if (m_->faltanObligatorios() &&
      ui::MsgBox(pagos::kPreguntaObligatorios, ui::vbQuestion | ui::vbYesNo, QStringLiteral("Confirmación")) == ui::vbYes)
    return;
  aceptado_ = true;
  hide();
}

void FrmDatosTarjeta::CmdCancelar_Click() {
  aceptado_ = false;
  hide();
}

void FrmDatosTarjeta::keyPressEvent(QKeyEvent* e) {
  if (!m_) return;
  if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) {
    QDialog::keyPressEvent(e);
    return;
  }
  if (focusWidget() != TxtFields[0]) {
    focusNextChild();
    return;
  }
  tomar();
  const pagos::ModeloDatosTarjeta::Foco foco = m_->AvanceNumero();
  mostrar();
  if (foco == pagos::ModeloDatosTarjeta::Foco::Cupon)
    TxtFields[1]->setFocus();
  else if (foco == pagos::ModeloDatosTarjeta::Foco::Siguiente)
    focusNextChild();
}
