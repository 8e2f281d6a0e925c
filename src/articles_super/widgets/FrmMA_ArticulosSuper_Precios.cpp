// The price tab: its loading (headings, freight, the supplier's discounts,
// the sales grid, the draft marks), the sales price grid with its editor, the
// recomputation of its mark-ups and prices, the price policy's boxes, the
// competitor survey and offer panel, the currency combo and the global
// increase button. The rules and reads are the headless classes'; this file
// maps controls to them.
#include "FrmMA_ArticulosSuper.h"

#include "articles/validation/ConsultasValidacion.h"
#include "articles_super/BorradorPreciosSuper.h"
#include "articles_super/CompulsaSuper.h"
#include "articles_super/GrabacionArticuloSuper.h"
#include "articles_super/GrabacionVentasSuper.h"
#include "articles_super/widgets/GrillaVentasSuper.h"
#include "articles_super/ListasPreciosSuper.h"
#include "articles_super/PestanaPreciosSuper.h"
#include "articles_super/PreciosSuper.h"
#include "articles_super/DatosPreciosSuper.h"
#include "common/Formato.h"
#include "common/Lanzador.h"
#include "config/Cfg.h"
#include "data/Accesos.h"
#include "pricelists/widgets/FrmTarifario.h"

#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <vector>

namespace {

using accesos::db;
using accesos::util;

constexpr int kPreciosTeclaEnter = 13;

// DatosTab1's errors: an invalid call (a focus given while the window is not
// shown) and a denied permission are passed over; the others go to the dialog.
vb::ErrorProtocol::Handler preciosErrorTab1() {
  return [](const vb::VbError& err) {
    if (err.Number == vb::errInvalidProcCall || err.Number == vb::errPermissionDenied) return vb::ErrorProtocol::kIgnore;
    return util().TratarError(err, 18);
  };
}

// The cost frame's information line: each caption as wide as its text, one
// after the other in the given order, so that none covers or cuts the next.
// When the line is longer than the frame, the description gives way: it ends
// in "…" and shows whole in its tip.
void acomodarLineaInformacion(const std::vector<QLabel*>& orden, QLabel* descripcion, const QString& textoDescripcion) {
  if (orden.empty()) return;
  QWidget* marco = orden.front()->parentWidget();
  const int separacion = orden.front()->fontMetrics().horizontalAdvance(QStringLiteral("  "));
  const auto anchoDe = [](const QLabel* l, const QString& t) { return l->fontMetrics().horizontalAdvance(t) + 2; };
  const int desde = orden.front()->x();
  int total = desde;
  for (QLabel* l : orden) total += anchoDe(l, l == descripcion ? textoDescripcion : l->text()) + separacion;
  const int disponible = marco ? marco->width() : total;
  descripcion->setText(textoDescripcion);
  descripcion->setToolTip(QString());
  if (total > disponible) {
    const int ancho = std::max(0, anchoDe(descripcion, textoDescripcion) - (total - disponible));
    descripcion->setText(descripcion->fontMetrics().elidedText(textoDescripcion, Qt::ElideRight, ancho - 2));
    descripcion->setToolTip(textoDescripcion);
  }
  int x = desde;
  for (QLabel* l : orden) {
    const int ancho = anchoDe(l, l->text());
    l->setGeometry(x, l->y(), ancho, l->height());
    x += ancho + separacion;
  }
}

QLabel* preciosEtiqueta(QWidget* padre, const QString& texto, int left, int top, int width, const char* nombre) {
  auto* l = new QLabel(texto, padre);
  l->setObjectName(QLatin1String(nombre));
  ui::PlaceTwips(l, left, top, width, 255);
  return l;
}

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------------

void FrmMA_ArticulosSuper::conectarPrecios() {
  alCambiarPolitica = [this] { PoliticaEnabled(); };
  Ventas = new articulos_super::GrillaVentasSuper(MSFlexGrid6, txtEditV, cmdDesagrupar, this);
  articulos_super::EditorCelda& editor = Ventas->Editor();
  editor.setValidacion([this](QLineEdit* e) {
    CampoValida(e);
    // The validation may have cleared the row's end date in the grid.
    Ventas->ReleerFechas(MSFlexGrid6->Row());
    return !Edicion.hayError;
  });
  editor.setHayError([this] { return Edicion.hayError; });
  connect(&editor, &articulos_super::EditorCelda::campoActual, this, [this](QLineEdit* e) { mCampoActual = e; });
  Ventas->alConfirmar = [this](int columna) {
    const QString titulo = MSFlexGrid6->TextMatrix(0, columna);
    if (vb::EqualsNoCase(vb::Trim(titulo), u"MK REAL")) {
      CalculaUtilidadGrid(false, true);
    } else if (vb::EqualsNoCase(vb::Trim(titulo), vb::Trim(Edicion.ajustes.nombreClaseVenta))) {
      CalculaUtilidadGrid(Edicion.ajustes.respetarVentaSobreMkup);
    }
  };
  connect(Ventas, &articulos_super::GrillaVentasSuper::clic, this, [this] { mEnGrillaVentas = true; });
  connect(Ventas, &articulos_super::GrillaVentasSuper::editada, this, [this] {
    Edicion.ventasEditadas = true;
    MarcarCambio();
  });
  connect(Ventas, &articulos_super::GrillaVentasSuper::celdaEntrada, this, [this] { MostrarCompulsa(); });
  connect(Ventas, &articulos_super::GrillaVentasSuper::desagrupar, this,
          [this](const QString& grupo) { CargarListasDeVentas(grupo); });
  cmdDesagrupar->setText(QStringLiteral("+"));
  cmdDesagrupar->setToolTip(QStringLiteral("Desagrupar"));
  ui::PlaceTwips(cmdDesagrupar, 0, 0, 300, 240);
  ImgToolTips->hide();
  // The information line of the cost frame: code, description, barcode,
  // unit and presentation, brand, each as wide as it usually needs.
  const int lineaLeft[] = {60, 4000, 1080, 6020, 7040};
  const int lineaAncho[] = {1000, 2000, 2900, 1000, 1000};
  for (int i = 0; i < 5; ++i) ui::PlaceTwips(LblDesc1[i], lineaLeft[i], 60, lineaAncho[i], 255);
  connect(CmdAumentoGlobal, &QPushButton::clicked, this, [this] { CmdAumentoGlobal_Click(); });

  // The competitor survey and offer panel, floating over the cost frame.
  QGroupBox* p = FrmCompulsa;
  p->setTitle(QString());
  ui::PlaceTwips(p, 30, 15, 5000, 3350);
  auto* titulo = preciosEtiqueta(p, QStringLiteral("   Datos de Compulsa"), 30, 30, 4940, "Label9");
  titulo->setStyleSheet(QStringLiteral("background-color: #000080; color: white; font-weight: bold;"));
  lblOcultarCompulsa = new QPushButton(QStringLiteral("✕"), p);
  lblOcultarCompulsa->setObjectName(QStringLiteral("lblOcultarCompulsa"));
  lblOcultarCompulsa->setFlat(true);
  lblOcultarCompulsa->setStyleSheet(QStringLiteral("color: white; background-color: #000080; border: none;"));
  ui::PlaceTwips(lblOcultarCompulsa, 4680, 30, 270, 255);
  lblOcultarCompulsa->raise();
  connect(lblOcultarCompulsa, &QPushButton::clicked, this, [this] { lblOcultarCompulsa_Click(); });
  const char* cabeceras[] = {"Nro:", "Fecha Carga:", "Usuario:"};
  QLabel** valores[] = {&lblNumeroCompulsa, &lblFechaCargaCompulsa, &lblUsuarioCompulsa};
  const char* nombres[] = {"lblNumeroCompulsa", "lblFechaCargaCompulsa", "lblUsuarioCompulsa"};
  for (int i = 0; i < 3; ++i) {
    preciosEtiqueta(p, QLatin1String(cabeceras[i]), 60, 320 + i * 260, 1100, "lblCaptionCompulsa");
    *valores[i] = preciosEtiqueta(p, QStringLiteral("..."), 1200, 320 + i * 260, 3000, nombres[i]);
    (*valores[i])->setStyleSheet(QStringLiteral("color: #c00000;"));
  }
  preciosEtiqueta(p, QStringLiteral("  Competidores"), 60, 1120, 2600, "Label10")->setStyleSheet(
      QStringLiteral("font-weight: bold;"));
  preciosEtiqueta(p, QStringLiteral("  Precio"), 3400, 1120, 1500, "Label11")->setStyleSheet(
      QStringLiteral("font-weight: bold;"));
  for (int i = 0; i < 3; ++i) {
    lblCompetidor[size_t(i)] = preciosEtiqueta(p, QStringLiteral("Competidor %1....:").arg(i + 1), 60,
                                               1380 + i * 260, 2600, "lblCompetidor");
    lblCompulsa[size_t(i)] = preciosEtiqueta(p, QStringLiteral("..."), 3400, 1380 + i * 260, 1500, "lblCompulsa");
    lblCompulsa[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCompulsa[size_t(i)]->setStyleSheet(QStringLiteral("color: #c00000;"));
  }
  preciosEtiqueta(p, QStringLiteral("Observaciones.:"), 60, 2180, 1500, "Label8");
  LBLObservacionesCompulsa = preciosEtiqueta(p, QStringLiteral("..."), 1600, 2180, 3350, "LBLObservacionesCompulsa");
  LBLObservacionesCompulsa->setStyleSheet(QStringLiteral("color: #000080;"));
  preciosEtiqueta(p, QStringLiteral("   Datos de Oferta"), 30, 2480, 4940, "Label12")
      ->setStyleSheet(QStringLiteral("background-color: #c0ffc0; font-weight: bold;"));
  lblOfertDesde = preciosEtiqueta(p, QStringLiteral("Oferta Desde....:"), 60, 2760, 4200, "lblOfertDesde");
  lblOfertHasta = preciosEtiqueta(p, QStringLiteral("Oferta Hasta....:"), 60, 3030, 3900, "lblOfertHasta");
  ui::PlaceTwips(LblPrecioInsert, 3950, 3030, 1000, 255);
  LblPrecioInsert->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LblPrecioInsert->setStyleSheet(QStringLiteral("font-weight: bold;"));
  p->hide();
}

articulos_super::ClasesVentaSuper FrmMA_ArticulosSuper::clasesVenta() const {
  articulos_super::ClasesVentaSuper c;
  c.venta = Edicion.ajustes.claseVenta;
  c.compulsa = Edicion.ajustes.claseCompulsa;
  c.sugerido = Edicion.ajustes.claseSugerido;
  c.oferta = Edicion.ajustes.claseOferta;
  c.nombreVenta = Edicion.ajustes.nombreClaseVenta;
  const QString* nombres[] = {&NOM_PCLASE1, &NOM_PCLASE2, &NOM_PCLASE3, &NOM_PCLASE4,
                              &NOM_PCLASE5, &NOM_PCLASE6, &NOM_PCLASE7, &NOM_PCLASE8};
  for (int n = 0; n < 8; ++n) c.nombres[size_t(n)] = vb::Trim(*nombres[n]);
  c.ofertaPorDescuento = vb::EqualsNoCase(Cfg(QStringLiteral("OfertaPorDescuento")), u"SI");
  return c;
}

articulos_super::AjustesVentaSuper FrmMA_ArticulosSuper::ajustesVenta() const {
  articulos_super::AjustesVentaSuper a;
  a.decimalesArticulos = Edicion.ajustes.decimales;
  a.decimalesMarkup = Edicion.ajustes.decimalesMarkup;
  a.pIva = float(util().ValorMoneda(Edicion.ajustes.pIva).toDouble());
  a.respetarMkup = Edicion.ajustes.limpieza.respetarMkup;
  return a;
}

articulos_super::ArticuloVentaSuper FrmMA_ArticulosSuper::articuloVenta() const {
  articulos_super::ArticuloVentaSuper a;
  a.costo = util().ValorMoneda(campo(QStringLiteral("Costo"))->text());
  a.tasaIva = util().ValorMoneda(campo(QStringLiteral("tasaiva"))->text());
  // A grayed box counts as exempt too.
  if (const QCheckBox* exento = ChkFields.ByDataField(QStringLiteral("Exento")))
    a.exento = exento->checkState() != Qt::Unchecked;
  return a;
}

// ---- the sales grid -------------------------------------------------------------------------------

void FrmMA_ArticulosSuper::CargarListasDeVentas(const QString& grupo) {
  vb::ErrorProtocol e(tratarError(QStringLiteral("CargarListasDeVentas")));
  const articulos_super::ClasesVentaSuper clases = clasesVenta();
  articulos_super::ListasVentaSuper listas;
  if (!e.run([&] {
        listas = articulos_super::DatosPreciosVentaSuper(db()).CargarListasDeVentas(txtFields[0]->text(), clases, grupo);
      })) {
    Ventas->Limpiar();
    return;
  }
  Ventas->setDecimalesMarkUp(int(Edicion.ajustes.decimales));
  Ventas->setDecimalesPrecio(int(Edicion.ajustes.decimales));
  e.run([&] { Ventas->Mostrar(listas, clases); });
  // Every loaded row follows the cost once, keeping its sales price where
  // the settings say so.
  e.run([&] { CalculaUtilidadGrid(Edicion.ajustes.respetarVentaSobreMkup); });
}

void FrmMA_ArticulosSuper::CalculaUtilidadGrid(bool respetarVenta, bool editandoMkReal) {
  if (Edicion.grabando) return;
  vb::ErrorProtocol e(tratarError(QString()));
  e.run([&] {
    articulos_super::EstadoGrillaVentas estado;
    estado.columnaMkReal = ColGrid(QStringLiteral("MK REAL")) == MSFlexGrid6->Col();
    estado.editandoMkReal = editandoMkReal;
    estado.respetarVenta = respetarVenta;
    Ventas->Recalcular(ajustesVenta(), articuloVenta(), estado);
  });
}

vb::Currency FrmMA_ArticulosSuper::CalPorcUtilidad(vb::Currency pBase, vb::Currency pUtilidad, vb::Currency pFinal,
                                                   bool pCalUtilidad, bool VentaCIVA) const {
  return articulos_super::CalPorcUtilidad(ajustesVenta(), articuloVenta(), pBase, pUtilidad, pFinal, pCalUtilidad,
                                          VentaCIVA);
}

int FrmMA_ArticulosSuper::IndiceGrid6(const QString& Titulo) const { return Ventas->IndiceGrid6(Titulo); }

int FrmMA_ArticulosSuper::ColGrid(const QString& Titulo) const { return Ventas->ColGrid(Titulo); }

bool FrmMA_ArticulosSuper::ColEdit(int, int Row) const { return Ventas->ColEdit(Row); }

void FrmMA_ArticulosSuper::TextPropiedadesV(QLineEdit* texto, int Columna) {
  if (texto == txtEditV) Ventas->TextPropiedadesV(Columna);
}

void FrmMA_ArticulosSuper::cmdDesagrupar_Click() { cmdDesagrupar->click(); }

void FrmMA_ArticulosSuper::VentasAGrabar(articulos_super::ArticuloSuperAGrabar& a) const {
  a.clases = Ventas->Clases();
  a.ventas.clear();
  for (const articulos_super::FilaVentaSuper& f : Ventas->Filas())
    if (!vb::Trim(f.nombre).isEmpty()) a.ventas.push_back(f);
  // A draft of a supplier shared with the company group may go there too.
  a.proveedorCompartido =
      articulos_super::DatosListasSuper(db()).EsProveedorCompartido(campo(QStringLiteral("CuentaProveedor"))->text());
  a.copiarBorrador = [](const QString& lista) {
    return ui::MsgBox(QStringLiteral("¿Desea actualizar la Empresa Compartida sobre la lista de precios ") + lista +
                          u'?',
                      ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton1, QStringLiteral("ATENCION")) == ui::vbYes;
  };
  // Rows as opened are not written again (their mark-ups as the grid works them out).
  if (Edicion.PreciosComoAlCargar() || MSFlexGrid6->isHidden() || !MSFlexGrid6->isEnabled() || !FrmPrecios->isEnabled()) {
    a.sentenciasVentas = nullptr;
    return;
  }
  articulos_super::GrillaVentasAGrabar g;
  g.idArticulo = txtFields[0]->text();
  g.clases = a.clases;
  g.filas = a.ventas;
  g.borrador = pBorrador;
  const vb::Currency costo = util().ValorMoneda(campo(QStringLiteral("Costo"))->text());
  if (costo != Edicion.Originales().costo) g.costoNuevo = costo;
  // The save runs these in its transaction and sends them to the points of
  // sale with its own statements.
  a.sentenciasVentas = [g] { return articulos_super::SentenciasGrillaVentas(db(), g); };
}

std::optional<int> FrmMA_ArticulosSuper::MonedaElegida() const {
  if (CmbMoneda->isHidden() || CmbMoneda->currentIndex() < 0) return std::nullopt;
  bool ok = false;
  const int codigo = vb::Trim(CmbMoneda->currentData().toString()).toInt(&ok);
  return ok ? std::optional<int>(codigo) : std::nullopt;
}

int FrmMA_ArticulosSuper::IndiceMoneda(int codigo) const {
  for (int i = 0; i < CmbMoneda->count(); ++i)
    if (vb::Trim(CmbMoneda->itemData(i).toString()).toInt() == codigo) return i;
  return -1;
}

void FrmMA_ArticulosSuper::CargaMonedaCotizacion() {
  CmbMoneda->setToolTip(QStringLiteral("Los Precios están expresados en la Moneda seleccionada"));
  // The code the entry carries: the table's codes need not run 1, 2, 3.
  const std::optional<int> codigo = MonedaElegida();
  Edicion.moneda = codigo ? QString::number(*codigo) : QStringLiteral("0");
}

void FrmMA_ArticulosSuper::CmdAumentoGlobal_Click() {
  QString comando = QStringLiteral("SHELL:") + QFileInfo(FrmTarifario::ProgramaAumentoGlobal()).fileName();
  QString parametro;
  std::int32_t resultado = 0;
  common::MenuExes(comando, parametro, resultado);
}

// ---- the price policy -----------------------------------------------------------------------------

void FrmMA_ArticulosSuper::PoliticaEnabled() {
  // A save's pass re-validates the policy the boxes already follow: it
  // reads nothing more for them.
  if (Edicion.grabando) return;
  const QString politica = campo(QStringLiteral("PoliticaPrecios"))->text();
  const articulos_super::CajasPoliticaSuper c =
      articulos_super::PoliticaHabilitaSuper(articulos::ConsultasValidacion(db()).Politica(politica));
  campo(QStringLiteral("Costo"))->setEnabled(c.costo);
  for (int n = 1; n <= 8; ++n)
    if (QLineEdit* box = campo(QStringLiteral("Precio%1").arg(n))) box->setEnabled(c.clases[size_t(n - 1)]);
}

// ---- the competitor survey and offer panel --------------------------------------------------------

void FrmMA_ArticulosSuper::MostrarCompulsa() {
  FrmCompulsa->hide();
  LblPrecioInsert->setText(QStringLiteral("0.00"));
  if (Edicion.grabando || !mEnGrillaVentas) return;
  try {
    const articulos_super::FilaVentaSuper* f = Ventas->FilaDe(MSFlexGrid6->Row());
    if (!f || f->id == 0) return;
    const articulos_super::PanelCompulsaSuper panel = articulos_super::DatosCompulsaSuper(db()).Leer(f->id);
    if (panel.Vacio()) return;
    // What the row lacks is cleared, never left from an earlier row.
    const articulos_super::CompulsaSuper c = panel.compulsa.value_or(articulos_super::CompulsaSuper{});
    lblNumeroCompulsa->setText(panel.compulsa ? c.Numero() : QString());
    lblFechaCargaCompulsa->setText(c.fechaCarga);
    lblUsuarioCompulsa->setText(c.usuario);
    for (int i = 0; i < 3; ++i) {
      lblCompetidor[size_t(i)]->setText(panel.compulsa ? c.competidores[size_t(i)]
                                                      : QStringLiteral("Competidor %1").arg(i + 1));
      lblCompulsa[size_t(i)]->setText(c.precios[size_t(i)]);
    }
    LBLObservacionesCompulsa->setText(c.observaciones);
    const articulos_super::OfertaInsertSuper o = panel.oferta.value_or(articulos_super::OfertaInsertSuper{});
    lblOfertDesde->setText(QStringLiteral("Oferta Desde....: ") + o.desde);
    lblOfertHasta->setText(QStringLiteral("Oferta Hasta....: ") + o.hasta + QStringLiteral("    Precio Oferta ..: "));
    if (panel.oferta) LblPrecioInsert->setText(articulos_super::TextoImporteVenta(o.precio));
    ui::PlaceTwips(FrmCompulsa, 30, 15, ui::PixelsToTwips(FrmCompulsa->width()), ui::PixelsToTwips(FrmCompulsa->height()));
    FrmCompulsa->show();
    FrmCompulsa->raise();
  } catch (const vb::VbError&) {
    FrmCompulsa->hide();
  }
}

void FrmMA_ArticulosSuper::lblOcultarCompulsa_Click() { FrmCompulsa->hide(); }

// ---- the price tab's loading ------------------------------------------------------------------------

void FrmMA_ArticulosSuper::DatosTab1() {
  vb::ErrorProtocol e(preciosErrorTab1());
  const auto texto = [this](int i) { return vb::Trim(txtFields[i]->text()); };
  if (!e.run([&] {
        LblDesc1[0]->setText(QStringLiteral("Cod: ") + texto(0));
        LblDesc1[2]->setText(texto(1));
        LblDesc1[1]->setText(QStringLiteral("EAN: ") + texto(2));
        LblDesc1[3]->setText(u'(' + texto(7) + QStringLiteral(") ") + texto(53));
        LblDesc1[4]->setText(vb::Trim(lblDesc[0]->text()));
        acomodarLineaInformacion({LblDesc1[0], LblDesc1[2], LblDesc1[1], LblDesc1[3], LblDesc1[4]}, LblDesc1[2],
                                 texto(1));
      }))
    return;
  for (const char* dto : {"Dto1", "Dto2", "Dto3"})
    if (!e.run([&] { campo(QLatin1String(dto))->setEnabled(false); })) return;
  if (!e.run([&] {
        articulos_super::DatosPreciosSuper fuente(db());
        const articulos_super::PreciosSuper precios(ajustesPrecios(), fuente);
        articulos_super::CajasPreciosSuper c = leerCajasPrecios();
        precios.CalculaFlete(c);
        escribirCajasPrecios(c);
      }))
    return;
  if (!e.run([&] {
        const auto d = articulos_super::DescuentosProveedorSuper(campo(QStringLiteral("CuentaProveedor"))->text());
        if (!d) return;
        for (int k = 0; k < 3; ++k) campo(QStringLiteral("Dto%1").arg(k + 1))->setText((*d)[size_t(k)]);
      }))
    return;
  if (!e.run([&] { CargarListasDeVentas(QString()); })) return;
  // The cost build-up follows the discounts now shown; its outcome is not
  // looked at. Without a supplier's list class there is no build-up to
  // follow, and a load does not warn about it at every article.
  const bool hayLista = !vb::Trim(Edicion.ajustes.limpieza.claseListaProv).isEmpty();
  if (hayLista && !e.run([&] { CampoValida(campo(QStringLiteral("precio1"))); })) return;
  if (!e.run([&] { CalculaUtilidadGrid(); })) return;
  if (!e.run([&] {
        QLineEdit* iva = campo(QStringLiteral("TasaIVA"));
        (iva->isEnabled() ? iva : campo(QStringLiteral("Dto4")))->setFocus();
        campo(QStringLiteral("Costo"))->setReadOnly(true);
      }))
    return;
  if (pBorrador)
    if (!e.run([&] { marcasBorrador(); })) return;
  e.run([&] {
    // The frame's own state: while the tabs are closed it reads disabled through them.
    if (FrmCosto->testAttribute(Qt::WA_ForceDisabled)) {
      MSFlexGrid6->setFocus();
      return;
    }
    // Enter on the VAT rate box validates it and moves on; the focus then
    // steps back to it.
    QLineEdit* iva = campo(QStringLiteral("TasaIVA"));
    if (hayLista) {
      int tecla = kPreciosTeclaEnter;
      txtFields_KeyDown(txtFields.IndexOf(iva), tecla, 0);
    }
    if (!Edicion.hayError && iva->isEnabled()) iva->setFocus(Qt::BacktabFocusReason);
  });
}

void FrmMA_ArticulosSuper::marcasBorrador() {
  const articulos_super::ClasesVentaSuper clases = Ventas->Clases();
  articulos_super::DatosBorradorSuper datos(db());
  if (const auto base = datos.Base(txtFields[0]->text())) {
    QList<std::pair<QString, QString>> cajas;
    for (const auto& [columna, valor] : *base)
      if (QLineEdit* box = campo(columna)) cajas.append({ui::DataField(box), box->text()});
    const float decimales = float(util().ValorMoneda(Cfg(QStringLiteral("CantidadDecimales"))).toDouble());
    for (const articulos_super::MarcaCajaSuper& m : articulos_super::MarcasBorradorCosto(*base, cajas, decimales)) {
      QLineEdit* box = campo(m.campo);
      if (!box) continue;
      QPalette pal = box->palette();
      pal.setColor(QPalette::Text, QColor(192, 0, 0));
      box->setPalette(pal);
      QFont f = box->font();
      f.setBold(true);
      box->setFont(f);
      box->setToolTip(m.valor);
    }
  }
  // A price class by role left blank names its setting, instead of a broken read.
  const QString falta = articulos_super::MensajeClasesVenta(clases);
  if (!falta.isEmpty()) {
    ui::MsgBox(falta, ui::vbInformation, QStringLiteral("Aviso al operador..."));
    return;
  }
  const articulos_super::MarcasGrillaSuper marcas = articulos_super::MarcasBorradorGrilla(
      Ventas->Filas(), datos.Listas(txtFields[0]->text(), clases), clases, Edicion.ajustes.limpieza.respetarMkup);
  for (const QString& linea : marcas.lineas) {
    QString nota = txtToolsTips->toPlainText();
    if (!nota.isEmpty()) nota += QStringLiteral("\n");
    txtToolsTips->setPlainText(nota + linea);
  }
  for (const articulos_super::MarcaCeldaSuper& m : marcas.celdas) {
    Ventas->MarcarCelda(m.fila + 1, m.columna);
    ImgToolTips->show();
  }
}
