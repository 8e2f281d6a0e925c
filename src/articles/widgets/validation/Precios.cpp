// Cost, class prices, markups, discounts and the recomputation of the
// article's prices from the taxes, the VAT rate, the supplier's list price
// and the price policy.
#include "articles/widgets/frmMA_Articulos.h"
#include "data/Accesos.h"

#include "articles/widgets/validation/CajasVentana.h"
#include "articles/widgets/validation/CasoValidacion.h"
#include "articles/validation/ConsultasValidacion.h"
#include "articles/validation/PreciosArticulo.h"
#include "articles/validation/Precios_Formula.h"

#include "common/Formato.h"
#include "config/Cfg.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "lookup/CambioCosto.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

using accesos::util;
using accesos::db;

bool es(const QString& campo, const QString& nombre) { return vb::EqualsNoCase(campo, nombre); }

}  // namespace

// ---- helpers of the price steps ------------------------------------------------------

std::function<int(const vb::VbError&)> frmMA_Articulos::errorValidacion() {
  return [this](const vb::VbError& e) {
    const int r = util().TratarError(e);
    if (r != vb::ErrorProtocol::kRetry && r != vb::ErrorProtocol::kIgnore) {
      Edicion.campoInvalido = true;
      validacionAbandonada_ = true;
    }
    return r;
  };
}

QLineEdit* frmMA_Articulos::cajaPrecio(const QString& dato) const {
  QLineEdit* c = campoPorDato(dato);
  if (!c) vb::Raise(vb::errSubscriptOutOfRange);
  return c;
}

vb::Currency frmMA_Articulos::valorCaja(const QString& dato) const {
  return articulos::ValorCaja(articulos::CajasVentana(*this), dato);
}

void frmMA_Articulos::escribePrecio(const QString& dato, vb::Currency valor) {
  articulos::CajasVentana cajas(*this);
  articulos::EscribePrecio(cajas, articulos::AjustesVentana(*this, claseListaProveedor(), exento()), dato, valor);
}

bool frmMA_Articulos::exento() const {
  QCheckBox* c = ChkFields.ByDataField(QStringLiteral("Exento"));
  return c && c->isChecked();
}

articulos::ConsultasValidacion frmMA_Articulos::consultasPrecios() {
  return articulos::ConsultasValidacion(db(), politicasLeidas_.get());
}

vb::Currency frmMA_Articulos::tasaIvaArticulo() const {
  return articulos::TasaIvaArticulo(articulos::CajasVentana(*this),
                                    articulos::AjustesVentana(*this, claseListaProveedor(), exento()));
}

int frmMA_Articulos::claseListaProveedor() const {
  bool ok = false;
  const int clase = vb::Trim(Edicion.ajustes.clasePrecioListaProv).toInt(&ok);
  return ok && clase >= 1 && clase <= 8 ? clase : 0;
}

vb::Currency frmMA_Articulos::EvaluaFormula(const QString& formula) {
  return articulos::EvaluaFormulaCajas(formula, articulos::CajasVentana(*this),
                                       articulos::AjustesVentana(*this, claseListaProveedor(), exento()));
}

// ---- the recomputation -----------------------------------------------------------------

void frmMA_Articulos::RecalcularPrecios() {
  validacionAbandonada_ = false;
  vb::ErrorProtocol e(errorValidacion());
  articulos::CajasVentana cajas(*this);
  articulos::ConsultasValidacion consultas = consultasPrecios();
  const articulos::Recalculo r = articulos::RecalculaPrecios(
      cajas, articulos::AjustesVentana(*this, claseListaProveedor(), exento()), Edicion.pasadasRecalculo, consultas, e);
  if (r.formulas) {
    e.run([&] { AplicaFormulasPolitica(r.politica, r.descuentos); });
    if (validacionAbandonada_) return;
  }
  e.run([&] { FormateaPrecios(); });
}

void frmMA_Articulos::AplicaFormulasPolitica(const QString& politica, vb::Currency importeDescuentos) {
  validacionAbandonada_ = false;
  vb::ErrorProtocol e(errorValidacion());
  articulos::PoliticaArticulo p;
  // The formulas cannot change while the window validates: read once.
  e.run([&] { p = consultasPrecios().Politica(politica); });
  articulos::CajasVentana cajas(*this);
  articulos::PasadasFormulas(cajas, articulos::AjustesVentana(*this, claseListaProveedor(), exento()), p, importeDescuentos, e,
                             Edicion.pasadasRecalculo);
  if (e.left()) return;
  Edicion.costoDesdeFormula = true;
  // The cost case starts a recomputation that finds the passes done. Its
  // own refusal or error answer belongs to that validation.
  const bool abandonada = validacionAbandonada_;
  CampoValida(cajaPrecio(QStringLiteral("Costo")));
  validacionAbandonada_ = abandonada;
}

// ---- the cases ---------------------------------------------------------------------------

void frmMA_Articulos::casoCosto(CasoValidacion& v) {
  validacionAbandonada_ = false;
  const auto preguntar = [](const QString& texto, const QString& titulo) {
    return ui::MsgBox(texto, ui::vbYesNo | ui::vbInformation, titulo) != ui::vbNo;
  };
  if (!Edicion.grabando && !AplicaResultado(*this, v,
                                     articulos::ReglasArticulo::Costo(Edicion.costoAnterior, v.Valor,
                                                                      lookup::ToleranciaCambioCosto(), preguntar)))
    return;
  vb::ErrorProtocol e(errorValidacion());
  e.run([&] {
    if (Edicion.costoAnterior != util().ValorMoneda(v.Valor) &&
        !vb::Trim(cajaPrecio(QStringLiteral("PoliticaPrecios"))->text()).isEmpty()) {
      if (!Edicion.costoDesdeFormula) Edicion.pasadasRecalculo = 0;
      RecalcularPrecios();
    }
  });
  if (validacionAbandonada_ || e.left()) return;
  e.run([&] { Edicion.costoAnterior = vb::Currency::fromDouble(util().ValorDoble(v.Valor)); });
  e.run([&] { AjustaClaseVenta(v); });
  if (validacionAbandonada_ || e.left()) return;
  if (!Edicion.grabando) e.run([&] { MuestraPreciosSinIva(); });
}

void frmMA_Articulos::casoPrecio(CasoValidacion& v) {
  validacionAbandonada_ = false;
  vb::ErrorProtocol e(errorValidacion());
  const qsizetype p = v.Valor.indexOf(u'%') + 1;
  Edicion.costoDesdeFormula = false;
  Edicion.pasadasRecalculo = 0;
  if (p > 0) {
    // A percentage over the cost: "25%" over 80 gives 100.
    e.run([&] {
      const articulos::Resultado r =
          articulos::PrecioSobreCosto(v.Valor, [this] { return valorCaja(QStringLiteral("Costo")); });
      v.Texto->setText(*r.valor);
    });
  } else if (Edicion.ajustes.claseCigarrillo > 0) {
    // Cigarettes: the list price is the cigarette class's price less the taxes.
    articulos::Resultado r;
    e.run([&] {
      r = articulos::PrecioCigarrillo(articulos::CajasVentana(*this), Edicion.ajustes.claseCigarrillo, claseListaProveedor());
      for (const auto& [dato, texto] : r.cajas) cajaPrecio(dato)->setText(texto);
    });
    if (!r.mensaje.isEmpty()) ui::MsgBox(r.mensaje, ui::vbInformation, QStringLiteral("Aviso al operador..."));
  }
  if (e.left()) return;
  if (Edicion.ajustes.clase2ConIva) e.run([&] { AjustaClase2ConIVA(v); });
  e.run([&] { RecalcularPrecios(); });
  if (validacionAbandonada_ || e.left()) return;
  if (es(v.Campo, QStringLiteral("PRECIO") + vb::Trim(Edicion.ajustes.clasePrecioVenta))) {
    e.run([&] { AjustaClaseVenta(v); });
    if (validacionAbandonada_ || e.left()) return;
  }
  // The box may hold the price computed from a percentage by now.
  if (!es(v.Campo, QStringLiteral("impuestos")) && !Edicion.grabando)
    e.run([&] { CalculaPrecioSinIva(v.Campo, v.Texto->text(), false); });
  e.run([&] { ValorEnPesos(); });
}

void frmMA_Articulos::casoUtilidadClase(CasoValidacion& v) {
  const QString valor = util().ValorMoneda(v.Valor).toString();
  if (Edicion.grabando) return;
  vb::ErrorProtocol e(errorValidacion());
  e.run([&] { CalculaPrecioSinIva(v.Campo, valor, true); });
}

void frmMA_Articulos::casoDescuento(CasoValidacion& v) {
  validacionAbandonada_ = false;
  const articulos::Resultado r = articulos::ReglasArticulo::Descuento(v.Valor);
  if (!AplicaResultado(*this, v, r) || !r.valor) return;
  vb::ErrorProtocol e(errorValidacion());
  e.run([&] { RecalcularPrecios(); });
  if (validacionAbandonada_ || e.left()) return;
  e.run([&] { Edicion.costoAnterior = vb::Currency::fromDouble(util().ValorDoble(cajaPrecio(QStringLiteral("Costo"))->text())); });
  e.run([&] { AjustaClaseVenta(v); });
}

// ---- the sales class and class 2 with VAT -------------------------------------------------

void frmMA_Articulos::AjustaClaseVenta(CasoValidacion& v) {
  validacionAbandonada_ = false;
  vb::ErrorProtocol e(errorValidacion());
  articulos::CajasVentana cajas(*this);
  articulos::AjustaClaseVenta(cajas, articulos::AjustesVentana(*this, claseListaProveedor(), exento()),
                              Edicion.ajustes.clasePrecioVenta, v.Campo, Edicion.precioVentaAlEntrar, e);
  if (!vb::Trim(Edicion.ajustes.clasePrecioVenta).isEmpty()) e.run([&] { VolverFoco(v.Texto); });
  e.run([&] { ValorEnPesos(); });
}

void frmMA_Articulos::AjustaClase2ConIVA(CasoValidacion& v) {
  const bool dos = es(v.Campo, QStringLiteral("PRECIO2"));
  if (!dos && !es(v.Campo, QStringLiteral("PRECIO1"))) return;
  vb::ErrorProtocol e(errorValidacion());
  vb::Currency iva;
  e.run([&] {
    iva = util().ValorMoneda(Cfg(QStringLiteral("PIVA")));
    if (const vb::Currency tasa = valorCaja(QStringLiteral("TasaIVA")); tasa > vb::Currency()) iva = tasa;
  });
  e.run([&] {
    const vb::Currency precio = valorCaja(dos ? QStringLiteral("precio2") : QStringLiteral("precio1"));
    if (const auto otro = articulos::OtraClaseConIva(precio, iva, dos))
      escribePrecio(dos ? QStringLiteral("precio1") : QStringLiteral("precio2"), *otro);
  });
}
