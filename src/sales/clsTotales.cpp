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

clsTotales::clsTotales(EdicionComprobante* sesion)
    : propia_(sesion ? nullptr : std::make_unique<EdicionComprobante>()), sesion_(sesion ? sesion : propia_.get()) {
  ajustes_.ClasePrecioOferta = vb::Variant(vb::Val(texto("ClasePrecioOferta"))).toInteger();
  ajustes_.OfertaCantidadPrecioUnitario = activo("OfertaCantidadPrecioUnitario");
  ajustes_.OfertaPorDescuento = activo("OfertaPorDescuento");
  VerAlicIVA();
  ajustes_.Clase2ConIVA = activo("Clase2ConIVA");
  ajustes_.MaestroArticuloConIVA = activo("MaestroArticuloConIVA");
  ajustes_.CompraSoloLoDeLista = activo("CompraSoloLoDeLista");
  ajustes_.CompraImporteListaBruto = activo("CompraImporteListaBruto");
  ajustes_.PreciosFinales = activo("PreciosFinales");
  // Purchases are always priced net; the counters always sell at final prices.
  if (EsProgramaCompras()) ajustes_.PreciosFinales = false;
  if (EsProgramaPuntoDeVenta()) ajustes_.PreciosFinales = true;
  ajustes_.PreciosFinalesPerc = texto("PreciosFinalesPerc");
  ajustes_.PreciosFinalesNeto = texto("PreciosFinalesNeto");
  ajustes_.ClasePrecioCompulsa = texto("ClasePrecioCompulsa");
  ajustes_.ClasePrecioSugerido = texto("ClasePrecioSugerido");
  ajustes_.RobaIvaProforma = texto("RobaIvaProforma");
  ajustes_.UsaMultiplesDescuentosCompras = texto("UsaMultiplesDescuentosCompras");
  ajustes_.PIVARec = texto("PIVARec");
  ajustes_.MEDIODEPAGOCONTADO = texto("MEDIODEPAGOCONTADO");
  ajustes_.CfgUsaDescuentoDiferencialPorSolapa = texto("CfgUsaDescuentoDiferencialPorSolapa");
  ajustes_.SolapaServicios = texto("SolapaServicios");
  ajustes_.SolapaArticulos = texto("SolapaArticulos");
  ajustes_.SolapaOConceptos = texto("SolapaOConceptos");
  ajustes_.CtaRecargo = vb::Trim(texto("CtaRecargo"));
  if (ajustes_.CtaRecargo.isEmpty()) ajustes_.CtaRecargo = QStringLiteral("43101");
  ajustes_.PuntoVentaRentas = texto("PuntoVentaRentas");
  ajustes_.AgenteRetGan = EsAgenteRetGan();
  ajustes_.AgenteRetPerc = EsAgenteRetPerc();
}

clsTotales::~clsTotales() = default;

bool clsTotales::preciosFinalesNeto() const { return vb::EqualsNoCase(ajustes_.PreciosFinalesNeto, u"SI"); }
bool clsTotales::preciosFinalesPerc() const { return vb::EqualsNoCase(ajustes_.PreciosFinalesPerc, u"SI"); }
bool clsTotales::usaMultiplesDescuentosCompras() const {
  return vb::EqualsNoCase(ajustes_.UsaMultiplesDescuentosCompras, u"SI");
}

void clsTotales::VerAlicIVA() {
  QString condicion;
  bool deUnidad = false;
  if (!vb::Trim(cab().unidadNegocio).isEmpty()) {
    ado::Recordset rs = valorsql::consulta(
        accesos::cn(), QStringLiteral("SELECT Cuit FROM v_ta_unidadNegocio WHERE codigo = ?"),
        {vb::Variant(accesos::util().FormatoCodigo(vb::Trim(cab().unidadNegocio), 4))});
    if (valorsql::hayFila(rs) && !valorsql::sinNulo(rs(0).Value()).isEmpty()) {
      condicion = vb::Trim(Cfg(QStringLiteral("CONDICIONIVA_UN_") + vb::Trim(cab().unidadNegocio)));
      deUnidad = true;
    }
  }
  if (!deUnidad) condicion = Cfg(QStringLiteral("CONDIVAEMPRESA"));
  ajustes_.mCondicionIvaEmpresa = condicion;
  ajustes_.gAlicIVA = accesos::util().ValorMoneda(Cfg(QStringLiteral("PIVA"))).toDouble();
  ajustes_.gAlicIvaRec = accesos::util().ValorMoneda(Cfg(QStringLiteral("PIVARec"))).toDouble();
  const double c = vb::Val(condicion);
  // A company outside VAT charges none on its sales; its purchases still carry it.
  if ((c == 5 || c == 7) && !EsProgramaCompras() && !cab().esProveedores) ajustes_.gAlicIVA = ajustes_.gAlicIvaRec = 0;
}

void clsTotales::Inicializa() {
  VerAlicIVA();
  tot().limpiarImportes();
}

double clsTotales::ImporteIVA(const vb::Currency& Importe, double TasaIVA) const {
  return Importe.toDouble() * (TasaIVA != 0 ? TasaIVA : ajustes_.gAlicIVA) / 100.0;
}

vb::Currency clsTotales::ImporteIVAREC(const vb::Currency& Importe, const vb::Currency& AlicuotaIREC) const {
  if (condicionCliente_ != QLatin1String("2") && condicionCliente_ != QLatin1String("6")) return {};
  if (AlicuotaIREC > vb::Currency()) return vb::Currency::fromDouble((Importe * AlicuotaIREC).toDouble() / 100.0);
  return vb::Currency::fromDouble(Importe.toDouble() * ajustes_.gAlicIvaRec / 100.0);
}

vb::Currency clsTotales::ImporteMenosPorcDto(const vb::Currency& Importe, double PorcDto) const {
  if (PorcDto == 0 || Importe == vb::Currency()) return Importe;
  return Importe - ImportePorcentajeDto(Importe, PorcDto);
}

vb::Currency clsTotales::ImporteSinIvaSegunLetra(const vb::Currency& Importe, QString& Letra, bool Exento,
                                                 bool ClienteExento, double Alic) {
  VerAlicIVA();
  const double tasa = Alic != 0 ? Alic : ajustes_.gAlicIVA;
  const bool conIva = vb::EqualsNoCase(Letra, u"C") || vb::EqualsNoCase(Letra, u"B");
  if (!conIva && ajustes_.PreciosFinales) Letra = QStringLiteral("B");
  if ((vb::EqualsNoCase(Letra, u"B") || vb::EqualsNoCase(Letra, u"C")) && !Exento && !preciosFinalesNeto() &&
      (!ClienteExento || ajustes_.PreciosFinales))
    return ImporteSinAlicIva(Importe, tasa);
  return Importe;
}

vb::Currency clsTotales::ImporteConIvaSegunLetra(const vb::Currency& Importe, const QString& Letra,
                                                 bool ClienteExentoIVA, double Alic) const {
  if (vb::EqualsNoCase(Letra, u"B") && !ClienteExentoIVA) return ImporteConIva(Importe, Alic != 0 ? Alic : ajustes_.gAlicIVA);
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
      tot().percepcionIVA + tot().percepcionOtras + tot().percepcionIBrutos + tot().percepcionGanancias + tot().retencionGanancias;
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
      if (vb::EqualsNoCase(clave, u"M3")) StatB->setTexto(i, QStringLiteral("M3: ") + fmt(vb::Variant(tot().totalM3)));
      else if (vb::EqualsNoCase(clave, u"BL")) StatB->setTexto(i, QStringLiteral("BL: ") + fmt(vb::Variant(tot().totalBL)));
      else if (vb::EqualsNoCase(clave, u"KG")) StatB->setTexto(i, QStringLiteral("KG: ") + fmt(vb::Variant(tot().totalKG)));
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
    if (!vb::EqualsNoCase(vb::Trim((*MSFlexGrid3)[i].cuenta()), ajustes_.CtaRecargo)) continue;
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
