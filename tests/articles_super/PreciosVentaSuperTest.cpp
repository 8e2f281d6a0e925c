// The supermarket article's sales prices: the mark-up both ways to the cent,
// the grid's recomputation and rounding, which cells open, and the article's
// sales lists read on SQLite and PostgreSQL.
#include "BaseSuperPrueba.h"
#include "PreciosSuperPrueba.h"

#include "articles_super/DatosPreciosSuper.h"
#include "articles_super/PreciosVentaSuper.h"
#include "pricelists/EstadoTarifario.h"

#include <gtest/gtest.h>

namespace {

using namespace articulos_super;
using preciossuperprueba::importe;
using vb::Currency;

struct CasoMarkUp {
  const char* nombre;
  const char* costo;
  const char* utilidad;
  const char* final;
  bool calUtilidad;
  bool conIva;
  bool exento;
  const char* tasa;
  bool respetar;
  const char* esperado;
};

TEST(PreciosVentaSuper, MarkUpAndPriceBothWaysToTheCent) {
  const CasoMarkUp casos[] = {
      {"VAT list, price with its VAT: no gain", "100", "0", "121", true, true, false, "21", false, "0"},
      {"the same price of an exempt article", "100", "0", "121", true, true, true, "21", false, "21"},
      {"a list without VAT", "100", "0", "130", true, false, false, "21", false, "30"},
      {"rate box 0: the general rate", "100", "0", "121", true, true, false, "0", false, "9.5"},
      {"price without VAT rounded to the cent first", "3.33", "0", "4.99", true, true, false, "21", false, "23.7237"},
      {"no cost, a price", "0", "0", "50", true, true, false, "21", false, "100"},
      {"no cost, no price", "0", "0", "0", true, true, false, "21", false, "0"},
      {"negative cost, a price", "-5", "0", "10", true, false, false, "21", false, "100"},
      {"price of a mark-up, no VAT", "100", "30", "0", false, false, false, "21", false, "130"},
      {"price of a mark-up with VAT", "100", "30", "0", false, true, false, "21", false, "157.3"},
      {"price of a mark-up, exempt", "100", "30", "0", false, true, true, "21", false, "130"},
      {"no mark-up is the cost, even with VAT", "100", "0", "0", false, true, false, "21", false, "100"},
      {"no cost, no price of a mark-up", "0", "30", "99", false, false, false, "21", false, "0"},
      {"kept mark-up gives a price", "100", "30", "999", true, false, false, "21", true, "130"},
      {"kept mark-up with VAT", "100", "30", "999", true, true, false, "21", true, "157.3"},
      {"kept mark-up, none typed: the mark-up", "100", "0", "121", true, true, false, "21", true, "0"},
  };
  for (const CasoMarkUp& c : casos) {
    AjustesVentaSuper a;
    a.pIva = 10.5f;
    a.respetarMkup = c.respetar;
    const ArticuloVentaSuper art{importe(c.costo), importe(c.tasa), c.exento};
    EXPECT_EQ(CalPorcUtilidad(a, art, art.costo, importe(c.utilidad), importe(c.final), c.calUtilidad, c.conIva),
              importe(c.esperado))
        << c.nombre;
  }
}

FilaVentaSuper fila(const char* nombre, std::optional<const char*> mk, const char* venta, bool conIva) {
  FilaVentaSuper f;
  f.nombre = QString::fromLatin1(nombre);
  if (mk) f.mkReal = importe(*mk);
  f.venta() = importe(venta);
  f.conIva = conIva;
  return f;
}

TEST(PreciosVentaSuper, TheGridFollowsTheCostAsTheSettingsSay) {
  const ArticuloVentaSuper art{importe("100"), importe("21"), false};
  const auto grilla = [] {
    return std::vector<FilaVentaSuper>{fila("IVA", "7", "121", true), fila("NETO", "0", "150", false),
                                       fila("VACIA", std::nullopt, "55.555", true)};
  };
  AjustesVentaSuper a;
  struct Caso {
    const char* nombre;
    bool respetarMkup;
    EstadoGrillaVentas estado;
    const char* mk0;
    const char* venta0;
    const char* mk1;
    const char* venta1;
  } casos[] = {
      {"the real mark-ups from the prices", false, {}, "0", "121", "50", "150"},
      {"a mark-up typed: its prices", false, {.columnaMkReal = true, .editandoMkReal = true}, "7", "129.47", "0",
       "100"},
      {"the mark-up column current, nothing typed", false, {.columnaMkReal = true}, "7", "121", "0", "150"},
      {"kept mark-up: the prices follow", true, {}, "7", "129.47", "0", "100"},
      {"kept mark-up, the sales price kept", true, {.respetarVenta = true}, "0", "121", "50", "150"},
      {"saving: nothing", false, {.grabando = true}, "7", "121", "0", "150"},
  };
  for (const Caso& c : casos) {
    a.respetarMkup = c.respetarMkup;
    auto filas = grilla();
    CalculaUtilidadGrid(filas, a, art, c.estado);
    EXPECT_EQ(filas[0].mkReal, importe(c.mk0)) << c.nombre;
    EXPECT_EQ(filas[0].venta(), importe(c.venta0)) << c.nombre;
    EXPECT_EQ(filas[1].mkReal, importe(c.mk1)) << c.nombre;
    EXPECT_EQ(filas[1].venta(), importe(c.venta1)) << c.nombre;
    EXPECT_EQ(filas[2], grilla()[2]) << c.nombre << ": a row without a mark-up is left alone";
  }
  auto sinCosto = grilla();
  CalculaUtilidadGrid(sinCosto, a, ArticuloVentaSuper{}, {});
  EXPECT_EQ(sinCosto, grilla()) << "no cost: nothing";
}

TEST(PreciosVentaSuper, TheSalesColumnRoundedByThePriceRule) {
  EstadoTarifario& e = estadoTarifario();
  const auto paso = e.gRedondeoDecimales;
  const auto decimales = e.gDecimalesArticulos;
  e.gRedondeoDecimales = 0.5f;
  e.gDecimalesArticulos = 2;
  std::vector<FilaVentaSuper> filas{fila("A", "1", "157.3", true), fila("B", "1", "100", false),
                                    fila("C", std::nullopt, "10.01", false)};
  RedondearColumnaVenta(filas);
  EXPECT_EQ(filas[0].venta(), importe("157.5"));
  EXPECT_EQ(filas[1].venta(), importe("100"));
  EXPECT_EQ(filas[2].venta(), importe("10.01")) << "no mark-up: not rounded";
  // The cell shows as many decimals as the price needs, the user's separator.
  EXPECT_EQ(TextoImporteVenta(filas[0].venta()), preciossuperprueba::t("157.5"));
  EXPECT_EQ(TextoImporteVenta(filas[1].venta()), QStringLiteral("100"));
  // The recomputation ends with the rounding.
  AjustesVentaSuper a;
  a.respetarMkup = true;
  std::vector<FilaVentaSuper> g{fila("A", "30", "0", true)};
  CalculaUtilidadGrid(g, a, ArticuloVentaSuper{importe("100"), importe("21"), false}, {});
  EXPECT_EQ(g[0].venta(), importe("157.5"));
  e.gRedondeoDecimales = paso;
  e.gDecimalesArticulos = decimales;
}

TEST(PreciosVentaSuper, ColumnsByTitleAndTheCellsThatOpen) {
  ClasesVentaSuper clases{"1", "2", "3", "4", "Minorista", {"Minorista", "Mayorista", "Distribuidor", "Oferta"}};
  const QStringList agrupada = TitulosVentas(clases, false);
  const QStringList expandida = TitulosVentas(clases, true);
  ASSERT_EQ(agrupada.size(), columnas_venta::cuenta(false));
  ASSERT_EQ(expandida.size(), columnas_venta::cuenta(true));
  EXPECT_EQ(agrupada[columnas_venta::kCompulsa], QStringLiteral("Mayorista"));
  EXPECT_EQ(agrupada[columnas_venta::conIva(false)], QStringLiteral("ConIVA"));
  EXPECT_EQ(expandida[columnas_venta::clave(true)], QStringLiteral("ID"));
  EXPECT_EQ(IndiceGrid6(agrupada, QStringLiteral("  oferta_desde ")), columnas_venta::kOfertaDesde);
  EXPECT_EQ(ColGrid(agrupada, QStringLiteral("mk real")), columnas_venta::kMkReal);
  EXPECT_EQ(IndiceGrid6(agrupada, QStringLiteral("nada")), 16);
  EXPECT_EQ(IndiceGrid6(expandida, QStringLiteral("nada")), 12);
  EXPECT_EQ(ColGrid(agrupada, QStringLiteral("nada")), -1);
  clases.ofertaPorDescuento = true;
  EXPECT_EQ(TitulosVentas(clases, false)[columnas_venta::kPrecio9], QStringLiteral("% Desc. 1"));
  clases.oferta = QStringLiteral(" ");
  EXPECT_FALSE(clases.Numeros()) << "a blank class";
  clases.oferta = QStringLiteral("9");
  EXPECT_FALSE(clases.Numeros()) << "no class 9";

  const FilaVentaSuper lista = fila("LISTA", "0", "1", false);
  for (const char* cerrada : {"LISTA O GRUPO", "id", " POLITICAPRECIOS ", "CONIVA"})
    EXPECT_FALSE(ColEdit(lista, QString::fromLatin1(cerrada))) << cerrada;
  for (const char* abierta : {"MK REAL", "Minorista", "Oferta_Desde", "COSTO"})
    EXPECT_TRUE(ColEdit(lista, QString::fromLatin1(abierta))) << abierta;
  EXPECT_FALSE(ColEdit(FilaVentaSuper{}, QStringLiteral("MK REAL"))) << "a row without a name";
}

class PreciosVentaSuperBase : public superprueba::BaseSuperPrueba {
 protected:
  PreciosVentaSuperBase() : BaseSuperPrueba(QStringLiteral("kt_super_ventas"), QStringLiteral("super_ventas")) {}
  static ClasesVentaSuper clases() {
    return {"1", "2", "3", "4", "Minorista", {"Minorista", "Mayorista", "Distribuidor", "Oferta"}};
  }
};

const QString kMate = QStringLiteral("393");

TEST_P(PreciosVentaSuperBase, TheDemoArticlesListsInOneStatement) {
  sentencias();
  const ListasVentaSuper r = DatosPreciosVentaSuper(db()).CargarListasDeVentas(kMate, clases());
  EXPECT_EQ(sentencias().filter(QStringLiteral("VT_TARIFARIO2"), Qt::CaseInsensitive).size(), 1);
  ASSERT_TRUE(r.configuradas);
  EXPECT_FALSE(r.expandido);
  ASSERT_EQ(r.filas.size(), 2u);
  EXPECT_EQ(r.filas[0].nombre, QStringLiteral("LISTA MINORISTA"));
  // The wholesale list is in the demo's group of wholesale lists.
  EXPECT_EQ(r.filas[1].nombre, QStringLiteral("MAYORISTAS"));
  for (const FilaVentaSuper& f : r.filas) {
    EXPECT_EQ(f.esGrupo, &f == &r.filas[1]);
    ASSERT_TRUE(f.mkReal);
    const QString donde = QStringLiteral(" FROM V_TARIFARIO WHERE ID = %1").arg(f.id);
    EXPECT_EQ(f.venta(), importe(valor(QStringLiteral("SELECT PRECIO1") + donde).toLatin1().constData()));
    EXPECT_EQ(f.precios[3], importe(valor(QStringLiteral("SELECT PRECIO4") + donde).toLatin1().constData()));
  }
  EXPECT_TRUE(r.filas[0].conIva);
  EXPECT_FALSE(r.filas[1].conIva);

  ClasesVentaSuper sinOferta = clases();
  sinOferta.oferta.clear();
  sentencias();
  EXPECT_FALSE(DatosPreciosVentaSuper(db()).CargarListasDeVentas(kMate, sinOferta).configuradas);
  EXPECT_TRUE(sentencias().filter(QStringLiteral("VT_TARIFARIO2"), Qt::CaseInsensitive).isEmpty());
}

TEST_P(PreciosVentaSuperBase, GroupsGiveOneRowPerRunAndOneExpands) {
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIOCAB WHERE IDLISTA LIKE 'Z%'"));
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA LIKE 'Z%'"));
  // The group is the rows' own, as the price-list window keeps it.
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIOCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES "
                          "('Z1', 'V', 'ZA CENTRO'), ('Z2', 'V', 'ZB NORTE'), ('Z3', 'V', 'ZC SUR'), "
                          "('Z4', 'V', 'ZD BASE'), ('Z5', 'V', 'ZE FEED')"));
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE, UTILIDAD, PRECIO1, CONIVA, "
                          "ACTUALIZABASE, GRUPO) VALUES "
                          "('Z1', 'V', '                      393', 'ZA CENTRO', 10, 111, 1, 0, 'CADENA'), "
                          "('Z2', 'V', '                      393', 'ZB NORTE', 20, 222, 1, 0, 'cadena'), "
                          "('Z3', 'V', '                      393', 'ZC SUR', 30, 333, 0, 0, 'O''TRA'), "
                          "('Z4', 'V', '                      393', 'ZD BASE', 40, 444, 0, 0, ''), "
                          "('Z5', 'V', '                      393', 'ZE FEED', 50, 555, 0, 1, NULL)"));
  DatosPreciosVentaSuper datos(db());
  const auto nombres = [](const ListasVentaSuper& r) {
    QStringList n;
    for (const FilaVentaSuper& f : r.filas) n << (f.esGrupo ? QStringLiteral("G:") : QStringLiteral("L:")) + f.nombre;
    return n;
  };
  const ListasVentaSuper agrupada = datos.CargarListasDeVentas(kMate, clases());
  EXPECT_EQ(nombres(agrupada), (QStringList{"L:LISTA MINORISTA", "L:ZD BASE", "G:MAYORISTAS", "G:CADENA",
                                            "G:O'TRA"}));
  EXPECT_EQ(agrupada.filas[3].venta(), importe("111")) << "a group shows its first list";

  const ListasVentaSuper expandida = datos.CargarListasDeVentas(kMate, clases(), QStringLiteral("O'TRA"));
  EXPECT_TRUE(expandida.expandido);
  const QStringList e = nombres(expandida);
  const std::string vistas = e.join(u',').toStdString();
  EXPECT_TRUE(e.contains(QStringLiteral("L:ZC SUR"))) << vistas;
  EXPECT_TRUE(e.contains(QStringLiteral("L:ZD BASE"))) << vistas;
  EXPECT_TRUE(e.contains(QStringLiteral("G:CADENA"))) << vistas;
  EXPECT_FALSE(e.contains(QStringLiteral("G:O'TRA"))) << vistas;
  EXPECT_FALSE(e.join(u',').contains(QStringLiteral("FEED"))) << "lists feeding the master never show";
}

TEST_P(PreciosVentaSuperBase, TheFreightOfTheDemoTariffs) {
  DatosPreciosSuper datos(db());
  const PreciosSuper reglas(AjustesPreciosSuper{}, datos);
  CajasPreciosSuper c;
  c.m3 = preciossuperprueba::t("0.25");
  c.kilos = QStringLiteral("3");
  c.idTarifaFlete = QStringLiteral("1");
  reglas.CalculaFlete(c);
  EXPECT_EQ(c.precio[1], QStringLiteral("375"));
  EXPECT_EQ(c.descFlete, QStringLiteral("FLETE ROSARIO POR M3 (M 1500 X ") + preciossuperprueba::t("0.25") + u')');
  c.idTarifaFlete = QStringLiteral(" 2");
  reglas.CalculaFlete(c);
  EXPECT_EQ(c.precio[1], QStringLiteral("105")) << "per kilo";
  c.idTarifaFlete = QStringLiteral("02");
  reglas.CalculaFlete(c);
  EXPECT_EQ(c.precio[1], QStringLiteral("105")) << "no tariff keeps the amount";
  EXPECT_EQ(c.descFlete, QString());
}

INSTANTIATE_TEST_SUITE_P(Motores, PreciosVentaSuperBase, KT_MOTORES);

}  // namespace
