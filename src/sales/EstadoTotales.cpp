#include "EstadoTotales.h"

#include "common/Formato.h"
#include "data/Accesos.h"
#include "sales/PercepcionesTotales.h"

#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <array>
#include <cstring>

namespace {

using vb::Currency;

Currency vm(const QString& texto) { return accesos::util().ValorMoneda(texto); }
QString fmt(const Currency& c) { return common::FmtMoneda(vb::Variant(c)); }
QString plano(const Currency& c) { return vb::Variant(c).toString(); }
QString plano(double d) { return vb::Variant(d).toString(); }

// The share p % of an amount, as Double and back; nothing of a zero.
Currency parte(const Currency& a, double p) {
  if (a == Currency() || p == 0) return {};
  return Currency::fromDouble(a.toDouble() * p / 100);
}
Currency menos(const Currency& a, double p) { return a - parte(a, p); }

// Takes what it can of the advance from the amount; the rest stays to take.
void descontarAnticipo(Currency& importe, Currency& anticipo) {
  if (importe == Currency() || anticipo == Currency()) return;
  if (importe >= anticipo) {
    importe -= anticipo;
    anticipo = {};
  } else {
    anticipo -= importe;
    importe = {};
  }
}

bool numerico(const QString& texto) { return !vb::Trim(texto).isEmpty() && vb::IsNumeric(texto); }
// The number the text starts with, blanks ignored; 0 without one.
double inicial(const QString& texto) { return vb::Val(texto); }
bool enRango(const QString& texto) { return inicial(texto) >= 0 && inicial(texto) <= 100; }

const QString kNoNumerico = QStringLiteral("El Campo debe ser numerico");
const QString kPorcentaje = QStringLiteral("El Porcentaje debe ser >= 0 y <= 100");

}  // namespace

const std::array<QString, 38> kCamposTotales = {
    QStringLiteral("Parcial"),          QStringLiteral("PorcentDescuento"),  QStringLiteral("ImpDescuento"),
    QStringLiteral("AlicIva"),          QStringLiteral("ImporteIVA"),        QStringLiteral("AlicIVARec"),
    QStringLiteral("ImpIVARec"),        QStringLiteral("PercepIVA"),         QStringLiteral("PercepIb"),
    QStringLiteral("ImpuestoInt"),      QStringLiteral("NetoGravado"),       QStringLiteral("NetoNoGravado"),
    QStringLiteral("TOTAL"),            QStringLiteral("SubTOTAL"),          QStringLiteral("SubServicios"),
    QStringLiteral("SubArticulos"),     QStringLiteral("SubOtrosConceptos"), QStringLiteral("ImpMDescuento1"),
    QStringLiteral("ImpMDescuento2"),   QStringLiteral("ImpMDescuento3"),    QStringLiteral("ImpMDescuento4"),
    QStringLiteral("ImpMDescuento5"),   QStringLiteral("PorcMDescuento1"),   QStringLiteral("PorcMDescuento2"),
    QStringLiteral("PorcMDescuento3"),  QStringLiteral("PorcMDescuento4"),   QStringLiteral("PorcMDescuento5"),
    QStringLiteral("AlicIVA2"),         QStringLiteral("ImpIVA2"),           QStringLiteral("PorcentDescuento1"),
    QStringLiteral("PorcentDescuento2"), QStringLiteral("PorcentDescuento3"), QStringLiteral("ImpDescuento1"),
    QStringLiteral("ImpDescuento2"),    QStringLiteral("ImpDescuento3"),     QStringLiteral("AlicIVA3"),
    QStringLiteral("ImpIVA3"),          QStringLiteral("ITC")};


// Every box starts as "0.00", as the window shows it before the first recomputation.
EstadoTotales::EstadoTotales(EdicionComprobante& s, const AjustesTotales& a)
    : sesion(s), totales(s.totales), cabecera(s.cabecera), ajustes(a) {
  for (const QString& campo : kCamposTotales) setTexto(campo, QStringLiteral("0.00"));
}

QString EstadoTotales::texto(const QString& campo) const { return cajas_.value(campo.toUpper()); }
void EstadoTotales::setTexto(const QString& campo, const QString& t) { cajas_.insert(campo.toUpper(), t); }
Currency EstadoTotales::moneda(const QString& campo) const { return vm(texto(campo)); }

void EstadoTotales::marcarTodas() { mRecalcularIva = mRecalcularIvaRec = mRecalcularIva2 = mRecalcularIva3 = true; }
void EstadoTotales::marcarTres() { mRecalcularIva = mRecalcularIvaRec = mRecalcularIva2 = true; }

std::array<BotonMedioPago, 10> BotonesMediosDePago(DatosTotales& datos) {
  std::array<BotonMedioPago, 10> botones;
  bool alguno = false;
  for (int i = 0; i < 10; ++i) {
    const QString valor = datos.ajustes().MpMasUtilizados[i];
    if (vb::Trim(valor).isEmpty()) continue;
    alguno = true;
    const std::optional<CuentaTotales> cuenta = datos.cuentaPorCodigoOpcional(valor);
    botones[i] = {valor, accesos::util().AlinearIzquierda(valor, 4),
                  QStringLiteral(" ") + (cuenta ? cuenta->Descripcion : QString())};
  }
  if (alguno) return botones;
  int k = 0;
  for (const CuentaTotales& c : datos.mediosDePago()) {
    if (k == 10) break;
    if (c.CodigoOpcional.isEmpty()) continue;
    botones[k++] = {c.CodigoOpcional, accesos::util().AlinearIzquierda(c.CodigoOpcional, 4),
                    QStringLiteral("  ") + c.Descripcion};
  }
  return botones;
}

void EstadoTotales::cargar(int gCondIvaEmpresa) {
  if (vm(totales.alicIVA) == Currency()) totales.alicIVA = ajustes.PIVA;
  totales.alicIVARec = ajustes.PIVARec;
  // A company that charges no VAT, and the surcharge for every customer but
  // the conditions that pay it.
  if (gCondIvaEmpresa == 5 || gCondIvaEmpresa == 7) totales.alicIVA = totales.alicIVARec = QStringLiteral("0");
  const QString condicion = vb::Trim(cabecera.condicionIVA);
  if (condicion != QLatin1String("2") && condicion != QLatin1String("6")) totales.alicIVARec = QStringLiteral("0");
  mTotalesCongelados = false;
  totales.tienePagos = false;
  tomarBases();
  CalcularTotales(true, true);
  recordarTextos();
  imprimeRecibo = ajustes.ImprimeRecibo != 0;
}

void EstadoTotales::tomarBases() {
  totales.base.parcial = totales.parcial;
  totales.base.netoGravado = totales.netoGravado;
  totales.base.netoGravado2 = totales.netoGravado2;
  totales.base.netoGravado3 = totales.netoGravado3;
  totales.base.netoNoGravado = totales.netoNoGravado;
  totales.base.serviciosSinIVA = totales.serviciosSinIVA;
  totales.base.repuestosSinIVA = totales.repuestosSinIVA;
  totales.base.otrosSinIVA = totales.otrosSinIVA;
  mRecalcularIva = mRecalcularIva2 = true;
}

void EstadoTotales::recordarTextos() {
  mAntPorcentDescuento = texto(QStringLiteral("PorcentDescuento"));
  mAntPorcentDescuento1 = texto(QStringLiteral("PorcentDescuento1"));
  mAntPorcentDescuento2 = texto(QStringLiteral("PorcentDescuento2"));
  mAntPorcentDescuento3 = texto(QStringLiteral("PorcentDescuento3"));
  mAntAlicIva = texto(QStringLiteral("AlicIva"));
  mAntAlicIvaRec = texto(QStringLiteral("AlicIvaRec"));
  mAntAlicIva2 = texto(QStringLiteral("AlicIVA2"));
  mAntAlicIva3 = texto(QStringLiteral("AlicIVA3"));
  mAntImporteIVA = texto(QStringLiteral("ImporteIVA"));
  mAntImpIVARec = texto(QStringLiteral("ImpIVARec"));
  mAntImpIVA2 = texto(QStringLiteral("ImpIVA2"));
  mAntImpIVA3 = texto(QStringLiteral("ImpIVA3"));
  mAntImpuestoInt = texto(QStringLiteral("ImpuestoInt"));
  mAntPercepIVA = texto(QStringLiteral("PercepIVA"));
  mAntPercepIB = texto(QStringLiteral("PercepIb"));
}

void EstadoTotales::CalcularTotales(bool CalcularIVA, bool ReCalcularNeto) {
  const double general = vm(ajustes.PIVA).toDouble();

  const Currency recargoTarjeta = sesion.recargoTarjeta();
  const Currency recargoTarjetaNeto = sesion.recargoTarjetaNeto();
  const bool recargoSinIva = ajustes.RecargoTJTSinIVA;
  Currency anticipo = totales.importeFCAnticipo;

  if (cabecera.esProveedores && ajustes.UsaMultiplesDescuentosCompras) {
    marcarTres();
    totales.parcial = totales.base.parcial;
    totales.netoGravado = totales.base.netoGravado;
    totales.netoGravado2 = totales.base.netoGravado2;
    totales.netoGravado3 = totales.base.netoGravado3;
    totales.netoNoGravado = totales.base.netoNoGravado;
    Currency descontado;
    double porcentajes = 0;
    for (int n = 0; n < 5; ++n) {
      const double p = totales.porcMDescuento[n];
      porcentajes += p;
      setTexto(QStringLiteral("PorcMDescuento%1").arg(n + 1), plano(p));
      totales.impMDescuento[n] = common::RedondeaMoneda(parte(totales.parcial, p));
      descontado += totales.impMDescuento[n];
      totales.parcial = totales.base.parcial - descontado;
      setTexto(QStringLiteral("ImpMDescuento%1").arg(n + 1), plano(totales.parcial));
      totales.netoGravado = menos(totales.netoGravado, p);
      totales.netoNoGravado = menos(totales.netoNoGravado, p);
    }
    setTexto(QStringLiteral("lblTotalDescontado"), plano(descontado));
    if (porcentajes > 0) marcarTodas();
  }

  const std::array<double, 3> dtoSolapa = {totales.descuento1, totales.descuento2, totales.descuento3};
  totales.parcial = totales.base.parcial;
  totales.importeDescuento1 = parte(totales.base.serviciosSinIVA, totales.descuento1);
  totales.importeDescuento2 = parte(totales.base.repuestosSinIVA, totales.descuento2);
  totales.importeDescuento3 = parte(totales.base.otrosSinIVA, totales.descuento3);
  totales.parcial = totales.parcial - totales.importeDescuento1 - totales.importeDescuento2 - totales.importeDescuento3;
  if (totales.tieneTasaIVADiferencial)
    totales.importeIVA = menos(totales.importeIvaServicios, totales.descuento1) + menos(totales.importeIvaInsumos, totales.descuento2) +
                    menos(totales.importeIvaOtros, totales.descuento3);
  for (double d : dtoSolapa)
    if (d != 0) marcarTodas();
  if (totales.totalManual) marcarTodas();

  setTexto(QStringLiteral("Parcial"), fmt(totales.parcial));
  setTexto(QStringLiteral("PorcentDescuento"), fmt(Currency::fromDouble(totales.descuento)));
  totales.importeDescuento = parte(totales.parcial, totales.descuento);
  if (totales.descuento != 0 || totales.importeFCAnticipo > Currency()) marcarTodas();
  setTexto(QStringLiteral("ImpDescuento"), fmt(totales.importeDescuento));
  setTexto(QStringLiteral("PorcentDescuento1"), fmt(Currency::fromDouble(totales.descuento1)));
  setTexto(QStringLiteral("PorcentDescuento2"), fmt(Currency::fromDouble(totales.descuento2)));
  setTexto(QStringLiteral("PorcentDescuento3"), fmt(Currency::fromDouble(totales.descuento3)));
  setTexto(QStringLiteral("ImpDescuento1"), fmt(totales.importeDescuento1));
  setTexto(QStringLiteral("ImpDescuento2"), fmt(totales.importeDescuento2));
  setTexto(QStringLiteral("ImpDescuento3"), fmt(totales.importeDescuento3));
  setTexto(QStringLiteral("SubTOTAL"), fmt(totales.parcial - totales.importeDescuento - totales.importeFCAnticipo));

  // Taxable amounts: the card surcharge is neither discounted nor reduced
  // by the advance, so it is taken out first and put back last.
  Currency neto = totales.netoGravado;
  std::array<Currency, 3> porTasa = {totales.netoGravado1, totales.netoGravado2, totales.netoGravado3};
  if (!totales.totalManual && ReCalcularNeto) {
    const std::array<QString, 3> tasas = {totales.alicIVA, totales.alicIVA2, totales.alicIVA3};
    const bool recargoGravado = recargoTarjetaNeto > Currency() && !recargoSinIva;
    const auto recargo = [&](int signo) {
      if (!recargoGravado) return;
      neto += recargoTarjetaNeto * signo;
      for (int i = 0; i < 3; ++i)
        if (vm(tasas[i]).toDouble() == general) porTasa[i] += recargoTarjetaNeto * signo;
    };
    recargo(-1);
    const std::array<Currency, 3> netoSolapa = {totales.netoGravadoServicios, totales.netoGravadoInsumos, totales.netoGravadoOtros};
    for (int t = 0; t < 3; ++t)
      if (dtoSolapa[t] != 0 && neto != Currency()) neto -= parte(netoSolapa[t], dtoSolapa[t]);
    const std::array<Currency, 3> netoTasa = {totales.netoGravado1, totales.netoGravado2, totales.netoGravado3};
    for (int i = 0; i < 3; ++i)
      for (int t = 0; t < 3; ++t)
        if (dtoSolapa[t] != 0 && porTasa[i] != Currency()) porTasa[i] -= parte(netoTasa[i], dtoSolapa[t]);
    neto -= parte(neto, totales.descuento);
    for (Currency& g : porTasa)
      if (g != Currency()) g -= parte(g, totales.descuento);
    descontarAnticipo(neto, anticipo);
    recargo(1);
  }
  setTexto(QStringLiteral("NetoGravado"), fmt(neto));
  totales.netoGravado1CDto = porTasa[0];
  totales.netoGravado2CDto = porTasa[1];
  totales.netoGravado3CDto = porTasa[2];

  Currency noGravado = totales.netoNoGravado;
  if (recargoTarjeta > Currency() && recargoSinIva && noGravado >= recargoTarjeta) noGravado -= recargoTarjeta;
  const std::array<Currency, 3> noGravadoSolapa = {totales.netoNoGravadoServicios, totales.netoNoGravadoInsumos,
                                                   totales.netoNoGravadoOtros};
  for (int t = 0; t < 3; ++t)
    if (dtoSolapa[t] != 0 && noGravado != Currency()) noGravado -= parte(noGravadoSolapa[t], dtoSolapa[t]);
  noGravado -= parte(noGravado, totales.descuento);
  descontarAnticipo(noGravado, anticipo);
  if (recargoTarjeta > Currency() && recargoSinIva && totales.netoNoGravado >= recargoTarjeta) noGravado += recargoTarjeta;
  setTexto(QStringLiteral("NetoNoGravado"), fmt(noGravado));

  if (totales.tieneTasaIVADiferencial && !cabecera.esProveedores) totales.importeIVA -= parte(totales.importeIVA, totales.descuento);

  const bool ivaSiempre = !totales.tieneTasaIVADiferencial && !cabecera.esProveedores;
  const auto iva = [&](bool marca, const Currency& base, const QString& tasa, Currency& importe, QString& recordado,
                       const char* caja) {
    if (marca && (ivaSiempre || CalcularIVA)) {
      importe = Currency::fromDouble((base * vm(tasa)).toDouble() / 100);
      recordado = plano(importe);
    }
    setTexto(QString::fromLatin1(caja), fmt(importe));
  };
  setTexto(QStringLiteral("AlicIva"), fmt(vm(totales.alicIVA)));
  iva(mRecalcularIva, porTasa[0] > Currency() ? porTasa[0] : neto, totales.alicIVA, totales.importeIVA, mAntImporteIVA,
      "ImporteIVA");
  setTexto(QStringLiteral("AlicIVARec"), totales.alicIVARec);
  iva(mRecalcularIvaRec, neto, totales.alicIVARec, totales.importeIVARec, mAntImpIVARec, "ImpIVARec");
  setTexto(QStringLiteral("AlicIVA2"), totales.alicIVA2);
  iva(mRecalcularIva2, porTasa[1] != Currency() ? porTasa[1] : neto, totales.alicIVA2, totales.importeIVA2, mAntImpIVA2,
      "ImpIVA2");
  setTexto(QStringLiteral("AlicIVA3"), totales.alicIVA3);
  iva(mRecalcularIva3, porTasa[2] != Currency() ? porTasa[2] : neto, totales.alicIVA3, totales.importeIVA3, mAntImpIVA3,
      "ImpIVA3");

  setTexto(QStringLiteral("PercepIVA"), fmt(totales.percepcionIVA));
  setTexto(QStringLiteral("PercepIb"), fmt(totales.percepcionIBrutos));
  setTexto(QStringLiteral("ImpuestoInt"), fmt(totales.impuestoInterno));
  setTexto(QStringLiteral("ITC"), fmt(totales.impuestoITC));
  setTexto(QStringLiteral("SubServicios"), fmt(totales.serviciosSinIVA));
  setTexto(QStringLiteral("SubArticulos"), fmt(totales.repuestosSinIVA));
  setTexto(QStringLiteral("SubOtrosConceptos"), fmt(totales.otrosSinIVA));

  // The total is the sum of the amounts as shown; a total shown before is
  // not kept, however close, so what is charged always adds up.
  totales.total = {};
  for (const char* caja : {"NetoGravado", "NetoNoGravado", "ImporteIVA", "ImpIVARec", "ImpIVA2", "ImpIVA3",
                           "ImpuestoInt", "ITC", "PercepIVA", "PercepIb"})
    totales.total += moneda(QString::fromLatin1(caja));
  setTexto(QStringLiteral("TOTAL"), common::FmtMoneda(vb::Variant(totales.total), -1, true));
  setTexto(QStringLiteral("TxtTot_Debitos"), fmt(totales.total));

  mRecalcularIva = mRecalcularIvaRec = mRecalcularIva2 = mRecalcularIva3 = false;

  setTexto(QStringLiteral("lblAnticipo"),
           totales.importeFCAnticipo > Currency()
               ? QStringLiteral("(Incluye Anticipo: ") + fmt(totales.importeFCAnticipo) + QStringLiteral(")  SUBTOTAL: ")
               : QString());
}

void EstadoTotales::RecalculaPercepcion(bool ForzarRecalcular) {
  if (!percepciones) return;
  CamposPercepcion c;
  c.PorcentDescuento = accesos::util().ValorDoble(texto(QStringLiteral("PorcentDescuento")));
  c.NetoGravado = moneda(QStringLiteral("NetoGravado"));
  c.NetoNoGravado = moneda(QStringLiteral("NetoNoGravado"));
  c.ImporteIVA = moneda(QStringLiteral("ImporteIVA"));
  c.ImpIVARec = moneda(QStringLiteral("ImpIVARec"));
  c.ImpIVA2 = moneda(QStringLiteral("ImpIVA2"));
  c.ImpIVA3 = moneda(QStringLiteral("ImpIVA3"));
  c.ImpuestoInt = moneda(QStringLiteral("ImpuestoInt"));
  c.ITC = moneda(QStringLiteral("ITC"));
  c.PercepIVA = moneda(QStringLiteral("PercepIVA"));
  c.PercepIb = moneda(QStringLiteral("PercepIb"));
  const ResultadoPercepcion r = percepciones->RecalculaPercepcion(sesion, c, ForzarRecalcular);
  if (!r.recalculada) return;
  totales.percepcionIVA = r.pPercepcionIVA;
  totales.percepcionIBrutos = r.pPercepcionIBrutos;
  totales.total = r.pTotal;
  if (r.PercepIVA) setTexto(QStringLiteral("PercepIVA"), *r.PercepIVA);
  if (r.PercepIb) setTexto(QStringLiteral("PercepIb"), *r.PercepIb);
  setTexto(QStringLiteral("TOTAL"), r.TOTAL);
}

void EstadoTotales::fijarBloqueos() {
  bloqueados.clear();
  deshabilitados.clear();
  for (const char* caja : {"PARCIAL", "TOTAL", "SUBTOTAL", "IMPIVA3", "ITC", "IMPDESCUENTO1", "IMPDESCUENTO2",
                           "IMPDESCUENTO3", "IMPMDESCUENTO1", "IMPMDESCUENTO2", "IMPMDESCUENTO3", "IMPMDESCUENTO4",
                           "IMPMDESCUENTO5"})
    bloqueados.insert(QString::fromLatin1(caja));
  if (!cabecera.esProveedores) {
    for (const char* caja : {"IMPORTEIVA", "IMPIVAREC", "IMPIVA2", "IMPUESTOINT", "NETOGRAVADO", "NETONOGRAVADO",
                             "PERCEPIVA", "PERCEPIB", "SUBSERVICIOS", "SUBARTICULOS", "SUBOTROSCONCEPTOS"})
      bloqueados.insert(QString::fromLatin1(caja));
    deshabilitados.insert(QStringLiteral("PARCIAL"));
  }
}

void EstadoTotales::netoDesdeTotal() {
  Currency neto = moneda(QStringLiteral("TOTAL"));
  for (const char* caja :
       {"PercepIb", "PercepIVA", "ImpuestoInt", "ImpIVA3", "ImpIVA2", "ImpIVARec", "ImporteIVA", "NetoNoGravado"})
    neto -= moneda(QString::fromLatin1(caja));
  if (neto < Currency()) neto = {};
  setTexto(QStringLiteral("NetoGravado"), fmt(neto));
}

void EstadoTotales::alResaltar(const QString& caja) {
  if (mTotalesCongelados) return;
  const QString c = vb::Trim(caja).toUpper();
  if (cabecera.esProveedores && c == QLatin1String("NETOGRAVADO")) {
    totales.netoGravado = totales.base.netoGravado = moneda(c);
  } else if (cabecera.esProveedores && c == QLatin1String("NETONOGRAVADO")) {
    totales.netoNoGravado = totales.base.netoNoGravado = moneda(c);
  }
  static const QSet<QString> filasSolapa = {
      QStringLiteral("SUBSERVICIOS"),      QStringLiteral("SUBARTICULOS"),      QStringLiteral("SUBOTROSCONCEPTOS"),
      QStringLiteral("PORCENTDESCUENTO1"), QStringLiteral("PORCENTDESCUENTO2"), QStringLiteral("PORCENTDESCUENTO3"),
      QStringLiteral("IMPDESCUENTO1"),     QStringLiteral("IMPDESCUENTO2"),     QStringLiteral("IMPDESCUENTO3")};
  if (!totales.totalManual || !filasSolapa.contains(c)) return;
  bloqueados.remove(QStringLiteral("TOTAL"));
  totales.descuento1 = moneda(QStringLiteral("PorcentDescuento1")).toDouble();
  totales.descuento2 = moneda(QStringLiteral("PorcentDescuento2")).toDouble();
  totales.descuento3 = moneda(QStringLiteral("PorcentDescuento3")).toDouble();
  totales.base.serviciosSinIVA = moneda(QStringLiteral("SubServicios"));
  totales.base.repuestosSinIVA = moneda(QStringLiteral("SubArticulos"));
  totales.base.otrosSinIVA = moneda(QStringLiteral("SubOtrosConceptos"));
  totales.parcial = totales.base.parcial = totales.base.serviciosSinIVA + totales.base.repuestosSinIVA + totales.base.otrosSinIVA;
  setTexto(QStringLiteral("Parcial"), plano(totales.parcial));
  totales.netoGravado = totales.parcial;
  setTexto(QStringLiteral("NetoGravado"), plano(totales.netoGravado));
  CalcularTotales(false, false);
}

ResultadoCampo EstadoTotales::falla(const QString& mensaje) {
  mCampoInvalido = true;
  return {false, mensaje, {}, {}, {}};
}

ResultadoCampo EstadoTotales::CampoValida(const QString& caja) {
  ResultadoCampo r = validar(caja);
  r.valor = texto(vb::Trim(caja));
  // A refused box keeps the focus, unless a nested check named another.
  if (!r.valido && r.foco.isEmpty()) r.foco = vb::Trim(caja);
  return r;
}

ResultadoCampo EstadoTotales::validar(const QString& caja) {
  // Asked only by the nets, before their check changes any total.
  const auto descuadre = [&] {
    return moneda(QStringLiteral("SubTotal")) != moneda(QStringLiteral("NetoGravado")) +
                                                     moneda(QStringLiteral("NetoNoGravado")) +
                                                     moneda(QStringLiteral("ImpuestoInt"));
  };
  const QString campo = vb::Trim(caja);
  const QString t = vb::Trim(texto(campo));
  const QString c = campo.toUpper();
  const Currency valor = vm(t);
  // The names are ASCII: their upper case is ASCII's.
  const auto es = [&](const char* nombre) {
    const qsizetype n = qsizetype(std::strlen(nombre));
    if (c.size() != n) return false;
    for (qsizetype i = 0; i < n; ++i) {
      const char m = nombre[i] >= 'a' && nombre[i] <= 'z' ? char(nombre[i] - 'a' + 'A') : nombre[i];
      if (c[i] != QLatin1Char(m)) return false;
    }
    return true;
  };
  const bool bloqueado = bloqueados.contains(c);
  mCampoInvalido = false;

  // VAT rates: a text without a leading number passes as 0.
  if (es("AlicIva") || es("AlicIvaRec") || es("AlicIva2") || es("AlicIva3")) {
    if (!enRango(t)) return falla(QStringLiteral("La Alicuota de Iva debe ser mayor a cero y menor o igual a 100"));
    const QString tasa = fmt(valor);
    struct Tasa {
      const char* nombre;
      QString* publica;
      QString* recordado;
      bool* marca;
    };
    const std::array<Tasa, 4> tasas = {Tasa{"ALICIVA", &totales.alicIVA, &mAntAlicIva, &mRecalcularIva},
                                       Tasa{"ALICIVAREC", &totales.alicIVARec, &mAntAlicIvaRec, &mRecalcularIvaRec},
                                       Tasa{"ALICIVA2", &totales.alicIVA2, &mAntAlicIva2, &mRecalcularIva2},
                                       Tasa{"ALICIVA3", &totales.alicIVA3, &mAntAlicIva3, &mRecalcularIva3}};
    for (const Tasa& x : tasas) {
      if (c != QLatin1String(x.nombre)) continue;
      const bool primeras = es("AlicIva") || es("AlicIvaRec");
      if (primeras) *x.publica = tasa;
      if (valor != vm(*x.recordado)) {
        *x.marca = true;
        *x.recordado = t;
        if (!primeras) *x.publica = tasa;
        if (!mTotalesCongelados) {
          if (es("AlicIva"))
            CalcularTotales(true, moneda(QStringLiteral("PorcentDescuento")) > Currency());
          else
            CalcularTotales(false, false);
        }
      }
      if (es("AlicIva3")) totales.alicIVA3 = tasa;
    }
    return {};
  }

  // Tax amounts and perceptions: stored on every voucher, recomputed only
  // on a supplier's, where they may be typed.
  struct Importe {
    const char* nombre;
    Currency* publico;
    Currency* copia;
    QString* recordado;
  };
  const std::array<Importe, 7> importes = {
      Importe{"IMPORTEIVA", &totales.importeIVA, nullptr, &mAntImporteIVA},
      Importe{"IMPIVAREC", &totales.importeIVARec, nullptr, &mAntImpIVARec},
      Importe{"IMPIVA2", &totales.importeIVA2, nullptr, &mAntImpIVA2},
      Importe{"IMPIVA3", &totales.importeIVA3, nullptr, &mAntImpIVA3},
      Importe{"IMPUESTOINT", &totales.impuestoInterno, nullptr, &mAntImpuestoInt},
      Importe{"PERCEPIVA", &totales.percepcionIVA, &totales.totalRetIVA, &mAntPercepIVA},
      Importe{"PERCEPIB", &totales.percepcionIBrutos, &totales.totalRetIB, &mAntPercepIB}};
  for (const Importe& x : importes) {
    if (c != QLatin1String(x.nombre)) continue;
    if (!numerico(t)) return falla(x.copia ? kNoNumerico : QStringLiteral("El campo debe ser numerico!!!"));
    *x.publico = valor;
    if (x.copia) *x.copia = valor;
    if (!mTotalesCongelados && cabecera.esProveedores && valor != vm(*x.recordado)) CalcularTotales(false, false);
    return {};
  }

  if (es("NetoGravado")) {
    if (!numerico(t)) return falla(kNoNumerico);
    if (bloqueado || !descuadre()) return {};
    if (valor != common::RedondeaMoneda(totales.netoGravado)) {
      marcarTres();
      totales.netoGravado = valor;
      totales.base.netoGravado = totales.netoGravado;
      totales.base.netoGravado2 = totales.netoGravado2;
      totales.base.netoGravado3 = totales.netoGravado3;
    }
    CalcularTotales(false, false);
    return {};
  }
  if (es("NetoNoGravado") || es("Parcial")) {
    const bool parcial = es("Parcial");
    if (parcial && deshabilitados.contains(c)) return {};
    if (!numerico(t)) return falla(kNoNumerico);
    if (!parcial && (bloqueado || !descuadre())) return {};
    Currency& publico = parcial ? totales.parcial : totales.netoNoGravado;
    if (publico != valor) marcarTres();
    publico = valor;
    (parcial ? totales.base.parcial : totales.base.netoNoGravado) = valor;
    if (!mTotalesCongelados) CalcularTotales(false, false);
    return {};
  }

  if (es("PorcentDescuento")) {
    if (!numerico(t)) return falla(kNoNumerico);
    if (!enRango(t)) return falla(kPorcentaje);
    // The limit is checked before anything is stored: a refused discount
    // leaves the percentage, the remembered text and the marks as they were.
    if (valor > Currency() && valor != Currency::fromInt(100) && !cabecera.esProveedores && valor > gMaxDto)
      return falla(QStringLiteral("* No se puede ingresar un descuento mayor al ") +
                   (gMaxDto >= Currency() ? QStringLiteral(" ") : QString()) + vb::Variant(gMaxDto).invariantText() +
                   QStringLiteral(" %"));
    totales.descuento = accesos::util().ValorDoble(t);
    const bool cambio = valor != vm(mAntPorcentDescuento);
    if (cambio) {
      marcarTres();
      mAntPorcentDescuento = t;
    }
    if (!mTotalesCongelados && (valor <= Currency() || mRecalcularIva)) {
      CalcularTotales(true, true);
      if ((totales.percepcionIVA > Currency() || totales.percepcionIBrutos > Currency()) && !cabecera.esProveedores) {
        RecalculaPercepcion(cambio);
        CalcularTotales(true, true);
        if (cabecera.esFacturaContado && mediosPagoDefault) mediosPagoDefault();
      }
    }
    return {};
  }

  if (es("ImpDescuento")) {
    if (t.isEmpty()) return {};
    if (!numerico(t)) return falla(kNoNumerico);
    if (mTotalesCongelados || fmt(valor) == fmt(totales.importeDescuento)) return {};
    const Currency total = moneda(QStringLiteral("Total"));
    // Without a total there is no percentage to take: refused, not passed.
    if (total == Currency())
      return falla(QStringLiteral("No se puede calcular el porcentaje de descuento con el total en cero"));
    const double porcentaje = (valor * Currency::fromInt(100)).toDouble() / total.toDouble();
    setTexto(QStringLiteral("PorcentDescuento"), plano(Currency::fromDouble(porcentaje)));
    return CampoValida(QStringLiteral("PorcentDescuento"));
  }

  struct Solapa {
    const char* nombre;
    const Currency* base;
    double* publico;
    QString* recordado;
    const char* mensaje;
  };
  const std::array<Solapa, 3> solapas = {
      Solapa{"PORCENTDESCUENTO1", &totales.base.serviciosSinIVA, &totales.descuento1, &mAntPorcentDescuento1,
             "No puede descontar Servicios porque el Importe es 0.00"},
      Solapa{"PORCENTDESCUENTO2", &totales.base.repuestosSinIVA, &totales.descuento2, &mAntPorcentDescuento2,
             "No puede descontar Articulos porque el Importe es 0.00"},
      Solapa{"PORCENTDESCUENTO3", &totales.base.otrosSinIVA, &totales.descuento3, &mAntPorcentDescuento3,
             "No puede descontar Otros Conceptos porque el Importe es 0.00"}};
  for (const Solapa& x : solapas) {
    if (c != QLatin1String(x.nombre)) continue;
    if (!numerico(t)) return falla(kNoNumerico);
    if (!enRango(t)) return falla(kPorcentaje);
    if (inicial(t) > 0 && *x.base == Currency()) {
      setTexto(campo, fmt(Currency()));
      return falla(QString::fromUtf8(x.mensaje));
    }
    *x.publico = accesos::util().ValorDoble(t);
    if (valor != vm(*x.recordado)) {
      marcarTres();
      *x.recordado = t;
    }
    if (!mTotalesCongelados) CalcularTotales(false, false);
    return {};
  }

  for (int n = 1; n <= 5; ++n) {
    if (c.size() != 15 || !c.startsWith(QLatin1String("PORCMDESCUENTO")) || c.back() != QChar(u'0' + n)) continue;
    if (!numerico(t)) return falla(kNoNumerico);
    // A chained discount above 100 would turn the purchase negative.
    if (!enRango(t)) return falla(kPorcentaje);
    totales.porcMDescuento[n - 1] = accesos::util().ValorDoble(t);
    if (!mTotalesCongelados) CalcularTotales(true, false);
    return {};
  }

  if (es("SubServicios") || es("SubArticulos") || es("SubOtrosConceptos")) {
    if (cabecera.esProveedores)
      (es("SubServicios") ? totales.serviciosSinIVA : es("SubArticulos") ? totales.repuestosSinIVA : totales.otrosSinIVA) = valor;
    return {};
  }

  if (es("TOTAL")) {
    if (!numerico(t)) return falla(QStringLiteral("Debe Ingresar un valor numérico."));
    if (!bloqueado && valor < Currency()) return falla(QStringLiteral("Debe ingresar un positivo."));
    setTexto(campo, fmt(valor));
    return {};
  }
  return {};
}
