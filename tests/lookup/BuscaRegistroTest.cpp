// Row, account and client/supplier look-ups on SQLite and PostgreSQL.
#include "BaseLookup.h"

#include "lookup/BuscaRegistro.h"

#include "config/EstadoConfig.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/interaction/MsgBox.h"

using namespace lookup;

namespace {

class BusquedaFila : public baselookup::PruebaLookup {
 protected:
  void SetUp() override {
    PruebaLookup::SetUp();
    if (IsSkipped()) return;
    ejecutar(QStringLiteral(
        "INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, TIPOVISTA) VALUES "
        "('PRV.0001', 'P1', 'FERRETERIA O''BRIEN', 'PR'), ('CLI.0001', 'C1', 'PEREZ JUAN', 'CL'), "
        "('CLI.0009', NULL, 'CUENTA SIN VISTA', NULL), ('1.1.01', 'EF', '  CAJA  ', NULL)"));
    ejecutar(QStringLiteral("INSERT INTO MA_CUENTASSUC (CODIGO, SUCURSAL, DESCRIPCION) VALUES ('CLI.0001', 2, 'NORTE'), "
                            "('CLI.0001', 12, 'SUR')"));
    estadoConfig().gTituloClientes = QStringLiteral("CLIENTES");
    ui::Script::clear();
  }
  QString columnaDe(const ado::Recordset& rs, const char* columna) { return rs(columna).Value().toString(); }
};

TEST_P(BusquedaFila, ByColumnFollowsTheDataType) {
  const struct {
    const char* tabla;
    const char* valor;
    const char* campo;
    int tipo;
    bool encontrado;
  } casos[] = {
      {"MA_CUENTAS", "CAJA", "DESCRIPCION", 8, true},  // stored with blanks around it
      {"MA_CUENTAS", " CAJA", "DESCRIPCION", 8, false},  // the given value is not trimmed
      {"MA_CUENTAS", "FERRETERIA O'BRIEN", "DESCRIPCION", 8, true},
      {"ma_cuentassuc", "12abc", "SUCURSAL", 3, true},  // the leading digits
      {"ma_cuentassuc", "abc", "SUCURSAL", 3, false},   // no number: 0
      {"ma_cuentassuc", "2", "SUCURSAL", 5, true},
      {"ma_cuentassuc", "NORTE", "DESCRIPCION", 200, true},  // another type: a text stays a literal
  };
  for (const auto& c : casos) {
    ado::Recordset rs;
    EXPECT_EQ(BuscaRegistro(QString::fromLatin1(c.tabla), QString::fromLatin1(c.valor), QString::fromLatin1(c.campo), &rs,
                            c.tipo),
              c.encontrado)
        << c.valor;
    EXPECT_EQ(rs.State(), ado::adStateOpen) << c.valor;
  }
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

TEST_P(BusquedaFila, ByConditionAndItsFailures) {
  ado::Recordset rs;
  EXPECT_TRUE(BuscaRegistro(QStringLiteral("MA_CUENTAS"), {}, {}, &rs, 8, QStringLiteral("TIPOVISTA = 'PR'")));
  EXPECT_EQ(columnaDe(rs, "CODIGO"), QStringLiteral("PRV.0001"));
  EXPECT_TRUE(BuscaRegistro(QStringLiteral("MA_CUENTAS"), {}, {}, nullptr, 8, QStringLiteral(" WHERE TIPOVISTA = 'CL'")));

  // "WHERE" without the blank before it gets a second one: the statement fails and says so.
  ui::Script::answer(ui::vbAbort);
  EXPECT_FALSE(BuscaRegistro(QStringLiteral("MA_CUENTAS"), {}, {}, &rs, 8, QStringLiteral("WHERE TIPOVISTA = 'CL'")));
  // A table name that is no plain name never reaches the database.
  ui::Script::answer(ui::vbAbort);
  EXPECT_FALSE(BuscaRegistro(QStringLiteral("MA_CUENTAS; DELETE FROM MA_CUENTAS"), QStringLiteral("x"),
                             QStringLiteral("CODIGO")));
  ASSERT_EQ(ui::Script::asked().size(), 2u);
  for (const ui::Asked& a : ui::Script::asked()) {
    EXPECT_EQ(a.title, QStringLiteral("Aviso al Operador"));
    EXPECT_EQ(a.buttons, ui::vbAbortRetryIgnore | ui::vbCritical);
  }
  EXPECT_EQ(contar(QStringLiteral("MA_CUENTAS")), 4);
}

TEST_P(BusquedaFila, ClientsAndSuppliersByCodeBranchOrOptionalCode) {
  const struct {
    const char* tabla;
    const char* codigo;
    int sucursal;
    bool encontrado;
    const char* codigoFinal;
  } casos[] = {
      {"VT_PROVEEDORES", " PRV.0001 ", 0, true, " PRV.0001 "},  // by code: the argument stays as given
      {"vt_proveedores", "P1", 0, true, "PRV.0001"},            // by optional code: the main code comes back
      {"VT_PROVEEDORES", "C1", 0, false, "C1"},                 // a client is no supplier
      {"MA_CUENTASSUC", "EF", 0, true, "1.1.01"},               // read as MA_CUENTAS
      {"vt_clientes", "CLI.0001", 2, true, "CLI.0001"},         // branch 2 of the client
      {"vt_clientes", "C1", 2, false, "C1"},                    // branches only by main code
      {"vt_clientes", "CLI.0001", 3, false, "CLI.0001"},
  };
  for (const auto& c : casos) {
    QString codigo = QString::fromLatin1(c.codigo);
    ado::Recordset rs;
    EXPECT_EQ(ExisteCliPro(QString::fromLatin1(c.tabla), codigo, &rs, true, c.sucursal), c.encontrado) << c.codigo;
    EXPECT_EQ(codigo, QString::fromLatin1(c.codigoFinal)) << c.codigo;
  }
  ado::Recordset rs;
  QString codigo = QStringLiteral("CLI.0001");
  ASSERT_TRUE(ExisteCliPro(QStringLiteral("vt_clientes"), codigo, &rs, true, 12));
  EXPECT_EQ(columnaDe(rs, "DESCRIPCION"), QStringLiteral("SUR"));
}

TEST_P(BusquedaFila, AnAccountUnderTheClientsTitleIsFoundWithoutWriting) {
  ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA) VALUES ('CLI', 'TITULO', NULL)"));
  sentencias();
  for (const char* c : {"CLI.0009", "cli.0009"}) {
    QString codigo = QString::fromLatin1(c);
    ado::Recordset rs;
    EXPECT_TRUE(ExisteCliPro(QStringLiteral("vt_clientes"), codigo, &rs)) << c;
    EXPECT_EQ(columnaDe(rs, "DESCRIPCION"), QStringLiteral("CUENTA SIN VISTA"));
    EXPECT_EQ(codigo, QString::fromLatin1(c));
  }
  QString corto = QStringLiteral("CLI");  // three characters are never taken for a client
  EXPECT_FALSE(ExisteCliPro(QStringLiteral("vt_clientes"), corto));
  EXPECT_EQ(valor(QStringLiteral("SELECT TIPOVISTA FROM MA_CUENTAS WHERE CODIGO = 'CLI.0009'")), QStringLiteral("NULL"));
  for (const QString& s : sentencias()) EXPECT_FALSE(s.contains(QStringLiteral("UPDATE"), Qt::CaseInsensitive)) << s.toStdString();
}

TEST_P(BusquedaFila, AccountsByCodeOrOptionalCode) {
  const struct {
    const char* codigo;
    bool porOpcional;
    bool encontrado;
    const char* codigoFinal;
    bool porOpcionalFinal;
  } casos[] = {
      {"PRV.0001", false, true, "PRV.0001", false},
      {"prv.0001", false, true, "PRV.0001", false},  // the code as stored comes back
      {"EF", false, true, "1.1.01", true},           // found through the optional code
      {"EF", true, true, "1.1.01", true},
      {"1.1.01", true, true, "1.1.01", true},        // second try by code: not rewritten
      {"O'BRIEN", false, false, "O'BRIEN", false},
  };
  for (const auto& c : casos) {
    QString codigo = QString::fromLatin1(c.codigo);
    bool porOpcional = c.porOpcional;
    ado::Recordset rs;
    EXPECT_EQ(ExisteCuenta(codigo, &rs, true, &porOpcional), c.encontrado) << c.codigo;
    EXPECT_EQ(codigo, QString::fromLatin1(c.codigoFinal)) << c.codigo;
    EXPECT_EQ(porOpcional, c.porOpcionalFinal) << c.codigo;
  }
  EXPECT_TRUE(ui::Script::prompts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Motores, BusquedaFila, KT_MOTORES);

}  // namespace
