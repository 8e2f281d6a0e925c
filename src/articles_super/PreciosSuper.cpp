#include "articles_super/PreciosSuper.h"

#include "articles/validation/PreciosArticulo.h"
#include "articles/validation/Precios_Formula.h"
#include "articles/validation/ReglasArticulo.h"
#include "common/Formato.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "pricelists/FormulaPrecio.h"

namespace articulos_super {

namespace {

const corwprint::Utilidades& preciosSuperUtil() { return corwprint::Utilidades::instancia(); }

vb::Currency preciosSuperImporte(const QString& texto) { return preciosSuperUtil().ValorMoneda(texto); }

bool preciosSuperEs(const QString& campo, const QString& nombre) { return vb::EqualsNoCase(campo, nombre); }

// A class number out of a setting's text: 1 to 8, else 0.
int preciosSuperClase(const QString& texto) {
  bool ok = false;
  const int k = vb::Trim(texto).toInt(&ok);
  return ok && k >= 1 && k <= 8 ? k : 0;
}

// The class of a data field "PRECIOk" (any case); 0 for another field.
int preciosSuperClaseDeCampo(const QString& campo) {
  if (campo.size() != 7 || !campo.startsWith(QLatin1String("PRECIO"), Qt::CaseInsensitive)) return 0;
  return preciosSuperClase(campo.right(1));
}

ResultadoPrecios preciosSuperRechazo(const QString& mensaje, const QString& campo, const CajasPreciosSuper& cajas) {
  ResultadoPrecios r;
  r.valido = false;
  r.mensaje = mensaje;
  r.foco = campo;
  r.cajas = cajas;
  return r;
}

void preciosSuperAviso(ResultadoPrecios& r, const QString& aviso) {
  if (!r.mensaje.isEmpty()) r.mensaje += u'\n';
  r.mensaje += aviso;
}

const QString kPreciosSuperSinClaseLista = QStringLiteral(
    "No se puede calcular los descuentos y recargos si no configura la Clase de Precio utilizada como Precios de "
    "Lista Proveedor!");
const QString kPreciosSuperPoliticaInexistente = QStringLiteral("La Politica informada no existe");
const QString kPreciosSuperSinBonificaciones = QStringLiteral("No ha informado bonificaciones!");

}  // namespace

// ---- the boxes ------------------------------------------------------------------------

IndiceCampos::IndiceCampos(const QStringList& campos) {
  for (qsizetype i = 0; i < campos.size(); ++i) indices_.insert(campos.at(i).toCaseFolded(), i);
}

qsizetype IndiceCampos::operator()(const QString& dato) const {
  return indices_.value(vb::Trim(dato).toCaseFolded(), -1);
}

const QStringList& CajasPreciosSuper::Campos() {
  static const QStringList campos = [] {
    QStringList c{QStringLiteral("Costo")};
    for (int k = 1; k <= 8; ++k) c << QStringLiteral("precio%1").arg(k);
    c << QStringLiteral("Impuestos") << QStringLiteral("PorcSeguro");
    for (int k = 1; k <= 9; ++k) c << QStringLiteral("Dto%1").arg(k);
    for (int k = 1; k <= 3; ++k) c << QStringLiteral("Rec%1").arg(k);
    c << QStringLiteral("FhDtoDesde") << QStringLiteral("FhDtoHasta") << QStringLiteral("PoliticaPrecios")
      << QStringLiteral("TasaIVA") << QStringLiteral("Kilos") << QStringLiteral("M3") << QStringLiteral("Utilidad")
      << QStringLiteral("IdTarifaFlete");
    return c;
  }();
  return campos;
}

QString* CajasPreciosSuper::Caja(qsizetype i) {
  // In the order of Campos().
  if (i == 0) return &costo;
  if (i >= 1 && i <= 8) return &precio[std::size_t(i - 1)];
  if (i >= 11 && i <= 19) return &dto[std::size_t(i - 11)];
  if (i >= 20 && i <= 22) return &rec[std::size_t(i - 20)];
  switch (i) {
    case 9: return &impuestos;
    case 10: return &porcSeguro;
    case 23: return &fhDtoDesde;
    case 24: return &fhDtoHasta;
    case 25: return &politicaPrecios;
    case 26: return &tasaIva;
    case 27: return &kilos;
    case 28: return &m3;
    case 29: return &utilidad;
    case 30: return &idTarifaFlete;
    default: return nullptr;
  }
}

const QString* CajasPreciosSuper::Caja(qsizetype i) const { return const_cast<CajasPreciosSuper*>(this)->Caja(i); }

QString* CajasPreciosSuper::Caja(const QString& dato) {
  static const IndiceCampos indice(Campos());
  return Caja(indice(dato));
}

const QString* CajasPreciosSuper::Caja(const QString& dato) const {
  return const_cast<CajasPreciosSuper*>(this)->Caja(dato);
}

// ---- formulas -------------------------------------------------------------------------

vb::Currency PreciosSuper::EvaluaFormulaPrecio(const QString& formula, const CajasPreciosSuper& c) const {
  // Positions in a formula are 16-bit.
  if (formula.size() > 32767) vb::Raise(vb::errOverflow);
  // An empty box is 0; any other text must read as an amount.
  const auto caja = [](const QString& texto) {
    return texto.isEmpty() ? vb::Currency() : vb::Variant(texto).toCurrency();
  };
  const auto valor = [&](VariableFormula v) -> vb::Currency {
    switch (v) {
      case VariableFormula::Costo:
        return caja(c.costo);
      case VariableFormula::Iva: {
        const vb::Currency tasa = preciosSuperImporte(c.tasaIva);
        return tasa == vb::Currency() ? vb::Currency::fromDouble(a_.pIva) : tasa;
      }
      case VariableFormula::Kilos:
        return caja(c.kilos);
      case VariableFormula::M3:
        return caja(c.m3);
      case VariableFormula::Impuestos:
        return caja(c.impuestos);
      default:
        return caja(c.precio[std::size_t(int(v) - int(VariableFormula::Clase1))]);
    }
  };
  // An exempt article adds no VAT: <IVA> as an operand is 0 (and so, last,
  // not applied); leading a formula it is still the rate.
  const auto operando = [&](VariableFormula v) {
    return v == VariableFormula::Iva && c.exento ? vb::Currency() : valor(v);
  };
  return articulos::EvaluaFormula(formula, valor, operando);
}

void PreciosSuper::AplicaFormulasPolitica(CajasPreciosSuper& c, const articulos::PoliticaArticulo& p,
                                          vb::Currency importeDescuento) const {
  aplicaFormulas(c, p, importeDescuento, QString(), nullptr);
}

void PreciosSuper::aplicaFormulas(CajasPreciosSuper& c, const articulos::PoliticaArticulo& p,
                                  vb::Currency importeDescuento, const QString& codigo, QString* etapa) const {
  const auto escribe = [this](QString& caja, vb::Currency v) {
    caja = common::FmtMoneda(vb::Variant(v), vb::Variant(a_.decimales));
  };
  // Each formula reads the boxes as the ones before it left them; a failing
  // one names itself in `etapa`.
  if (etapa) *etapa = QStringLiteral("la fórmula del costo de la política ") + codigo;
  // The cost box already holds the cost less the discounts, and the cost
  // formula's result has them taken off: there <COSTO> reads the cost before
  // them, so that "<COSTO>" keeps the cost instead of discounting it twice.
  CajasPreciosSuper bruto = c;
  bruto.costo = FormulaPrecio::TextoNumero(preciosSuperImporte(c.costo) + importeDescuento);
  escribe(c.costo, EvaluaFormulaPrecio(p.formulaCosto, bruto) - importeDescuento);
  for (std::size_t k = 0; k < 8; ++k) {
    if (etapa) *etapa = QStringLiteral("la fórmula de la clase %1 de la política ").arg(k + 1) + codigo;
    escribe(c.precio[k], EvaluaFormulaPrecio(p.formulasClase[k], c));
  }
}

bool PreciosSuper::DescuentoVigente(const QString& desde, const QString& hasta, const QDate& hoy) {
  const auto d = vb::parseDate(vb::Trim(desde));
  const auto h = vb::parseDate(vb::Trim(hasta));
  if (d && h) {
    const QDate primero = d->date();
    const QDate ultimo = h->date();
    return ultimo >= primero && primero <= hoy && ultimo >= hoy;
  }
  return vb::Trim(desde).isEmpty() && vb::Trim(hasta).isEmpty();
}

int PreciosSuper::claseLista() const { return preciosSuperClase(a_.claseListaProv); }
int PreciosSuper::claseVenta() const { return preciosSuperClase(a_.clasePrecioVenta); }

// ---- the recomputation ------------------------------------------------------------------

ResultadoPrecios PreciosSuper::CalculaCostoYPrecios(const CajasPreciosSuper& cajas, const EstadoPrecios& estado) const {
  return recalcula(QString(), cajas, estado);
}

ResultadoPrecios PreciosSuper::recalcula(const QString& campo, const CajasPreciosSuper& entrada,
                                         const EstadoPrecios& estado, const Politica* leida) const {
  ResultadoPrecios r;
  r.cajas = entrada;
  // The save validates box by box without recomputing; its last pass does.
  if (estado.grabando && !estado.validacionFinal) return r;

  CajasPreciosSuper c = entrada;
  QString etapa = QStringLiteral("los descuentos y recargos");
  const auto escribe = [](QString& caja, vb::Currency v, float decimales) {
    caja = common::FmtMoneda(vb::Variant(v), vb::Variant(decimales));
  };
  try {
    const int clase = claseLista();
    vb::Currency importeDescuento;
    if (clase > 0) {
      // Today is asked only when both bonus dates are given.
      const bool fechas = !vb::Trim(c.fhDtoDesde).isEmpty() && !vb::Trim(c.fhDtoHasta).isEmpty();
      const bool vigente = DescuentoVigente(
          c.fhDtoDesde, c.fhDtoHasta, estado.hoy.isValid() || !fechas ? estado.hoy : QDate::currentDate());
      QString formula = QStringLiteral("<CLASE%1>").arg(clase);
      for (int i = 1; i <= 9; ++i) {
        vb::Currency tasa = preciosSuperImporte(c.dto[i - 1]);
        if (i >= 4 && i <= 6 && !vigente) tasa = vb::Currency();
        if (tasa > vb::Currency()) formula += QStringLiteral("%-") + FormulaPrecio::TextoNumero(tasa) + u' ';
      }
      for (const QString& recargo : c.rec)
        if (const vb::Currency tasa = preciosSuperImporte(recargo); tasa > vb::Currency())
          formula += QStringLiteral("%+") + FormulaPrecio::TextoNumero(tasa) + u' ';
      importeDescuento = preciosSuperImporte(c.precio[clase - 1]) - EvaluaFormulaPrecio(formula, c);
    } else {
      preciosSuperAviso(r, kPreciosSuperSinClaseLista);
    }

    // The insurance is a percentage of the list price, written with three
    // decimals; without a list class there is no list price to take it on.
    etapa = QStringLiteral("el seguro");
    if (const vb::Currency pct = preciosSuperImporte(c.porcSeguro); pct > vb::Currency()) {
      if (clase > 0) escribe(c.precio[2], articulos::PorcentajeDe(preciosSuperImporte(c.precio[clase - 1]), pct), 3);
    } else {
      c.precio[2] = QStringLiteral("0");
      c.porcSeguro = QStringLiteral("0");
    }

    etapa = QStringLiteral("el costo");
    if (clase > 0) {
      const vb::Currency lista = preciosSuperImporte(c.precio[clase - 1]);
      const vb::Currency impuestos = preciosSuperImporte(c.impuestos);
      escribe(c.precioNeto, lista - importeDescuento + impuestos, a_.decimales);
      escribe(c.costo,
              lista - importeDescuento + preciosSuperImporte(c.precio[1]) + preciosSuperImporte(c.precio[2]) + impuestos,
              a_.decimales);
    }

    if (const QString codigo = vb::Trim(c.politicaPrecios); !codigo.isEmpty()) {
      const Politica politica = leida ? *leida : fuente_.Politica(codigo);
      if (!politica) {
        // Never read as a policy of empty formulas: that would zero every price.
        preciosSuperAviso(r, kPreciosSuperPoliticaInexistente);
      } else {
        vb::Currency suma;
        for (const vb::Currency& f : politica->factores) suma += f;
        if (suma == vb::Currency()) {
          aplicaFormulas(c, *politica, importeDescuento, codigo, &etapa);
        } else {
          etapa = QStringLiteral("los precios");
          for (std::size_t k = 0; k < 8; ++k)
            if (const vb::Currency f = politica->factores[k]; f > vb::Currency()) {
              const vb::Currency costo = preciosSuperImporte(c.costo);
              escribe(c.precio[k], costo + articulos::PorcentajeDe(costo, f), a_.decimales);
            }
        }
      }
    }
  } catch (const vb::VbError& e) {
    return preciosSuperRechazo(QStringLiteral("No se pudo calcular ") + etapa + QStringLiteral(": ") + e.Description,
                               campo, entrada);
  }
  r.cajas = c;
  r.recalculado = true;
  return r;
}

ResultadoPrecios PreciosSuper::PasadaFinal(const CajasPreciosSuper& cajas, const EstadoPrecios& estado) const {
  if (!estado.validacionFinal) {
    ResultadoPrecios r;
    r.cajas = cajas;
    return r;
  }
  ResultadoPrecios r = recalcula(QString(), cajas, estado);
  if (r.valido) r.refrescoMarkUp = RefrescaMarkUp(r.cajas, estado);
  return r;
}

bool PreciosSuper::RefrescaMarkUp(CajasPreciosSuper& c, const EstadoPrecios& estado) const {
  if (estado.grabando && !estado.validacionFinal) return false;
  const int venta = claseVenta();
  if (venta == 0) return false;
  c.utilidad = FormulaPrecio::TextoNumero(articulos::PorcentajeUtilidad(
      preciosSuperImporte(c.costo), preciosSuperImporte(c.utilidad), preciosSuperImporte(c.precio[venta - 1]), true,
      false, 0, a_.decimales));
  return true;
}

void PreciosSuper::CalculaFlete(CajasPreciosSuper& c) const {
  const auto tarifa = fuente_.Tarifa(c.idTarifaFlete);
  if (!tarifa) {
    c.descFlete.clear();
    return;
  }
  const bool porM3 = preciosSuperEs(vb::Trim(tarifa->tipo), QStringLiteral("M"));
  const QString& cantidad = porM3 ? c.m3 : c.kilos;
  c.precio[1] = FormulaPrecio::TextoNumero(tarifa->importe * preciosSuperImporte(cantidad));
  c.descFlete = tarifa->descripcion + QStringLiteral(" (") + tarifa->tipo + u' ' + tarifa->importeTexto +
                QStringLiteral(" X ") + cantidad + u')';
}

// ---- the cases ------------------------------------------------------------------------------

std::optional<ResultadoPrecios> PreciosSuper::ValidaCampo(const QString& campoDado, const CajasPreciosSuper& cajas,
                                                          const EstadoPrecios& estado) const {
  const QString campo = vb::Trim(campoDado);
  const QString* caja = cajas.Caja(campo);
  if (!caja) return std::nullopt;
  const QString valor = vb::Trim(*caja);
  const auto recalculado = [&](const CajasPreciosSuper& c) {
    ResultadoPrecios r = recalcula(campo, c, estado);
    if (!r.valido) r.cajas = cajas;  // nothing of the rule stays
    return r;
  };
  ResultadoPrecios r;
  r.cajas = cajas;

  if (preciosSuperEs(campo, QStringLiteral("Costo"))) {
    if (preciosSuperImporte(valor) != estado.costoAnterior && !vb::Trim(cajas.politicaPrecios).isEmpty()) {
      r = recalculado(cajas);
      if (!r.valido) return r;
    }
    r.costoAnterior = vb::Currency::fromDouble(preciosSuperUtil().ValorDoble(valor));
    r.refrescoMarkUp = RefrescaMarkUp(r.cajas, estado);
    return r;
  }

  if (const int clase = preciosSuperClaseDeCampo(campo); clase > 0 || preciosSuperEs(campo, QStringLiteral("Impuestos"))) {
    CajasPreciosSuper c = cajas;
    if (valor.contains(u'%')) {
      // A percentage over the cost: "25%" over 80 gives 100.
      const articulos::Resultado p = articulos::PrecioSobreCosto(
          valor, [&c] { return preciosSuperImporte(c.costo); }, a_.decimales);
      *c.Caja(campo) = p.valor.value_or(QString());
    } else if (a_.clase2ConIva && clase == 2) {
      // Class 2 typed with VAT gives the supplier's price without it in class 1.
      vb::Currency tasa = vb::Currency::fromDouble(a_.pIva);
      if (const vb::Currency propia = preciosSuperImporte(c.tasaIva); propia > vb::Currency()) tasa = propia;
      if (const auto base = articulos::OtraClaseConIva(preciosSuperImporte(valor), tasa, true))
        c.precio[0] = common::FmtMoneda(vb::Variant(*base), vb::Variant(a_.decimales));
    }
    r = recalculado(c);
    if (r.valido && clase > 0 && clase == claseVenta()) r.refrescoMarkUp = RefrescaMarkUp(r.cajas, estado);
    return r;
  }

  if (preciosSuperEs(campo, QStringLiteral("PorcSeguro"))) return recalculado(cajas);

  if (campo.startsWith(QLatin1String("Dto"), Qt::CaseInsensitive) ||
      campo.startsWith(QLatin1String("Rec"), Qt::CaseInsensitive)) {
    if (valor.isEmpty()) return r;
    const articulos::Resultado d = articulos::ReglasArticulo::Descuento(valor);
    if (!d.valido) return preciosSuperRechazo(d.mensaje, campo, cajas);
    r = recalculado(cajas);
    if (!r.valido) return r;
    r.costoAnterior = vb::Currency::fromDouble(preciosSuperUtil().ValorDoble(r.cajas.costo));
    r.refrescoMarkUp = RefrescaMarkUp(r.cajas, estado);
    return r;
  }

  if (preciosSuperEs(campo, QStringLiteral("TasaIVA"))) {
    const articulos::Resultado t = articulos::ReglasArticulo::TasaIva(valor);
    if (!t.valido) return preciosSuperRechazo(t.mensaje, campo, cajas);
    return recalculado(cajas);
  }

  if (preciosSuperEs(campo, QStringLiteral("Utilidad"))) {
    // The sales class's price from the cost and the mark-up; no recomputation.
    const int venta = claseVenta();
    if (venta == 0) return r;
    const vb::Currency costo = preciosSuperImporte(cajas.costo);
    const vb::Currency markUp = preciosSuperImporte(cajas.utilidad);
    const vb::Currency precio =
        markUp == vb::Currency() ? costo : vb::Currency::fromDouble(costo.toDouble() * (1 + markUp.toDouble() / 100));
    r.cajas.precio[venta - 1] = FormulaPrecio::TextoNumero(precio);
    return r;
  }

  if (preciosSuperEs(campo, QStringLiteral("PoliticaPrecios"))) {
    if (valor.isEmpty()) return r;
    // Read once: the recomputation works with the row found here.
    const Politica politica = fuente_.Politica(valor);
    if (!politica) return preciosSuperRechazo(kPreciosSuperPoliticaInexistente, campo, cajas);
    r = recalcula(campo, cajas, estado, &politica);
    if (!r.valido) r.cajas = cajas;
    return r;
  }

  if (preciosSuperEs(campo, QStringLiteral("IdTarifaFlete"))) {
    CajasPreciosSuper c = cajas;
    if (!valor.isEmpty()) {
      try {
        CalculaFlete(c);
      } catch (const vb::VbError& e) {
        return preciosSuperRechazo(QStringLiteral("No se pudo calcular el flete: ") + e.Description, campo, cajas);
      }
    }
    return recalculado(c);
  }

  // The bonus dates: a wrong one is reported after the recomputation, which
  // runs all the same.
  QString mensaje;
  const vb::Currency bonificaciones =
      preciosSuperImporte(cajas.dto[3]) + preciosSuperImporte(cajas.dto[4]) + preciosSuperImporte(cajas.dto[5]);
  if (preciosSuperEs(campo, QStringLiteral("FhDtoDesde"))) {
    if (!valor.isEmpty()) {
      if (!vb::parseDate(valor))
        mensaje = QStringLiteral("Fecha oferta desde, incorrecta!");
      else if (bonificaciones == vb::Currency())
        mensaje = kPreciosSuperSinBonificaciones;
    }
  } else if (preciosSuperEs(campo, QStringLiteral("FhDtoHasta"))) {
    if (!valor.isEmpty()) {
      const auto hasta = vb::parseDate(valor);
      if (!hasta) {
        mensaje = QStringLiteral("Fecha oferta Hasta, incorrecta!");
      } else {
        const auto desde = vb::parseDate(vb::Trim(cajas.fhDtoDesde));
        if (!desde)
          mensaje = QStringLiteral("Fecha desde no informada o incorrecta!");
        else if (hasta->date() < desde->date())
          mensaje = QStringLiteral("Error de Carga! Fecha Ofera Desde Mayor que Hasta");
        if (bonificaciones == vb::Currency()) mensaje = kPreciosSuperSinBonificaciones;
      }
    }
  } else {
    // Kilos, M3: boxes the formulas read, with no case of their own here.
    return std::nullopt;
  }
  r = recalculado(cajas);
  if (r.valido && !mensaje.isEmpty()) {
    r.valido = false;
    r.mensaje = mensaje;
    r.foco = campo;
  }
  return r;
}

// ---- checks before a save -------------------------------------------------------------------

ResultadoPrecios ControlaMarkUpBase(const QStringList& markUpsReales, vb::Currency markUpBaseFamilia,
                                    bool controlaMarkUpBase) {
  ResultadoPrecios r;
  if (!controlaMarkUpBase || markUpBaseFamilia <= vb::Currency()) return r;
  for (const QString& texto : markUpsReales) {
    if (vb::Trim(texto).isEmpty()) continue;
    const vb::Currency real = preciosSuperImporte(texto);
    if (real < markUpBaseFamilia) {
      r.valido = false;
      r.titulo = QStringLiteral("Aviso al Operador!");
      r.mensaje = QStringLiteral("El Mark UP Real informado (") + FormulaPrecio::TextoNumero(real) +
                  QStringLiteral(") esta por debajo del Mark Up base informado para la familia del producto! (") +
                  FormulaPrecio::TextoNumero(markUpBaseFamilia) + u')';
      return r;
    }
  }
  return r;
}

ResultadoPrecios ChequeosAntesDeGrabar(bool camposValidos, const QStringList& markUpsReales,
                                       vb::Currency markUpBaseFamilia, bool controlaMarkUpBase, bool porPorcentaje,
                                       const QStringList& porcentajesInsumos) {
  ResultadoPrecios r;
  r.valido = camposValidos;
  if (controlaMarkUpBase && markUpBaseFamilia > vb::Currency()) {
    const ResultadoPrecios m = ControlaMarkUpBase(markUpsReales, markUpBaseFamilia, true);
    if (!m.valido || !camposValidos) return m.valido ? r : m;
  }
  if (porPorcentaje && !porcentajesInsumos.isEmpty()) {
    const articulos::Resultado s = articulos::ReglasArticulo::SumaPorcentajesInsumos(porcentajesInsumos);
    if (!s.valido) {
      r.valido = false;
      r.mensaje = s.mensaje;
    }
  }
  return r;
}

}  // namespace articulos_super
