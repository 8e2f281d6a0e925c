#include "CfgMasUsadas.h"
#include "data/Accesos.h"

#include "Cfg.h"
#include "CfgInterno.h"
#include "CfgServicios.h"
#include "EstadoConfig.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/Unidad.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/App.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <array>
#include <cstdint>
#include <functional>

namespace {

// The suite's sales-side programs, which print amounts with their own number
// of decimals.
constexpr std::array<const char16_t*, 10> kProgramasDeVenta{
    u"VENTAS",       u"VENTAS2",           u"VENTASMOSTRADOR",       u"COMANDAS", u"COMANDASMOZO",
    u"PUNTODEVENTA", u"PUNTODEVENTATACTIL", u"FACTURACIONAUTOMATICA", u"PEDIDOS",  u"PREVENTA"};

constexpr std::int32_t rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }


using accesos::util;

// The conversions of the settings into fields.
bool reglaA(const char* clave) { return vb::EqualsNoCase(Cfg(QString::fromLatin1(clave)), u"SI"); }
bool reglaB(const char* clave) { return vb::EqualsNoCase(vb::Trim(Cfg(QString::fromLatin1(clave))), u"SI"); }
bool reglaC(const char* clave) {
  if (vb::Trim(Cfg(QString::fromLatin1(clave))).isEmpty()) return false;
  return !vb::EqualsNoCase(Cfg(QString::fromLatin1(clave)), u"NO");
}
bool reglaD(const char* clave) { return !vb::EqualsNoCase(vb::Trim(Cfg(QString::fromLatin1(clave))), u"NO"); }
QString reglaT(const char* clave) { return vb::Trim(Cfg(QString::fromLatin1(clave))); }
std::int16_t reglaN(const char* clave) { return vb::Variant(vb::Val(Cfg(QString::fromLatin1(clave)))).toInteger(); }
vb::Currency reglaM(const char* clave) { return util().ValorMoneda(vb::Trim(Cfg(QString::fromLatin1(clave)))); }
std::int32_t reglaL(const char* clave) { return vb::Variant(util().ValorMoneda(Cfg(QString::fromLatin1(clave)))).toLong(); }

bool esProgramaDeVenta() {
  for (const char16_t* nombre : kProgramasDeVenta) {
    if (vb::EqualsNoCase(vb::App::EXEName(), QStringView(nombre))) return true;
  }
  return false;
}

void leerUsuario(EstadoConfig& s) {
  // Every field is read on its own: a failure leaves that field as it was, and is logged.
  vb::ErrorProtocol pasos(vb::ErrorProtocol::ignore);
  const auto paso = [&pasos](const std::function<void()>& lectura) { pasos.run(lectura); };
  DB_Dll& db = sesion().gDB();
  ado::Recordset rs;
  paso([&] {
    db.AbrirRecordset(QStringLiteral("Select * from ta_usuarios  with(nolock)  where Nombre = ") +
                          valorsql::texto(db, sesion().gUsuarioLogeado),
                      rs, ConexionActiva(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  });
  bool hay = false;
  paso([&] { hay = !rs.Eof(); });
  if (hay) {
    paso([&] { s.gUnidadNegocio = util().SinNulo(rs(QStringLiteral("UNegocio")).Value()).toString(); });
    paso([&] {
      if (!s.gUsaFacturaProforma) return;
      const vb::Variant ver = rs(QStringLiteral("verproforma")).Value();
      if (!ver.isNull()) s.gUsaFacturaProforma = ver.toBool();
    });
    paso([&] {
      s.gClasesPrecioUsuario = util().QuitarCaracteres(
          vb::Trim(util().SinNulo(rs(QStringLiteral("CLASEPUSA")).Value()).toString()), QStringLiteral(","));
    });
  }
  cfgsql::cerrarCallado(rs);
}

}  // namespace

void CfgMasUsadas(const QString& carpetaPrograma) {
  // Every setting is read on its own: one that cannot be read keeps its default, is logged, and the others go on.
  vb::ErrorProtocol pasos(vb::ErrorProtocol::ignore);
  const auto paso = [&pasos](const std::function<void()>& lectura) { pasos.run(lectura); };
  EstadoConfig& s = estadoConfig();
  s.gTablaConfiguracion = QStringLiteral("ta_configuracion");
  paso([] { CfgCachePrecargarConfiguracion(true); });

  paso([&] { s.gMostrarStockEnConsultas = reglaA("MostrarStockenConsultas"); });
  paso([&] { s.gTituloClientes = reglaT("TituloClientes"); });
  paso([&] { s.gTituloProveedores = reglaT("TituloProveedores"); });
  s.gArchivoDocTareas = carpetaPrograma + QStringLiteral("CVDOCTareas.crv");
  paso([&] { s.gExigeClaveConsultaLike = reglaA("EXIGECLAVECONSULTALIKEARTICULOS"); });
  paso([&] { s.gUsaConsultaLike = reglaA("UsaConsultaLike"); });
  paso([&] { s.gCantidadDecimales = Cfg(QStringLiteral("CantidadDecimales")); });
  paso([] { sesion().gConfidencialidad = reglaA("SS_CONFIDENCIALIDAD"); });
  if (esProgramaDeVenta()) {
    paso([&] {
      if (reglaN("CantidadDecimalesVentas") > 0) s.gCantidadDecimales = Cfg(QStringLiteral("CantidadDecimalesVentas"));
    });
  }
  paso([&] { s.gUsaMultiplesMonedas = reglaA("UsaMultilesMonedas"); });
  paso([&] { s.gUsaFacturaProforma = reglaA("UsaFacturaProforma"); });
  paso([&] { s.gUsaCCosto = reglaA("USACCOSTO"); });
  paso([&] { s.gUsaStockUdKg = reglaA("USA_STK_STOCK_UDKG"); });
  leerUsuario(s);
  if (s.gUnidadNegocio.isEmpty()) s.gUnidadNegocio = QStringLiteral("   1");
  paso([&] { s.gUnidadMedidaM3 = reglaT("UNIDADDEMEDIDA_M3"); });
  paso([&] { s.gUnidadMedidaBL = reglaT("UNIDADDEMEDIDA_BL"); });
  paso([&] { s.gUnidadMedidaKG = reglaT("UNIDADDEMEDIDA_KG"); });
  paso([&] { s.gPeriodo = reglaN("PERIODO"); });
  paso([&] { s.gRazonSocialPorUnidad = reglaB("RazonSocialPorUneg"); });
  paso([&] { s.gValidaCodigoBarra = reglaB("VALIDACODIGOBARRA"); });
  paso([&] { s.gColorFondo = reglaL("CFondo"); });
  paso([&] { s.gColorLetra = reglaL("CLetra"); });

  // Equal colours would hide the focused field's text: store usable ones
  // (the text colour takes effect at the next start).
  constexpr std::int32_t celeste = rgb(230, 243, 255);
  if (s.gColorFondo == s.gColorLetra) {
    // Both or neither: the two are one choice of colours.
    paso([] {
      trabajo::Unidad colores(sesion().gDB());
      const trabajo::Resultado r = colores.Correr([](trabajo::Unidad&) {
        GrabaCfg(QStringLiteral("CFondo"), vb::Variant(celeste), {}, false, QStringLiteral("DATOS"), true, false);
        GrabaCfg(QStringLiteral("CLetra"), vb::Variant(0), {}, false, QStringLiteral("DATOS"), true, false);
      });
      if (r.error) throw *r.error;
    });
    s.gColorFondo = celeste;
  }
  if (s.gColorFondo == rgb(0, 255, 255)) s.gColorFondo = celeste;
  if (s.gColorFondo == 0) s.gColorFondo = rgb(255, 252, 229);

  paso([&] { s.gModuloOrdenDeTrabajo = reglaD("ModuloOrdenDeTrabajo"); });
  paso([&] { s.gVModificaCPrecio = reglaC("V_ModificaCPrecio"); });
  paso([&] { s.gCModificaCPrecio = reglaC("C_ModificaCPrecio"); });
  paso([&] { s.gMaderera = reglaC("MADERERA"); });
  paso([&] { s.gMadTiras = reglaT("MAD_TIRAS"); });
  paso([&] { s.gMadP2 = reglaT("MAD_P2"); });
  paso([&] { s.gMadML = reglaT("MAD_ML"); });
  paso([&] { s.gMadM2 = reglaT("MAD_M2"); });
  paso([&] { s.gMadHojas = reglaT("MAD_HOJAS"); });
  paso([&] { s.gMadMLP2 = reglaT("MAD_ML_P2"); });
  paso([&] { s.gMadM2P2 = reglaT("MAD_M2_P2"); });
  paso([&] { s.gMadMLM2 = reglaT("MAD_ML_M2"); });
  paso([&] { s.gCuentaCtroDist = reglaT("CuentaCtroDist"); });
  paso([&] { s.gMaxDto = reglaM("MaxDto"); });
  paso([&] { s.gMaxDtoProforma = reglaM("MaxDtoProforma"); });
  paso([&] { s.gPideClaveStockNeg = reglaC("PideClave_StockNeg"); });
  paso([&] { s.gPideClaveMarkUpBase = reglaC("PideClave_MarkUpBase"); });
  paso([&] { s.gPideClaveLimiteCredito = reglaC("PideClave_LimiteCredito"); });
  paso([&] { s.gBloqueoActivo = reglaA("SS_BloqueoActivo"); });
  paso([&] { s.gUtilizarFechaDia = reglaA("UTILIZARFECHADIA"); });
  paso([&] { s.gAsignaLoteAutomaticoING = reglaA("AsignacionAutomaticaDeLoteING"); });
  paso([&] { s.gAsignaLoteAutomaticoINGOP = reglaA("AsignacionAutomaticaDeLoteINGOP"); });

  paso([&] {
    s.gCondIvaEmpresa = reglaN("CONDIVAEMPRESA");
    if (s.gCondIvaEmpresa == 0) s.gCondIvaEmpresa = reglaN("CONDIVA");
  });
  paso([&] {
    QString nombre, cuit, inicio, ingresos, condicion, puntoDeVenta, domicilio;
    DatosEmpresaUnidadNegocio(s.gUnidadNegocio, nombre, cuit, inicio, ingresos, condicion, puntoDeVenta, domicilio);
  });
  // A unit condition that is no number leaves the company-wide one.
  paso([&] { s.gCondIvaEmpresa = vb::Variant(s.gCondIvaUnidadNegocio).toInteger(); });
  if (s.gCondIvaEmpresa == 0) s.gCondIvaEmpresa = 1;

  paso([&] {
    s.gTopDefault = Cfg(QStringLiteral("Top_Default"));
    if (vb::Trim(s.gTopDefault).isEmpty()) s.gTopDefault = QStringLiteral("1000");
  });
}
