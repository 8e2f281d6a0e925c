#include "vouchers/widgets/FrmConsComprobantes.h"

#include "config/Cfg.h"
#include "config/widgets/EstiloFormulario.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/corwprint/InfoSistema.h"
#include "platform/interaction/BusyScope.h"
#include "platform/ui/Dialogos.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace comprobantes {

namespace {

// Positions are given in twips, 15 to the pixel.
constexpr int px(int twips) { return twips / 15; }

QPushButton* boton(QWidget* padre, const QString& texto, QRect r) {
  auto* b = new QPushButton(texto, padre);
  // No default button: Enter in a box moves on, it does not accept.
  b->setAutoDefault(false);
  b->setDefault(false);
  b->setGeometry(r);
  return b;
}

}  // namespace

FrmConsComprobantes::FrmConsComprobantes(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmConsComprobantes"));
  setWindowTitle(QStringLiteral("Consulta de Comprobantes"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  setFixedSize(px(11640), px(5220));

  TxtNombre = new QLineEdit(ConsultaComprobantes::kBuscarNombre, this);
  TxtNombre->setGeometry(px(120), px(120), px(3615), px(285));
  TxtNombre->setToolTip(QStringLiteral("Ingrese parte del nombre buscado"));
  TxtNumero = new QLineEdit(ConsultaComprobantes::kBuscarNumero, this);
  TxtNumero->setGeometry(px(3840), px(120), px(3495), px(285));
  TxtNumero->setToolTip(QStringLiteral("Ingrese parte del numero buscado"));
  CmdBuscar = boton(this, QStringLiteral("&Buscar"), QRect(px(7440), px(120), px(1575), px(255) + 2));
  ListView1 = new QTreeWidget(this);
  ListView1->setGeometry(0, px(480), px(11535), px(4095));
  ListView1->setRootIsDecorated(false);
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1->header()->setSectionsClickable(true);
  ListView1->header()->setSortIndicatorShown(false);
  CmdAceptar = boton(this, QStringLiteral("&Aceptar"), QRect(px(3473), px(4650), px(2055), px(495)));
  CmdCancelar = boton(this, QStringLiteral("&Cancelar"), QRect(px(6113), px(4650), px(2055), px(495)));

  connect(CmdBuscar, &QPushButton::clicked, this, [this] { ConsultaCptes(); });
  connect(CmdAceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
  connect(CmdCancelar, &QPushButton::clicked, this, [this] { reject(); });
  connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { Aceptar(); });
  connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int c) { OrdenarPor(c); });
  connect(TxtNombre, &QLineEdit::returnPressed, this, [this] { TxtNumero->setFocus(); });
  connect(TxtNumero, &QLineEdit::returnPressed, this, [this] { CmdBuscar->setFocus(); });
  TxtNombre->installEventFilter(this);
  TxtNumero->installEventFilter(this);
  ListView1->installEventFilter(this);
}

void FrmConsComprobantes::Cargar(ConsultaComprobantes& consulta) {
  consulta_ = &consulta;
  eleccion_.reset();
  llenar();
  tactil_ = vb::EqualsNoCase(Cfg(QStringLiteral("FLAV_USATOUCH_") + corwprint::InfoSistema::instancia().NombreEquipo()),
                             u"SI");
  if (tactil_) ConfiguraModoTactil();
  AplicarEstiloFormulario(this, true, -1);
}

std::optional<EleccionConsulta> FrmConsComprobantes::Mostrar(ConsultaComprobantes& consulta) {
  Cargar(consulta);
  ui::ShowModal(this);
  ListView1->clear();
  return eleccion_;
}

void FrmConsComprobantes::Encolumnar() {
  const QList<ColumnaConsulta> columnas = consulta_ ? consulta_->columnas() : QList<ColumnaConsulta>();
  QStringList titulos;
  for (const ColumnaConsulta& c : columnas) titulos << c.titulo;
  ListView1->setColumnCount(int(titulos.size()));
  ListView1->setHeaderLabels(titulos);
  const QFontMetrics fm(ListView1->font());
  for (int i = 0; i < columnas.size(); ++i) ListView1->setColumnWidth(i, fm.horizontalAdvance(QString(columnas[i].letras, u'X')));
}

void FrmConsComprobantes::llenar() {
  ListView1->clear();
  consulta_->ConsultaCptes(TxtNombre->text(), TxtNumero->text());
  Encolumnar();
  QFont destacada = ListView1->font();
  destacada.setBold(true);
  QList<QTreeWidgetItem*> items;
  for (int i = 0; i < consulta_->filas().size(); ++i) {
    const FilaConsulta& f = consulta_->filas()[i];
    auto* item = new QTreeWidgetItem(QStringList{f.texto} + f.subitems);
    item->setData(0, Qt::UserRole, i);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (consulta_->casillas()) item->setCheckState(0, Qt::Unchecked);
    if (f.destacado >= 0) {
      item->setFont(f.destacado + 1, destacada);
      item->setForeground(f.destacado + 1, QColor(255, 128, 0));
    }
    items << item;
  }
  ListView1->addTopLevelItems(items);
}

void FrmConsComprobantes::ConsultaCptes() {
  if (!consulta_) return;
  // A search asked while the list is being filled is refused.
  ui::BusyScope ocupado(this);
  if (!ocupado) return;
  DB_Dll& db = sesion().gDB();
  vb::ErrorProtocol e([&db](const vb::VbError& err) { return int(db.TratamientoErrores(err, 18, QStringLiteral("ConsultarCptes"))); });
  e.run([&] { llenar(); });
}

void FrmConsComprobantes::ConfiguraModoTactil() {
  QFont f(QStringLiteral("Arial"), 14);
  f.setBold(true);
  ListView1->setFont(f);
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setAlternatingRowColors(false);
  const int anchos[] = {2200, 3000, 1000, 3500, 3500, 2500};
  for (int i = 0; i < 6 && i < ListView1->columnCount(); ++i) ListView1->setColumnWidth(i, px(anchos[i]));
  setFixedWidth(px(13730));
  ListView1->resize(px(13730 - 100), ListView1->height());
}

void FrmConsComprobantes::Aceptar() {
  if (!consulta_) return;
  QTreeWidgetItem* actual = ListView1->currentItem();
  const int seleccionada = actual && actual->isSelected() ? ListView1->indexOfTopLevelItem(actual) : -1;
  if (seleccionada < 0) {
    eleccion_ = EleccionConsulta{};
  } else {
    // The list may be sorted: each item knows its row of the query.
    QList<int> marcadas;
    const auto indice = [](const QTreeWidgetItem* item) { return item->data(0, Qt::UserRole).toInt(); };
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = ListView1->topLevelItem(i);
      if (consulta_->casillas() && item->checkState(0) == Qt::Checked) marcadas << indice(item);
    }
    eleccion_ = consulta_->Aceptar(indice(actual), marcadas);
  }
  accept();
}

void FrmConsComprobantes::OrdenarPor(int columna) {
  if (columna <= 0) return;
  orden_ = orden_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
  ListView1->setSortingEnabled(true);
  ListView1->sortByColumn(columna, orden_);
}

bool FrmConsComprobantes::eventFilter(QObject* objeto, QEvent* evento) {
  if ((objeto == TxtNombre || objeto == TxtNumero) && evento->type() == QEvent::FocusIn) {
    auto* caja = static_cast<QLineEdit*>(objeto);
    // Typing replaces the placeholder or the last search.
    QTimer::singleShot(0, caja, [caja] { caja->setSelection(0, int(vb::Trim(caja->text()).size())); });
  }
  if (objeto == ListView1 && evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      Aceptar();
      return true;
    }
  }
  return QDialog::eventFilter(objeto, evento);
}

}  // namespace comprobantes
