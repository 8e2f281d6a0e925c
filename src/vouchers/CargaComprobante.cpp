#include "vouchers/CargaComprobante.h"

#include "common/Formato.h"

#include "data/ValorSql.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <cmath>

namespace comprobantes {

namespace {

using namespace lineas;
using vb::Currency;
using vb::Variant;

corwprint::Utilidades& util() { return corwprint::Utilidades::instancia(); }

bool igual(QStringView a, QStringView b) { return vb::EqualsNoCase(a, b); }
bool igualRecortado(QStringView a, QStringView b) { return vb::EqualsNoCase(vb::Trim(a), vb::Trim(b)); }

bool nulo(const Variant& v) { return v.isNull() || v.isEmpty(); }

// An amount of the row; Null reads 0.
Currency importe(const FilaLeida& f, QStringView c) {
  const Variant v = f[c];
  return nulo(v) ? Currency() : util().ValorMoneda(v);
}
double numero(const FilaLeida& f, QStringView c) { return importe(f, c).toDouble(); }

// A cell from a field: the typed amount, or empty for Null.
Variant celdaImporte(const FilaLeida& f, QStringView c) {
  const Variant v = f[c];
  return nulo(v) ? Variant() : Variant(util().ValorMoneda(v));
}
Variant celdaNumero(const FilaLeida& f, QStringView c) {
  const Variant v = f[c];
  return nulo(v) ? Variant() : Variant(util().ValorMoneda(v).toDouble());
}
Variant celdaTexto(const FilaLeida& f, QStringView c) { return Variant(f.texto(c)); }

bool bandera(const Variant& v) {
  if (nulo(v)) return false;
  if (v.type() == vb::VarType::String) {
    const QString t = vb::Trim(v.toString());
    if (t.isEmpty()) return false;
    if (!v.isNumeric()) return igual(t, u"TRUE") || igual(t, u"VERDADERO");
  }
  return v.toDouble() != 0;
}

// A unit price worked out from a total (shown as amounts are).
Currency precio(Currency total, double cantidad) { return Currency::fromDouble(total.toDouble() / cantidad); }

QString codigoLinea(const FilaLeida& l) { return l.texto(u"IDARTICULO"); }

bool enLista(QStringView v, std::initializer_list<const char16_t*> lista) {
  for (const char16_t* e : lista)
    if (igual(v, QStringView(e))) return true;
  return false;
}

// The voucher's exchange rate; without one nothing is converted.
double cotizacionDe(const DatosLeidos& d) {
  return d.cabecera && !d.cabecera->esNulo(u"COTIZACION") ? numero(*d.cabecera, u"COTIZACION") : 1.0;
}

// An amount of a task or other concept into its cell: converted when asked,
// shown with the amounts' decimals; Null stays empty.
struct Montos {
  bool convertir = false;
  double cotizacion = 1;
  template <class L>
  void poner(L& lineas, int r, int columna, const FilaLeida& f, QStringView c) const {
    if (f.esNulo(c)) {
      lineas.poner(r, columna, Variant());
      return;
    }
    const Currency v = importe(f, c);
    lineas.ponerImporte(r, columna, convertir ? v * Currency::fromDouble(cotizacion) : v, -1);
  }
};

// The rows into the lines, from the last line on (a line more for each row
// after the first), and one empty line below them; nothing without rows.
template <class L, class F>
void llenar(L& lineas, const FilasLeidas& filas, F&& fila) {
  if (filas.empty()) return;
  if (lineas.cantidad() == 0) lineas.agregar();
  bool primero = true;
  for (const FilaLeida& f : filas) {
    if (!primero) lineas.agregar();
    primero = false;
    fila(f, lineas.cantidad() - 1);
  }
  lineas.agregar();
}

// One article line's state while its steps run.
struct EstadoLinea {
  double aplicado = 0;
  double pendiente = 0;
};

class CargaArticulosImpl {
 public:
  CargaArticulosImpl(const DatosLeidos& d, const OpcionesCarga& op, LineasArticulos& a) : d_(d), op_(op), a_(a) {
    cotizacion_ = cotizacionDe(d);
    negar_ = op.negar;
    if (op.precargaEquivalencias && !d.conEquivalencias.isEmpty()) op.precargaEquivalencias(d);
  }

  ResultadoLineas correr();

 private:
  const FilaLeida* articulo(const FilaLeida& l) const {
    const auto it = d_.articulos.constFind(claveIndice(codigoLinea(l)));
    return it == d_.articulos.cend() ? nullptr : &it.value();
  }
  QString cab(QStringView c) const { return d_.cabecera ? d_.cabecera->texto(c) : QString(); }
  double idReparto() const;
  bool otraUnidad(const FilaLeida* art) const;
  // Returns false when the line was dropped.
  bool cargaLinea(const FilaLeida& l, ResultadoLineas& res);
  void cantidades(const FilaLeida& l, EstadoLinea& e) const;
  void poner(int r, int c, Variant v) { a_.poner(r, c, std::move(v)); }
  // An amount with the amounts' decimals.
  void ponerImporte(int r, int c, const Currency& v) { a_.ponerImporte(r, c, v, -1); }
  // Folds line r into an earlier repeat; the absorbing line, or nothing.
  std::optional<int> fusion(int r);

  const DatosLeidos& d_;
  const OpcionesCarga& op_;
  LineasArticulos& a_;
  double cotizacion_ = 1;
  bool negar_ = false;
};

double CargaArticulosImpl::idReparto() const {
  if (!d_.cabecera || d_.cabecera->esNulo(u"IDREPARTO")) return std::nan("");
  return std::nearbyint(vb::Val(d_.cabecera->texto(u"IDREPARTO")));
}

bool CargaArticulosImpl::otraUnidad(const FilaLeida* art) const {
  if (!art || !op_.unidadNegocio) return false;
  return !igualRecortado(art->texto(u"IDTIPO"), *op_.unidadNegocio);
}

void CargaArticulosImpl::cantidades(const FilaLeida& l, EstadoLinea& e) const {
  const QString tc = vb::Trim(op_.tc);
  const double cant = numero(l, u"CANTIDAD");
  const double reparto = idReparto();
  const bool preparadaNula = l.esNulo(u"CANTIDADPREPARADA");
  const double preparada = numero(l, u"CANTIDADPREPARADA");
  const auto pendienteDeReparto = [&](double& aplic) {
    aplic = 0;
    if (!op_.pendienteReparto)
      throw vb::VbError(vb::errInvalidProcCall, QStringLiteral("Pendiente de reparto no disponible"), QStringLiteral("CantRepartoPend"));
    return op_.pendienteReparto(codigoLinea(l), aplic);
  };
  if (op_.compras) return;
  if (enLista(tc, {u"RM", u"NP"}) && op_.entregaParcialRemito && !op_.descargaStockRemitos) {
    if (reparto == -1) {
      double aplic = 0;
      e.pendiente = pendienteDeReparto(aplic);
      if (igual(op_.tc, u"RM") && cant < 0 && e.pendiente == 0) {
        e.aplicado = 0;
        e.pendiente = cant;
      } else if (op_.programa == ProgramaCarga::Comprobantes) {
        e.aplicado = aplic;
      } else {
        if (e.pendiente > cant) e.pendiente = cant;
        e.aplicado = cant - e.pendiente;
      }
    } else {
      e.aplicado = d_.aplicado.value(claveIndice(codigoLinea(l)), 0.0);
    }
    return;
  }
  if (enLista(tc, {u"FP", u"FC"})) {
    e.pendiente = cant;
    if (reparto == -1) {
      double aplic = 0;
      e.pendiente = std::min(pendienteDeReparto(aplic), cant);
      e.aplicado = cant - e.pendiente;
    }
    return;
  }
  if (reparto == -1 && !op_.descargaStockRemitos) {
    double aplic = 0;
    e.pendiente = pendienteDeReparto(aplic);
    e.aplicado = cant - e.pendiente;
  } else if (reparto == -1 && igual(op_.tc, u"PR")) {
    if (!preparadaNula) {
      e.pendiente = std::min(cant - preparada, cant);
      e.aplicado = preparada;
    } else {
      e.pendiente = cant;
    }
  } else if (reparto == 0) {
    const double aFacturar = numero(l, u"CANTIDADAFACTURAR");
    if (!preparadaNula && aFacturar > 0) {
      e.aplicado = cant - aFacturar;
      e.pendiente = cant - preparada;
    } else if (!preparadaNula) {
      e.pendiente = std::min(cant - preparada, cant);
      e.aplicado = preparada;
    } else {
      e.pendiente = cant;
      e.aplicado = 0;
    }
  }
}

std::optional<int> CargaArticulosImpl::fusion(int n) {
  const LineaArticulo& ln = a_[n];
  const QString codigo = vb::Trim(ln.textoDe(colart::kCodigo));
  if (codigo == u"*" || codigo.isEmpty()) return std::nullopt;
  // The lines of the same code come from the index: no walk of the grid.
  for (int i : a_.lineasDe(codigo)) {
    if (i >= n) break;
    const LineaArticulo& li = a_[i];
    bool igualA = true;
    for (int c : {colart::kUnidad, colart::kEspesor, colart::kAncho, colart::kImporteUd})
      if (!igualRecortado(li.textoDe(c), ln.textoDe(c))) igualA = false;
    if (!igualA) continue;
    const double qi = li.numeroDe(colart::kCantidad);
    const double qn = ln.numeroDe(colart::kCantidad);
    // Quantities that cancel out would divide by zero: the lines stay apart.
    if (qi + qn == 0) return std::nullopt;
    const Currency cqi = Currency::fromDouble(qi);
    const Currency cqn = Currency::fromDouble(qn);
    const double largo = (li.numeroDe(colart::kLargo) * qi + ln.numeroDe(colart::kLargo) * qn) / (qi + qn);
    const Currency p = Currency::fromDouble(
        (li.importeDe(colart::kImporte) * cqi + ln.importeDe(colart::kImporte) * cqn).toDouble() / (cqi + cqn).toDouble());
    const Variant equiv(Currency::fromDouble(li.numeroDe(colart::kCantidadEquiv)) +
                        Currency::fromDouble(ln.numeroDe(colart::kCantidadEquiv)));
    const Currency total = li.importeDe(colart::kTotal) + ln.importeDe(colart::kTotal);
    // The shown total adds up too: the line stands for both.
    const Currency totalFinal = li.importeDe(colart::kTotalFinal) + ln.importeDe(colart::kTotalFinal);
    poner(i, colart::kLargo, Variant(largo));
    poner(i, colart::kLargoAnt, Variant(Currency::fromDouble(largo).toDouble()));
    poner(i, colart::kCantidadEquiv, Variant(equiv.toCurrency().toDouble()));
    poner(i, colart::kImporte, Variant(p));
    poner(i, colart::kCantidad, Variant((cqi + cqn).toDouble()));
    poner(i, colart::kTotal, Variant(total));
    poner(i, colart::kTotalFinal, Variant(totalFinal));
    poner(i, colart::kPrecioSinIva, Variant(p));
    a_.quitar(n);
    return i;
  }
  return std::nullopt;
}

bool CargaArticulosImpl::cargaLinea(const FilaLeida& l, ResultadoLineas& res) {
  if (a_.cantidad() == 0 || !a_[a_.cantidad() - 1].clave().isEmpty()) a_.agregar();
  int r = a_.cantidad() - 1;
  EstadoLinea e;
  cantidades(l, e);
  const QString tcLinea = l.texto(u"TC");
  const double cant = numero(l, u"CANTIDAD");

  if (op_.programa == ProgramaCarga::SoloRemitos && igual(op_.tc, u"RM") && igual(op_.cpteDestino, u"FC"))
    e.aplicado = d_.aplicado.value(claveIndice(codigoLinea(l)), 0.0);

  // Article check: a line of another business unit is named, not loaded,
  // unless the voucher itself is being modified.
  const FilaLeida* art = articulo(l);
  const bool ajeno = otraUnidad(art);
  if (ajeno && !enLista(op_.cpteDestino, {u"FP", u"NCFP"})) {
    if (!op_.esModificacion) {
      res.otraUnidad.push_back({codigoLinea(l), l.texto(u"DESCRIPCION")});
      return false;
    }
  }

  poner(r, colart::kCodigo, Variant(codigoLinea(l)));
  poner(r, colart::kDescripcion, celdaTexto(l, u"DESCRIPCION"));

  const QString ud = l.texto(u"IDUNIDAD");
  const QString udBase = l.texto(u"IDUNIDADBASE");
  const bool enKg = igual(tcLinea, u"NP") && igual(udBase, vb::Trim(op_.unidadKg)) &&
                    !igual(ud, vb::Trim(op_.unidadKg)) && !op_.esModificacion && !op_.noConvertirBLaKG;
  poner(r, colart::kUnidad, Variant(enKg ? udBase : ud));
  poner(r, colart::kUnidadCargada, Variant(ud));

  poner(r, colart::kSecuenciaOrigen, celdaTexto(l, u"SECUENCIA"));
  if (op_.entregadoMostrador && !d_.tipoCompras) poner(r, colart::kEntregado, celdaNumero(l, u"ENTREGADOMOSTRADOR"));

  // Quantity.
  if (igual(op_.tc, u"RM") && enLista(op_.cpteDestino, {u"NC", u"NCFP"})) negar_ = true;
  if (negar_) {
    e.aplicado = -e.aplicado;
    poner(r, colart::kCantidad, Variant(-cant - e.aplicado));
  } else {
    if (op_.programa == ProgramaCarga::Comprobantes)
      poner(r, colart::kCantidad, Variant(e.pendiente));
    else if (enKg) {
      poner(r, colart::kCantidad, celdaNumero(l, u"CANT_KG"));
      poner(r, colart::kCantidadEquiv, celdaNumero(l, u"CANT_KG"));
    } else if (enLista(op_.tc, {u"FC", u"FP", u"TK", u"TKFC"}))
      poner(r, colart::kCantidad, celdaNumero(l, u"CANTIDAD"));
    else if (!op_.esModificacion && op_.facturaNPPreparadas && igual(tcLinea, u"NP"))
      poner(r, colart::kCantidad, celdaNumero(l, u"CANTIDADAFACTURAR"));
    else
      poner(r, colart::kCantidad, Variant(cant - e.aplicado));
    // A delivery-note line taking goods back that nothing has applied keeps
    // its sign; any other negative quantity shows 0.
    if (a_[r].numeroDe(colart::kCantidad) < 0 && !(cant < 0 && igual(op_.tc, u"RM") && e.aplicado == 0))
      poner(r, colart::kCantidad, Variant(0.0));
  }

  poner(r, colart::kUnidadEquiv, Variant(udBase));
  if (op_.programa == ProgramaCarga::Comprobantes)
    poner(r, colart::kCantidadEquiv, Variant(e.pendiente));
  else if (op_.programa == ProgramaCarga::SoloRemitos)
    poner(r, colart::kCantidadEquiv, a_[r].valor(colart::kCantidad));
  else if (a_[r].numeroDe(colart::kCantidadEquiv) == 0)
    poner(r, colart::kCantidadEquiv,
          igual(udBase, a_[r].textoDe(colart::kUnidad).trimmed()) ? celdaNumero(l, u"CANTIDAD")
                                                                   : celdaNumero(l, u"CANTIDADUD"));

  // Unit price, and with VAT.
  const bool conv = op_.convertirMoneda;
  const Currency cot = Currency::fromDouble(cotizacion_);
  if (conv)
    poner(r, colart::kImporte, Variant(importe(l, u"IMPORTE") * cot));
  else if (cab(u"CONDICIONIVA") == u"1" && !l.esNulo(u"IMPORTE") && !l.esNulo(u"IMPORTE_S_IVA") &&
           importe(l, u"IMPORTE") > importe(l, u"IMPORTE_S_IVA") && !op_.preciosFinales)
    poner(r, colart::kImporte, celdaImporte(l, u"IMPORTE_S_IVA"));
  else
    poner(r, colart::kImporte, celdaImporte(l, u"IMPORTE"));
  if (!l.esNulo(u"EXENTO") && !bandera(l[u"EXENTO"]) && (igual(op_.letraCliente, u"B") || op_.preciosFinales)) {
    if (conv)
      poner(r, colart::kPrecioConIva, Variant(importe(l, u"IMPORTE") * cot));
    else if (op_.preciosFinales)
      poner(r, colart::kPrecioConIva, l.esNulo(u"IMPORTE") || l.esNulo(u"IMPUESTOS")
                                          ? Variant()
                                          : Variant(importe(l, u"IMPORTE") - importe(l, u"IMPUESTOS")));
    else
      poner(r, colart::kPrecioConIva, celdaImporte(l, u"IMPORTE"));
  }

  // Discount, list, loan and deposit.
  if (!d_.tipoCompras) {
    poner(r, colart::kPorcDto, celdaNumero(l, u"PORCDTO"));
    poner(r, colart::kLista, celdaTexto(l, u"IDLISTA"));
    const Variant comodato = d_.cabecera ? (*d_.cabecera)[u"ENCOMODATO"] : Variant();
    poner(r, colart::kEnComodato, Variant(bandera(comodato) ? 1.0 : 0.0));
    if (op_.pideDeposito) poner(r, colart::kDeposito, celdaTexto(l, u"IDDEPOSITO"));
  }

  // Article master data.
  if (art) {
    poner(r, colart::kDescripcionTipo, Variant(d_.tiposArticulo.value(claveIndice(art->texto(u"IDTIPO")))));
    poner(r, colart::kPresentacion, celdaTexto(*art, u"PRESENTACION"));
    poner(r, colart::kEsExento, Variant(bandera((*art)[u"EXENTO"])));
    poner(r, colart::kPideSerie, Variant(bandera((*art)[u"USASERIE"])));
    poner(r, colart::kPideLote, Variant(bandera((*art)[u"USALOTE"]) || op_.loteAutomatico));
    poner(r, colart::kPerecedero, Variant(bandera((*art)[u"PERECEDERO"])));
    poner(r, colart::kCoeficiente, Variant(1.0));
    poner(r, colart::kTipoCoeficiente, Variant(QStringLiteral("*")));
    poner(r, colart::kPideTalle, Variant(bandera((*art)[u"USATALLE"])));
    poner(r, colart::kPideEquivalencia, Variant(bandera((*art)[u"PIDEEQUIVALENCIA"])));
    poner(r, colart::kPesable, Variant(bandera((*art)[u"PESABLE"])));
    poner(r, colart::kCodigoBarra, celdaTexto(*art, u"CODIGOBARRA"));
    poner(r, colart::kCuentaContable, celdaTexto(*art, u"CUENTACONTABLE"));
    poner(r, colart::kCodProveedor, celdaTexto(*art, u"CODIGOARTPROVEEDOR"));

    // VAT rate: a rate of 0 (or none) takes the general one, but for the
    // order-invoicing program (the article's) and an "FP" turned into "NCFP".
    const double alic = numero(l, u"ALICIVA");
    Variant tasa = celdaNumero(l, u"ALICIVA");
    if (alic == 0) {
      if (igual(op_.tc, u"NP") && op_.programa == ProgramaCarga::FacturaPedidos)
        tasa = celdaNumero(*art, u"TASAIVA");
      else
        tasa = Variant(op_.tasaIvaGeneral);
    }
    if (igual(op_.tc, u"FP") && igual(op_.cpteDestino, u"NCFP")) tasa = Variant(alic);
    poner(r, colart::kTasaIva, tasa);
    poner(r, colart::kImporteSinIva, celdaImporte(l, u"IMPORTE_S_IVA"));
  }

  // Purchase discount, coefficient, base unit, presentation.
  const bool distintas = !igual(ud, udBase);
  if (d_.tipoCompras) {
    if (!l.esNulo(u"PORCDTO")) poner(r, colart::kPorcDto, celdaNumero(l, u"PORCDTO"));
    if (!l.esNulo(u"EQUIV_UDBASE")) {
      if (distintas) poner(r, colart::kCoeficiente, celdaNumero(l, u"EQUIV_UDBASE"));
    } else {
      poner(r, colart::kCoeficiente, Variant(1.0));
    }
  } else {
    if (!l.esNulo(u"CANTIDADUD")) {
      if (distintas) {
        poner(r, colart::kCoeficiente, celdaNumero(l, u"CANTIDADUD"));
        poner(r, colart::kCantidadBase,
              Variant((importe(l, u"CANTIDADUD") * importe(l, u"CANTIDAD")).toDouble()));
      }
    } else {
      poner(r, colart::kCoeficiente, Variant(1.0));
    }
  }
  poner(r, colart::kUnidadBase, l.esNulo(u"IDUNIDADBASE") ? a_[r].valor(colart::kUnidad) : Variant(udBase));
  if (!l.esNulo(u"PRESENTACION")) poner(r, colart::kPresentacion, celdaTexto(l, u"PRESENTACION"));

  // Amounts.
  const auto totalPorPrecio = [&]() -> std::optional<Variant> {
    if (nulo(a_[r].valor(colart::kPrecioConIva))) return std::nullopt;
    return Variant(a_[r].importeDe(colart::kPrecioConIva) * Currency::fromDouble(a_[r].numeroDe(colart::kCantidad)));
  };
  if (conv) {
    poner(r, colart::kCosto, Variant(importe(l, u"COSTO") * cot));
    poner(r, colart::kPrecioSinIva, Variant(importe(l, u"IMPORTE_S_IVA") * cot));
    poner(r, colart::kImpuestos, Variant(importe(l, u"IMPUESTOS") * cot));
    poner(r, colart::kItc, Variant(importe(l, u"ITC") * cot));
    poner(r, colart::kTotal, totalPorPrecio().value_or(Variant(importe(l, u"TOTAL") * cot)));
  } else {
    if (d_.tipoCompras)
      poner(r, colart::kCosto, art ? celdaImporte(*art, u"COSTO") : Variant());
    else
      poner(r, colart::kCosto, celdaImporte(l, u"COSTO"));
    poner(r, colart::kPrecioSinIva, celdaImporte(l, u"IMPORTE_S_IVA"));
    poner(r, colart::kImpuestos, celdaImporte(l, u"IMPUESTOS"));
    poner(r, colart::kItc, celdaImporte(l, u"ITC"));
    poner(r, colart::kTotal, totalPorPrecio().value_or(celdaImporte(l, u"TOTAL")));
  }

  // List VAT flag and final prices.
  if (!conv && !d_.tipoCompras) {
    if (!l.esNulo(u"IDLISTA")) {
      const QString lista = util().FormatoCodigo(l.texto(u"IDLISTA"), 4);
      poner(r, colart::kListaConIva,
            Variant(d_.listaConIva.value(DatosLeidos::claveLista(codigoLinea(l), lista), false)));
      const bool fcANc = igual(vb::Trim(op_.cpteDestino), u"NC") && igual(vb::Trim(op_.tc), u"FC");
      if (!fcANc && op_.preciosFinales && !l.esNulo(u"IMPORTE_S_IVA") && !l.esNulo(u"IMPORTE") &&
          !l.esNulo(u"TOTALFINAL") && !l.esNulo(u"TOTAL") && importe(l, u"IMPORTE_S_IVA") == importe(l, u"IMPORTE") &&
          std::fabs(numero(l, u"TOTALFINAL")) > std::fabs(numero(l, u"TOTAL"))) {
        poner(r, colart::kTotal, celdaImporte(l, u"TOTALFINAL"));
        // A quantity of 0 keeps the stored unit price.
        if (cant != 0) ponerImporte(r, colart::kImporte, precio(importe(l, u"TOTALFINAL"), cant));
      }
    } else if (op_.preciosFinales) {
      if (!l.esNulo(u"TOTALFINAL") && !l.texto(u"TOTALFINAL").isEmpty()) {
        poner(r, colart::kTotal, celdaImporte(l, u"TOTALFINAL"));
        const double total = numero(l, u"TOTAL");
        const double dto = numero(l, u"PORCDTO");
        if (total > 0 && dto <= 0) {
          if (cant != 0) ponerImporte(r, colart::kImporte, precio(importe(l, u"TOTAL"), cant));
        } else if (total <= 0 && cant > 0) {
          ponerImporte(r, colart::kImporte, precio(importe(l, u"TOTALFINAL"), cant));
        } else if (total <= 0) {
          ponerImporte(r, colart::kImporte, importe(l, u"TOTALFINAL"));
        }
      } else if (l.texto(u"TOTAL").isEmpty() && igual(op_.tc, u"NP")) {
        ponerImporte(r, colart::kTotal, importe(l, u"IMPORTE") * importe(l, u"CANTIDAD"));
      }
    }
  }

  // Lots, series, totals and origin.
  if (!igual(vb::Trim(op_.tc), u"NP")) {
    poner(r, colart::kNroLote, celdaTexto(l, u"NRO_LOTE"));
    if (a_[r].banderaDe(colart::kPerecedero) && d_.tipoCompras && a_[r].textoDe(colart::kNroLote).trimmed().isEmpty())
      poner(r, colart::kNroLote, Variant(d_.loteDeStock.value(claveIndice(codigoLinea(l)))));
    poner(r, colart::kNroSerie, celdaTexto(l, u"NRO_SERIE"));
    poner(r, colart::kLoteAduana, celdaTexto(l, u"CONTROLADOPOR"));
    poner(r, colart::kLoteOrigen, celdaTexto(l, u"IDORIGEN"));
  }
  poner(r, colart::kEsExento, Variant(bandera(l[u"EXENTO"])));
  const auto totalConImpuestos = [&] {
    const LineaArticulo& x = a_[r];
    const Currency q = Currency::fromDouble(x.numeroDe(colart::kCantidad));
    return x.importeDe(colart::kTotal) + q * x.importeDe(colart::kImpuestos) + q * x.importeDe(colart::kItc);
  };
  if (!d_.tipoCompras) {
    if (op_.entregadoMostrador) poner(r, colart::kEntregado, celdaNumero(l, u"ENTREGADOMOSTRADOR"));
    if (numero(l, u"ALICIVA") > 0) poner(r, colart::kTasaIva, celdaNumero(l, u"ALICIVA"));
    poner(r, colart::kTotalFinal,
          Variant(op_.preciosFinales ? a_[r].importeDe(colart::kTotal) : totalConImpuestos()));
  } else {
    if (!l.esNulo(u"PRECIO_LISTA"))
      poner(r, colart::kPrecioLista, conv ? Variant(importe(l, u"PRECIO_LISTA") * cot) : celdaImporte(l, u"PRECIO_LISTA"));
    poner(r, colart::kTotalFinal, igual(op_.tc, u"FCC") ? celdaImporte(l, u"TOTAL") : Variant(totalConImpuestos()));
    poner(r, colart::kCodigoArtProveedor, Variant(valorsql::sinNulo(l[u"CODIGOARTPROVEEDOR"])));
    const Currency impInt =
        Currency::fromDouble(a_[r].numeroDe(colart::kCantidad)) * a_[r].importeDe(colart::kImpuestos);
    poner(r, colart::kTotImpInt, Variant(impInt));
    poner(r, colart::kTotSinImpInt, Variant(a_[r].importeDe(colart::kTotalFinal) - impInt));
  }
  poner(r, colart::kRestoPorAplicar,
        Variant(op_.programa == ProgramaCarga::Comprobantes ? e.pendiente : cant - e.aplicado));
  poner(r, colart::kSucNroLetra, Variant(vb::Trim(op_.sucNroLetra)));

  // Lumber-yard measures, price unit, and the merge of a repeated line.
  if (!d_.tipoCompras && op_.maderera) {
    QString f = art ? art->texto(u"PIDEMEDIDAS") : QString();
    if (f.isEmpty()) f = QStringLiteral("FALSO");
    const Variant pm = art ? (*art)[u"PIDEMEDIDAS"] : Variant();
    const bool medidas = pm.type() == vb::VarType::Boolean ? pm.toBool() : common::ValorBooleano(f, true);
    poner(r, colart::kPideMedidas, Variant(medidas ? QStringLiteral("1") : QStringLiteral("0")));
    // Measures that do not apply keep their value but are drawn white.
    if (medidas) {
      poner(r, colart::kEspesor, celdaNumero(l, u"ESPESOR"));
      poner(r, colart::kAncho, celdaNumero(l, u"ANCHO"));
      poner(r, colart::kUnidadCargada, Variant(ud));
      if (igual(a_[r].textoDe(colart::kUnidad).trimmed(), vb::Trim(op_.madTiras)))
        poner(r, colart::kLargo, celdaNumero(l, u"EQUIV_UDBASE"));
      else
        res.celdasBlancas.emplace_back(r, colart::kLargo);
    } else {
      for (int c : {colart::kEspesor, colart::kAncho, colart::kLargo}) res.celdasBlancas.emplace_back(r, c);
    }
    poner(r, colart::kUnidadPrecio, celdaTexto(l, u"UD_PR"));
    poner(r, colart::kImporteUd, conv ? Variant(importe(l, u"IMPORTE_UD") * cot) : celdaImporte(l, u"IMPORTE_UD"));
    // After a merge the rest of the line's values go to the absorbing line;
    // the merged line's row, and its colours, are gone.
    if (const std::optional<int> i = fusion(r)) {
      std::erase_if(res.celdasBlancas, [r](const std::pair<int, int>& c) { return c.first == r; });
      r = *i;
    }
  }

  // Completion.
  const bool kgBultos = igual(tcLinea, u"NP") && igual(udBase, vb::Trim(op_.unidadKg)) &&
                        !igual(ud, vb::Trim(op_.unidadKg)) && !op_.esModificacion && !op_.noConvertirBLaKG;
  poner(r, colart::kCantidadBl, kgBultos ? celdaNumero(l, u"EQUIV_UDBASE") : celdaNumero(l, u"CANT_BL"));
  if (enLista(op_.cpteDestino, {u"FP", u"NCFP"}) && art) {
    const QString dA = art->texto(u"DESCRIPABREV");
    if (igual(dA, u"PROFORMA"))
      poner(r, colart::kEsExento, Variant(true));
    else if (dA.size() > 8 && igual(dA.left(8), u"PROFORMA"))
      poner(r, colart::kTasaIva, Variant(vb::Val(dA.mid(8))));
  }
  if (cab(u"CONDICIONIVA") == u"3" && art && igual(art->texto(u"PROCEDENCIA"), u"EXENTO LEY"))
    poner(r, colart::kEsExento, Variant(true));
  if (igual(valorsql::sinNulo(l[u"TC"]), u"NP") && a_[r].importeDe(colart::kCosto) == Currency())
    poner(r, colart::kCosto, art ? celdaImporte(*art, u"COSTO") : Variant());
  // Only an article with equivalences of its own has any to work out; the
  // others keep what the line brought, with no read per line.
  if (op_.equivalencias && d_.conEquivalencias.contains(claveIndice(codigoLinea(l)))) op_.equivalencias(a_, r);
  if (op_.pideBultosAPP) poner(r, colart::kCantidadBl, celdaNumero(l, u"CANT_BL"));
  return true;
}

ResultadoLineas CargaArticulosImpl::correr() {
  ResultadoLineas res;
  const FilasLeidas& ls = d_.insumos;
  if (ls.empty()) {
    res.negado = negar_;
    return res;
  }
  const long long limite = d_.limite;
  const long long total = static_cast<long long>(ls.size());
  if (igual(op_.tc, u"NP") && enLista(op_.cpteDestino, {u"FC", u"FP"}) && total > limite && limite != 9999 &&
      limite != 0) {
    res.nppCliente = cab(u"CUENTA");
    res.nppIdCpte = cab(u"IDCOMPROBANTE");
    res.hojas = total / limite + (total % limite > 0 ? 1 : 0);
  }
  // A load for modification keeps every line, whatever the sheet holds.
  const bool conLimite = limite > 0 && !op_.esModificacion;
  bool primero = true;
  bool anteriorDescartada = false;
  long long cuenta = 0;
  for (std::size_t k = 0; k < ls.size(); ++k) {
    const FilaLeida& l = ls[k];
    if (numero(l, u"RECEPCION") == -999 && !res.nppCliente.isEmpty()) continue;
    if (anteriorDescartada) primero = true;
    if (primero) {
      primero = false;
    } else {
      if (op_.programa == ProgramaCarga::Comprobantes && a_.contiene(codigoLinea(l))) continue;
      a_.agregar();
    }
    ++cuenta;
    if (conLimite && cuenta > limite) {
      // Every loadable line from here on is named to the user.
      for (std::size_t j = k; j < ls.size(); ++j) {
        if (numero(ls[j], u"RECEPCION") == -999 && !res.nppCliente.isEmpty()) continue;
        res.fueraDeHoja.push_back({codigoLinea(ls[j]), ls[j].texto(u"DESCRIPCION")});
      }
      break;
    }
    anteriorDescartada = !cargaLinea(l, res);
    if (anteriorDescartada) --cuenta;
  }
  // The empty line below the loaded ones.
  if (a_.cantidad() == 0 || !a_[a_.cantidad() - 1].clave().isEmpty()) a_.agregar();
  res.negado = negar_;
  return res;
}

}  // namespace

QString AvisoHojas(long long hojas, long long limite) {
  return QStringLiteral("Recuerde que para facturar este pedido completo necesita %1 Hojas (El sistema tiene configurado %2 por hoja)")
      .arg(hojas)
      .arg(limite);
}

QStringList ResultadoCarga::avisos() const {
  QStringList out;
  const auto lista = [](const std::vector<LineaNombrada>& ls) {
    QStringList t;
    for (const LineaNombrada& l : ls) t << l.codigo + QStringLiteral(" - ") + l.descripcion;
    return t.join(QLatin1Char('\n'));
  };
  if (lineas.hojas) out << AvisoHojas(*lineas.hojas, limite);
  if (!lineas.fueraDeHoja.empty())
    out << QStringLiteral("Estas líneas no entran en la hoja (%1 por hoja) y no se cargaron:\n").arg(limite) +
               lista(lineas.fueraDeHoja);
  if (!lineas.otraUnidad.empty())
    out << QStringLiteral("Estas líneas son de artículos de otra unidad de negocio y no se cargaron:\n") +
               lista(lineas.otraUnidad);
  return out;
}

void CargaTareas(const DatosLeidos& d, const OpcionesCarga& op, LineasTareas& t) {
  const Montos monto{op.convertirMoneda, cotizacionDe(d)};
  llenar(t, d.tareas, [&](const FilaLeida& f, int r) {
    t.poner(r, coltar::kCodigo, celdaTexto(f, u"IDTAREA"));
    t.poner(r, coltar::kCodigoOriginal, celdaTexto(f, u"IDTAREA"));
    t.poner(r, coltar::kDescripcion, celdaTexto(f, u"DESCRIPCION"));
    // The time in minutes, shown as hours in the settings' form.
    if (f.esNulo(u"HORAS")) t.poner(r, coltar::kCantidad, Variant());
    else {
      const double minutos = numero(f, u"HORAS");
      t.ponerMostrado(r, coltar::kCantidad, Variant(minutos), common::MinutosAHorasTexto(minutos, op.separadorHora));
    }
    monto.poner(t, r, coltar::kImporte, f, u"VALORHORA");
    monto.poner(t, r, coltar::kImporteSinIva, f, u"VALORHORA_S_IVA");
    monto.poner(t, r, coltar::kTotal, f, u"TOTAL");
    if (op.compras) return;
    t.poner(r, coltar::kObservAdic, celdaTexto(f, u"DESCRIPCIONADICIONAL"));
    t.poner(r, coltar::kFechaInicio, celdaTexto(f, u"FECHAESTINICIO"));
    t.poner(r, coltar::kFechaFin, celdaTexto(f, u"FECHAESTFIN"));
    t.poner(r, coltar::kIdTecnico, celdaTexto(f, u"IDTECNICO"));
    t.poner(r, coltar::kFechaRealInicio, celdaTexto(f, u"FECHAREALINICIO"));
    t.poner(r, coltar::kFechaRealFin, celdaTexto(f, u"FECHAREALFIN"));
    t.poner(r, coltar::kPrioridad, Variant(vb::Val(valorsql::sinNulo(f[u"PRIORIDAD"]))));
    t.poner(r, coltar::kUsuario, Variant(vb::Val(valorsql::sinNulo(f[u"USUARIO"]))));
    t.poner(r, coltar::kFhPresentacion, Variant(valorsql::sinNulo(f[u"FHPRESENTACION"])));
    t.poner(r, coltar::kFhEmision, Variant(valorsql::sinNulo(f[u"FHEMISION"])));
    t.poner(r, coltar::kNroExp, Variant(valorsql::sinNulo(f[u"NROEXP"])));
    t.poner(r, coltar::kFhEntrega, Variant(valorsql::sinNulo(f[u"FHENTREGA"])));
  });
}

ResultadoLineas CargaArticulos(const DatosLeidos& d, const OpcionesCarga& op, LineasArticulos& a) {
  return CargaArticulosImpl(d, op, a).correr();
}

void CargaOtrosConceptos(const DatosLeidos& d, const OpcionesCarga& op, LineasOtrosConceptos& o) {
  const Montos monto{op.convertirMoneda, cotizacionDe(d)};
  llenar(o, d.otrosConceptos, [&](const FilaLeida& f, int r) {
    if (op.programa == ProgramaCarga::SoloRemitos && igual(op.tc, u"RM") && igual(f.texto(u"NROVIAJE"), u"TROPA"))
      return;
    o.poner(r, coloc::kDetalle, celdaTexto(f, u"OBSERVACION"));
    monto.poner(o, r, coloc::kImporte, f, u"IMPORTE");
    monto.poner(o, r, coloc::kImporteSinIva, f, u"IMPORTE_S_IVA");
    const auto cuenta = d.cuentasDeConceptos.constFind(PalabraDeCuenta(f.texto(u"OBSERVACION")));
    if (cuenta != d.cuentasDeConceptos.cend()) o.poner(r, coloc::kCuenta, Variant(*cuenta));
  });
}

}  // namespace comprobantes
