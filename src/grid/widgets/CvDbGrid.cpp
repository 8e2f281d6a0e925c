// The grid control's children, its layout, its properties and their
// persistence in the host's design.
#include "CvDbGrid.h"

#include "config/NombresGrilla.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "ExportacionGrilla.h"
#include "platform/ado/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/Twips.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr const char* kPaginas[] = {"5", "10", "15", "20", "25", "30", "35", "40", "45", "50", "100", "500", "1000", "2000"};

QRect tw(int left, int top, int width, int height) { return ui::TwipsToPixels(QRect(left, top, width, height)); }

QFont fuente(const char* nombre, double puntos, bool negrita = false) {
  QFont f{QString::fromLatin1(nombre)};
  f.setPointSizeF(puntos);
  f.setBold(negrita);
  return f;
}

template <class W>
W* hijo(QWidget* padre, const char* nombre, const QRect& lugar) {
  auto* w = new W(padre);
  w->setObjectName(QString::fromLatin1(nombre));
  w->setGeometry(lugar);
  return w;
}

QVariant corto(int v) { return QVariant::fromValue<qint16>(qint16(v)); }
QVariant largo(long v) { return QVariant::fromValue<qint32>(qint32(v)); }

}  // namespace

CvDbGrid::CvDbGrid(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CvDbGrid"));
  resize(ui::TwipsToPixels(QSize(13140, 5610)));
  crearControles();
  conectarControles();
  exportacion_ = std::make_unique<ExportacionGrilla>(ExportacionGrilla::Controles{CmdCancel, Pbar, &CancelarCarga_});
  // A new instance: page 1, no choice, an empty page-size box, disabled until loaded.
  consulta_.setPaginaActual(1);
  consulta_.setCamposSel(QString());
  CboRegistros->setCurrentIndex(-1);
  CboRegistros->clearEditText();
  setEnabled(false);
  ConfigurarFlexGridModern();
  marcarMenu(MenuBuscar, consulta_.Find());
  marcarMenu(MenuOrden, consulta_.Order());
  Ubicar();
}

// The shared connection belongs to the program, not to the grid: destroying a
// grid leaves it open for every other window.
CvDbGrid::~CvDbGrid() = default;

void CvDbGrid::crearControles() {
  MsFlexGrid = hijo<ui::FlexGrid>(this, nombresgrilla::kGrillaInterna, tw(0, 720, 10455, 4095));
  txtEdit = hijo<QLineEdit>(this, "txtEdit1", tw(2190, 1215, 885, 285));
  txtEdit->setFrame(false);
  txtEdit->setMouseTracking(true);
  txtEdit->hide();

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  StatusPanel1 = new QLabel(StatusBar1);
  StatusPanel1->setObjectName(QStringLiteral("Panel1"));
  StatusBar1->addWidget(StatusPanel1, 1);
  StatusBar1->setFixedHeight(ui::TwipsToPixels(255));

  crearFiltros();
  crearComandos();
  txtEdit->raise();

  auto pieza = [](QWidget* w, bool texto = false) { return Pieza{w, w->geometry(), texto}; };
  // The search box and the field filter keep their designed widths: the
  // filter's list shows the whole names.
  filaFiltros_ = {{pieza(Label1, true)}, {pieza(CboRegistros, true)}, {pieza(Image1)},
                  {pieza(txtBuscar)},     {pieza(CboFiltroCampo)},     {pieza(Toolbar1, true)}};
  filaComandos_ = {{pieza(cmdPrimero)},
                   {pieza(cmdAnterior)},
                   {pieza(Shape1), pieza(lblPaginas, true)},
                   {pieza(cmdSiguiente)},
                   {pieza(cmdUltimo)},
                   {pieza(lblPagSelect, true)},
                   {pieza(cboPagSelect, true)},
                   {pieza(Toolbar2, true)},
                   {pieza(ImgOrdenAsc), pieza(ImgOrdenDesc)},
                   {pieza(ImgOrdenN)},
                   {pieza(cmdColumnas, true)},
                   {pieza(LblTotalReg, true)}};
}

void CvDbGrid::crearFiltros() {
  FrmFiltros = hijo<QFrame>(this, "FrmFiltros", tw(45, -60, 12645, 660));
  Label1 = hijo<QLabel>(FrmFiltros, "Label1", tw(0, 225, 1230, 225));
  Label1->setText(QStringLiteral("Registros:"));
  Label1->setFont(fuente("Segoe UI", 8.25, true));
  Label1->setStyleSheet(QStringLiteral("color: #404040;"));

  CboRegistros = hijo<QComboBox>(FrmFiltros, "CboRegistros", tw(885, 165, 735, 315));
  CboRegistros->setEditable(true);
  CboRegistros->setInsertPolicy(QComboBox::NoInsert);
  CboRegistros->setFont(fuente("Segoe UI", 8.25));
  for (const char* p : kPaginas) CboRegistros->addItem(QString::fromLatin1(p));

  Image1 = hijo<QLabel>(FrmFiltros, "Image1", tw(1680, 120, 675, 375));
  Image1->setScaledContents(true);
  Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));

  txtBuscar = hijo<QLineEdit>(FrmFiltros, "txtBuscar", tw(2280, 120, 2505, 400));
  txtBuscar->setFrame(false);
  txtBuscar->setFont(fuente("Segoe UI", 9));

  CboFiltroCampo = hijo<QComboBox>(FrmFiltros, "CboFiltroCampo", tw(5085, 165, 1530, 315));
  CboFiltroCampo->setFont(fuente("Segoe UI", 8.25));
  CboFiltroCampo->setStyleSheet(QStringLiteral("QComboBox { background-color: #FFE0C0; }"));

  Toolbar1 = hijo<QToolBar>(FrmFiltros, "Toolbar1", tw(7200, 120, 1605, 330));
  Toolbar1->setIconSize(QSize(16, 16));
  BtnBuscar = new QToolButton(Toolbar1);
  BtnBuscar->setObjectName(QStringLiteral("BUSCAR"));
  BtnBuscar->setToolTip(QStringLiteral("Buscar"));
  BtnBuscar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  BtnBuscar->setPopupMode(QToolButton::MenuButtonPopup);
  MenuBuscar = new QMenu(BtnBuscar);
  MenuBuscar->addAction(QStringLiteral("  Buscar en Página Actual"));
  MenuBuscar->addAction(QStringLiteral("  Buscar en todas las Páginas"));
  BtnBuscar->setMenu(MenuBuscar);
  Toolbar1->addWidget(BtnBuscar);
  const struct {
    const char* clave;
    const char* ayuda;
    QStyle::StandardPixmap icono;
  } botones[] = {{"ACTUALIZAR", "Actualizar", QStyle::SP_BrowserReload},
                 {"AJUSTACOL", "Ajustar Columnas", QStyle::SP_ToolBarHorizontalExtensionButton},
                 {"Excel", "Exportar a Excel", QStyle::SP_DialogSaveButton}};
  for (const auto& b : botones) {
    QAction* a = Toolbar1->addAction(style()->standardIcon(b.icono), QString());
    a->setObjectName(QString::fromLatin1(b.clave));
    a->setToolTip(QString::fromLatin1(b.ayuda));
    const QString clave = QString::fromLatin1(b.clave);
    connect(a, &QAction::triggered, this, [this, clave] { Toolbar1_ButtonClick(clave); });
  }

  CmdCancel = hijo<QPushButton>(FrmFiltros, "CmdCancel", tw(9120, 240, 1395, 225));
  CmdCancel->setText(QStringLiteral("Cancelar carga..."));
  CmdCancel->setFont(fuente("Segoe UI", 8.25));
  CmdCancel->hide();
  Pbar = hijo<QProgressBar>(FrmFiltros, "Pbar", tw(10560, 240, 1920, 240));
  Pbar->setTextVisible(false);
  Pbar->hide();
  PicMsg = hijo<QLabel>(FrmFiltros, "PicMsg", tw(10800, 240, 1275, 225));
  PicMsg->setFont(fuente("Calibri", 9));
  PicMsg->hide();
}

void CvDbGrid::crearComandos() {
  FrmComandos = hijo<QFrame>(this, "FrmComandos", tw(60, 4770, 10305, 600));
  const struct {
    QPushButton** boton;
    const char* nombre;
    int left;
    const char* ayuda;
    QStyle::StandardPixmap icono;
  } navegacion[] = {{&cmdPrimero, "cmdPrimero", 0, "Primer Página", QStyle::SP_MediaSkipBackward},
                    {&cmdAnterior, "cmdAnterior", 510, "Página Anterior", QStyle::SP_MediaSeekBackward},
                    {&cmdSiguiente, "cmdSiguiente", 2790, "Página Siguiente", QStyle::SP_MediaSeekForward},
                    {&cmdUltimo, "cmdUltimo", 3300, "Última Página", QStyle::SP_MediaSkipForward}};
  for (const auto& n : navegacion) {
    *n.boton = hijo<QPushButton>(FrmComandos, n.nombre, tw(n.left, 75, 525, 510));
    (*n.boton)->setToolTip(QString::fromUtf8(n.ayuda));
    (*n.boton)->setIcon(style()->standardIcon(n.icono));
    (*n.boton)->setFocusPolicy(Qt::NoFocus);
  }

  Shape1 = hijo<QFrame>(FrmComandos, "Shape1", tw(1065, 105, 1725, 465));
  Shape1->setFrameShape(QFrame::Box);
  Shape1->setLineWidth(2);
  Shape1->setStyleSheet(QStringLiteral("QFrame#Shape1 { background-color: white; border: 2px solid black; }"));
  lblPaginas = hijo<QLabel>(FrmComandos, "lblPaginas", tw(1080, 135, 1650, 375));
  lblPaginas->setAlignment(Qt::AlignCenter);
  lblPaginas->setFont(fuente("Segoe UI", 9, true));
  lblPaginas->setText(QStringLiteral("Página 1 de 1"));

  lblPagSelect = hijo<QLabel>(FrmComandos, "lblPagSelect", tw(3900, 240, 570, 285));
  lblPagSelect->setText(QStringLiteral("Página:"));
  lblPagSelect->setFont(fuente("Segoe UI", 9));
  cboPagSelect = hijo<QComboBox>(FrmComandos, "cboPagSelect", tw(4620, 180, 960, 345));
  cboPagSelect->setFont(fuente("Segoe UI", 9));
  // Its size hint follows the page numbers it is given.
  cboPagSelect->setSizeAdjustPolicy(QComboBox::AdjustToContents);

  Toolbar2 = hijo<QToolBar>(FrmComandos, "Toolbar2", tw(5655, 180, 555, 660));
  Toolbar2->setIconSize(QSize(16, 16));
  BtnOrden = new QToolButton(Toolbar2);
  BtnOrden->setObjectName(QStringLiteral("Orden"));
  BtnOrden->setToolTip(QStringLiteral("Opciones de Ordenamiento"));
  BtnOrden->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
  BtnOrden->setPopupMode(QToolButton::InstantPopup);
  MenuOrden = new QMenu(BtnOrden);
  MenuOrden->addAction(QStringLiteral("  Ordemaniento Individual"));
  MenuOrden->addAction(QStringLiteral("  Ordenamiento Múltiple"));
  BtnOrden->setMenu(MenuOrden);
  Toolbar2->addWidget(BtnOrden);

  const struct {
    QToolButton** imagen;
    const char* nombre;
    int left;
    int top;
    const char* ayuda;
    QStyle::StandardPixmap icono;
  } orden[] = {{&ImgOrdenAsc, "ImgOrdenAsc", 6285, 150, "Orden Ascendente", QStyle::SP_ArrowUp},
               {&ImgOrdenDesc, "ImgOrdenDesc", 6285, 330, "Orden Descendente", QStyle::SP_ArrowDown},
               {&ImgOrdenN, "ImgOrdenN", 6525, 240, "Orden Natural", QStyle::SP_DialogResetButton}};
  for (const auto& o : orden) {
    *o.imagen = hijo<QToolButton>(FrmComandos, o.nombre, tw(o.left, o.top, 180, 180));
    (*o.imagen)->setAutoRaise(true);
    (*o.imagen)->setIconSize(ui::TwipsToPixels(QSize(180, 180)));
    (*o.imagen)->setToolTip(QString::fromLatin1(o.ayuda));
    (*o.imagen)->setIcon(style()->standardIcon(o.icono));
    (*o.imagen)->setFocusPolicy(Qt::NoFocus);
  }

  cmdColumnas = hijo<QPushButton>(FrmComandos, "cmdColumnas", tw(6795, 150, 1260, 390));
  cmdColumnas->setText(QStringLiteral("Columnas"));
  cmdColumnas->setFont(fuente("Segoe UI", 9));
  cmdColumnas->hide();
  LblTotalReg = hijo<QLabel>(FrmComandos, "LblTotalReg", tw(8400, 240, 1335, 255));
  LblTotalReg->setText(QStringLiteral("Total Reg: "));
  LblTotalReg->setFont(fuente("Segoe UI", 9));
}

void CvDbGrid::conectarControles() {
  conectarGrilla();
  connect(CboRegistros, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) CboRegistros_Click();
  });
  CboRegistros->lineEdit()->installEventFilter(this);
  connect(cboPagSelect, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) cboPagSelect_Click();
  });
  connect(cmdPrimero, &QPushButton::clicked, this, &CvDbGrid::cmdPrimero_Click);
  connect(cmdAnterior, &QPushButton::clicked, this, &CvDbGrid::cmdAnterior_Click);
  connect(cmdSiguiente, &QPushButton::clicked, this, &CvDbGrid::cmdSiguiente_Click);
  connect(cmdUltimo, &QPushButton::clicked, this, &CvDbGrid::cmdUltimo_Click);
  connect(txtBuscar, &QLineEdit::textChanged, this, &CvDbGrid::txtBuscar_Change);
  txtBuscar->installEventFilter(this);
  connect(BtnBuscar, &QToolButton::clicked, this, [this] { Toolbar1_ButtonClick(QStringLiteral("BUSCAR")); });
  const QList<QAction*> buscar = MenuBuscar->actions();
  for (int i = 0; i < buscar.size(); ++i)
    connect(buscar[i], &QAction::triggered, this, [this, i] { Toolbar1_ButtonMenuClick(i + 1); });
  const QList<QAction*> ordenar = MenuOrden->actions();
  for (int i = 0; i < ordenar.size(); ++i)
    connect(ordenar[i], &QAction::triggered, this, [this, i] { Toolbar2_ButtonMenuClick(i + 1); });
  connect(ImgOrdenAsc, &QToolButton::clicked, this, &CvDbGrid::ImgOrdenAsc_Click);
  connect(ImgOrdenDesc, &QToolButton::clicked, this, &CvDbGrid::ImgOrdenDesc_Click);
  connect(ImgOrdenN, &QToolButton::clicked, this, &CvDbGrid::ImgOrdenN_Click);
  connect(CmdCancel, &QPushButton::clicked, this, &CvDbGrid::CmdCancel_Click);
  connect(cmdColumnas, &QPushButton::clicked, this, &CvDbGrid::cmdColumnas_Click);
}

// ---------------------------------------------------------------- layout

void CvDbGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Ubicar();
}

// The grid fills the control below the filter bar; the command bar follows
// 100 twips under it and the status bar closes the bottom.
void CvDbGrid::Ubicar() {
  const int W = ui::PixelsToTwips(width());
  const int H = ui::PixelsToTwips(height());
  StatusBar1->setGeometry(0, height() - StatusBar1->height(), width(), StatusBar1->height());
  const int S = ui::PixelsToTwips(StatusBar1->height());
  auto ponerGrilla = [&] {
    MsFlexGrid->setHeight(std::max(0, H - 1600 - S));
    MsFlexGrid->setWidth(std::max(0, W - 100));
  };
  switch (AlignCommandBar_) {
    case 1:
      ponerGrilla();
      MsFlexGrid->setTop(ui::PixelsToTwips(FrmComandos->height()));
      break;
    case 0: case 2: case 3: case 4: ponerGrilla(); break;
    default: break;
  }
  switch (AlignFilterBar_) {
    case 2:
      ponerGrilla();
      FrmFiltros->move(FrmFiltros->x(), ui::TwipsToPixels(MsFlexGrid->Height() + 600));
      FrmFiltros->resize(MsFlexGrid->width(), FrmFiltros->height());
      break;
    case 0: case 1: case 3: case 4:
      ponerGrilla();
      FrmFiltros->resize(MsFlexGrid->width(), FrmFiltros->height());
      break;
    default: break;
  }
  FrmComandos->move(FrmComandos->x(), ui::TwipsToPixels(MsFlexGrid->Top() + MsFlexGrid->Height() + 100));
  FrmComandos->resize(MsFlexGrid->width(), FrmComandos->height());
  AjustarAnchos();
  CmdCancel->move(Toolbar1->x() + Toolbar1->width() + ui::TwipsToPixels(100), Toolbar1->y() + ui::TwipsToPixels(40));
  PicMsg->move(CmdCancel->x() + CmdCancel->width() + ui::TwipsToPixels(80), CmdCancel->y());
  PicMsg->resize(std::max(0, FrmFiltros->width() - (PicMsg->x() + ui::TwipsToPixels(40))), PicMsg->height());
  Pbar->setGeometry(PicMsg->x(), PicMsg->y(), PicMsg->width(), Pbar->height());
}

void CvDbGrid::AjustarAnchos() {
  ubicarFila(FrmFiltros->width(), filaFiltros_);
  ubicarFila(FrmComandos->width(), filaComandos_);
}

// The designed places are drawn for narrower fonts than this screen's. A
// column whose text needs more room than designed grows by what it lacks, and
// the columns after it move along, keeping the designed spaces; the next
// column never covers a text. Whatever would then cross the bar's right edge
// comes back left into those spaces, down to the packed places.
void CvDbGrid::ubicarFila(int ancho, const std::vector<Columna>& fila) {
  // Between a text and the control it pushes.
  const int separacion = ui::TwipsToPixels(60);
  const std::size_t n = fila.size();
  if (n == 0) return;
  std::vector<int> izquierda(n), crece(n), ocupa(n), minimo(n), x(n);
  for (std::size_t i = 0; i < n; ++i) {
    int izq = fila[i].front().lugar.left(), der = fila[i].front().lugar.right();
    for (const Pieza& p : fila[i]) {
      izq = std::min(izq, p.lugar.left());
      der = std::max(der, p.lugar.right());
    }
    int texto = 0;
    for (const Pieza& p : fila[i]) {
      if (!p.texto) continue;
      const int pide = p.control->sizeHint().width();
      crece[i] = std::max(crece[i], pide - p.lugar.width());
      texto = std::max(texto, p.lugar.left() - izq + pide);
    }
    izquierda[i] = izq;
    ocupa[i] = der - izq + 1 + crece[i];
    // How far the next column must start at least: past the text, within the column.
    minimo[i] = texto > 0 ? std::min(texto + separacion, ocupa[i]) : 0;
  }
  // Designed and packed advances to the next column.
  std::vector<int> paso(n, 0), pasoMinimo(n, 0), empacado(n);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const int disenado = izquierda[i + 1] - izquierda[i] + crece[i];
    paso[i] = std::max(disenado, minimo[i]);
    pasoMinimo[i] = std::max(minimo[i], std::min(disenado, ocupa[i] + separacion));
  }
  x[0] = empacado[0] = izquierda[0];
  for (std::size_t i = 1; i < n; ++i) {
    x[i] = x[i - 1] + paso[i - 1];
    empacado[i] = empacado[i - 1] + pasoMinimo[i - 1];
  }
  x[n - 1] = std::max(empacado[n - 1], std::min(x[n - 1], ancho - ocupa[n - 1]));
  for (std::size_t i = n - 1; i-- > 0;) x[i] = std::max(empacado[i], std::min(x[i], x[i + 1] - pasoMinimo[i]));

  for (std::size_t i = 0; i < n; ++i)
    for (const Pieza& p : fila[i])
      p.control->setGeometry(x[i] + p.lugar.left() - izquierda[i], p.lugar.top(), p.lugar.width() + crece[i],
                             p.lugar.height());
}

// ---------------------------------------------------------------- properties

void CvDbGrid::setConString(const QString& texto) {
  DB_Dll& db = sesion().gDB();
  if (db.gOpenFlag) {
    (void)db.gCnn().DefaultDatabase();
  } else {
    db.OpenServerADODB(false, 3, texto, true, true);
  }
  emit PropertyChanged(QStringLiteral("ConString"));
}

void CvDbGrid::setSql(const QString& texto) {
  consulta_.setSql(texto + u' ');
  emit PropertyChanged(QStringLiteral("sql"));
}

void CvDbGrid::setPrimaryKey(const QString& v) {
  consulta_.setPrimaryKey(v);
  emit PropertyChanged(QStringLiteral("PrimaryKey"));
}

// The chosen item reads "» " and its text; the other loses the mark.
void CvDbGrid::marcarMenu(QMenu* menu, int valor) {
  const QList<QAction*> items = menu->actions();
  if (valor < 1 || valor > items.size()) return;
  for (int i = 0; i < items.size(); ++i) {
    QString texto = vb::Replace(vb::Trim(items[i]->text()), u"» ", u"", 1, -1, vb::Compare::Text);
    if (i == valor - 1) texto = QStringLiteral("» ") + texto;
    items[i]->setText(texto);
  }
}

void CvDbGrid::setFind(std::int16_t v) {
  consulta_.setFind(v);
  marcarMenu(MenuBuscar, v);
  emit PropertyChanged(QStringLiteral("Find"));
}

void CvDbGrid::setOrder(std::int16_t v) {
  consulta_.setOrder(v);
  marcarMenu(MenuOrden, v);
  emit PropertyChanged(QStringLiteral("Order"));
}

void CvDbGrid::setAlignCommandBar(std::int32_t v) {
  AlignCommandBar_ = v;
  emit PropertyChanged(QStringLiteral("AlignCommandBar"));
}

void CvDbGrid::setAlignFilterBar(std::int32_t v) {
  AlignFilterBar_ = v;
  emit PropertyChanged(QStringLiteral("AlignFilterBar"));
}

void CvDbGrid::setPageSize(std::int32_t v) {
  consulta_.setPageSize(v);
  emit PropertyChanged(QStringLiteral("PageSize"));
}

void CvDbGrid::setAnchoColFijo(bool v) {
  AnchoColFijo_ = v;
  emit PropertyChanged(QStringLiteral("AnchoColFijo"));
}

void CvDbGrid::setCamposSel(const QString& v) {
  consulta_.setCamposSel(v);
  emit PropertyChanged(QStringLiteral("CamposSel"));
}

void CvDbGrid::setCampos(const QString& v) {
  consulta_.setCampos(v);
  emit PropertyChanged(QStringLiteral("Campos"));
}

void CvDbGrid::setOrdinalSel(const QString& v) {
  OrdinalSel_ = v;
  emit PropertyChanged(QStringLiteral("OrdinalSel"));
}

void CvDbGrid::setColumnas(bool v) {
  Columnas_ = v;
  emit PropertyChanged(QStringLiteral("Columnas"));
}

void CvDbGrid::setOcultarOrdenar(bool v) {
  OcultarOrdenar_ = v;
  emit PropertyChanged(QStringLiteral("OcultarOrdenar"));
}

void CvDbGrid::setOrderBy(const QString& v) {
  consulta_.setOrderBy(v);
  emit PropertyChanged(QStringLiteral("OrderBy"));
}

void CvDbGrid::setOrdenSent(std::int16_t v) {
  consulta_.setOrdenSent(v);
  emit PropertyChanged(QStringLiteral("OrdenSent"));
}

void CvDbGrid::setFormatDate(std::int16_t v) {
  consulta_.setFormatDate(v);
  emit PropertyChanged(QStringLiteral("FormatDate"));
}

// ---------------------------------------------------------------- design

void CvDbGrid::InitProperties() {
  consulta_.setSql(QString());
  consulta_.setPrimaryKey(QStringLiteral("ID"));
  consulta_.setFind(2);
  consulta_.setOrder(1);
  AlignCommandBar_ = 2;
  AlignFilterBar_ = 1;
  consulta_.setPageSize(4000);
  AnchoColFijo_ = false;
  consulta_.setCamposSel(QString());
  consulta_.setCampos(QString());
  OrdinalSel_.clear();
  Columnas_ = false;
  OcultarOrdenar_ = false;
  consulta_.setOrderBy(QString());
  consulta_.setOrdenSent(0);
  consulta_.setFormatDate(103);
}

void CvDbGrid::ReadProperties(const ui::PropertyBag& bag) {
  // Each key on its own: a stored value of the wrong type (error 13) leaves
  // the property as it is and the next key is read.
  vb::ErrorProtocol e([](const vb::VbError&) { return 5; });
  auto leer = [&](const char* clave, const QVariant& defecto, auto&& asignar) {
    e.run([&] { asignar(bag.ReadProperty(QString::fromLatin1(clave), defecto)); });
  };
  const QString vacio = QStringLiteral("");
  leer("SQL", vacio, [&](const QVariant& v) { consulta_.setSql(v.toString()); });
  leer("PrimaryKey", QStringLiteral("ID"), [&](const QVariant& v) { consulta_.setPrimaryKey(v.toString()); });
  leer("Find", corto(2), [&](const QVariant& v) { setFind(qint16(v.toInt())); });
  leer("Order", corto(1), [&](const QVariant& v) { setOrder(qint16(v.toInt())); });
  leer("AlignCommandBar", largo(2), [&](const QVariant& v) { AlignCommandBar_ = v.toInt(); });
  leer("AlignFilterBar", largo(1), [&](const QVariant& v) { AlignFilterBar_ = v.toInt(); });
  leer("PageSize", largo(5), [&](const QVariant& v) { consulta_.setPageSize(v.toInt()); });
  leer("AnchoColFijo", true, [&](const QVariant& v) { AnchoColFijo_ = v.toBool(); });
  leer("CamposSel", vacio, [&](const QVariant& v) { consulta_.setCamposSel(v.toString()); });
  leer("Campos", vacio, [&](const QVariant& v) { consulta_.setCampos(v.toString()); });
  leer("OrdinalSel", vacio, [&](const QVariant& v) { OrdinalSel_ = v.toString(); });
  leer("Columnas", false, [&](const QVariant& v) { setColumnas(v.toBool()); });
  leer("OcultarOrdenar", false, [&](const QVariant& v) { setOcultarOrdenar(v.toBool()); });
  leer("OrderBy", vacio, [&](const QVariant& v) { setOrderBy(v.toString()); });
  leer("OrdenSent", corto(0), [&](const QVariant& v) { setOrdenSent(qint16(v.toInt())); });
  leer("FormatDate", corto(103), [&](const QVariant& v) { setFormatDate(qint16(v.toInt())); });
  Ubicar();
}

void CvDbGrid::WriteProperties(ui::PropertyBag& bag) const {
  auto grabar = [&](const char* clave, const QVariant& valor, const QVariant& defecto = {}) {
    bag.WriteProperty(QString::fromLatin1(clave), valor, defecto);
  };
  grabar("SQL", sql());
  grabar("PrimaryKey", PrimaryKey());
  grabar("Find", corto(Find()), corto(2));
  grabar("Order", corto(Order()), corto(1));
  grabar("AlignCommandBar", largo(AlignCommandBar_), largo(2));
  grabar("AlignFilterBar", largo(AlignFilterBar_), largo(1));
  grabar("PageSize", largo(PageSize()));
  grabar("AnchoColFijo", AnchoColFijo_);
  grabar("CamposSel", CamposSel());
  grabar("Campos", Campos());
  grabar("OrdinalSel", OrdinalSel_);
  grabar("Columnas", Columnas_);
  grabar("OcultarOrdenar", OcultarOrdenar_);
  grabar("OrderBy", OrderBy());
  grabar("OrdenSent", corto(OrdenSent()));
  grabar("FormatDate", corto(FormatDate()));
}
