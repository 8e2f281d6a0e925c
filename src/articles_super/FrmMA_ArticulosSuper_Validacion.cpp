// The validation frame of the bound boxes: a box's value goes to the rules of
// its data field (the price rules or the field rules), the boxes take back
// what the rules give, a refusal is shown and keeps the focus. The code box
// keeps its own road (the load). Also the description labels of the coded
// boxes and the check of every box before a save.
#include "FrmMA_ArticulosSuper.h"

#include "articles_super/DatosPreciosSuper.h"
#include "articles_super/GrillasSuper.h"
#include "articles_super/PanelImagenSuper.h"
#include "articles_super/PreciosSuper.h"
#include "articles_super/ReglasCamposSuper.h"
#include "config/EstadoConfig.h"
#include "data/Sesion.h"

#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kAvisoValidacion = QStringLiteral("Aviso al operador...");

// Restores a flag on leaving, whatever the way out.
struct BanderaValidacion {
  explicit BanderaValidacion(bool& b) : b_(b), antes_(b) { b_ = true; }
  ~BanderaValidacion() { b_ = antes_; }
  bool& b_;
  bool antes_;
};

}  // namespace

// ---- the boxes the rules read and write ---------------------------------------------------------

QLineEdit* FrmMA_ArticulosSuper::cajaValidada(const QString& dato) const {
  if (QLineEdit* c = campo(dato)) return c;
  if (QLineEdit* c = TxtCoeficiente.ByDataField(dato)) return c;
  return txtCoefEAN.ByDataField(dato);
}

articulos_super::CajasPreciosSuper FrmMA_ArticulosSuper::leerCajasPrecios() const {
  articulos_super::CajasPreciosSuper c;
  for (const QString& dato : articulos_super::CajasPreciosSuper::Campos())
    if (const QLineEdit* box = cajaValidada(dato)) *c.Caja(dato) = box->text();
  if (const QCheckBox* exento = ChkFields.ByDataField(QStringLiteral("Exento"))) c.exento = exento->isChecked();
  c.precioNeto = PrecioNeto->text();
  c.descFlete = LblDescFlete->text();
  return c;
}

void FrmMA_ArticulosSuper::escribirCajasPrecios(const articulos_super::CajasPreciosSuper& c) {
  for (const QString& dato : articulos_super::CajasPreciosSuper::Campos()) {
    QLineEdit* box = cajaValidada(dato);
    if (box && box->text() != *c.Caja(dato)) box->setText(*c.Caja(dato));
  }
  PrecioNeto->setText(c.precioNeto);
  LblDescFlete->setText(c.descFlete);
}

articulos_super::CajasCamposSuper FrmMA_ArticulosSuper::leerCajasCampos() const {
  articulos_super::CajasCamposSuper c;
  for (const QString& dato : articulos_super::CajasCamposSuper::Campos())
    if (const QLineEdit* box = cajaValidada(dato)) *c.Caja(dato) = box->text();
  if (const QCheckBox* pesable = ChkFields.ByDataField(QStringLiteral("Pesable"))) c.pesable = pesable->isChecked();
  return c;
}

void FrmMA_ArticulosSuper::escribirCajasCampos(const articulos_super::CajasCamposSuper& c) {
  for (const QString& dato : articulos_super::CajasCamposSuper::Campos()) {
    QLineEdit* box = cajaValidada(dato);
    if (box && box->text() != *c.Caja(dato)) box->setText(*c.Caja(dato));
  }
}

articulos_super::AjustesPreciosSuper FrmMA_ArticulosSuper::ajustesPrecios() const {
  articulos_super::AjustesPreciosSuper a;
  a.claseListaProv = mClaseListaProv;
  a.decimales = mDecimalesArticulos;
  a.pIva = float(vb::Val(mPIva));
  a.clase2ConIva = mClase2ConIVA;
  a.clasePrecioVenta = mClasePrecioVenta;
  return a;
}

// ---- the validation -----------------------------------------------------------------------------

void FrmMA_ArticulosSuper::CampoValida(QLineEdit* Texto) {
  mHayError = false;
  if (!Texto) return;
  const QString dato = vb::Trim(ui::DataField(Texto));
  if (vb::EqualsNoCase(dato, u"IdArticulo")) {
    validaCodigo(Texto);
    return;
  }
  BanderaValidacion enCurso(validando_);
  QString mensaje, titulo = kAvisoValidacion, foco;
  try {
    DB_Dll& db = sesion().gDB();
    articulos_super::DatosPreciosSuper fuente(db);
    const articulos_super::PreciosSuper precios(ajustesPrecios(), fuente);
    articulos_super::EstadoPrecios ep;
    ep.grabando = mGrabando;
    ep.validacionFinal = mValidacionFinal;
    ep.costoAnterior = mCostoAnterior;

    articulos_super::CajasPreciosSuper cajasPrecios = leerCajasPrecios();
    if (auto r = precios.ValidaCampo(dato, cajasPrecios, ep)) {
      mHayError = !r->valido;
      mensaje = r->mensaje;
      titulo = r->titulo;
      foco = r->foco;
      if (r->valido) {
        escribirCajasPrecios(r->cajas);
        cajasPrecios = r->cajas;
        if (r->costoAnterior) mCostoAnterior = *r->costoAnterior;
      }
    } else {
      articulos_super::AjustesCamposSuper ac;
      ac.validaCodigoBarra = estadoConfig().gValidaCodigoBarra;
      ac.rellenarCodigo = mRellenarCodigo;
      ac.anchoCodigo = mAnchoCodigo;
      articulos_super::EstadoCamposSuper ec;
      ec.grabando = mGrabando;
      ec.esAlta = mEsAlta;
      ec.puntoPedidoHabilitado = campo(QStringLiteral("PuntoPedido"))->isEnabled();
      ec.tieneImagen = PanelImagen->TieneImagen();
      articulos_super::ReglasCamposSuper reglas(db, ac);
      if (auto r = reglas.ValidaCampo(dato, leerCajasCampos(), ec)) {
        mHayError = !r->valido;
        mensaje = r->mensaje;
        titulo = r->titulo;
        foco = r->foco;
        if (r->valido) {
          escribirCajasCampos(r->cajas);
          if (r->barraImagen) txtCodigoBarra->setText(*r->barraImagen);
          if (r->descargarImagen) PanelImagen->cmdDescargar_Click();
          cajasPrecios = leerCajasPrecios();
        }
      }
    }
    // The save's last pass recomputes once, after every box was checked.
    if (!mHayError && mValidacionFinal) {
      const articulos_super::ResultadoPrecios f = precios.PasadaFinal(cajasPrecios, ep);
      if (f.valido) {
        escribirCajasPrecios(f.cajas);
        if (f.costoAnterior) mCostoAnterior = *f.costoAnterior;
      } else {
        mHayError = true;
        mensaje = f.mensaje;
        titulo = f.titulo;
      }
    }
  } catch (const vb::VbError& e) {
    // A fault while checking refuses the value; it never passes.
    mHayError = true;
    mensaje = e.Description;
  }
  if (!mensaje.isEmpty()) {
    ui::MsgBox(mensaje, ui::vbInformation, titulo.isEmpty() ? kAvisoValidacion : titulo);
    if (mHayError) {
      Texto->setFocus();
      return;
    }
  }
  if (mHayError) return;
  if (!mGrabando && !vb::Trim(ui::Tag(Texto)).isEmpty()) VerRelacion();
  if (mHayError) return;
  sinValidar_.remove(Texto);
  if (!foco.isEmpty()) Enfocar(foco);
}

void FrmMA_ArticulosSuper::validaAlSalir(QLineEdit* box) {
  // The box may have been validated meanwhile (Enter) or the window cleared.
  if (validando_ || !sinValidar_.contains(box) || txtFields.IndexOf(box) < 0) return;
  mIndiceCampo = txtFields.IndexOf(box);
  CampoValida(box);
}

// ---- the description labels ---------------------------------------------------------------------

void FrmMA_ArticulosSuper::VerRelacion() {
  QList<articulos_super::CajaCodificada> cajas;
  for (QLineEdit* box : txtFields) {
    const QString tag = vb::Trim(ui::Tag(box));
    if (tag.isEmpty() || vb::EqualsNoCase(tag, u"FECHA")) continue;
    cajas.append({ui::DataField(box), tag, box->text()});
  }
  articulos_super::RelacionesSuper r;
  try {
    r = articulos_super::ReglasCamposSuper(sesion().gDB(), articulos_super::AjustesCamposSuper{}).VerRelacion(cajas);
  } catch (const vb::VbError& e) {
    r.mensajes << e.Description;
  }
  for (int i = 0; i < articulos_super::kEtiquetasSuper && lblDesc.Exists(i); ++i) {
    // The labels are found by the data field of the box they describe.
    const QString dato = articulos_super::ReglasCamposSuper::EtiquetasSuper().value(i);
    QLabel* l = lblDesc.ByDataField(dato);
    if (!l || !r.etiquetas[size_t(i)]) continue;
    l->setText(*r.etiquetas[size_t(i)]);
    l->setToolTip(*r.etiquetas[size_t(i)]);
  }
  if (r.markUpBaseFamilia) mMarkUpBaseFamilia = *r.markUpBaseFamilia;
  if (!r.hayError()) return;
  mHayError = true;
  for (const QString& m : r.mensajes) ui::MsgBox(m, ui::vbInformation, kAvisoValidacion);
  if (txtFields.Exists(mIndiceCampo)) txtFields[mIndiceCampo]->selectAll();
}

void FrmMA_ArticulosSuper::Enfocar(const QString& dato) {
  QLineEdit* box = campo(dato);
  if (box && box->isEnabled()) box->setFocus();
}

void FrmMA_ArticulosSuper::EnfocaProveedor() { Enfocar(QStringLiteral("cuentaproveedor")); }

// The sales grid's real mark-ups ("MK REAL" column), as the rows show them.
QStringList FrmMA_ArticulosSuper::markUpsReales() const {
  QStringList r;
  for (int c = 0; c < MSFlexGrid6->Cols(); ++c) {
    if (!vb::EqualsNoCase(vb::Trim(MSFlexGrid6->TextMatrix(0, c)), u"MK REAL")) continue;
    for (int f = 1; f < MSFlexGrid6->Rows(); ++f) r << MSFlexGrid6->TextMatrix(f, c);
  }
  return r;
}

// ---- every box before a save --------------------------------------------------------------------

bool FrmMA_ArticulosSuper::DatosValidos() {
  mHayError = false;
  QLineEdit* ultimo = nullptr;
  for (QLineEdit* box : txtFields) {
    CampoValida(box);
    if (mHayError) return false;
    ultimo = box;
  }
  if (ultimo) {
    mValidacionFinal = true;
    CampoValida(ultimo);
    mValidacionFinal = false;
    if (mHayError) return false;
  }
  QStringList porcentajes;
  for (const articulos::FilaInsumo& f : Insumos->Insumos->Filas()) porcentajes << f.cantidad;
  const articulos_super::ResultadoPrecios r = articulos_super::ChequeosAntesDeGrabar(
      true, markUpsReales(), mMarkUpBaseFamilia, mMarkUpBase, ChkInsumosPorPorcentaje->isChecked(), porcentajes);
  if (!r.valido) {
    mHayError = true;
    if (!r.mensaje.isEmpty()) ui::MsgBox(r.mensaje, ui::vbInformation, r.titulo);
    if (!r.foco.isEmpty()) Enfocar(r.foco);
    return false;
  }
  return true;
}
