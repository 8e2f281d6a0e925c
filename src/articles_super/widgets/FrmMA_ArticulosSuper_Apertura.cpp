// Opening and clearing the supermarket article window: the settings it
// keeps, the captions and controls they shape, the detail switch, the user's
// price right and the window's recordset.
#include "FrmMA_ArticulosSuper.h"

#include "articles/DatosArticulo.h"
#include "articles/widgets/EstadoArticulos.h"
#include "articles_super/DatosArticuloSuper.h"
#include "articles_super/widgets/GrillasSuper.h"
#include "articles_super/OpcionesSuper.h"
#include "articles_super/widgets/PanelImagenSuper.h"
#include "articles_super/PreciosSuper.h"
#include "commandbar/widgets/UtilCor.h"
#include "common/Formato.h"
#include "config/widgets/EstiloFormulario.h"
#include "data/widgets/AccesosVentana.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/widgets/CvDbGrid.h"
#include "lookup/EstadoConsultas.h"
#include "lookup/widgets/BusquedaCodigo.h"

#include "platform/corwprint/ArchivoIni.h"
#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/corwprint/widgets/UtilidadesVentana.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/vb/App.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

bool gPreciosPorBorrador = false;

namespace {

using accesos::campos;
using accesos::util;

const QString kIniSuper = QStringLiteral("KT700zm.INI");

QString claveEstacionSuper() {
  const auto& f = estadoArticulos().ClaveEstacion;
  return f ? f() : QString();
}

}  // namespace

QLineEdit* FrmMA_ArticulosSuper::campo(const QString& dato) const {
  // Asked hundreds of times a pass: the boxes by data field (the first of a
  // field, as the array finds it) are kept once the design has made them.
  if (mapas_.camposContados != txtFields.Count()) {
    mapas_.campos.clear();
    for (QLineEdit* box : txtFields) {
      if (!box) continue;
      const QString dato = ui::DataField(box).toCaseFolded();
      if (!mapas_.campos.contains(dato)) mapas_.campos.insert(dato, box);
    }
    mapas_.camposContados = txtFields.Count();
  }
  return mapas_.campos.value(dato.toCaseFolded());
}

// ---- the settings read at load -----------------------------------------------------------

void FrmMA_ArticulosSuper::leerOpciones() {
  Edicion.ajustes.LeerCarga();
  const articulos_super::AjustesSuper& o = Edicion.ajustes;
  util().EstadoEspera(false);
  estadoConsultas().gTipoEAN = o.tipoEan;
  for (int n = 1; n <= 8; ++n) NombreClase(n) = o.nombresClase[size_t(n - 1)];
  if (o.preciosPorBorrador) pBorrador = gPreciosPorBorrador = true;
}

// ---- load ---------------------------------------------------------------------------------

void FrmMA_ArticulosSuper::Form_Load() {
  vb::ErrorProtocol e(tratarError(QStringLiteral("Form_Load")));
  e.run([&] {
    AplicarEstiloFormulario(this, true, -1);
    BusquedaCodigo1->setVisible(false);
    BusquedaCodigo2->setVisible(false);
    corwprint::UbicarFormulario(this, false);
    AsignaIconoFormulario(this);
  });
  e.run([&] { ActualizaBarraEstado(sbStatusBar, QString()); });
  e.run([&] { leerOpciones(); });
  e.run([&] { Inicializa(); });
  e.run([&] { CargaTalleColorSexo(); });
  // The attribute names of the table, without values until an article opens.
  e.run([&] { Atributos->AsignarPersonalizados(articulos_super::DatosArticuloSuper(sesion().gDB()).AtributosSinValores(), false); });
  e.run([&] { CargaMoneda(); });
  e.run([&] { AbrirRecordset(Edicion.tabla); });
  e.run([&] {
    DatosUsuario();
    if (!Edicion.modificaPrecios) SSTab1->setTabEnabled(2, false);
  });
  e.run([&] {
    // A user without the price right keeps the notice DatosUsuario wrote.
    if (!Edicion.modificaPrecios) return;
    const QString usuario = sesion().gUsuarioLogeado;
    LblUsuario->setText(usuario.isEmpty() ? claveEstacionSuper() : usuario);
  });
  e.run([&] {
    const bool ocultar = Edicion.ajustes.ocultaDescuentos;
    LblDescuentos->setVisible(!ocultar);
    LblRecargos->setVisible(!ocultar);
    for (int n = 1; n <= 8; ++n) campo(QStringLiteral("Dto%1").arg(n))->setVisible(!ocultar);
    for (int n = 1; n <= 3; ++n) campo(QStringLiteral("Rec%1").arg(n))->setVisible(!ocultar);
  });
  e.run([&] {
    const bool imputa = Edicion.ajustes.imputacionPorArticulo;
    lblLabels[9]->setEnabled(imputa);
    lblLabels[10]->setEnabled(imputa);
    for (const char* dato : {"CuentaContable", "CuentaContableC"}) {
      campo(QLatin1String(dato))->setVisible(imputa);
      lblDesc.ByDataField(QLatin1String(dato))->setEnabled(imputa);
    }
  });
  e.run([&] {
    MSFlexGrid6->setVisible(false);
    ChkFields[9]->setVisible(Edicion.ajustes.usaComodato);
    SSTab2->setCurrentIndex(0);
    UtilCor1->setTheme(Edicion.ajustes.theme);
  });
  e.run([&] {
    TxtDesde->setText(
        vb::Format(vb::Variant(vb::DateAdd(u"d", -30, common::FechaServidor())), common::FormatoFecha()));
  });
  e.run([&] { agregaCargaRapida(); });
  // The start parameters are read as the article master reads them; the
  // article named there opens once the recordset, the currency
  // list and the user's right are in place.
  abreArticuloDeInicio(e);
}

// ---- clearing -----------------------------------------------------------------------------

void FrmMA_ArticulosSuper::Inicializa() {
  vb::ErrorProtocol e(tratarError(QStringLiteral("Inicializa")));
  marcando_ = true;
  e.run([&] {
    // The session forgets the article: mode, record, originals, categories.
    Edicion.Limpiar();
    Edicion.codigoTomado = false;
    sinValidar_.clear();
    Insumos->Limpia();
    mEnGrillaVentas = false;
  });
  e.run([&] {
    AbrirRecordset(Edicion.tabla);
  });
  e.run([&] {
    CvDbGrid1->setVisible(false);
    FrmTalleColorSexo->setVisible(false);
    LblCalculoInsumos->setText(QStringLiteral("..."));
    LblDesc1[0]->setText(QStringLiteral("Cod: "));
    LblDesc1[1]->setText(QStringLiteral("EAN: "));
    for (int i = 2; i <= 4; ++i) LblDesc1[i]->clear();
  });
  e.run([&] {
    MSFlexGrid6->Clear();
    MSFlexGrid6->setRows(2);
    MSFlexGrid6->setCols(10);
    txtToolsTips->clear();
    TxtDiasCaducidad->clear();
    // No picture, no barcode, nothing pending, mImagenModificada False.
    PanelImagen->Limpiar();
    PanelImagen->setRutaImagenes(Edicion.ajustes.rutaImagenes);
    ChkProduccion->setChecked(false);
  });
  e.run([&] {
    DatosUsuario();
    if (!Edicion.modificaPrecios) SSTab1->setTabEnabled(2, false);
  });
  Edicion.ajustes.LeerLimpieza();
  const articulos_super::OpcionesInicializa& o = Edicion.ajustes.limpieza;
  const bool mantener = ChkLimpiar->isChecked();
  e.run([&] {
    if (!mantener) {
      for (QCheckBox* box : ChkFields) box->setChecked(false);
      campos().LimpiarCampos(this, 0);
      for (QLabel* l : lblDesc) l->setText(QStringLiteral("..."));
      for (QLineEdit* coef : txtCoefEAN) coef->clear();
      if (!CmbMoneda->isHidden() && CmbMoneda->count() > 0) CmbMoneda->setCurrentIndex(0);
    } else {
      for (const char* dato : {"CODIGOBARRA", "CodigoBarraDun", "CodigoArtProveedor"}) campo(QLatin1String(dato))->clear();
    }
  });
  e.run([&] { campos().PrepararCampos(txtFields, Edicion.tabla, sesion().gDB().gConnString); });
  e.run([&] { InicializaDetalle(); });
  e.run([&] {
    ChkFields[1]->setVisible(o.muestraSerie);
    ChkFields[2]->setVisible(o.muestraLote);
    ChkFields[3]->setVisible(o.muestraExento);
  });
  e.run([&] {
    lblNombreArticulo->setText(o.nombreArticulos);
  });
  e.run([&] {
    QLineEdit* utilidad = campo(QStringLiteral("UTILIDAD"));
    const bool hay = !Edicion.ajustes.limpieza.clasePrecioVenta.isEmpty();
    utilidad->setEnabled(hay);
    utilidad->setVisible(hay && utilidad->parentWidget() != Ocultos);
    if (lblLabels.Exists(22)) lblLabels[22]->setVisible(hay);
  });
  e.run([&] {
    lblClase[0]->setText(NOM_PCLASE1);
    lblClase[1]->setText(NOM_PCLASE2);
    if (Edicion.ajustes.clase2ConIva) {
      lblClase[0]->setText(vb::Trim(lblClase[0]->text()) + QStringLiteral(" NETO"));
      lblClase[1]->setText(vb::Trim(lblClase[1]->text()) + QStringLiteral(" C/IVA"));
    }
  });
  e.run([&] {
    CmdAumentoGlobal->setText(o.nombreAumentoGlobal);
    lbRubro->setText(o.nombreRubro);
  });
  e.run([&] { DetalleOn(false); });
  e.run([&] {
    const QString valor = corwprint::ArchivoIni::instancia().LeerValorIni(
        kIniSuper, claveEstacionSuper() + QStringLiteral("LimpiarPantallaDeArticulos"), QStringLiteral("Valor"),
        QStringLiteral("0"));
    ChkLimpiar->setChecked(static_cast<int>(vb::Val(valor)) != 0);
  });
  e.run([&] {
    campo(QStringLiteral("IdUnidad"))->setText(o.unidadDefault);
    campo(QStringLiteral("TasaIVA"))
        ->setToolTip(QStringLiteral("Si no se informa una Alicuota, se tomará el ") + Edicion.ajustes.pIva + QStringLiteral(" %"));
  });
  e.run([&] {
    Edicion.costoAnterior = vb::Currency();
    if (Edicion.ajustes.clase2ConIva) campo(QStringLiteral("PRECIO1"))->setStyleSheet(QStringLiteral("background-color: cyan;"));
  });
  e.run([&] {
    SSTab1->setCurrentIndex(0);
    LblArt->clear();
    MSFlexGrid1->Clear();
    MSFlexGrid3->Clear();
    Insumos->setCalculaCosto(false);
    Insumos->setPorPorcentaje(false);
    Insumos->lblAcumPorcentaje->setVisible(false);
    // The attribute names stay; no value of the article shown last does.
    Atributos->LimpiarValores();
    for (QLineEdit* coef : TxtCoeficiente) coef->setText(QStringLiteral("0"));
    LblPrecioInsert->setText(QStringLiteral("0.00"));
  });
  e.run([&] {
    Insumos->setUsaTareas(Edicion.ajustes.limpieza.usaTareas);
    campo(QStringLiteral("COSTO"))->setEnabled(true);
    if (!Edicion.ajustes.limpieza.claseListaProv.isEmpty())
      if (QLineEdit* p = campo(QStringLiteral("PRECIO") + Edicion.ajustes.limpieza.claseListaProv)) p->setEnabled(true);
  });
  // The title names no article once the boxes no longer show one; set last,
  // after clearing the description has rewritten it.
  e.run([&] { lbltitulo->setText(QStringLiteral("Actualizacion de articulos")); });
  marcando_ = false;
}

void FrmMA_ArticulosSuper::InicializaDetalle() {
  FrmTalleColorSexo->setVisible(false);
  // A code found taken while saving keeps the user's values for a corrected code.
  if (Edicion.codigoTomado) return;
  if (ChkLimpiar->isChecked()) {
    campo(QStringLiteral("FhUltimoCosto"))->clear();
    return;
  }
  campos().LimpiarCampos(this, 1);
}

void FrmMA_ArticulosSuper::DetalleOn(bool Off) {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  e.run([&] {
    for (QLineEdit* box : txtFields) box->setEnabled(Off);
    for (QCheckBox* box : ChkFields) box->setEnabled(Off);
    Insumos->Insumos->setEnabled(Off);
    txtFields[0]->setEnabled(!Off);
  });
  e.run([&] {
    UtilCor1->setNuevoEnabled(!Off);
    UtilCor1->setBorrarEnabled(Off);
    UtilCor1->setCancelarEnabled(Off);
    UtilCor1->setGrabarEnabled(Off);
    UtilCor1->setCerrarEnabled(!Off);
    if (!Edicion.modificaPrecios) UtilCor1->setBorrarEnabled(false);
  });
  e.run([&] {
    CmbMoneda->setEnabled(Off);
    CmdUnidadesDeMedida->setEnabled(Edicion.EsModificacion() && Off);
  });
  e.run([&] { HabilitaPestanas(Off, Edicion.modificaPrecios); });
  e.run([&] {
    if (Edicion.ajustes.noModPreciosDesdeMaestro && !pBorrador) {
      FrmPrecios->setEnabled(false);
      FrmCosto->setEnabled(pLlamadaDesdeCostos);
    }
  });
  e.run([&] {
    // The hidden frame's boxes never take input.
    for (int i = 56; i <= 62; ++i) txtFields[i]->setEnabled(false);
    campo(QStringLiteral("COSTOINSUMOS"))->setEnabled(false);
    campo(QStringLiteral("FhUltimoCosto"))->setEnabled(false);
  });
}

void FrmMA_ArticulosSuper::AbrirRecordset(const QString& TablaActiva) {
  vb::ErrorProtocol e(tratarError(QStringLiteral("Abrir Recordset")));
  e.run([&] { Edicion.columnas = articulos::DatosArticulo(sesion().gDB()).LeerColumnas(TablaActiva); });
}

void FrmMA_ArticulosSuper::DatosUsuario() {
  // No row, an unset flag or a failed read leave prices closed.
  const articulos::UsuarioArticulos u =
      articulos_super::DatosArticuloSuper(sesion().gDB()).Usuario(sesion().gUsuarioLogeado);
  Edicion.modificaPrecios = u.existe && u.modificaPrecio;
  // The user's row names the user from here on, not the login as typed.
  if (u.existe) sesion().gUsuarioLogeado = u.nombre;
  if (!u.existe)
    LblUsuario->clear();
  else if (Edicion.modificaPrecios)
    LblUsuario->setText(u.nombre);
  else
    LblUsuario->setText(QStringLiteral("(No autorizado para modificar precios) "));
}

void FrmMA_ArticulosSuper::CargaMoneda() {
  CmbMoneda->setVisible(Edicion.ajustes.usaMultiplesMonedas);
  CmbMoneda->clear();
  for (const articulos::MonedaCodigo& m : articulos::DatosArticulo(sesion().gDB()).LeerMonedasPorCodigo())
    CmbMoneda->addItem(vb::Trim(m.descripcion).toUpper(), m.codigo);
  if (CmbMoneda->count() > 0) CmbMoneda->setCurrentIndex(0);
  lblLabels[21]->setVisible(!CmbMoneda->isHidden());
}

