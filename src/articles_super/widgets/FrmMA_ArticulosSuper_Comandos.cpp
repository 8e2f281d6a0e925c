// The side bar's commands (a new article with the next code, delete, save
// with the cost-change confirmation before and after, the data sheet, the
// look-up, the report, close, cancel, the quick creation) and the window's
// side of the save: the controls read into the article to save, the
// headless save called, and what the window shows and keeps afterwards.
#include "FrmMA_ArticulosSuper.h"

#include "articles/DatosArticulo.h"
#include "articles/widgets/EstadoArticulos.h"
#include "articles/widgets/costos/FrmConfirmar.h"
#include "articles_super/DatosArticuloSuper.h"
#include "articles_super/GrabacionArticuloSuper.h"
#include "articles_super/widgets/GrillasSuper.h"
#include "articles_super/PreciosSuper.h"
#include "articles_super/widgets/PanelImagenSuper.h"
#include "commandbar/widgets/UtilCor.h"
#include "common/SentenciaSQL.h"
#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/corwprint/VisorPlanilla.h"
#include "platform/interaction/BusyScope.h"
#include "platform/ui/ControlData.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

using accesos::util;

// What the cost-change window reads of this window.
class AnfitrionComandosSuper : public AnfitrionConfirmar {
 public:
  AnfitrionComandosSuper(const QLineEdit* codigo, QString moneda) : codigo_(codigo), moneda_(std::move(moneda)) {}
  QString CodigoArticulo() const override { return codigo_->text(); }
  QString NumeroMoneda() const override { return moneda_; }

 private:
  const QLineEdit* codigo_;
  QString moneda_;
};

const QString kAvisoComandos = QStringLiteral("Aviso al operador...");

}  // namespace

// ---- the side bar ---------------------------------------------------------------------------------

void FrmMA_ArticulosSuper::UtilCor1_click(const QString& key) {
  // While an article loads, a command would act on half a window.
  if (ui::BusyScope::busy(this)) return;
  pCancelar = false;
  pAceptar = false;
  const QString clave = key.trimmed().toUpper();
  vb::ErrorProtocol e(tratarError(QStringLiteral("UtilCor1_click")));

  // The bar sends "CARGARAPIDA"; the item's caption is "Carga Rapida".
  if (clave == u"CARGARAPIDA" || clave == u"CARGA RAPIDA") {
    e.run([&] { CmdBaseMaestra_Click(); });
  } else if (clave == u"NUEVO") {
    if (!confirmaReemplazo()) return;
    e.run([&] { Inicializa(); });
    Edicion.PonerModo(articulos::ModoEdicion::Alta);
    e.run([&] { ProponerCodigo(); });
    focoEnCodigo();
  } else if (clave == u"BORRAR") {
    // Deleting needs the price right, whatever called the command.
    if (!Edicion.modificaPrecios) return;
    if (ui::MsgBox(QStringLiteral("Confirma la baja de este registro?"),
                   ui::vbYesNo + ui::vbExclamation + ui::vbDefaultButton2, QStringLiteral("ATENCION!")) != ui::vbYes)
      return;
    const bool estaba = Edicion.EsModificacion();
    Edicion.PonerModo(articulos::ModoEdicion::Baja);
    bool borrado = false;
    e.run([&] { borrado = ActualizarDatos(); });
    // Delete mode lasts for this command only: a later save never turns
    // into a deletion or a suspension.
    if (borrado) {
      Edicion.PonerModo(articulos::ModoEdicion::Ninguno);
      e.run([&] { Inicializa(); });
      focoEnCodigo();
    } else {
      // The article is still stored and shown: the window goes on with it.
      Edicion.PonerModo(estaba ? articulos::ModoEdicion::Modificacion : articulos::ModoEdicion::Ninguno);
    }
  } else if (clave == u"GRABAR") {
    const bool guardado = GrabarArticulo();
    if (guardado) {
      if (pLlamadaInterna) {
        int cancel = 0;
        e.run([&] { Form_Unload(cancel); });
      } else {
        e.run([&] { Inicializa(); });
        if (Edicion.GraboAlta()) e.run([&] { ProponerCodigo(); });
        focoEnCodigo();
      }
      pAceptar = true;
    }
    Edicion.TerminarGrabacion();
    SSTab1->setCurrentIndex(0);
  } else if (clave == u"PLANILLA") {
    e.run([&] {
      corwprint::VisorPlanilla::instancia().MostrarPlanilla(articulos::DatosArticulo::ConsultaPlanilla(),
                                                            sesion().gDB().gConnString, QStringLiteral("Artículos"),
                                                            QStringLiteral("Articulo"));
    });
  } else if (clave == u"CONSULTAR") {
    e.run([&] { ConsultarCampo(); });
  } else if (clave == u"REPORTE") {
    ui::MsgBox(QStringLiteral("Opcion no habilitada!!"), ui::vbInformation, QStringLiteral("Atencion"));
  } else if (clave == u"CERRAR") {
    // Closing runs the unload handling (and asks first over unsaved edits).
    bool cerrada = false;
    e.run([&] { cerrada = close(); });
    if (cerrada) pCancelar = true;
  } else if (clave == u"CANCELAR") {
    if (!confirmaReemplazo()) return;
    // Only a caller reads the result; the window's own cancel just clears it.
    if (pLlamadaInterna) {
      pCancelar = true;
      int cancel = 0;
      e.run([&] { Form_Unload(cancel); });
      return;
    }
    e.run([&] { Inicializa(); });
    focoEnCodigo();
    Edicion.TerminarGrabacion();
  }
}

void FrmMA_ArticulosSuper::focoEnCodigo() {
  QLineEdit* codigo = txtFields[0];
  codigo->setFocus();
  codigo->selectAll();
}

void FrmMA_ArticulosSuper::ProponerCodigo() {
  const articulos_super::CodigoPropuestoSuper p =
      articulos_super::GrabacionArticuloSuper(sesion().gDB()).ProximoCodigo(Edicion.ajustes.rellenarCodigo, Edicion.ajustes.anchoCodigo);
  txtFields[0]->setText(p.codigo);
  if (p.buscarLibre) cmdBuscaHuecos_Click();
}

// ---- GRABAR ---------------------------------------------------------------------------------------

bool FrmMA_ArticulosSuper::GrabarArticulo() {
  if (ui::BusyScope::busy(this)) return false;
  vb::ErrorProtocol e(tratarError(QStringLiteral("UtilCor1_click")));
  pAceptar = false;
  // Nothing the prices are worked out from was changed: the stored prices
  // stand, not what the checks would work out again from the boxes.
  Edicion.EmpezarGrabacion(leerCajasPrecios());
  bool valido = false;
  e.run([&] { valido = DatosValidos(); });
  bool guardado = false;
  if (valido && !Edicion.hayError && !e.left()) {
    bool cambio = false;
    e.run([&] { cambio = costoCambiado(); });
    // The quotations that use the article, before it is stored.
    if (cambio) e.run([&] { confirmarCambioCosto(false); });
    e.run([&] { guardado = ActualizarDatos(); });
    // The articles built from this one, now that its cost is stored; a
    // save that failed pushes no cost on.
    if (guardado && cambio) e.run([&] { confirmarCambioCosto(true); });
  }
  Edicion.TerminarGrabacion();
  pAceptar = guardado;
  return guardado;
}

// A new article is compared with nothing: the cost kept at load belongs to
// the article shown before.
bool FrmMA_ArticulosSuper::costoCambiado() const {
  const vb::Currency antes = Edicion.Guardado() ? Edicion.Originales().costo : vb::Currency();
  return util().ValorMoneda(campo(QStringLiteral("Costo"))->text()) != antes;
}

void FrmMA_ArticulosSuper::confirmarCambioCosto(bool insumos) {
  const QString moneda = Edicion.moneda.isEmpty() ? QStringLiteral("1") : Edicion.moneda;
  AnfitrionComandosSuper anfitrion(txtFields[0], moneda);
  // A new window for each pass: nothing of the first stays in the second.
  FrmConfirmar::Confirmar(anfitrion, this,
                          QStringLiteral("El cambio en el Costo del Articulo ") + vb::Trim(txtFields[0]->text()) +
                              QStringLiteral(" afecta el costo de los siguientes articulos:"),
                          moneda, insumos);
}

// ---- the save ---------------------------------------------------------------------------------------

articulos_super::ArticuloSuperAGrabar FrmMA_ArticulosSuper::ArticuloAGrabar() const {
  articulos_super::ArticuloSuperAGrabar a;
  // The mode, the originals and the categories are the session's.
  const bool guardado = Edicion.Guardado();
  a.modo = Edicion.Modo();
  for (QLineEdit* box : txtFields) {
    const QString dato = ui::DataField(box);
    QString texto = box->text();
    // The policy box stays empty after a load until the price tab fills it:
    // an empty box keeps the stored policy rather than clearing it.
    if (guardado && vb::EqualsNoCase(vb::Trim(dato), u"PoliticaPrecios") && vb::Trim(texto).isEmpty())
      texto = Edicion.registro->politicaPrecios;
    // Prices as opened are written back as stored: what the opening showed
    // of them (the supplier's discounts, the list price worked out again)
    // was not asked for by the user.
    if (guardado && Edicion.PreciosComoAlCargar() &&
        articulos_super::CajasPreciosSuper::Campos().contains(vb::Trim(dato), Qt::CaseInsensitive))
      texto = Edicion.registro->Texto(vb::Trim(dato));
    a.campos.append({dato, texto});
  }
  // A flag box the settings hide keeps what it holds: the save never clears
  // what the user cannot see.
  for (int i = 0; i < articulos_super::kBanderas; ++i)
    a.banderas[size_t(i)] = ChkFields.Exists(i) && ChkFields[i]->isChecked();
  a.atributos = Atributos->Filas();
  a.diasCaducidad = TxtDiasCaducidad->text();
  a.actualizaCosto = chkCosto->isChecked();
  a.insumosPorPorcentaje = ChkInsumosPorPorcentaje->isChecked();
  a.produccion = ChkProduccion->isChecked();
  a.talle = dpdTalle->currentText();
  a.color = dpdColor->currentText();
  a.sexo = dpdSexo->currentText();
  // The currency's code travels with its entry.
  a.moneda = MonedaElegida();
  const char* unidades[] = {"UD_CPRA", "UD_STOCK", "UD_Tte"};
  for (int k = 0; k < 3; ++k)
    a.equivalencias.append({campo(QLatin1String(unidades[k]))->text(), TxtCoeficiente[k]->text()});
  for (int k = 0; k < 4; ++k)
    a.equivalencias.append({campo(QStringLiteral("UMCB%1").arg(k + 1))->text(), txtCoefEAN[k]->text()});
  a.insumos = Insumos->Insumos->Filas();
  a.tareas = Insumos->Tareas->Filas();
  a.usuario = sesion().gUsuarioLogeado;

  a.borrador = pBorrador;
  // Prices saved as opened are not worked back from the net price either.
  if (!Edicion.PreciosComoAlCargar()) a.precioNeto = PrecioNeto->text();
  a.decimalesArticulos = Edicion.ajustes.decimales;
  a.digitosBalanza = Edicion.ajustes.digitosBalanza;
  a.rellenarCodigo = Edicion.ajustes.rellenarCodigo;
  a.anchoCodigo = Edicion.ajustes.anchoCodigo;
  a.cuentaVentasPorDefecto = Edicion.ajustes.cuentaVentas;
  a.cuentaComprasPorDefecto = Edicion.ajustes.cuentaCompras;

  // The ticks count only once the lists tab was filled for this article.
  if (Edicion.listasCargadas) a.listas = ListasMarcadas().value_or(QList<articulos_super::ListaMarcadaSuper>{});
  VentasAGrabar(a);

  a.hayImagen = PanelImagen->TieneImagen();
  a.rutaImagenes = Edicion.ajustes.rutaImagenes;
  a.imagenModificada = PanelImagen->mImagenModificada;
  return a;
}

bool FrmMA_ArticulosSuper::ActualizarDatos() {
  if (vb::Trim(txtFields[0]->text()).isEmpty()) {
    ui::MsgBox(QStringLiteral("Debe informar el codigo"), ui::vbInformation, QStringLiteral("ATENCION"));
    return false;
  }
  const bool baja = Edicion.EsBaja();
  articulos_super::ResultadoGrabacionSuper r;
  {
    ui::BusyScope ocupado(this);
    if (!ocupado) return false;
    r = baja ? Edicion.Borrar(txtFields[0]->text()) : Edicion.Grabar(ArticuloAGrabar());
  }
  // The boxes the save worked out (the list price, the base unit...) show
  // what it used, whether or not it was done.
  marcando_ = true;
  for (const auto& [dato, texto] : r.cajas)
    if (QLineEdit* box = campo(dato)) box->setText(texto);
  marcando_ = false;
  if (!r.hecho) {
    Edicion.hayError = true;
    avisarFallo(r);
    return false;
  }
  Edicion.hayError = false;
  if (baja) {
    Inicializa();
    return true;
  }
  // The files of a removed picture go once the article is stored.
  PanelImagen->Pendientes().Aplicar();
  // The article program's window hears of a new heading, barcode or
  // description; it is not made for that when the run has none.
  if (r.novedadPrecios)
    AvisaNovedadPrecios(r.codigo);
  trasGrabar();
  return true;
}

void FrmMA_ArticulosSuper::avisarFallo(const articulos_super::ResultadoGrabacionSuper& r) {
  // The statement the database refused, as the script runner tells it.
  common::MuestraAvisoScript(r.aviso);
  if (r.ocupado) {
    // Another station stored the code meanwhile: a number gives way to the
    // next one, any other code is opened to be changed. The rest stays.
    Edicion.codigoTomado = true;
    QLineEdit* codigo = txtFields[0];
    if (!r.ocupado->codigoNuevo.isEmpty())
      codigo->setText(r.ocupado->codigoNuevo);
    else
      codigo->setEnabled(true);
    ui::MsgBox(r.ocupado->mensaje, ui::vbInformation, kAvisoComandos);
    return;
  }
  if (r.error) {
    ui::MsgBox(r.error->Description, ui::vbCritical, QStringLiteral("Aviso al Operador!"));
    return;
  }
  if (!r.mensaje.isEmpty()) ui::MsgBox(r.mensaje, ui::vbInformation, kAvisoComandos);
  if (!r.foco.isEmpty()) Enfocar(r.foco);
}

// The article is stored: the session goes on with it as a stored one (its
// record read again); the window's cost follows.
void FrmMA_ArticulosSuper::trasGrabar() {
  Edicion.codigoTomado = false;
  if (Edicion.Guardado()) Edicion.costoAnterior = Edicion.Originales().costo;
  PanelImagen->mImagenModificada = false;
  sinValidar_.clear();
  Edicion.editado = false;
}
