// The start-up snapshot and the small services built on settings.
#include "BaseConfig.h"

#include "config/Cfg.h"
#include "config/CfgMasUsadas.h"
#include "config/CfgServicios.h"
#include "config/EstadoConfig.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "support/TodoONada.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/Currency.h"
#include "platform/vb/VbError.h"

#include <functional>

namespace {

using baseconfig::BaseConfig;

constexpr std::int32_t rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

class CfgMasUsadasTest : public BaseConfig {
 protected:
  void poner(const QString& clave, const QString& valor) {
    GrabaCfg(clave, valor, {}, false, QStringLiteral("DATOS"), false);
  }
  void usuario(const QString& unidad, const QString& verProforma, const QString& clases) {
    sesion().gUsuarioLogeado = QStringLiteral("ANA");
    ejecutar(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, UNEGOCIO, VERPROFORMA, CLASEPUSA) VALUES "
                            "('ANA','kt700zm',") +
             unidad + u',' + verProforma + u',' + clases + u')');
  }
};

TEST_P(CfgMasUsadasTest, BaseSinAjustes) {
  CfgMasUsadas(QStringLiteral("/prog/"));
  const EstadoConfig& s = estadoConfig();
  EXPECT_EQ(s.gTablaConfiguracion, QStringLiteral("ta_configuracion"));
  EXPECT_EQ(s.gArchivoDocTareas, QStringLiteral("/prog/CVDOCTareas.crv"));
  EXPECT_EQ(s.gCantidadDecimales, QStringLiteral(" "));
  EXPECT_TRUE(s.gModuloOrdenDeTrabajo);
  EXPECT_FALSE(s.gMaderera);
  EXPECT_FALSE(s.gMostrarStockEnConsultas);
  EXPECT_EQ(s.gTituloClientes, QString());
  EXPECT_EQ(s.gTopDefault, QStringLiteral("1000"));
  EXPECT_EQ(s.gCondIvaEmpresa, 1);
  EXPECT_EQ(s.gUnidadNegocio, QStringLiteral("   1"));
  EXPECT_EQ(s.gColorFondo, rgb(230, 243, 255));
  EXPECT_EQ(s.gColorLetra, 0);
  // Equal colours are replaced in the table for the next start.
  EXPECT_EQ(Cfg(QStringLiteral("CFondo")), QStringLiteral("16774118"));
  EXPECT_EQ(Cfg(QStringLiteral("CLetra")), QStringLiteral("0"));
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_P(CfgMasUsadasTest, ConversionesDeCadaAjuste) {
  struct Caso {
    const char* clave;
    const char* valor;
    std::function<bool(const EstadoConfig&)> cumple;
  };
  const Caso casos[] = {
      {"MostrarStockenConsultas", "si", [](const EstadoConfig& s) { return s.gMostrarStockEnConsultas; }},
      {"UsaConsultaLike", " SI", [](const EstadoConfig& s) { return !s.gUsaConsultaLike; }},
      {"RazonSocialPorUneg", " si ", [](const EstadoConfig& s) { return s.gRazonSocialPorUnidad; }},
      {"MADERERA", "x", [](const EstadoConfig& s) { return s.gMaderera; }},
      {"V_ModificaCPrecio", "no", [](const EstadoConfig& s) { return !s.gVModificaCPrecio; }},
      {"C_ModificaCPrecio", " no", [](const EstadoConfig& s) { return s.gCModificaCPrecio; }},
      {"PideClave_StockNeg", "   ", [](const EstadoConfig& s) { return !s.gPideClaveStockNeg; }},
      {"ModuloOrdenDeTrabajo", " No ", [](const EstadoConfig& s) { return !s.gModuloOrdenDeTrabajo; }},
      {"TituloClientes", "  Clientes ",
       [](const EstadoConfig& s) { return s.gTituloClientes == QLatin1String("Clientes"); }},
      {"CantidadDecimales", " 2", [](const EstadoConfig& s) { return s.gCantidadDecimales == QLatin1String(" 2"); }},
      {"PERIODO", " 12.5abc", [](const EstadoConfig& s) { return s.gPeriodo == 12; }},
      {"MaxDto", " 12,5", [](const EstadoConfig& s) { return s.gMaxDto == vb::Currency::fromDouble(12.5); }},
      {"Top_Default", "  ", [](const EstadoConfig& s) { return s.gTopDefault == QLatin1String("1000"); }},
      {"Top_Default", "50", [](const EstadoConfig& s) { return s.gTopDefault == QLatin1String("50"); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.clave) + " = '" + c.valor + "'");
    ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION"));
    poner(QString::fromLatin1(c.clave), QString::fromLatin1(c.valor));
    nuevaSesion();
    CfgMasUsadas(QStringLiteral("/"));
    EXPECT_TRUE(c.cumple(estadoConfig()));
  }
}

TEST_P(CfgMasUsadasTest, UnValorFueraDeRangoDejaElCampoComoEstaba) {
  poner(QStringLiteral("PERIODO"), QStringLiteral("99999"));
  poner(QStringLiteral("TituloProveedores"), QStringLiteral("Prov"));
  estadoConfig().gPeriodo = 7;
  CfgMasUsadas(QStringLiteral("/"));
  EXPECT_EQ(estadoConfig().gPeriodo, 7);
  EXPECT_EQ(estadoConfig().gTituloProveedores, QStringLiteral("Prov"));
}

TEST_P(CfgMasUsadasTest, ReglaDeColores) {
  const struct {
    const char* fondo;
    const char* letra;
    std::int32_t esperadoFondo;
    std::int32_t esperadaLetra;
    const char* guardadoFondo;
  } casos[] = {
      {"255", "255", rgb(230, 243, 255), 255, "16774118"},
      {"16776960", "5", rgb(230, 243, 255), 5, "16776960"},
      {"0", "5", rgb(255, 252, 229), 5, "0"},
      {"123", "5", 123, 5, "123"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.fondo);
    ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION"));
    poner(QStringLiteral("CFondo"), QString::fromLatin1(c.fondo));
    poner(QStringLiteral("CLetra"), QString::fromLatin1(c.letra));
    CfgMasUsadas(QStringLiteral("/"));
    EXPECT_EQ(estadoConfig().gColorFondo, c.esperadoFondo);
    EXPECT_EQ(estadoConfig().gColorLetra, c.esperadaLetra);
    EXPECT_EQ(Cfg(QStringLiteral("CFondo")), QString::fromLatin1(c.guardadoFondo));
  }
  EXPECT_EQ(Cfg(QStringLiteral("CLetra")), QStringLiteral("5"));
}

// The two colours put right are one save: either write refused, or the
// commit, leaves both as they were (and the start goes on).
TEST_P(CfgMasUsadasTest, LosColoresCorregidosSeGrabanJuntos) {
  ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION"));
  poner(QStringLiteral("CFondo"), QStringLiteral("255"));
  poner(QStringLiteral("CLetra"), QStringLiteral("255"));
  const auto r = ktprueba::TodoONada(conexion(), [&] {
    CfgMasUsadas(QStringLiteral("/"));
    EXPECT_EQ(estadoConfig().gColorFondo, rgb(230, 243, 255));
    return Cfg(QStringLiteral("CLetra")) == u"0";
  });
  EXPECT_EQ(r.escrituras, 2);
  EXPECT_EQ(Cfg(QStringLiteral("CFondo")), QStringLiteral("16774118"));
}

TEST_P(CfgMasUsadasTest, DatosDelUsuario) {
  usuario(QStringLiteral("'  2'"), QStringLiteral("0"), QStringLiteral("'1,2,3 '"));
  poner(QStringLiteral("UsaFacturaProforma"), QStringLiteral("SI"));
  ejecutar(QStringLiteral("INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, RAZON_SOCIAL, CUIT, PDV) VALUES "
                          "('   2','Sucursal SA','30-1','0005')"));
  poner(QStringLiteral("CONDICIONIVA_UN_2"), QStringLiteral("4"));
  poner(QStringLiteral("CONDIVAEMPRESA"), QStringLiteral("1"));
  CfgMasUsadas(QStringLiteral("/"));
  const EstadoConfig& s = estadoConfig();
  EXPECT_EQ(s.gUnidadNegocio, QStringLiteral("  2"));
  EXPECT_FALSE(s.gUsaFacturaProforma);
  EXPECT_EQ(s.gClasesPrecioUsuario, QStringLiteral("123"));
  EXPECT_EQ(s.gCondIvaUnidadNegocio, QStringLiteral("4"));
  EXPECT_EQ(s.gCondIvaEmpresa, 4);
  EXPECT_TRUE(sentencias().contains(
      QStringLiteral("Select * from ta_usuarios  with(nolock)  where Nombre = 'ANA'")));
}

TEST_P(CfgMasUsadasTest, CondicionDeLaUnidadQueNoEsNumero) {
  poner(QStringLiteral("CONDIVA"), QStringLiteral("2"));
  CfgMasUsadas(QStringLiteral("/"));
  EXPECT_EQ(estadoConfig().gCondIvaEmpresa, 2);
  EXPECT_EQ(estadoConfig().gCondIvaUnidadNegocio, QStringLiteral(" "));
}

TEST_P(CfgMasUsadasTest, DatosDeEmpresaDeUnaUnidadSinCuit) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, RAZON_SOCIAL, CUIT, PDV) VALUES "
                          "('   3','Unidad','',' 0007 ')"));
  for (const auto& [clave, valor] : {std::pair{"NOMBRE", "Empresa SA"}, std::pair{"cuit", "30-9"},
                                     std::pair{"CONDIVAEMPRESA", "1"}, std::pair{"INICIOACTIVIDADES", " 01/01/2000 "},
                                     std::pair{"NROINGRESOSBRUTOS", "901"}, std::pair{"CALLE", "Mitre"},
                                     std::pair{"NUMERO", "10"}, std::pair{"PISO", "2"},
                                     std::pair{"Departamento", "B"}})
    poner(QString::fromLatin1(clave), QString::fromLatin1(valor));
  QString nombre, cuit, inicio, ingresos, condicion, pdv, domicilio;
  DatosEmpresaUnidadNegocio(QStringLiteral("3"), nombre, cuit, inicio, ingresos, condicion, pdv, domicilio);
  EXPECT_EQ(nombre, QStringLiteral("Empresa SA"));
  EXPECT_EQ(cuit, QStringLiteral("30-9"));
  EXPECT_EQ(inicio, QStringLiteral("01/01/2000"));
  EXPECT_EQ(ingresos, QStringLiteral("901"));
  EXPECT_EQ(condicion, QStringLiteral("1"));
  EXPECT_EQ(pdv, QStringLiteral("0007"));
  EXPECT_EQ(domicilio, QStringLiteral("Mitre 10  2 B"));
  EXPECT_EQ(estadoConfig().gCondIvaEmpresa, 1);
}

TEST_P(CfgMasUsadasTest, NombresDeClasesDePrecio) {
  EXPECT_TRUE(ValidaNombresClasesPrecio());
  EXPECT_TRUE(ui::Script::asked().empty());
  const struct {
    const char* clave;
    const char* valor;
  } malos[] = {{"NOM_PCLASE3", "clase 1"}, {"NOM_PCLASE8", "Lista (B)"}, {"NOM_PCLASE2", "O'Neil"}};
  for (const auto& c : malos) {
    SCOPED_TRACE(c.valor);
    ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION"));
    poner(QString::fromLatin1(c.clave), QString::fromLatin1(c.valor));
    ui::Script::clear();
    EXPECT_FALSE(ValidaNombresClasesPrecio());
    ASSERT_EQ(ui::Script::asked().size(), 1u);
    EXPECT_EQ(ui::Script::asked()[0].title, QStringLiteral("ERROR EN CONFIGURACION!"));
    EXPECT_EQ(ui::Script::asked()[0].buttons, ui::vbCritical);
    EXPECT_EQ(ui::Script::asked()[0].prompt,
              QStringLiteral("Debe configurar correctamente el nombre de las Clases de Precios, esto debe hacerlo "
                             "desde UTILIDADES-CONFIGURACION DEL SISTEMA, solapa ARTICULOS\r\nLos nombre de Clases no "
                             "se pueden repetir y no deben contener caracteres como (* ' '' , [])"));
  }
}

TEST_P(CfgMasUsadasTest, AgentesDeRetencion) {
  estadoConfig().gUnidadNegocio = QStringLiteral("   1");
  poner(QStringLiteral("AGENTEDERETENCION"), QStringLiteral("SI"));
  EXPECT_TRUE(EsAgenteRetPerc());  // no per-unit rows: the whole company
  poner(QStringLiteral("AGENTEDERETENCIONGAN"), QStringLiteral("NO"));
  EXPECT_FALSE(EsAgenteRetGan());
  poner(QStringLiteral("AGENTE_RETGAN_UN_1"), QStringLiteral("SI"));
  poner(QStringLiteral("AGENTE_RETPERC_UN_2"), QStringLiteral("SI"));
  EXPECT_TRUE(EsAgenteRetGan());
  EXPECT_FALSE(EsAgenteRetPerc());
  poner(QStringLiteral("AGENTEDERETENCION"), QStringLiteral("NO"));
  poner(QStringLiteral("AGENTE_RETPERC_UN_1"), QStringLiteral("SI"));
  EXPECT_FALSE(EsAgenteRetPerc());
}

TEST_P(CfgMasUsadasTest, AlicuotasConfiguradas) {
  poner(QStringLiteral("PIVA"), QStringLiteral("21"));
  poner(QStringLiteral("PIVADIF2"), QStringLiteral("10.5"));
  EXPECT_TRUE(EsAlicuotaIVAConfigurada(21.0f));
  EXPECT_TRUE(EsAlicuotaIVAConfigurada(10.5f));
  EXPECT_FALSE(EsAlicuotaIVAConfigurada(27.0f));
}

INSTANTIATE_TEST_SUITE_P(Motores, CfgMasUsadasTest, KT_MOTORES);

}  // namespace
