#include "vouchers/widgets/FrmMvVentas.h"

#include "sales/EdicionComprobante.h"

#include <QAction>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

FrmMvVentas::FrmMvVentas(EdicionComprobante& sesion, QWidget* parent)
    : QWidget(parent), sesion_(sesion), tbarimp_(new QToolBar(this)) {
  setObjectName(QStringLiteral("FrmMvVentas"));
  setWindowTitle(QStringLiteral("Form1"));
  auto* disposicion = new QVBoxLayout(this);
  tbarimp_->setObjectName(QStringLiteral("tbarimp"));
  disposicion->addWidget(tbarimp_);
  for (int boton = 1; boton <= sesion_.barraImpresion.botones(); ++boton) {
    QAction* accion = tbarimp_->addAction(QString::number(boton));
    accion->setCheckable(true);
    connect(accion, &QAction::toggled, this, [this, boton](bool marcado) {
      if (marcado) sesion_.barraImpresion.presionar(boton);
    });
  }
  int indice = 0;
  for (const char* campo : {"sucursal", "letra", "numero"}) {
    auto* caja = new QLineEdit(this);
    caja->setObjectName(QStringLiteral("txtfields_%1").arg(indice++));
    caja->setProperty("DataField", QString::fromLatin1(campo));
    connect(caja, &QLineEdit::textEdited, this,
            [this, campo = QString::fromLatin1(campo)](const QString& t) { sesion_.setTextoCabecera(campo, t); });
    disposicion->addWidget(caja);
    cajas_ << caja;
  }
  refrescar();
}

QLineEdit* FrmMvVentas::txtfields(const QString& campo) const {
  for (QLineEdit* caja : cajas_)
    if (caja->property("DataField").toString().compare(campo.trimmed(), Qt::CaseInsensitive) == 0) return caja;
  return nullptr;
}

void FrmMvVentas::refrescar() {
  for (QLineEdit* caja : cajas_) caja->setText(sesion_.textoCabecera(caja->property("DataField").toString()));
  const QList<QAction*> acciones = tbarimp_->actions();
  for (int i = 0; i < acciones.size(); ++i) acciones[i]->setChecked(sesion_.barraImpresion.presionado(i + 1));
}
