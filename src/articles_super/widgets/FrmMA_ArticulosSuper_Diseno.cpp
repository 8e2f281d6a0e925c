// The controls of the supermarket article window with their design values,
// and the connection of their signals to the handlers. Places are in twips.
#include "FrmMA_ArticulosSuper.h"

#include "articles_super/widgets/GrillasSuper.h"
#include "articles_super/widgets/PanelImagenSuper.h"
#include "commandbar/widgets/UtilCor.h"
#include "config/widgets/EstiloFormulario.h"
#include "grid/widgets/CvDbGrid.h"
#include "lookup/widgets/BusquedaCodigo.h"
#include "articles_super/widgets/GrillasSuper.h"
#include "articles_super/widgets/PanelImagenSuper.h"
#include "commandbar/widgets/UtilCor.h"
#include "config/widgets/EstiloFormulario.h"
#include "grid/widgets/CvDbGrid.h"
#include "lookup/widgets/BusquedaCodigo.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Every bound box: data field, look-up table and longest text (0: no limit).
const VentanaArticulo::CampoDiseno kSuperCampos[] = {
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
    {12, "IdTarifaFlete", "V_TA_TARIFAFLETE", 0},
    {13, "Dto9", "", 0},
    {14, "Dto8", "", 0},
    {15, "PuntoMaximo", "", 0},
    {16, "Notas", "", 0},
    {17, "Dto7", "", 0},
    {18, "TasaIVA", "", 0},
    {19, "RutaImagen", "", 100},
    {20, "Observaciones", "v_ma_articulos", 0},
    {21, "CuentaContable", "MA_CUENTAS", 15},
    {22, "CuentaContableC", "MA_CUENTAS", 15},
    {23, "IdFamilia", "V_TA_FAMILIAS", 15},
    {24, "UD_CPRA", "V_ta_unidad", 4},
    {25, "UD_STOCK", "V_ta_unidad", 4},
    {26, "CodigoBarraDun", "", 25},
    {27, "UD_Tte", "V_ta_unidad", 4},
    {28, "DescripAbrev", "", 100},
    // Computed, never typed: a limit of 4 would cut the amount shown.
    {29, "CostoInsumos", "", 0},
    {30, "Dto6", "", 0},
    {31, "Dto5", "", 0},
    {32, "Dto4", "", 0},
    {33, "IdCategoria", "V_TA_CATEGORIAarticulo", 0},
    {34, "CodigoBarra1", "", 25},
    {35, "UMCB1", "V_ta_unidad", 4},
    {36, "CodigoBarra2", "", 25},
    {37, "UMCB2", "V_ta_unidad", 4},
    {38, "CodigoBarra3", "", 25},
    {39, "UMCB3", "V_ta_unidad", 4},
    {40, "CodigoBarra4", "", 25},
    {41, "UMCB4", "V_ta_unidad", 4},
    {42, "Kilos", "", 0},
    {43, "M3", "", 0},
    {44, "FhDtoDesde", "fecha", 10},
    {45, "Dto1", "", 0},
    {46, "Dto2", "", 0},
    {47, "Dto3", "", 0},
    {48, "FhDtoHasta", "fecha", 10},
    {49, "PorcSeguro", "", 0},
    {50, "Rec1", "", 0},
    {51, "Rec2", "", 0},
    {52, "Rec3", "", 0},
    {53, "Presentacion", "", 100},
    {54, "FhUltimoCosto", "", 0},
    {55, "precio3", "", 0},
    {56, "precio4", "", 0},
    {57, "precio5", "", 0},
    {58, "precio6", "", 0},
    {59, "precio7", "", 0},
    {60, "precio8", "", 0},
    {61, "PoliticaPrecios", "", 0},
    {62, "Utilidad", "", 0},
    {63, "CodigoArtProveedor", "", 15},
    // As wide as its column: a stored origin is shown and saved whole.
    {64, "Procedencia", "v_ta_rubros", 25},
    {65, "StockOferta", "", 0},
    {66, "Ubicacion_Habitual", "", 15},
    {67, "NLCCuentaProveedor", "vt_proveedores", 15},
    {68, "NLCCodigoArt", "", 25},
    {69, "NLCCosto", "", 0},
};

const VentanaArticulo::ParDiseno kSuperFlags[] = {
    {"Suspendido", "De Baja / Bloqueado"}, {"UsaSerie", "Usa Nº Serie"},
    {"UsaLote", "Usa Lote"},               {"Exento", "Es Exento de IVA"},
    {"Perecedero", "Perecedero"},          {"Pesable", "Producto para Balanza"},
    {"SuspendidoV", "Bloquear para Ventas"}, {"SuspendidoC", "Bloquear para Compras"},
    {"UsaTalle", "Usa Talle"},             {"EnComodato", "En Comodato"},
    {"PideEquivalencia", "Pide Equivalencia"}, {"NO_CONTROLA_STOCK", "NO Controla Stock"},
};

// The description labels: the coded box they describe and the column shown.
const VentanaArticulo::ParDiseno kSuperDescripciones[] = {
    {"IdTipo", "descripcion"},          {"IdRubro", "Descripcion"},       {"IdUnidad", "descripcion"},
    {"CuentaProveedor", "Razon_Social"}, {"UMCB4", "Descripcion"},         {"CuentaContable", "Descripcion"},
    {"CuentaContableC", "Descripcion"}, {"IdFamilia", "Descripcion"},     {"UD_CPRA", "descripcion"},
    {"UD_STOCK", "descripcion"},        {"UD_TTE", "descripcion"},        {"UMCB1", "Descripcion"},
    {"UMCB2", "Descripcion"},           {"UMCB3", "Descripcion"},
};

constexpr int kRenglon = 345;  // one row of boxes
constexpr int kAltoCaja = 300;

template <class T>
T* nombrado(T* w, const char* nombre) {
  return ui::Nombrar(w, nombre);
}

QLabel* etiqueta(QWidget* padre, const QString& texto, int left, int top, int width) {
  auto* l = new QLabel(texto, padre);
  ui::PlaceTwips(l, left, top + 30, width, 255);
  return l;
}

QGroupBox* marco(QWidget* padre, const char* nombre, const QString& titulo, int left, int top, int width, int height) {
  auto* g = ui::Nombrar(new QGroupBox(titulo, padre), nombre);
  ui::PlaceTwips(g, left, top, width, height);
  return g;
}

QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto, int left, int top, int width,
                   int height = 330) {
  auto* b = ui::Nombrar(new QPushButton(texto, padre), nombre);
  ui::PlaceTwips(b, left, top, width, height);
  return b;
}

}  // namespace

QLineEdit* FrmMA_ArticulosSuper::ubicar(int index, QWidget* padre, int left, int top, int width, const char* caption,
                                        int captionWidth) {
  QLineEdit* box = txtFields[index];
  box->setParent(padre);
  // A box's caption; the captions the code reaches (lblLabels) are made apart.
  if (caption) {
    etiqueta(padre, QString::fromUtf8(caption), left, top, captionWidth > 0 ? captionWidth : 1300);
    left += (captionWidth > 0 ? captionWidth : 1300) + 60;
  }
  ui::PlaceTwips(box, left, top, width, kAltoCaja);
  box->show();
  return box;
}

void FrmMA_ArticulosSuper::crearControles() {
  setObjectName(QStringLiteral("FrmMA_ArticulosSuper"));
  setWindowTitle(QStringLiteral("Maestro de Articulos"));
  // Fixed single border, no minimise or maximise button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  creaCampos(kSuperCampos);
  creaMarcas(kSuperFlags);
  creaDescripciones(kSuperDescripciones);

  UtilCor1 = nombrado(new commandbar::UtilCor(this), "UtilCor1");
  UtilCor1->LoadMasterWindowItems();
  ui::PlaceTwips(UtilCor1, 0, 0, 9270, 855);
  lbltitulo = nombrado(new QLabel(QStringLiteral("Actualizacion de articulos"), this), "lbltitulo");
  QFont titulo = lbltitulo->font();
  titulo.setBold(true);
  titulo.setPointSize(12);
  lbltitulo->setFont(titulo);
  lbltitulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lbltitulo->setWordWrap(true);
  ui::PlaceTwips(lbltitulo, 9300, 40, 2640, 900);

  SSTab1 = nombrado(new QTabWidget(this), "SSTab1");
  const char* tabs[] = {"&Datos Generales", "&Observaciones", "Datos", "Listas", "&Insumos", "Otras", "Planilla"};
  QWidget* paginas[7];
  for (int i = 0; i < 7; ++i) {
    paginas[i] = new QWidget;
    SSTab1->addTab(paginas[i], QString::fromUtf8(tabs[i]));
  }
  ui::PlaceTwips(SSTab1, 30, 900, 9240, 7050);
  crearGeneral(paginas[0]);
  crearObservaciones(paginas[1]);
  crearDatos(paginas[2]);
  crearListas(paginas[3]);
  crearInsumos(paginas[4]);
  crearOtras(paginas[5]);

  // The picture panel at the right of the tabs, at its own size.
  PanelImagen = nombrado(new PanelImagenSuper(this), "PanelImagen");
  PanelImagen->move(ui::TwipsToPixels(QPoint(9300, 1000)));
  txtCodigoBarra = PanelImagen->txtCodigoBarra;

  crearPreciosVenta();

  // The article list is laid over the tabs while tab 6 is shown.
  CvDbGrid1 = nombrado(new CvDbGrid(this), "CvDbGrid1");
  CvDbGrid1->setPrimaryKey(QStringLiteral("Articulo"));
  CvDbGrid1->setPageSize(5000);
  CvDbGrid1->setFormatDate(103);
  CvDbGrid1->setAutoFillBackground(true);
  CvDbGrid1->hide();

  BusquedaCodigo1 = nombrado(new lookup::BusquedaCodigo(this), "BusquedaCodigo1");
  BusquedaCodigo1->hide();
  BusquedaCodigo2 = nombrado(new lookup::BusquedaCodigo(this), "BusquedaCodigo2");
  BusquedaCodigo2->hide();

  CmdBaseMaestra = nombrado(new QPushButton(QStringLiteral("CARGA RAPIDA"), this), "CmdBaseMaestra");
  CmdBaseMaestra->setToolTip(
      QStringLiteral("Busca base de datos de codigos de barra Maestra- Requiere conexion a internet"));
  CmdBaseMaestra->hide();

  sbStatusBar = nombrado(new QFrame(this), "sbStatusBar");
  CrearPanelesBarraEstado(sbStatusBar);
  ui::PlaceTwips(sbStatusBar, 0, 9885, 11985, 300);

  // Members no page took: the flags and labels all have a place; any box
  // left on the window itself stays hidden.
  for (QLineEdit* box : txtFields)
    if (box->parentWidget() == this) box->hide();
  resize(ui::TwipsToPixels(QSize(11985, 10185)));
  setFixedSize(size());
  conectarControles();
  conectarDetalle();
  conectarCampos();
  conectarListas();
  conectarFlete();
  conectarFicha();
  conectarPrecios();
}

// Tab 0: the code, the description, the free-code buttons, keep-values and
// the inner tabs.
void FrmMA_ArticulosSuper::crearGeneral(QWidget* p) {
  ubicar(0, p, 60, 80, 1700);
  lblNombreArticulo = nombrado(etiqueta(p, QStringLiteral("Código Interno:"), 60, 80, 1300), "lblNombreArticulo");
  ui::PlaceTwips(txtFields[0], 1420, 80, 1700, kAltoCaja);
  cmdBuscaHuecos = boton(p, "cmdBuscaHuecos", QStringLiteral("> 10000"), 3180, 65, 850);
  cmdBuscaHuecos->setToolTip(QStringLiteral("Buscar primero libre mayor al 10000"));
  // Pressing it leaves the focused box unvalidated.
  cmdBuscaHuecos->setProperty("CausesValidation", false);
  cmdlibre = boton(p, "cmdlibre", QStringLiteral("1 &libre"), 4080, 65, 850);
  cmdlibre->setToolTip(QStringLiteral("Buscar primero libre"));
  ChkLimpiar = nombrado(new QCheckBox(QStringLiteral("&Mantener valores"), p), "ChkLimpiar");
  ui::PlaceTwips(ChkLimpiar, 5050, 80, 1900, kAltoCaja);
  ubicar(1, p, 60, 80 + kRenglon, 6700, "Descripción:");

  SSTab2 = nombrado(new QTabWidget(p), "SSTab2");
  QWidget* paginas[3];
  const char* tabs[] = {"&Datos Generales", "&Precios ", "&Mas Datos"};
  for (int i = 0; i < 3; ++i) {
    paginas[i] = new QWidget;
    SSTab2->addTab(paginas[i], QString::fromUtf8(tabs[i]));
  }
  ui::PlaceTwips(SSTab2, 30, 820, 9120, 5600);
  crearDatosGenerales(paginas[0]);
  crearPrecios(paginas[1]);
  crearMasDatos(paginas[2]);
  LblUsuario = nombrado(new QLabel(p), "LblUsuario");
  ui::PlaceTwips(LblUsuario, 60, 6400, 6000, 255);
}

// SSTab2 tab 0: the general boxes, the flags, sizes and the three buttons.
void FrmMA_ArticulosSuper::crearDatosGenerales(QWidget* p) {
  Frame2 = marco(p, "Frame2", QString(), 30, 30, 9000, 4500);
  int y = 120;
  const auto fila = [&] {
    const int r = y;
    y += kRenglon;
    return r;
  };
  ubicar(28, Frame2, 60, fila(), 3000, "Desc. Abrev.:");
  ubicar(53, Frame2, 60, fila(), 3000, "Presentación:");
  // The names beside the codes reach the flag column: a supplier's name such
  // as "PAPELERA MITRE S.R.L." shows whole.
  constexpr int kFlags = 5600;
  for (int d : {0, 1, 2, 3, 7}) {
    lblDesc[d]->setParent(Frame2);
    lblDesc[d]->show();
  }
  int r = fila();
  ubicar(6, Frame2, 60, r, 1100, "Proveedor:");
  ui::PlaceTwips(lblDesc[3], 2620, r + 30, kFlags - 80 - 2620, 255);
  r = fila();
  ubicar(4, Frame2, 60, r, 600, "Marca:");
  ui::PlaceTwips(lblDesc[0], 2120, r + 30, kFlags - 80 - 2120, 255);
  r = fila();
  ubicar(3, Frame2, 60, r, 600);
  lbRubro = nombrado(etiqueta(Frame2, QStringLiteral("Rubro"), 60, r, 1300), "lbRubro");
  ui::PlaceTwips(txtFields[3], 1420, r, 600, kAltoCaja);
  ui::PlaceTwips(lblDesc[1], 2120, r + 30, kFlags - 80 - 2120, 255);
  r = fila();
  ubicar(23, Frame2, 60, r, 1100, "Familia:");
  ui::PlaceTwips(lblDesc[7], 2620, r + 30, kFlags - 80 - 2620, 255);
  r = fila();
  ubicar(7, Frame2, 60, r, 600, "Unidad:");
  ui::PlaceTwips(lblDesc[2], 2120, r + 30, kFlags - 80 - 2120, 255);
  ubicar(33, Frame2, 60, fila(), 3000, "Categorías:");
  ubicar(63, Frame2, 60, fila(), 1500, "Cód. Art. Prov.:")
      ->setToolTip(QStringLiteral("Este es el codigo de articulo que utiliza el proveedor"));
  ubicar(66, Frame2, 60, fila(), 1500, "Ubicación:");
  r = fila();
  ubicar(5, Frame2, 60, r, 800, "Stock Mínimo:");
  ubicar(15, Frame2, 2330, r, 800, "Máximo:", 700);
  r = fila();
  ubicar(42, Frame2, 60, r, 800, "Kilos:");
  ubicar(43, Frame2, 2330, r, 800, "M3:", 700);
  // Enter and Tab go down the frame as the boxes are laid out, not by their
  // numbers: after the presentation comes the supplier.
  const int orden[] = {28, 53, 6, 4, 3, 23, 7, 33, 63, 66, 5, 15, 42, 43};
  for (std::size_t k = 1; k < std::size(orden); ++k) QWidget::setTabOrder(txtFields[orden[k - 1]], txtFields[orden[k]]);

  for (int i : ChkFields.Indices()) {
    if (i == 3) continue;  // the exempt flag lies in the cost frame
    QCheckBox* c = ChkFields[i];
    c->setParent(Frame2);
    const int k = i < 3 ? i : i - 1;
    // Up to the frame's edge, beside the expiry days' box as far as it.
    ui::PlaceTwips(c, kFlags, 120 + k * 290, k == 3 ? 2400 : 3300, 280);
    c->show();
  }
  TxtDiasCaducidad = nombrado(new QLineEdit(QStringLiteral("Dias Vencim."), Frame2), "TxtDiasCaducidad");
  TxtDiasCaducidad->setToolTip(QStringLiteral("Cantidad de Dias para su vencimiento."));
  TxtDiasCaducidad->setStyleSheet(QStringLiteral("color: #404040;"));
  ui::PlaceTwips(TxtDiasCaducidad, kFlags + 2450, 120 + 3 * 290, 850, 280);

  FrmTalleColorSexo = marco(Frame2, "FrmTalleColorSexo", QString(), kFlags - 50, 3600, 3380, 780);
  const char* titulos[] = {"Talle", "Color", "Sexo"};
  QComboBox** combos[] = {&dpdTalle, &dpdColor, &dpdSexo};
  const char* nombres[] = {"dpdTalle", "dpdColor", "dpdSexo"};
  for (int i = 0; i < 3; ++i) {
    etiqueta(FrmTalleColorSexo, QString::fromLatin1(titulos[i]), 60 + i * 1100, 40, 1000);
    *combos[i] = nombrado(new QComboBox(FrmTalleColorSexo), nombres[i]);
    ui::PlaceTwips(*combos[i], 60 + i * 1100, 360, 1050, 320);
  }
  FrmTalleColorSexo->hide();

  CmdArtSimilares = boton(p, "CmdArtSimilares", QStringLiteral("Art Similares"), 60, 4600, 1700, 360);
  CmdUnidadesDeMedida = boton(p, "CmdUnidadesDeMedida", QStringLiteral("Unid. de &Medida"), 1850, 4600, 1900, 360);
  CmdAumentoGlobal = boton(p, "CmdAumentoGlobal", QStringLiteral("Aumento &Global"), 3840, 4600, 1900, 360);
  CmdAumentoGlobal->setEnabled(false);
}

// SSTab2 tab 1: the cost build-up.
void FrmMA_ArticulosSuper::crearPrecios(QWidget* p) {
  // As wide as the tab: its information line needs the room.
  FrmCosto = marco(p, "FrmCosto", QString(), 30, 30, 9000, 3600);
  FrmCosto->setFlat(true);
  const char* info[] = {"Cod: ", "EAN: ", " .", " .", " ."};
  for (int i = 0; i < 5; ++i) {
    auto* l = LblDesc1.Add(i, new QLabel(QLatin1String(info[i]), FrmCosto));
    l->setObjectName(QStringLiteral("LblDesc1"));
    ui::PlaceTwips(l, 60 + i * 1600, 60, 1550, 255);
  }
  int y = 400;
  // The supplier's list price, its VAT and taxes.
  lblClase.Add(0, nombrado(etiqueta(FrmCosto, QStringLiteral("P.L. Proveed."), 60, y, 1300), "lblClase"));
  ubicar(10, FrmCosto, 1420, y, 1000);
  ubicar(9, FrmCosto, 2500, y, 800, "Imp. Int.:", 800);
  ubicar(18, FrmCosto, 4240, y, 600, "IVA %:", 600);
  QCheckBox* exento = ChkFields[3];
  exento->setParent(FrmCosto);
  ui::PlaceTwips(exento, 5560, y, 2000, 280);
  exento->show();
  y += kRenglon;
  LblDescuentos = nombrado(etiqueta(FrmCosto, QStringLiteral("Descuentos %."), 60, y, 1300), "LblDescuentos");
  const int descuentos[] = {45, 46, 47, 32, 31, 30, 17, 14, 13};
  for (int k = 0; k < 9; ++k) {
    QLineEdit* d = ubicar(descuentos[k], FrmCosto, 1420 + k * 640, y, 600);
    d->setToolTip(QStringLiteral("Dto %1").arg(k + 1));
    if (k < 3) d->setStyleSheet(QStringLiteral("background-color: #e0e0e0;"));
  }
  y += kRenglon;
  LblRecargos = nombrado(etiqueta(FrmCosto, QStringLiteral("Recargos    %."), 60, y, 1300), "LblRecargos");
  for (int k = 0; k < 3; ++k) ubicar(50 + k, FrmCosto, 1420 + k * 640, y, 600);
  ubicar(44, FrmCosto, 3400, y, 1000, "Desde:", 600);
  ubicar(48, FrmCosto, 5120, y, 1000, "Hasta:", 600);
  y += kRenglon;
  // Freight and insurance.
  lblClase.Add(1, nombrado(etiqueta(FrmCosto, QStringLiteral("Flete"), 60, y, 1300), "lblClase"));
  ubicar(11, FrmCosto, 1420, y, 1000)->setStyleSheet(QStringLiteral("background-color: #e0e0e0;"));
  ubicar(12, FrmCosto, 2500, y, 600, "Tarifa:", 600);
  LblDescFlete = nombrado(new QLabel(FrmCosto), "LblDescFlete");
  ui::PlaceTwips(LblDescFlete, 3780, y + 30, 1800, 255);
  ubicar(49, FrmCosto, 5620, y, 700, "% Seguro:", 900);
  y += kRenglon;
  // The cost, its date and the price the window keeps locked.
  ubicar(8, FrmCosto, 60, y, 1000, "Costo:")->setAlignment(Qt::AlignRight);
  txtFields[8]->setReadOnly(true);
  ubicar(54, FrmCosto, 2500, y, 2150, "Ult. Costo:", 900);
  ubicar(55, FrmCosto, 5680, y, 1000, "Precio 3:", 800)->setReadOnly(true);
  PrecioNeto = nombrado(new QLabel(FrmCosto), "PrecioNeto");
  ui::PlaceTwips(PrecioNeto, 7600, y + 30, 450, 255);
  y += kRenglon;
  ubicar(65, FrmCosto, 60, y, 1000, "Stock Oferta:")
      ->setToolTip(QStringLiteral("Cantidad de articulos disponibles para las ofertas. Una vez vendida esta "
                                  "cantidad, la oferta perderá vigencia."));
  ubicar(20, FrmCosto, 2500, y, 3500, "Observ.:", 900);
  y += kRenglon;
  lblLabels.Add(21, nombrado(etiqueta(FrmCosto, QStringLiteral("Moneda"), 60, y, 1300), "lblLabels"));
  CmbMoneda = nombrado(new QComboBox(FrmCosto), "CmbMoneda");
  CmbMoneda->setToolTip(QStringLiteral("Imprime equivalencia en la moneda seleccionada"));
  ui::PlaceTwips(CmbMoneda, 1420, y, 2000, 315);
  LblCalculoInsumos = nombrado(new QLabel(QStringLiteral("..."), FrmCosto), "LblCalculoInsumos");
  ui::PlaceTwips(LblCalculoInsumos, 3500, y + 30, 4400, 255);

  FrmCompulsa = marco(p, "FrmCompulsa", QStringLiteral("Compulsa"), 30, 3650, 4000, 700);
  LblPrecioInsert = nombrado(new QLabel(QStringLiteral("0.00"), FrmCompulsa), "LblPrecioInsert");
  ui::PlaceTwips(LblPrecioInsert, 120, 300, 1500, 255);
  FrmCompulsa->hide();
  txtToolsTips = nombrado(new QPlainTextEdit(p), "txtToolsTips");
  txtToolsTips->setReadOnly(true);
  txtToolsTips->setStyleSheet(QStringLiteral("background-color: #ffffc0;"));
  ui::PlaceTwips(txtToolsTips, 30, 3700, 7600, 950);
  txtToolsTips->hide();
  ImgToolTips = boton(p, "ImgToolTips", QStringLiteral("?"), 7680, 3700, 400, 330);
}

// SSTab2 tab 2: units and their coefficients, accounts, custom attributes and
// the barcode frame.
void FrmMA_ArticulosSuper::crearMasDatos(QWidget* p) {
  const struct {
    int caja;
    int coef;
    int desc;
    const char* caption;
    const char* dato;
  } unidades[] = {{24, 0, 8, "Ud. Compra:", "CoefCpra"},
                  {25, 1, 9, "Ud. Stock:", "CoefStk"},
                  {27, 2, 10, "Ud. Transp.:", "CoefTTe"}};
  int y = 60;
  for (const auto& u : unidades) {
    ubicar(u.caja, p, 60, y, 550, u.caption, 1100);
    auto* coef = TxtCoeficiente.Add(u.coef, new QLineEdit(QStringLiteral("0.00"), p));
    coef->setObjectName(QStringLiteral("TxtCoeficiente"));
    ui::SetDataField(coef, QLatin1String(u.dato));
    coef->setAlignment(Qt::AlignRight);
    ui::PlaceTwips(coef, 1800, y, 650, kAltoCaja);
    lblDesc[u.desc]->setParent(p);
    lblDesc[u.desc]->show();
    ui::PlaceTwips(lblDesc[u.desc], 2520, y + 30, 1400, 255);
    y += kRenglon;
  }
  lblLabels.Add(9, nombrado(etiqueta(p, QStringLiteral("Ventas"), 60, y, 1100), "lblLabels"));
  ubicar(21, p, 1220, y, 1100);
  lblDesc[5]->setParent(p);
  lblDesc[5]->show();
  ui::PlaceTwips(lblDesc[5], 2400, y + 30, 1500, 255);
  y += kRenglon;
  lblLabels.Add(10, nombrado(etiqueta(p, QStringLiteral("Compras"), 60, y, 1100), "lblLabels"));
  ubicar(22, p, 1220, y, 1100);
  lblDesc[6]->setParent(p);
  lblDesc[6]->show();
  ui::PlaceTwips(lblDesc[6], 2400, y + 30, 1500, 255);
  y += kRenglon;
  Atributos = nombrado(new articulos_super::GrillaAtributosSuper(p), "Atributos");
  ui::PlaceTwips(Atributos, 60, y + 60, 3850, 4550 - y - 60);
  MSFlexGrid5 = Atributos->Grilla();
  txtEdit = Atributos->EditorTexto();

  Frame1 = marco(p, "Frame1", QStringLiteral("Códigos de Barra"), 4000, 30, 4100, 4550);
  ubicar(2, Frame1, 60, 300, 1900, "EAN 13:", 900);
  cmdDV = boton(Frame1, "cmdDV", QStringLiteral("DV"), 2980, 285, 500);
  cmdDV->setFocusPolicy(Qt::NoFocus);  // the focused box keeps the focus: nothing validates
  cmdDV->setProperty("CausesValidation", false);
  ubicar(26, Frame1, 60, 300 + kRenglon, 1900, "DUN 14:", 900);
  const int descBarra[] = {11, 12, 13, 4};
  for (int k = 0; k < 4; ++k) {
    const int top = 300 + 2 * kRenglon + k * 760;
    ubicar(34 + 2 * k, Frame1, 60, top, 1900, nullptr);
    ui::PlaceTwips(txtFields[34 + 2 * k], 60, top, 1900, kAltoCaja);
    ubicar(35 + 2 * k, Frame1, 2020, top, 500);
    auto* coef = txtCoefEAN.Add(k, new QLineEdit(QStringLiteral("0.00"), Frame1));
    coef->setObjectName(QStringLiteral("txtCoefEAN"));
    ui::SetDataField(coef, QStringLiteral("CoefEAN%1").arg(k + 1));
    coef->setMaxLength(4);
    coef->setAlignment(Qt::AlignRight);
    ui::PlaceTwips(coef, 2580, top, 600, kAltoCaja);
    QLabel* d = lblDesc[descBarra[k]];
    d->setParent(Frame1);
    ui::PlaceTwips(d, 60, top + kRenglon - 20, 3900, 255);
    d->show();
  }
}

// SSTab1 tab 1: notes, picture path and origin.
void FrmMA_ArticulosSuper::crearObservaciones(QWidget* p) {
  LblArt = nombrado(new QLabel(p), "LblArt");
  etiqueta(p, QStringLiteral("NOTAS"), 60, 60, 1000);
  ui::PlaceTwips(LblArt, 1100, 90, 7000, 255);
  ubicar(16, p, 60, 400, 8100);
  ui::PlaceTwips(txtFields[16], 60, 400, 8100, 2400);
  txtFields[16]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ubicar(19, p, 60, 2900, 6700, "Imagen:", 1300);
  etiqueta(p, QStringLiteral("Esta ubicación será utilizada para su imgen en la Web"), 1420, 3230, 6700);
  etiqueta(p, QStringLiteral("Procedencia / Mas datos"), 60, 3650, 3000);
  ubicar(64, p, 60, 3950, 800);
}

// SSTab1 tab 4: the components and tasks grids with the tab's boxes; the
// components' cost box sits beside its caption there.
void FrmMA_ArticulosSuper::crearInsumos(QWidget* p) {
  Insumos = nombrado(new articulos_super::PestanaInsumosSuper(p), "Insumos");
  ui::PlaceTwips(Insumos, 0, 60, 9100, 5100);
  Insumos->PonerCajaCosto(txtFields[29]);
  MSFlexGrid2 = Insumos->Insumos->Grilla();
  TxtEdit2 = Insumos->Insumos->EditorTexto();
  MSFlexGrid4 = Insumos->Tareas->Grilla();
  txtEdit3 = Insumos->Tareas->EditorTexto();
  ChkInsumosPorPorcentaje = Insumos->ChkInsumosPorPorcentaje;
  chkCosto = Insumos->chkCosto;
  ChkProduccion = Insumos->ChkProduccion;
  CmdAplicarCostosInsumos = Insumos->CmdAplicarCostosInsumos;
}

// Below the tabs: the sales price grid and the hidden boxes.
void FrmMA_ArticulosSuper::crearPreciosVenta() {
  FrmPrecios = marco(this, "FrmPrecios", QString(), 60, 8000, 11860, 1830);
  lblVentas = nombrado(new QLabel(QStringLiteral("Listas de precios de venta"), FrmPrecios), "lblVentas");
  ui::PlaceTwips(lblVentas, 60, 40, 6000, 255);
  MSFlexGrid6 = nombrado(new ui::FlexGrid(FrmPrecios), "MSFlexGrid6");
  ui::PlaceTwips(MSFlexGrid6, 60, 320, 11700, 1450);
  txtEditV = nombrado(new QLineEdit(FrmPrecios), "txtEditV");
  txtEditV->setFrame(false);
  txtEditV->hide();
  cmdDesagrupar = boton(FrmPrecios, "cmdDesagrupar", QStringLiteral("Desagrupar"), 10200, 0, 1500, 300);
  cmdDesagrupar->hide();
  Ocultos = marco(FrmPrecios, "Ocultos", QStringLiteral("Ocultos"), 60, 320, 11700, 600);
  for (int i = 56; i <= 62; ++i) {
    ubicar(i, Ocultos, 60 + (i - 56) * 1000, 240, 900);
    txtFields[i]->setEnabled(false);
  }
  Ocultos->hide();
}

void FrmMA_ArticulosSuper::conectarControles() {
  connect(UtilCor1, &commandbar::UtilCor::click, this, [this](QString& key) { UtilCor1_click(key); });
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) { SSTab1_Click(0); });
  connect(SSTab2, &QTabWidget::currentChanged, this, [this](int) { SSTab2_Click(0); });
  connect(ChkLimpiar, &QCheckBox::clicked, this, [this] { ChkLimpiar_Click(); });
  connect(CmdArtSimilares, &QPushButton::clicked, this, [this] { CmdArtSimilares_Click(); });
  connect(CmdUnidadesDeMedida, &QPushButton::clicked, this, [this] { CmdUnidadesDeMedida_Click(); });
  connect(ImgToolTips, &QPushButton::clicked, this, [this] { ImgToolTips_Click(); });
  connect(CmdBaseMaestra, &QPushButton::clicked, this, [this] { CmdBaseMaestra_Click(); });
  connect(cmdBuscaHuecos, &QPushButton::clicked, this, [this] { cmdBuscaHuecos_Click(); });
  connect(cmdlibre, &QPushButton::clicked, this, [this] { cmdlibre_Click(); });
  connect(cmdDV, &QPushButton::clicked, this, [this] { cmdDV_Click(); });
  connect(CmdPreciosHis, &QPushButton::clicked, this, [this] { CmdPreciosHis_Click(); });
  connect(CmbMoneda, qOverload<int>(&QComboBox::activated), this, [this](int) { CmbMoneda_Click(); });
  connect(CvDbGrid1, &CvDbGrid::MsFlexGridDblClick, this, [this] { CvDbGrid1_MsFlexGridDblClick(); });
  connect(CvDbGrid1, &CvDbGrid::MSFlexGridKeyPress, this,
          [this](std::int16_t& k) { CvDbGrid1_MSFlexGridKeyPress(k); });
  for (QComboBox* c : {dpdTalle, dpdColor, dpdSexo}) {
    connect(c, &QComboBox::activated, this, [this] {
      FrmTalleColorSexo_AlFrente();
      MarcarCambio();
    });
    c->installEventFilter(this);
  }
  FrmTalleColorSexo->installEventFilter(this);

  // What the user changes marks the article as edited; code filling the
  // boxes does not (textEdited and clicked come from the user only).
  for (QLineEdit* box : txtFields) {
    box->installEventFilter(this);
    connect(box, &QLineEdit::textEdited, this, [this] { MarcarCambio(); });
  }
  for (QCheckBox* box : ChkFields) connect(box, &QCheckBox::clicked, this, [this] { MarcarCambio(); });
  for (int i : TxtCoeficiente.Indices()) {
    QLineEdit* box = TxtCoeficiente[i];
    box->installEventFilter(this);
    connect(box, &QLineEdit::textEdited, this, [this] { MarcarCambio(); });
  }
  for (int i : txtCoefEAN.Indices()) {
    QLineEdit* box = txtCoefEAN[i];
    box->installEventFilter(this);
    connect(box, &QLineEdit::textEdited, this, [this] { MarcarCambio(); });
  }
  connect(TxtDiasCaducidad, &QLineEdit::textEdited, this, [this] { MarcarCambio(); });
}
