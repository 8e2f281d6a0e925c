#include "articles/widgets/costos/FrmConfirmar.h"

#include "articles/costos/CostosPorInsumos.h"
#include "config/Cfg.h"
#include "config/widgets/EstiloFormulario.h"
#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "sales/clsTotales.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Twips.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using accesos::db;
using accesos::util;

constexpr int kColCodigo = 1;
constexpr int kColDescripcion = 2;
const QString kAviso = QStringLiteral("Aviso al Operador");

std::function<int(const vb::VbError&)> trampa(const QString& rutina) {
  return [rutina](const vb::VbError& e) { return util().TratarError(e, 18, rutina); };
}

bool todosLosNiveles() { return vb::EqualsNoCase(Cfg(QStringLiteral("ActualizaNivelesInsumos")), u"SI"); }

}  // namespace

FrmConfirmar::FrmConfirmar(const AnfitrionConfirmar& anfitrion, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), anfitrion_(anfitrion), confirmacion_(db()) {
  setObjectName(QStringLiteral("FrmConfirmar"));
  setWindowTitle(QStringLiteral("Confirmar Actualización"));
  setModal(true);
  LblTitulo = new QLabel(QStringLiteral("Los siguientes artículos se actualizarán:"), this);
  LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
  LblTitulo->setWordWrap(true);
  LvwActualizar = new QTreeWidget(this);
  LvwActualizar->setObjectName(QStringLiteral("LvwActualizar"));
  LvwActualizar->setRootIsDecorated(false);
  LvwActualizar->setSelectionBehavior(QAbstractItemView::SelectRows);
  PBActualizando = new QProgressBar(this);
  PBActualizando->setObjectName(QStringLiteral("PBActualizando"));
  PBActualizando->setTextVisible(false);
  cmdAutorizar = new QPushButton(QStringLiteral("&Autorizar"), this);
  cmdAutorizar->setObjectName(QStringLiteral("cmdAutorizar"));
  cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
  cmdCancelar->setProperty("Cancel", true);
  cmdAutorizar->setAutoDefault(false);
  cmdCancelar->setAutoDefault(false);
  auto* l = new QGridLayout(this);
  l->addWidget(LblTitulo, 0, 0, 1, 3);
  l->addWidget(LvwActualizar, 1, 0, 1, 3);
  l->addWidget(PBActualizando, 2, 0, 1, 3);
  l->addWidget(cmdAutorizar, 3, 1);
  l->addWidget(cmdCancelar, 3, 2);
  l->setColumnStretch(0, 1);
  setFixedSize(ui::TwipsToPixels(7800), ui::TwipsToPixels(5400));
  connect(cmdAutorizar, &QPushButton::clicked, this, [this] { cmdAutorizar_Click(); });
  connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
}

FrmConfirmar::~FrmConfirmar() = default;

bool FrmConfirmar::Confirmar(const AnfitrionConfirmar& anfitrion, QWidget* owner, const QString& titulo,
                             const QString& moneda, bool insumos) {
  FrmConfirmar ventana(anfitrion, owner);
  ventana.Insumos = insumos;
  ventana.LblTitulo->setText(titulo);
  // Loading looks for what the change reaches; showing looks again.
  ventana.Form_Load();
  ventana.pMonedaOriginal = moneda;
  if (ventana.HayDatos) ui::ShowModal(&ventana, owner);
  return ventana.gCancelo;
}

void FrmConfirmar::Form_Load() {
  Form_Activate();
  gCancelo = false;
  AplicarEstiloFormulario(this, true, -1);
}

void FrmConfirmar::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Form_Activate();
}

void FrmConfirmar::Form_Activate() {
  vb::ErrorProtocol e(trampa(QStringLiteral("Form_Activate")));
  e.run([&] { codigo_ = articulos::CodigoGuardado(anfitrion_.CodigoArticulo()); });
  // Quotation mode: the quotations that use the article as one of their
  // inputs; inputs mode: the composed articles built from it.
  e.run([&] { filas_ = Insumos ? confirmacion_.BuscaCompuestos(codigo_) : confirmacion_.BuscaCotizaciones(codigo_); });
  if (e.left()) return;
  if (filas_.isEmpty()) {
    hide();
    HayDatos = false;
    return;
  }
  QString finales;
  if (Insumos && todosLosNiveles()) e.run([&] { BuscaInsumos(codigo_, finales); });
  HayDatos = true;
  e.run([&] { InicializaLista(); });
  e.run([&] { CargaLista(finales); });
}

void FrmConfirmar::BuscaInsumos(const QString& codigo, QString& Finales) {
  QStringList primerNivel;
  for (const articulos::ArticuloAfectado& f : confirmacion_.BuscaCompuestos(codigo)) primerNivel << f.codigo;
  Finales = confirmacion_.Niveles(codigo, primerNivel).join(u',');
}

void FrmConfirmar::InicializaLista() {
  LvwActualizar->clear();
  LvwActualizar->setColumnCount(3);
  LvwActualizar->setHeaderLabels({QString(), QStringLiteral("Código"), QStringLiteral("Descripción")});
  LvwActualizar->header()->setStretchLastSection(true);
  LvwActualizar->setColumnWidth(0, 0);
  LvwActualizar->setColumnHidden(0, true);
  LvwActualizar->setColumnWidth(kColCodigo, ui::TwipsToPixels(1800));
  LvwActualizar->setColumnWidth(kColDescripcion,
                                std::max(0, LvwActualizar->viewport()->width() - ui::TwipsToPixels(1800)));
}

void FrmConfirmar::CargaLista(const QString& Finales) {
  if (!Finales.isEmpty()) filas_ = confirmacion_.ConDescripcion(Finales.split(u','));
  for (const articulos::ArticuloAfectado& a : filas_) {
    auto* fila = new QTreeWidgetItem(LvwActualizar);
    fila->setText(kColCodigo, a.codigo);
    fila->setText(kColDescripcion, a.descripcion);
  }
}

void FrmConfirmar::cmdAutorizar_Click() {
  if (Insumos)
    autorizaInsumos();
  else
    autorizaCotizaciones();
}

void FrmConfirmar::autorizaCotizaciones() {
  // A quotation and the article it generates are written together; one that
  // fails leaves both as they were and the window open.
  vb::ErrorProtocol e(trampa(QStringLiteral("cmdAutorizar_Click")));
  e.run([&] {
    PBActualizando->setMinimum(1);
    PBActualizando->setMaximum(100);
  });
  if (vb::Trim(pMonedaOriginal).isEmpty()) pMonedaOriginal = QStringLiteral("1");
  if (!totales_) totales_ = std::make_unique<clsTotales>();
  const int filas = static_cast<int>(filas_.size());
  for (int i = 1; i <= filas && !e.left(); ++i) {
    e.run([&] {
      const articulos::ConfirmacionCosto::Cotizado c =
          confirmacion_.AutorizaCotizacion(i - 1, *totales_, pMonedaOriginal);
      costo_ = c.costo;
      precio_ = c.precio;
    });
    if (e.left()) return;
    e.run([&] { PBActualizando->setValue(std::max(1, i * 100 / filas)); });
  }
  if (e.left()) return;
  e.run([&] {
    ui::MsgBox(QStringLiteral("Actualizanción Finalizada!!!"), ui::vbInformation, QStringLiteral("Aviso al Usuario"));
  });
  termina();
}

void FrmConfirmar::autorizaInsumos() {
  vb::ErrorProtocol e(trampa(QStringLiteral("cmdAutorizar_Click")));
  const QString moneda = anfitrion_.NumeroMoneda();
  const articulos::AvanceCostos barra{[this](int minimo, int maximo) {
                                        PBActualizando->setMinimum(minimo);
                                        PBActualizando->setMaximum(maximo);
                                      },
                                      [this](int valor) { PBActualizando->setValue(valor); }};
  e.run([&] { articulos::ActualizaCostosPorInsumos(&barra, anfitrion_.CodigoArticulo(), moneda, true); });
  // The list holds the levels in order: each composed article is rolled up
  // after the article whose cost it takes.
  if (!e.left() && todosLosNiveles())
    for (const articulos::ArticuloAfectado& a : filas_) {
      if (e.left()) break;
      e.run([&] { articulos::ActualizaCostosPorInsumos(&barra, a.codigo, moneda, true); });
    }
  if (e.left()) return;
  e.run([&] {
    ui::MsgBox(QStringLiteral("Actualizanción Finalizada!!!"), ui::vbInformation, QStringLiteral("Aviso al Usuario"));
  });
  termina();
}

void FrmConfirmar::cmdCancelar_Click() {
  if (ui::MsgBox(QStringLiteral("Si no autoriza, los cambios realizados no se aplicaran. ¿Continuar?"),
                 ui::vbYesNo + ui::vbCritical, kAviso) != ui::vbYes)
    return;
  gCancelo = true;
  ui::MsgBox(QStringLiteral("Grabación Cancelada"), ui::vbInformation, kAviso);
  done(QDialog::Rejected);
}

void FrmConfirmar::termina() {
  gCancelo = false;
  done(QDialog::Accepted);
}
