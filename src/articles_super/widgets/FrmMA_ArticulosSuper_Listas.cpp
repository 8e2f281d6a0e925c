// The lists tab: the purchase and sales price lists that hold the article,
// ticked by membership, marked or unmarked all at once and sorted by a
// column; a tick the user gives in the sales view saves the article. Also
// the panel that puts the article into a supplier's purchase list.
//
// Each view shows typed items (ListasPreciosSuper); a view item carries the
// position of its typed item, so sorting never loses the pairing and the
// save reads ticks, never cell texts.
#include "FrmMA_ArticulosSuper.h"

#include "data/Sesion.h"

#include "platform/ui/ControlData.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

using articulos_super::ItemListaSuper;
using articulos_super::TipoListaSuper;

// Columns: 0 the tick, 1 the name, 2 the code, 3..10 classes 1..8, 11 the
// currency, 12 hidden. The item's typed position rides in column 0.
constexpr int kLisColumnas = 13;
constexpr int kLisMoneda = 11;
constexpr int kLisPosicion = Qt::UserRole;
constexpr const char* kLisOrden = "ordenLista";  // the view's sort order, once sorted
constexpr const char* kLisClave = "claveLista";  // the column it sorts by

QLabel* lisEtiqueta(QWidget* padre, const QString& texto, int left, int top, int width) {
  auto* l = new QLabel(texto, padre);
  ui::PlaceTwips(l, left, top, width, 255);
  return l;
}

QPushButton* lisBoton(QWidget* padre, const char* nombre, const QString& texto, int left, int top, int width,
                      int height) {
  auto* b = ui::Nombrar(new QPushButton(texto, padre), nombre);
  ui::PlaceTwips(b, left, top, width, height);
  return b;
}

QTreeWidget* lisVista(QWidget* padre, const char* nombre, int left, int top, int width, int height) {
  auto* v = ui::Nombrar(new QTreeWidget(padre), nombre);
  ui::PlaceTwips(v, left, top, width, height);
  v->setRootIsDecorated(false);
  v->setAllColumnsShowFocus(true);
  v->setUniformRowHeights(true);
  v->header()->setSectionsClickable(true);
  v->header()->setStretchLastSection(false);
  v->setProperty(kLisOrden, static_cast<int>(Qt::AscendingOrder));
  return v;
}

bool lisEsVentas(const QTreeWidget* Lvw) {
  return Lvw->objectName().compare(QStringLiteral("LvwVentas"), Qt::CaseInsensitive) == 0;
}

}  // namespace

// ---- layout -------------------------------------------------------------------------------------

// SSTab1 tab 3: the purchase lists over the sales lists, the hint below, and
// the new purchase list panel over the views (hidden until "Nueva").
void FrmMA_ArticulosSuper::crearListas(QWidget* p) {
  lisEtiqueta(p, QStringLiteral(" Proveedores de este producto"), 60, 60, 4000);
  cmdNuevaListaCompras = lisBoton(p, "cmdNuevaListaCompras", QStringLiteral("Nueva"), 7700, 40, 1335, 255);
  cmdMarcarC = lisBoton(p, "cmdMarcarC", QStringLiteral("Macar Todo"), 4500, 40, 1500, 255);
  cmdDesMarcarC = lisBoton(p, "cmdDesMarcarC", QStringLiteral("DesMarcar Todo"), 6100, 40, 1500, 255);
  cmdMarcarC->hide();
  cmdDesMarcarC->hide();
  LvwCompras = lisVista(p, "LvwCompras", 60, 340, 9000, 2200);

  lisEtiqueta(p, QStringLiteral("Lista de Precios de Ventas"), 60, 2680, 4000);
  cmdMarcarV = lisBoton(p, "cmdMarcarV", QStringLiteral("Macar Todo"), 5900, 2640, 1500, 300);
  cmdDesMarcarV = lisBoton(p, "cmdDesMarcarV", QStringLiteral("DesMarcar Todo"), 7500, 2640, 1560, 300);
  LvwVentas = lisVista(p, "LvwVentas", 60, 2980, 9000, 2700);
  LblMensajeLista = ui::Nombrar(
      new QLabel(QStringLiteral(" Para ingresar los precios en la lista de venta, marque primero la lista, luego en "
                                "la solapa Datos Generales, solapa Precios"),
                 p),
      "LblMensajeLista");
  LblMensajeLista->setWordWrap(true);
  LblMensajeLista->setAutoFillBackground(true);
  ui::PlaceTwips(LblMensajeLista, 60, 5760, 9000, 480);

  frmNLCFrame = ui::Nombrar(new QGroupBox(QStringLiteral("Nueva Lista de Compras"), p), "frmNLCFrame");
  ui::PlaceTwips(frmNLCFrame, 1900, 700, 5295, 3375);
  frmNLCFrame->setAutoFillBackground(true);
  lisEtiqueta(frmNLCFrame, QStringLiteral("Cuenta Proveedor"), 480, 360, 2000);
  ubicar(67, frmNLCFrame, 480, 600, 1700);
  lbldescprov = ui::Nombrar(new QLabel(QStringLiteral("..."), frmNLCFrame), "lbldescprov");
  ui::PlaceTwips(lbldescprov, 2280, 630, 2800, 255);
  lisEtiqueta(frmNLCFrame, QStringLiteral("Código Articulo Proveedor"), 480, 1080, 2500);
  ubicar(68, frmNLCFrame, 480, 1320, 2100);
  // The cost sits a little right of its usual place: the code's caption reads whole.
  lisEtiqueta(frmNLCFrame, QStringLiteral("Costo"), 3000, 1080, 1200);
  ubicar(69, frmNLCFrame, 3000, 1320, 1500);
  lisEtiqueta(frmNLCFrame, QStringLiteral("Moneda"), 480, 1800, 1200);
  cmbNLCMoneda = ui::Nombrar(new QComboBox(frmNLCFrame), "cmbNLCMoneda");
  cmbNLCMoneda->setEditable(false);
  ui::PlaceTwips(cmbNLCMoneda, 480, 2040, 3780, 315);
  cmdAltaNLC = lisBoton(frmNLCFrame, "cmdAltaNLC", QStringLiteral("Crear"), 885, 2520, 1335, 375);
  cmdNLCCancelar = lisBoton(frmNLCFrame, "cmdNLCCancelar", QStringLiteral("Cancelar"), 3045, 2520, 1335, 375);
  lblMensajeError = ui::Nombrar(new QLabel(QStringLiteral("..."), frmNLCFrame), "lblMensajeError");
  lblMensajeError->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  ui::PlaceTwips(lblMensajeError, 0, 3050, 5295, 255);
  frmNLCFrame->hide();

  InicializaListas(LvwCompras);
  InicializaListas(LvwVentas);
}

void FrmMA_ArticulosSuper::conectarListas() {
  connect(cmdMarcarV, &QPushButton::clicked, this, [this] { cmdMarcarV_Click(); });
  connect(cmdDesMarcarV, &QPushButton::clicked, this, [this] { cmdDesMarcarV_Click(); });
  connect(cmdMarcarC, &QPushButton::clicked, this, [this] { cmdMarcarC_Click(); });
  connect(cmdDesMarcarC, &QPushButton::clicked, this, [this] { cmdDesMarcarC_Click(); });
  connect(cmdNuevaListaCompras, &QPushButton::clicked, this, [this] { cmdNuevaListaCompras_Click(); });
  connect(cmdAltaNLC, &QPushButton::clicked, this, [this] { cmdAltaNLC_Click(); });
  connect(cmdNLCCancelar, &QPushButton::clicked, this, [this] { cmdNLCCancelar_Click(); });
  for (QTreeWidget* v : {LvwCompras, LvwVentas}) {
    connect(v->header(), &QHeaderView::sectionClicked, this, [this, v](int c) { Lvw_ColumnClick(v, c); });
    // Only the user's clicks reach here: code changes items under a signal blocker.
    connect(v, &QTreeWidget::itemChanged, this, [this, v](QTreeWidgetItem* item, int columna) {
      if (columna != 0) return;
      std::vector<ItemListaSuper>& items = itemsDe(v);
      const auto i = static_cast<std::size_t>(item->data(0, kLisPosicion).toInt());
      const bool marcado = item->checkState(0) == Qt::Checked;
      if (i >= items.size() || items[i].marcado == marcado) return;
      items[i].marcado = marcado;
      if (v == LvwVentas) LvwVentas_ItemCheck(item);
    });
  }
}

// ---- the views ------------------------------------------------------------------------------------

std::vector<ItemListaSuper>& FrmMA_ArticulosSuper::itemsDe(const QTreeWidget* Lvw) {
  return Lvw == LvwVentas ? Edicion.listasVenta : Edicion.listasCompra;
}

const std::vector<ItemListaSuper>& FrmMA_ArticulosSuper::ItemsLista(const QTreeWidget* Lvw) const {
  return Lvw == LvwVentas ? Edicion.listasVenta : Edicion.listasCompra;
}

void FrmMA_ArticulosSuper::InicializaListas(QTreeWidget* Lvw) {
  const QSignalBlocker quieto(Lvw);
  Lvw->clear();
  itemsDe(Lvw).clear();
  QStringList titulos{QString(), QStringLiteral("Lista de Precios"), QStringLiteral("Codigo")};
  for (int n = 1; n <= 8; ++n) titulos << NombreClase(n);
  titulos << QStringLiteral("Moneda") << QString();
  Lvw->setColumnCount(kLisColumnas);
  Lvw->setHeaderLabels(titulos);
  const int anchos[kLisColumnas] = {400, 3500, 700, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 700, 0};
  for (int c = 0; c < kLisColumnas; ++c) Lvw->setColumnWidth(c, ui::TwipsToPixels(anchos[c]));
  Lvw->setColumnHidden(kLisColumnas - 1, true);
}

void FrmMA_ArticulosSuper::mostrarItemLista(QTreeWidget* Lvw, QTreeWidgetItem* item, const ItemListaSuper& i) {
  item->setText(1, i.TextoNombre(lisEsVentas(Lvw) ? TipoListaSuper::Ventas : TipoListaSuper::Compras));
  item->setText(2, i.lista);
  for (int n = 0; n < 8; ++n) item->setText(3 + n, i.precios[static_cast<std::size_t>(n)]);
  item->setText(kLisMoneda, i.moneda);
  item->setCheckState(0, i.marcado ? Qt::Checked : Qt::Unchecked);
}

void FrmMA_ArticulosSuper::CargaListasDelArticulo(QTreeWidget* Lvw) {
  const bool ventas = lisEsVentas(Lvw);
  if (!ventas && Lvw->objectName().compare(QStringLiteral("LvwCompras"), Qt::CaseInsensitive) != 0) return;
  articulos_super::DatosListasSuper datos(sesion().gDB());
  const QString articulo = txtFields[0]->text();
  const std::vector<ItemListaSuper> leidos =
      ventas ? datos.ListasVenta(articulo, Edicion.ajustes.decimales) : datos.ListasCompra(articulo, Edicion.ajustes.decimales);
  std::vector<ItemListaSuper>& items = itemsDe(Lvw);
  {
    const QSignalBlocker quieto(Lvw);
    for (const ItemListaSuper& leido : leidos) {
      // A list the view shows already takes the row's prices and is ticked.
      int posicion = 0;
      if (ExisteEnList(Lvw, leido.lista, articulo, posicion)) {
        QTreeWidgetItem* item = Lvw->topLevelItem(posicion - 1);
        ItemListaSuper& i = items[static_cast<std::size_t>(item->data(0, kLisPosicion).toInt())];
        i.precios = leido.precios;
        i.moneda = leido.moneda;
        i.idMoneda = leido.idMoneda;
        i.marcado = true;
        mostrarItemLista(Lvw, item, i);
        continue;
      }
      items.push_back(leido);
      auto* item = new QTreeWidgetItem(Lvw);
      item->setData(0, kLisPosicion, static_cast<int>(items.size() - 1));
      mostrarItemLista(Lvw, item, items.back());
    }
  }
  // Every purchase list of the article stands ticked with the window's prices.
  if (!ventas) MarcarListas(Lvw, true);
  // A sorted view keeps its order for what a reload adds.
  if (Lvw->property(kLisClave).isValid())
    Lvw->sortItems(Lvw->property(kLisClave).toInt(), static_cast<Qt::SortOrder>(Lvw->property(kLisOrden).toInt()));
}

void FrmMA_ArticulosSuper::CargaListasDeLaPestana() {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  e.run([&] {
    InicializaListas(LvwCompras);
    CargaListasDelArticulo(LvwCompras);
  });
  e.run([&] {
    InicializaListas(LvwVentas);
    CargaListasDelArticulo(LvwVentas);
  });
  Edicion.listasCargadas = true;
}

bool FrmMA_ArticulosSuper::ExisteEnList(QTreeWidget* Lvw, const QString& codigoLista, const QString&,
                                        int& Posicion) const {
  const QString buscado = vb::Trim(codigoLista);
  for (int r = 0; r < Lvw->topLevelItemCount(); ++r) {
    if (vb::Trim(Lvw->topLevelItem(r)->text(2)).compare(buscado, Qt::CaseInsensitive) == 0) {
      Posicion = r + 1;
      return true;
    }
  }
  return false;
}

void FrmMA_ArticulosSuper::MarcarListas(QTreeWidget* Lvw, bool Marcar) {
  std::vector<ItemListaSuper>& items = itemsDe(Lvw);
  if (items.empty()) return;
  std::array<QString, 7> precios;
  for (int n = 1; n <= 7; ++n) precios[static_cast<std::size_t>(n - 1)] = campo(QStringLiteral("Precio%1").arg(n))->text();
  std::optional<int> idMoneda;
  bool numero = false;
  const int codigo = CmbMoneda->currentData().toString().trimmed().toInt(&numero);
  if (numero) idMoneda = codigo;
  articulos_super::MarcarListas(items, Marcar, precios, CmbMoneda->currentText(), idMoneda);
  // Marking is no user's tick: nothing is saved.
  const QSignalBlocker quieto(Lvw);
  for (int r = 0; r < Lvw->topLevelItemCount(); ++r) {
    QTreeWidgetItem* item = Lvw->topLevelItem(r);
    mostrarItemLista(Lvw, item, items[static_cast<std::size_t>(item->data(0, kLisPosicion).toInt())]);
  }
}

void FrmMA_ArticulosSuper::cmdMarcarV_Click() { MarcarListas(LvwVentas, true); }
void FrmMA_ArticulosSuper::cmdDesMarcarV_Click() { MarcarListas(LvwVentas, false); }
void FrmMA_ArticulosSuper::cmdMarcarC_Click() { MarcarListas(LvwCompras, true); }
void FrmMA_ArticulosSuper::cmdDesMarcarC_Click() { MarcarListas(LvwCompras, false); }

void FrmMA_ArticulosSuper::Lvw_ColumnClick(QTreeWidget* Lvw, int Columna) {
  const auto antes = static_cast<Qt::SortOrder>(Lvw->property(kLisOrden).toInt());
  const Qt::SortOrder orden = antes == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
  Lvw->setProperty(kLisOrden, static_cast<int>(orden));
  Lvw->setProperty(kLisClave, Columna);
  Lvw->header()->setSortIndicatorShown(true);
  Lvw->header()->setSortIndicator(Columna, orden);
  Lvw->sortItems(Columna, orden);
}

void FrmMA_ArticulosSuper::LvwVentas_ItemCheck(QTreeWidgetItem*) {
  // A refused save keeps the tick for the next save and the grid as typed.
  if (!grabarPorPestanas()) return;
  CargarListasDeVentas(QString());
  LblMensajeLista->setStyleSheet(QStringLiteral("background-color: red;"));
}

bool FrmMA_ArticulosSuper::grabarPorPestanas() {
  if (GrabarDesdePestanas) return GrabarDesdePestanas();
  return GrabarArticulo();
}

std::optional<QList<articulos_super::ListaMarcadaSuper>> FrmMA_ArticulosSuper::ListasMarcadas() const {
  if (!Edicion.listasCargadas) return std::nullopt;
  QList<articulos_super::ListaMarcadaSuper> r;
  for (const ItemListaSuper& i : Edicion.listasCompra) r.push_back({QStringLiteral("C"), i.lista, i.marcado});
  for (const ItemListaSuper& i : Edicion.listasVenta) r.push_back({QStringLiteral("V"), i.lista, i.marcado});
  return r;
}

// ---- the new purchase list ---------------------------------------------------------------------

void FrmMA_ArticulosSuper::cmdNuevaListaCompras_Click() {
  campo(QStringLiteral("NLCCuentaProveedor"))->setText(campo(QStringLiteral("CUENTAPROVEEDOR"))->text());
  campo(QStringLiteral("NLCCodigoArt"))->setText(campo(QStringLiteral("CodigoArtProveedor"))->text());
  campo(QStringLiteral("NLCCosto"))->setText(campo(QStringLiteral("COSTO"))->text());
  lblMensajeError->setText(QStringLiteral("..."));
  cmbNLCMoneda->clear();
  // Each entry carries its currency's code.
  articulos_super::DatosListasSuper datos(sesion().gDB());
  for (const articulos_super::MonedaListaSuper& m : datos.Monedas()) cmbNLCMoneda->addItem(m.descripcion, m.codigo);
  cmbNLCMoneda->setCurrentIndex(-1);
  frmNLCFrame->show();
  frmNLCFrame->raise();
}

void FrmMA_ArticulosSuper::cmdAltaNLC_Click() {
  articulos_super::NuevaListaCompraSuper n;
  n.idArticulo = txtFields[0]->text();
  n.cuentaProveedor = vb::Trim(campo(QStringLiteral("NLCCuentaProveedor"))->text());
  n.codigoArticulo = vb::Trim(campo(QStringLiteral("NLCCodigoArt"))->text());
  n.costo = vb::Trim(campo(QStringLiteral("NLCCosto"))->text());
  if (cmbNLCMoneda->currentIndex() >= 0) n.moneda = cmbNLCMoneda->currentData().toInt();
  const articulos_super::ResultadoNuevaListaSuper r =
      articulos_super::AgregarListaCompra(sesion().gDB(), n);
  if (!r.hecho) {
    if (r.enCaja)
      ui::MsgBox(r.mensaje, ui::vbInformation, QStringLiteral("Aviso"));
    else
      lblMensajeError->setText(r.mensaje);
    return;
  }
  lblMensajeError->clear();
  ui::MsgBox(QStringLiteral("Articulo agregado correctamente!"), ui::vbInformation, QStringLiteral("Aviso"));
  InicializaListas(LvwCompras);
  CargaListasDelArticulo(LvwCompras);
  frmNLCFrame->hide();
}

void FrmMA_ArticulosSuper::cmdNLCCancelar_Click() { frmNLCFrame->hide(); }
