#include "articles/widgets/costos/FrmCotizar.h"

#include "commandbar/widgets/UtilCor.h"
#include "config/Cfg.h"
#include "common/Formato.h"
#include "config/widgets/EstiloFormulario.h"
#include "lookup/DefinirQConsulta.h"
#include "lookup/SubConsultaLike.h"
#include "data/Accesos.h"
#include "sales/clsTotales.h"

#include "platform/corwprint/DialogoConsulta.h"
#include "platform/corwprint/ImpresorReportes.h"
#include "platform/corwprint/VisorPlanilla.h"
#include "platform/corwprint/widgets/UtilidadesVentana.h"
#include "platform/ui/ControlData.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>

namespace {

using accesos::db;
using accesos::util;

const QString kAvisoOperador = QStringLiteral("Aviso al operador...");

// The boxes by index: data field, caption, look-up tag, and where they sit
// in twips (box left, top and width; the caption's left). Hidden boxes keep
// computed figures and have no place.
struct Caja {
  int indice;
  const char *dato, *titulo, *tag;
  int x = 0, y = 0, ancho = 0, xTitulo = 120;
};
// The rows of the inputs, 360 twips apart.
constexpr int kFila0 = 2640, kPaso = 360;
constexpr int fila(int n) { return kFila0 + n * kPaso; }
const Caja kCajas[] = {
    {0, "IdArticulo", "Codigo", "V_MV_Cotizar", 1300, 800, 1500},
    {1, "Cot_Observaciones", "Detalle", "", 1300, 1160, 5700},
    {2, "Cot_Fecha", "Fecha:", "Fecha", 3700, 800, 1100, 3000},
    {3, "Cot_Lista", "Lista Origen:", "V_TARIFARIO", 6200, 800, 800, 5000},
    {4, "Cot_Material", "Material", "v_ma_articulos", 1300, fila(0), 1500},
    {5, "Cot_Bolsas", "Bolsas", "", 820, 1620, 1000},
    {6, "Cot_Ancho", "Ancho", "", 2720, 1620, 1000, 2020},
    {7, "Cot_Largo", "Largo", "", 4620, 1620, 1000, 3920},
    {8, "Cot_Micrones", "Mic.", "", 6520, 1620, 1000, 5820},
    {9, "Cot_PesoEsp", "P.Esp.", "", 8420, 1620, 800, 7720},
    {10, "Cot_Color", "Color", "V_TA_Colores", 1300, fila(1), 1500},
    {11, "cot_ColorPor", "Porc. Color", "", 4000, fila(1), 600, 2900},
    {12, "Cot_ColorValorKg", "", "", 4700, fila(1), 1000},
    {13, "Cot_Extrusion", "Extrusión", "v_ma_articulos", 1300, fila(2), 1500},
    {14, "Cot_Otros1", "Código", "v_ma_articulos", 1300, fila(3), 1500},
    {15, "Cot_Otros2", "Código", "v_ma_articulos", 1300, fila(4), 1500},
    {16, "Cot_CodImpresion", "Impresión", "v_ma_articulos", 1300, fila(6), 1500},
    {17, "Cot_Caras", "Caras", "", 1300, fila(7), 500},
    {18, "Cot_Otros3", "Código", "v_ma_articulos", 1300, fila(8), 1500},
    {19, "Cot_Otros4", "Código", "v_ma_articulos", 1300, fila(9), 1500},
    {20, "Cot_Otros5", "", "v_ma_articulos", 1300, fila(11), 1500},
    {21, "Cot_Cant5", "", "", 2900, fila(11), 700},
    {22, "Cot_Otros6", "", "v_ma_articulos", 1300, fila(12), 1500},
    {23, "Cot_Cant6", "", "", 2900, fila(12), 700},
    {24, "Cot_Otros7", "", "v_ma_articulos", 1300, fila(13), 1500},
    {25, "Cot_Cant7", "", "", 2900, fila(13), 700},
    {26, "Cot_PorRecargo", "% Recargo", "", 1300, fila(15), 700},
    {27, "Cot_porutilidad", "% Utilidad", "", 1300, fila(16), 700},
    {28, "Cot_CostoOtros5", "", ""},
    {29, "Cot_CostoOtros3", "", ""},
    {30, "Cot_CostoOtros6", "", ""},
    {31, "Cot_CostoImpresion", "", ""},
    {32, "Cot_CostoOtros7", "", ""},
    {33, "Cot_CostoMaterial", "", ""},
    {34, "Cot_CostoExtrusion", "", ""},
    {35, "Cot_CostoOtros1", "", ""},
    {36, "Cot_TotalCaras", "", ""},
    {37, "Cot_porRecargovs", "", "", 2100, fila(15), 700},
    {38, "Cot_CostoOtros2", "", ""},
    {39, "Cot_CostoOtros4", "", ""},
    {40, "Cot_Costoimp", "", ""},
    {41, "Cot_CostoMat", "", ""},
};
// The description labels 5 to 14 and the boxes they describe, beside them.
struct Descripcion {
  int indice;
  const char* dato;
  int x, ancho;
};
const Descripcion kDescripciones[] = {
    {5, "Cot_Material", 2900, 3500}, {6, "Cot_Extrusion", 2900, 3500}, {7, "Cot_Otros1", 2900, 3500},
    {8, "Cot_Otros2", 2900, 3500},   {9, "Cot_CodImpresion", 2900, 3500}, {10, "Cot_Otros3", 2900, 3500},
    {11, "Cot_Otros4", 2900, 3500},  {12, "Cot_Otros5", 3700, 2700},  {13, "Cot_Otros6", 3700, 2700},
    {14, "Cot_Otros7", 3700, 2700}};
// The result labels and where they sit: a value column and a total column,
// the subtotals under their rows, the measures under the bag's size.
constexpr int kValor = 6450, kTotal = 7850, kAnchoImporte = 1400;
struct Resultado {
  const char* nombre;
  int x, y;
  const char* titulo;  // shown at its left, where it needs one
};
const Resultado kEtiquetas[] = {
    {"lblMetros", 820, 1980, "Metros"},
    {"lblKilos", 2720, 1980, "Kilos"},
    {"lblValMat", kValor, fila(0), ""},
    {"lblValMatT", kTotal, fila(0), ""},
    {"lblValColT", kTotal, fila(1), ""},
    {"lblValExt", kValor, fila(2), ""},
    {"lblValExtt", kTotal, fila(2), ""},
    {"lblValOtros1", kValor, fila(3), ""},
    {"lblValOtros1t", kTotal, fila(3), ""},
    {"lblValOtros2", kValor, fila(4), ""},
    {"lblValOtros2t", kTotal, fila(4), ""},
    {"lblMaterial", kTotal, fila(5), "Total Material"},
    {"lblValImp", kValor, fila(6), ""},
    {"lblValImpt", kTotal, fila(6), ""},
    {"lblValCaras", kTotal, fila(7), ""},
    {"lblValOtros3", kValor, fila(8), ""},
    {"lblValOtros3t", kTotal, fila(8), ""},
    {"lblValOtros4", kValor, fila(9), ""},
    {"lblValOtros4t", kTotal, fila(9), ""},
    {"lblImpresión", kTotal, fila(10), "Total Impresión"},
    {"LblValOtros5", kValor, fila(11), ""},
    {"LblValOtros6", kValor, fila(12), ""},
    {"LblValOtros7", kValor, fila(13), ""},
    {"LblValOtros5t", kTotal, fila(11), ""},
    {"LblValOtros6t", kTotal, fila(12), ""},
    {"LblValOtros7t", kTotal, fila(13), ""},
    {"LblTotOtros", kTotal, fila(14), "Total Otros"},
    {"lblCosto", kTotal, fila(15), "Costo"},
    {"LblTotFinal", kTotal, fila(16), "Total Final"}};
constexpr int kAlto = 315;

QLabel* rotulo(QWidget* padre, const QString& texto, int x, int y, int ancho, Qt::Alignment a = Qt::AlignLeft) {
  auto* l = new QLabel(texto, padre);
  l->setAlignment(a | Qt::AlignVCenter);
  ui::PlaceTwips(l, x, y, ancho, kAlto);
  return l;
}
// Where a figure or a description is shown: a sunken box.
void hundido(QLabel* l) { l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken); }

vb::Currency importe(const QString& texto) { return util().ValorMoneda(vb::Trim(texto)); }
QString textoImporte(const vb::Currency& v) { return vb::Variant(v).toString(); }

}  // namespace

FrmCotizar::FrmCotizar(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("FrmCotizar"));
  setWindowTitle(QStringLiteral("Cotizar"));
  setFixedSize(ui::TwipsToPixels(QSize(9400, 8900)));
  UtilCor1 = ui::Nombrar(new commandbar::UtilCor(this), "UtilCor1");
  UtilCor1->setHorizontal(true);
  UtilCor1->setItemHeight(600);
  UtilCor1->setIconSize(630);
  ui::PlaceTwips(UtilCor1, 0, 0, 9400, 700);
  for (const Caja& k : kCajas) {
    auto* box = txtFields.Add(k.indice, new QLineEdit(this));
    box->setObjectName(QStringLiteral("txtFields_%1").arg(k.indice));
    ui::SetDataField(box, QLatin1String(k.dato));
    ui::SetTag(box, QLatin1String(k.tag));
    if (k.indice == 0) ui::SetMaxLength(box, 10);
    if (k.indice == 2) ui::SetMaxLength(box, 10);
    // The computed figures are kept in hidden boxes and stored with the quotation.
    box->setVisible(k.ancho > 0);
    if (k.indice == 37) box->setEnabled(false);
    if (k.ancho > 0) {
      ui::PlaceTwips(box, k.x, k.y, k.ancho, kAlto);
      if (*k.titulo) rotulo(this, QString::fromUtf8(k.titulo), k.xTitulo, k.y, std::max(600, k.x - k.xTitulo - 80));
    }
    connect(box, &QLineEdit::returnPressed, this, [this, box] { CampoValida(box); });
    box->installEventFilter(this);
  }
  rotulo(this, QStringLiteral("Otros"), 120, fila(11), 1100);
  for (const Descripcion& k : kDescripciones) {
    auto* d = lblDesc.Add(k.indice, rotulo(this, QStringLiteral("..."), k.x, fila(0), k.ancho));
    d->setObjectName(QStringLiteral("lblDesc_%1").arg(k.indice));
    ui::SetDataField(d, QLatin1String(k.dato));
    ui::SetTag(d, QStringLiteral("Descripcion"));
    hundido(d);
    if (QLineEdit* box = txtFields.ByDataField(QLatin1String(k.dato))) d->move(d->x(), box->y());
  }
  rotulo(this, QStringLiteral("Valor"), kValor, fila(0) - kPaso, kAnchoImporte, Qt::AlignRight);
  rotulo(this, QStringLiteral("Total"), kTotal, fila(0) - kPaso, kAnchoImporte, Qt::AlignRight);
  for (const Resultado& k : kEtiquetas) {
    const bool medida = k.y < fila(0);
    auto* e = rotulo(this, QString(), k.x, k.y, medida ? 1000 : kAnchoImporte, Qt::AlignRight);
    e->setObjectName(QString::fromUtf8(k.nombre));
    hundido(e);
    etiquetas.insert(QString::fromUtf8(k.nombre), e);
    if (*k.titulo) {
      const int ancho = medida ? 650 : 1350;
      rotulo(this, QString::fromUtf8(k.titulo), k.x - ancho - 50, k.y, ancho, medida ? Qt::AlignLeft : Qt::AlignRight);
    }
  }
  UtilCor1->ClearItems();
  for (const auto& [clave, texto, ayuda] :
       {std::tuple{"NUEVO", "Nuevo", "F3 Nuevo"}, {"BORRAR", "Borrar", "F10 Borrar"},
        {"REPORTE", "Reporte", "F4 Reporte"}, {"PLANILLA", "Planilla", "F6 Planilla"},
        {"CONSULTAR", "Consultar", "F5 Consultar"}, {"CANCELAR", "Cancelar", "ESC Cancelar"},
        {"GRABAR", "Grabar", "F2 Grabar"}, {"CERRAR", "Cerrar", "Cerrar"}})
    UtilCor1->AddItem(QLatin1String(clave), QString::fromUtf8(texto), QString::fromUtf8(ayuda));
  UtilCor1->SetItemVisible(QStringLiteral("PLANILLA"), false);
  connect(UtilCor1, &commandbar::UtilCor::click, this, [this](QString& clave) { UtilCor1_click(clave); });
}

FrmCotizar::~FrmCotizar() = default;

QLineEdit* FrmCotizar::caja(const char* dato) const { return txtFields.ByDataField(QLatin1String(dato)); }

void FrmCotizar::Form_Load(const QString& codigoArticulo) {
  Inicializa();
  txtFields[0]->setText(vb::Trim(codigoArticulo));
  CampoValida(txtFields[0]);
  AplicarEstiloFormulario(this, true, -1);
}

void FrmCotizar::Inicializa() {
  EsNuevo = EsBaja = EsModificacion = false;
  InicializaDetalle();
  DetalleOn(false);
}

void FrmCotizar::InicializaDetalle() {
  for (QLineEdit* b : txtFields) b->clear();
  for (QLabel* e : etiquetas) e->clear();
  for (QLabel* d : lblDesc) d->setText(QStringLiteral("..."));
}

void FrmCotizar::DetalleOn(bool activo) {
  for (QLineEdit* b : txtFields) b->setEnabled(activo && b != txtFields[37]);
  txtFields[0]->setEnabled(true);
  UtilCor1->SetItemEnabled(QStringLiteral("NUEVO"), !activo);
  UtilCor1->SetItemEnabled(QStringLiteral("CANCELAR"), activo);
  UtilCor1->SetItemEnabled(QStringLiteral("BORRAR"), activo);
  UtilCor1->SetItemEnabled(QStringLiteral("GRABAR"), activo);
  UtilCor1->SetItemEnabled(QStringLiteral("CERRAR"), !activo);
}

bool FrmCotizar::CampoValida(QLineEdit* box) {
  HuboError = false;
  const QString dato = ui::DataField(box);
  const QString texto = vb::Trim(box->text());
  articulos::Cotizaciones cot(db());
  if (vb::EqualsNoCase(dato, u"Cot_porUtilidad") && Grabando) Totaliza_Cotizar(texto);
  std::optional<QString> rechazo = articulos::Cotizaciones::Rechazo(dato, texto);
  if (!rechazo && vb::EqualsNoCase(dato, u"IDArticulo")) {
    const std::optional<articulos::CotizacionBolsas> guardada = cot.Lee(texto);
    if (guardada) {
      EsNuevo = false;
      EsModificacion = true;
      if (!Grabando) aCajas(*guardada);
    } else {
      if (!Grabando) {
        InicializaDetalle();
        // The code just typed is the quotation's key: it stays.
        txtFields[0]->setText(texto);
        if (cot.ExisteArticulo(texto)) caja("Cot_Observaciones")->setText(cot.DescripcionArticulo(texto));
        caja("Cot_Fecha")->setText(vb::Format(vb::Today(), QStringLiteral("dd/mm/yy")));
      }
      EsNuevo = true;
      EsModificacion = false;
    }
    DetalleOn(true);
  }
  if (rechazo) {
    HuboError = true;
    ui::MsgBox(*rechazo, ui::vbInformation, kAvisoOperador);
    box->setFocus();
    return false;
  }
  if (!Grabando) Totaliza_Cotizar(texto);
  if (!vb::Trim(ui::Tag(box)).isEmpty()) VerRelacion();
  return !HuboError;
}

void FrmCotizar::VerRelacion() {
  articulos::Cotizaciones cot(db());
  for (QLabel* d : lblDesc) {
    QLineEdit* box = txtFields.ByDataField(ui::DataField(d));
    if (!box) continue;
    const QString t = vb::Trim(box->text());
    if (t.isEmpty()) {
      d->setText(QStringLiteral("..."));
      continue;
    }
    const QString desc = cot.DescripcionArticulo(t);
    d->setText(desc);
    if (desc.isEmpty()) {
      HuboError = true;
      ui::MsgBox(QStringLiteral("Codigo Inexistente, Tabla ") + ui::Tag(box), ui::vbInformation, kAvisoOperador);
      box->setFocus();
      box->selectAll();
    }
  }
}

articulos::CotizacionBolsas FrmCotizar::deCajas() const {
  articulos::CotizacionBolsas c;
  const auto t = [this](const char* d) { return caja(d)->text(); };
  c.idArticulo = vb::Trim(t("IdArticulo"));
  c.observaciones = t("Cot_Observaciones");
  c.fecha = vb::Trim(t("Cot_Fecha"));
  c.lista = vb::Trim(t("Cot_Lista"));
  c.color = vb::Trim(t("Cot_Color"));
  for (int i = 0; i < articulos::kInsumosCotizacion; ++i) c.codigos[i] = t(articulos::kCamposInsumo[i]);
  c.bolsas = importe(t("Cot_Bolsas"));
  c.ancho = importe(t("Cot_Ancho"));
  c.largo = importe(t("Cot_Largo"));
  c.micrones = importe(t("Cot_Micrones"));
  c.pesoEsp = importe(t("Cot_PesoEsp"));
  c.colorPor = importe(t("cot_ColorPor"));
  c.colorValorKg = importe(t("Cot_ColorValorKg"));
  c.caras = vb::Trim(t("Cot_Caras"));
  c.cantidades = {importe(t("Cot_Cant5")), importe(t("Cot_Cant6")), importe(t("Cot_Cant7"))};
  c.porRecargo = importe(t("Cot_PorRecargo"));
  c.porUtilidad = importe(t("Cot_porutilidad"));
  c.porRecargoVs = importe(t("Cot_porRecargovs"));
  c.costoMat = importe(t("Cot_CostoMat"));
  c.costoMaterial = importe(t("Cot_CostoMaterial"));
  c.totalCaras = importe(t("Cot_TotalCaras"));
  c.costoImp = importe(t("Cot_Costoimp"));
  c.costoImpresion = importe(t("Cot_CostoImpresion"));
  const char* const costos[] = {"", "", "Cot_CostoExtrusion", "Cot_CostoOtros1", "Cot_CostoOtros2",
                                "Cot_CostoOtros3", "Cot_CostoOtros4", "Cot_CostoOtros5", "Cot_CostoOtros6",
                                "Cot_CostoOtros7"};
  for (int i = 0; i < articulos::kInsumosCotizacion; ++i)
    if (*costos[i]) c.costosInsumo[i] = importe(t(costos[i]));
  return c;
}

void FrmCotizar::aCajas(const articulos::CotizacionBolsas& c) {
  const auto p = [this](const char* d, const QString& v) { caja(d)->setText(v); };
  const auto n = [&](const char* d, const vb::Currency& v) { p(d, textoImporte(v)); };
  p("IdArticulo", vb::Trim(c.idArticulo));
  p("Cot_Observaciones", c.observaciones);
  p("Cot_Fecha", c.fecha);
  p("Cot_Lista", c.lista);
  p("Cot_Color", c.color);
  for (int i = 0; i < articulos::kInsumosCotizacion; ++i) p(articulos::kCamposInsumo[i], c.codigos[i]);
  n("Cot_Bolsas", c.bolsas);
  n("Cot_Ancho", c.ancho);
  n("Cot_Largo", c.largo);
  n("Cot_Micrones", c.micrones);
  n("Cot_PesoEsp", c.pesoEsp);
  n("cot_ColorPor", c.colorPor);
  n("Cot_ColorValorKg", c.colorValorKg);
  p("Cot_Caras", c.caras);
  n("Cot_Cant5", c.cantidades[0]);
  n("Cot_Cant6", c.cantidades[1]);
  n("Cot_Cant7", c.cantidades[2]);
  n("Cot_PorRecargo", c.porRecargo);
  n("Cot_porutilidad", c.porUtilidad);
  n("Cot_porRecargovs", c.porRecargoVs);
  VerRelacion();
}

void FrmCotizar::etiqueta(const char* nombre, const vb::Currency& valor) {
  etiquetas.value(QString::fromUtf8(nombre))->setText(textoImporte(valor));
}

void FrmCotizar::Totaliza_Cotizar(const QString&) {
  if (vb::Trim(pMonedaOriginal).isEmpty()) pMonedaOriginal = QStringLiteral("1");
  if (!totales_) totales_ = std::make_unique<clsTotales>();
  articulos::CotizacionBolsas c = deCajas();
  const articulos::ResultadoCotizacion r = articulos::Cotizaciones::Calcula(c, *totales_, pMonedaOriginal);
  using namespace articulos;
  etiqueta("lblMetros", common::RedondeaMoneda(
                            vb::Currency::fromDouble(c.largo.toDouble() * c.bolsas.toDouble() / 100), -1));
  etiqueta("lblKilos", vb::Currency::fromDouble((common::RedondeaMoneda(c.ancho, -1) * common::RedondeaMoneda(c.micrones, -1) *
                                                 common::RedondeaMoneda(c.pesoEsp, -1))
                                                    .toDouble() /
                                                100));
  etiqueta("lblValMat", r.precios[kMaterial]);
  etiqueta("lblValMatT", r.lineaMaterial);
  etiqueta("lblValColT", r.lineaColor);
  etiqueta("lblValExt", r.precios[kExtrusion]);
  etiqueta("lblValExtt", r.lineaExtrusion);
  etiqueta("lblValOtros1", r.precios[kOtros1]);
  etiqueta("lblValOtros1t", r.lineaOtros1);
  etiqueta("lblValOtros2", r.precios[kOtros2]);
  etiqueta("lblValOtros2t", r.lineaOtros2);
  etiquetas.value(QStringLiteral("lblMaterial"))->setText(common::FmtMoneda(vb::Variant(r.totalMaterial)));
  etiqueta("lblValImp", r.unitImpresion);
  etiqueta("lblValImpt", r.lineaImpresion);
  etiqueta("lblValOtros3", r.unitOtros3);
  etiqueta("lblValOtros3t", r.lineaOtros3);
  etiqueta("lblValOtros4", r.unitOtros4);
  etiqueta("lblValOtros4t", r.lineaOtros4);
  etiqueta("lblValCaras", r.segundaCara);
  etiquetas.value(QStringLiteral("lblImpresión"))->setText(common::FmtMoneda(vb::Variant(r.totalImpresion)));
  for (int i = 0; i < 3; ++i) {
    etiquetas.value(QStringLiteral("LblValOtros%1").arg(5 + i))->setText(textoImporte(r.precios[kOtros5 + i]));
    etiquetas.value(QStringLiteral("LblValOtros%1t").arg(5 + i))->setText(textoImporte(r.lineasOtros[i]));
  }
  etiqueta("LblTotOtros", r.totalOtros);
  etiqueta("lblCosto", r.costo);
  etiqueta("LblTotFinal", r.precio);
  // The figures the quotation keeps go to their hidden boxes.
  const auto p = [this](const char* d, const vb::Currency& v) { caja(d)->setText(textoImporte(v)); };
  p("Cot_CostoMat", c.costoMat);
  p("Cot_CostoMaterial", c.costoMaterial);
  p("Cot_TotalCaras", c.totalCaras);
  p("Cot_Costoimp", c.costoImp);
  p("Cot_CostoImpresion", c.costoImpresion);
  p("Cot_CostoExtrusion", c.costosInsumo[kExtrusion]);
  for (int i = 1; i <= 7; ++i)
    caja(QStringLiteral("Cot_CostoOtros%1").arg(i).toLatin1().constData())
        ->setText(textoImporte(c.costosInsumo[kOtros1 + i - 1]));
}

bool FrmCotizar::DatosValidos() {
  HuboError = false;
  for (QLineEdit* b : txtFields)
    if (!CampoValida(b)) break;
  return !HuboError;
}

bool FrmCotizar::ActualizarDatos() {
  const articulos::Cotizaciones cot(db());
  if (EsBaja) {
    vb::ErrorProtocol e([](const vb::VbError& err) { return util().TratarError(err, 18, QStringLiteral("ActualizarDatos")); });
    const bool ok = e.run([&] { cot.Borra(txtFields[0]->text()); });
    HuboError = !ok || e.lastError().Number != 0;
    return !HuboError;
  }
  try {
    cot.Graba(deCajas());
  } catch (const vb::VbError& err) {
    // Nothing was stored; the script is in the log of failed SQL.
    HuboError = true;
    ui::MsgBox(err.Description, ui::vbCritical, QStringLiteral("Aviso al operador"));
    return false;
  }
  HuboError = false;
  return true;
}

void FrmCotizar::UtilCor1_click(const QString& claveDada) {
  const QString clave = vb::UCase(claveDada);
  const auto alCodigo = [this] {
    txtFields[0]->setFocus();
    txtFields[0]->selectAll();
  };
  if (clave == u"NUEVO") {
    Inicializa();
    EsNuevo = true;
    alCodigo();
  } else if (clave == u"BORRAR") {
    if (ui::MsgBox(QStringLiteral("Confirma la baja de este registro?"),
                   ui::vbYesNo + ui::vbDefaultButton2 + ui::vbExclamation, QStringLiteral("Atención!")) != ui::vbYes)
      return;  // nothing deleted, nothing closed
    EsNuevo = false;
    EsBaja = true;
    EsModificacion = false;
    if (!ActualizarDatos()) return;
    Inicializa();
    Form_Unload();
  } else if (clave == u"GRABAR") {
    Grabando = true;
    const bool valido = DatosValidos();
    if (valido) Totaliza_Cotizar();
    const bool grabado = valido && ActualizarDatos();
    Grabando = false;
    // A refused field or a refused store keeps the window and what was typed.
    if (!grabado) return;
    Inicializa();
    Form_Unload();
  } else if (clave == u"REPORTE") {
    const QString seleccion = QStringLiteral("{V_MV_Cotizar.IdArticulo}=") +
                              valorsql::texto(db(), util().FormatoCodigo(vb::Trim(txtFields[0]->text()), 25));
    corwprint::ImpresorReportes& impresor = corwprint::ImpresorReportes::instancia();
    impresor.EmpezarImpresion();
    impresor.ImprimirReporte(QStringLiteral("MA_ART5Cot"), {QString(), QString()}, seleccion, db().gConnString,
                             {vb::Variant(corwprint::ImpresorReportes::Formula(QStringLiteral("NombreEmpresa"),
                                                                               Cfg(QStringLiteral("NOMBRE"))))},
                             {}, {}, {});
  } else if (clave == u"PLANILLA") {
    corwprint::VisorPlanilla::instancia().MostrarPlanilla(QStringLiteral("V_Mv_COTIZAR"), db().gConnString,
                                                          QStringLiteral("Artículos"), {});
  } else if (clave == u"CONSULTAR") {
    ConsultarCampo();
  } else if (clave == u"CERRAR") {
    Form_Unload();
  } else if (clave == u"CANCELAR") {
    if (ui::MsgBox(QStringLiteral("¿Realmente desea abandonar la carga de datos?"),
                   ui::vbYesNo + ui::vbDefaultButton2 + ui::vbQuestion, QStringLiteral("Aviso al Operador")) != ui::vbYes)
      return;
    Inicializa();
    alCodigo();
    Grabando = false;
  }
}

void FrmCotizar::Form_Unload() { hide(); }

bool FrmCotizar::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::FocusIn)
    if (auto* box = qobject_cast<QLineEdit*>(objeto)) {
      CampoActual = box;
      box->selectAll();
      UtilCor1->setConsultaEnabled(!vb::Trim(ui::Tag(box)).isEmpty());
    }
  return QWidget::eventFilter(objeto, evento);
}

void FrmCotizar::keyPressEvent(QKeyEvent* evento) {
  if (evento->key() == Qt::Key_F11 && CampoActual) {
    // The articles of the origin list, for the field being typed.
    ui::SetTag(CampoActual, QStringLiteral("V_MA_ARTICULOSESP"));
    ConsultarCampo();
    return;
  }
  int tecla = evento->key();
  UtilCor1->KeyAnalisis(tecla);
  if (tecla != evento->key()) return;
  QWidget::keyPressEvent(evento);
}

void FrmCotizar::ConsultarCampo() {
  if (!CampoActual) return;
  const QString tag = vb::Trim(ui::Tag(CampoActual));
  if (tag.isEmpty()) return;
  corwprint::DialogoConsulta& d = corwprint::DialogoConsulta::instancia();
  QString elegido;
  if (vb::EqualsNoCase(tag, u"V_MV_Cotizar")) {
    QString tabla = tag, descripcion, clave, extra;
    lookup::DefinirQConsulta(tabla, descripcion, clave, extra, true, {});
    // Closed without a choice: the code stays as it was.
    if (vb::Trim(clave).isEmpty()) return;
    elegido = clave;
  } else if (vb::EqualsNoCase(tag, u"Fecha")) {
    QDate fecha;
    if (const std::optional<vb::Date> escrita = vb::parseDate(vb::Trim(CampoActual->text()))) fecha = escrita->date();
    if (!corwprint::ElegirFecha(fecha, this)) return;
    FechaElegida = vb::Format(vb::Date::fromQDate(fecha), QStringLiteral("dd/mm/yy"));
    elegido = FechaElegida;
  } else if (vb::EqualsNoCase(tag, u"V_TARIFARIO")) {
    d.CampoClave = QStringLiteral("IDLISTA");
    d.MostrarConsulta(articulos::Cotizaciones::ConsultaListasDeVenta(), nullptr, {}, {}, {}, {}, 0, {}, this);
    elegido = d.ValorElegido;
  } else if (vb::EqualsNoCase(tag, u"V_TA_Colores")) {
    d.CampoClave = QStringLiteral("Color");
    d.MostrarConsulta(articulos::Cotizaciones::ConsultaColores(), nullptr, {}, {}, {}, {}, 0, {}, this);
    elegido = d.ValorElegido;
    // The colour brings its share and value per kilogram.
    if (!elegido.isEmpty() && d.FilaElegida.size() >= 3) {
      caja("cot_ColorPor")->setText(d.FilaElegida.at(1).toString());
      caja("Cot_ColorValorKg")->setText(d.FilaElegida.at(2).toString());
    }
  } else if (vb::EqualsNoCase(tag, u"V_MA_ARTICULOS")) {
    lookup::SubConsultaLike(QStringLiteral("V_Ma_Articulos"), CampoActual->text(), elegido);
  } else if (vb::EqualsNoCase(tag, u"V_MA_ARTICULOSESP")) {
    const QString lista = vb::Trim(caja("Cot_Lista")->text());
    if (lista.isEmpty()) return;
    d.CampoClave = QStringLiteral("IDARTICULO");
    d.ParametrosConsulta = {vb::Variant(util().FormatoCodigo(lista, 4))};
    d.MostrarConsulta(articulos::Cotizaciones::ConsultaArticulosDeLista(), nullptr, {}, {}, {}, {}, 0, {}, this);
    if (vb::Trim(d.ValorElegido).isEmpty()) return;
    elegido = d.ValorElegido;
  } else {
    return;
  }
  CampoActual->setText(vb::Trim(elegido));
  CampoValida(CampoActual);
}
