// The quick creation window: its controls, load, options, keys and commands.
#include "articles/widgets/quick/FrmArtAlta.h"

#include "articles/widgets/EstadoArticulos.h"
#include "commandbar/widgets/UtilCor.h"
#include "common/Formato.h"
#include "config/Cfg.h"
#include "config/EstadoConfig.h"
#include "config/widgets/EstadoFormulario.h"
#include "config/widgets/EstiloFormulario.h"
#include "data/widgets/AccesosVentana.h"

#include "platform/corwprint/ArchivoIni.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/VbInput.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Strings.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using accesos::campos;
using accesos::util;

const QString kIni = QStringLiteral("KT700zm.INI");
// The window's keys, as key codes.
constexpr int kF2 = 113, kEsc = 27, kF5 = 116, kF7 = 118;

QString claveLimpiar() {
  const auto& f = estadoArticulos().ClaveEstacion;
  return (f ? f() : QString()) + QStringLiteral("LimpiarPantallaDeArticulos");
}

// The data fields: index, data field, tag, length, label, label's place.
struct DefCampo {
  int indice;
  const char *dato, *tag;
  int largo;
  const char* etiqueta;
  int x, y, ancho;
};
constexpr DefCampo kCampos[] = {
    {8, "Codigo", "V_MA_ARTICULOS", 25, "Codigo de Barras", 2200, 800, 2900},
    {0, "IdArticulo", "v_ma_articulos", 25, "Codigo :", 6150, 800, 1330},
    {1, "Descripcion", "", 150, "Descripción", 2200, 1200, 5280},
    {9, "TasaIVA", "", 0, "Alicuota de IVA......", 2200, 1700, 900},
    {7, "Costo", "", 0, "Costo......................", 2200, 2100, 1500},
    {10, "Utl_P1", "", 0, "Utilidad", 4800, 2100, 900},
    {2, "Precio", "", 0, "Precio de venta....", 2200, 2500, 1500},
    {3, "IdUnidad", "V_ta_unidad", 4, "Unidad Medida:", 2200, 2900, 700},
    {4, "IdRubro", "v_ta_rubros", 4, "Rubro:", 2200, 3300, 700},
    {5, "IdTipo", "v_ta_tipoArticulo", 4, "Marca", 2200, 3700, 700},
    {6, "IdFamilia", "v_ta_familias", 4, "Familia ( ** NO **)", 2200, 4000, 700},
    {12, "CuentaProveedor", "vt_proveedores", 15, "Codigo Proveedor", 2200, 4100, 1500},
    {11, "CodigoArtProveedor", " ", 25, "Artículo Proveedor", 2200, 4500, 2500},
    {13, "RutaImagen", " ", 150, "", 0, 0, 0},
};

QLabel* etiqueta(QWidget* padre, const QString& texto, int x, int y, int ancho, int alto = 285) {
  auto* l = new QLabel(texto, padre);
  ui::PlaceTwips(l, x, y, ancho, alto);
  return l;
}

// The status line. A text taller than the line (a service's error with its
// heading) is drawn in a smaller letter until it fits, rather than cut.
class LineaEstado : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* e) override {
    const QRect caja = contentsRect().adjusted(2, 1, -2, -1);
    const int forma = Qt::AlignCenter | Qt::TextWordWrap;
    QString t = text();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QFont letra = font();
    while (letra.pointSizeF() > 6 && QFontMetrics(letra).boundingRect(caja, forma, t).height() > caja.height())
      letra.setPointSizeF(letra.pointSizeF() - 0.5);
    if (letra == font()) {
      QLabel::paintEvent(e);
      return;
    }
    QFrame::paintEvent(e);
    QPainter p(this);
    p.setFont(letra);
    p.setPen(palette().color(foregroundRole()));
    p.drawText(caja, forma, t);
  }
};

QCheckBox* opcion(QWidget* padre, const char* nombre, const QString& texto, int y) {
  auto* c = ui::Nombrar(new QCheckBox(texto, padre), nombre);
  ui::PlaceTwips(c, 7900, y, 3100, 285);
  return c;
}

}  // namespace

FrmArtAlta::FrmArtAlta(QWidget* parent) : QDialog(parent), datos_(accesos::db()) {
  setObjectName(QStringLiteral("FrmArtAlta"));
  setWindowTitle(QStringLiteral("Articulos"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(ui::TwipsToPixels(QSize(11115, 9390)));
  construir();
  ui::InstallKeyPreview(this, [this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
}

FrmArtAlta::~FrmArtAlta() = default;

void FrmArtAlta::construir() {
  UtilCor1 = ui::Nombrar(new commandbar::UtilCor(this), "UtilCor1");
  UtilCor1->setHorizontal(true);
  UtilCor1->setItemHeight(600);
  UtilCor1->setIconSize(630);
  UtilCor1->setNormalBackColor(2763306);
  UtilCor1->setActiveBackColor(3881787);
  UtilCor1->setActiveBarColor(13421772);
  ui::PlaceTwips(UtilCor1, 0, 0, 11115, 700);
  connect(UtilCor1, &commandbar::UtilCor::click, this, [this](QString& clave) { UtilCor1_click(clave); });

  Label1 = ui::Nombrar(etiqueta(this, QStringLiteral("Articulo inexistente...! - Opcion Alta Directa por Codigo de Barra"), 0,
                                700, 11115, 400),
                       "Label1");
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setStyleSheet(QStringLiteral("background-color: rgb(65,65,65); color: white; font-weight: bold;"));
  Label3 = ui::Nombrar(etiqueta(this, QStringLiteral("Pulse ESC para cerrar esta pantalla. "), 0, 1100, 11115, 250), "Label3");
  Label3->setAlignment(Qt::AlignCenter);

  Frame1 = ui::Nombrar(new QFrame(this), "Frame1");
  Frame1->setFrameShape(QFrame::StyledPanel);
  ui::PlaceTwips(Frame1, 120, 1380, 7650, 5800);
  Label2 = ui::Nombrar(
      etiqueta(Frame1,
               QStringLiteral("Puede obtener los datos desde la base de codigos de barra (F7) o completar los datos y pulsar "
                              "F2 para dar de alta el producto desde esta misma pantalla. El Rubro unidad y Marca pueden ser "
                              "cambiados."),
               120, 100, 7400, 620),
      "Label2");
  Label2->setWordWrap(true);

  for (const DefCampo& d : kCampos) {
    auto* t = txtFields.Add(d.indice, new QLineEdit(Frame1));
    t->setObjectName(QStringLiteral("txtFields"));
    ui::SetDataField(t, QString::fromLatin1(d.dato));
    ui::SetTag(t, QString::fromLatin1(d.tag));
    if (d.largo > 0) ui::SetMaxLength(t, d.largo);
    if (d.ancho > 0) ui::PlaceTwips(t, d.x, d.y, d.ancho, d.indice == 1 ? 400 : 315);
    t->installEventFilter(this);
    if (d.indice == 8) {
      Label9 = ui::Nombrar(etiqueta(Frame1, QString::fromUtf8(d.etiqueta), 120, d.y, 2000), "Label9");
      QFont f = Label9->font();
      f.setBold(true);
      Label9->setFont(f);
    } else if (*d.etiqueta) {
      const int x = d.indice == 0 ? 5300 : d.indice == 10 ? 3900 : 120;
      QLabel* l = etiqueta(Frame1, QString::fromUtf8(d.etiqueta), x, d.y, x == 120 ? 2000 : 800);
      if (d.indice == 6) l->hide();
    }
  }
  for (int i : {1, 2}) {
    QFont f = txtFields[i]->font();
    f.setBold(true);
    txtFields[i]->setFont(f);
  }
  txtFields[9]->setAlignment(Qt::AlignRight);
  etiqueta(Frame1, QStringLiteral("%"), 3150, 1700, 200);
  etiqueta(Frame1, QStringLiteral("%"), 5750, 2100, 200);
  txtFields[11]->setToolTip(QStringLiteral("Este es el codigo de articulo que utiliza el proveedor"));
  txtFields[6]->hide();
  txtFields[6]->setEnabled(false);
  txtFields[13]->hide();

  // The names typed in place of the catalogue codes.
  const struct {
    int i;
    const char *dato, *ayuda;
    int y;
  } nombres[] = {{0, "IdRubro", "Ingrese la descripcion del rubro", 3300},
                 {1, "idTipo", "Ingrese la descripcion de la Marca", 3700},
                 {2, "IdUnidad", "Ingrese la descripcion de la Unidad de Medida", 2900},
                 {3, "idFamilia", "", 4000}};
  for (const auto& n : nombres) {
    auto* t = TxtDesc.Add(n.i, new QLineEdit(Frame1));
    t->setObjectName(QStringLiteral("TxtDesc"));
    ui::SetDataField(t, QString::fromLatin1(n.dato));
    ui::SetTag(t, QStringLiteral("Descripcion"));
    t->setToolTip(QString::fromLatin1(n.ayuda));
    ui::PlaceTwips(t, 3000, n.y, 4480, 315);
    t->installEventFilter(this);
    if (n.i == 3) t->hide();
    auto* l = lblDesc.Add(n.i, new QLabel(QStringLiteral("..."), Frame1));
    l->setObjectName(QStringLiteral("lblDesc"));
    ui::SetDataField(l, QString::fromLatin1(n.dato));
    ui::SetTag(l, QStringLiteral("Descripcion"));
    l->hide();
  }
  auto* proveedor = lblDesc.Add(4, new QLabel(QStringLiteral("..."), Frame1));
  proveedor->setObjectName(QStringLiteral("lblDesc"));
  ui::SetDataField(proveedor, QStringLiteral("CuentaProveedor"));
  ui::SetTag(proveedor, QStringLiteral("RazonSocial"));
  proveedor->setEnabled(false);
  ui::PlaceTwips(proveedor, 3800, 4100, 3680, 285);

  auto* exento = ChkFields.Add(0, new QCheckBox(QStringLiteral("Exento de IVA"), Frame1));
  ui::SetDataField(exento, QStringLiteral("Exento"));
  ui::PlaceTwips(exento, 3400, 1700, 2000, 285);
  auto* pesable = ChkFields.Add(1, new QCheckBox(QStringLiteral("Producto para Balanza"), Frame1));
  ui::SetDataField(pesable, QStringLiteral("Pesable"));
  ui::PlaceTwips(pesable, 4900, 4500, 2500, 285);
  for (QCheckBox* c : ChkFields) c->setObjectName(QStringLiteral("ChkFields"));

  lblPreciosIva = ui::Nombrar(etiqueta(Frame1, QStringLiteral("El precios de Venta informado incluye IVA"), 3900, 2500, 3600),
                              "lblPreciosIva");
  // The whole width of the frame and three lines high: a service's error
  // comes under a heading of its own.
  LblProceso = ui::Nombrar(new LineaEstado(QStringLiteral("..."), Frame1), "LblProceso");
  ui::PlaceTwips(LblProceso, 120, 4860, 7400, 870);
  LblProceso->setFrameShape(QFrame::Box);
  LblProceso->setAlignment(Qt::AlignCenter);
  LblProceso->setWordWrap(true);
  LblProceso->setAutoFillBackground(true);
  LblLista = ui::Nombrar(etiqueta(this, QStringLiteral("LISTA:"), 3300, 7230, 4470, 360), "LblLista");
  QFont negrita = LblLista->font();
  negrita.setBold(true);
  LblLista->setFont(negrita);

  CmdAlta = ui::Nombrar(new QPushButton(QStringLiteral("[F2] Grabar"), this), "CmdAlta");
  CmdCancelar = ui::Nombrar(new QPushButton(QStringLiteral("[ESC] Cancelar"), this), "CmdCancelar");
  CmdConsultar = ui::Nombrar(new QPushButton(QStringLiteral("[F5] Consultar"), this), "CmdConsultar");
  for (QPushButton* b : {CmdAlta, CmdCancelar, CmdConsultar}) b->hide();
  CmdMaestro = ui::Nombrar(new QPushButton(QStringLiteral("[F7] Obtener de Base Maestra"), this), "CmdMaestro");
  ui::PlaceTwips(CmdMaestro, 120, 7230, 3000, 360);
  connect(CmdAlta, &QPushButton::clicked, this, [this] { CmdAlta_Click(); });
  connect(CmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
  connect(CmdMaestro, &QPushButton::clicked, this, [this] { CmdMaestro_Click(); });
  connect(CmdConsultar, &QPushButton::clicked, this, [this] { ConsultarCampo(); });

  Label5 = ui::Nombrar(etiqueta(this, QStringLiteral("PRECIOS DE REFERENCIA"), 120, 7630, 7650, 250), "Label5");
  Label5->setStyleSheet(QStringLiteral("background-color: black; color: white;"));
  ListView1 = ui::Nombrar(new QTreeWidget(this), "ListView1");
  ListView1->setRootIsDecorated(false);
  ListView1->setHeaderLabels({QStringLiteral("Comencio"), QStringLiteral("Fecha"), QStringLiteral("Precio"),
                              QStringLiteral("Cantidad Disponible"), QStringLiteral("Disponible"), QStringLiteral(" URL")});
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui::PlaceTwips(ListView1, 120, 7880, 7650, 1150);
  connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1_DblClick(); });
  auto* pista = Label4.Add(2, new QLabel(QStringLiteral("<Haga doble click en un item para abrir la oferta>"), this));
  pista->setObjectName(QStringLiteral("Label4"));
  ui::PlaceTwips(pista, 120, 9050, 7650, 250);

  lblMensaje = ui::Nombrar(etiqueta(this, QStringLiteral("..."), 7900, 1380, 3100, 250), "lblMensaje");
  PicLogo = ui::Nombrar(new QLabel(this), "PicLogo");
  PicLogo->setAlignment(Qt::AlignCenter);
  PicLogo->setAutoFillBackground(true);
  PicLogo->setBackgroundRole(QPalette::Base);
  ui::PlaceTwips(PicLogo, 8100, 1650, 2775, 2535);
  imglogo = ui::Nombrar(new QLabel(this), "imglogo");
  ui::PlaceTwips(imglogo, 8100, 1650, 2775, 2535);
  imglogo->hide();
  CmdPegar = ui::Nombrar(new QPushButton(QStringLiteral("PEGAR"), this), "CmdPegar");
  CmdBuscar1 = ui::Nombrar(new QPushButton(QStringLiteral("Buscar"), this), "CmdBuscar1");
  CmdGoogle = ui::Nombrar(new QPushButton(QStringLiteral("Google"), this), "CmdGoogle");
  CmdQuitar1 = ui::Nombrar(new QPushButton(QStringLiteral("Quitar"), this), "CmdQuitar1");
  int x = 7900;
  for (QPushButton* b : {CmdPegar, CmdBuscar1, CmdGoogle, CmdQuitar1}) {
    ui::PlaceTwips(b, x, 4260, 760, 360);
    x += 790;
  }
  connect(CmdPegar, &QPushButton::clicked, this, [this] { CmdPegar_Click(); });
  connect(CmdBuscar1, &QPushButton::clicked, this, [this] { CmdBuscar1_Click(); });
  connect(CmdGoogle, &QPushButton::clicked, this, [this] { CmdGoogle_Click(); });
  connect(CmdQuitar1, &QPushButton::clicked, this, [this] { CmdQuitar1_Click(); });

  ChkBaseMaestra = opcion(this, "ChkBaseMaestra", QStringLiteral("Buscar en Base Maestra"), 4800);
  ChkBuscarImagen = opcion(this, "ChkBuscarImagen", QStringLiteral("Descargar imagen "), 5120);
  ChkOrdenDP = opcion(this, "ChkOrdenDP", QStringLiteral("Descripcion y precio"), 5440);
  ChkControlPrecios = opcion(this, "ChkControlPrecios", QStringLiteral("Modo control de precio. "), 5760);
  ChkControlPrecios->setToolTip(QStringLiteral("solo pide codigo de barra"));
  ChkLimpiar = opcion(this, "ChkLimpiar", QStringLiteral("&Mantener valores al grabar"), 6080);
  for (QCheckBox* c : {ChkBaseMaestra, ChkBuscarImagen, ChkOrdenDP, ChkControlPrecios, ChkLimpiar})
    connect(c, &QCheckBox::clicked, this, [this, c] { Opcion_Click(c); });

  // Enter belongs to the boxes: it never presses a button of the window
  // (a dialog would press its first button, "[F7] Obtener de Base Maestra",
  // which resets every box).
  for (QPushButton* b : findChildren<QPushButton*>()) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }

  // The focus order.
  QList<QWidget*> orden{txtFields[8], txtFields[1], txtFields[9], txtFields[7], txtFields[10], txtFields[2],
                        txtFields[3], TxtDesc[2],   txtFields[4], TxtDesc[0],   txtFields[5],  TxtDesc[1],
                        txtFields[12], txtFields[11], CmdMaestro, txtFields[0], ChkFields[0], CmdPegar, CmdBuscar1,
                        CmdGoogle,    CmdQuitar1,   ChkBaseMaestra, ChkBuscarImagen, ChkOrdenDP, ChkControlPrecios,
                        ChkFields[1], ChkLimpiar};
  for (int i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);
}

QLineEdit* FrmArtAlta::campo(const QString& dato) const {
  const int i = campos().IndiceCampo(dato, txtFields);
  return i >= 0 && txtFields.Exists(i) ? txtFields[i] : nullptr;
}

QLineEdit* FrmArtAlta::nombreDe(const QString& dato) const {
  for (QLineEdit* t : TxtDesc)
    if (ui::DataField(t).compare(dato, Qt::CaseInsensitive) == 0) return t;
  return nullptr;
}

QLabel* FrmArtAlta::etiquetaDe(const QString& dato) const {
  for (QLabel* l : lblDesc)
    if (ui::DataField(l).compare(dato, Qt::CaseInsensitive) == 0) return l;
  return nullptr;
}

void FrmArtAlta::estado(const QString& texto, long color) {
  LblProceso->setText(texto);
  QPalette p = LblProceso->palette();
  p.setColor(QPalette::Window, ui::ColorFromVb(color));
  LblProceso->setPalette(p);
  LblProceso->repaint();
}

// ---- Load, options, unload ---------------------------------------------------------------

void FrmArtAlta::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Form_Activate();
}

void FrmArtAlta::Form_Load() {
  if (DesdeConsulta) {
    Label1->hide();
  } else {
    Label1->show();
  }
  Inicializa();
  cargarbotones();
  CarpetaImagenes = vb::Trim(Cfg(QStringLiteral("RutaImagenes")));
  ChkBaseMaestra->setChecked(!vb::Trim(Cfg(QStringLiteral("WSArticulos"))).isEmpty());
  ChkLimpiar->setChecked(
      vb::Val(corwprint::ArchivoIni::instancia().LeerValorIni(kIni, claveLimpiar(), QStringLiteral("Valor"), QStringLiteral("0"))) != 0);
  const int ces = int(vb::Trim(Cfg(QStringLiteral("TIPOEAN"))).count(u'C', Qt::CaseInsensitive));
  LargoCodigoBalanza = ces == 0 ? 5 : ces;
  decimales_ = static_cast<float>(util().ValorMoneda(Cfg(QStringLiteral("CantidadDecimalesArticulos"))).toDouble());
  if (decimales_ <= 0) decimales_ = 2;
  AplicarEstiloFormulario(this, true, -1);
  // Every caption of the offers' list shows whole in the window's letter.
  ListView1->header()->resizeSections(QHeaderView::ResizeToContents);
}

void FrmArtAlta::Form_Activate() {
  for (QCheckBox* c : {ChkBuscarImagen, ChkBaseMaestra, ChkOrdenDP, ChkControlPrecios})
    RecuperaUltimosValoresDB(this, {}, c->objectName());
}

void FrmArtAlta::Opcion_Click(QCheckBox* opcion) {
  if (opcion == ChkLimpiar) {
    corwprint::ArchivoIni::instancia().GrabarValorIni(kIni, claveLimpiar(), QStringLiteral("Valor"),
                                                      ChkLimpiar->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    return;
  }
  GuardaUltimosValoresDB(this, {}, opcion->objectName());
}

void FrmArtAlta::Form_Unload() {
  GuardaUltimosValoresDB(this);
  Opcion_Click(ChkLimpiar);
}

void FrmArtAlta::closeEvent(QCloseEvent* event) {
  Form_Unload();
  QDialog::closeEvent(event);
}

void FrmArtAlta::cargarbotones() {
  UtilCor1->ClearItems();
  UtilCor1->AddItem(QStringLiteral("CONSULTAR"), QStringLiteral("Consultar"), QStringLiteral("F5 Consultar"));
  UtilCor1->AddItem(QStringLiteral("CANCELAR"), QStringLiteral("Cancelar"), QStringLiteral("ESC Cancelar"));
  UtilCor1->AddItem(QStringLiteral("GRABAR"), QStringLiteral("Grabar"), QStringLiteral("F2 Grabar"));
}

void FrmArtAlta::UtilCor1_click(const QString& BTag) {
  const QString clave = BTag.toUpper();
  if (clave == u"CONSULTAR") ConsultarCampo();
  else if (clave == u"GRABAR") CmdAlta_Click();
  else if (clave == u"CANCELAR") cmdCancelar_Click();
}

void FrmArtAlta::Form_KeyDown(int KeyCode, int) {
  switch (KeyCode) {
    case kF2: CmdAlta_Click(); break;
    case kEsc: cmdCancelar_Click(); break;
    case kF5: ConsultarCampo(); break;
    case kF7: CmdMaestro_Click(); break;
    default: break;
  }
}

// ---- Reset, save, cancel ---------------------------------------------------------------

void FrmArtAlta::Inicializa() {
  EsRetail = vb::Trim(Cfg(QStringLiteral("RETAIL"))).compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
  if (!ChkLimpiar->isChecked()) {
    for (QLineEdit* t : txtFields) t->clear();
  } else {
    txtFields[0]->clear();
  }
  PicLogo->clear();
  lblPreciosIva->setVisible(PreciosConIva);
  if (EsRetail) {
    txtFields[2]->setEnabled(true);
    txtFields[2]->show();
    txtFields[10]->show();
    lblPreciosIva->show();
  }
  PreciosConIva =
      vb::Trim(Cfg(QStringLiteral("MaestroArticuloConIva"))).compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
  if (TasaIvaGeneral == vb::Currency()) TasaIvaGeneral = util().ValorMoneda(Cfg(QStringLiteral("PIVA")));
  pIdLista = vb::Trim(Cfg(QStringLiteral("Flav_ListaPR")));
  LblLista->setText(QStringLiteral("Lista: ") + pIdLista + u' ' + datos_.NombreLista(pIdLista));
  txtFields[9]->setText(common::FmtMoneda(vb::Variant(TasaIvaGeneral), vb::Variant(decimales_)));
  for (QLineEdit* t : TxtDesc) t->clear();
  for (QLabel* l : lblDesc) l->setText(QStringLiteral("..."));
  for (QCheckBox* c : ChkFields) c->setChecked(false);
  estado(QString(), 16777215);
  Grabando = false;
  UltimoPrecio = UltimoCosto = vb::Currency();
  txtFields[8]->setFocus();
  txtFields[8]->selectAll();
}

articulos::AjustesArtAlta FrmArtAlta::ajustes() const {
  articulos::AjustesArtAlta a;
  a.carpetaImagenes = CarpetaImagenes;
  a.largoCodigoBalanza = LargoCodigoBalanza;
  const QString venta = vb::Trim(Cfg(QStringLiteral("ClasePrecioVenta")));
  a.claseVenta = venta.isEmpty() ? QStringLiteral("1") : venta;
  if (EsRetail) {
    const QString proveedor = vb::Trim(Cfg(QStringLiteral("ClasePrecioListaProv")));
    a.claseListaProveedor = proveedor.isEmpty() ? QStringLiteral("1") : proveedor;
  }
  a.idLista = pIdLista;
  a.usuario = sesion().gUsuarioLogeado;
  return a;
}

articulos::RegistroArtAlta FrmArtAlta::registro() const {
  articulos::RegistroArtAlta r;
  const auto texto = [&](const char* dato) { return campo(QString::fromLatin1(dato))->text(); };
  const auto importe = [&](const char* dato) { return util().ValorMoneda(vb::Trim(texto(dato))); };
  r.codigoBarra = texto("Codigo");
  r.descripcion = texto("Descripcion");
  r.idArticulo = texto("IdArticulo");
  r.idRubro = texto("IdRubro");
  r.idTipo = texto("IdTipo");
  r.idUnidad = texto("IdUnidad");
  r.descRubro = nombreDe(QStringLiteral("IdRubro"))->text();
  r.descTipo = nombreDe(QStringLiteral("idTipo"))->text();
  r.descUnidad = nombreDe(QStringLiteral("IdUnidad"))->text();
  r.cuentaProveedor = texto("CuentaProveedor");
  r.codigoArtProveedor = texto("CodigoArtProveedor");
  r.costo = importe("Costo");
  r.precio = importe("Precio");
  r.tasaIva = importe("TasaIVA");
  r.utilidad = importe("Utl_P1");
  r.exento = ChkFields[0]->isChecked();
  r.pesable = ChkFields[1]->isChecked();
  r.rutaImagen = texto("RutaImagen");
  r.hayImagen = !imglogo->pixmap().isNull();
  return r;
}

void FrmArtAlta::CmdAlta_Click() {
  Grabando = true;
  if (!vb::Trim(txtFields[1]->text()).isEmpty()) {
    const articulos::ResultadoAlta r = datos_.Grabar(registro(), ajustes());
    if (!r.hecho) {
      // Nothing was written: the window keeps what was typed.
      ErrorValidacion = true;
      if (!r.codigoSiguiente.isEmpty()) txtFields[0]->setText(r.codigoSiguiente);
      ui::MsgBox(QStringLiteral("No se pudo dar de alta automaticamente") +
                     (r.mensaje.isEmpty() ? QString() : QStringLiteral("\r\n") + r.mensaje),
                 ui::vbCritical, QStringLiteral("Atención"));
      Grabando = false;
      return;
    }
    ErrorValidacion = false;
    pAceptar = true;
    CodArtNuevo = vb::Trim(r.codigo);
    Inicializa();
    estado(QStringLiteral("Se ha grabado correctamente el articulo ") + CodArtNuevo, 16777215);
  }
  if (!DesdeConsulta) hide();
}

void FrmArtAlta::cmdCancelar_Click() {
  pAceptar = false;
  hide();
  Form_Unload();
}

void FrmArtAlta::CmdMaestro_Click() {
  const QString barra = txtFields[8]->text();
  Inicializa();
  txtFields[8]->setText(barra);
  CampoValida(txtFields[8]);
}

void FrmArtAlta::PonerCodigo(const QString& codigo) {
  txtFields[8]->setText(codigo);
  CampoValida(txtFields[8]);
}

// ---- Data fields: focus, keys, leave ---------------------------------------------------

bool FrmArtAlta::eventFilter(QObject* watched, QEvent* event) {
  auto* t = qobject_cast<QLineEdit*>(watched);
  if (!t) return QDialog::eventFilter(watched, event);
  if (TxtDesc.IndexOf(t) >= 0) {
    // A name box: the advance keys move along the focus order.
    if (event->type() == QEvent::KeyPress) {
      const int tecla = ui::VbKeyCode(*static_cast<QKeyEvent*>(event));
      if (campos().EsTeclaAvance(tecla)) {
        campos().MoverFoco(tecla, t);
        return true;
      }
    }
    return QDialog::eventFilter(watched, event);
  }
  const int i = t->property("Index").toInt();
  switch (event->type()) {
    case QEvent::FocusIn: {
      CampoActual = i;
      QPalette p = t->palette();
      const std::int32_t c = estadoConfig().gColorFondo;
      p.setColor(QPalette::Base, c == 0 ? QColor(255, 252, 229) : ui::ColorFromVb(c));
      t->setPalette(p);
      t->selectAll();
      validarAlSalir_ = t;
      if (ChkControlPrecios->isChecked() && t != txtFields[8]) txtFields[8]->setFocus();
      break;
    }
    case QEvent::FocusOut: {
      t->setPalette(QPalette());
      // Leaving validates, unless an advance key already did; the
      // description is validated only by its keys. A validation that moves
      // the focus itself (the barcode's) is not validated again by that move.
      if (validarAlSalir_ == t) {
        validarAlSalir_ = nullptr;
        if (i != 1 && !validando_) CampoValida(t);
      }
      break;
    }
    case QEvent::KeyPress: {
      const int tecla = ui::VbKeyCode(*static_cast<QKeyEvent*>(event));
      if (campos().EsTeclaAvance(tecla)) {
        CampoKeyDown(t, tecla);
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

void FrmArtAlta::CampoKeyDown(QLineEdit* t, int KeyCode) {
  validarAlSalir_ = nullptr;
  CampoValida(t);
  if (ErrorValidacion) return;
  if (t == txtFields[8]) return;  // the barcode's validation placed the focus
  if (t == txtFields[1] && ChkOrdenDP->isChecked()) {
    txtFields[2]->setFocus();
    return;
  }
  // A unit, brand or rubro code found in its catalogue shows its name: going
  // on passes over the name box, which is there to name a code the
  // catalogue lacks (the validation has put the focus there for one).
  QWidget* desde = t;
  if (t == txtFields[3] || t == txtFields[4] || t == txtFields[5])
    if (QLineEdit* nombre = nombreDe(ui::DataField(t));
        nombre && QApplication::focusWidget() == t && KeyCode != corwprint::CamposForm::kArriba)
      desde = nombre;
  campos().MoverFoco(KeyCode, desde);
}

// ---- The master windows' two ways in ----------------------------------------------------

namespace articulos {

// A window of its own each time: it stands on the session's data-access
// object of the moment.
QString CargaRapida(QWidget* maestro) {
  FrmArtAlta f(maestro);
  f.DesdeConsulta = true;
  f.Form_Load();
  ui::ShowModal(&f, maestro);
  return f.pAceptar ? f.CodArtNuevo : QString();
}

QString AltaRapidaDeCodigo(const QString& codigo) {
  FrmArtAlta f;
  f.DesdeConsulta = false;
  f.Form_Load();
  f.PonerCodigo(codigo);
  ui::ShowModal(&f);
  return f.pAceptar ? f.CodArtNuevo : QString();
}

}  // namespace articulos
