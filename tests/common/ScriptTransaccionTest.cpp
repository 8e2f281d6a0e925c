// The statement list runs in the connection's one transaction scope on SQLite
// and PostgreSQL: all of it or none of it, with the failed batch logged in
// AUX_ERR; inside a caller's scope it stands or falls with the caller's work.
#include "BaseComun.h"

#include "common/EstadoComun.h"
#include "common/SentenciaSQL.h"

#include "data/DB_Dll.h"
#include "data/Unidad.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/TransactionScope.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"

using namespace common;

namespace {

class ScriptTransaccion : public basecomun::PruebaBase {
 protected:
  void SetUp() override {
    basecomun::PruebaBase::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ejecutar(
        QStringLiteral("INSERT INTO V_TARIFARIOCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES ('   1', 'V', 'Minorista')"));
    sentencias();
  }

  // One header row as the builder writes it.
  void cabecera(QStringList& lista, const QString& id, const QString& nombre) {
    AgregaCampoValor(QStringLiteral("IDLISTA"), id, QStringLiteral("'"), true);
    AgregaCampoValor(QStringLiteral("TIPOLISTA"), QStringLiteral("V"), QStringLiteral("'"), false);
    AgregaCampoValor(QStringLiteral("NOMBRE"), nombre, QStringLiteral("'"), false);
    ArmaSentenciaSQL(estadoComun().gCamposSQL, lista, QStringLiteral("V_TARIFARIOCAB"), false, QString(), false);
  }

  struct Resultado {
    bool error = false;
    std::int32_t nativo = -99;
    QString script;
    QString texto;
  };
  Resultado correr(const QStringList& lista, bool silenciarDuplicado = false) {
    Resultado r;
    GActualizarDatoScript(lista, r.error, r.nativo, silenciarDuplicado, false, r.script, r.texto);
    return r;
  }
  QString nombres() {
    QStringList n;
    ado::Recordset rs = db().gCnn().Execute(QStringLiteral("SELECT NOMBRE FROM V_TARIFARIOCAB ORDER BY IDLISTA"));
    for (; !rs.Eof(); rs.MoveNext()) n << rs(0).Value().toString();
    return n.join(u'|');
  }
};

TEST_P(ScriptTransaccion, CommitsEveryStatementOfTheListAsOneBatch) {
  QStringList lista{QString()};
  cabecera(lista, QStringLiteral("   2"), QStringLiteral("O'Brien"));
  lista << QStringLiteral("   ");  // blank elements are skipped
  AgregaCampoValor(QStringLiteral("NOMBRE"), QStringLiteral("Mayorista"), QStringLiteral("'"), true);
  ArmaSentenciaSQL(estadoComun().gCamposSQL, lista, QStringLiteral("V_TARIFARIOCAB"), true,
                   QStringLiteral("IDLISTA = '   1'"), false);

  const Resultado r = correr(lista);

  const QString insert =
      QStringLiteral("INSERT INTO V_TARIFARIOCAB (IDLISTA,TIPOLISTA,NOMBRE) VALUES ('   2','V','O''Brien')");
  const QString update = QStringLiteral("UPDATE V_TARIFARIOCAB SET NOMBRE = 'Mayorista'  WHERE IDLISTA = '   1'");
  const QString lote = QStringLiteral("BEGIN TRANSACTION \r\r\r") + insert + u'\r' + update + u'\r';
  // The statements go one by one; the transaction is the scope's, not a text's.
  EXPECT_EQ(sentencias(), QStringList({insert, update}));
  EXPECT_FALSE(r.error);
  EXPECT_EQ(r.nativo, 0);
  EXPECT_EQ(r.script, lote);
  EXPECT_EQ(nombres(), QStringLiteral("Mayorista|O'Brien"));
  EXPECT_EQ(contar(QStringLiteral("AUX_ERR")), 0);
  EXPECT_EQ(db().gCnn().TransactionLevel(), 0);
}

TEST_P(ScriptTransaccion, OneFailingStatementLeavesTheTablesAsTheyWereAndOneErrorRow) {
  QStringList lista{QString()};
  cabecera(lista, QStringLiteral("   2"), QStringLiteral("Nueva"));
  cabecera(lista, QStringLiteral("   1"), QStringLiteral("Repetida"));  // duplicate key
  const QString cambio = QStringLiteral("UPDATE V_TARIFARIOCAB SET NOMBRE = 'Cambiada' WHERE IDLISTA = '   1'");
  lista << cambio;
  const QString antes = nombres();
  sentencias();

  const Resultado r = correr(lista);

  EXPECT_TRUE(r.error);
  EXPECT_EQ(r.nativo, 2627);
  EXPECT_EQ(nombres(), antes);
  EXPECT_TRUE(r.script.startsWith(QStringLiteral("BEGIN TRANSACTION \r\r\rINSERT INTO V_TARIFARIOCAB")));
  EXPECT_TRUE(r.script.endsWith(cambio + u'\r'));
  // The statement after the failed one is not sent: the transaction could not commit it.
  const QStringList log = sentencias();
  ASSERT_GE(log.size(), 2);
  EXPECT_TRUE(log[1].contains(QStringLiteral("'Repetida'"))) << log[1].toStdString();
  EXPECT_FALSE(log.contains(cambio));

  ASSERT_EQ(contar(QStringLiteral("AUX_ERR")), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT PROCESO FROM AUX_ERR")), vb::App::EXEName());
  EXPECT_EQ(valor(QStringLiteral("SELECT ERROR FROM AUX_ERR")), QStringLiteral("2627"));
  EXPECT_EQ(valor(QStringLiteral("SELECT SQL FROM AUX_ERR")), r.script);
  EXPECT_TRUE(valor(QStringLiteral("SELECT DESCRIPCION FROM AUX_ERR")).startsWith(QStringLiteral("2627 : ")));
  EXPECT_TRUE(r.texto.startsWith(QStringLiteral("2627 : ")));
  EXPECT_TRUE(r.texto.endsWith(QStringLiteral("\r\n")));

  EXPECT_TRUE(ui::Script::asked().empty());
  EXPECT_EQ(db().gCnn().Errors().Count(), 0);
  EXPECT_EQ(db().gCnn().TransactionLevel(), 0);
}

// The runner shows nothing, inside a caller's transaction or not: the error
// lines come back for the caller to show in the runner's box once its
// transaction is over; a silenced duplicate key has none to show.
TEST_P(ScriptTransaccion, TheRunnerShowsNothingAndHandsItsBoxToTheCaller) {
  for (const bool llamador : {false, true}) {
    SCOPED_TRACE(llamador ? "inside a caller's scope" : "alone");
    ui::Script::clear();
    std::optional<ado::TransactionScope> tx;
    if (llamador) tx.emplace(db().gCnn());
    QStringList lista{QString()};
    cabecera(lista, QStringLiteral("   1"), QStringLiteral("Repetida"));
    const ResultadoScript r = EjecutaScript(lista, false, false, true);
    ASSERT_TRUE(r.error.has_value());
    EXPECT_TRUE(ui::Script::asked().empty());
    EXPECT_TRUE(r.aviso.startsWith(QStringLiteral("2627 : "))) << r.aviso.toStdString();
    EXPECT_EQ(r.aviso, r.textoError);
    tx.reset();
    MuestraAvisoScript(r.aviso);
    ASSERT_EQ(ui::Script::asked().size(), 1u);
    EXPECT_EQ(ui::Script::asked()[0].title, QStringLiteral("Aviso al Operador!"));
    EXPECT_EQ(ui::Script::asked()[0].prompt, r.aviso);
    EXPECT_EQ(ui::Script::asked()[0].buttons, ui::vbCritical);
  }
  ui::Script::clear();
  QStringList lista{QString()};
  cabecera(lista, QStringLiteral("   1"), QStringLiteral("Repetida"));
  const ResultadoScript callado = EjecutaScript(lista, true, false, true);
  EXPECT_TRUE(callado.error.has_value());
  EXPECT_TRUE(callado.aviso.isEmpty());
  const ResultadoScript sinAviso = EjecutaScript(lista, false, false, false);
  EXPECT_TRUE(sinAviso.aviso.isEmpty());
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_P(ScriptTransaccion, QuietDuplicateKeyShowsNothingAndHandsBackTheFirstDescription) {
  QStringList lista{QString()};
  cabecera(lista, QStringLiteral("   1"), QStringLiteral("Repetida"));

  const Resultado r = correr(lista, true);

  EXPECT_TRUE(r.error);
  EXPECT_EQ(r.nativo, 2627);
  EXPECT_FALSE(r.texto.isEmpty());
  EXPECT_FALSE(r.texto.startsWith(QStringLiteral("2627 : ")));
  EXPECT_TRUE(ui::Script::asked().empty());
  EXPECT_EQ(contar(QStringLiteral("AUX_ERR")), 1);
  EXPECT_EQ(nombres(), QStringLiteral("Minorista"));
}

TEST_P(ScriptTransaccion, ABlankListRunsNothing) {
  const Resultado r = correr(QStringList{QString(), QStringLiteral("  "), QString()});
  EXPECT_FALSE(r.error);
  EXPECT_EQ(r.nativo, -99);  // untouched
  EXPECT_TRUE(r.script.isEmpty());
  EXPECT_TRUE(sentencias().isEmpty());
}

TEST_P(ScriptTransaccion, ACommitTheServerRefusesIsAFailureWithNothingWritten) {
  if (!esPg()) GTEST_SKIP() << "checks deferred to the commit are a PostgreSQL case";
  QString error;
  ASSERT_TRUE(ejecutarPg(QStringLiteral("DROP TABLE IF EXISTS diferida; CREATE TABLE diferida (id int, "
                                        "CONSTRAINT diferida_u UNIQUE (id) DEFERRABLE INITIALLY DEFERRED)"),
                         &error))
      << error.toStdString();
  const Resultado r = correr(QStringList{QStringLiteral("INSERT INTO diferida (id) VALUES (1)"),
                                         QStringLiteral("INSERT INTO diferida (id) VALUES (1)")});
  EXPECT_TRUE(r.error);
  EXPECT_EQ(r.nativo, 2627);
  EXPECT_EQ(contar(QStringLiteral("diferida")), 0);
  EXPECT_EQ(contar(QStringLiteral("AUX_ERR")), 1);
  EXPECT_EQ(db().gCnn().TransactionLevel(), 0);
  ejecutarPg(QStringLiteral("DROP TABLE diferida"));
}

TEST_P(ScriptTransaccion, TheOutcomeCarriesTheErrorOfTheFailedStatement) {
  QStringList lista{QString()};
  cabecera(lista, QStringLiteral("   2"), QStringLiteral("Nueva"));
  lista << QStringLiteral("UPDATE V_TARIFARIOCAB SET TIPOLISTA = NULL WHERE IDLISTA = '   1'");  // NOT NULL column
  cabecera(lista, QStringLiteral("   3"), QStringLiteral("Otra"));

  const ResultadoScript r = EjecutaScript(lista, false, false, false);

  ASSERT_TRUE(r.error.has_value());
  EXPECT_EQ(r.error->NativeError, 515);
  EXPECT_FALSE(r.error->Description.isEmpty());
  EXPECT_TRUE(r.textoError.startsWith(QStringLiteral("515 : ")));
  EXPECT_TRUE(r.script.startsWith(QStringLiteral("BEGIN TRANSACTION \r\r\r")));
  EXPECT_EQ(nombres(), QStringLiteral("Minorista"));
  EXPECT_EQ(contar(QStringLiteral("AUX_ERR")), 1);
  EXPECT_TRUE(ui::Script::asked().empty());  // not asked to show it
  EXPECT_EQ(db().gCnn().TransactionLevel(), 0);

  const ResultadoScript bien = EjecutaScript(QStringList{QStringLiteral(
                                                 "UPDATE V_TARIFARIOCAB SET NOMBRE = 'Otra' WHERE IDLISTA = '   1'")},
                                             false, false, false);
  EXPECT_FALSE(bien.error.has_value());
  EXPECT_TRUE(bien.textoError.isEmpty());
  EXPECT_EQ(nombres(), QStringLiteral("Otra"));
}

// Inside a caller's scope the script joins it: its rows stand or fall with
// the caller's commit or rollback.
TEST_P(ScriptTransaccion, InsideACallersScopeTheScriptJoinsIt) {
  for (const bool confirma : {false, true}) {
    SCOPED_TRACE(confirma ? "commit" : "rollback");
    ejecutar(QStringLiteral("DELETE FROM V_TARIFARIOCAB WHERE IDLISTA <> '   1'"));
    {
      ado::TransactionScope tx(db().gCnn());
      ejecutar(QStringLiteral("UPDATE V_TARIFARIOCAB SET NOMBRE = 'Del llamador' WHERE IDLISTA = '   1'"));
      QStringList lista{QString()};
      cabecera(lista, QStringLiteral("   2"), QStringLiteral("Del script"));
      const ResultadoScript r = EjecutaScript(lista, false, false, true);
      EXPECT_FALSE(r.error.has_value());
      EXPECT_EQ(db().gCnn().TransactionLevel(), 1);  // still the caller's, uncommitted
      if (confirma) tx.commit();
    }
    EXPECT_EQ(nombres(), confirma ? QStringLiteral("Del llamador|Del script") : QStringLiteral("Minorista"));
    ejecutar(QStringLiteral("UPDATE V_TARIFARIOCAB SET NOMBRE = 'Minorista' WHERE IDLISTA = '   1'"));
  }
}

// A failed script inside a save leaves the save's transaction to the unit
// that opened it: nothing the caller did before or after it is committed,
// nothing runs outside a transaction meanwhile, and the failed batch is
// logged once the unit has rolled back.
TEST_P(ScriptTransaccion, AFailureInsideAUnitLeavesTheTransactionToTheUnit) {
  ResultadoScript r;
  int nivelTrasElScript = -1;
  trabajo::Unidad unidad(db());
  const trabajo::Resultado hecho = unidad.Correr([&](trabajo::Unidad& u) {
    u.Ejecutar(QStringLiteral("UPDATE V_TARIFARIOCAB SET NOMBRE = 'Del llamador' WHERE IDLISTA = '   1'"));
    QStringList lista{QString()};
    cabecera(lista, QStringLiteral("   2"), QStringLiteral("Nueva"));
    cabecera(lista, QStringLiteral("   1"), QStringLiteral("Repetida"));
    r = EjecutaScript(lista, true, false, true);
    nivelTrasElScript = static_cast<int>(db().gCnn().TransactionLevel());
    // Not yet: a row written now would go with the rollback.
    EXPECT_EQ(contar(QStringLiteral("AUX_ERR")), 0);
    if (r.error) u.Rechazar(QStringLiteral("No se grabó"));
  });

  ASSERT_TRUE(r.error.has_value());
  EXPECT_EQ(r.error->NativeError, 2627);
  EXPECT_EQ(nivelTrasElScript, 1);
  EXPECT_FALSE(hecho.hecho);
  EXPECT_EQ(db().gCnn().TransactionLevel(), 0);
  EXPECT_EQ(nombres(), QStringLiteral("Minorista"));
  EXPECT_EQ(contar(QStringLiteral("AUX_ERR")), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT SQL FROM AUX_ERR")), r.script);
}

TEST_P(ScriptTransaccion, TypedPairsFollowTheColumnsOfTheTable) {
  ado::Recordset rs;
  db().AbrirRecordset(QStringLiteral("SELECT * FROM V_TARIFARIO WHERE 1 = 0"), rs);
  struct Caso {
    const char* campo;
    const char* valor;
    const char* literal;
  };
  const Caso casos[] = {
      {"[IDLISTA]", "12", "'  12'"},                    // short text: a code of digits right-aligned
      {"IDARTICULO", " A1 ", "' A1 '"},                 // short text, not only digits: as it is
      {"DESCRIPCIONARTICULO", "  Tornillo  ", "'Tornillo'"},  // long text: trimmed
      {"NOMBRE", "   ", "Null"},                              // blank text
      {"COSTO", "10,50", "10.5"},                             // amounts with "." and no quotes
      {"UTILIDAD", "1234.5", "1234.5"},
      {"CONIVA", "SI", "'1'"},
      {"ACTUALIZABASE", "no", "'0'"},
      {"FHOFERTADESDE", "31/12/2024", "'31/12/2024'"},
      {"FHOFERTAHASTA", "mañana", "Null"},
  };
  bool primero = true;
  for (const Caso& c : casos) {
    AgregaCampoSegunTipo(rs, QString::fromUtf8(c.campo), QString::fromUtf8(c.valor), primero);
    primero = false;
    EXPECT_EQ(estadoComun().gCamposSQL->back().Valor, QString::fromUtf8(c.literal)) << c.campo;
  }
  QStringList lista;
  ArmaSentenciaSQL(estadoComun().gCamposSQL, lista, QStringLiteral("V_TARIFARIO"), false, QString(), false);
  const Resultado r = correr(lista);
  ASSERT_FALSE(r.error) << r.texto.toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT IDLISTA FROM V_TARIFARIO")), QStringLiteral("  12"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COSTO FROM V_TARIFARIO")).toDouble(), 10.5);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE CONIVA = 1 AND ACTUALIZABASE = 0")),
            QStringLiteral("1"));
  EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM V_TARIFARIO")), QStringLiteral("NULL"));
  EXPECT_EQ(valor(QStringLiteral("SELECT FHOFERTAHASTA FROM V_TARIFARIO")), QStringLiteral("NULL"));

  // The read's columns, kept once the read is closed, type the same; a
  // column they lack is refused.
  const ColumnasTabla columnas(rs);
  rs.Close();
  for (const Caso& c : casos) {
    AgregaCampoSegunTipo(columnas, QString::fromUtf8(c.campo), QString::fromUtf8(c.valor), true);
    EXPECT_EQ(estadoComun().gCamposSQL->back().Valor, QString::fromUtf8(c.literal)) << "kept columns: " << c.campo;
  }
  EXPECT_THROW(AgregaCampoSegunTipo(columnas, QStringLiteral("NOESCOLUMNA"), QStringLiteral("1"), true), vb::VbError);
}

TEST_P(ScriptTransaccion, AsignaCampoStoresTheSameTypingIntoARow) {
  ado::Recordset rs;
  db().AbrirRecordset(QStringLiteral("SELECT * FROM V_TARIFARIO"), rs, {}, ado::adOpenDynamic, ado::adLockOptimistic);
  rs.AddNew();
  AsignaCampo(rs, QStringLiteral("[IDLISTA]"), QStringLiteral("7"));
  AsignaCampo(rs, QStringLiteral("TIPOLISTA"), QStringLiteral("V"));
  AsignaCampo(rs, QStringLiteral("IDARTICULO"), QStringLiteral("   "));
  AsignaCampo(rs, QStringLiteral("DESCRIPCIONARTICULO"), QStringLiteral("  Tuerca "));
  AsignaCampo(rs, QStringLiteral("PRECIO1"), QStringLiteral("1.234,56"));
  AsignaCampo(rs, QStringLiteral("CONIVA"), QStringLiteral("S"));
  AsignaCampo(rs, QStringLiteral("FHOFERTADESDE"), QStringLiteral("no es fecha"));
  EXPECT_TRUE(rs(QStringLiteral("IDARTICULO")).Value().isNull());  // blank text: Null
  rs(QStringLiteral("IDARTICULO")).setValue(vb::Variant(QStringLiteral("X")));
  rs.Update();
  db().CierraRecordset(rs);
  EXPECT_EQ(valor(QStringLiteral("SELECT IDLISTA FROM V_TARIFARIO")), QStringLiteral("   7"));
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCIONARTICULO FROM V_TARIFARIO")), QStringLiteral("Tuerca"));
  EXPECT_EQ(valor(QStringLiteral("SELECT PRECIO1 FROM V_TARIFARIO")).toDouble(), 1234.56);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE CONIVA = 1")), QStringLiteral("1"));
  EXPECT_EQ(valor(QStringLiteral("SELECT FHOFERTADESDE FROM V_TARIFARIO")), QStringLiteral("NULL"));
}

INSTANTIATE_TEST_SUITE_P(Motores, ScriptTransaccion, KT_MOTORES);

}  // namespace
