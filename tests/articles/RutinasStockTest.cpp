// The stock and article routines the voucher engine and the article windows
// call: inputs, unit equivalences and conversions, stock on hand, the units
// of a voucher line, storage positions, hours, prices and margins, stock
// voucher numbers, lots, and the article web service's description.
#include "BaseArticulos.h"
#include "../platform/net/LocalHttpServer.h"

#include "articles/costos/RutinasArticulos.h"
#include "articles/costos/Stock.h"
#include "articles/widgets/frmMA_Articulos.h"
#include "config/EstadoConfig.h"
#include "data/Sesion.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "voucher_lines/Lineas.h"

#include <QHash>
#include <QLineEdit>
#include <cmath>
#include <gtest/gtest.h>

namespace articulosprueba {
namespace {

using articulos::ItemCantidad;
using vb::Currency;

Currency c(const char* texto) { return *Currency::parse(QString::fromLatin1(texto)); }

TEST(RutinasArticulos, MinutosYSegundosSonHorasACuatroDecimales) {
  Currency minutos = c("90");
  EXPECT_EQ(articulos::MinutosSegundosAHoras(minutos, 30), c("1.5083"));
  EXPECT_EQ(minutos, c("90.5"));
  minutos = c("30");
  EXPECT_EQ(articulos::MinutosSegundosAHoras(minutos, 90), c("0.525"));
}

TEST(RutinasArticulos, PrecioDeUnCostoYMargenDeUnPrecio) {
  struct Caso {
    const char *costo, *margen, *precio;
    bool calculaMargen, conIva, exento;
    const char* esperado;
  };
  const Caso casos[] = {
      {"100", "30", "0", false, true, false, "157.3"}, {"100", "0", "0", false, true, false, "100"},
      {"100", "30", "0", false, true, true, "130"},    {"100", "30", "0", false, false, false, "130"},
      {"100", "0", "130", true, false, false, "30"},   {"0", "0", "5", true, false, false, "100"},
      {"0", "0", "0", true, false, false, "0"},        {"100", "0", "157.3", true, true, false, "30"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.costo) + " " + k.margen + " " + k.precio);
    EXPECT_EQ(articulos::CalculaPrecioUtilidad(c(k.costo), c(k.margen), c(k.precio), k.calculaMargen, k.conIva,
                                               c("21"), k.exento),
              c(k.esperado));
  }
}

TEST(RutinasArticulos, CoeficienteDeEquivalencia) {
  EXPECT_EQ(articulos::AplicaCoeficienteEquivalencia(c("120"), QStringLiteral("*"), 12), c("1440"));
  EXPECT_EQ(articulos::AplicaCoeficienteEquivalencia(c("1"), QStringLiteral("/"), 3), c("0.3333"));
  EXPECT_EQ(articulos::AplicaCoeficienteEquivalencia(c("7"), QStringLiteral("/"), 0), c("7")) << "no division by 0";
  EXPECT_EQ(articulos::AplicaCoeficienteEquivalencia(c("0"), QStringLiteral("*"), 5), c("0"));
  EXPECT_EQ(articulos::AplicaCoeficienteEquivalencia(c("7"), QStringLiteral("+"), 5), c("0"));
}

class RutinasStock : public PruebaArticulos {
 protected:
  void SetUp() override {
    PruebaArticulos::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    estadoConfig().gUnidadMedidaKG = QStringLiteral("KG");
    estadoConfig().gUnidadMedidaBL = QStringLiteral("BL");
    estadoConfig().gUnidadMedidaM3 = QStringLiteral("M3");
    for (const char* t : {"V_MA_ARTICULOS", "V_MA_INSUMOS", "S_TA_EQUIV", "STK_SALDOS_UNIDADES", "STK_STOCK_UDKG",
                          "STK_SERIES_Y_LOTES", "MA_POSICIONES"}) {
      ejecutar(QStringLiteral("DELETE FROM %1 WHERE IDARTICULO LIKE 'ST-%'").arg(QLatin1String(t)));
      alTerminar(QStringLiteral("DELETE FROM %1 WHERE IDARTICULO LIKE 'ST-%'").arg(QLatin1String(t)));
    }
  }
  void articulo(const char* codigo, const char* unidad, const char* familia = "", const char* tipo = "",
                const char* rubro = "") {
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, IDFAMILIA, IDTIPO, IDRUBRO) "
                            "VALUES ('%1', 'ART %1', '%2', '%3', '%4', '%5')")
                 .arg(QLatin1String(codigo), QLatin1String(unidad), QLatin1String(familia), QLatin1String(tipo),
                      QLatin1String(rubro)));
  }
  void equivalencia(const char* codigo, const char* unidad, const char* equivalente, const char* coeficiente) {
    ejecutar(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) "
                            "VALUES ('%1', '%2', '%3', %4, 0)")
                 .arg(QLatin1String(codigo), QLatin1String(unidad), QLatin1String(equivalente),
                      QLatin1String(coeficiente)));
  }
  articulos::Stock stock() { return articulos::Stock(sesion().gDB()); }
  articulos::RT_ARTICULOS rutinas() { return articulos::RT_ARTICULOS(sesion().gDB()); }
};

TEST_P(RutinasStock, InsumosDeUnArticulo) {
  articulo("ST-SOLO", "U");
  for (const char* i : {"ST-I1", "ST-I2", "ST-I3"})
    ejecutar(QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD, CLASEPR) "
                            "VALUES ('ST-COMP', '%1', 'U', 2.5, 0)")
                 .arg(QLatin1String(i)));
  QList<ItemCantidad> lista{ItemCantidad{}, ItemCantidad{}};
  EXPECT_FALSE(stock().IdArticuloTieneInsumos(QStringLiteral("ST-SOLO"), lista, false));
  ASSERT_EQ(lista.size(), 1);
  EXPECT_FALSE(lista[0].asignado());
  EXPECT_TRUE(stock().IdArticuloTieneInsumos(QStringLiteral(" ST-COMP "), lista, true));
  EXPECT_EQ(lista.size(), 1) << "check only";
  EXPECT_TRUE(stock().IdArticuloTieneInsumos(QStringLiteral("ST-COMP"), lista, false));
  ASSERT_EQ(lista.size(), 4);
  QStringList codigos;
  for (int i = 0; i < 3; ++i) {
    codigos << lista[i].Codigo;
    EXPECT_EQ(lista[i].Unidad, QStringLiteral("U   "));
    EXPECT_DOUBLE_EQ(lista[i].Cantidad, 2.5);
  }
  codigos.sort();
  EXPECT_EQ(codigos, (QStringList{QStringLiteral("ST-I1").leftJustified(25), QStringLiteral("ST-I2").leftJustified(25),
                                  QStringLiteral("ST-I3").leftJustified(25)}));
  EXPECT_FALSE(lista[3].asignado());
}

// One box B holds 12 units U; the conversions both ways and the price per box.
TEST_P(RutinasStock, EquivalenciasYConversiones) {
  articulo("ST-CAJA", "U");
  equivalencia("ST-CAJA", "B", "U", "12");
  QString unidad = QStringLiteral("B");
  EXPECT_DOUBLE_EQ(stock().ConvierteUnidadEquivalente(QStringLiteral("ST-CAJA"), unidad, 2, QStringLiteral("U")), 24);
  unidad = QStringLiteral("U");
  EXPECT_DOUBLE_EQ(stock().ConvierteUnidadEquivalente(QStringLiteral("ST-CAJA"), unidad, 24, QStringLiteral("B")), 2);
  unidad = QStringLiteral("B");
  EXPECT_DOUBLE_EQ(
      stock().ConvierteUnidadEquivalenteInversa(QStringLiteral("ST-CAJA"), unidad, 24, QStringLiteral("U")), 2);
  QString operador;
  double coef = 0;
  bool sinUnidad = true;
  unidad = QStringLiteral("U");
  ASSERT_TRUE(stock().IdArticuloTieneEquivalencias(QStringLiteral("ST-CAJA"), QStringLiteral("B"), operador, unidad,
                                                   coef, sinUnidad));
  EXPECT_EQ(articulos::AplicaCoeficienteEquivalencia(c("120"), operador, coef), c("1440"));
  EXPECT_FALSE(sinUnidad);

  // An empty unit is the base unit, handed back.
  unidad.clear();
  operador = QStringLiteral("?");
  EXPECT_TRUE(stock().IdArticuloTieneEquivalencias(QStringLiteral("ST-CAJA"), QStringLiteral("B"), operador, unidad,
                                                   coef, sinUnidad));
  EXPECT_EQ(unidad, QStringLiteral("U"));
  EXPECT_EQ(operador, QStringLiteral("*"));
  articulo("ST-SINUD", "");
  unidad.clear();
  EXPECT_FALSE(stock().IdArticuloTieneEquivalencias(QStringLiteral("ST-SINUD"), QStringLiteral("B"), operador, unidad,
                                                    coef, sinUnidad));
  EXPECT_TRUE(sinUnidad);

  // Rounded forward, unrounded backward; nothing found; equal units; zero.
  articulo("ST-TERC", "U");
  equivalencia("ST-TERC", "B", "U", "3");
  unidad = QStringLiteral("U");
  EXPECT_DOUBLE_EQ(stock().ConvierteUnidadEquivalente(QStringLiteral("ST-TERC"), unidad, 1, QStringLiteral("B")), 0.3333);
  unidad = QStringLiteral("B");
  EXPECT_DOUBLE_EQ(
      stock().ConvierteUnidadEquivalenteInversa(QStringLiteral("ST-TERC"), unidad, 1, QStringLiteral("U")), 1.0 / 3);
  unidad = QStringLiteral("B");
  EXPECT_DOUBLE_EQ(stock().ConvierteUnidadEquivalente(QStringLiteral("ST-TERC"), unidad, 5, QStringLiteral("X")), 0);
  EXPECT_DOUBLE_EQ(
      stock().ConvierteUnidadEquivalenteInversa(QStringLiteral("ST-TERC"), unidad, 5, QStringLiteral("X")), 5);
  EXPECT_DOUBLE_EQ(stock().ConvierteUnidadEquivalente(QStringLiteral("ST-TERC"), unidad, 5, QStringLiteral("b")), 5);
  EXPECT_DOUBLE_EQ(stock().ConvierteUnidadEquivalente(QStringLiteral("ST-TERC"), unidad, 0, QStringLiteral("U")), 0);

  // A stored coefficient of 0 converts nothing forward; backward it is a
  // division by zero, which the caller handles.
  articulo("ST-CERO", "U");
  equivalencia("ST-CERO", "B", "U", "0");
  unidad = QStringLiteral("U");
  EXPECT_DOUBLE_EQ(stock().ConvierteUnidadEquivalente(QStringLiteral("ST-CERO"), unidad, 6, QStringLiteral("B")), 0);
  unidad = QStringLiteral("B");
  try {
    stock().ConvierteUnidadEquivalenteInversa(QStringLiteral("ST-CERO"), unidad, 6, QStringLiteral("U"));
    ADD_FAILURE() << "a coefficient of 0 gave a quantity";
  } catch (const vb::VbError& e) {
    EXPECT_EQ(e.Number, vb::errDivisionByZero);
  }
}

// U to the base S is 2, the kilogram to S is 3: U to kilograms is 6.
TEST_P(RutinasStock, CadenaHastaLosKilosPorLaUnidadBase) {
  articulo("ST-KILO", "S");
  equivalencia("ST-KILO", "U", "S", "2");
  equivalencia("ST-KILO", "KG", "S", "3");
  QString operador, unidad = QStringLiteral("U");
  double coef = 0;
  bool sinUnidad = false;
  ASSERT_TRUE(stock().IdArticuloTieneEquivalencias(QStringLiteral("ST-KILO"), QStringLiteral("KG"), operador, unidad,
                                                   coef, sinUnidad));
  EXPECT_EQ(operador, QStringLiteral("/"));
  EXPECT_DOUBLE_EQ(coef, 6);
  unidad = QStringLiteral("U");
  EXPECT_DOUBLE_EQ(stock().ConvierteUnidadEquivalente(QStringLiteral("ST-KILO"), unidad, 1, QStringLiteral("KG")), 6);
  // The chain is only for kilograms.
  unidad = QStringLiteral("U");
  equivalencia("ST-KILO", "M3", "S", "3");
  EXPECT_FALSE(stock().IdArticuloTieneEquivalencias(QStringLiteral("ST-KILO"), QStringLiteral("M3"), operador, unidad,
                                                    coef, sinUnidad));
  EXPECT_DOUBLE_EQ(coef, 0);
}

TEST_P(RutinasStock, StockEnDepositoYEnTodos) {
  ejecutar(QStringLiteral("INSERT INTO STK_SALDOS_UNIDADES (IDARTICULO, EQUIVALENCIA, IDDEPOSITO, STOCK) VALUES "
                          "('ST-STK', 'U', '   1', 5), ('ST-STK', 'U', '   2', 7.5), ('ST-STK', 'B', '   1', 1)"));
  ejecutar(QStringLiteral("INSERT INTO STK_STOCK_UDKG (IDARTICULO, IDDEPOSITO, CANTIDADUD) VALUES ('ST-STK', '   1', 42)"));
  double q = -1;
  stock().ControlStock(QStringLiteral("1"), QStringLiteral("  "), QStringLiteral("U"), q);
  EXPECT_DOUBLE_EQ(q, -1) << "no article: untouched";
  stock().ControlStock(QStringLiteral("1"), QStringLiteral("ST-STK"), QStringLiteral("U"), q);
  EXPECT_DOUBLE_EQ(q, 5);
  stock().ControlStock(QString(), QStringLiteral("ST-STK"), QStringLiteral("U"), q);
  EXPECT_DOUBLE_EQ(q, 12.5);
  stock().ControlStock(QStringLiteral("3"), QStringLiteral("ST-STK"), QStringLiteral("U"), q);
  EXPECT_DOUBLE_EQ(q, 0);
  stock().ControlStock(QString(), QStringLiteral("ST-NADA"), QStringLiteral("U"), q);
  EXPECT_DOUBLE_EQ(q, 0);
  // A deposit is a code, never SQL.
  stock().ControlStock(QStringLiteral("1' OR '1'='1"), QStringLiteral("ST-STK"), QStringLiteral("U"), q);
  EXPECT_DOUBLE_EQ(q, 0);
  estadoConfig().gUsaStockUdKg = true;
  stock().ControlStock(QStringLiteral("1"), QStringLiteral("ST-STK"), QStringLiteral("B"), q);
  EXPECT_DOUBLE_EQ(q, 42);
}

// Read ahead for a voucher's articles: the same answers, with no statement
// per conversion; an article outside the read-ahead is read as before.
TEST_P(RutinasStock, EquivalenciasLeidasDeAntemanoDanLoMismo) {
  articulo("ST-CAJA", "U");
  equivalencia("ST-CAJA", "B", "U", "12");
  articulo("ST-KILO", "S");
  equivalencia("ST-KILO", "U", "S", "2");
  equivalencia("ST-KILO", "KG", "S", "3");
  articulo("ST-FUERA", "U");
  equivalencia("ST-FUERA", "B", "U", "6");
  articulos::Stock previo = stock();
  previo.precargarEquivalencias({QStringLiteral("st-caja"), QStringLiteral("ST-KILO"), QStringLiteral("ST-NADA")});
  struct Caso {
    const char *articulo, *unidad, *hacia;
    double cantidad;
  };
  const Caso casos[] = {{"ST-CAJA", "B", "U", 2},  {"ST-CAJA", "U", "B", 24}, {"ST-CAJA", "", "B", 24},
                        {"ST-KILO", "U", "KG", 1}, {"ST-KILO", "U", "M3", 1}, {"ST-NADA", "U", "B", 3}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.articulo) + " " + c.unidad + " -> " + c.hacia);
    QString u1 = QString::fromLatin1(c.unidad), u2 = u1;
    const double esperado =
        stock().ConvierteUnidadEquivalente(QString::fromLatin1(c.articulo), u1, c.cantidad, QString::fromLatin1(c.hacia));
    sentencias();
    EXPECT_DOUBLE_EQ(
        previo.ConvierteUnidadEquivalente(QString::fromLatin1(c.articulo), u2, c.cantidad, QString::fromLatin1(c.hacia)),
        esperado);
    EXPECT_EQ(u2, u1) << "the base unit handed back";
    EXPECT_EQ(sentencias().size(), 0);
  }
  QString u = QStringLiteral("B");
  sentencias();
  EXPECT_DOUBLE_EQ(previo.ConvierteUnidadEquivalente(QStringLiteral("ST-FUERA"), u, 1, QStringLiteral("U")), 6);
  EXPECT_GT(sentencias().size(), 0);
}

TEST_P(RutinasStock, EquivalenciasDeUnaLineaDeComprobante) {
  articulo("ST-LIN", "U");
  equivalencia("ST-LIN", "U", "BL", "0.1");
  equivalencia("ST-LIN", "U", "M3", "0.5");
  struct Caso {
    QHash<int, QString> celdas;
    QHash<int, QString> esperado;
  };
  const Caso casos[] = {
      // Ten units: one bale, 5 m3, no kilograms known.
      {{{0, "ST-LIN"}, {5, "U"}, {8, "10"}, {11, ""}, {12, ""}, {97, "0"}, {66, "x"}},
       {{66, "1"}, {65, "5"}, {67, "0"}}},
      // The article asks for its equivalence: the bales stay.
      {{{0, "ST-LIN"}, {5, "U"}, {8, "10"}, {11, ""}, {12, ""}, {97, "-1"}, {66, "x"}},
       {{66, "x"}, {65, "5"}, {67, "0"}}},
      // A line in cubic metres whose equivalent unit is cubic metres; kilograms given as equivalent.
      {{{0, "ST-LIN"}, {5, "m3"}, {8, "4"}, {11, "M3"}, {12, "9"}, {97, "0"}}, {{65, "4"}}},
      {{{0, "ST-LIN"}, {5, "U"}, {8, "4"}, {11, "KG"}, {12, "9"}, {97, "0"}}, {{67, "9"}, {65, "2"}}},
  };
  for (const Caso& k : casos) {
    lineas::LineasArticulos l;
    l.vaciar(2);
    for (auto it = k.celdas.begin(); it != k.celdas.end(); ++it) l.ponerTexto(1, it.key(), it.value());
    stock().CalculaEquivalenciasLinea(l, 1);
    for (auto it = k.esperado.begin(); it != k.esperado.end(); ++it)
      EXPECT_EQ(l.texto(1, it.key()), it.value()) << "column " << it.key();
    EXPECT_EQ(l.texto(0, 66), QString()) << "only the line asked for";
  }
}

TEST_P(RutinasStock, PosicionesPropuestasEnUnDeposito) {
  configurar(QStringLiteral("FLIA_NIVEL1"), QStringLiteral("2"));
  configurar(QStringLiteral("FLIA_NIVEL2"), QStringLiteral("2"));
  configurar(QStringLiteral("FLIA_NIVEL3"), QStringLiteral("2"));
  ejecutar(QStringLiteral("DELETE FROM MA_POSICIONES WHERE IDDEPOSITO IN ('  ST', 'ST2')"));
  alTerminar(QStringLiteral("DELETE FROM MA_POSICIONES WHERE IDDEPOSITO IN ('  ST', 'ST2')"));
  articulo("ST-POS", "U", "010203", "T1", "R1");
  articulo("ST-LIBRE", "U", "99", "T9", "R9");
  const auto posicion = [&](const char* id, int orden, const char* columna, const char* valor,
                            const char* deposito = "ST2") {
    ejecutar(QStringLiteral("INSERT INTO MA_POSICIONES (IDDEPOSITO, IDPOSICION, ORDENINGRESO, TITULO%1) VALUES "
                            "('%2', '%3', %4, 0%5)")
                 .arg(*columna ? QStringLiteral(", ") + QLatin1String(columna) : QString(), QLatin1String(deposito),
                      QLatin1String(id))
                 .arg(orden)
                 .arg(*columna ? QStringLiteral(", '%1'").arg(QLatin1String(valor)) : QString()));
  };
  posicion("P-RUBRO", 1, "IDRUBRO", "R1");
  posicion("P-FAM1", 2, "IDFAMILIA", "01");
  posicion("P-FAM3", 3, "IDFAMILIA", "010203");
  posicion("P-FAM2", 4, "IDFAMILIA", "0102");
  posicion("P-ART", 9, "IDARTICULO", "ST-POS");
  posicion("P-LIBRE2", 6, "", "");
  posicion("P-LIBRE1", 5, "", "");
  posicion("P-OTRO", 1, "IDARTICULO", "ST-POS", "  ST");
  QString deposito = QStringLiteral("ST2");
  QStringList p;
  rutinas().ObtienePosicionDeposito(QStringLiteral("ST-POS"), deposito, p, QStringLiteral("P-FAM1"));
  EXPECT_EQ(p, (QStringList{QString(), "P-ART", "P-FAM3", "P-FAM2", "P-RUBRO"}));
  EXPECT_EQ(deposito, QStringLiteral("ST2"));
  // The code as typed: other case, blanks around it.
  rutinas().ObtienePosicionDeposito(QStringLiteral(" st-Pos  "), deposito, p, QStringLiteral("P-FAM1"));
  EXPECT_EQ(p, (QStringList{QString(), "P-ART", "P-FAM3", "P-FAM2", "P-RUBRO"}));
  rutinas().ObtienePosicionDeposito(QStringLiteral("ST-LIBRE"), deposito, p, {});
  EXPECT_EQ(p, (QStringList{QString(), "P-LIBRE1", "P-LIBRE2"}));
  deposito = QStringLiteral("  ST");
  rutinas().ObtienePosicionDeposito(QStringLiteral("ST-LIBRE"), deposito, p, {});
  EXPECT_EQ(p, QStringList{QString()});
  rutinas().ObtienePosicionDeposito(QStringLiteral("ST-NADIE"), deposito, p, {});
  EXPECT_EQ(p, QStringList{QString()});
}

TEST_P(RutinasStock, NumerosDeComprobanteDeStockUnicos) {
  ejecutar(QStringLiteral("DELETE FROM V_MV_STOCK WHERE TC = 'STK9'"));
  ejecutar(QStringLiteral("DELETE FROM V_MV_CTROL_CPTE WHERE TC = 'STK9'"));
  alTerminar(QStringLiteral("DELETE FROM V_MV_STOCK WHERE TC = 'STK9'"));
  alTerminar(QStringLiteral("DELETE FROM V_MV_CTROL_CPTE WHERE TC = 'STK9'"));
  EXPECT_EQ(rutinas().AsignarNumeroComprobante(QStringLiteral("STK9"), QStringLiteral("0001"), QStringLiteral("X")),
            QStringLiteral("000100000001X"));
  ejecutar(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDARTICULO) VALUES ('STK9', '000100000123X', 'ST-A'), "
                          "('STK9', '000200000900X', 'ST-A'), ('STK9', '000100000999B', 'ST-A')"));
  EXPECT_EQ(rutinas().AsignarNumeroComprobante(QStringLiteral("STK9"), QStringLiteral("0001"), QStringLiteral("X")),
            QStringLiteral("000100000124X"));
  // A number given is never given again, even before its voucher is stored.
  EXPECT_EQ(rutinas().AsignarNumeroComprobante(QStringLiteral("STK9"), QStringLiteral("0001"), QStringLiteral("X")),
            QStringLiteral("000100000125X"));
}

TEST_P(RutinasStock, NumeroDeStockDelTalonarioDelTipo) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, X_SUC_DEFAULT, X_ULTIMO_NRO, X_NRO_DESDE, "
                          "X_NRO_HASTA) VALUES ('STK8', 1, 'X', 1, 40, 1, 99999999)"));
  alTerminar(QStringLiteral("DELETE FROM V_TA_CPTE WHERE CODIGO = 'STK8'"));
  alTerminar(QStringLiteral("DELETE FROM V_MV_CTROL_CPTE WHERE TC = 'STK8'"));
  EXPECT_EQ(rutinas().AsignarNumeroComprobante(QStringLiteral("STK8"), QStringLiteral("0001"), QStringLiteral("X")),
            QStringLiteral("000100000040X"));
  EXPECT_EQ(valor(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'STK8'")), QStringLiteral("41"));
  EXPECT_EQ(rutinas().AsignarNumeroComprobante(QStringLiteral("STK8"), QStringLiteral("0001"), QStringLiteral("X")),
            QStringLiteral("000100000041X"));
}

TEST_P(RutinasStock, CantidadRepartidaEnLosLotes) {
  const auto lotes = [&](const char* articulo, std::initializer_list<std::pair<const char*, double>> filas) {
    for (const auto& [lote, q] : filas)
      ejecutar(QStringLiteral("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IDDEPOSITO, NROLOTE, CANTIDAD) VALUES "
                              "('%1', '   1', '%2', %3)")
                   .arg(QLatin1String(articulo), QLatin1String(lote))
                   .arg(q));
  };
  lotes("ST-L3", {{"C", 5}, {"A", 4}, {"B", 6}});
  lotes("ST-L2", {{"A", 4}, {"B", 6}});
  ejecutar(QStringLiteral("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IDDEPOSITO, NROLOTE, CANTIDAD) VALUES "
                          "('ST-L2', '   2', 'Z', 50), ('ST-L2', '   1', NULL, 50), ('ST-L2', '   1', 'Y', 0)"));
  struct Caso {
    const char* articulo;
    double cantidad;
    bool tiene;
    QStringList esperado;  // lot:quantity, "?" an unset element
  };
  const Caso casos[] = {
      {"ST-L3", 7, true, {"A:4", "B:3"}},
      {"ST-L3", 10, true, {"A:4", "B:6", "C:0"}},
      {"ST-L3", 20, true, {"A:4", "B:6", "C:5", "?", ":5"}},
      {"ST-L2", 10, true, {"A:4", "B:6", "?"}},
      {"ST-L0", 8, false, {":8"}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.articulo) + " " + std::to_string(k.cantidad));
    QList<ItemCantidad> l;
    EXPECT_EQ(rutinas().ArticuloTieneLotes(QLatin1String(k.articulo), QStringLiteral("1"), l, k.cantidad), k.tiene);
    QStringList visto;
    for (const ItemCantidad& i : l)
      visto << (i.asignado() ? vb::Trim(i.Codigo) + u':' + QString::number(i.Cantidad) : QStringLiteral("?"));
    EXPECT_EQ(visto, k.esperado);
  }
  QList<ItemCantidad> intacta{ItemCantidad{}, ItemCantidad{}, ItemCantidad{}};
  EXPECT_FALSE(rutinas().ArticuloTieneLotes(QStringLiteral("ST-L3"), QStringLiteral("eldelgrid"), intacta, 3));
  EXPECT_EQ(intacta.size(), 3);
}

TEST_P(RutinasStock, DescripcionDelServicioDeArticulos) {
  LocalHttpServer servidor;
  configurar(QStringLiteral("ArticulosPermitealtaAutomatica"), QStringLiteral("SI"));
  configurar(QStringLiteral("WSArticulos"), servidor.baseUrl() + QStringLiteral("/art?ean="));
  servidor.queue({.status = 200, .body = R"([{"descripcion":" YERBA 1 KG ","marca":"X"}])", .headers = {}});
  EXPECT_EQ(articulos::ObtieneDescripcionWSArticulos(QStringLiteral(" 7790001234567 ")), QStringLiteral(" YERBA 1 KG "));
  ASSERT_EQ(servidor.requests().size(), 1u);
  EXPECT_EQ(servidor.requests()[0].method, "GET");
  EXPECT_EQ(servidor.requests()[0].path, "/art?ean=7790001234567");
  servidor.queue({.status = 500, .body = R"({"descripcion":"ERROR"})", .headers = {}});
  EXPECT_EQ(articulos::ObtieneDescripcionWSArticulos(QStringLiteral("7790001234567")), QString());
  servidor.queue({.status = 200, .body = "no es json", .headers = {}});
  EXPECT_EQ(articulos::ObtieneDescripcionWSArticulos(QStringLiteral("7790001234567")), QString());
  servidor.queue({.status = 200, .body = R"({"descripcion":"  "})", .headers = {}});
  EXPECT_EQ(articulos::ObtieneDescripcionWSArticulos(QStringLiteral("7790001234567")), QString());
  // No request for a short code.
  EXPECT_EQ(articulos::ObtieneDescripcionWSArticulos(QStringLiteral("1234567")), QString());
  EXPECT_EQ(servidor.requests().size(), 4u);

  quint16 cerrado = 0;
  {
    LocalHttpServer s;
    cerrado = s.port();
  }
  configurar(QStringLiteral("WSArticulos"), QStringLiteral("http://127.0.0.1:%1/art?ean=").arg(cerrado));
  EXPECT_EQ(articulos::ObtieneDescripcionWSArticulos(QStringLiteral("7790001234567")), QString());
  configurar(QStringLiteral("WSArticulos"), QStringLiteral(" "));
  EXPECT_EQ(articulos::ObtieneDescripcionWSArticulos(QStringLiteral("7790001234567")), QString());
  configurar(QStringLiteral("WSArticulos"), servidor.baseUrl());
  configurar(QStringLiteral("ArticulosPermitealtaAutomatica"), QStringLiteral("si"));
  EXPECT_EQ(articulos::ObtieneDescripcionWSArticulos(QStringLiteral("7790001234567")), QString());
  EXPECT_EQ(servidor.requests().size(), 4u);
}

// A new code the article web service knows takes its description in the
// article window; an article already stored is loaded as it is.
TEST_P(RutinasStock, UnCodigoNuevoTomaLaDescripcionDelServicio) {
  LocalHttpServer servidor;
  configurar(QStringLiteral("ArticulosPermitealtaAutomatica"), QStringLiteral("SI"));
  configurar(QStringLiteral("WSArticulos"), servidor.baseUrl() + QStringLiteral("/art/"));
  const QString nuevo = QStringLiteral("779000123456");
  ejecutar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(nuevo.rightJustified(25)));
  servidor.queue({.status = 200, .body = R"([{"descripcion":"GALLETITAS X 3"}])", .headers = {}});
  frmMA_Articulos& v = ventana();
  v.CargarCodigo(nuevo);
  ASSERT_TRUE(v.Edicion.EsAlta());
  EXPECT_EQ(v.txtFields.ByDataField(QStringLiteral("Descripcion"))->text(), QStringLiteral("GALLETITAS X 3"));
  ASSERT_EQ(servidor.requests().size(), 1u);
  EXPECT_EQ(servidor.requests()[0].path, "/art/" + nuevo.toLatin1());
  v.CargarCodigo(QStringLiteral("2"));
  EXPECT_FALSE(v.Edicion.EsAlta());
  EXPECT_EQ(servidor.requests().size(), 1u) << "only a new code asks";
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Motores, RutinasStock, KT_MOTORES);

}  // namespace articulosprueba
