// The variants window: its controls, load, tabs (the wizard's steps), keys
// and leaving; the opening from the article window.
#include "articles/widgets/variants/frmArtTalles.h"
#include "articles/widgets/variants/frmArtTalles_Comun.h"

#include "articles/variants/DatosVariantes.h"
#include "common/widgets/frmMsgBox.h"
#include "config/Cfg.h"
#include "data/Accesos.h"
#include "grid/widgets/ModExportarExcel.h"
#include "platform/interaction/BusyScope.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyPreview.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "platform/ui/VbInput.h"
#include "platform/vb/Strings.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace talles_ventana {


QLabel* etiqueta(QWidget* padre, const char* nombre, const QString& texto, int x, int y, int ancho, int alto = 285) {
  auto* l = ui::Nombrar(new QLabel(texto, padre), nombre);
  ui::PlaceTwips(l, x, y, ancho, alto);
  return l;
}

QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto, int x, int y, int ancho, int alto = 375) {
  auto* b = ui::Nombrar(new QPushButton(texto, padre), nombre);
  ui::PlaceTwips(b, x, y, ancho, alto);
  b->setAutoDefault(false);
  return b;
}

QListWidget* listaTildable(QWidget* padre, const char* nombre, int x, int y, int ancho, int alto) {
  auto* l = ui::Nombrar(new QListWidget(padre), nombre);
  ui::PlaceTwips(l, x, y, ancho, alto);
  l->setFlow(QListView::TopToBottom);
  l->setWrapping(true);
  l->setResizeMode(QListView::Adjust);
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  return l;
}

}  // namespace talles_ventana

using namespace talles_ventana;

frmArtTalles::frmArtTalles(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmArtTalles"));
  setWindowTitle(QStringLiteral("Talles | Sexo | Color"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(ui::TwipsToPixels(QSize(12240, 9000)));
  construir();
  conectar();
  ui::InstallKeyPreview(this, [this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
}

frmArtTalles::~frmArtTalles() = default;

// ---- controls -----------------------------------------------------------------------------

void frmArtTalles::construir() {
  frmInfo = ui::Nombrar(new QGroupBox(QStringLiteral("Datos Articulo Padre"), this), "frmInfo");
  ui::PlaceTwips(frmInfo, 120, 60, 12000, 900);
  lblIdarticulo = etiqueta(frmInfo, "lblIdarticulo", QString(), 120, 330, 2600);
  // The description takes two lines, leaving the buttons and the flag room
  // for their whole captions.
  lblDetalle = etiqueta(frmInfo, "lblDetalle", QString(), 2800, 210, 2700, 660);
  lblDetalle->setWordWrap(true);
  cmdCambiarArt = boton(frmInfo, "cmdCambiarArt", QStringLiteral("Buscar Articulo"), 5600, 280, 1700);
  cmdCrearArt = boton(frmInfo, "cmdCrearArt", QStringLiteral("Crear Articulo Padre"), 7400, 280, 2000);
  chkMostrarWeb = ui::Nombrar(new QCheckBox(QStringLiteral("Mostrar en tienda web"), frmInfo), "chkMostrarWeb");
  ui::PlaceTwips(chkMostrarWeb, 9500, 330, 2400, 285);
  frmInfo->setVisible(false);

  construirSolapas();

  lblmensaje = etiqueta(this, "lblmensaje", QString(), 120, 8520, 6000);
  lblmensaje->setVisible(false);
  cmdExcel = boton(this, "cmdExcel", QStringLiteral("Exportar Excel"), 8400, 8460, 1700);
  cmdExcel->setVisible(false);
  cmdSalir = boton(this, "cmdSalir", QStringLiteral("&Salir"), 10300, 8460, 1700);
  cmdRenumerar = boton(this, "cmdRenumerar", QStringLiteral("."), 11880, 0, 300, 255);
  cmdRenumerar->setVisible(false);

  construirMarcos();
}

void frmArtTalles::construirSolapas() {
  SSTab1 = ui::Nombrar(new QTabWidget(this), "SSTab1");
  ui::PlaceTwips(SSTab1, 120, 120, 12000, 8220);

  auto* sexo = new QWidget;
  Label6 = etiqueta(sexo, "Label6", QStringLiteral("SEXO"), 240, 120, 4000);
  Label7 = etiqueta(sexo, "Label7", QString(), 240, 420, 9000);
  LstSexo = listaTildable(sexo, "LstSexo", 240, 780, 5000, 6600);
  cmdContinuar.Add(0, boton(sexo, "cmdContinuar", QStringLiteral("Siguiente >"), 10200, 7500, 1500));
  SSTab1->addTab(sexo, QStringLiteral("SEXO"));

  auto* talle = new QWidget;
  Label2 = etiqueta(talle, "Label2", QStringLiteral("TALLE"), 240, 120, 4000);
  Label8 = etiqueta(talle, "Label8", QString(), 240, 420, 9000);
  lstTalles = listaTildable(talle, "lstTalles", 240, 780, 6600, 6600);
  auto* panelTalle = ui::Nombrar(new QGroupBox(talle), "fraTalle");
  ui::PlaceTwips(panelTalle, 7000, 780, 4700, 2700);
  etiqueta(panelTalle, "lblNombreTalle", QStringLiteral("Nombre :"), 120, 360, 900);
  txtNombreTalle = ui::Nombrar(new QLineEdit(panelTalle), "txtNombreTalle");
  ui::PlaceTwips(txtNombreTalle, 1050, 330, 2500, 315);
  etiqueta(panelTalle, "lblCodigoTalle", QStringLiteral("Codigo :"), 120, 780, 900);
  lblCodTalle = etiqueta(panelTalle, "lblCodTalle", QStringLiteral("."), 1050, 780, 1200);
  CmdNuevo = boton(panelTalle, "CmdNuevo", QStringLiteral("&Nuevo"), 120, 1250, 1400);
  cmdNuevoTalle = boton(panelTalle, "cmdNuevoTalle", QStringLiteral("&Grabar "), 1620, 1250, 1400);
  cmdEliminarTalle = boton(panelTalle, "cmdEliminarTalle", QStringLiteral("Borrar"), 3120, 1250, 1400);
  lblEstadoTalle = etiqueta(panelTalle, "lblEstadoTalle", QString(), 120, 1900, 4400);
  cmdVolver.Add(0, boton(talle, "cmdVolver", QStringLiteral("< Anterior"), 8600, 7500, 1500));
  cmdContinuar.Add(1, boton(talle, "cmdContinuar", QStringLiteral("Siguiente >"), 10200, 7500, 1500));
  SSTab1->addTab(talle, QStringLiteral("TALLE"));

  auto* color = new QWidget;
  etiqueta(color, "Label4", QStringLiteral("COLOR"), 240, 120, 4000);
  etiqueta(color, "Label5", QStringLiteral("Tilde los colores deseados y presione generar."), 240, 420, 9000);
  lstColores = listaTildable(color, "lstColores", 240, 780, 6600, 6600);
  etiqueta(color, "lblVista", QStringLiteral("Vista :"), 7000, 420, 700);
  cmbVista = ui::Nombrar(new QComboBox(color), "cmbVista");
  ui::PlaceTwips(cmbVista, 7750, 390, 1500, 315);
  auto* panelColor = ui::Nombrar(new QGroupBox(color), "fraColor");
  ui::PlaceTwips(panelColor, 7000, 780, 4700, 3100);
  etiqueta(panelColor, "lblNombreColor", QStringLiteral("Nombre :"), 120, 360, 900);
  txtNombre = ui::Nombrar(new QLineEdit(panelColor), "txtNombre");
  ui::PlaceTwips(txtNombre, 1050, 330, 2500, 315);
  etiqueta(panelColor, "lblColor", QStringLiteral("Color :"), 120, 780, 900);
  txtColor = ui::Nombrar(new QLineEdit(panelColor), "txtColor");
  ui::PlaceTwips(txtColor, 1050, 750, 1900, 315);
  txtColor->setReadOnly(true);
  cmdSelColor = boton(panelColor, "cmdSelColor", QStringLiteral("..."), 3050, 730, 500, 340);
  etiqueta(panelColor, "lblCodigoColor", QStringLiteral("Codigo :"), 120, 1200, 900);
  lblCodColor = etiqueta(panelColor, "lblCodColor", QStringLiteral("."), 1050, 1200, 1200);
  CmdNuevocol = boton(panelColor, "CmdNuevocol", QStringLiteral("&Nuevo"), 120, 1650, 1400);
  cmdNuevoColor = boton(panelColor, "cmdNuevoColor", QStringLiteral("G&rabar"), 1620, 1650, 1400);
  cmdEliminarColor = boton(panelColor, "cmdEliminarColor", QStringLiteral("Eliminar"), 3120, 1650, 1400);
  lblEstadoColores = etiqueta(panelColor, "lblEstadoColores", QString(), 120, 2300, 4400);
  cmdVolver.Add(1, boton(color, "cmdVolver", QStringLiteral("< Anterior"), 8600, 7500, 1500));
  cmdGenerar = boton(color, "cmdGenerar", QStringLiteral("&Generar"), 10200, 7500, 1500);
  for (QPushButton* b : cmdContinuar) b->setVisible(false);
  for (QPushButton* b : cmdVolver) b->setVisible(false);
  cmdGenerar->setVisible(false);
  SSTab1->addTab(color, QStringLiteral("COLOR"));

  auto* grilla = new QWidget;
  construirGrilla(grilla);
  SSTab1->addTab(grilla, QStringLiteral("CODIGO"));

  auto* stock = new QWidget;
  MSFlexGrid2 = ui::Nombrar(new ui::FlexGrid(stock), "MSFlexGrid2");
  ui::PlaceTwips(MSFlexGrid2, 120, 120, 11640, 7500);
  SSTab1->addTab(stock, QStringLiteral("STOCK"));

  // The window is designed with the grid's tab current.
  SSTab1->setCurrentIndex(3);
}

void frmArtTalles::construirGrilla(QWidget* tab) {
  etiqueta(tab, "Label1", QStringLiteral("Articulos "), 120, 60, 2000);
  MSFlexGrid1 = ui::Nombrar(new ui::FlexGrid(tab), "MSFlexGrid1");
  ui::PlaceTwips(MSFlexGrid1, 120, 360, 11640, 6700);
  txtEdit = ui::Nombrar(new QLineEdit(tab), "txtEdit");
  txtEdit->setFrame(false);
  QPalette p = txtEdit->palette();
  p.setColor(QPalette::Base, ui::ColorFromVb(0x00D0FFFF));
  txtEdit->setPalette(p);
  txtEdit->setVisible(false);
  txtEdit->installEventFilter(this);
  cmdGrabarArticulos = boton(tab, "cmdGrabarArticulos", QStringLiteral("Grabar"), 120, 7200, 1700);
  cmdBuscarart = boton(tab, "cmdBuscarart", QStringLiteral("Mostrar Articulos similares"), 1950, 7200, 2800);
}

void frmArtTalles::construirMarcos() {
  fraCrearArt = ui::Nombrar(new QGroupBox(QStringLiteral("Crear Articulo Padre"), this), "fraCrearArt");
  ui::PlaceTwips(fraCrearArt, 3000, 2400, 6000, 1900);
  fraCrearArt->setAutoFillBackground(true);
  etiqueta(fraCrearArt, "lblCrearCodigo", QStringLiteral("Codigo"), 120, 380, 1300);
  txtCrearCodigo = ui::Nombrar(new QLineEdit(fraCrearArt), "txtCrearCodigo");
  ui::PlaceTwips(txtCrearCodigo, 1500, 350, 2600, 315);
  etiqueta(fraCrearArt, "lblCrearDescripcion", QStringLiteral("Descripcion"), 120, 800, 1300);
  txtCrearDescripcion = ui::Nombrar(new QLineEdit(fraCrearArt), "txtCrearDescripcion");
  ui::PlaceTwips(txtCrearDescripcion, 1500, 770, 4300, 315);
  cmdAceptarCrearArt = boton(fraCrearArt, "cmdAceptarCrearArt", QStringLiteral("Crear"), 2600, 1300, 1500);
  cmdCancelarCrearArt = boton(fraCrearArt, "cmdCancelarCrearArt", QStringLiteral("Cancelar"), 4250, 1300, 1500);
  fraCrearArt->setVisible(false);
  txtCrearCodigo->installEventFilter(this);
  txtCrearDescripcion->installEventFilter(this);

  frmConsultar = ui::Nombrar(new QGroupBox(QStringLiteral("Consultar "), this), "frmConsultar");
  ui::PlaceTwips(frmConsultar, 2400, 1500, 6600, 5200);
  frmConsultar->setAutoFillBackground(true);
  txtConsultar = ui::Nombrar(new QLineEdit(frmConsultar), "txtConsultar");
  ui::PlaceTwips(txtConsultar, 120, 300, 6360, 315);
  lstConsultar = ui::Nombrar(new QTreeWidget(frmConsultar), "lstConsultar");
  ui::PlaceTwips(lstConsultar, 120, 700, 6360, 3800);
  lstConsultar->setRootIsDecorated(false);
  lstConsultar->setAllColumnsShowFocus(true);
  lstConsultar->setSelectionBehavior(QAbstractItemView::SelectRows);
  cmdSeleccionarTodoConsultar =
      boton(frmConsultar, "cmdSeleccionarTodoConsultar", QStringLiteral("Seleccionar todo"), 120, 4650, 1900);
  cmdDeseleccionarTodoConsultar =
      boton(frmConsultar, "cmdDeseleccionarTodoConsultar", QStringLiteral("Deseleccionar todo"), 2100, 4650, 1900);
  cmdPasarConsultar = boton(frmConsultar, "cmdPasarConsultar", QStringLiteral("Pasar seleccionados"), 4580, 4650, 1900);
  frmConsultar->setVisible(false);
  txtConsultar->installEventFilter(this);
  lstConsultar->installEventFilter(this);
}

void frmArtTalles::conectar() {
  // Tab changes reach SSTab1_Click with the tab that was current before.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) {
    const int anterior = solapaAnterior_;
    solapaAnterior_ = SSTab1->currentIndex();
    SSTab1_Click(anterior);
  });
  connect(LstSexo, &QListWidget::itemClicked, this, [this] { LstSexo_Click(); });
  connect(lstTalles, &QListWidget::itemClicked, this, [this] { lstTalles_Click(); });
  connect(lstColores, &QListWidget::itemClicked, this, [this] { lstColores_Click(); });
  connect(LstSexo, &QListWidget::itemChanged, this, [this] { HayCambios = true; });
  connect(lstTalles, &QListWidget::itemChanged, this, [this] { HayCambios = true; });
  connect(lstColores, &QListWidget::itemChanged, this, [this] { HayCambios = true; });
  connect(CmdNuevo, &QPushButton::clicked, this, [this] { CmdNuevo_Click(); });
  connect(CmdNuevocol, &QPushButton::clicked, this, [this] { CmdNuevocol_Click(); });
  connect(cmdNuevoTalle, &QPushButton::clicked, this, [this] { cmdNuevoTalle_Click(); });
  connect(cmdNuevoColor, &QPushButton::clicked, this, [this] { cmdNuevoColor_Click(); });
  connect(cmdEliminarTalle, &QPushButton::clicked, this, [this] { cmdEliminarTalle_Click(); });
  connect(cmdEliminarColor, &QPushButton::clicked, this, [this] { cmdEliminarColor_Click(); });
  connect(cmdSelColor, &QPushButton::clicked, this, [this] { cmdSelColor_Click(); });
  connect(cmbVista, &QComboBox::currentIndexChanged, this, [this] { cmbVista_Click(); });
  connect(cmdRenumerar, &QPushButton::clicked, this, [this] { cmdRenumerar_Click(); });
  for (int i : {0, 1}) {
    connect(cmdContinuar[i], &QPushButton::clicked, this, [this, i] { cmdContinuar_Click(i); });
    connect(cmdVolver[i], &QPushButton::clicked, this, [this, i] { cmdVolver_Click(i); });
  }
  connect(cmdGenerar, &QPushButton::clicked, this, [this] { cmdGenerar_Click(); });
  connect(cmdGrabarArticulos, &QPushButton::clicked, this, [this] { cmdGrabarArticulos_Click(); });
  connect(cmdBuscarart, &QPushButton::clicked, this, [this] { cmdBuscarart_Click(); });
  connect(cmdSalir, &QPushButton::clicked, this, [this] { cmdSalir_Click(); });
  connect(cmdExcel, &QPushButton::clicked, this, [this] { cmdExcel_Click(); });
  connect(chkMostrarWeb, &QCheckBox::clicked, this, [this] { chkMostrarWeb_Click(); });
  connect(cmdCrearArt, &QPushButton::clicked, this, [this] { cmdCrearArt_Click(); });
  connect(cmdAceptarCrearArt, &QPushButton::clicked, this, [this] { cmdAceptarCrearArt_Click(); });
  connect(cmdCancelarCrearArt, &QPushButton::clicked, this, [this] { cmdCancelarCrearArt_Click(); });
  connect(cmdCambiarArt, &QPushButton::clicked, this, [this] { cmdCambiarArt_Click(); });
  connect(cmdPasarConsultar, &QPushButton::clicked, this, [this] { cmdPasarConsultar_Click(); });
  connect(cmdSeleccionarTodoConsultar, &QPushButton::clicked, this, [this] { cmdSeleccionarTodoConsultar_Click(); });
  connect(cmdDeseleccionarTodoConsultar, &QPushButton::clicked, this,
          [this] { cmdDeseleccionarTodoConsultar_Click(); });
  connect(txtConsultar, &QLineEdit::textChanged, this, [this] {
    if (frmConsultar->isVisible()) FiltraConsulta();
  });
  connect(lstConsultar, &QTreeWidget::itemDoubleClicked, this, [this] { EligeConsulta(); });

  ui::FlexGrid* g = MSFlexGrid1;
  connect(g, &ui::FlexGrid::DblClick, this, [this] { MSFlexGrid1_DblClick(); });
  connect(g, &ui::FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  connect(g, &ui::FlexGrid::KeyDown, this, [this](int& k, int s) { MSFlexGrid1_KeyDown(k, s); });
  connect(g, &ui::FlexGrid::KeyPress, this, [this](int& k) { MSFlexGrid1_KeyPress(k); });
  connect(g, &ui::FlexGrid::LeaveCell, this, [this] { MSFlexGrid1_LeaveCell(); });
  connect(g, &ui::FlexGrid::EnterCell, this, [this] { MSFlexGrid1_EnterCell(); });
  connect(g, &ui::FlexGrid::GotFocus, this, [this] { MSFlexGrid1_GotFocus(); });
  connect(g, &ui::FlexGrid::MouseDown, this, [this](int b, int s, int x, int y) { MSFlexGrid1_MouseDown(b, s, x, y); });
  connect(g, &ui::FlexGrid::MouseMove, this, [this](int b, int s, int x, int y) { MSFlexGrid1_MouseMove(b, s, x, y); });
  connect(g, &ui::FlexGrid::MouseUp, this, [this](int b, int s, int x, int y) { MSFlexGrid1_MouseUp(b, s, x, y); });
}

// ---- labels, tabs, caption --------------------------------------------------------------

void frmArtTalles::cargaLabels() {
  ConfiguraSolapas();
  SSTab1->setTabText(0, pLados ? QStringLiteral("LADO") : QStringLiteral("SEXO"));
  Label6->setText(SSTab1->tabText(0));
  SSTab1->setTabText(1, pLados ? QStringLiteral("MEDIDAS") : QStringLiteral("TALLE"));
  Label2->setText(SSTab1->tabText(1));
  Label7->setText(pLados ? QStringLiteral("Tilde los lados deseados y presione siguiente.")
                         : QStringLiteral("Tilde los sexos deseados y presione siguiente."));
  Label8->setText(pLados ? QStringLiteral("Tilde las medidas deseados y presione siguiente.")
                         : QStringLiteral("Tilde los talles deseados y presione siguiente."));
}

void frmArtTalles::ConfiguraSolapas() {
  const bool procedencia = UsaProcedencia();
  SSTab1->setTabText(3, procedencia ? QStringLiteral("ARTICULOS") : QStringLiteral("CODIGO"));
  for (int t : {0, 1, 2, 4}) SSTab1->setTabVisible(t, !procedencia);
  SSTab1->setTabVisible(3, true);
  if (procedencia) IrASolapa(3);
}

void frmArtTalles::MuestraTitulo() {
  setWindowTitle((pLados ? QStringLiteral("Detalle de Lado, Medida y Colores del articulo ")
                         : QStringLiteral("Detalle de Sexo, Talles y Colores del articulo ")) +
                 vb::Trim(pCodArtPadre) + QStringLiteral(" - ") + vb::Trim(pDescPadre));
  const bool procedencia = UsaProcedencia();
  frmInfo->setVisible(procedencia);
  // The parent's panel takes the top of the window; the tabs move below it.
  ui::PlaceTwips(SSTab1, 120, procedencia ? 1020 : 120, 12000, procedencia ? 7320 : 8220);
  if (procedencia) {
    lblIdarticulo->setText(pCodArtPadre);
    lblDetalle->setText(pDescPadre);
  }
}

void frmArtTalles::IrASolapa(int tab) {
  if (SSTab1->currentIndex() == tab) return;
  IgnorarClickSolapa = true;
  SSTab1->setCurrentIndex(tab);
  IgnorarClickSolapa = false;
}

void frmArtTalles::mensaje(const QString& Cual, bool Apagar) {
  static const QString kGiro[] = {QStringLiteral("@"), QStringLiteral("0"), QStringLiteral("O"), QStringLiteral("o")};
  spinner_ = spinner_ % 4 + 1;
  ui::letEventsRun();
  if (Apagar) {
    lblmensaje->setText(QString());
    lblmensaje->setVisible(false);
    return;
  }
  lblmensaje->setText(QStringLiteral("Espere (") + kGiro[spinner_ - 1] + QStringLiteral(") ") + Cual);
  lblmensaje->setVisible(true);
}

QStringList frmArtTalles::tildados(QListWidget* lista, bool claves) const {
  QStringList r;
  for (int i = 0; i < lista->count(); ++i) {
    QListWidgetItem* it = lista->item(i);
    if (it->checkState() != Qt::Checked) continue;
    r << (claves ? it->data(Qt::UserRole).toString() : vb::Trim(it->text()));
  }
  return r;
}

void frmArtTalles::SSTab1_Click(int PreviousTab) {
  if (IgnorarClickSolapa) return;
  lblCodColor->setText(QStringLiteral("."));
  lblCodTalle->setText(QStringLiteral("."));
  // Leaving the grid with unsaved changes saves them; a failed save keeps
  // the user on the grid with the changes rather than regenerate over them.
  if (PreviousTab == 3 && HayCambios) {
    if (!Grabar()) {
      IrASolapa(3);
      return;
    }
  }
  if (UsaProcedencia()) {
    IrASolapa(3);
    return;
  }
  const int nueva = SSTab1->currentIndex();
  if (nueva > PreviousTab && (nueva == 1 || nueva == 2)) {
    if (tildados(LstSexo, true).isEmpty()) {
      common::MostrarMsgTemporal(pLados ? QStringLiteral("Debe seleccionar al menos un lado.")
                                : QStringLiteral("Debe seleccionar al menos un sexo."),
                         64, tv::kAviso, 0);
      IrASolapa(0);
    } else if (nueva == 2 && tildados(lstTalles, false).isEmpty()) {
      common::MostrarMsgTemporal(pLados ? QStringLiteral("Debe seleccionar al menos una medida.")
                                : QStringLiteral("Debe seleccionar al menos un talle."),
                         64, tv::kAviso, 0);
      IrASolapa(1);
    }
  }
  cmdExcel->setVisible(false);
  const int actual = SSTab1->currentIndex();
  if (actual == 3) {
    generar(true);
  } else if (actual == 4) {
    MostrarStock();
    cmdExcel->setVisible(true);
  }
}

void frmArtTalles::cmdContinuar_Click(int) {
  const int tab = SSTab1->currentIndex();
  QListWidget* lista = tab == 0 ? LstSexo : tab == 1 ? lstTalles : tab == 2 ? lstColores : nullptr;
  if (lista && tildados(lista, false).isEmpty()) {
    QString texto;
    if (tab == 0) texto = pLados ? QStringLiteral("Debe seleccionar al menos un lado.")
                                 : QStringLiteral("Debe seleccionar al menos un sexo.");
    else if (tab == 1) texto = pLados ? QStringLiteral("Debe seleccionar al menos una medida.")
                                      : QStringLiteral("Debe seleccionar al menos un talle.");
    else texto = QStringLiteral("Debe seleccionar al menos un color.");
    common::MostrarMsgTemporal(texto, 64, tv::kAviso, 0);
    return;
  }
  if (tab < 4) SSTab1->setCurrentIndex(tab + 1);
}

void frmArtTalles::cmdVolver_Click(int) {
  if (SSTab1->currentIndex() > 0) SSTab1->setCurrentIndex(SSTab1->currentIndex() - 1);
}

void frmArtTalles::cmdGenerar_Click() { generar(false); }

// ---- keys and leaving ---------------------------------------------------------------------

void frmArtTalles::Form_KeyDown(int& KeyCode, int) {
  if (KeyCode == tv::kEsc && frmConsultar->isVisible()) {
    frmConsultar->setVisible(false);
    return;
  }
  if (KeyCode != tv::kF5) return;
  // The grid and its editor run the cell's look-up from their own key
  // handlers (the preview cannot take the key from them, so it leaves it).
  QWidget* activo = QApplication::focusWidget();
  if (activo == MSFlexGrid1 || activo == txtEdit) return;
  if (UsaProcedencia() && activo && isAncestorOf(activo)) cmdCambiarArt_Click();
  KeyCode = 0;
}

bool frmArtTalles::ConfirmaDescartar() {
  if (!HayCambios) return true;
  return ui::MsgBox(QStringLiteral("Hay cambios sin grabar. Desea continuar?"), ui::vbYesNo | ui::vbQuestion, tv::kAviso) ==
         ui::vbYes;
}

void frmArtTalles::cmdSalir_Click() {
  if (HayCambios &&
      ui::MsgBox(QStringLiteral("Esta seguro que desea salir sin grabar?"), 68, QStringLiteral("Aviso al operador")) ==
          ui::vbNo)
    return;
  cerrando_ = true;
  close();
}

void frmArtTalles::closeEvent(QCloseEvent* event) {
  if (cerrando_) {
    QDialog::closeEvent(event);
    return;
  }
  // The title bar's close asks as "&Salir" does.
  event->ignore();
  cmdSalir_Click();
}

void frmArtTalles::reject() {
  // Esc belongs to the grid's editor and the picker; only "&Salir" closes.
  if (cerrando_) QDialog::reject();
}

void frmArtTalles::cmdExcel_Click() { ModExportarExcel::ExportarArrayExcel(*MSFlexGrid2, 1, QString(), QString(), -1, -1, -1); }

// ---- the article window's way in ----------------------------------------------------------

namespace articulos::variantes {

namespace apertura {

// The article window the command came from: the active one, else any.
QWidget* ventanaArticulos() {
  const auto esArticulos = [](const QWidget* w) { return w->inherits("frmMA_Articulos"); };
  QWidget* activa = QApplication::activeWindow();
  for (QWidget* w = activa; w; w = w->parentWidget())
    if (esArticulos(w)) return w;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (esArticulos(w)) return w;
  return nullptr;
}

}  // namespace apertura

void AbrirVentanaVariantes(const QString& codigoPadre, const QString& descripcionPadre, bool lados) {
  QWidget* articulos = apertura::ventanaArticulos();
  frmArtTalles f(articulos);
  f.pLados = lados;
  f.pCodArtPadre = codigoPadre;
  f.pDescPadre = descripcionPadre;
  f.UsaProcedenciaComoId = articulos && articulos->property("UsaProcedenciaComoId").toBool();
  f.Form_Load();
  ui::ShowModal(&f, articulos);
}

}  // namespace articulos::variantes
