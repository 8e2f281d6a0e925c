#include "payments/widgets/FrmCargaPercepciones.h"

#include "platform/interaction/MsgBox.h"
#include "platform/ui/Dialogos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

FrmCargaPercepciones::FrmCargaPercepciones(pagos::ModeloPercepciones& modelo, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_(modelo) {
  setObjectName(QStringLiteral("FrmCargaPercepciones"));
  setWindowTitle(QStringLiteral("Carga de Percepciones"));
  setModal(true);
  CmbProvincias = new QComboBox(this);
  CmbProvincias->setObjectName(QStringLiteral("CmbProvincias"));
  for (const pagos::Provincia& p : m_.provincias()) CmbProvincias->addItem(p.Descripcion.left(200));
  CmbProvincias->setCurrentIndex(-1);
  txtImporte = new QLineEdit(this);
  txtImporte->setObjectName(QStringLiteral("txtImporte"));
  imgAgregar = new QToolButton(this);
  imgAgregar->setObjectName(QStringLiteral("imgAgregar"));
  imgAgregar->setText(QStringLiteral("+"));
  imgAgregar->setToolTip(QStringLiteral("Agregar Item"));
  imgAgregar->setCursor(Qt::PointingHandCursor);
  imgEliminar = new QToolButton(this);
  imgEliminar->setObjectName(QStringLiteral("imgEliminar"));
  imgEliminar->setText(QStringLiteral("-"));
  imgEliminar->setToolTip(QStringLiteral("Eliminar Item"));
  imgEliminar->setCursor(Qt::PointingHandCursor);
  LstPercepciones = new QTreeWidget(this);
  LstPercepciones->setObjectName(QStringLiteral("LstPercepciones"));
  LstPercepciones->setRootIsDecorated(false);
  LstPercepciones->setHeaderLabels({QStringLiteral("Provincia"), QStringLiteral("Descripcion"), QStringLiteral("Percepcion")});
  CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
  CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
  CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
  for (QPushButton* b : {CmdAceptar, CmdCancelar}) b->setAutoDefault(false);
  auto* l = new QGridLayout(this);
  l->addWidget(CmbProvincias, 0, 0);
  l->addWidget(txtImporte, 0, 1);
  l->addWidget(imgAgregar, 0, 2);
  l->addWidget(imgEliminar, 0, 3);
  l->addWidget(LstPercepciones, 1, 0, 1, 4);
  l->addWidget(CmdAceptar, 2, 1);
  l->addWidget(CmdCancelar, 2, 2, 1, 2);
  connect(imgAgregar, &QToolButton::clicked, this, [this] { imgAgregar_Click(); });
  connect(imgEliminar, &QToolButton::clicked, this, [this] { imgEliminar_Click(); });
  connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
  connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
  mostrarLista();
}

void FrmCargaPercepciones::Mostrar(pagos::ModeloPercepciones& modelo, QWidget* owner) {
  FrmCargaPercepciones dlg(modelo, owner);
  ui::ShowModal(&dlg, owner);
}

void FrmCargaPercepciones::mostrarLista() {
  LstPercepciones->clear();
  for (const pagos::ItemPercepcion& i : m_.items())
    LstPercepciones->addTopLevelItem(new QTreeWidgetItem({i.codigo, i.descripcion, i.texto}));
}

void FrmCargaPercepciones::imgAgregar_Click() {
  const pagos::Comprobacion c = m_.Agregar(CmbProvincias->currentIndex(), txtImporte->text());
  if (!c.valido) {
    ui::MsgBox(c.mensaje, ui::vbCritical, QStringLiteral("Aviso al operador!!!"));
    return;
  }
  mostrarLista();
  CmbProvincias->setCurrentIndex(-1);
  txtImporte->clear();
}

void FrmCargaPercepciones::imgEliminar_Click() {
  const int item = LstPercepciones->currentItem() ? LstPercepciones->indexOfTopLevelItem(LstPercepciones->currentItem()) : -1;
  const pagos::Comprobacion c = m_.PuedeEliminar(item);
  if (!c.valido) {
    ui::MsgBox(c.mensaje, ui::vbCritical, QStringLiteral("Aviso al Operador!!!"));
    return;
  }
  if (ui::MsgBox(QStringLiteral("Realmente desea eliminar el item seleccionado?"), ui::vbQuestion | ui::vbYesNo,
                 QString()) != ui::vbYes)
    return;
  m_.Eliminar(item);
  mostrarLista();
}

void FrmCargaPercepciones::CmdAceptar_Click() {
  m_.Aceptar();
  hide();
}

void FrmCargaPercepciones::CmdCancelar_Click() {
  m_.Cancelar();
  hide();
}

void FrmCargaPercepciones::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2) {
    CmdAceptar_Click();
    return;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    if (focusWidget() == CmbProvincias) {
      txtImporte->setFocus();
    } else if (focusWidget() == txtImporte) {
      imgAgregar_Click();
      CmbProvincias->setFocus();
    }
    return;
  }
  QDialog::keyPressEvent(e);
}
