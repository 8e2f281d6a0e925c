// Running statements and opening recordsets on SQLite and PostgreSQL: the
// exact texts sent, their effects, the marker and synonyms, failures, and the
// statement-by-statement runner of Oracle connections.
#include "DatosPrueba.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Recordset.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

namespace {

using datosprueba::PruebaBase;

class EjecucionTest : public PruebaBase {
 protected:
  // Column values of a recordset's rows, joined by "|", rows by ",".
  static QString filas(ado::Recordset& rs) {
    QStringList salida;
    for (; !rs.Eof(); rs.MoveNext()) {
      QStringList columnas;
      for (long i = 0; i < rs.Fields().Count(); ++i) columnas << vb::Trim(rs(int(i)).Value().toString());
      salida << columnas.join(u'|');
    }
    return salida.join(u',');
  }
};

TEST_P(EjecucionTest, GuardaElTextoTalComoSeEscribioConApostrofos) {
  long filasAfectadas = 0;
  QString sql =
      QStringLiteral("INSERT INTO PRUEBA (ID, NOMBRE) VALUES (1, ") + db().SQLValue("O'Brien").toString() + u')';
  EXPECT_TRUE(db().EjecutaConsultaSQL(sql, &filasAfectadas));
  EXPECT_EQ(db().gCnn().Errors().Count(), 0);
  EXPECT_EQ(filasAfectadas, 1);
  EXPECT_EQ(sentencias(), QStringList{QStringLiteral("INSERT INTO PRUEBA (ID, NOMBRE) VALUES (1, 'O''Brien')")});
  EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM PRUEBA WHERE ID = 1")), QStringLiteral("O'Brien"));
}

TEST_P(EjecucionTest, CuentaLasFilasYDevuelveElRecordset) {
  long filasAfectadas = 0;
  EXPECT_TRUE(db().EjecutaConsultaSQL(QStringLiteral("UPDATE V_MA_ARTICULOS SET COSTO = 1"), &filasAfectadas));
  EXPECT_EQ(filasAfectadas, 4);
  ado::Recordset rs;
  EXPECT_TRUE(db().EjecutaConsultaSQL(QStringLiteral("SELECT CODIGO FROM MA_CUENTAS ORDER BY CODIGO"), nullptr, &rs));
  EXPECT_EQ(filas(rs), QStringLiteral("C1,RESERV"));
}

TEST_P(EjecucionTest, MarcadorYSinonimosAlEjecutar) {
  db().gEsAdmin = false;
  // An update on the accounts runs on the real table; only the marker goes.
  QString sql = QStringLiteral("UPDATE @admin_MA_CUENTAS SET RAZON_SOCIAL = 'X' WHERE CODIGO = 'RESERV'");
  EXPECT_TRUE(db().EjecutaConsultaSQL(sql));
  EXPECT_EQ(sql, QStringLiteral("UPDATE MA_CUENTAS SET RAZON_SOCIAL = 'X' WHERE CODIGO = 'RESERV'"));
  EXPECT_EQ(valor(QStringLiteral("SELECT RAZON_SOCIAL FROM MA_CUENTAS WHERE CODIGO = 'RESERV'")), QStringLiteral("X"));

  // A text holding CREATE and DROP reads the synonyms, unless it holds DELETE.
  QString ambas = QStringLiteral("SELECT CODIGO FROM MA_CUENTAS WHERE 'CREATE' <> 'DROP'");
  EXPECT_TRUE(db().EjecutaConsultaSQL(ambas));
  EXPECT_EQ(ambas, QStringLiteral("SELECT CODIGO FROM SS_MA_CUENTAS WHERE 'CREATE' <> 'DROP'"));
  EXPECT_EQ(db().gCnn().Errors().Count(), 0);
  QString conDelete = QStringLiteral("SELECT CODIGO FROM MA_CUENTAS WHERE 'CREATE' <> 'DROP' AND 'DELETE' <> ''");
  const QString original = conDelete;
  EXPECT_TRUE(db().EjecutaConsultaSQL(conDelete));
  EXPECT_EQ(conDelete, original);
}

TEST_P(EjecucionTest, UnFalloQuedaEnLaColeccionSinDialogo) {
  EXPECT_FALSE(db().EjecutaConsultaSQL(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO) VALUES ('C1')")));
  ASSERT_GE(db().gCnn().Errors().Count(), 1);
  EXPECT_EQ(db().gCnn().Errors().Item(0).NativeError, ado::native::kDuplicateKey);
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_P(EjecucionTest, ConLaConexionCerradaElFalloSeVeEnLaColeccion) {
  db().gCnn().Close();
  EXPECT_FALSE(db().EjecutaConsultaSQL(QStringLiteral("DELETE FROM PRUEBA")));
  ASSERT_EQ(db().gCnn().Errors().Count(), 1);
  EXPECT_EQ(db().gCnn().Errors().Item(0).Number, vb::errOperationNotAllowedClosed);
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_P(EjecucionTest, LaVarianteDelGrupoReabreLaConexionYCallaLosErroresComunes) {
  db().gCnn().Close();
  EXPECT_TRUE(db().EjecutaConsultaRSQL(QStringLiteral("INSERT INTO PRUEBA (ID, NOMBRE) VALUES (1, 'uno')")));
  EXPECT_EQ(db().gCnn().Errors().Count(), 0);
  EXPECT_EQ(contar(QStringLiteral("PRUEBA")), 1);
  EXPECT_FALSE(db().EjecutaConsultaRSQL(QStringLiteral("INSERT INTO PRUEBA (ID, NOMBRE) VALUES (1, 'otra vez')")));
  EXPECT_GE(db().gCnn().Errors().Count(), 1);
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_P(EjecucionTest, AbrirRecordsetLeeLosSinonimosSalvoAdministradores) {
  ado::Recordset rs;
  db().gEsAdmin = false;
  QString sql = QStringLiteral("SELECT CODIGO FROM MA_CUENTAS ORDER BY CODIGO");
  db().AbrirRecordset(sql, rs);
  EXPECT_EQ(sql, QStringLiteral("SELECT CODIGO FROM SS_MA_CUENTAS ORDER BY CODIGO"));
  EXPECT_EQ(filas(rs), QStringLiteral("C1"));
  EXPECT_EQ(rs.CursorLocation(), ado::adUseClient);

  // The same recordset is closed and opened again.
  db().gEsAdmin = true;
  db().AbrirRecordset(QStringLiteral("SELECT CODIGO FROM @Admin_MA_CUENTAS ORDER BY CODIGO"), rs);
  EXPECT_EQ(filas(rs), QStringLiteral("C1,RESERV"));
  EXPECT_EQ(sentencias(), (QStringList{QStringLiteral("SELECT CODIGO FROM SS_MA_CUENTAS ORDER BY CODIGO"),
                                       QStringLiteral("SELECT CODIGO FROM MA_CUENTAS ORDER BY CODIGO")}));
}

TEST_P(EjecucionTest, AbrirRecordsetInformaSuFalloYRepiteAPedido) {
  ado::Recordset rs;
  ui::Script::answer(ui::vbRetry);
  ui::Script::answer(ui::vbAbort);
  db().AbrirRecordset(QStringLiteral("SELECT * FROM NO_EXISTE"), rs);
  EXPECT_EQ(rs.State(), ado::adStateClosed);
  const auto& preguntas = ui::Script::asked();
  ASSERT_EQ(preguntas.size(), 2u);
  EXPECT_EQ(preguntas[0].title, QStringLiteral("Aviso al operador - AbrirRecordset"));
  EXPECT_TRUE(preguntas[0].prompt.startsWith(QStringLiteral("Ha ocurrido el Siguiente Error (-2147217865) ")));
  EXPECT_EQ(sentencias(),
            (QStringList{QStringLiteral("SELECT * FROM NO_EXISTE"), QStringLiteral("SELECT * FROM NO_EXISTE")}));
}

// A connection whose string names Oracle runs scripts statement by statement;
// the SQL of these statements is the same on every backend.
class ScriptOracleTest : public EjecucionTest {
 protected:
  void SetUp() override {
    EjecucionTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    db().gCnn().Close();
    db().gExtended = QStringLiteral("Workstation ID=ORACLE;");
    db().OpenServerADODB(false, 3, QString(), false, false);
    ASSERT_TRUE(db().gOpenFlag);
    sentencias();
  }
};

TEST_P(ScriptOracleTest, TransaccionYDosSentenciasSinCommit) {
  QString script = QStringLiteral(
      "BEGIN TRANSACTION \r\r INSERT INTO PRUEBA (ID, NOMBRE) VALUES (1, 'a')\rUPDATE PRUEBA SET NOMBRE = 'b' WHERE ID "
      "= 1\r");
  long filasAfectadas = 5;
  EXPECT_TRUE(db().EjecutaConsultaSQL(script, &filasAfectadas));
  EXPECT_EQ(db().gCnn().Errors().Count(), 0);
  EXPECT_EQ(sentencias(), (QStringList{QStringLiteral("INSERT INTO PRUEBA (ID, NOMBRE) VALUES (1, 'a')"),
                                       QStringLiteral("UPDATE PRUEBA SET NOMBRE = 'b' WHERE ID = 1")}));
  EXPECT_EQ(db().gCnn().TransactionLevel(), 1);
  EXPECT_EQ(filasAfectadas, 7);
  EXPECT_TRUE(script.isEmpty());
  EXPECT_TRUE(db().EjecutaConsultaSQL(QStringLiteral("COMMIT TRANSACTION")));
  EXPECT_EQ(db().gCnn().TransactionLevel(), 0);
  EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM PRUEBA WHERE ID = 1")), QStringLiteral("b"));
}

TEST_P(ScriptOracleTest, FiltraLaCondicionYCortaEnPalabrasClave) {
  EXPECT_TRUE(db().EjecutaConsultaSQL(
      QStringLiteral("SET NOCOUNT ON\r\nIF NOT EXISTS(SELECT * FROM PRUEBA WHERE ID = 7) "
                     "INSERT INTO PRUEBA (ID) VALUES (7)\r\nGO\r\n")));
  EXPECT_EQ(sentencias(), QStringList{QStringLiteral("INSERT INTO PRUEBA (ID) VALUES (7)")});

  // A keyword inside a quoted value cuts the statement there; the piece's
  // unpaired quote stops the run before anything is sent.
  QString cortada = QStringLiteral("INSERT INTO PRUEBA (ID, NOMBRE) VALUES (3, 'UPDATE X')");
  EXPECT_FALSE(db().EjecutaConsultaSQL(cortada));
  ASSERT_EQ(db().gCnn().Errors().Count(), 1);
  EXPECT_EQ(db().gCnn().Errors().Item(0).Number, vb::errInvalidProcCall);
  EXPECT_TRUE(sentencias().isEmpty());
  EXPECT_EQ(cortada, QStringLiteral("INSERT INTO PRUEBA (ID, NOMBRE) VALUES (3, 'UPDATE X')"));

  // A plain query holds no keyword: nothing runs.
  ado::Recordset rs;
  EXPECT_TRUE(db().EjecutaConsultaSQL(QStringLiteral("SELECT * FROM PRUEBA"), nullptr, &rs));
  EXPECT_TRUE(sentencias().isEmpty());
  EXPECT_EQ(rs.State(), ado::adStateClosed);
}

TEST_P(ScriptOracleTest, AbrirRecordsetTraduceSalvoQueSeLoImpida) {
  ado::Recordset rs;
  QString sql = QStringLiteral("SELECT TOP 1 CODIGO FROM MA_CUENTAS ORDER BY CODIGO");
  ui::Script::answer(ui::vbAbort);  // ROWNUM means nothing here
  db().AbrirRecordset(sql, rs);
  EXPECT_EQ(sql, QStringLiteral("SELECT TOP 1 CODIGO FROM MA_CUENTAS ORDER BY CODIGO"));
  db().AbrirRecordset(sql, rs, {}, 0, 1, -1, false);
  EXPECT_EQ(filas(rs), QStringLiteral("C1"));
  EXPECT_EQ(sentencias(),
            (QStringList{QStringLiteral("SELECT  CODIGO FROM MA_CUENTAS    WHERE ROWNUM <= 1  ORDER BY CODIGO"),
                         QStringLiteral("SELECT TOP 1 CODIGO FROM MA_CUENTAS ORDER BY CODIGO")}));
}

INSTANTIATE_TEST_SUITE_P(Motores, EjecucionTest, KT_MOTORES);
INSTANTIATE_TEST_SUITE_P(Motores, ScriptOracleTest, KT_MOTORES);

}  // namespace
