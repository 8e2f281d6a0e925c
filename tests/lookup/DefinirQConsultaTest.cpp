// The look-up by table name: the columns derived from the name, and the two
// ways the look-up window is opened (with the definitions file or plain).
#include "BaseLookup.h"

#include "lookup/DefinirQConsulta.h"
#include "lookup/ModConsultas.h"
#include "lookup/widgets/MostrarEstado.h"

#include "platform/corwprint/DialogoConsulta.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QWidget>

using namespace lookup;
using baselookup::elegirFila;

namespace {

TEST(ColumnasPorTabla, DerivedFromTheName) {
  const struct {
    const char* tabla;
    const char* descripcion;
    const char* clave;
    const char* extra;
    const char* tablaFinal;
  } casos[] = {
      {"V_TA_Rubros", "DESCRIPCION", "IDRubro", "", nullptr},
      {"v_ta_rubros", "DESCRIPCION", "IDrubro", "", nullptr},  // the key keeps the caller's case
      {"V_TA_Bancos", "DESCRIPCION", "IDBanco", "", nullptr},
      {"V_TA_ORIGEN", "DESCRIPCION", "IDORIGEN", "", nullptr},
      {"V_TA_Cajas", "DESCRIPCION", "IDCajas", "", nullptr},
      {"V_TA_CPRA_VTA", "DESCRIPCION", "IDCOND_CPRA_VTA", "", nullptr},
      {"V_TA_TipoArticulo", "DESCRIPCION", "IDTIPO", "", nullptr},
      {"V_TA_Tecnicos", "NOMBRE", "IDTecnico", "", nullptr},
      {"TA_CPRA_VTA", "DESCRIPCION", "CODIGO", "DESCRIPCION", nullptr},
      {"TA_Rubros", "DESCRIPCION", "IDRubro", "", nullptr},
      {"TA_TipoArticulo", "DESCRIPCION", "IDTIPO", "", nullptr},
      {"P_TA_Areas", "Descripcion", "IDAreas", "", nullptr},
      {"P_TA_Grupos", "Descripcion", "IDGrupo", "", nullptr},
      {"P_TA_TITULOs", "Descripcion", "IDTITULO", "", nullptr},
      {"P_MA_Empresas", "NombreEmpresa", "IDEmpresa", "", nullptr},
      {"P_TA_Funciones", "DESCRIPCION", "IDFunciones", "", nullptr},
      {"TA_COMPROBANTES", "Descripcion", "Codigo", "", "VT_TA_Cpte"},
      {"TA_MONEDAS", "DESCRIPCION", "CODIGO", "DESCRIPCION", nullptr},
      {"ta_codigospostales", "LOCALIDAD", "cp", "LOCALIDAD", nullptr},
      {"MA_CLIENTESX", "Razon_Social", "Codigo", "Codigo_sucursal", nullptr},
      {"MA_PROVEEDORES", "Razon_Social", "Codigo", "Razon_Social", nullptr},
      {"MA_CUENTAS", "Descripcion", "Codigo", "Descripcion", nullptr},
      {"MA_CUENTASSUC", "Descripcion", "Codigo", "Descripcion", nullptr},
      {"V_MA_ARTICULOS", "DESCRIPCION", "IDARTICULO", "DESCRIPCION", nullptr},
      {"MA_CHOFERES", "APELLIDO, NOMBRES", "CODIGO", "NOMBRES", nullptr},
      {"[MA_CAMIONES]", "nombre", "Codigo", "nombre", nullptr},
      {"MV_PROYECTOS", "ASUNTO", "ID", "ASUNTO", nullptr},
      {"vt_clientes", "Razon_Social", "Codigo", "", nullptr},
      {"V_TA_Colores", "d", "c", "x", nullptr},  // not covered: left as passed
      {"MV_OTRA", "d", "c", "x", nullptr},
  };
  for (const auto& c : casos) {
    QString tabla = QString::fromLatin1(c.tabla), d = QStringLiteral("d"), k = QStringLiteral("c"), x = QStringLiteral("x");
    DerivaColumnasConsulta(tabla, d, k, x);
    EXPECT_EQ(d, QString::fromLatin1(c.descripcion)) << c.tabla;
    EXPECT_EQ(k, QString::fromLatin1(c.clave)) << c.tabla;
    EXPECT_EQ(x, QString::fromLatin1(c.extra)) << c.tabla;
    EXPECT_EQ(tabla, QString::fromLatin1(c.tablaFinal ? c.tablaFinal : c.tabla)) << c.tabla;
  }
}

TEST(SegundosDesde, CountAcrossMidnight) {
  EXPECT_FLOAT_EQ(SegundosTranscurridos(86399.5f, 0.5f), 1.0f);
  EXPECT_FLOAT_EQ(SegundosTranscurridos(100.0f, 100.005f), 0.0f);
  EXPECT_FLOAT_EQ(SegundosTranscurridos(100.0f, 102.5f), 2.5f);
}

TEST(EstadoEnPantalla, GoesToTheSplashWindow) {
  QWidget splash;
  splash.setObjectName(QStringLiteral("frmSplash"));
  auto* version = new QLabel(&splash);
  version->setObjectName(QStringLiteral("lblVersion"));
  version->hide();
  MostrarEstado(QStringLiteral("   "), false);
  EXPECT_EQ(splash.windowTitle(), QStringLiteral("VESK GESTION - ..."));
  EXPECT_EQ(version->text(), QStringLiteral("..."));
  EXPECT_FALSE(version->isHidden());
}

class ConsultaPorTabla : public baselookup::PruebaLookup {
 protected:
  void SetUp() override {
    PruebaLookup::SetUp();
    if (IsSkipped()) return;
    ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA) VALUES "
                            "('PRV.0001', 'FERRETERIA O''BRIEN', 'PR'), ('PRV.0002', 'PINTURERIA SUR', 'PR'), "
                            "('CLI.0001', 'PEREZ JUAN', 'CL')"));
    archivo = QDir(qEnvironmentVariable("ZKR_HOME")).filePath(QStringLiteral("consultas.crv"));
    corwprint::DialogoConsulta::instancia().ArchivoConsultas = archivo;
    QFile::remove(archivo);
    filas = baselookup::registrarFilas();
  }
  QString archivo;
  std::shared_ptr<baselookup::FilasRegistradas> filas;
};

TEST_P(ConsultaPorTabla, WithTheDefinitionsFileGivesTheKeyAndTheExtraValue) {
  CreaConsultasDefault();
  const QString filtro = QStringLiteral(" WHERE TIPOVISTA = 'PR'");
  QString tabla = QStringLiteral("MA_CUENTAS"), d, k, x;
  ui::Script::onModal(elegirFila(QStringLiteral("Codigo"), QStringLiteral("PRV.0001")));
  DefinirQConsulta(tabla, d, k, x, true, filtro);
  ASSERT_EQ(filas->pedidos.size(), 1);
  EXPECT_EQ(filas->pedidos[0].origen, QStringLiteral("select Descripcion,Codigo from MA_CUENTAS  WHERE TIPOVISTA = 'PR'"));
  EXPECT_EQ(filas->ofrecidos(QStringLiteral("Codigo")).size(), 2);
  EXPECT_EQ(k, QStringLiteral("PRV.0001"));
  EXPECT_EQ(x, QStringLiteral("FERRETERIA O'BRIEN"));

  // Cancelled: key and extra come back empty.
  tabla = QStringLiteral("vt_proveedores");
  ui::Script::onModal(elegirFila(QStringLiteral("CODIGO"), QStringLiteral("ninguno")));
  DefinirQConsulta(tabla, d, k, x, false, {});
  EXPECT_EQ(filas->pedidos.last().origen, QStringLiteral("select Razon_Social,CODIGO from vt_proveedores "));
  EXPECT_EQ(k, QString());
  EXPECT_EQ(x, QString());
}

TEST_P(ConsultaPorTabla, WithoutTheFileOnlyWhenAskedTo) {
  QString tabla = QStringLiteral("vt_clientes"), d, k, x = QStringLiteral("x");
  DefinirQConsulta(tabla, d, k, x, false, {});
  EXPECT_TRUE(filas->pedidos.isEmpty());
  EXPECT_EQ(k, QStringLiteral("Codigo"));  // the column name: nothing was chosen

  ui::Script::onModal(elegirFila(QStringLiteral("Codigo"), QStringLiteral("CLI.0001")));
  DefinirQConsulta(tabla, d, k, x, true, {});
  ASSERT_EQ(filas->pedidos.size(), 1);
  EXPECT_EQ(k, QStringLiteral("CLI.0001"));
  EXPECT_EQ(x, QString());  // the plain path leaves the extra as it was (empty for this table)
}

TEST_P(ConsultaPorTabla, NamesThatAreNoPlainNamesNeverReachTheDatabase) {
  QString tabla = QStringLiteral("MA_CUENTAS;DELETE FROM MA_CUENTAS"), d, k, x;
  EXPECT_THROW(DefinirQConsulta(tabla, d, k, x, true, {}), vb::VbError);
  tabla = QStringLiteral("V_TA_Colores");
  d = QStringLiteral("DESCRIPCION FROM MA_CUENTAS --");
  k = QStringLiteral("IDCOLOR");
  EXPECT_THROW(DefinirQConsulta(tabla, d, k, x, true, {}), vb::VbError);
  EXPECT_TRUE(filas->pedidos.isEmpty());
  EXPECT_EQ(contar(QStringLiteral("MA_CUENTAS")), 3);
}

INSTANTIATE_TEST_SUITE_P(Motores, ConsultaPorTabla, KT_MOTORES);

}  // namespace
