// The look-up window's rows come from the session's database: the statement
// each request runs, the rows it gives, the synonyms for users who are not
// administrators, and a refused or failing source.
#include "DatosPrueba.h"
#include "data/DB_Dll.h"
#include "data/ProveedorConsultaBD.h"

#include "platform/corwprint/DialogoConsulta.h"
#include "platform/interaction/MsgBox.h"

#include <QDialog>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using corwprint::PedidoConsulta;
using datosprueba::PruebaBase;

PedidoConsulta pedido(const QString& origen, const QString& condicion = {}) {
  PedidoConsulta p;
  p.origen = origen;
  p.textos = {QString(), QString(), condicion, QString()};
  return p;
}

TEST(ProveedorConsultaBDSentencia, SelectAsWrittenTableWithItsConditionAnythingElseRefused) {
  struct Caso {
    const char* origen;
    const char* condicion;
    const char* sentencia;
  } casos[] = {
      {"SELECT CODIGO,Descripcion FROM TA_MONEDAS", "", "SELECT CODIGO,Descripcion FROM TA_MONEDAS"},
      {"  select IdLista FROM V_TARIFARIOCab ", "x", "select IdLista FROM V_TARIFARIOCab"},
      {"V_MA_ARTICULOS", "(EnComodato = 0 or EnComodato is null)",
       "SELECT * FROM V_MA_ARTICULOS with(nolock) WHERE (EnComodato = 0 or EnComodato is null)"},
      {"dbo.VT_PROVEEDORES", "", "SELECT * FROM dbo.VT_PROVEEDORES with(nolock)"},
      {"V_MA_ARTICULOS; DELETE FROM TA_USUARIOS", "", ""},
      {"V_MA_ARTICULOS --", "", ""},
      {"", "", ""},
      // One reading statement only: a closing ";" goes, anything after it or a second statement refuses.
      {"SELECT * FROM TA_MONEDAS ; ", "", "SELECT * FROM TA_MONEDAS"},
      {"SELECT * FROM TA_MONEDAS WHERE DESCRIPCION = 'a;b'", "", "SELECT * FROM TA_MONEDAS WHERE DESCRIPCION = 'a;b'"},
      {"SELECT * FROM TA_MONEDAS; DELETE FROM TA_CONFIGURACION", "", ""},
      {"SELECT * FROM TA_MONEDAS DELETE FROM TA_CONFIGURACION", "", ""},
      {"SELECT 1 /* ; */ ; SELECT 2", "", ""},
      {"SELECT 'x'';' ; DROP TABLE TA_MONEDAS --'", "", ""},
      {"SELECT * INTO COPIA FROM TA_MONEDAS", "", ""},
      {"SELECT * FROM TA_MONEDAS WHERE 'a", "", ""},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(ProveedorConsultaBD::Sentencia(pedido(QString::fromUtf8(c.origen), QString::fromUtf8(c.condicion))),
              QString::fromUtf8(c.sentencia))
        << c.origen;
  }
}

class ProveedorConsultaBDTest : public PruebaBase {};

TEST_P(ProveedorConsultaBDTest, ReadsTheColumnsAndRowsOfTheSource) {
  ProveedorConsultaBD p(&db());
  db().gEsAdmin = true;
  const auto r = p.Consultar(pedido(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("COSTO > 1")));
  ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
  ASSERT_EQ(r.columnas.size(), 4);
  EXPECT_EQ(r.columnas[0].toUpper(), "IDARTICULO");
  ASSERT_EQ(r.filas.size(), 2);
  QStringList codigos;
  for (const auto& f : r.filas) codigos << f[0].toString();
  codigos.sort();
  EXPECT_EQ(codigos, (QStringList{"   9", "D'ARC"}));
}

TEST_P(ProveedorConsultaBDTest, UsersWhoAreNotAdministratorsReadTheSynonyms) {
  ProveedorConsultaBD p(&db());
  db().gEsAdmin = false;
  EXPECT_EQ(p.Consultar(pedido(QStringLiteral("V_TA_CAJAS"))).filas.size(), 1);
  db().gEsAdmin = true;
  EXPECT_EQ(p.Consultar(pedido(QStringLiteral("V_TA_CAJAS"))).filas.size(), 2);
}

TEST_P(ProveedorConsultaBDTest, ARefusedOrFailingSourceIsReportedOnceAndChoosesNothing) {
  corwprint::DialogoConsulta::setProveedorFilas(std::make_shared<ProveedorConsultaBD>(&db()));
  auto& dc = corwprint::DialogoConsulta::instancia();
  dc.CampoClave = QStringLiteral("CODIGO");
  for (const char* origen : {"NO_EXISTE", "MA_CUENTAS WHERE 1=1"}) {
    ui::Script::clear();
    EXPECT_FALSE(dc.MostrarConsulta(QString::fromUtf8(origen)));
    EXPECT_EQ(dc.ValorElegido, "");
    EXPECT_EQ(ui::Script::asked().size(), 1u) << origen;
  }
  corwprint::DialogoConsulta::setProveedorFilas({});
}

TEST_P(ProveedorConsultaBDTest, TheLookUpWindowShowsTheRowsAndGivesTheChosenKey) {
  corwprint::DialogoConsulta::setProveedorFilas(std::make_shared<ProveedorConsultaBD>(&db()));
  db().gEsAdmin = true;
  auto& dc = corwprint::DialogoConsulta::instancia();
  dc.CampoClave = QStringLiteral("CODIGO");
  dc.SeleccionMultiple = false;
  ui::Script::onModal([](QWidget* w) {
    auto* t = w->findChild<QTableWidget*>(QStringLiteral("grdConsulta"));
    ASSERT_EQ(t->rowCount(), 1);  // the SELECT's own ORDER BY and WHERE hold
    t->selectRow(0);
    static_cast<QDialog*>(w)->accept();
  });
  EXPECT_TRUE(dc.MostrarConsulta(QStringLiteral("SELECT CODIGO, RAZON_SOCIAL FROM MA_CUENTAS WHERE CODIGO = 'C1'")));
  EXPECT_EQ(dc.ValorElegido, "C1");
  corwprint::DialogoConsulta::setProveedorFilas({});
}

INSTANTIATE_TEST_SUITE_P(Motores, ProveedorConsultaBDTest, KT_MOTORES);

}  // namespace
