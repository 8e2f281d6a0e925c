// The statement builder's texts and the small SQL helpers, without a database.
#include "common/SentenciaSQL.h"

#include "common/EstadoComun.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

using namespace common;

namespace {

class Constructor : public ::testing::Test {
 protected:
  void SetUp() override { qputenv("TEMP", qgetenv("ZKR_HOME")); }
  ListaCamposSQL& campos() { return estadoComun().gCamposSQL; }
};

TEST_F(Constructor, UpdateAndInsertTextsFromTheSamePairs) {
  AgregaCampoValor(QStringLiteral("IDLISTA"), QStringLiteral("1"), QStringLiteral("'"), true);
  AgregaCampoValor(QStringLiteral("PRECIO1"), QStringLiteral("10.5"), QStringLiteral("@"), false);
  QStringList lista{QString()};
  QString condicion = QStringLiteral("ID = 7");
  ArmaSentenciaSQL(campos(), lista, QStringLiteral("V_TARIFARIO"), true, condicion, true);
  EXPECT_EQ(condicion, QStringLiteral(" WHERE ID = 7"));
  ArmaSentenciaSQL(campos(), lista, QStringLiteral("V_TARIFARIO"), false, QString(), false);

  EXPECT_EQ(lista,
            QStringList({QString(), QStringLiteral("UPDATE V_TARIFARIO SET IDLISTA = '1',PRECIO1 = 10.5  WHERE ID = 7"),
                         QString(), QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA,PRECIO1) VALUES ('1',10.5)"),
                         QString()}));
  // Not kept: one empty pair left.
  ASSERT_TRUE(campos().has_value());
  ASSERT_EQ(campos()->size(), 1u);
  EXPECT_TRUE(campos()->front().Campo.isEmpty());
}

TEST_F(Constructor, ConditionsAlreadyHoldingWhereAndEmptyConditions) {
  QStringList lista;
  AgregaCampoValor(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("@"), true);
  QString condicion = QStringLiteral("where ID = 1");
  ArmaSentenciaSQL(campos(), lista, QStringLiteral("T"), true, condicion, true);
  ArmaSentenciaSQL(campos(), lista, QStringLiteral("T"), true, QString(), true);
  EXPECT_EQ(lista.at(0), QStringLiteral("UPDATE T SET A = 1 where ID = 1"));
  EXPECT_EQ(lista.at(2), QStringLiteral("UPDATE T SET A = 1  WHERE "));  // no statement for every row
}

TEST_F(Constructor, ValuesBecomeLiteralsWithApostrophesEscaped) {
  struct Caso {
    const char* valor;
    const char* tipo;
    const char* literal;
  };
  const Caso casos[] = {
      {"O'Brien", "'", "'O''Brien'"},
      {"x'); DELETE FROM TA_USUARIOS; --", "'", "'x''); DELETE FROM TA_USUARIOS; --'"},
      {"null", "'", "Null"},
      {"NuLL", "@", "Null"},
      {"", "'", "''"},
      {"1.234,5", "@", "1234.5"},
      {"abc", "@", "0"},
      {"GETDATE()", "", "GETDATE()"},
  };
  for (const Caso& c : casos) {
    AgregaCampoValor(QStringLiteral("C"), QString::fromUtf8(c.valor), QString::fromUtf8(c.tipo), true);
    EXPECT_EQ(campos()->back().Valor, QString::fromUtf8(c.literal)) << c.valor;
  }
}

TEST_F(Constructor, AppendingToAnUnallocatedListRaisesSubscriptError) {
  try {
    AgregaCampoValor(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("'"), false);
    FAIL() << "expected error 9";
  } catch (const vb::VbError& e) {
    EXPECT_EQ(e.Number, vb::errSubscriptOutOfRange);
  }
  QString texto = QStringLiteral(" INSERT INTO T ");
  EXPECT_THROW(ArmaValuesSQL(texto, campos(), true), vb::VbError);
}

TEST_F(Constructor, ValuesListAndItsClearing) {
  AgregaCampoValor(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("'"), true);
  AgregaCampoValor(QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("@"), false);
  QString texto = QStringLiteral(" INSERT INTO T ");
  ArmaValuesSQL(texto, campos(), false);
  EXPECT_EQ(texto, QStringLiteral(" INSERT INTO T (A,B) VALUES ('x',2)"));
  EXPECT_TRUE(campos().has_value());
  ArmaValuesSQL(texto, campos(), true);
  EXPECT_FALSE(campos().has_value());
}

TEST_F(Constructor, ConditionOverAListOfValues) {
  struct Caso {
    QStringList valores;
    const char* comilla;
    bool nulo;
    bool omitir;
    const char* esperado;
  };
  const Caso casos[] = {
      {{"A", " ", "C"}, "'", false, true, " idarticulo ='A' OR  idarticulo ='C'"},
      {{" ", "B"}, "'", false, true, " idarticulo =' ' OR  idarticulo ='B'"},  // the first is never skipped
      {{"A", " "}, "'", true, false, " idarticulo ='A' OR  idarticulo =' ' OR  idarticulo  is null "},
      {{"D'Arc"}, "'", false, false, " idarticulo ='D''Arc'"},
      {{"1", "2"}, "", false, false, " idarticulo =1 OR  idarticulo =2"},
      {{}, "'", false, false, "1=1"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ArmaCondicionWhere(QStringLiteral(" idarticulo "), QStringLiteral("="), c.valores, QStringLiteral(" OR "),
                                 QString::fromUtf8(c.comilla), c.nulo, c.omitir),
              QString::fromUtf8(c.esperado));
}

TEST_F(Constructor, FirstRowsQueryInOracleForm) {
  const QString consulta = QStringLiteral("Select TOP 1 * from Control_Acceso");
  EXPECT_EQ(SqlTop(consulta), consulta);
  EXPECT_EQ(SqlTop(QStringLiteral("len")), QStringLiteral("len"));
  sesion().gDB().gCnn().setConnectionString(QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=X"));
  EXPECT_EQ(SqlTop(consulta), QStringLiteral("Select  *  from Control_Acceso WHERE ROWNUM <=  1 "));
  EXPECT_EQ(SqlTop(QStringLiteral("len")), QStringLiteral("LENGTH"));
  EXPECT_EQ(SqlTop(QStringLiteral("SUBSTR")), QStringLiteral("SUBSTR"));
  EXPECT_EQ(SqlTop(QStringLiteral("select * from t")), QStringLiteral("select * from t"));
}

TEST_F(Constructor, SearchInATextArray) {
  const QStringList lista{"uno", "DOS", "tres", "dos"};
  EXPECT_EQ(BuscaEnArreglo(lista, QStringLiteral("dos"), 0), 1);
  EXPECT_EQ(BuscaEnArreglo(lista, QStringLiteral("dos"), 2), 3);
  EXPECT_EQ(BuscaEnArreglo(lista, QStringLiteral("cuatro"), 0), -1);
  EXPECT_EQ(BuscaEnArreglo(lista, QStringLiteral("uno"), 9), -1);
}

TEST_F(Constructor, SaveErrorMessagesByError) {
  struct Caso {
    long numero;
    long nativo;  // 0: no provider error
    int respuesta;
    const char* titulo;
    int resultado;
  };
  const Caso casos[] = {
      {3421, 0, 0, "Error en conversion de datos", 0},
      {-2147217900, 1010, 0, "Error en conversion de datos ", 0},
      {-2147217900, 515, 0, "Error en conversion de datos - NULOS NO PERMITIDO", 0},
      {-2147217900, 2627, 0, "Clave Duplicada", 0},
      {-2147217900, 547, ui::vbIgnore, "", 5},
      {13, 0, ui::vbRetry, "", 4},
      {13, 0, ui::vbAbort, "", 3},
  };
  for (const Caso& c : casos) {
    ui::Script::clear();
    ado::Errors& errores = sesion().gDB().gCnn().Errors();
    errores.Clear();
    if (c.nativo) errores.Append(ado::Error{c.numero, QStringLiteral("fallo del proveedor"), {}, {}, c.nativo});
    if (c.respuesta) ui::Script::answer(c.respuesta);
    const int r = MensajeErrorADO(vb::VbError(c.numero, QStringLiteral("fallo")), vb::Variant(QStringLiteral("COSTO")));
    EXPECT_EQ(r, c.resultado) << c.nativo;
    ASSERT_EQ(ui::Script::asked().size(), 1u);
    const ui::Asked& a = ui::Script::asked()[0];
    if (*c.titulo) {
      EXPECT_EQ(a.title, QString::fromUtf8(c.titulo));
      EXPECT_EQ(errores.Count(), 0) << "errors explained to the user are cleared";
    } else {
      EXPECT_TRUE(a.prompt.startsWith(QStringLiteral("Ha ocurrido el Siguiente Error ("))) << a.prompt.toStdString();
      EXPECT_TRUE(a.title.contains(QStringLiteral("Actualizar Datos")));
    }
  }
  ui::Script::clear();
  MensajeErrorADO(vb::VbError(3421), vb::Variant(QStringLiteral("COSTO")));
  EXPECT_EQ(ui::Script::asked()[0].prompt,
            QStringLiteral("Verifique las siguientes opciones: \r\n\r\n1) Ha ingresado letras donde debe ingresar "
                           "numeros\r\n\r\n2) Debe ingresar una fecha y el formato es incorrecto\r\n\r\nEn el campo: "
                           "COSTO"));
  ui::Script::clear();
  sesion().gDB().gCnn().Errors().Append(ado::Error{1, QStringLiteral("clave repetida"), {}, {}, 2627});
  MensajeErrorADO(vb::VbError(1), vb::Variant());
  EXPECT_EQ(ui::Script::asked()[0].prompt,
            QStringLiteral("Descripcion del Error: 2627 - clave repetida\r\n\r\nLa grabacion se ha cancelado... "
                           "Cambie el campo principal e intente grabar nuevamente"));
}

}  // namespace
