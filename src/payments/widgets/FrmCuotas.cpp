#include "payments/widgets/FrmCuotas.h"

#include "platform/interaction/MsgBox.h"
#include "platform/ui/Dialogos.h"
#include "platform/vb/Variant.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const char* const kCampos[] = {"CUOTAS", "IMPORTE", "RECARGO", "TOTAL", "SOCIO", "CUPONNRO", "AUTORIZACION",
                               "PERCEPCIONES"};
const char* const kEtiquetas[] = {"INGRESE LA CANTIDAD DE CUOTAS   ", "IMPORTE A PAGAR   ", "IMPORTE RECARGO   ",
                                  "Importe Total Comprobante   ",       "Tarjeta Nº",         "Cupón Nº",
                                  "Autorización",                       "Percepciones"};
// Top to bottom as the dialog shows them.
constexpr int kOrden[] = {3, 7, 0, 1, 2, 4, 5, 6};

QString plano(const vb::Currency& c) { return vb::Variant(c).toString(); }

}  // namespace

FrmCuotas::FrmCuotas(pagos::ModeloCuotas& modelo, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmCuotas"));
  setWindowTitle(QStringLiteral("Cobranzas con Tarjetas de Crédito. "));
  setModal(true);
  auto* l = new QGridLayout(this);
  for (int i = 0; i < 8; ++i) {
    auto* caja = new QLineEdit(this);
    caja->setObjectName(QStringLiteral("txtFields_%1").arg(i));
    caja->setProperty("DataField", QString::fromLatin1(kCampos[i]));
    caja->setAlignment(i >= 4 && i <= 6 ? Qt::AlignLeft : Qt::AlignRight);
    if (i >= 4 && i <= 6) caja->setMaxLength(20);
    caja->setEnabled(i != 2 && i != 3 && i != 7);
    caja->installEventFilter(this);
    txtFields << caja;
  }
  int fila = 0;
  for (int i : kOrden) {
    l->addWidget(new QLabel(QString::fromUtf8(kEtiquetas[i]), this), fila, 0);
    l->addWidget(txtFields[i], fila++, 1, 1, 12);
  }
  LBLTARJETA = new QLabel(this);
  LBLTARJETA->setObjectName(QStringLiteral("LBLTARJETA"));
  QFont negrita = LBLTARJETA->font();
  negrita.setBold(true);
  LBLTARJETA->setFont(negrita);
  l->addWidget(LBLTARJETA, fila++, 0, 1, 13);
  for (int k = 0; k < pagos::ModeloCuotas::kPlanesVisibles; ++k) {
    auto* cuotas = new QLineEdit(this);
    auto* recargo = new QLineEdit(this);
    cuotas->setObjectName(QStringLiteral("TxtBilletes_%1").arg(k));
    recargo->setObjectName(QStringLiteral("TxtCantidad_%1").arg(k));
    cuotas->setEnabled(false);
    recargo->setEnabled(false);
    const int bloque = k / 12, columna = k % 12 + 1;
    if (columna == 1) {
      l->addWidget(new QLabel(QStringLiteral("CUOTAS"), this), fila + bloque * 2, 0);
      l->addWidget(new QLabel(QStringLiteral("RECARGO"), this), fila + bloque * 2 + 1, 0);
    }
    l->addWidget(cuotas, fila + bloque * 2, columna);
    l->addWidget(recargo, fila + bloque * 2 + 1, columna);
    TxtBilletes << cuotas;
    TxtCantidad << recargo;
  }
  fila += 4;
  CmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
  CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
  CmdCancelar = new QPushButton(QStringLiteral("[ESC] Cancelar"), this);
  CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
  CmdCancelar->setToolTip(QStringLiteral("Cancelar"));
  for (QPushButton* b : {CmdAceptar, CmdCancelar}) b->setAutoDefault(false);
  l->addWidget(CmdAceptar, fila, 8, 1, 2);
  l->addWidget(CmdCancelar, fila, 10, 1, 3);
  connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
  connect(CmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
  cargar(modelo);
}

void FrmCuotas::Mostrar(pagos::ModeloCuotas& modelo, QWidget* owner) {
  FrmCuotas dlg(modelo, owner);
  ui::ShowModal(&dlg, owner);
}

void FrmCuotas::cargar(pagos::ModeloCuotas& modelo) {
  m_ = &modelo;
  validando_ = false;
  // The focus starts where a new window's would.
  if (QWidget* f = focusWidget()) f->clearFocus();
  LBLTARJETA->setText(m_->titulo());
  for (int k = 0; k < TxtBilletes.size(); ++k) {
    const bool hay = k < m_->planes().size();
    TxtBilletes[k]->setText(hay ? QString::number(m_->planes()[k].Cuotas) : QString());
    TxtCantidad[k]->setText(hay ? vb::Variant(m_->planes()[k].Recargo).toString() : QString());
  }
  txtFields[4]->setText(m_->socio);
  txtFields[5]->setText(m_->cupon);
  txtFields[6]->setText(m_->autorizacion);
  mostrarModelo();
}

void FrmCuotas::mostrarModelo() {
  txtFields[3]->setText(plano(m_->pTotalTjt()));
  txtFields[7]->setText(plano(m_->pTotalPer()));
  txtFields[0]->setText(m_->textoCuotas);
  txtFields[1]->setText(m_->textoImporte);
  txtFields[2]->setText(m_->textoRecargo);
  for (int k = 0; k < TxtBilletes.size(); ++k) {
    const QString fondo = k == m_->planElegido() ? QStringLiteral("background: yellow") : QString();
    TxtBilletes[k]->setStyleSheet(fondo);
    TxtCantidad[k]->setStyleSheet(fondo);
  }
}

void FrmCuotas::CampoValida(int indice) {
  const pagos::Comprobacion c =
      m_->CampoValida(txtFields[indice]->property("DataField").toString(), txtFields[indice]->text());
  if (indice > 1) return;  // only the instalments and the amount change the figures
  mostrarModelo();
  if (!c.valido) ui::MsgBox(c.mensaje, ui::vbCritical, QStringLiteral("Aviso al operador..."));
}

void FrmCuotas::CmdAceptar_Click() {
  m_->socio = txtFields[4]->text();
  m_->cupon = txtFields[5]->text();
  m_->autorizacion = txtFields[6]->text();
  // Accepted with whatever the fields hold.
  m_->textoCuotas = txtFields[0]->text();
  m_->textoImporte = txtFields[1]->text();
  m_->Aceptar();
  hide();
}

void FrmCuotas::cmdCancelar_Click() {
  m_->Cancelar();
  hide();
}

bool FrmCuotas::eventFilter(QObject* watched, QEvent* event) {
  // Leaving the instalments by other means checks them too (the amount to
  // pay only by its Enter; the card data need no check); the focus moves on
  // all the same.
  // Once shown and let go, a late focus change has no model to check.
  if (event->type() == QEvent::FocusOut && m_) {
    const int i = static_cast<int>(txtFields.indexOf(qobject_cast<QLineEdit*>(watched)));
    if (i == 0 && !validando_) {
      validando_ = true;
      CampoValida(i);
      validando_ = false;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FrmCuotas::keyPressEvent(QKeyEvent* e) {
  if (!m_) return;
  if (e->key() == Qt::Key_F2) {
    CmdAceptar_Click();
    return;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    const int i = static_cast<int>(txtFields.indexOf(qobject_cast<QLineEdit*>(focusWidget())));
    if (i < 0) return;
    validando_ = true;
    CampoValida(i);
    validando_ = false;
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(e);
}
