// Statement texts the data-access object builds without a database: SQL
// literals, Oracle forms, restricted synonyms, object names and field types.
#include "DatosPrueba.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/vb/DateTime.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// ---- SQLValue ---------------------------------------------------------------

struct CasoLiteral {
  const char* nombre;
  vb::Variant valor;
  const char* tipo;
  const char* esperado;
};

class SQLValueTest : public ::testing::TestWithParam<CasoLiteral> {};

// The same literal under any regional settings: SQL always takes a point.
TEST_P(SQLValueTest, EscribeElLiteral) {
  DB_Dll db;
  const CasoLiteral& c = GetParam();
  for (const QLocale& region : {QLocale::c(), QLocale(QLocale::Spanish, QLocale::Argentina)}) {
    SCOPED_TRACE(region.name().toStdString());
    vb::setNumberSeparators(vb::regionalSeparators(region));
    EXPECT_EQ(db.SQLValue(c.valor, QString::fromUtf8(c.tipo)).toString(), QString::fromUtf8(c.esperado));
    EXPECT_EQ(db.SQLValue2(c.valor, QString::fromUtf8(c.tipo)).toString(), QString::fromUtf8(c.esperado));
  }
  vb::setNumberSeparators({});
}

const CasoLiteral kLiterales[] = {
    {"Texto", vb::Variant("abc"), "'", "'abc'"},
    {"ApostrofoDuplicado", vb::Variant("O'Brien"), "'", "'O''Brien'"},
    {"DosApostrofos", vb::Variant("''"), "'", "''''''"},
    {"TextoVacio", vb::Variant(""), "'", "''"},
    {"Vacio", vb::Variant(), "'", "''"},
    {"VacioSinComillas", vb::Variant(), "", ""},
    {"NuloConComillas", vb::Variant::Null(), "'", "NULL"},
    {"NuloSinComillas", vb::Variant::Null(), "", "NULL"},
    {"NuloImporte", vb::Variant::Null(), "@", "0"},
    {"ImporteConComaDecimal", vb::Variant("1234,5"), "@", "1234.5"},
    {"ImporteConMiles", vb::Variant("1.234,56"), "@", "1234.56"},
    {"ImporteNumero", vb::Variant(1234.5), "@", "1234.5"},
    {"ImporteQueNoEsNumero", vb::Variant("abc"), "@", "0"},
    {"Fecha", vb::Variant(vb::Date::fromQDate(QDate(2024, 2, 1))), "'", "'01/02/2024'"},
    {"NumeroSinComillas", vb::Variant(std::int32_t(12)), "", "12"},
    {"DecimalEntreComillas", vb::Variant(0.5), "'", "'0.5'"},
    {"DecimalSinComillas", vb::Variant(-2.25), "", "-2.25"},
    {"MonedaSinComillas", vb::Variant(vb::Currency::fromRaw(12345)), "", "1.2345"},
    {"ImporteSinMiles", vb::Variant("1234.5"), "@", "1234.5"},
    {"OtroMarcadorNoCita", vb::Variant("a'b"), "#", "a'b"},
};

INSTANTIATE_TEST_SUITE_P(Casos, SQLValueTest, ::testing::ValuesIn(kLiterales),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---- ORACLE_Dicc ----------------------------------------------------------

struct CasoOracle {
  const char* nombre;
  const char* entrada;
  const char* esperado;
};

class OracleDiccTest : public ::testing::TestWithParam<CasoOracle> {};

TEST_P(OracleDiccTest, TraduceSobreOracle) {
  DB_Dll db;
  db.gConnString = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=VENTAS;User Id=VENTAS;Password=VENTAS;");
  EXPECT_EQ(db.ORACLE_Dicc(QString::fromUtf8(GetParam().entrada)), QString::fromUtf8(GetParam().esperado));
}

TEST_P(OracleDiccTest, NoTocaOtrasConexiones) {
  DB_Dll db;
  db.gConnString = QStringLiteral("PROVIDER=SQLOLEDB;Server=srv;Database =VENTAS;UId=VENTAS;Pwd=VENTAS;");
  EXPECT_EQ(db.ORACLE_Dicc(QString::fromUtf8(GetParam().entrada)), QString::fromUtf8(GetParam().entrada));
}

const CasoOracle kCasosOracle[] = {
    {"LenSolo", "len", "LENGTH"},
    {"OtraPalabraSola", "DUAL", "DUAL"},
    {"TopConWhereYOrderBy", "SELECT TOP 10 * FROM T WHERE A = 1 ORDER BY B",
     "SELECT  * FROM T WHERE A = 1    AND ROWNUM <= 10  ORDER BY B"},
    {"TopSinWhere", "SELECT TOP 5 CODIGO FROM T", "SELECT  CODIGO FROM T  WHERE ROWNUM <= 5  "},
    {"TopConGroupBy", "SELECT TOP 3 A, COUNT(*) FROM T GROUP BY A ORDER BY A",
     "SELECT  A, COUNT(*) FROM T    WHERE ROWNUM <= 3  GROUP BY A ORDER BY A "},
    {"LenConBlancos", "SELECT X FROM T WHERE LEN  (A) > 2", "SELECT X FROM T WHERE LENGTH(A) > 2"},
    {"Corchetes", "SELECT [Lista 1] FROM T", "SELECT \"Lista 1\" FROM T"},
    {"FechaLiteral", "SELECT * FROM T WHERE F >= '1/2/2024' AND C = 'ABC'",
     "SELECT * FROM T WHERE F >= TO_DATE('01/02/2024','DD/MM/YYYY') AND C = 'ABC'"},
    {"FechaYaEnvuelta", "SELECT * FROM T WHERE F = TO_DATE('01/02/2024','DD/MM/YYYY')",
     "SELECT * FROM T WHERE F = TO_DATE('01/02/2024','DD/MM/YYYY')"},
    {"Charindex", "SELECT CHARINDEX('a', X) FROM T", "SELECT InStr('a', X) FROM T"},
    {"ConvertirFechaEstilo103", "SELECT CONVERT(NVARCHAR,F,103) FROM T", "SELECT TO_CHAR(F,'DD/MM/YYYY') FROM T"},
    {"ConvertirEntero", "SELECT CONVERT(INT,X) FROM T", "SELECT TO_NUMBER(X) FROM T"},
    {"VaciosDespuesDeWhere", "UPDATE T SET A = '' WHERE B = '' AND C=''",
     "UPDATE T SET A = '' WHERE B  IS NULL  AND C IS NULL "},
    {"SubstringEIsnull", "SELECT SUBSTRING(A,1,2), ISNULL(B,0) FROM T", "SELECT SUBSTR(A,1,2), NVL(B,0) FROM T"},
};

INSTANTIATE_TEST_SUITE_P(Casos, OracleDiccTest, ::testing::ValuesIn(kCasosOracle),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(OracleDicc, ComillaSinParFallaConError5) {
  DB_Dll db;
  db.gConnString = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=V;");
  try {
    db.ORACLE_Dicc(QStringLiteral("SELECT * FROM T WHERE A = 'abc"));
    FAIL() << "se esperaba el error 5";
  } catch (const vb::VbError& e) {
    EXPECT_EQ(e.Number, vb::errInvalidProcCall);
  }
}

// ---- SS_TSinonimos ----------------------------------------------------------

struct CasoSinonimo {
  const char* nombre;
  bool administrador;
  bool confidencialidad;
  const char* entrada;
  const char* esperado;
};

class SinonimosTest : public ::testing::TestWithParam<CasoSinonimo> {};

TEST_P(SinonimosTest, Reescribe) {
  const CasoSinonimo& c = GetParam();
  sesion().gConfidencialidad = c.confidencialidad;
  DB_Dll db;
  db.gEsAdmin = c.administrador;
  EXPECT_EQ(db.SS_TSinonimos(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.esperado));
}

const CasoSinonimo kSinonimos[] = {
    {"AdministradorSoloQuitaMarcador", true, false, "SELECT * FROM @Admin_MA_CUENTAS, V_TA_CAJAS WHERE 1=1",
     "SELECT * FROM MA_CUENTAS, V_TA_CAJAS WHERE 1=1"},
    {"DosTablasRestringidas", false, false,
     "SELECT * FROM MA_CUENTAS INNER JOIN V_TA_CAJAS ON MA_CUENTAS.CAJA = V_TA_CAJAS.IDCAJA",
     "SELECT * FROM SS_MA_CUENTAS INNER JOIN SS_V_TA_CAJAS ON SS_MA_CUENTAS.CAJA = SS_V_TA_CAJAS.IDCAJA"},
    {"MarcadorAnteCuentas", false, false,
     "SELECT * FROM @Admin_MA_CUENTAS INNER JOIN V_TA_CAJAS ON MA_CUENTAS.CAJA = V_TA_CAJAS.IDCAJA",
     "SELECT * FROM MA_CUENTAS INNER JOIN SS_V_TA_CAJAS ON MA_CUENTAS.CAJA = SS_V_TA_CAJAS.IDCAJA"},
    {"MarcadorAnteCajasDaCuentasReales", false, false, "SELECT * FROM MA_CUENTAS , @Admin_V_TA_CAJAS WHERE 1=1",
     "SELECT * FROM MA_CUENTAS , V_TA_CAJAS WHERE 1=1"},
    {"MarcadorEnMinusculas", false, false, "select * from @admin_ma_cuentas where 1=1",
     "select * from MA_CUENTAS where 1=1"},
    {"AlFinalDelTextoNoSeToca", false, false, "SELECT * FROM MA_CUENTAS", "SELECT * FROM MA_CUENTAS"},
    {"AntesDeSaltoDeLineaNoSeToca", false, false, "SELECT * FROM MA_CUENTAS\r\nWHERE 1=1",
     "SELECT * FROM MA_CUENTAS\r\nWHERE 1=1"},
    {"ParentesisYComa", false, false, "SELECT (MA_CUENTAS.CODIGO),MA_CUENTAS.RAZON FROM (MA_CUENTAS )",
     "SELECT (SS_MA_CUENTAS.CODIGO),SS_MA_CUENTAS.RAZON FROM (SS_MA_CUENTAS )"},
    {"FormulaDeReporte", false, false, "{MA_CUENTAS.CODIGO} = 'C1'", "{SS_MA_CUENTAS.CODIGO} = 'C1'"},
    {"AsientosSinConfidencialidad", false, false, "SELECT * FROM MV_ASIENTOS INNER JOIN MA_CUENTAS ON 1=1",
     "SELECT * FROM MV_ASIENTOS INNER JOIN MA_CUENTAS ON 1=1"},
    {"AsientosConConfidencialidad", false, true, "SELECT * FROM MV_ASIENTOS INNER JOIN MA_CUENTAS ON 1=1",
     "SELECT * FROM SS_MV_ASIENTOS INNER JOIN SS_MA_CUENTAS ON 1=1"},
    {"DiarioYCentroDeCosto", false, false,
     "SELECT * FROM AC_CUENTASDIARIO A, AC_CUENTASDIARIO_CCOSTO B, V_TA_DEPOSITO D, V_TA_FAMILIAS F WHERE 1=1",
     "SELECT * FROM SS_AC_CUENTASDIARIO A, SS_AC_CUENTAS_DIARIO_CCOSTO B, SS_V_TA_DEPOSITO D, SS_V_TA_FAMILIAS F "
     "WHERE 1=1"},
};

INSTANTIATE_TEST_SUITE_P(Casos, SinonimosTest, ::testing::ValuesIn(kSinonimos),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---- object names and field types -------------------------------------------

TEST(NombresDeObjetos, Casos) {
  DB_Dll db;
  EXPECT_EQ(DB_Dll::AddBrackets(QStringLiteral("Lista 1")), QStringLiteral("[Lista 1]"));
  EXPECT_EQ(DB_Dll::AddBrackets(QStringLiteral("[Lista 1]")), QStringLiteral("[Lista 1]"));
  EXPECT_EQ(DB_Dll::AddBrackets(QStringLiteral("Lista")), QStringLiteral("Lista"));
  EXPECT_EQ(DB_Dll::StripConnect(QStringLiteral("tabla ->conexion")), QStringLiteral("tabla"));
  EXPECT_EQ(DB_Dll::StripBrackets(QStringLiteral("[Lista 1]")), QStringLiteral("Lista 1"));
  EXPECT_EQ(DB_Dll::StripFileName(QStringLiteral("C:\\datos\\base.mdb")), QStringLiteral("C:\\datos"));
  EXPECT_EQ(DB_Dll::StripFileName(QStringLiteral("base.mdb")), QString());
  EXPECT_THROW(DB_Dll::StripConnect(QStringLiteral("->x")), vb::VbError);
  EXPECT_THROW(DB_Dll::StripBrackets(QStringLiteral("[")), vb::VbError);

  QString sinPunto = QStringLiteral("TABLA");
  EXPECT_EQ(DB_Dll::StripOwner(sinPunto), QStringLiteral("TABLA"));
  QString conDueno = QStringLiteral("dbo.TABLA");
  EXPECT_EQ(DB_Dll::StripOwner(conDueno), QStringLiteral("TABLA"));
  EXPECT_EQ(conDueno, QStringLiteral("TABLA"));

  QString dosPuntos = QStringLiteral("base.dbo.TABLA");
  EXPECT_EQ(db.stSTF(dosPuntos, 0), QStringLiteral("dbo.TABLA"));
  EXPECT_EQ(dosPuntos, QStringLiteral("dbo.TABLA"));
  QString unPunto = QStringLiteral("dbo.TABLA");
  EXPECT_EQ(db.stSTF(unPunto, 0), QStringLiteral("dbo"));
  EXPECT_EQ(db.stSTF(unPunto, 1), QStringLiteral("TABLA"));
}

TEST(TiposDeCampo, Conjuntos) {
  EXPECT_TRUE(DB_Dll::adodate(135));
  EXPECT_TRUE(DB_Dll::adodate(vb::Variant("7")));
  EXPECT_FALSE(DB_Dll::adodate(8));
  EXPECT_TRUE(DB_Dll::ADOText(202));
  EXPECT_TRUE(DB_Dll::ADONumeric(131));
  EXPECT_FALSE(DB_Dll::ADONumeric(6));
  EXPECT_TRUE(DB_Dll::ADOCurrency(6));
  EXPECT_TRUE(DB_Dll::ADOBoolean(11));
  EXPECT_FALSE(DB_Dll::ADOBoolean(vb::Variant()));
  EXPECT_EQ(DB_Dll::ADOComilla(200), QStringLiteral("'"));
  EXPECT_EQ(DB_Dll::ADOComilla(133), QStringLiteral("'"));
  EXPECT_EQ(DB_Dll::ADOComilla(3), QString());
}

}  // namespace
