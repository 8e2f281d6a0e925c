// The controls of the article master window with their design values, and
// the connection of their signals to the handlers. Places are in twips.
#include "articles/widgets/frmMA_Articulos.h"

#include "commandbar/widgets/UtilCor.h"
#include "config/widgets/EstiloFormulario.h"
#include "grid/widgets/CvDbGrid.h"
#include "lookup/widgets/BusquedaCodigo.h"
#include "commandbar/widgets/UtilCor.h"
#include "config/widgets/EstiloFormulario.h"
#include "grid/widgets/CvDbGrid.h"
#include "lookup/widgets/BusquedaCodigo.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// Every bound box: data field, look-up table and longest text.
const VentanaArticulo::CampoDiseno kCampos[] = {
    {0, "IdArticulo", "V_ma_articulos", 25},
    {1, "descripcion", "", 100},
    {2, "CodigoBarra", "", 25},
    {3, "IdRubro", "v_ta_rubros", 4},
    {4, "IdTipo", "V_ta_tipoarticulo", 4},
    {5, "PuntoPedido", "", 0},
    {6, "CuentaProveedor", "vt_proveedores", 15},
    {7, "IdUnidad", "V_ta_unidad", 4},
    {8, "Costo", "", 0},
    {9, "Impuestos", "", 0},
    {10, "precio1", "", 0},
    {11, "precio2", "", 0},
    {12, "precio3", "", 0},
    {13, "precio4", "", 0},
    {14, "precio5", "", 0},
    {15, "PuntoMaximo", "", 0},
    {16, "Notas", "", 0},
    {17, "PoliticaPrecios", "V_ta_PoliticaPrecios", 0},
    {18, "TasaIVA", "", 0},
    {19, "RutaImagen", "", 100},
    {20, "Observaciones", "", 0},
    {21, "CuentaContable", "MA_CUENTAS", 15},
    {22, "CuentaContableC", "MA_CUENTAS", 15},
    {23, "IdFamilia", "V_TA_FAMILIAS", 15},
    {24, "UD_CPRA", "V_ta_unidad", 4},
    {25, "UD_STOCK", "V_ta_unidad", 4},
    {26, "CodigoBarraDun", "", 25},
    {27, "UD_Tte", "V_ta_unidad", 4},
    {28, "DescripAbrev", "", 100},
    {29, "CostoInsumos", "", 4},
    {30, "precio6", "", 0},
    {31, "precio7", "", 0},
    {32, "UTILIDAD", "", 0},
    {33, "IdCategoria", "V_TA_CATEGORIAarticulo", 0},
    {34, "CodigoBarra4", "", 25},
    {35, "UMCB4", "V_ta_unidad", 4},
    {36, "CodigoBarra2", "", 25},
    {37, "UMCB2", "V_ta_unidad", 4},
    {38, "CodigoBarra3", "", 25},
    {39, "UMCB3", "V_ta_unidad", 4},
    {40, "CodigoBarra1", "", 25},
    {41, "UMCB1", "V_ta_unidad", 4},
    {42, "Kilos", "", 0},
    {43, "M3", "", 0},
    {44, "precio8", "", 0},
    {45, "Dto1", "", 0},
    {46, "Dto2", "", 0},
    {47, "Dto3", "", 0},
    {48, "Dto4", "", 0},
    {49, "Dto5", "", 0},
    {50, "Rec1", "", 0},
    {51, "Rec2", "", 0},
    {52, "Rec3", "", 0},
    {53, "Presentacion", "", 100},
    {54, "CodigoArtProveedor", "", 15},
    {55, "Ancho", "", 0},
    {56, "Espesor", "", 0},
    {57, "Largo", "", 0},
    {58, "Utl_P1", "", 0},
    {59, "Utl_P2", "", 0},
    {60, "Utl_P3", "", 0},
    {61, "Utl_P4", "", 0},
    {62, "Utl_P5", "", 0},
    {63, "Utl_P6", "", 0},
    {64, "Utl_P7", "", 0},
    {65, "Utl_P8", "", 0},
    {66, "ITC", "", 0},
    {67, "Ubicacion_Habitual", "", 15},
    {68, "Procedencia", "", 15},
    {69, "URL1", "", 100},
    {70, "FhUltimoCosto", "", 0},
    {71, "FhAlta", "", 0},
    {72, "NLCCuentaProveedor", "vt_proveedores", 15},
    {73, "NLCCodigoArt", "", 25},
    {74, "NLCCosto", "", 0},
};

const VentanaArticulo::ParDiseno kFlags[] = {
    {"Suspendido", "De Baja / Bloqueado"},
    {"UsaSerie", "Usa Nº Serie"},
    {"UsaLote", "Usa Lote"},
    {"Exento", "Es Exento de IVA"},
    {"Perecedero", "Perecedero"},
    {"Pesable", "Producto para Balanza"},
    {"SuspendidoV", "Bloquear para Ventas"},
    {"SuspendidoC", "Bloquear para Compras"},
    {"UsaTalle", "Usa Talle"},
    {"PideMedidas", "Pide Medidas"},
    {"EnComodato", "En Comodato"},
    {"PideEquivalencia", "Pide Equivalencia"},
    {"NO_CONTROLA_STOCK", "NO Controla Stock"},
    {"InsertaObserv", "Insertar al cargar un presupuesto"},
    {"url1", "Mostrar en tienda web"},
};

// The description labels: the coded field they describe and the column shown.
const VentanaArticulo::ParDiseno kDescripciones[] = {
    {"IdTipo", "descripcion"},        {"IdRubro", "Descripcion"},         {"IdUnidad", "descripcion"},
    {"CuentaProveedor", "Razon_Social"}, {"PoliticaPrecios", "descripcion"}, {"CuentaContable", "Descripcion"},
    {"CuentaContableC", "Descripcion"}, {"IdFamilia", "Descripcion"},      {"UD_CPRA", "descripcion"},
    {"UD_STOCK", "descripcion"},      {"UD_TTE", "descripcion"},          {"UMCB4", "Descripcion"},
    {"UMCB2", "Descripcion"},         {"UMCB3", "Descripcion"},           {"UMCB1", "Descripcion"},
};

constexpr int kFila = 345;  // one row of boxes
constexpr int kAlto = 300;  // a box's height

}  // namespace

QLineEdit* frmMA_Articulos::campo(int index, QWidget* padre, int left, int top, int width, const char* caption,
                                  int captionWidth) {
  QLineEdit* box = txtFields[index];
  box->setParent(padre);
  if (caption) {
    auto* etiqueta = lblLabels.Add(index, new QLabel(QString::fromUtf8(caption), padre));
    // Captions are found by the index of their box; a data field would make
    // the clearing of the window blank them.
    etiqueta->setObjectName(QStringLiteral("lblLabels"));
    const int ancho = captionWidth > 0 ? captionWidth : 1700;
    ui::PlaceTwips(etiqueta, left, top + 30, ancho, 255);
    left += ancho + 60;
  }
  ui::PlaceTwips(box, left, top, width, kAlto);
  box->show();
  return box;
}

void frmMA_Articulos::crearControles() {
  setObjectName(QStringLiteral("frmMA_Articulos"));
  setWindowTitle(QStringLiteral("Maestro de Articulos"));
  // A fixed-size dialog frame without minimise or maximise buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  creaCampos(kCampos);
  creaMarcas(kFlags);
  creaDescripciones(kDescripciones);

  UtilCor1 = ui::Nombrar(new commandbar::UtilCor(this), "UtilCor1");
  disenoBarra();
  lbltitulo = ui::Nombrar(new QLabel(QStringLiteral("Actualizacion de articulos"), this), "lbltitulo");
  QFont grande = lbltitulo->font();
  grande.setBold(true);
  grande.setPointSize(grande.pointSize() + 3);
  lbltitulo->setFont(grande);
  lbltitulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Code and description over as many lines as the space above the picture
  // holds (AjustaTitulo makes a long one smaller).
  lbltitulo->setWordWrap(true);
  ui::PlaceTwips(lbltitulo, 12000, 40, 3800, 1120);

  SSTab1 = ui::Nombrar(new QTabWidget(this), "SSTab1");
  const char* tabs1[] = {"&Datos Generales", "&Observaciones", "Datos", "Listas ", "&Insumos", "&Planilla"};
  QWidget* paginas[6];
  for (int i = 0; i < 6; ++i) {
    paginas[i] = new QWidget;
    SSTab1->addTab(paginas[i], QString::fromUtf8(tabs1[i]));
  }
  ui::PlaceTwips(SSTab1, 60, 900, 11900, 9800);
  crearDatosGenerales(paginas[0]);
  crearObservaciones(paginas[1]);
  crearDatos(paginas[2]);
  crearListas(paginas[3]);
  crearInsumos(paginas[4]);
  crearPanelImagen();

  // The article list lies on the window, over the tabs, while tab 5 is shown.
  CvDbGrid1 = ui::Nombrar(new CvDbGrid(this), "CvDbGrid1");
  CvDbGrid1->setPrimaryKey(QStringLiteral("ID"));
  CvDbGrid1->setPageSize(4000);
  CvDbGrid1->setColumnas(false);
  CvDbGrid1->setFormatDate(103);
  CvDbGrid1->setAutoFillBackground(true);
  CvDbGrid1->hide();

  // The code-search pop-up, laid over the focused coded box while it is used.
  BusquedaCodigo1 = ui::Nombrar(new lookup::BusquedaCodigo(this), "BusquedaCodigo1");
  BusquedaCodigo1->hide();

  CmdBaseMaestra = ui::Nombrar(new QPushButton(QStringLiteral("CARGA RAPIDA"), this), "CmdBaseMaestra");
  CmdBaseMaestra->setToolTip(
      QStringLiteral("Busca base de datos de codigos de barra Maestra- Requiere conexion a internet"));
  CmdBaseMaestra->hide();

  sbStatusBar = ui::Nombrar(new QFrame(this), "sbStatusBar");
  CrearPanelesBarraEstado(sbStatusBar);
  ui::PlaceTwips(sbStatusBar, 0, 10750, 15900, 300);

  // Boxes that no page took stay hidden (none should).
  for (QLineEdit* box : txtFields)
    if (box->parentWidget() == this) box->hide();
  resize(ui::TwipsToPixels(QSize(15900, 11050)));
  setFixedSize(size());
  ordenDeFoco();
  conectarControles();
  conectarDetalle();
  conectarPrecios();
}

// Enter and Tab go through the boxes as they are read on screen: down the
// left column of each page, across a row of boxes, then the column of flags
// at its right and the controls below. Boxes created in another order (by
// their index) would otherwise be visited in that order.
void frmMA_Articulos::ordenDeFoco() {
  QList<QWidget*> orden;
  const auto cajas = [&](std::initializer_list<int> indices) {
    for (int i : indices) orden << txtFields[i];
  };
  // Datos Generales.
  cajas({0, 1, 28, 53, 6, 4, 7, 3, 23, 54, 67, 5, 15, 68, 42, 43, 21, 22, 56, 55, 57});
  orden << dpdTalle << dpdColor << dpdSexo;
  for (int i : {0, 6, 7, 1, 2, 4}) orden << ChkFields[i];
  orden << TxtDiasCaducidad;
  for (int i : {5, 8, 9, 10, 11, 12, 14}) orden << ChkFields[i];
  orden << cmdTalles;
  // Precios: the taxes beside the cost come before it (the tab starts there
  // when the cost is locked), so that Enter goes from the cost down its
  // column: the policy, VAT and margin; then each class's price and markup,
  // the discounts and surcharges, and what lies below.
  cajas({9, 66, 8, 17, 18});
  orden << ChkFields[3];
  cajas({32});
  orden << ChkRespetaPorcentaje;
  const int precios[] = {10, 11, 12, 13, 14, 30, 31, 44};
  for (int k = 0; k < 8; ++k) orden << txtFields[precios[k]] << txtFields[58 + k];
  cajas({45, 46, 47, 48, 49, 50, 51, 52});
  orden << TxtCondicionMayor << TxtCondicionClase << TxtCondicionMayor1 << TxtCondicionClase1 << CmbMoneda
        << CmdCotizar << ChkIVA0;
  cajas({70, 71, 33});
  // Mas Datos: each unit with its coefficient, then the barcodes.
  orden << txtFields[24] << TxtCoeficiente[0] << txtFields[25] << TxtCoeficiente[1] << txtFields[27]
        << TxtCoeficiente[2] << txtFields[35] << txtCoefEAN[0] << MSFlexGrid5 << txtFields[2] << cmdDV
        << txtFields[26];
  orden << txtFields[40] << txtFields[41] << txtCoefEAN[3] << txtFields[36] << txtFields[37] << txtCoefEAN[1]
        << txtFields[38] << txtFields[39] << txtCoefEAN[2];
  // Below the inner tabs of the first page.
  orden << ChkLimpiar << CmdArtSimilares << CmdUnidadesDeMedida << CmdAumentoGlobal;
  // Observaciones.
  cajas({16, 20, 19, 69});
  orden << CmdAbrirURL << ChkFields[13];
  // Listas: the new purchase list's boxes.
  cajas({72, 73, 74});
  for (int i = 1; i < orden.size(); ++i) QWidget::setTabOrder(orden[i - 1], orden[i]);
}

void frmMA_Articulos::disenoBarra() {
  UtilCor1->LoadMasterWindowItems();
  ui::PlaceTwips(UtilCor1, 0, 0, 11900, 855);
}

void frmMA_Articulos::crearPanelImagen() {
  PicLogo = ui::Nombrar(new QFrame(this), "PicLogo");
  PicLogo->setFrameShape(QFrame::StyledPanel);
  ui::PlaceTwips(PicLogo, 12050, 1200, 3750, 3300);
  imglogo = ui::Nombrar(new QLabel(PicLogo), "imglogo");
  imglogo->setAlignment(Qt::AlignCenter);
  imglogo->setScaledContents(false);
  ui::PlaceTwips(imglogo, 30, 30, 3690, 3240);
  struct Boton {
    QPushButton** destino;
    const char* nombre;
    const char* caption;
  };
  const Boton botones[] = {
      {&CmdVerImagenes, "CmdVerImagenes", "Ver Imagenes"}, {&CmdSubirCarrito, "CmdSubirCarrito", "Subir Carrito"},
      {&CmdDescargar, "CmdDescargar", "Descargar"},        {&CmdAbrirImagen, "CmdAbrirImagen", "Abrir"},
      {&CmdBuscarImagen, "CmdBuscarImagen", "Buscar"},     {&CmdPegar, "CmdPegar", "PEGAR"},
      {&CmdBorrarImagen, "CmdBorrarImagen", "Borrar"},     {&CmdGoogle, "CmdGoogle", "Buscar en Google"},
      {&CmdCopiarImagen, "CmdCopiarImagen", "Copiar a otros articulos"},
  };
  int n = 0;
  for (const Boton& b : botones) {
    *b.destino = ui::Nombrar(new QPushButton(QLatin1String(b.caption), this), b.nombre);
    const bool ancho = n >= 7;
    const int fila = n < 7 ? n / 2 : 4 + (n - 7);
    ui::PlaceTwips(*b.destino, ancho || n % 2 == 0 ? 12050 : 13950, 4600 + fila * 420, ancho ? 3750 : 1850, 380);
    ++n;
  }
  txtCodigoBarra = ui::Nombrar(new QLineEdit(this), "txtCodigoBarra");
  ui::SetTextBoxData(txtCodigoBarra, {QStringLiteral("CodigoBarra"), QString(), 25});
  ui::PlaceTwips(txtCodigoBarra, 12050, 7200, 3750, kAlto);
  lblDescargaImagen = ui::Nombrar(new QLabel(QStringLiteral("Para descargar una imagen debe tener el codigo de barra"), this),
                              "lblDescargaImagen");
  lblDescargaImagen->setWordWrap(true);
  ui::PlaceTwips(lblDescargaImagen, 12050, 7550, 3750, 500);
}

void frmMA_Articulos::crearDatosGenerales(QWidget* pagina) {
  SSTab2 = ui::Nombrar(new QTabWidget(pagina), "SSTab2");
  ui::PlaceTwips(SSTab2, 60, 60, 11700, 8800);
  auto* general = new QWidget;
  auto* precios = new QWidget;
  auto* mas = new QWidget;
  SSTab2->addTab(general, QStringLiteral("Datos &Generales"));
  SSTab2->addTab(precios, QStringLiteral("Precios  (F12)"));
  SSTab2->addTab(mas, QStringLiteral("Mas Datos"));
  crearGeneral(general);
  crearPrecios(precios);
  crearMasDatos(mas);

  LblUsuario = ui::Nombrar(new QLabel(pagina), "LblUsuario");
  QPalette rojo = LblUsuario->palette();
  rojo.setColor(QPalette::WindowText, Qt::red);
  LblUsuario->setPalette(rojo);
  QFont negrita = LblUsuario->font();
  negrita.setBold(true);
  LblUsuario->setFont(negrita);
  ui::PlaceTwips(LblUsuario, 60, 8950, 3700, 255);
  ChkLimpiar = ui::Nombrar(new QCheckBox(QStringLiteral("&Mantener valores"), pagina), "ChkLimpiar");
  ChkLimpiar->setChecked(true);
  ui::PlaceTwips(ChkLimpiar, 3800, 8920, 2300, 300);
  CmdArtSimilares = ui::Nombrar(new QPushButton(QStringLiteral("Art Similares"), pagina), "CmdArtSimilares");
  ui::PlaceTwips(CmdArtSimilares, 6150, 8900, 1600, 360);
  CmdUnidadesDeMedida =
      ui::Nombrar(new QPushButton(QStringLiteral("Unidades de &Medida"), pagina), "CmdUnidadesDeMedida");
  ui::PlaceTwips(CmdUnidadesDeMedida, 7800, 8900, 2150, 360);
  CmdAumentoGlobal = ui::Nombrar(new QPushButton(QStringLiteral("Aumento &Global"), pagina), "CmdAumentoGlobal");
  CmdAumentoGlobal->setEnabled(false);
  ui::PlaceTwips(CmdAumentoGlobal, 10000, 8900, 1700, 360);
}

void frmMA_Articulos::crearGeneral(QWidget* pagina) {
  FrmGeneral = ui::Nombrar(new QGroupBox(pagina), "FrmGeneral");
  ui::PlaceTwips(FrmGeneral, 60, 60, 11500, 8300);
  QWidget* g = FrmGeneral;
  const int L = 120;
  int top = 200;
  campo(0, g, L, top, 2700, "Código Interno:");
  lblNombreArticulo = lblLabels[0];
  lblNombreArticulo->setObjectName(QStringLiteral("lblNombreArticulo"));
  ToolbarCodigo = ui::Nombrar(new QToolBar(g), "ToolbarCodigo");
  QAction* hueco = ToolbarCodigo->addAction(QStringLiteral("Hueco"));
  hueco->setObjectName(QStringLiteral("1"));
  hueco->setToolTip(QStringLiteral("Buscar hueco en numeración"));
  ToolbarCodigo->addSeparator();
  QAction* ficha = ToolbarCodigo->addAction(QStringLiteral("Ficha"));
  ficha->setObjectName(QStringLiteral("3"));
  ficha->setToolTip(QStringLiteral("Consulta de Ficha de Stock del Articulo"));
  ui::PlaceTwips(ToolbarCodigo, 4700, top - 30, 1800, 360);
  top += kFila;
  campo(1, g, L, top, 5900, "Descripción:");
  top += kFila;
  campo(28, g, L, top, 5900, "Abreviada:");
  top += kFila;
  campo(53, g, L, top, 5900, "Presentacion:");
  top += kFila;
  const struct {
    int box;
    int desc;
    const char* caption;
  } codificados[] = {{6, 3, "Proveedor:"}, {4, 0, "Marca"},     {7, 2, "Unid de Medida:"},
                     {3, 1, "Rubro:"},     {23, 7, "Familia:"}};
  for (const auto& c : codificados) {
    campo(c.box, g, L, top, 1300, c.caption);
    lblDesc[c.desc]->setParent(g);
    ui::PlaceTwips(lblDesc[c.desc], L + 1760 + 1420, top + 30, 4200, 255);
    lblDesc[c.desc]->show();
    top += kFila;
  }
  lbRubro = lblLabels[3];
  lbRubro->setObjectName(QStringLiteral("lbRubro"));
  campo(54, g, L, top, 1900, "Codigo Proveedor:");
  campo(67, g, 4100, top, 1300, "Ubicacion  ", 1000);
  top += kFila;
  campo(5, g, L, top, 1100, "Stock Mínimo :");
  campo(15, g, 3300, top, 1100, "Stock Máximo:", 1400);
  top += kFila;
  campo(68, g, L, top, 1900, "Procedencia");
  top += kFila;
  campo(42, g, L, top, 1100, "Kilos");
  campo(43, g, 3300, top, 1100, "M3", 600);
  top += kFila;

  // The status and behaviour flags, in a column at the right.
  int fila = 0;
  for (int i : {0, 6, 7, 1, 2, 4, 5, 8, 9, 10, 11, 12, 14}) {
    QCheckBox* box = ChkFields[i];
    box->setParent(g);
    ui::PlaceTwips(box, 7900, 200 + fila * 320, 3400, 300);
    box->show();
    ++fila;
  }
  ChkFields[8]->hide();  // sizes go through their own tab
  TxtDiasCaducidad = ui::Nombrar(new QLineEdit(g), "TxtDiasCaducidad");
  TxtDiasCaducidad->setToolTip(QStringLiteral("Dias hasta el vencimiento"));
  ui::PlaceTwips(TxtDiasCaducidad, 9900, 200 + 5 * 320, 1400, kAlto);
  cmdTalles = ui::Nombrar(new QPushButton(QStringLiteral("Talles / Colores"), g), "cmdTalles");
  ui::PlaceTwips(cmdTalles, 7900, 200 + fila * 320 + 60, 2400, 380);

  SSTab3 = ui::Nombrar(new QTabWidget(g), "SSTab3");
  ui::PlaceTwips(SSTab3, L, top + 120, 11200, 2100);
  auto* cuentas = new QWidget;
  auto* talle = new QWidget;
  auto* medidas = new QWidget;
  SSTab3->addTab(cuentas, QStringLiteral("&Imputación Contable"));
  SSTab3->addTab(talle, QStringLiteral("Usa Talle"));
  SSTab3->addTab(medidas, QStringLiteral("Pide Medidas"));
  campo(21, cuentas, 120, 120, 1800, "Ventas", 900);
  lblDesc[5]->setParent(cuentas);
  ui::PlaceTwips(lblDesc[5], 3000, 150, 6000, 255);
  campo(22, cuentas, 120, 120 + kFila, 1800, "Compras", 900);
  lblDesc[6]->setParent(cuentas);
  ui::PlaceTwips(lblDesc[6], 3000, 150 + kFila, 6000, 255);
  const struct {
    QComboBox** destino;
    const char* nombre;
    const char* caption;
  } combos[] = {{&dpdTalle, "dpdTalle", "Talle"}, {&dpdColor, "dpdColor", "Color"}, {&dpdSexo, "dpdSexo", "Sexo"}};
  int n = 0;
  for (const auto& c : combos) {
    auto* etiqueta = new QLabel(QLatin1String(c.caption), talle);
    ui::PlaceTwips(etiqueta, 120 + n * 3600, 120, 3400, 255);
    *c.destino = ui::Nombrar(new QComboBox(talle), c.nombre);
    ui::PlaceTwips(*c.destino, 120 + n * 3600, 400, 3400, 315);
    ++n;
  }
  campo(56, medidas, 120, 120, 1200, "Espesor", 900);
  campo(55, medidas, 2500, 120, 1200, "Ancho", 700);
  campo(57, medidas, 4600, 120, 1200, "Largo ML", 900);
}

void frmMA_Articulos::crearPrecios(QWidget* pagina) {
  FrmPrecios = ui::Nombrar(new QGroupBox(pagina), "FrmPrecios");
  ui::PlaceTwips(FrmPrecios, 60, 60, 11500, 8300);
  QWidget* p = FrmPrecios;
  lblPreciosIva = ui::Nombrar(new QLabel(QStringLiteral("Todos los precios de venta informados incluyen IVA"), p),
                          "lblPreciosIva");
  lblPreciosIva->setStyleSheet(QStringLiteral("color: #0000C0; background-color: #E0E0E0;"));
  lblPreciosIva->hide();
  ui::PlaceTwips(lblPreciosIva, 120, 150, 7000, 255);
  int top = 480;
  campo(8, p, 120, top, 1500, "Costo:", 1800);
  campo(9, p, 3500, top, 1200, "Impuestos:", 1000);
  campo(66, p, 6000, top, 1000, "ITC:", 500);
  top += kFila;
  campo(17, p, 120, top, 1500, "Politica de Precios", 1800);
  lblDesc[4]->setParent(p);
  ui::PlaceTwips(lblDesc[4], 3500, top + 30, 3400, 255);
  top += kFila;
  campo(18, p, 120, top, 1500, "Alicuota de IVA", 1800);
  ChkFields[3]->setParent(p);
  ui::PlaceTwips(ChkFields[3], 3500, top, 2800, 300);
  ChkFields[3]->show();
  top += kFila;
  lblUtilidad = ui::Nombrar(new QLabel(QStringLiteral("Utilidad (Mark UP) "), p), "lblUtilidad");
  campo(32, p, 120, top, 1500);
  ui::PlaceTwips(lblUtilidad, 120, top + 30, 1800, 255);
  ui::PlaceTwips(txtFields[32], 1980, top, 1500, kAlto);
  ChkRespetaPorcentaje =
      ui::Nombrar(new QCheckBox(QStringLiteral("Precios segun porcentajes sobre costo"), p), "ChkRespetaPorcentaje");
  ui::PlaceTwips(ChkRespetaPorcentaje, 3500, top, 5000, 300);
  top += kFila + 120;

  // The eight classes: name, price, margin, net of VAT.
  const int precios[] = {10, 11, 12, 13, 14, 30, 31, 44};
  for (int i = 0; i < 8; ++i) {
    auto* nombre = lblClase.Add(i, new QLabel(QStringLiteral("%1: ").arg(i + 1), p));
    nombre->setObjectName(QStringLiteral("lblClase"));
    ui::PlaceTwips(nombre, 120, top + i * kFila + 30, 2300, 255);
    campo(precios[i], p, 2480, top + i * kFila, 1500);
    campo(58 + i, p, 4040, top + i * kFila, 900);
    auto* neto = lblPrecioSinIVA.Add(i + 1, new QLabel(p));
    neto->setObjectName(QStringLiteral("lblPrecioSinIVA"));
    ui::PlaceTwips(neto, 5000, top + i * kFila + 30, 1800, 255);
  }
  // Discounts and surcharges, beside the classes.
  lblDescuentos = ui::Nombrar(new QLabel(QStringLiteral("Descuentos %."), p), "lblDescuentos");
  ui::PlaceTwips(lblDescuentos, 7000, top + 30, 1300, 255);
  for (int i = 0; i < 5; ++i) campo(45 + i, p, 8400 + (i % 3) * 1000, top + (i / 3) * kFila, 900);
  lblRecargos = ui::Nombrar(new QLabel(QStringLiteral("Recargos    %."), p), "lblRecargos");
  ui::PlaceTwips(lblRecargos, 7000, top + 2 * kFila + 30, 1300, 255);
  for (int i = 0; i < 3; ++i) campo(50 + i, p, 8400 + i * 1000, top + 2 * kFila, 900);

  // Conditional prices: from a quantity, the class that applies.
  auto* condicion = new QLabel(QStringLiteral("Precio condicional: desde cantidad / clase"), p);
  ui::PlaceTwips(condicion, 7000, top + 3 * kFila + 90, 4300, 255);
  TxtCondicionMayor = ui::Nombrar(new QLineEdit(p), "TxtCondicionMayor");
  TxtCondicionClase = ui::Nombrar(new QLineEdit(p), "TxtCondicionClase");
  TxtCondicionMayor1 = ui::Nombrar(new QLineEdit(p), "TxtCondicionMayor1");
  TxtCondicionClase1 = ui::Nombrar(new QLineEdit(p), "TxtCondicionClase1");
  ui::PlaceTwips(TxtCondicionMayor, 7000, top + 4 * kFila + 60, 1000, kAlto);
  ui::PlaceTwips(TxtCondicionClase, 8060, top + 4 * kFila + 60, 600, kAlto);
  ui::PlaceTwips(TxtCondicionMayor1, 8900, top + 4 * kFila + 60, 1000, kAlto);
  ui::PlaceTwips(TxtCondicionClase1, 9960, top + 4 * kFila + 60, 600, kAlto);

  auto* moneda = new QLabel(QStringLiteral("Moneda"), p);
  ui::PlaceTwips(moneda, 7000, top + 5 * kFila + 120, 900, 255);
  CmbMoneda = ui::Nombrar(new QComboBox(p), "CmbMoneda");
  ui::PlaceTwips(CmbMoneda, 7900, top + 5 * kFila + 90, 2300, 315);
  CmdCotizar = ui::Nombrar(new QPushButton(QStringLiteral("Cotizar"), p), "CmdCotizar");
  ui::PlaceTwips(CmdCotizar, 10260, top + 5 * kFila + 90, 1100, 330);
  for (int i = 0; i < 2; ++i) {
    auto* l = LBLMONEDAPESOS.Add(i, new QLabel(p));
    l->setObjectName(QStringLiteral("LBLMONEDAPESOS"));
    ui::PlaceTwips(l, 7000 + i * 2200, top + 6 * kFila + 120, 2100, 255);
    l->hide();
  }
  ChkIVA0 = ui::Nombrar(new QCheckBox(QStringLiteral("IVA 0 Consumidor Final"), p), "ChkIVA0");
  ui::PlaceTwips(ChkIVA0, 7000, top + 7 * kFila + 90, 3000, 300);

  top += 8 * kFila + 180;
  campo(70, p, 120, top, 2200, " Ultimo Costo", 1600);
  campo(71, p, 4200, top, 2200, " Alta", 600);
  top += kFila;
  campo(33, p, 120, top, 5800, "Categorías:", 1600);
  txtFields[33]->setMinimumHeight(ui::TwipsToPixels(kAlto));
}

void frmMA_Articulos::crearMasDatos(QWidget* pagina) {
  QWidget* m = pagina;
  const struct {
    int box;
    int desc;
    const char* caption;
  } unidades[] = {{24, 8, "Compra:"}, {25, 9, "Stock:"}, {27, 10, "Pedido/Tte"}, {35, 11, "Venta:"}};
  int top = 160;
  int n = 0;
  for (const auto& u : unidades) {
    campo(u.box, m, 120, top, 800, u.caption, 1100);
    lblDesc[u.desc]->setParent(m);
    ui::PlaceTwips(lblDesc[u.desc], 2200, top + 30, 2600, 255);
    QLineEdit* coef = nullptr;
    if (n < 3) {
      coef = TxtCoeficiente.Add(n, new QLineEdit(QStringLiteral("0.00"), m));
      coef->setObjectName(QStringLiteral("TxtCoeficiente"));
      ui::SetDataField(coef, QLatin1String(std::array{"CoefCpra", "CoefStk", "CoefTTe"}[n]));
    } else {
      coef = txtCoefEAN.Add(0, new QLineEdit(QStringLiteral("0.00"), m));
      coef->setObjectName(QStringLiteral("txtCoefEAN"));
      ui::SetDataField(coef, QStringLiteral("CoefEAN4"));
      coef->setMaxLength(4);
    }
    coef->setAlignment(Qt::AlignRight);
    ui::PlaceTwips(coef, 4900, top, 900, kAlto);
    top += kFila;
    ++n;
  }
  auto* personalizados = new QLabel(QStringLiteral("Atributos personalizados"), m);
  ui::PlaceTwips(personalizados, 6200, 160, 5000, 255);
  MSFlexGrid5 = ui::Nombrar(new ui::FlexGrid(m), "MSFlexGrid5");
  ui::PlaceTwips(MSFlexGrid5, 6200, 440, 5200, 3000);
  txtEdit = ui::Nombrar(new QLineEdit(MSFlexGrid5->viewport()), "txtEdit");
  txtEdit->setFrame(false);
  txtEdit->setStyleSheet(QStringLiteral("background-color: #FFFFD0;"));
  txtEdit->hide();

  FrmCodigosBarra = ui::Nombrar(new QGroupBox(QStringLiteral("Códigos de Barra"), m), "FrmCodigosBarra");
  ui::PlaceTwips(FrmCodigosBarra, 120, 3600, 11300, 3000);
  QWidget* b = FrmCodigosBarra;
  campo(2, b, 120, 300, 2600, "Código de Barras EAN 13 ", 2400);
  cmdDV = ui::Nombrar(new QPushButton(QStringLiteral("DV"), b), "cmdDV");
  ui::PlaceTwips(cmdDV, 5240, 290, 600, 320);
  campo(26, b, 6000, 300, 2600, "DUN14", 800);
  const struct {
    int codigo;
    int unidad;
    int desc;
    int coef;
  } otros[] = {{40, 41, 14, 3}, {36, 37, 12, 1}, {38, 39, 13, 2}};
  int fila = 0;
  for (const auto& o : otros) {
    const int t = 300 + (fila + 1) * 420;
    campo(o.codigo, b, 120, t, 2600, "Código alternativo", 2400);
    campo(o.unidad, b, 5240, t, 800);
    lblDesc[o.desc]->setParent(b);
    ui::PlaceTwips(lblDesc[o.desc], 6100, t + 30, 2450, 255);
    auto* coef = txtCoefEAN.Add(o.coef, new QLineEdit(QStringLiteral("0.00"), b));
    coef->setObjectName(QStringLiteral("txtCoefEAN"));
    ui::SetDataField(coef, QStringLiteral("CoefEAN%1").arg(fila + 1));
    coef->setMaxLength(4);
    coef->setAlignment(Qt::AlignRight);
    ui::PlaceTwips(coef, 8600, t, 900, kAlto);
    ++fila;
  }
  campo(34, b, 120, 300 + 4 * 420, 2600);
  txtFields[34]->hide();
}

void frmMA_Articulos::crearObservaciones(QWidget* pagina) {
  campo(16, pagina, 120, 450, 11300);
  auto* notas = new QLabel(QStringLiteral("Especificaciones de Calidad / Recepcion"), pagina);
  ui::PlaceTwips(notas, 120, 150, 6000, 255);
  txtFields[16]->setMinimumHeight(ui::TwipsToPixels(1800));
  ui::PlaceTwips(txtFields[16], 120, 450, 11300, 1800);
  auto* obs = new QLabel(QStringLiteral("Observaciones"), pagina);
  ui::PlaceTwips(obs, 120, 2400, 6000, 255);
  campo(20, pagina, 120, 2700, 11300);
  ui::PlaceTwips(txtFields[20], 120, 2700, 11300, 1800);
  campo(19, pagina, 120, 4700, 7100, "Ubicacion de la Imagen", 3300);
  campo(69, pagina, 120, 5100, 7100, "Información del producto en la web", 3300);
  lblURL = lblLabels[69];
  lblURL->setObjectName(QStringLiteral("lblURL"));
  CmdAbrirURL = ui::Nombrar(new QPushButton(QStringLiteral("Abrir"), pagina), "CmdAbrirURL");
  ui::PlaceTwips(CmdAbrirURL, 10700, 5090, 900, 330);
  ChkFields[13]->setParent(pagina);
  ui::PlaceTwips(ChkFields[13], 120, 5550, 4500, 300);
  ChkFields[13]->show();
}

void frmMA_Articulos::crearDatos(QWidget* pagina) {
  CmdPreciosHis =
      ui::Nombrar(new QPushButton(QStringLiteral("Cargar historial de precios >>>"), pagina), "CmdPreciosHis");
  ui::PlaceTwips(CmdPreciosHis, 120, 120, 3200, 380);
  MSFlexGrid1 = ui::Nombrar(new ui::FlexGrid(pagina), "MSFlexGrid1");
  ui::PlaceTwips(MSFlexGrid1, 120, 560, 11500, 4200);
  TbarDocumentos = ui::Nombrar(new QToolBar(pagina), "TbarDocumentos");
  for (const char* texto : {"Agregar Documento", "Eliminar Documento", "Ejecutar Documento", "Agregar Observaciones"})
    TbarDocumentos->addAction(QLatin1String(texto))->setObjectName(QLatin1String(texto));
  ui::PlaceTwips(TbarDocumentos, 120, 4900, 11500, 400);
  ListView1 = ui::Nombrar(new QTreeWidget(pagina), "ListView1");
  ListView1->setHeaderLabels({QStringLiteral("Documento"), QStringLiteral("Observaciones")});
  ListView1->setRootIsDecorated(false);
  ui::PlaceTwips(ListView1, 120, 5360, 11500, 3300);
}

void frmMA_Articulos::crearListas(QWidget* pagina) {
  auto* compras = new QLabel(QStringLiteral(" Proveedores de este producto"), pagina);
  ui::PlaceTwips(compras, 120, 120, 5600, 255);
  LvwCompras = ui::Nombrar(new QTreeWidget(pagina), "LvwCompras");
  LvwCompras->setRootIsDecorated(false);
  LvwCompras->setHeaderLabels({QStringLiteral("Lista"), QStringLiteral("Proveedor"), QStringLiteral("Costo")});
  ui::PlaceTwips(LvwCompras, 120, 400, 5600, 4600);
  CmdMarcarCompras = ui::Nombrar(new QPushButton(QStringLiteral("Marcar todas"), pagina), "CmdMarcarCompras");
  ui::PlaceTwips(CmdMarcarCompras, 120, 5060, 1800, 360);
  auto* ventas = new QLabel(QStringLiteral("  Lista de Precios de Ventas"), pagina);
  ui::PlaceTwips(ventas, 5900, 120, 5600, 255);
  LvwVentas = ui::Nombrar(new QTreeWidget(pagina), "LvwVentas");
  LvwVentas->setRootIsDecorated(false);
  LvwVentas->setHeaderLabels({QStringLiteral("Lista"), QStringLiteral("Nombre"), QStringLiteral("Precio")});
  ui::PlaceTwips(LvwVentas, 5900, 400, 5700, 4600);
  CmdMarcarVentas = ui::Nombrar(new QPushButton(QStringLiteral("Marcar todas"), pagina), "CmdMarcarVentas");
  ui::PlaceTwips(CmdMarcarVentas, 5900, 5060, 1800, 360);
  FrmNuevaListaCompras =
      ui::Nombrar(new QGroupBox(QStringLiteral("Nueva Lista de Compras"), pagina), "FrmNuevaListaCompras");
  ui::PlaceTwips(FrmNuevaListaCompras, 120, 5600, 11500, 1500);
  constexpr int kRotulo = 3000;  // the longest caption, "Código Articulo Proveedor", whole
  campo(72, FrmNuevaListaCompras, 120, 320, 1800, "Cuenta Proveedor", kRotulo);
  lbldescprov = ui::Nombrar(new QLabel(QStringLiteral("..."), FrmNuevaListaCompras), "lbldescprov");
  ui::PlaceTwips(lbldescprov, 120 + kRotulo + 60 + 1800 + 120, 350, 6000, 255);
  campo(73, FrmNuevaListaCompras, 120, 320 + kFila, 2600, "Código Articulo Proveedor", kRotulo);
  campo(74, FrmNuevaListaCompras, 120, 320 + 2 * kFila, 1500, "Costo", kRotulo);
}

void frmMA_Articulos::crearInsumos(QWidget* pagina) {
  MSFlexGrid2 = ui::Nombrar(new ui::FlexGrid(pagina), "MSFlexGrid2");
  ui::PlaceTwips(MSFlexGrid2, 120, 120, 11500, 4300);
  TxtEdit2 = ui::Nombrar(new QLineEdit(MSFlexGrid2->viewport()), "TxtEdit2");
  TxtEdit2->hide();
  lblTareas = ui::Nombrar(new QLabel(QStringLiteral("Tareas"), pagina), "lblTareas");
  ui::PlaceTwips(lblTareas, 120, 4500, 3000, 255);
  MSFlexGrid4 = ui::Nombrar(new ui::FlexGrid(pagina), "MSFlexGrid4");
  ui::PlaceTwips(MSFlexGrid4, 120, 4780, 11500, 2300);
  txtEdit3 = ui::Nombrar(new QLineEdit(MSFlexGrid4->viewport()), "txtEdit3");
  txtEdit3->hide();
  // Below the tasks grid: the cost of the inputs, then the options, each
  // text whole.
  campo(29, pagina, 120, 7250, 1500, "Costo de Insumos:", 1800);
  LblCostoTitulo = ui::Nombrar(new QLabel(QStringLiteral("Costo:"), pagina), "LblCostoTitulo");
  ui::PlaceTwips(LblCostoTitulo, 3500, 7280, 700, 255);
  lblCosto = ui::Nombrar(new QLabel(pagina), "lblCosto");
  ui::PlaceTwips(lblCosto, 4200, 7280, 1500, 255);
  lblAcumPorcentaje = ui::Nombrar(new QLabel(pagina), "lblAcumPorcentaje");
  ui::PlaceTwips(lblAcumPorcentaje, 5800, 7280, 1500, 255);
  chkCosto = ui::Nombrar(new QCheckBox(QStringLiteral("Calcular Costo Automáticamente."), pagina), "chkCosto");
  ui::PlaceTwips(chkCosto, 120, 7620, 3500, 300);
  ChkInsumosPorPorcentaje =
      ui::Nombrar(new QCheckBox(QStringLiteral("Por Porcentaje"), pagina), "ChkInsumosPorPorcentaje");
  ui::PlaceTwips(ChkInsumosPorPorcentaje, 3700, 7620, 1900, 300);
  CmdCopiarInsumos = ui::Nombrar(new QPushButton(QStringLiteral("Copiar de..."), pagina), "CmdCopiarInsumos");
  ui::PlaceTwips(CmdCopiarInsumos, 5700, 7580, 1500, 360);
  ChkProduccion = ui::Nombrar(
      new QCheckBox(QStringLiteral("Estos insumos dscuentan Stock solo por produccion"), pagina), "ChkProduccion");
  ui::PlaceTwips(ChkProduccion, 120, 7980, 5500, 300);
}

void frmMA_Articulos::conectarControles() {
  connect(UtilCor1, &commandbar::UtilCor::click, this, [this](QString& key) { UtilCor1_click(key); });
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) {
    const int previo = anteriorTab1_;
    anteriorTab1_ = SSTab1->currentIndex();
    SSTab1_Click(previo);
  });
  connect(SSTab2, &QTabWidget::currentChanged, this, [this](int) {
    const int previo = anteriorTab2_;
    anteriorTab2_ = SSTab2->currentIndex();
    SSTab2_Click(previo);
  });
  connect(ChkLimpiar, &QCheckBox::clicked, this, [this] { ChkLimpiar_Click(); });
  connect(ChkRespetaPorcentaje, &QCheckBox::clicked, this, [this] { ChkRespetaPorcentaje_Click(); });
  connect(CmdArtSimilares, &QPushButton::clicked, this, [this] { CmdArtSimilares_Click(); });
  connect(CmdBaseMaestra, &QPushButton::clicked, this, [this] { CmdBaseMaestra_Click(); });
  connect(BusquedaCodigo1, &lookup::BusquedaCodigo::CodigoSeleccionado, this,
          [this] { BusquedaCodigo1_CodigoSeleccionado(); });
  connect(CvDbGrid1, &CvDbGrid::MsFlexGridDblClick, this, [this] { CvDbGrid1_MsFlexGridDblClick(); });
  connect(CvDbGrid1, &CvDbGrid::MSFlexGridKeyPress, this,
          [this](std::int16_t& k) { CvDbGrid1_MSFlexGridKeyPress(k); });

  // What the user changes marks the article as edited; code filling the
  // boxes does not (textEdited and clicked come from the user only).
  for (QLineEdit* box : txtFields) {
    box->installEventFilter(this);
    connect(box, &QLineEdit::textEdited, this, [this] { MarcarCambio(); });
  }
  for (QCheckBox* box : ChkFields) connect(box, &QCheckBox::clicked, this, [this] { MarcarCambio(); });
  for (QLineEdit* box : TxtCoeficiente) connect(box, &QLineEdit::textEdited, this, [this] { MarcarCambio(); });
  for (QLineEdit* box : txtCoefEAN) connect(box, &QLineEdit::textEdited, this, [this] { MarcarCambio(); });
  for (QComboBox* c : {dpdTalle, dpdColor, dpdSexo})
    connect(c, &QComboBox::activated, this, [this] { MarcarCambio(); });
  for (QLineEdit* box : {TxtCondicionMayor, TxtCondicionClase, TxtCondicionMayor1, TxtCondicionClase1,
                         TxtDiasCaducidad, txtCodigoBarra})
    connect(box, &QLineEdit::textEdited, this, [this] { MarcarCambio(); });
}
