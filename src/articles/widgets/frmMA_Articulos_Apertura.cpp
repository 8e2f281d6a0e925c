// Opening and clearing the article master window: the settings it keeps, the
// captions and controls they shape, the user's price right, the window's
// table's columns, the currency list and the start parameters.
#include "articles/widgets/frmMA_Articulos.h"
#include "articles/DatosArticulo.h"
#include "data/Accesos.h"
#include "frmMA_Articulos.h"
#include "articles/DatosArticulo.h"
#include "data/widgets/AccesosVentana.h"

#include "articles/widgets/EstadoArticulos.h"

#include "commandbar/widgets/UtilCor.h"
#include "config/Cfg.h"
#include "config/EstadoConfig.h"
#include "config/widgets/EstiloFormulario.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/widgets/CvDbGrid.h"
#include "lookup/widgets/BusquedaCodigo.h"
#include "lookup/EstadoConsultas.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/corwprint/ArchivoIni.h"
#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/corwprint/widgets/UtilidadesVentana.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/vb/App.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

const QString kIniEstacion = QStringLiteral("KT700zm.INI");

using accesos::util;
using accesos::campos;

QString cfg(const char* clave) { return Cfg(QLatin1String(clave)); }
bool esSi(const QString& valor) { return vb::EqualsNoCase(vb::Trim(valor), u"SI"); }
bool esNo(const QString& valor) { return vb::EqualsNoCase(vb::Trim(valor), u"NO"); }

QString claveEstacion() {
  const auto& f = estadoArticulos().ClaveEstacion;
  return f ? f() : QString();
}

}  // namespace

// ---- the code-search control ------------------------------------------------------------

void frmMA_Articulos::prepararBusquedaCodigo() {
  QString aux;
  BusquedaCodigo1->DeshabilitarBCArticulos = esSi(lookup::sp_Cfg(QStringLiteral("DeshabilitaBusquedaCodigoArt"), aux));
  BusquedaCodigo1->DeshabilitarBCTodos = esSi(lookup::sp_Cfg(QStringLiteral("DeshabilitaBusquedaCodigo"), aux));
  BusquedaCodigo1->setVisible(false);
}

// ---- start parameters ---------------------------------------------------------------

// ---- load ----------------------------------------------------------------------------

void frmMA_Articulos::Form_Load() {
  vb::ErrorProtocol e(tratarError(QStringLiteral("Form_Load")));
  e.run([&] {
    corwprint::UbicarFormulario(this, false);
    AsignaIconoFormulario(this);
  });
  e.run([&] { InicializaGrids(); });
  e.run([&] { ActualizaBarraEstado(sbStatusBar, QString()); });
  // The code-search control takes its two switches here once it is hosted.
  e.run([&] { prepararBusquedaCodigo(); });

  e.run([&] {
    util().EstadoEspera(false);
    Edicion.ajustes = articulos::AjustesArticulos::Leer();
    estadoConsultas().gTipoEAN = Edicion.ajustes.tipoEan;
    for (int n = 1; n <= 8; ++n) {
      const QString valor = Cfg(QStringLiteral("NOM_PCLASE%1").arg(n));
      NombreClase(n) = vb::Trim(valor).isEmpty() ? QStringLiteral("Clase %1").arg(n) : valor;
    }
  });
  e.run([&] {
    if (Edicion.ajustes.clase2ConIva) {
      lblPreciosIva->setText(QStringLiteral("Clase 2 con Iva - Clase 1 Neto según Clase 2 (Cálculo Automático)"));
      lblPreciosIva->setVisible(true);
    }
    if (Edicion.ajustes.preciosConIva) {
      lblPreciosIva->setText(QStringLiteral("Todos los precios de venta informados incluyen IVA"));
      lblPreciosIva->setVisible(true);
    }
  });
  e.run([&] { Inicializa(); });
  e.run([&] { CargaTallesColores(); });
  e.run([&] { AsignarPersonalizados(); });
  e.run([&] { CargaMoneda(); });
  e.run([&] { LeerColumnas(Edicion.tabla); });
  e.run([&] {
    DatosUsuario();
    if (!Edicion.modificaPrecio) SSTab1->setTabEnabled(2, false);
  });
  e.run([&] {
    // A user without the price right keeps the notice of DatosUsuario.
    if (Edicion.modificaPrecio) {
      const QString usuario = sesion().gUsuarioLogeado;
      LblUsuario->setText(usuario.isEmpty() ? claveEstacion() : usuario);
    }
  });
  e.run([&] {
    const bool ocultar = esNo(cfg("MultiplesDescuentosArticulos")) || Edicion.ajustes.clasePrecioListaProv.isEmpty();
    for (QLabel* l : {lblDescuentos, lblRecargos}) l->setVisible(!ocultar);
    for (const char* dato : {"Dto1", "Dto2", "Dto3", "Dto4", "Dto5", "Rec1", "Rec2", "Rec3"})
      campoPorDato(QLatin1String(dato))->setVisible(!ocultar);
  });
  e.run([&] {
    const bool imputa = esSi(cfg("ImputacionPorArticulo"));
    for (int i : {21, 22}) {
      txtFields[i]->setVisible(imputa);
      lblLabels[i]->setEnabled(imputa);
    }
    lblDesc[5]->setEnabled(imputa);
    lblDesc[6]->setEnabled(imputa);
  });
  e.run([&] {
    ChkFields[10]->setVisible(Edicion.ajustes.usaComodato);
  });
  e.run([&] { UtilCor1->setTheme(static_cast<int>(vb::Val(cfg("THEME")))); });
  e.run([&] {
    cmdTalles->setText(esSi(cfg("SincronizaPrecios")) ? QStringLiteral("Lados") : QStringLiteral("Talles / Colores"));
  });
  e.run([&] {
    if (!Edicion.ajustes.procedenciaComoId) return;
    ChkFields[14]->setVisible(true);
    QLineEdit* url = txtFields[69];
    url->setVisible(false);
    url->clear();
    lblURL->setVisible(false);
  });
  e.run([&] { agregaCargaRapida(); });
  e.run([&] { AplicarEstiloFormulario(this, true, -1); });

  // The article named at the start is loaded once the recordset, the
  // currency list and the user's right are in place.
  abreArticuloDeInicio(e);
}

// ---- clearing --------------------------------------------------------------------------

void frmMA_Articulos::Inicializa() {
  vb::ErrorProtocol e(tratarError(QStringLiteral("Inicializa")));
  marcando_ = true;
  e.run([&] {
    Edicion.pasadasRecalculo = 0;
    // The session forgets the article: mode, originals, categories, documents.
    Edicion.Limpiar();
  });
  e.run([&] {
    LeerColumnas(Edicion.tabla);
  });
  e.run([&] { UtilidadEnabled(); });
  e.run([&] {
    DatosUsuario();
    if (!Edicion.modificaPrecio) SSTab1->setTabEnabled(2, false);
  });
  e.run([&] { ChkRespetaPorcentaje->setChecked(esSi(cfg("RespetaPorcentaje"))); });
  // Settings a clearing reads, so that their change applies from the next article.
  e.run([&] { Edicion.ajustes.LeerAlLimpiar(); });
  e.run([&] { CvDbGrid1->setVisible(false); });
  const bool mantener = ChkLimpiar->isChecked();
  e.run([&] {
    if (!mantener) {
      for (QCheckBox* box : ChkFields) box->setChecked(false);
      campos().LimpiarCampos(this, 0);
    } else {
      for (const char* dato : {"CodigoBarra", "CodigoBarraDun", "CodigoArtProveedor"})
        campoPorDato(QLatin1String(dato))->clear();
    }
  });
  e.run([&] {
    if (!mantener && !CmbMoneda->isHidden() && CmbMoneda->count() > 0) CmbMoneda->setCurrentIndex(0);
  });
  e.run([&] { campos().PrepararCampos(txtFields, Edicion.tabla, sesion().gDB().gConnString); });
  e.run([&] {
    InicializaDetalle();
  });
  e.run([&] {
    ChkFields[1]->setVisible(!esNo(cfg("UsaNroSerie")));
    ChkFields[2]->setVisible(!esNo(cfg("UsaNroLote")));
    ChkFields[3]->setVisible(!esNo(cfg("UsaProductosExentos")));
  });
  e.run([&] {
    const QString nombre = cfg("NombreArticulos");
    lblNombreArticulo->setText(articulos::MayusculaInicial(vb::Trim(nombre).isEmpty() ? QStringLiteral("Código") : nombre));
  });
  e.run([&] {
    const bool hay = !Edicion.ajustes.clasePrecioVenta.isEmpty();
    QLineEdit* utilidad = campoPorDato(QStringLiteral("UTILIDAD"));
    utilidad->setEnabled(hay);
    utilidad->setVisible(hay);
    lblUtilidad->setVisible(hay);
  });
  e.run([&] {
    for (int i = 0; i < 8; ++i) lblClase[i]->setText(QStringLiteral("%1: ").arg(i + 1) + NombreClase(i + 1));
  });
  e.run([&] {
    TxtDiasCaducidad->clear();
    ChkProduccion->setChecked(false);
  });
  e.run([&] {
    if (!Edicion.ajustes.clase2ConIva) return;
    lblClase[0]->setText(vb::Trim(lblClase[0]->text()) + QStringLiteral(" NETO"));
    lblClase[1]->setText(vb::Trim(lblClase[1]->text()) + QStringLiteral(" C/IVA"));
  });
  e.run([&] {
    const QString aumento = cfg("NombreAumentoGlobal");
    CmdAumentoGlobal->setText(
        articulos::MayusculaInicial(vb::Trim(aumento).isEmpty() ? QStringLiteral("Aumento Global") : aumento));
    const QString rubro = cfg("NombreRubro");
    lbRubro->setText(articulos::MayusculaInicial(vb::Trim(rubro).isEmpty() ? QStringLiteral("Rubro") : rubro));
  });
  e.run([&] { DetalleOn(false); });
  e.run([&] { InicializaGrids(); });
  e.run([&] {
    const QString valor = corwprint::ArchivoIni::instancia().LeerValorIni(
        kIniEstacion, claveEstacion() + QStringLiteral("LimpiarPantallaDeArticulos"), QStringLiteral("Valor"),
        QStringLiteral("0"));
    ChkLimpiar->setChecked(static_cast<int>(vb::Val(valor)) != 0);
  });
  e.run([&] {
    QLineEdit* unidad = campoPorDato(QStringLiteral("IdUnidad"));
    if (vb::Trim(unidad->text()).isEmpty()) unidad->setText(vb::Trim(cfg("UNIDADDEMEDIDADEFAULT")));
  });
  e.run([&] {
    campoPorDato(QStringLiteral("TasaIVA"))
        ->setToolTip(QStringLiteral("Si no se informa una Alicuota, se tomará el ") + cfg("PIVA") + QStringLiteral(" %"));
  });
  e.run([&] {
    Edicion.costoAnterior = vb::Currency();
  });
  e.run([&] {
    if (Edicion.ajustes.clase2ConIva) campoPorDato(QStringLiteral("PRECIO1"))->setStyleSheet(QStringLiteral("background-color: cyan;"));
  });
  e.run([&] {
    SSTab1->setCurrentIndex(0);
    SSTab2->setCurrentIndex(0);
  });
  e.run([&] {
    imglogo->clear();
    imglogo->setToolTip(QString());
    MSFlexGrid1->Clear();
    lblCosto->clear();
    chkCosto->setChecked(false);
    ChkInsumosPorPorcentaje->setChecked(false);
    CmdCotizar->setVisible(Edicion.ajustes.cotizarBolsas);
    for (QLineEdit* coef : TxtCoeficiente) coef->setText(QStringLiteral("0"));
    for (QLineEdit* box : {TxtCondicionMayor, TxtCondicionClase, txtCodigoBarra}) box->clear();
  });
  e.run([&] {
    if (esSi(cfg("UsaTareasEnArticulos"))) {
      lblTareas->setVisible(true);
      MSFlexGrid4->setVisible(true);
      return;
    }
    lblTareas->setVisible(false);
    MSFlexGrid4->setVisible(false);
    QRect g = ui::PixelsToTwips(MSFlexGrid2->geometry());
    g.setHeight(ui::PixelsToTwips(height()) - 2800);
    MSFlexGrid2->setGeometry(ui::TwipsToPixels(g));
  });
  e.run([&] {
    SSTab3->setTabEnabled(1, false);
    SSTab3->setTabEnabled(2, false);
    SSTab3->setCurrentIndex(0);
    if (!estadoConfig().gMaderera) {
      SSTab3->setTabVisible(2, false);
      ChkFields[9]->setVisible(false);
    }
  });
  e.run([&] {
    if (Edicion.ajustes.rellenarCodigo && Edicion.ajustes.anchoCodigo > 0) txtFields[0]->setMaxLength(Edicion.ajustes.anchoCodigo);
  });
  e.run([&] {
    Edicion.documentos = {articulos::DocumentoArticulo{QString(200, u' '), QString(200, u' ')}};
    ListView1->clear();
    ChkIVA0->setChecked(false);
  });
  e.run([&] {
    const QString clase = vb::Trim(Edicion.ajustes.clasePrecioListaProv);
    const double n = vb::Val(clase);
    if (n > 0 && n <= 8)
      if (QLineEdit* margen = campoPorDato(QStringLiteral("Utl_P") + clase)) margen->setVisible(false);
  });
  marcando_ = false;
  Edicion.editado = false;
}

// ---- the user's price right ------------------------------------------------------------

void frmMA_Articulos::DatosUsuario() {
  // No row, an unset flag or a failed read leave prices closed.
  const articulos::UsuarioArticulos u = articulos::DatosArticulo(sesion().gDB()).LeerUsuario(sesion().gUsuarioLogeado);
  Edicion.modificaPrecio = u.modificaPrecio;
  if (!u.existe)
    LblUsuario->clear();
  else if (Edicion.modificaPrecio)
    LblUsuario->setText(u.nombre);
  else
    LblUsuario->setText(QStringLiteral("(No autorizado para modificar precios) "));
}

// ---- the table's columns and the currencies ------------------------------------------

void frmMA_Articulos::LeerColumnas(const QString& tablaActiva) {
  vb::ErrorProtocol e(tratarError(QStringLiteral("Abrir Recordset")));
  e.run([&] { Edicion.columnas = articulos::DatosArticulo(sesion().gDB()).LeerColumnas(tablaActiva); });
}

void frmMA_Articulos::CargaMoneda() {
  CmbMoneda->setVisible(esSi(cfg("UsaMultilesMonedas")));
  CmbMoneda->clear();
  for (const articulos::MonedaCodigo& m : articulos::DatosArticulo(sesion().gDB()).LeerMonedasPorCodigo())
    CmbMoneda->addItem(m.descripcion, m.codigo);
  if (CmbMoneda->count() > 0) CmbMoneda->setCurrentIndex(0);
}
