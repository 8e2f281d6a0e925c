// The currency of the article's prices, and the wiring of the price, lists
// and picture controls.
#include "articles/widgets/frmMA_Articulos.h"

#include "articles/widgets/FrmSimilares.h"

#include "platform/vb/Strings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

void frmMA_Articulos::CargaMonedaCotizacion() {
  CmbMoneda->setToolTip(QStringLiteral("Los Precios están expresados en la Moneda seleccionada"));
  Edicion.monedaElegida = QString::number(CmbMoneda->currentIndex() + 1);
}

void frmMA_Articulos::CmbMoneda_Click() {
  CargaMonedaCotizacion();
  // The stored article is shown again for the chosen currency; with none
  // loaded there is nothing to show.
  if (Edicion.EsModificacion()) {
    Edicion.cambioMoneda = true;
    AsignarDatos();
    Edicion.cambioMoneda = false;
  }
  // The rate shown is always the chosen currency's: a load for a change of
  // currency leaves the labels alone.
  ValorEnPesos();
}

void frmMA_Articulos::CmdArtSimilares_Click() {
  const QLineEdit* codigo = txtFields.ByDataField(QStringLiteral("Idarticulo"));
  auto* f = new FrmSimilares(this);
  f->setAttribute(Qt::WA_DeleteOnClose);
  f->iIdarticulo = vb::Trim(codigo ? codigo->text() : QString());
  f->show();
}

void frmMA_Articulos::conectarPrecios() {
  connect(CmbMoneda, &QComboBox::activated, this, [this](int) { CmbMoneda_Click(); });
  for (QTreeWidget* lvw : {LvwCompras, LvwVentas}) {
    InicializaListas(lvw);
    connect(lvw, &QTreeWidget::itemChanged, this, [this, lvw](QTreeWidgetItem* item, int columna) {
      if (columna == 0) ListaPrecios_ItemCheck(lvw, item);
    });
  }
  connect(CmdPreciosHis, &QPushButton::clicked, this, [this] { CmdPreciosHis_Click(); });
  connect(CmdDescargar, &QPushButton::clicked, this, [this] { cmdDescargar_Click(); });
  connect(CmdVerImagenes, &QPushButton::clicked, this, [this] { CmdImagenes_Click(); });
  connect(CmdBuscarImagen, &QPushButton::clicked, this, [this] { CmdBuscarImagen_Click(); });
  connect(CmdPegar, &QPushButton::clicked, this, [this] { CmdPegar_Click(); });
  connect(CmdBorrarImagen, &QPushButton::clicked, this, [this] { CmdBorrarImagen_Click(); });
  connect(CmdSubirCarrito, &QPushButton::clicked, this, [this] { CmdSubirCarrito_Click(); });
  connect(CmdCopiarImagen, &QPushButton::clicked, this, [this] { CmdCopiarImagen_Click(); });
}
