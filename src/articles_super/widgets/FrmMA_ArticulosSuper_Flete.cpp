// The freight frame of the tab "Otras": the freight of a supplier's purchase
// invoice as a percentage of its amount without VAT, and the run that puts a
// percentage into the insurance field of every listed article (the invoice's
// lines, a day's creations or the supplier's articles), loading and saving
// each through the window as the user would.
//
// Its look-ups keep apart from the loaded article's record; the run works
// on a copy of the list, is one at a time, and stops on an Esc pressed
// during it, not on one left from before.
#include "FrmMA_ArticulosSuper.h"

#include "common/Formato.h"
#include "config/EstadoConfig.h"
#include "data/widgets/AccesosVentana.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "lookup/widgets/BusquedaCodigo.h"
#include "commandbar/widgets/UtilCor.h"

#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/BusyScope.h"
#include "platform/ui/ControlData.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "platform/ui/VbInput.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

using accesos::campos;
using accesos::util;
using articulos_super::ArticuloFleteSuper;

constexpr int kFleProveedor = 0;
constexpr int kFleSucursal = 1;
constexpr int kFleNumero = 2;
constexpr int kFleLetra = 3;
constexpr int kFleFecha = 4;
constexpr int kFleSeguro = 5;
constexpr int kFleNeto = 6;

QLabel* fleEtiqueta(QWidget* padre, const QString& texto, int left, int top, int width) {
  auto* l = new QLabel(texto, padre);
  ui::PlaceTwips(l, left, top + 30, width, 255);
  return l;
}

QPushButton* fleBoton(QWidget* padre, const char* nombre, const QString& texto, int left, int top, int width) {
  auto* b = ui::Nombrar(new QPushButton(texto, padre), nombre);
  ui::PlaceTwips(b, left, top, width, 330);
  return b;
}

// The frame's boxes raise the window's key and focus events.
class FiltroFleteSuper final : public QObject {
 public:
  explicit FiltroFleteSuper(FrmMA_ArticulosSuper& v) : QObject(&v), v_(v) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only the events the handlers take; the boxes' own index, not the
    // window's array, which is gone while the window is destroyed.
    const QEvent::Type tipo = event->type();
    if (tipo != QEvent::FocusIn && tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease) return false;
    const int i = watched->property("Index").toInt();
    switch (tipo) {
      case QEvent::FocusIn:
        v_.TxtAux1_GotFocus(i);
        break;
      case QEvent::KeyPress: {
        const auto* k = static_cast<QKeyEvent*>(event);
        int codigo = ui::VbKeyCode(*k);
        const int shift = ui::VbShift(k->modifiers());
        v_.TxtAux1_KeyDown(i, codigo, shift);
        if (codigo == 0) return true;
        int ascii = ui::VbKeyAscii(*k);
        if (ascii == 0) return false;
        const int tecleado = ascii;
        v_.TxtAux1_KeyPress(i, ascii);
        if (ascii == 0) return true;
        if (ascii == 13) return true;
        if (ascii != tecleado) {
          v_.TxtAux1[i]->insert(QString(QChar(ascii)));
          return true;
        }
        return false;
      }
      case QEvent::KeyRelease: {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->isAutoRepeat()) break;
        int codigo = ui::VbKeyCode(*k);
        v_.TxtAux1_KeyUp(i, codigo, ui::VbShift(k->modifiers()));
        break;
      }
      default:
        break;
    }
    return false;
  }

 private:
  FrmMA_ArticulosSuper& v_;
};

QColor fleColorDeFoco() {
  const std::int32_t c = estadoConfig().gColorFondo;
  return c == 0 ? QColor(255, 252, 229) : ui::ColorFromVb(c);
}

}  // namespace

// ---- layout -------------------------------------------------------------------------------------

// SSTab1 tab 5: the invoice, the freight and its percentage, the run and the
// list of the articles it reaches.
void FrmMA_ArticulosSuper::crearOtras(QWidget* p) {
  Frame4 = ui::Nombrar(new QGroupBox(QStringLiteral("Calculo de Fleto y/o seguro"), p), "Frame4");
  ui::PlaceTwips(Frame4, 60, 60, 9000, 6500);
  const struct {
    const char* dato;
    const char* tag;
    int largo;
  } aux[] = {{"Proveedor", "VT_PROVEEDORES", 0}, {"Cpte_Sucursal", " ", 4}, {"cpte_numero", "", 0},
             {"cpte_letra", "", 1},              {"FhAlta", "fecha", 10},  {"seguro", "", 0},
             {"Neto", "", 0}};
  for (int i = 0; i < 7; ++i) {
    auto* box = TxtAux1.Add(i, new QLineEdit(Frame4));
    box->setObjectName(QStringLiteral("TxtAux1"));
    ui::SetTextBoxData(box, {QLatin1String(aux[i].dato), QLatin1String(aux[i].tag), aux[i].largo});
  }
  fleEtiqueta(Frame4, QStringLiteral("Proveedor"), 120, 330, 1300);
  ui::PlaceTwips(TxtAux1[kFleProveedor], 1450, 330, 1500, 300);
  lblprovotro = ui::Nombrar(new QLabel(QStringLiteral("..."), Frame4), "lblprovotro");
  ui::PlaceTwips(lblprovotro, 3050, 360, 5750, 255);

  fleEtiqueta(Frame4, QStringLiteral("Comprobante"), 120, 730, 1300);
  ui::PlaceTwips(TxtAux1[kFleSucursal], 1450, 730, 600, 300);
  ui::PlaceTwips(TxtAux1[kFleNumero], 2110, 730, 1200, 300);
  ui::PlaceTwips(TxtAux1[kFleLetra], 3370, 730, 350, 300);
  fleEtiqueta(Frame4, QStringLiteral("Neto Factura: "), 3900, 730, 1250);
  lblnetofactura = ui::Nombrar(new QLabel(QStringLiteral("0"), Frame4), "lblnetofactura");
  ui::PlaceTwips(lblnetofactura, 5150, 760, 1650, 255);
  cmdverfcc = fleBoton(Frame4, "cmdverfcc", QStringLiteral("Ver comprobante"), 6900, 715, 1900);

  fleEtiqueta(Frame4, QStringLiteral("Neto Flete"), 120, 1130, 1300);
  ui::PlaceTwips(TxtAux1[kFleNeto], 1450, 1130, 1500, 300);
  TxtAux1[kFleNeto]->setText(QStringLiteral(" "));
  fleEtiqueta(Frame4, QStringLiteral("% calculo: "), 3150, 1130, 1000);
  lblcalculoflete = ui::Nombrar(new QLabel(QStringLiteral("0"), Frame4), "lblcalculoflete");
  ui::PlaceTwips(lblcalculoflete, 4150, 1160, 1200, 255);

  fleEtiqueta(Frame4, QStringLiteral("Seguro % si lo utiliza como flete por porcentaje"), 120, 1530, 4300);
  ui::PlaceTwips(TxtAux1[kFleSeguro], 4500, 1530, 1200, 300);

  CmdAplicar = fleBoton(Frame4, "CmdAplicar", QStringLiteral("Aplicar porcentajes"), 120, 1930, 2100);
  fleEtiqueta(Frame4, QStringLiteral("a todos los articulos incluidos en el listado."), 2300, 1930, 5000);

  fleEtiqueta(Frame4, QStringLiteral("Fh Alta"), 120, 2380, 1300);
  ui::PlaceTwips(TxtAux1[kFleFecha], 1450, 2380, 1200, 300);
  TxtAux1[kFleFecha]->setText(QStringLiteral(" "));
  cmdBuscarArts = fleBoton(Frame4, "cmdBuscarArts", QStringLiteral("Buscar"), 2750, 2365, 1200);

  lvwDetalleCpra = ui::Nombrar(new QTreeWidget(Frame4), "lvwDetalleCpra");
  ui::PlaceTwips(lvwDetalleCpra, 120, 2820, 8760, 3560);
  lvwDetalleCpra->setRootIsDecorated(false);
  lvwDetalleCpra->setAllColumnsShowFocus(true);
  lvwDetalleCpra->setUniformRowHeights(true);
  cargaArticulosFlete({});
}

void FrmMA_ArticulosSuper::conectarFlete() {
  filtroFlete_ = new FiltroFleteSuper(*this);
  for (int i : TxtAux1.Indices()) TxtAux1[i]->installEventFilter(filtroFlete_);
  connect(BusquedaCodigo2, &lookup::BusquedaCodigo::CodigoSeleccionado, this,
          [this] { BusquedaCodigo2_CodigoSeleccionado(); });
  connect(cmdBuscarArts, &QPushButton::clicked, this, [this] { cmdBuscarArts_Click(); });
  connect(cmdverfcc, &QPushButton::clicked, this, [this] { cmdverfcc_Click(); });
  connect(CmdAplicar, &QPushButton::clicked, this, [this] { CmdAplicar_Click(); });
  connect(lvwDetalleCpra, &QTreeWidget::itemDoubleClicked, this, [this] { lvwDetalleCpra_DblClick(); });
}

// ---- the boxes --------------------------------------------------------------------------------------

void FrmMA_ArticulosSuper::TxtAux1_GotFocus(int Index) {
  QLineEdit* box = TxtAux1[Index];
  mIndiceAux = Index;
  mCampoActual = box;
  box->selectAll();
  QPalette paleta = box->palette();
  paleta.setColor(QPalette::Base, fleColorDeFoco());
  box->setPalette(paleta);
  UtilCor1->setConsultaEnabled(!vb::Trim(ui::Tag(box)).isEmpty());
}

void FrmMA_ArticulosSuper::TxtAux1_KeyDown(int Index, int& KeyCode, int) {
  QLineEdit* box = TxtAux1[Index];
  BusquedaCodigo2->CodigoAnt = box->text();
  if (!campos().EsTeclaAvance(KeyCode)) return;
  // The frame's boxes are names only, no columns: the validation accepts them.
  Edicion.hayError = false;
  campos().MoverFoco(KeyCode, box);
}

void FrmMA_ArticulosSuper::TxtAux1_KeyPress(int Index, int& KeyAscii) {
  QLineEdit* box = TxtAux1[Index];
  if (vb::Trim(ui::Tag(box)).toUpper() == u"FECHA" && KeyAscii != 13) {
    campos().FiltrarTecla(box, KeyAscii);
    return;
  }
  if (KeyAscii != 13) return;
  articulos_super::DatosFleteSuper datos(sesion().gDB());
  const auto caja = [this](int i) { return TxtAux1[i]->text(); };
  switch (Index) {
    case kFleProveedor:
      if (vb::Trim(box->text()).isEmpty()) {
        box->setFocus();
      } else if (const auto nombre = datos.Proveedor(box->text())) {
        lblprovotro->setText(*nombre);
      } else {
        box->setFocus();
      }
      break;
    case kFleSucursal:
      if (!vb::Trim(box->text()).isEmpty()) box->setText(articulos_super::FormatoSucursalFlete(box->text()));
      break;
    case kFleNumero:
      if (!vb::Trim(box->text()).isEmpty()) box->setText(articulos_super::FormatoNumeroFlete(box->text()));
      break;
    case kFleLetra: {
      box->setText(vb::Trim(box->text()));
      const auto neto = datos.Factura(caja(kFleProveedor), caja(kFleSucursal), caja(kFleNumero), caja(kFleLetra));
      if (!neto) break;
      Edicion.netoFactura = *neto;
      lblnetofactura->setText(common::FmtMoneda(vb::Variant(*neto), 2, true));
      cargaArticulosFlete(
          datos.LineasFactura(caja(kFleProveedor), caja(kFleSucursal), caja(kFleNumero), caja(kFleLetra)));
      break;
    }
    case kFleFecha: {
      box->setText(vb::Trim(box->text()));
      if (box->text().isEmpty()) {
        cargaArticulosFlete(datos.ArticulosDelProveedor(caja(kFleProveedor)));
      } else {
        // A text that is no date names no day: the list stays empty.
        const auto dia = vb::parseDate(box->text());
        cargaArticulosFlete(dia ? datos.ArticulosDelDia(dia->date())
                                : std::vector<ArticuloFleteSuper>{});
      }
      break;
    }
    case kFleNeto:
      if (box->text().isEmpty()) break;
      if (const auto porcentaje = articulos_super::PorcentajeFlete(Edicion.netoFactura, util().ValorMoneda(box->text()))) {
        const QString texto = common::FmtMoneda(vb::Variant(*porcentaje), 2, false);
        lblcalculoflete->setText(texto);
        TxtAux1[kFleSeguro]->setText(texto);
      }
      box->setText(common::FmtMoneda(vb::Variant(util().ValorMoneda(box->text())), 2, true));
      break;
    default:
      break;
  }
}

void FrmMA_ArticulosSuper::TxtAux1_KeyUp(int Index, int& KeyCode, int) {
  QLineEdit* box = TxtAux1[Index];
  BusquedaCodigo2->setGConnString(sesion().gDB().gConnString);
  BusquedaCodigo2->Buscar = box->text();
  lookup::ActivarBusquedaCodigo(*BusquedaCodigo2, *box, KeyCode, QStringLiteral("0"));
}

void FrmMA_ArticulosSuper::BusquedaCodigo2_CodigoSeleccionado() {
  if (!TxtAux1.Exists(mIndiceAux)) return;
  QLineEdit* box = TxtAux1[mIndiceAux];
  box->setText(vb::Trim(BusquedaCodigo2->codigo));
  box->setFocus();
  int k = corwprint::CamposForm::kEnter;
  TxtAux1_KeyDown(mIndiceAux, k, 0);
  BusquedaCodigo2->setVisible(false);
}

// ---- the list -----------------------------------------------------------------------------------------

void FrmMA_ArticulosSuper::cargaArticulosFlete(std::vector<ArticuloFleteSuper> articulos) {
  lvwDetalleCpra->clear();
  lvwDetalleCpra->setColumnCount(3);
  lvwDetalleCpra->setHeaderLabels({QStringLiteral("IdArticulo"), QStringLiteral("Descripcion"),
                                   QStringLiteral("% seg actual")});
  const int anchos[] = {1800, 6500, 1500};
  for (int c = 0; c < 3; ++c) lvwDetalleCpra->setColumnWidth(c, ui::TwipsToPixels(anchos[c]));
  for (const ArticuloFleteSuper& a : articulos)
    new QTreeWidgetItem(lvwDetalleCpra, {a.codigo, a.descripcion, a.porcSeguro});
  Edicion.articulosFlete = std::move(articulos);
}

void FrmMA_ArticulosSuper::cmdBuscarArts_Click() {
  int k = 13;
  TxtAux1_KeyPress(kFleFecha, k);
}

void FrmMA_ArticulosSuper::cmdverfcc_Click() {
  const QString clave = TxtAux1[kFleSucursal]->text() + TxtAux1[kFleNumero]->text() + TxtAux1[kFleLetra]->text();
  if (vb::Trim(clave).isEmpty()) return;
  verComprobante(QStringLiteral("fcc"), vb::Trim(clave), TxtAux1[kFleProveedor]->text());
}

void FrmMA_ArticulosSuper::lvwDetalleCpra_DblClick() {
  const QTreeWidgetItem* item = lvwDetalleCpra->currentItem();
  if (!item || !item->isSelected()) return;
  if (CargarCodigo(vb::Trim(item->text(0)))) SSTab1->setCurrentIndex(0);
}

// ---- the run ----------------------------------------------------------------------------------------

bool FrmMA_ArticulosSuper::AplicandoFlete() const { return Edicion.corridaFlete.EnCurso(); }

void FrmMA_ArticulosSuper::CmdAplicar_Click() {
  articulos_super::CorridaFleteSuper& corrida = Edicion.corridaFlete;
  if (corrida.EnCurso()) return;
  // The list may be reloaded while the run lets events through: it runs on its own copy.
  const std::vector<ArticuloFleteSuper> articulos = Edicion.articulosFlete;
  const auto aplicar = [this](const ArticuloFleteSuper& a, const QString& porcentaje) {
    if (!CargarCodigo(a.codigo) || Edicion.hayError) return;
    QLineEdit* seguro = campo(QStringLiteral("PorcSeguro"));
    seguro->setText(porcentaje);
    int k = corwprint::CamposForm::kEnter;
    txtFields_KeyDown(txtFields.IndexOf(seguro), k, 0);
    if (!Edicion.hayError) grabarPorPestanas();
  };
  // Between articles the window takes the user's Esc, which stops the run.
  const auto eventos = [] { ui::letEventsRun(); };
  const auto fin = corrida.Ejecutar(articulos, vb::Trim(TxtAux1[kFleSeguro]->text()), aplicar, eventos);
  using Fin = articulos_super::CorridaFleteSuper::Fin;
  const QString mensaje = articulos_super::CorridaFleteSuper::Mensaje(fin);
  switch (fin) {
    case Fin::SinPorcentaje:
      ui::MsgBox(mensaje, ui::vbOKOnly);
      break;
    case Fin::SinArticulos:
      ui::MsgBox(mensaje, ui::vbInformation, QStringLiteral("Aviso"));
      break;
    case Fin::Cancelada:
      ui::MsgBox(mensaje, ui::vbInformation);
      break;
    default:
      break;
  }
}
