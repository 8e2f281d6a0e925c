#include "articles/costos/FrmConfirmar.h"
#include "articles/DatosArticulo.h"

#include "articles/costos/CostosPorInsumos.h"
#include "articles/costos/Cotizacion.h"
#include "common/Formato.h"
#include "config/Cfg.h"
#include "config/EstiloFormulario.h"
#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "sales/clsTotales.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/ado/TransactionScope.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QGridLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>

namespace {

using accesos::db;
using accesos::util;
QString clave(const QString& codigo) { return vb::UCase(vb::Trim(codigo)); }
QString texto(const ado::Recordset& rs, const char* columna) {
  return util().SinNulo(rs(QLatin1String(columna)).Value()).toString();
}

constexpr int kCodigosPorSentencia = 500;
constexpr int kColCodigo = 1;
constexpr int kColDescripcion = 2;
const QString kAviso = QStringLiteral("Aviso al Operador");

std::function<int(const vb::VbError&)> trampa(const QString& rutina) {
  return [rutina](const vb::VbError& e) { return util().TratarError(e, 18, rutina); };
}

// The descriptions of the articles, read with one statement per 500 codes.
QHash<QString, QString> descripciones(const QStringList& codigos) {
  QHash<QString, QString> out;
  QStringList distintos;
  QSet<QString> vistos;
  for (const QString& c : codigos)
    if (!vistos.contains(clave(c))) {
      vistos.insert(clave(c));
      distintos << articulos::CodigoGuardado(c);
    }
  for (const articulos::FilaCategoria& f : articulos::DatosArticulo(db()).LeerDescripciones(distintos))
    out.insert(clave(f.codigo), f.descripcion);
  return out;
}

bool todosLosNiveles() { return vb::EqualsNoCase(Cfg(QStringLiteral("ActualizaNivelesInsumos")), u"SI"); }

}  // namespace

FrmConfirmar::FrmConfirmar(const AnfitrionConfirmar& anfitrion, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), anfitrion_(anfitrion) {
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
  const auto nada = [this] {
    hide();
    HayDatos = false;
  };
  e.run([&] { codigo_ = articulos::CodigoGuardado(anfitrion_.CodigoArticulo()); });
  if (!Insumos) {
    // The quotations that use the article as one of their inputs.
    e.run([&] { articulos::DatosArticulo(db()).AbrirCotizaciones(codigo_, rs_); });
    if (e.left()) return;
    if (rs_.State() == ado::adStateClosed || rs_.Eof()) return nada();
    HayDatos = true;
    e.run([&] { InicializaLista(); });
    e.run([&] { CargaLista(QString()); });
    return;
  }
  const QString sql = articulos::ConsultaPadres(codigo_);
  e.run([&] { db().AbrirRecordset(sql, rs_, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true); });
  if (e.left()) return;
  if (rs_.State() == ado::adStateClosed || rs_.Eof()) return nada();
  QString finales;
  if (todosLosNiveles()) e.run([&] { BuscaInsumos(sql, finales); });
  HayDatos = true;
  e.run([&] { InicializaLista(); });
  e.run([&] { CargaLista(finales); });
}

void FrmConfirmar::BuscaInsumos(const QString& sql, QString& Finales) {
  if (sql.isEmpty()) return;
  ado::Recordset rs;
  db().AbrirRecordset(sql, rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  if (rs.State() == ado::adStateClosed) vb::Raise(3704, QStringLiteral("No se pudieron leer los artículos compuestos"));
  QStringList nivel;
  for (; !rs.Eof(); rs.MoveNext()) nivel << vb::Trim(texto(rs, "IDARTICULO"));
  QStringList lista = nivel;
  // Each level is searched with one statement. A code searched at an earlier
  // level (or the changed article itself) is listed again for each path that
  // reaches it but not searched again: a cycle of components ends here.
  QSet<QString> buscados{clave(codigo_)};
  while (!nivel.isEmpty()) {
    QStringList aBuscar;
    for (const QString& c : nivel)
      if (!buscados.contains(clave(c))) aBuscar << c;
    QHash<QString, QStringList> padres;
    QSet<QString> distintos;
    QStringList codigos;
    for (const QString& c : aBuscar)
      if (!distintos.contains(clave(c))) {
        distintos.insert(clave(c));
        codigos << articulos::CodigoGuardado(c);
      }
    for (qsizetype desde = 0; desde < codigos.size(); desde += kCodigosPorSentencia) {
      db().AbrirRecordset(articulos::ConsultaPadres(codigos.mid(desde, kCodigosPorSentencia)), rs, {},
                          ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
      if (rs.State() == ado::adStateClosed) vb::Raise(3704, QStringLiteral("No se pudieron leer los artículos compuestos"));
      for (; !rs.Eof(); rs.MoveNext())
        padres[clave(texto(rs, "IDARTICULOINSUMO"))] << vb::Trim(texto(rs, "IDARTICULO"));
    }
    for (const QString& c : distintos) buscados.insert(c);
    QStringList siguiente;
    for (const QString& c : aBuscar) siguiente += padres.value(clave(c));
    lista += siguiente;
    nivel = siguiente;
  }
  Finales = lista.join(u',');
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
  QStringList codigos;
  if (!Finales.isEmpty()) {
    codigos = Finales.split(u',');
  } else {
    if (rs_.State() == ado::adStateClosed || (rs_.BOF() && rs_.Eof())) return;
    for (rs_.MoveFirst(); !rs_.Eof(); rs_.MoveNext()) codigos << texto(rs_, "IDARTICULO");
    rs_.MoveFirst();
  }
  const QHash<QString, QString> nombres = descripciones(codigos);
  for (const QString& c : codigos) {
    auto* fila = new QTreeWidgetItem(LvwActualizar);
    fila->setText(kColCodigo, c);
    fila->setText(kColDescripcion, nombres.value(clave(c)));
  }
}

void FrmConfirmar::Totaliza_Cotizar() {
  if (vb::Trim(pMonedaOriginal).isEmpty()) pMonedaOriginal = QStringLiteral("1");
  if (!totales_) totales_ = std::make_unique<clsTotales>();
  const articulos::ResultadoCotizacion r = articulos::CotizaFila(rs_, *totales_, pMonedaOriginal);
  costo_ = r.costo;
  precio_ = r.precio;
}

void FrmConfirmar::cmdAutorizar_Click() {
  if (Insumos)
    autorizaInsumos();
  else
    autorizaCotizaciones();
}

void FrmConfirmar::autorizaCotizaciones() {
  // A quotation and the article it generates are written together; a step
  // that fails leaves both as they were and the next quotation goes on.
  bool fallo = false;
  vb::ErrorProtocol e([&fallo](const vb::VbError& err) {
    fallo = true;
    return util().TratarError(err, 18, QStringLiteral("cmdAutorizar_Click"));
  });
  e.run([&] {
    PBActualizando->setMinimum(1);
    PBActualizando->setMaximum(100);
    rs_.MoveFirst();
  });
  const int filas = LvwActualizar->topLevelItemCount();
  for (int i = 1; i <= filas && !e.left(); ++i) {
    fallo = false;
    {
      ado::TransactionScope tx(db().gCnn());
      e.run([&] { Totaliza_Cotizar(); });
      e.run([&] { rs_.Update(); });
      e.run([&] {
        const QString articulo = articulos::CodigoGuardado(LvwActualizar->topLevelItem(i - 1)->text(kColCodigo));
        articulos::DatosArticulo(db()).GrabaCostoYPrecio1(articulo, costo_, precio_, sesion().gUsuarioLogeado);
      });
      if (!fallo && !e.left()) e.run([&] { tx.commit(); });
    }
    if (e.left()) return;  // the window stays open
    e.run([&] { PBActualizando->setValue(std::max(1, i * 100 / filas)); });
    e.run([&] { rs_.MoveNext(); });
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
  e.run([&] { articulos::ActualizaCostosPorInsumos(PBActualizando, anfitrion_.CodigoArticulo(), moneda, true); });
  // The list holds the levels in order: each composed article is rolled up
  // after the article whose cost it takes.
  if (!e.left() && todosLosNiveles())
    for (int i = 0; i < LvwActualizar->topLevelItemCount() && !e.left(); ++i)
      e.run([&] {
        articulos::ActualizaCostosPorInsumos(PBActualizando, LvwActualizar->topLevelItem(i)->text(kColCodigo), moneda,
                                             true);
      });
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
