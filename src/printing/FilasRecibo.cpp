#include "printing/AyudasImpresion.h"
#include "printing/FilasRecibo.h"

#include "common/Formato.h"
#include "data/ValorSql.h"
#include "payments/FilaMedioPago.h"

#include "platform/corwprint/ImpresorReportes.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

#include <algorithm>

namespace recibos {

namespace {

using imprimir::ayudas::util;

using V = vb::Variant;
using vb::Currency;

QString sinNulo(const V& v) { return valorsql::sinNulo(v); }
Currency moneda(const V& v) { return util().ValorMonedaDeTexto(v); }
bool es(const QString& a, std::initializer_list<const char16_t*> lista) {
  for (const char16_t* b : lista)
    if (vb::EqualsNoCase(vb::Trim(a), b)) return true;
  return false;
}
QString dosDecimales(const Currency& c) { return common::FmtMoneda(V(c), 2, true, 0); }
QString importeFila(const Currency& c) { return common::FmtMoneda(V(c), -1, false, 0); }
// What the column's text reads back as: the amount rounded as shown.
Currency comoSeMuestra(const Currency& c) { return common::RedondeaMoneda(c, -1); }
QString conPatron(const Currency& c) { return vb::Format(V(c), QStringLiteral("########0.00")); }
// A number as the system writes it without a pattern; "" for null.
QString textoPlano(const V& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

// The print's state while its rows are built.
class Armado {
 public:
  Armado(const Entrada& e, const Lecturas& d) : e_(e), d_(d), descuento_(d.cuentaDescuento) {}

  Resultado correr(const ImporteEnLetrasFn& enLetras);

 private:
  std::optional<CuentaMedio> cuenta(const QString& codigo) const {
    if (vb::Trim(codigo).isEmpty()) return std::nullopt;
    const auto it = d_.cuentas.constFind(ClaveCodigo(codigo));
    if (it == d_.cuentas.cend()) return std::nullopt;
    return *it;
  }
  // The kind tests: each fills the account description when it finds the account.
  bool prueba(const QString& codigo, std::initializer_list<const char16_t*> tipos, bool bancaria = false) {
    const auto c = cuenta(codigo);
    if (!c) return false;
    descripcion_ = c->Descripcion;
    return es(c->MedioDePago, tipos) && (!bancaria || vb::EqualsNoCase(c->TipoVista, u"BC"));
  }
  bool efectivoORetencion(const QString& codigo) {
    descripcion_.clear();
    return prueba(codigo, {u"EF", u"RI", u"RG", u"RB", u"RO"});
  }
  // The RI / RG / RB / RO look-ups: the code itself when its kind matches.
  bool retencion(const QString& codigo, const char16_t* tipo) const {
    if (codigo.isEmpty()) return false;
    const auto c = cuenta(codigo);
    return c && vb::EqualsNoCase(c->MedioDePago, tipo);
  }

  // Fills the application's columns; their amounts as printed in `impresos`.
  void aplicacion(Fila& f, qsizetype i, Totales& impresos);
  void medioDePago(Fila& f);
  void filaEfectivo(Fila& f, const LineaAsiento& l);
  void filaCheque(Fila& f, const LineaAsiento& l);
  void filaTarjeta(Fila& f, const LineaAsiento& l);

  const Entrada& e_;
  const Lecturas& d_;
  Totales t_;
  QString descuento_;
  QString descripcion_;
  qsizetype aplicacion_ = 0;  // current application
  qsizetype linea_ = 0;       // current entry line
};

void Armado::aplicacion(Fila& f, qsizetype i, Totales& impresos) {
  const Aplicacion& a = d_.aplicaciones[i];
  const Origen& o = d_.origenes.value(i);
  if (a.TcoOrigen.isNull() || a.SucursalOrigen.isNull() || a.NumeroOrigen.isNull() || a.LetraOrigen.isNull())
    f[2].reset();
  else
    f[2] = sinNulo(a.TcoOrigen) + u'-' + sinNulo(a.SucursalOrigen) + sinNulo(a.NumeroOrigen) + sinNulo(a.LetraOrigen);
  // An origin that no table knows keeps its date and amount unset.
  if (o.hallado) {
    f[1] = o.Fecha.isNull() || o.Fecha.isEmpty() ? QString() : o.Fecha.toString();
    const Currency origen = moneda(o.Importe);
    f[9] = importeFila(origen);
    impresos.origen = comoSeMuestra(origen);
  }
  // No balance row, or a null balance, reads as no balance.
  if (o.Saldo && !o.Saldo->isNull()) {
    const Currency saldo = moneda(*o.Saldo);
    f[11] = importeFila(saldo);
    impresos.saldo = comoSeMuestra(saldo);
  } else {
    f[11] = QStringLiteral("0");
  }
  const Currency aplicado = moneda(a.Importe);
  f[3] = importeFila(aplicado);
  impresos.aplicado = comoSeMuestra(aplicado);
}

void Armado::filaEfectivo(Fila& f, const LineaAsiento& l) {
  f[4] = descripcion_;
  const Currency importe = moneda(l.Importe);  // a null amount reads as zero
  const QString dh = sinNulo(l.DebeHaber);
  const bool niega = (es(e_.Tc, {u"CB", u"CBFP"}) && vb::EqualsNoCase(dh, u"H")) ||
                     (es(e_.Tc, {u"PG", u"PGFP", u"OPG"}) && vb::EqualsNoCase(dh, u"D"));
  const Currency firmado = niega ? -importe : importe;
  f[8] = conPatron(firmado);
  t_.mediosPago += firmado;
  f[10] = textoPlano(l.Moneda);
  f[12] = textoPlano(l.Cotizacion);
  if (util().ValorMoneda(textoPlano(l.Moneda)) > Currency::fromInt(1)) {
    // A rate of 0 or none gives no quotient rather than a division by zero.
    const bool hayCociente = !l.Importe.isNull() && !l.Cotizacion.isNull() && l.Cotizacion.toDouble() != 0;
    const QString cociente = hayCociente ? V(l.Importe.toDouble() / l.Cotizacion.toDouble()).toString() : QString();
    f[13] = cociente;
    f[6] = QStringLiteral("Cotiz: ") + textoPlano(l.Cotizacion) + QStringLiteral(" Cant: ") + cociente;
  } else {
    f[13] = textoPlano(l.Importe);
  }
}

void Armado::filaCheque(Fila& f, const LineaAsiento& l) {
  const bool propio = !l.ChPropio.isNull() && !l.ChPropio.isEmpty() && l.ChPropio.toBool();
  f[4] = descripcion_ + (propio ? QStringLiteral("(Propio)") : QString());
  QString numero = vb::UCase(sinNulo(l.NroComprobanteBancario));
  const QString obs = vb::Trim(sinNulo(l.TjObservaciones));
  if (d_.incluirCuitLibrador && !obs.isEmpty())
    numero += QStringLiteral(" (") + util().QuitarCaracteres(obs, QStringLiteral("-"), QStringLiteral("/")) + u')';
  f[5] = numero;
  const QString banco = sinNulo(l.IdBanco);
  f[6] = banco + u'-' + d_.bancos.value(ClaveCodigo(banco));
  f[7] = l.Vencimiento.isNull() || l.Vencimiento.isEmpty() ? QString() : l.Vencimiento.toString();
  const Currency importe = moneda(l.Importe);
  f[8] = conPatron(importe);
  t_.mediosPago += importe;
  f[10] = QStringLiteral("   1");
}

void Armado::filaTarjeta(Fila& f, const LineaAsiento& l) {
  f[4] = descripcion_ + QStringLiteral("(Propio)");
  f[5] = vb::UCase(sinNulo(l.TjNroCupon));
  // The member (card) number is printed masked: its last four digits.
  if (l.TjNroSocio.isNull())
    f[6].reset();
  else
    f[6] = QStringLiteral("Socio: ") + pagos::EnmascararTarjeta(sinNulo(l.TjNroSocio));
  f[7] = QStringLiteral(" Nº Cuotas ") + textoPlano(l.TjCuotas);
  const Currency importe = moneda(l.Importe);
  f[8] = conPatron(importe);
  t_.mediosPago += importe;
  f[10] = QStringLiteral("   1");
}

void Armado::medioDePago(Fila& f) {
  while (linea_ < d_.lineas.size()) {
    const LineaAsiento& l = d_.lineas[linea_];
    QString cuentaLinea = sinNulo(l.Cuenta);
    const QString aplActual = aplicacion_ < d_.aplicaciones.size() ? sinNulo(d_.aplicaciones[aplicacion_].Cuenta)
                                                                   : QString();
    bool salta = !e_.Cuenta.isEmpty() && vb::EqualsNoCase(e_.Cuenta, aplActual) &&
                 vb::EqualsNoCase(aplActual, cuentaLinea);
    if (!salta) salta = efectivoORetencion(cuentaLinea) && vb::EqualsNoCase(e_.Cuenta, cuentaLinea);
    if (!salta && vb::EqualsNoCase(descuento_, e_.Cuenta)) descuento_.clear();
    if (vb::Trim(t_.concepto).isEmpty()) t_.concepto = vb::Trim(sinNulo(l.Detalle));

    const Currency importe = moneda(l.Importe);
    if (retencion(cuentaLinea, u"RO")) {
      const QString ajuste = d_.retencionOtra.value(vb::UCase(cuentaLinea), QStringLiteral(" "));
      (vb::EqualsNoCase(vb::Trim(ajuste), u"SU") ? t_.retSUSS : t_.retOtra) += importe;
      return;
    }
    if (retencion(cuentaLinea, u"RI")) { t_.retIVA += importe; return; }
    if (retencion(cuentaLinea, u"RB")) { t_.retIBrutos += importe; return; }
    if (retencion(cuentaLinea, u"RG")) { t_.retGanancias += importe; return; }
    if (!cuentaLinea.isEmpty() && vb::EqualsNoCase(cuentaLinea, descuento_)) {
      t_.descuentos += importe;
      return;
    }
    if (!salta && efectivoORetencion(cuentaLinea)) {
      filaEfectivo(f, l);
      return;
    }
    // All three cheque tests run; the skip flag bars only the DB one.
    const bool cheque = prueba(cuentaLinea, {u"CH"});
    const bool bancaria = prueba(cuentaLinea, {u"CH"}, true);
    if (const auto c = cuenta(cuentaLinea)) cuentaLinea = c->Codigo;  // the bank test hands back the stored code
    const bool db = prueba(cuentaLinea, {u"DB"});
    if (cheque || bancaria || (!salta && db)) {
      filaCheque(f, l);
      return;
    }
    const bool tarjeta = prueba(cuentaLinea, {u"TJ"});
    if (!salta && tarjeta) {
      filaTarjeta(f, l);
      return;
    }
    if (!salta && prueba(cuentaLinea, {u"DC"})) {
      filaEfectivo(f, l);
      return;
    }
    // Neither a payment nor a withholding (the voucher account's own line):
    // the next line goes into the same row.
    ++linea_;
  }
}

Resultado Armado::correr(const ImporteEnLetrasFn& enLetras) {
  Resultado r;
  const qsizetype nApl = d_.aplicaciones.size();
  const qsizetype nLin = d_.lineas.size();
  if (nApl == 0 && nLin == 0) return r;
  // One row per pass while either list has a line left: every application
  // and every entry line is printed, whichever list is the longer.
  r.filas.reserve(std::max(std::max(nApl, nLin) + d_.otros.size(), qsizetype(e_.LineasFormulario)) *
                  std::max(e_.Copias, 1));
  while (aplicacion_ < nApl || linea_ < nLin) {
    Fila f;
    Totales impresos;
    if (aplicacion_ < nApl) aplicacion(f, aplicacion_, impresos);
    if (linea_ < nLin) medioDePago(f);
    t_.origen += impresos.origen;
    t_.aplicado += impresos.aplicado;
    t_.saldo += impresos.saldo;
    r.filas << std::move(f);
    if (aplicacion_ < nApl) ++aplicacion_;
    if (linea_ < nLin) ++linea_;
  }
  // Other documents printed with this one.
  for (const OtroDocumento& o : d_.otros) {
    Fila f;
    f[4] = sinNulo(o.Tc);
    f[6] = sinNulo(o.Tc) + u' ' + sinNulo(o.IdComprobante);
    f[8] = common::FmtMoneda(V(moneda(o.Importe)), -1, false, 0);
    t_.mediosPago += moneda(o.Importe);
    f[10] = QStringLiteral("   1");
    r.filas << std::move(f);
  }
  // Blank rows up to the form's length, counted over this station's rows only.
  const qsizetype cuenta = r.filas.size();
  if (e_.LineasFormulario != -1 && cuenta < e_.LineasFormulario && cuenta != 0)
    for (qsizetype i = cuenta; i < e_.LineasFormulario; ++i) {
      Fila f;
      f[4] = QStringLiteral("  ");
      r.filas << std::move(f);
    }
  // Copies of this print's own rows.
  const QList<Fila> originales = r.filas;
  for (int k = 2; k <= e_.Copias; ++k)
    for (Fila f : originales) {
      f.Tipo = QString::number(k);
      r.filas << std::move(f);
    }

  // Withholdings and discount from the header when the entry lines gave none.
  if (d_.cabecera) {
    const Cabecera& c = *d_.cabecera;
    if (t_.retGanancias + t_.retIVA + t_.retIBrutos + t_.descuentos == Currency() && nLin == 0) {
      t_.retGanancias = c.RetGanancias;
      t_.retIVA = c.RetIVA;
      t_.retIBrutos = c.RetIBrutos;
      t_.descuentos = c.Descuento;
      t_.retSUSS = c.RetSUSS;
    }
    if (t_.retSUSS == Currency()) t_.retSUSS = c.RetSUSS;
  }

  const Currency diferencia = t_.mediosPago + t_.descuentos + t_.retGanancias + t_.retIBrutos + t_.retIVA +
                              t_.retOtra + t_.retSUSS - t_.aplicado;
  // Values go into the report's formulas between apostrophes: one inside is doubled.
  const auto f = &corwprint::ImpresorReportes::Formula;
  const QString letras = enLetras ? enLetras(V(t_.mediosPago).toString(), QStringLiteral(" Pesos ")) : QString();
  r.parametros << f(QStringLiteral("Prm_ImporteCpte"), dosDecimales(t_.origen))
               << f(QStringLiteral("Prm_ImporteAplicado"), dosDecimales(t_.aplicado))
               << f(QStringLiteral("Prm_ImporteSaldo"), dosDecimales(t_.saldo))
               << f(QStringLiteral("Prm_ImporteEnLetras"), TipoTitulo(letras))
               << f(QStringLiteral("Prm_ImporteMP"), dosDecimales(t_.mediosPago))
               << f(QStringLiteral("Prm_RetGanancias"), dosDecimales(t_.retGanancias))
               << f(QStringLiteral("Prm_RetIVA"), dosDecimales(t_.retIVA + t_.retOtra))
               << f(QStringLiteral("Prm_RetIBrtos"), dosDecimales(t_.retIBrutos))
               << f(QStringLiteral("Prm_RetSUSS"), dosDecimales(t_.retSUSS))
               << f(QStringLiteral("Prm_DescuentosOtorgados"), dosDecimales(t_.descuentos))
               << f(QStringLiteral("Prm_Concepto"), util().NormalizarTexto(t_.concepto));
  const bool recibo = vb::EqualsNoCase(vb::Left(e_.Tc, 2), u"CB");
  if (recibo)
    r.parametros << QStringLiteral("TOTAL =  '") + dosDecimales(diferencia) + u'\'';
  else if (diferencia > Currency())
    r.parametros << QStringLiteral("Anticipo =  '") + dosDecimales(diferencia) + u'\'';
  else
    r.parametros << QStringLiteral("Anticipo =  '0'");
  // The form's wording by who pays: on a receipt the business receives, on a
  // payment order it pays, and an advance paid is printed.
  r.parametros << f(QStringLiteral("Prm_Tercero"),
                    recibo ? QStringLiteral("Recibimos de:") : QStringLiteral("Pagamos a:"))
               << f(QStringLiteral("Prm_Valores"),
                    recibo ? QStringLiteral("Valores recibidos") : QStringLiteral("Valores entregados"))
               << f(QStringLiteral("Prm_LaSuma"),
                    recibo ? QStringLiteral("Recibimos la suma de") : QStringLiteral("Pagamos la suma de"))
               << f(QStringLiteral("Prm_Descuentos"),
                    recibo ? QStringLiteral("Descuentos otorgados") : QStringLiteral("Descuentos obtenidos"))
               << f(QStringLiteral("Prm_Anticipo"), !recibo && diferencia > Currency()
                                                        ? QStringLiteral("Anticipo: ") + dosDecimales(diferencia)
                                                        : QString());
  r.totales = t_;
  return r;
}

}  // namespace

QString ClaveCodigo(const QString& codigo) { return vb::UCase(vb::Trim(codigo)); }

QString MedioDePago(const Lecturas& d, const QString& cuenta) {
  return d.cuentas.value(ClaveCodigo(cuenta)).MedioDePago;
}

QString TipoTitulo(const QString& texto) {
  QString s = texto.toLower();
  bool inicio = true;
  for (QChar& c : s) {
    if (c.isLetter() || c.isDigit()) {
      if (inicio) c = c.toUpper();
      inicio = false;
    } else {
      inicio = true;
    }
  }
  return s;
}

Resultado ArmaRecibo(const Entrada& e, const Lecturas& d, const ImporteEnLetrasFn& enLetras) {
  return Armado(e, d).correr(enLetras);
}

}  // namespace recibos
