// The controls of the price-list window with their design values, and the
// connection of their signals to the handlers.
//
// Places are in twips. Everything but the command bar lies on the body
// `Cuerpo` under the bar, and the tops count from there.
#include "FrmTarifario.h"

#include "commandbar/widgets/UtilCor.h"
#include "grid/widgets/CvDbGrid.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbInput.h"
#include "platform/vb/ErrorProtocol.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include <algorithm>

namespace {

struct Campo {
  int index;
  const char* dataField;
  const char* tag;
  int maxLength;
  const char* etiqueta;
};

// The header boxes (frame FrmEnc).
const Campo kCabecera[] = {
    {0, "IdLista", "V_Tarifario", 4, "Lista N°:"},
    {1, "Nombre", "", 50, "Nombre"},
    {8, "CUENTAPROVEEDOR", "vt_proveedores", 15, "Proveedor"},
    {17, "GRUPO", "Grupos", 10, "Grupo:"},
};

// The filter boxes (frame Frame1), in pairs "from" / "to" where they come so.
const Campo kFiltros[] = {
    {9, "CodigoDesde", "v_Ma_articulos", 100, "Código Desde"},
    {10, "CodigoHasta", "v_ma_articulos", 100, "Hasta"},
    {11, "Descripcion", "v_ma_articulosdes", 100, "Descripción"},
    {12, "RubroDesde", "v_ta_rubros", 100, "Rubro Desde"},
    {13, "RubroHasta", "v_ta_rubros", 100, "Hasta"},
    {15, "TipoDesde", "v_ta_tipoarticulo", 100, "Marca Desde"},
    {16, "TipoHasta", "v_ta_tipoarticulo", 100, "Hasta"},
    {21, "ProveedorDesde", "vt_proveedores", 100, "Proveedor Desde"},
    {22, "ProveedorHasta", "vt_proveedores", 100, "Hasta"},
    {23, "FamiliaDesde", "v_ta_familias", 100, "Familia Desde"},
    {24, "FamiliaHasta", "v_ta_familias", 100, "Hasta"},
    {25, "FechaAlta", "FECHA", 10, "Fecha Alta"},
};

// The list formulas (frame Frame2 of the tab "Configuración").
const Campo kCamposFormula[] = {
    {2, "FCosto", "", 100, "Costo"},     {3, "FClase1", "", 100, "Clase 1"},  {4, "FClase2", "", 100, "Clase 2"},
    {5, "FClase3", "", 100, "Clase 3"},  {6, "FClase4", "", 100, "Clase 4"},  {7, "FClase5", "", 100, "Clase 5"},
    {18, "FClase6", "", 100, "Clase 6"}, {19, "FClase7", "", 100, "Clase 7"}, {20, "FClase8", "", 100, "Clase 8"},
};

}  // namespace

void FrmTarifario::crearControles() {
  setObjectName(QStringLiteral("FrmTarifario"));
  UtilCor1 = ui::Nombrar(new commandbar::UtilCor(this), "UtilCor1");
  disenoBarra();
  Cuerpo = ui::Nombrar(new QWidget(this), "Cuerpo");
  crearCabecera();
  crearFiltros();

  SSTab1 = ui::Nombrar(new QTabWidget(Cuerpo), "SSTab1");
  auto* lista = new QWidget;
  auto* configuracion = new QWidget;
  auto* otras = new QWidget;
  SSTab1->addTab(lista, QStringLiteral("Lista de Precios"));
  SSTab1->addTab(configuracion, QStringLiteral("Configuración"));
  SSTab1->addTab(otras, QStringLiteral("Artículos que Integran Otras Listas de Precios"));
  crearDetalle(lista);
  crearConfiguracion(configuracion);
  crearOtrasListas(otras);
  ui::PlaceTwips(SSTab1, 60, 2210, 20900, 9000);
  conectarControles();
}

void FrmTarifario::disenoBarra() {
  UtilCor1->LoadMasterWindowItems();
  UtilCor1->SetItemEnabled(QStringLiteral("PLANILLA"), true);
  UtilCor1->setGeometry(0, 0, 1400, ui::TwipsToPixels(855));
}

void FrmTarifario::crearCabecera() {
  FrmEnc = ui::Nombrar(new QGroupBox(Cuerpo), "FrmEnc");
  ui::PlaceTwips(FrmEnc, 60, 0, 7200, 1200);
  const int lefts[] = {120, 120, 120, 4200};
  // Three rows inside the frame's 1200: the supplier row of a purchase list
  // would otherwise run under the comment box.
  const int tops[] = {180, 525, 870, 180};
  const int anchos[] = {900, 5700, 1500, 1500};
  for (int i = 0; i < 4; ++i) {
    const Campo& c = kCabecera[i];
    auto* etiqueta = new QLabel(QString::fromUtf8(c.etiqueta), FrmEnc);
    ui::PlaceTwips(etiqueta, lefts[i], tops[i] + 30, 900, 255);
    auto* box = txtFields.Add(c.index, new QLineEdit(FrmEnc));
    box->setObjectName(QStringLiteral("txtFields"));
    ui::SetTextBoxData(box, {QLatin1String(c.dataField), QLatin1String(c.tag), c.maxLength});
    ui::PlaceTwips(box, lefts[i] + 960, tops[i], anchos[i], 315);
    if (c.index == 0) lblIdLista = ui::Nombrar(etiqueta, "lblIdLista");
    if (c.index == 1) lblNombre = ui::Nombrar(etiqueta, "lblNombre");
    if (c.index == 8) Label5 = ui::Nombrar(etiqueta, "Label5");
    if (c.index == 17) lblGrupo = ui::Nombrar(etiqueta, "lblGrupo");
  }
  ui::PlaceTwips(txtFields[1], 1080, 525, 6000, 315);
  lblProv = ui::Nombrar(new QLabel(QStringLiteral("..."), FrmEnc), "lblProv");
  ui::PlaceTwips(lblProv, 2700, 900, 4400, 255);
  CmdOpcion.Add(4, ui::Nombrar(new QPushButton(QStringLiteral("Aumentar %"), FrmEnc), "CmdOpcion"));
  ui::PlaceTwips(CmdOpcion[4], 2100, 165, 1500, 345);
  CmdOpcion[4]->setProperty("Tag", QStringLiteral("Aumentar%"));

  txtComentarios = ui::Nombrar(new QPlainTextEdit(Cuerpo), "txtComentarios");
  txtComentarios->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Under the header: the filter frame takes the place beside it.
  ui::PlaceTwips(txtComentarios, 60, 1230, 7200, 880);
}

void FrmTarifario::crearFiltros() {
  Frame1 = ui::Nombrar(new QGroupBox(QStringLiteral("Filtros "), Cuerpo), "Frame1");
  ui::PlaceTwips(Frame1, 7320, 0, 6345, 2115);
  // Two columns of label + box; the pairs "from" / "to" side by side.
  int fila = 0;
  for (const Campo& c : kFiltros) {
    const bool hasta = QLatin1String(c.dataField).endsWith(QLatin1String("Hasta"));
    if (hasta) --fila;
    const int left = hasta ? 3900 : 120;
    const int top = 180 + fila * 270;
    auto* etiqueta = new QLabel(QString::fromUtf8(c.etiqueta), Frame1);
    etiqueta->setObjectName(QStringLiteral("lblFiltro%1").arg(c.index));
    ui::PlaceTwips(etiqueta, left, top + 15, hasta ? 600 : 1400, 255);
    auto* box = txtFields.Add(c.index, new QLineEdit(Frame1));
    box->setObjectName(QStringLiteral("txtFields"));
    ui::SetTextBoxData(box, {QLatin1String(c.dataField), QLatin1String(c.tag), c.maxLength});
    ui::PlaceTwips(box, hasta ? left + 640 : left + 1440, top, hasta ? 1700 : (c.index == 11 ? 4080 : 2300), 255);
    lblFiltros.insert(c.index, etiqueta);
    ++fila;
  }
  ui::PlaceTwips(txtFields[25], 1560, 180 + 6 * 270, 1300, 255);
  chkSoloOfertas = ui::Nombrar(new QCheckBox(QStringLiteral("Mostrar solo ofertas vigentes"), Frame1), "chkSoloOfertas");
  ui::PlaceTwips(chkSoloOfertas, 3000, 180 + 6 * 270, 3200, 255);

  Frame4 = ui::Nombrar(new QGroupBox(QStringLiteral("Plantillas"), Cuerpo), "Frame4");
  ui::PlaceTwips(Frame4, 13700, 0, 3600, 2115);
  CboPlantilla = ui::Nombrar(new QComboBox(Frame4), "CboPlantilla");
  CboPlantilla->setEditable(true);
  ui::PlaceTwips(CboPlantilla, 120, 300, 3360, 330);
  TbarPlantilla = ui::Nombrar(new QToolBar(Frame4), "TbarPlantilla");
  // The captions keep their blanks: they size the buttons alike.
  const std::pair<const char*, const char*> botones[] = {
      {"Nueva", "Nueva Plantilla     "}, {"Grabar", "   Grabar         "}, {"Eliminar", "Eliminar          "}};
  for (const auto& [clave, texto] : botones) {
    QAction* a = TbarPlantilla->addAction(QLatin1String(texto));
    a->setObjectName(QLatin1String(clave));
    connect(a, &QAction::triggered, this, [this, clave] { TbarPlantilla_ButtonClick(QLatin1String(clave)); });
  }
  ui::PlaceTwips(TbarPlantilla, 120, 720, 3360, 400);
  cmdFiltrar = ui::Nombrar(new QPushButton(QStringLiteral("Cargar &Lista"), Frame4), "cmdFiltrar");
  ui::PlaceTwips(cmdFiltrar, 120, 1230, 1640, 400);
  cmdSubirLista = ui::Nombrar(new QPushButton(QStringLiteral("Publicar Lista"), Frame4), "cmdSubirLista");
  ui::PlaceTwips(cmdSubirLista, 1840, 1230, 1640, 400);
}

void FrmTarifario::crearDetalle(QWidget* pagina) {
  FrmDet = ui::Nombrar(new QFrame(pagina), "FrmDet");
  ui::PlaceTwips(FrmDet, 0, 0, 20800, 8600);
  CvDbGrid1 = ui::Nombrar(new CvDbGrid(FrmDet), "CvDbGrid1");
  CvDbGrid1->setPrimaryKey(QStringLiteral("ID"));
  CvDbGrid1->setPageSize(4000);
  CvDbGrid1->setOrderBy(QString());
  CvDbGrid1->setOcultarOrdenar(false);
  CvDbGrid1->setFormatDate(103);
  ui::PlaceTwips(CvDbGrid1, 10, 0, 20700, 7800);
  chkAmpliar = ui::Nombrar(new QCheckBox(FrmDet), "chkAmpliar");
  chkAmpliar->setToolTip(QStringLiteral("Ampliar Grilla"));
  ui::PlaceTwips(chkAmpliar, 20400, 0, 300, 300);
  PicRegla = ui::Nombrar(new QFrame(FrmDet), "PicRegla");
  PicRegla->setAutoFillBackground(true);
  PicRegla->setStyleSheet(QStringLiteral("background-color: #0000FF;"));
  PicRegla->setFixedHeight(ui::TwipsToPixels(60));
  PicRegla->hide();

  FrmPie = ui::Nombrar(new QFrame(FrmDet), "FrmPie");
  ui::PlaceTwips(FrmPie, 10, 8000, 20600, 555);
  lblInsertar = ui::Nombrar(new QLabel(QStringLiteral("Insertar"), FrmPie), "lblInsertar");
  ui::PlaceTwips(lblInsertar, 60, 150, 700, 255);
  struct Boton {
    int index;
    const char* caption;
    const char* tag;
    int left;
    bool visible;
  };
  const Boton botones[] = {
      {0, "Con Filtros", "Filtros", 780, true},     {3, "Otra Lista", "OtraLista", 2280, true},
      {2, "Todos los Articulos", "TodosLosArticulos", 3780, true}, {7, "Fecha de Alta", "FechadeAlta", 5580, true},
      {1, "x Marca", "IdTipo", 7080, false},       {6, "x Proveedor", "Proveedor", 8580, false},
  };
  for (const Boton& b : botones) {
    auto* boton = CmdOpcion.Add(b.index, ui::Nombrar(new QPushButton(QLatin1String(b.caption), FrmPie), "CmdOpcion"));
    boton->setProperty("Tag", QLatin1String(b.tag));
    ui::PlaceTwips(boton, b.left, 60, b.index == 2 ? 1740 : 1440, 400);
    boton->setVisible(b.visible);
  }
  CmdExcel = ui::Nombrar(new QPushButton(QStringLiteral("Exportar a Excel"), FrmPie), "CmdExcel");
  ui::PlaceTwips(CmdExcel, 7200, 60, 1700, 400);
  chkRetorno = ui::Nombrar(new QCheckBox(QStringLiteral("Próxima &Columna"), FrmPie), "chkRetorno");
  ui::PlaceTwips(chkRetorno, 9100, 110, 2000, 300);
  cmdCompletar = ui::Nombrar(new QPushButton(QStringLiteral("Co&mpletar"), FrmPie), "cmdCompletar");
  ui::PlaceTwips(cmdCompletar, 11200, 60, 1440, 400);
}

void FrmTarifario::crearConfiguracion(QWidget* pagina) {
  ChkImportes = ui::Nombrar(new QCheckBox(QStringLiteral("&Importes desde Maestro de Articulos"), pagina), "ChkImportes");
  ui::PlaceTwips(ChkImportes, 120, 120, 4200, 300);
  ChkConIVa = ui::Nombrar(new QCheckBox(QStringLiteral("&Precios con IVA Incluido"), pagina), "ChkConIVa");
  ui::PlaceTwips(ChkConIVa, 4500, 120, 3000, 300);
  CmdCosto = ui::Nombrar(new QPushButton(QStringLiteral("Actualizar Costos segun Maestro de articulos"), pagina), "CmdCosto");
  ui::PlaceTwips(CmdCosto, 7700, 60, 4600, 400);

  lblAct = ui::Nombrar(new QLabel(QStringLiteral("     Actualización Automática del Maestro de Artículos"), pagina), "lblAct");
  ui::PlaceTwips(lblAct, 60, 540, 20700, 255);
  frmAct = ui::Nombrar(new QGroupBox(pagina), "frmAct");
  ui::PlaceTwips(frmAct, 60, 800, 12000, 1300);
  for (int i = 0; i <= 8; ++i) {
    auto* box = chkAct.Add(i, ui::Nombrar(new QCheckBox(frmAct), "chkAct"));
    ui::PlaceTwips(box, 120 + i * 1300, 240, 1250, 300);
  }
  ChkActualizaBase = ui::Nombrar(new QCheckBox(frmAct), "ChkActualizaBase");
  ui::PlaceTwips(ChkActualizaBase, 120, 720, 9000, 300);

  lblFormulas = ui::Nombrar(new QLabel(QStringLiteral("FORMULAS"), pagina), "lblFormulas");
  ui::PlaceTwips(lblFormulas, 60, 2160, 20700, 255);
  Frame2 = ui::Nombrar(new QGroupBox(pagina), "Frame2");
  ui::PlaceTwips(Frame2, 60, 2420, 12000, 1900);
  int n = 0;
  for (const Campo& c : kCamposFormula) {
    const int col = n % 3, fila = n / 3;
    auto* etiqueta = new QLabel(QString::fromUtf8(c.etiqueta), Frame2);
    etiqueta->setObjectName(QStringLiteral("lblFormula%1").arg(c.index));
    ui::PlaceTwips(etiqueta, 120 + col * 3900, 270 + fila * 420, 800, 255);
    auto* box = txtFields.Add(c.index, new QLineEdit(Frame2));
    box->setObjectName(QStringLiteral("txtFields"));
    ui::SetTextBoxData(box, {QLatin1String(c.dataField), QString(), c.maxLength});
    ui::PlaceTwips(box, 940 + col * 3900, 240 + n / 3 * 420, 2900, 315);
    lblFormulasCampos.insert(c.index, etiqueta);
    ++n;
  }
  CmdOpcion.Add(5, ui::Nombrar(new QPushButton(QStringLiteral("Aplicar Formulas"), Frame2), "CmdOpcion"));
  CmdOpcion[5]->setProperty("Tag", QStringLiteral("AplicarFormulas"));
  ui::PlaceTwips(CmdOpcion[5], 120, 1440, 1800, 380);
  ImgFormulasHelp = ui::Nombrar(new QToolButton(Frame2), "ImgFormulasHelp");
  ImgFormulasHelp->setText(QStringLiteral("?"));
  ImgFormulasHelp->setToolTip(QStringLiteral("Ayuda Fórmulas"));
  ui::PlaceTwips(ImgFormulasHelp, 2040, 1440, 380, 380);
  // The formulas help: a borderless light yellow panel beside the formulas.
  FrmformulasHelp = ui::Nombrar(new QFrame(pagina), "FrmformulasHelp");
  FrmformulasHelp->setFrameShape(QFrame::NoFrame);
  FrmformulasHelp->setAutoFillBackground(true);
  FrmformulasHelp->setStyleSheet(QStringLiteral("QFrame#FrmformulasHelp { background-color: #FFFFC0; }"));
  FrmformulasHelp->setMouseTracking(true);
  ui::PlaceTwips(FrmformulasHelp, 12200, 2420, 8400, 1900);
  const struct {
    int index;
    const char* texto;
    int top;
  } ayudas[] = {
      {6,
       "Variables habilitadas: <COSTO><CLASE1><CLASE2><CLASE3><CLASE4><CLASE5><CLASE6><CLASE7><IVA><KILOS><M3>"
       "<IMPUESTOS>",
       120},
      {7,
       "Operadores: %+ Suma un X%   %- Resta un X% + Suma  - Resta  *  Multiplicacion / Division \\Division Entera",
       1220},
      {8, "Ejemplo: <CLASE1> / 1.21 / 1.10 /  1.05 ", 720},
  };
  for (const auto& a : ayudas) {
    auto* l = Label3.Add(a.index, new QLabel(QString::fromUtf8(a.texto), FrmformulasHelp));
    l->setObjectName(QStringLiteral("Label3"));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    ui::PlaceTwips(l, 120, a.top, 7900, 480);
  }
  lblCerrar = ui::Nombrar(new QLabel(QStringLiteral("X"), FrmformulasHelp), "lblCerrar");
  lblCerrar->setFrameShape(QFrame::Box);
  lblCerrar->setAlignment(Qt::AlignCenter);
  lblCerrar->setAttribute(Qt::WA_TranslucentBackground);
  lblCerrar->setMouseTracking(true);
  ui::PlaceTwips(lblCerrar, 8100, 60, 240, 255);
  FrmformulasHelp->hide();

  Frame3 = ui::Nombrar(new QGroupBox(QStringLiteral(" Decimales para esta lista "), pagina), "Frame3");
  ui::PlaceTwips(Frame3, 12200, 800, 3000, 800);
  TxtDecimales = ui::Nombrar(new QLineEdit(QStringLiteral("2"), Frame3), "TxtDecimales");
  TxtDecimales->setAlignment(Qt::AlignRight);
  ui::PlaceTwips(TxtDecimales, 120, 300, 900, 315);

  lblExt = ui::Nombrar(new QLabel(QStringLiteral("Interface con Listas de Precios Externas"), pagina), "lblExt");
  ui::PlaceTwips(lblExt, 60, 4400, 20700, 255);
  FrmExt = ui::Nombrar(
      new QGroupBox(QStringLiteral(" Ingrese la intrucción SQL de Actualización (Sólo Expertos) "), pagina), "FrmExt");
  ui::PlaceTwips(FrmExt, 60, 4680, 20600, 3000);
  auto* sql = txtFields.Add(14, new QLineEdit(FrmExt));
  sql->setObjectName(QStringLiteral("txtFields"));
  ui::SetTextBoxData(sql, {QStringLiteral("SQL"), QString(), 10000});
  ui::PlaceTwips(sql, 120, 300, 9000, 400);
  TxtResultado = ui::Nombrar(new QPlainTextEdit(FrmExt), "TxtResultado");
  TxtResultado->setReadOnly(true);
  ui::PlaceTwips(TxtResultado, 9300, 300, 11000, 900);
  CmdGuardar = ui::Nombrar(new QPushButton(QStringLiteral("&Guardar Instrucción"), FrmExt), "CmdGuardar");
  ui::PlaceTwips(CmdGuardar, 120, 800, 2200, 380);
  CmdEjecutar = ui::Nombrar(new QPushButton(QStringLiteral("&Ejecutar"), FrmExt), "CmdEjecutar");
  ui::PlaceTwips(CmdEjecutar, 2400, 800, 1400, 380);
  fgd = ui::Nombrar(new ui::FlexGrid(FrmExt), "fgd");
  ui::PlaceTwips(fgd, 120, 1300, 20000, 1600);
}

void FrmTarifario::crearOtrasListas(QWidget* pagina) {
  lblOthersLists = ui::Nombrar(new QLabel(QStringLiteral("Artículos que Integran Otras Listas de Precios"), pagina),
                           "lblOthersLists");
  ui::PlaceTwips(lblOthersLists, 60, 60, 20700, 255);
  Label8 = ui::Nombrar(new QLabel(QStringLiteral("Estos artículos además de estar en la lista de precios seleccionada "
                                             "están en otras listas de precios que también influyen en el maestro "
                                             "de artículos al igual que esta."),
                              pagina),
                   "Label8");
  // Two lines: the explanation is longer than the room beside the button.
  Label8->setWordWrap(true);
  ui::PlaceTwips(Label8, 60, 330, 14000, 450);
  CmdBuscarOtras = ui::Nombrar(new QPushButton(QStringLiteral("&Buscar"), pagina), "CmdBuscarOtras");
  ui::PlaceTwips(CmdBuscarOtras, 14200, 300, 1400, 380);
  MSHFlexGrid1 = ui::Nombrar(new ui::FlexGrid(pagina), "MSHFlexGrid1");
  ui::PlaceTwips(MSHFlexGrid1, 60, 800, 20600, 7000);
}

namespace {

// A label whose text needs more room than designed widens to `ancho` (at
// least its text), and the box beside it moves right by as much as it must,
// keeping its right edge (or its width, for a box too narrow to give any up).
// Returns how far the box moved.
int abrirEtiqueta(QLabel* etiqueta, QWidget* caja, int ancho = 0, bool conservarAncho = false) {
  ancho = std::max(ancho, etiqueta->sizeHint().width());
  if (ancho <= etiqueta->width()) return 0;
  etiqueta->resize(ancho, etiqueta->height());
  const int izquierda = etiqueta->x() + ancho + ui::TwipsToPixels(40);
  const int corrimiento = std::max(0, izquierda - caja->x());
  if (corrimiento == 0) return 0;
  caja->setGeometry(caja->x() + corrimiento, caja->y(),
                    conservarAncho ? caja->width() : std::max(caja->width() - corrimiento, ui::TwipsToPixels(600)),
                    caja->height());
  return corrimiento;
}

}  // namespace

// The designed places are drawn for narrower fonts than this screen's, and
// the class names are the business's own: once the window has its fonts and
// its names, every text gets the room it needs.
void FrmTarifario::ubicarTextos() {
  for (const Campo& c : kCabecera) {
    QLabel* etiqueta = c.index == 0 ? lblIdLista : c.index == 1 ? lblNombre : c.index == 8 ? Label5 : lblGrupo;
    abrirEtiqueta(etiqueta, txtFields[c.index]);
  }
  // The filters' first column keeps its boxes in line.
  int primera = 0;
  for (const Campo& c : kFiltros)
    if (txtFields[c.index]->x() < ui::TwipsToPixels(3900))
      primera = std::max(primera, lblFiltros.value(c.index)->sizeHint().width());
  for (const Campo& c : kFiltros) {
    const bool enPrimera = txtFields[c.index]->x() < ui::TwipsToPixels(3900);
    const int movida = abrirEtiqueta(lblFiltros.value(c.index), txtFields[c.index], enPrimera ? primera : 0, c.index == 25);
    if (c.index == 25 && movida > 0) chkSoloOfertas->move(chkSoloOfertas->x() + movida, chkSoloOfertas->y());
  }
  for (const Campo& c : kCamposFormula) abrirEtiqueta(lblFormulasCampos.value(c.index), txtFields[c.index]);

  // The class boxes in a row, each as wide as its name asks (at least the
  // designed width); those that do not fit go on a second row, and the
  // master-update box under them.
  const int margen = ui::TwipsToPixels(120);
  const int alto = ui::TwipsToPixels(300);
  int x = margen, y = ui::TwipsToPixels(240);
  for (int i = 0; i <= 8; ++i) {
    QCheckBox* box = chkAct[i];
    const int ancho = std::max(ui::TwipsToPixels(1250), box->sizeHint().width());
    if (x > margen && x + ancho > frmAct->width() - margen) {
      x = margen;
      y += alto;
    }
    box->setGeometry(x, y, ancho, alto);
    x += ancho + ui::TwipsToPixels(50);
  }
  ChkActualizaBase->move(ChkActualizaBase->x(), std::max(ui::TwipsToPixels(720), y + ui::TwipsToPixels(420)));
}

void FrmTarifario::conectarControles() {
  connect(UtilCor1, &commandbar::UtilCor::click, this, [this](QString& key) { UtilCor1_click(key); });
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) {
    static int anterior = 0;
    const int previo = anterior;
    anterior = SSTab1->currentIndex();
    SSTab1_Click(previo);
  });
  connect(chkAmpliar, &QCheckBox::toggled, this, [this] { chkAmpliar_Click(); });
  connect(cmdFiltrar, &QPushButton::clicked, this, [this] { cmdFiltrar_Click(); });
  connect(chkRetorno, &QCheckBox::toggled, this, [this] { chkRetorno_Click(); });

  for (QLineEdit* box : txtFields) box->installEventFilter(this);
  txtComentarios->installEventFilter(this);
  TxtDecimales->installEventFilter(this);

  // The bulk operations.
  for (QCheckBox* box : chkAct) {
    const int i = chkAct.IndexOf(box);
    connect(box, &QCheckBox::clicked, this, [this, i] { chkAct_Click(i); });
  }
  connect(ChkActualizaBase, &QCheckBox::toggled, this, [this] { ChkActualizaBase_Click(); });
  connect(ChkConIVa, &QCheckBox::clicked, this, [this] {
    bool cancel = false;
    ChkConIVa_Validate(cancel);
  });
  connect(CmdCosto, &QPushButton::clicked, this, [this] { CmdCosto_Click(); });
  connect(CmdEjecutar, &QPushButton::clicked, this, [this] { CmdEjecutar_Click(); });
  connect(CmdGuardar, &QPushButton::clicked, this, [this] { CmdGuardar_Click(); });
  for (QPushButton* b : CmdOpcion) {
    const int i = CmdOpcion.IndexOf(b);
    connect(b, &QPushButton::clicked, this, [this, i] { CmdOpcion_Click(i); });
  }
  connect(cmdCompletar, &QPushButton::clicked, this, [this] { cmdCompletar_Click(); });
  connect(cmdSubirLista, &QPushButton::clicked, this, [this] { cmdSubirLista_Click(); });
  connect(CmdBuscarOtras, &QPushButton::clicked, this, [this] { CmdBuscarOtras_Click(); });
  connect(CmdExcel, &QPushButton::clicked, this, [this] { CmdExcel_Click(); });
  connect(ImgFormulasHelp, &QToolButton::clicked, this, [this] { ImgFormulasHelp_Click(); });
  lblCerrar->installEventFilter(this);
  FrmformulasHelp->installEventFilter(this);
  connect(CboPlantilla, &QComboBox::activated, this, [this] { CboPlantilla_Click(); });

  // The grid's events. An error a handler does not trap goes to the error
  // dialog under the handler's name: it never leaves the event.
  const auto atrapar = [](const char* rutina, const std::function<void()>& manejador) {
    vb::ErrorProtocol e(tratarError(QString::fromLatin1(rutina)));
    e.run(manejador);
  };
  connect(CvDbGrid1, &CvDbGrid::PaginaCargada, this,
          [this, atrapar](std::int16_t& p) { atrapar("CvDbGrid1_PaginaCargada", [&] { CvDbGrid1_PaginaCargada(p); }); });
  connect(CvDbGrid1, &CvDbGrid::MsFlexGridClick, this,
          [this, atrapar] { atrapar("CvDbGrid1_MsFlexGridClick", [&] { CvDbGrid1_MsFlexGridClick(); }); });
  connect(CvDbGrid1, &CvDbGrid::MsFlexGridDblClick, this,
          [this, atrapar] { atrapar("CvDbGrid1_MsFlexGridDblClick", [&] { CvDbGrid1_MsFlexGridDblClick(); }); });
  connect(CvDbGrid1, &CvDbGrid::MsFlexGridEnterCell, this,
          [this, atrapar] { atrapar("CvDbGrid1_MsFlexGridEnterCell", [&] { CvDbGrid1_MsFlexGridEnterCell(); }); });
  connect(CvDbGrid1, &CvDbGrid::MSFlexGridLeaveCell, this,
          [this, atrapar] { atrapar("CvDbGrid1_MSFlexGridLeaveCell", [&] { CvDbGrid1_MSFlexGridLeaveCell(); }); });
  connect(CvDbGrid1, &CvDbGrid::MsFlexGridGotFocus, this,
          [this, atrapar] { atrapar("CvDbGrid1_MsFlexGridGotFocus", [&] { CvDbGrid1_MsFlexGridGotFocus(); }); });
  connect(CvDbGrid1, &CvDbGrid::MSFlexGridKeyDown, this, [this, atrapar](std::int16_t& k, std::int16_t& s) {
    atrapar("CvDbGrid1_MSFlexGridKeyDown", [&] { CvDbGrid1_MSFlexGridKeyDown(k, s); });
  });
  connect(CvDbGrid1, &CvDbGrid::MSFlexGridKeyPress, this, [this, atrapar](std::int16_t& k) {
    atrapar("CvDbGrid1_MSFlexGridKeyPress", [&] { CvDbGrid1_MSFlexGridKeyPress(k); });
  });
  connect(CvDbGrid1, &CvDbGrid::MSFlexGridMouseDown, this,
          [this, atrapar](std::int16_t& b, std::int16_t& s, float& x, float& y) {
            atrapar("CvDbGrid1_MSFlexGridMouseDown", [&] { CvDbGrid1_MSFlexGridMouseDown(b, s, x, y); });
          });
  connect(CvDbGrid1, &CvDbGrid::MSFlexGridRowColChange, this,
          [this, atrapar] { atrapar("CvDbGrid1_MSFlexGridRowColChange", [&] { CvDbGrid1_MSFlexGridRowColChange(); }); });
  connect(CvDbGrid1, &CvDbGrid::txtEditGotFocus, this,
          [this, atrapar] { atrapar("CvDbGrid1_txtEditGotFocus", [&] { CvDbGrid1_txtEditGotFocus(); }); });
  connect(CvDbGrid1, &CvDbGrid::txtEditLostFocus, this,
          [this, atrapar] { atrapar("CvDbGrid1_txtEditLostFocus", [&] { CvDbGrid1_txtEditLostFocus(); }); });
  connect(CvDbGrid1, &CvDbGrid::txtEditKeyDown, this, [this, atrapar](std::int16_t& k, std::int16_t& s) {
    atrapar("CvDbGrid1_txtEditKeyDown", [&] { CvDbGrid1_txtEditKeyDown(k, s); });
  });
  connect(CvDbGrid1, &CvDbGrid::txtEditKeyPress, this, [this, atrapar](std::int16_t& k) {
    atrapar("CvDbGrid1_txtEditKeyPress", [&] { CvDbGrid1_txtEditKeyPress(k); });
  });
}
