#include "clsTotales.h"

#include "common/Formato.h"
#include "config/Cfg.h"
#include "config/CfgServicios.h"
#include "data/Accesos.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/DateTime.h"

#include "platform/vb/App.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <cmath>
#include <initializer_list>
#include <optional>

namespace {

bool activo(const char* clave) { return vb::EqualsNoCase(Cfg(QString::fromLatin1(clave)), u"SI"); }
QString texto(const char* clave) { return Cfg(QString::fromLatin1(clave)); }

bool esPrograma(std::initializer_list<const char16_t*> nombres) {
  const QString programa = vb::App::EXEName();
  for (const char16_t* nombre : nombres)
    if (vb::EqualsNoCase(programa, QStringView(nombre))) return true;
  return false;
}

}  // namespace

clsTotales::clsTotales() {
  ClasePrecioOferta = vb::Variant(vb::Val(texto("ClasePrecioOferta"))).toInteger();
  OfertaCantidadPrecioUnitario = activo("OfertaCantidadPrecioUnitario");
  OfertaPorDescuento = activo("OfertaPorDescuento");
  VerAlicIVA();
  Clase2ConIVA = activo("Clase2ConIVA");
  MaestroArticuloConIVA = activo("MaestroArticuloConIVA");
  CompraSoloLoDeLista = activo("CompraSoloLoDeLista");
  CompraImporteListaBruto = activo("CompraImporteListaBruto");
  PreciosFinales = activo("PreciosFinales");
  // Purchases are always priced net; the counters always sell at final prices.
  if (EsProgramaCompras()) PreciosFinales = false;
  if (EsProgramaPuntoDeVenta()) PreciosFinales = true;
  PreciosFinalesPerc = texto("PreciosFinalesPerc");
  PreciosFinalesNeto = texto("PreciosFinalesNeto");
  ClasePrecioCompulsa = texto("ClasePrecioCompulsa");
  ClasePrecioSugerido = texto("ClasePrecioSugerido");
  RobaIvaProforma = texto("RobaIvaProforma");
  UsaMultiplesDescuentosCompras = texto("UsaMultiplesDescuentosCompras");
  PIVARec = texto("PIVARec");
  MEDIODEPAGOCONTADO = texto("MEDIODEPAGOCONTADO");
  CfgUsaDescuentoDiferencialPorSolapa = texto("CfgUsaDescuentoDiferencialPorSolapa");
  SolapaServicios = texto("SolapaServicios");
  SolapaArticulos = texto("SolapaArticulos");
  SolapaOConceptos = texto("SolapaOConceptos");
  CtaRecargo = vb::Trim(texto("CtaRecargo"));
  if (CtaRecargo.isEmpty()) CtaRecargo = QStringLiteral("43101");
  PuntoVentaRentas = texto("PuntoVentaRentas");
  AgenteRetGan = EsAgenteRetGan();
  AgenteRetPerc = EsAgenteRetPerc();
}

bool clsTotales::preciosFinalesNeto() const { return vb::EqualsNoCase(PreciosFinalesNeto, u"SI"); }
bool clsTotales::preciosFinalesPerc() const { return vb::EqualsNoCase(PreciosFinalesPerc, u"SI"); }
bool clsTotales::usaMultiplesDescuentosCompras() const {
  return vb::EqualsNoCase(UsaMultiplesDescuentosCompras, u"SI");
}

void clsTotales::VerAlicIVA() {
  QString condicion;
  bool deUnidad = false;
  if (!vb::Trim(mUnegocio).isEmpty()) {
    ado::Recordset rs = valorsql::consulta(
        accesos::cn(), QStringLiteral("SELECT Cuit FROM v_ta_unidadNegocio WHERE codigo = ?"),
        {vb::Variant(accesos::util().FormatoCodigo(vb::Trim(mUnegocio), 4))});
    if (valorsql::hayFila(rs) && !valorsql::sinNulo(rs(0).Value()).isEmpty()) {
      condicion = vb::Trim(Cfg(QStringLiteral("CONDICIONIVA_UN_") + vb::Trim(mUnegocio)));
      deUnidad = true;
    }
  }
  if (!deUnidad) condicion = Cfg(QStringLiteral("CONDIVAEMPRESA"));
  mCondicionIvaEmpresa = condicion;
  gAlicIVA = accesos::util().ValorMoneda(Cfg(QStringLiteral("PIVA"))).toDouble();
  gAlicIvaRec = accesos::util().ValorMoneda(Cfg(QStringLiteral("PIVARec"))).toDouble();
  const double c = vb::Val(condicion);
  // A company outside VAT charges none on its sales; its purchases still carry it.
  if ((c == 5 || c == 7) && !EsProgramaCompras() && !mEsProveedores) gAlicIVA = gAlicIvaRec = 0;
}

void clsTotales::Inicializa() {
  VerAlicIVA();
  mDescuento = mDescuento1 = mDescuento2 = mDescuento3 = 0;
  for (vb::Currency* c :
       {&mImporteFCAnticipo, &mImporteDescuento, &mImporteDescuento1, &mImporteDescuento2, &mImporteDescuento3,
        &mSubtotal, &mImporteIVA, &mImporteIVARec, &mImporteIVA2, &mImporteIVA3, &mImporteNetoDelIVA,
        &mImporteNetoDelIVA1, &mImporteNetoDelIVA2, &mImporteNetoDelIVA3, &mImporteIVAInsumos, &mImporteIVAOtros,
        &mPercepcionIVA, &mPercepcionOTRAS, &mPercepcionIBrutos, &mPercepcionGanancias, &mRetencionGanancias,
        &mImpuestoInterno, &mImpuestoITC, &mNetoGravado, &mNetoNoGravado, &mNetoNOGravadoInsumos, &mTotal,
        &mServiciosSinIVA, &mRepuestosSinIVA, &mOtrosSinIVA, &mTotalM3, &mTotalBL, &mTotalKG})
    *c = {};
  mCtaPercepcionesOTRAS.clear();
}

double clsTotales::ImporteIVA(const vb::Currency& Importe, double TasaIVA) const {
  return Importe.toDouble() * (TasaIVA != 0 ? TasaIVA : gAlicIVA) / 100.0;
}

vb::Currency clsTotales::ImporteIVAREC(const vb::Currency& Importe, const vb::Currency& AlicuotaIREC) const {
  if (condicionCliente_ != QLatin1String("2") && condicionCliente_ != QLatin1String("6")) return {};
  if (AlicuotaIREC > vb::Currency()) return vb::Currency::fromDouble((Importe * AlicuotaIREC).toDouble() / 100.0);
  return vb::Currency::fromDouble(Importe.toDouble() * gAlicIvaRec / 100.0);
}

vb::Currency clsTotales::ImporteMenosPorcDto(const vb::Currency& Importe, double PorcDto) const {
  if (PorcDto == 0 || Importe == vb::Currency()) return Importe;
  return Importe - ImportePorcentajeDto(Importe, PorcDto);
}

vb::Currency clsTotales::ImporteSinIvaSegunLetra(const vb::Currency& Importe, QString& Letra, bool Exento,
                                                 bool ClienteExento, double Alic) {
  VerAlicIVA();
  const double tasa = Alic != 0 ? Alic : gAlicIVA;
  const bool conIva = vb::EqualsNoCase(Letra, u"C") || vb::EqualsNoCase(Letra, u"B");
  if (!conIva && PreciosFinales) Letra = QStringLiteral("B");
  if ((vb::EqualsNoCase(Letra, u"B") || vb::EqualsNoCase(Letra, u"C")) && !Exento && !preciosFinalesNeto() &&
      (!ClienteExento || PreciosFinales))
    return ImporteSinAlicIva(Importe, tasa);
  return Importe;
}

vb::Currency clsTotales::ImporteConIvaSegunLetra(const vb::Currency& Importe, const QString& Letra,
                                                 bool ClienteExentoIVA, double Alic) const {
  if (vb::EqualsNoCase(Letra, u"B") && !ClienteExentoIVA) return ImporteConIva(Importe, Alic != 0 ? Alic : gAlicIVA);
  return Importe;
}

vb::Currency clsTotales::ImporteMoneda(const vb::Currency& Importe, bool& lHayError, const QString& Moneda,
                                       vb::Currency& Cotizacion, long& IdCotizacion, QString& Fecha) {
  if (vb::Trim(Fecha).isEmpty()) Fecha = vb::dateText(common::FechaServidor());
  const QString moneda = vb::Trim(Moneda);
  if (moneda == QLatin1String("1")) Cotizacion = vb::Currency::fromInt(1);
  if (moneda == QLatin1String("1") || Cotizacion != vb::Currency::fromInt(-1)) return Importe * Cotizacion;

  // The rate in force that day: the latest stored before the next day began.
  std::optional<vb::Date> dia = vb::parseDate(vb::Trim(Fecha));
  ado::Recordset rs;
  const bool monedaValida = moneda.size() == 1 && moneda.at(0) >= u'1' && moneda.at(0) <= u'5';
  if (dia && monedaValida) {
    const vb::Date siguiente = vb::DateAdd(u"d", 1, vb::Date{std::floor(dia->serial)});
    rs = valorsql::consulta(accesos::cn(),
                            QStringLiteral("SELECT TOP 1 * FROM TA_COTIZACION WHERE FECHA_HORA < ? ORDER BY FECHA_HORA DESC"),
                            {vb::Variant(siguiente)});
  }
  const vb::Variant tasa = valorsql::hayFila(rs) ? rs(QStringLiteral("MONEDA") + moneda).Value() : vb::Variant::Null();
  if (tasa.isNull()) {
    IdCotizacion = 0;
    const QString descripcion = valorsql::sinNulo(
        accesos::db().DatosTabla(QStringLiteral("TA_MONEDAS"), moneda, QStringLiteral("DESCRIPCION"), QStringLiteral("CODIGO")));
    ui::MsgBox(QStringLiteral("No se ha informado la cotización de ") + descripcion + QStringLiteral(", para el dia ") +
                   Fecha + QStringLiteral(" por favor carguelo y vuelvalo a intentar!!!"),
               ui::vbCritical, QStringLiteral("Aviso al operador!!!"));
    lHayError = true;
    return {};
  }
  Cotizacion = tasa.toCurrency();
  if (Cotizacion == vb::Currency()) Cotizacion = vb::Currency::fromInt(1);
  IdCotizacion = long(vb::Variant(rs(QStringLiteral("id")).Value()).toDouble());
  return Importe * Cotizacion;
}

vb::Currency clsTotales::ImporteProporcionalPercep(const GrillasTotales& g) const {
  const vb::Currency suma =
      mPercepcionIVA + mPercepcionOTRAS + mPercepcionIBrutos + mPercepcionGanancias + mRetencionGanancias;
  if (suma == vb::Currency()) return {};
  int lineas = 0;
  if (g.tareas)
    for (int i = 0; i < g.tareas->cantidad(); ++i) lineas += (*g.tareas)[i].total() > vb::Currency();
  if (g.articulos)
    for (int i = 0; i < g.articulos->cantidad(); ++i)
      lineas += (*g.articulos)[i].importeDe(lineas::colart::kTotal) > vb::Currency();
  if (g.otros)
    for (int i = 0; i < g.otros->cantidad(); ++i) lineas += (*g.otros)[i].importe() > vb::Currency();
  if (lineas == 0) return {};
  return vb::Currency::fromDouble(suma.toDouble() / lineas);
}

void clsTotales::MuestraImporte(const QString& Importe, PanelesEstado* StatB, EtiquetaImporte* LblBlack,
                                const QString& neto) const {
  if (StatB) {
    const auto fmt = [](const vb::Variant& v) { return common::FmtMoneda(v, -1, false, 0); };
    for (int i = 1; i <= StatB->cantidad(); ++i) {
      const QString clave = StatB->clave(i);
      if (vb::EqualsNoCase(clave, u"M3")) StatB->setTexto(i, QStringLiteral("M3: ") + fmt(vb::Variant(mTotalM3)));
      else if (vb::EqualsNoCase(clave, u"BL")) StatB->setTexto(i, QStringLiteral("BL: ") + fmt(vb::Variant(mTotalBL)));
      else if (vb::EqualsNoCase(clave, u"KG")) StatB->setTexto(i, QStringLiteral("KG: ") + fmt(vb::Variant(mTotalKG)));
      else if (vb::EqualsNoCase(clave, u"NETO")) StatB->setTexto(i, QStringLiteral("NETO: ") + fmt(vb::Variant(neto)));
    }
    const int panel = StatB->cantidad() - (vb::Trim(neto).isEmpty() ? 0 : 1);
    if (panel >= 1) StatB->setTexto(panel, fmt(vb::Variant(Importe)));
  }
  if (LblBlack) LblBlack->setCaption(common::FmtMoneda(vb::Variant(Importe), 2, true, 0));
}

void clsTotales::EliminaRecargoTjt(lineas::LineasOtrosConceptos* MSFlexGrid3) const {
  // The grid passed is the one worked on; without one there is nothing to blank.
  if (!MSFlexGrid3) return;
  for (int i = 0; i < MSFlexGrid3->cantidad(); ++i) {
    if (!vb::EqualsNoCase(vb::Trim((*MSFlexGrid3)[i].cuenta()), CtaRecargo)) continue;
    for (int c = 0; c < lineas::coloc::kCantidadColumnas; ++c) MSFlexGrid3->poner(i, c, vb::Variant());
  }
}

vb::Currency clsTotales::ImporteConIva(const vb::Currency& Importe, double Alic) const {
  return Importe + vb::Currency::fromDouble(Importe.toDouble() * Alic / 100.0);
}

vb::Currency clsTotales::ImporteSinAlicIva(const vb::Currency& Importe, double Alic) const {
  if (Alic == 0) return Importe;
  return vb::Currency::fromDouble(Importe.toDouble() / (Alic / 100.0 + 1.0));
}

vb::Currency clsTotales::ImportePorcentajeDto(const vb::Currency& Importe, double PorcDto) const {
  if (PorcDto == 0 || Importe == vb::Currency()) return {};
  return vb::Currency::fromDouble(Importe.toDouble() * PorcDto / 100.0);
}

bool clsTotales::EsProgramaCompras() { return esPrograma({u"COMPRAS"}); }
bool clsTotales::EsProgramaPuntoDeVenta() { return esPrograma({u"PUNTODEVENTA", u"PUNTODEVENTA2"}); }
bool clsTotales::EsProgramaMaestroArticulos() { return esPrograma({u"ARTICULOS", u"ARTICULOSSUPER"}); }
