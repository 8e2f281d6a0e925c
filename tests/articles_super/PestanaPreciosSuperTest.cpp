// The price tab's data without a window, on the demo and on both engines:
// the list views with their currencies, the ticks written back, the sales
// grid's save (nothing for an unchanged grid, a group reaching its lists),
// the survey and offer panel, and the draft marks.
#include "BaseSuperPrueba.h"
#include "PreciosSuperPrueba.h"

#include "articles_super/BorradorPreciosSuper.h"
#include "articles_super/CompulsaSuper.h"
#include "articles_super/GrabacionListasSuper.h"
#include "articles_super/GrabacionVentasSuper.h"
#include "articles_super/ListasPreciosSuper.h"
#include "articles_super/PreciosVentaSuper.h"
#include "pricelists/EstadoTarifario.h"
#include "pricelists/PoliticasPrecios.h"
#include "replication/UnidadDeTrabajo.h"
#include "support/TodoONada.h"

#include "data/DB_Dll.h"
#include "platform/ado/Connection.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

namespace {

using namespace articulos_super;
using preciossuperprueba::importe;
using preciossuperprueba::t;

const QString kMatePestana = QStringLiteral("393");
const QString kMatePestanaGuardado = QStringLiteral("                      393");

ClasesVentaSuper clasesDemo() {
  return {"1", "2", "3", "4", "Minorista",
          {"Minorista", "Mayorista", "Distribuidor", "Oferta", "Tarjeta", "Cuenta Corriente", "Empleados", "Reposición"}};
}

TEST(PestanaPreciosSuper, EachCellToItsColumn) {
  ClasesVentaSuper clases = clasesDemo();
  clases.nombres[4] = QStringLiteral("COSTO");  // a class named like a column: the class wins
  struct Caso {
    const char* titulo;
    const char* texto;
    const char* columna;
    const char* valor;  // nullptr: Null
  } const casos[] = {
      {"Minorista", "12.5", "PRECIO1", "12.5"},  {" oferta ", "", "PRECIO4", "0"},
      {"COSTO", "7", "PRECIO5", "7"},            {"MK REAL", "30", "UTILIDAD", "30"},
      {"MKTEORICO", "", "MKTEORICO", "0"},      {"Cant. 1", "6", "CANTIDADOF2", "6"},
      {"% Desc. 2", "10", "PRECIO10", "10"},    {"precio9", "3", "PRECIO9", "3"},
      {"Oferta_Hasta", "", "FHOFERTAHASTA", nullptr},
  };
  for (const Caso& c : casos) {
    const CampoVentaSuper r = UpdateaCampo(QString::fromUtf8(c.titulo), t(c.texto), clases);
    EXPECT_EQ(r.columna, QString::fromLatin1(c.columna)) << c.titulo;
    if (c.valor)
      EXPECT_EQ(r.valor.toCurrency(), importe(c.valor)) << c.titulo;
    else
      EXPECT_TRUE(r.valor.isNull()) << c.titulo;
  }
  const CampoVentaSuper fecha = UpdateaCampo(QStringLiteral("Oferta_Desde"), QStringLiteral("05/03/2027"), clases);
  EXPECT_EQ(fecha.valor.toDate().toQDateTime().date(), QDate(2027, 3, 5));
  const CampoVentaSuper ninguna = UpdateaCampo(QStringLiteral(" ConIVA "), QStringLiteral("1"), clases);
  EXPECT_FALSE(ninguna.Valido());
  EXPECT_EQ(ninguna.mensaje, QStringLiteral("No se puede Actualizar el campo ConIVA"));
}

TEST(PestanaPreciosSuper, DraftMarksCompareAmountsAndDates) {
  FilaVentaSuper f;
  f.nombre = QStringLiteral("LISTA MINORISTA");
  f.mkReal = importe("30");
  f.precios = {importe("121"), importe("100"), importe("0"), importe("90")};
  f.ofertaDesde = QStringLiteral("01/12/2026");
  FilaVentaSuper sinBorrador = f;
  sinBorrador.nombre = QStringLiteral("OTRA");
  BorradorListaSuper b{QStringLiteral("lista minorista"),
                       {vb::Variant(importe("30.00")), vb::Variant(importe("121")), vb::Variant(importe("105")),
                        vb::Variant::Null(), vb::Variant(importe("90")),
                        vb::Variant(vb::Date::fromQDate(QDate(2026, 12, 1))), vb::Variant::Null()}};
  const MarcasGrillaSuper m = MarcasBorradorGrilla({sinBorrador, f}, {b}, clasesDemo(), false);
  ASSERT_EQ(m.celdas.size(), 1u) << "30 against 30.00, a Null price against 0 and the same day are no difference";
  EXPECT_EQ(m.celdas[0].fila, 1);
  EXPECT_EQ(m.celdas[0].columna, columnas_venta::kCompulsa);
  EXPECT_EQ(m.lineas, QStringList{QStringLiteral("lista minorista: \tMayorista = 105")});
  const MarcasGrillaSuper todas = MarcasBorradorGrilla({f}, {b}, clasesDemo(), true);
  EXPECT_EQ(todas.celdas.size(), 7u) << "the kept mark-up marks every column of a list with a draft";

  const BorradorBaseSuper base{{QStringLiteral("COSTO"), vb::Variant(importe("10"))},
                               {QStringLiteral("PRECIO1"), vb::Variant(importe("10.5"))},
                               {QStringLiteral("DTO1"), vb::Variant::Null()},
                               {QStringLiteral("PRECIO5"), vb::Variant(importe("3"))}};
  const auto marcas = MarcasBorradorCosto(
      base, {{QStringLiteral("Costo"), t("10.00")}, {QStringLiteral("precio1"), t("10.00")}, {QStringLiteral("Dto1"), {}}},
      2);
  ASSERT_EQ(marcas.size(), 1u) << "a box the window lacks is not marked";
  EXPECT_EQ(marcas[0].campo, QStringLiteral("precio1"));
  EXPECT_EQ(marcas[0].valor, t("10.50"));

  ClasesVentaSuper sinClase = clasesDemo();
  sinClase.compulsa = QStringLiteral(" ");
  sinClase.oferta = QStringLiteral("9");
  EXPECT_EQ(MensajeClasesVenta(sinClase),
            QStringLiteral("Falta configurar la clase de precio (1 a 8) de: ClasePrecioCompulsa, ClasePrecioOferta"));
  EXPECT_EQ(MensajeClasesVenta(clasesDemo()), QString());
}

class PestanaPreciosSuperBase : public superprueba::BaseSuperPrueba {
 protected:
  PestanaPreciosSuperBase() : BaseSuperPrueba(QStringLiteral("kt_super_pestana"), QStringLiteral("super_pestana")) {}
  void despuesDeAbrir() override {
    BaseSuperPrueba::despuesDeAbrir();
    CargarRedondeoPrecios();
  }
  // The mate's sales grid as the price tab shows it after loading: its rows
  // recomputed from the article's cost.
  std::vector<FilaVentaSuper> grillaDelMate(const QString& grupo = QString()) {
    ListasVentaSuper l = DatosPreciosVentaSuper(db()).CargarListasDeVentas(kMatePestana, clasesDemo(), grupo);
    AjustesVentaSuper a;
    a.decimalesArticulos = 2;
    const ArticuloVentaSuper art{importe(valor(QStringLiteral("SELECT COSTO FROM V_MA_ARTICULOS WHERE IDARTICULO = '") +
                                               kMatePestanaGuardado + u'\'')
                                         .toLatin1()
                                         .constData()),
                                 importe("21"), false};
    CalculaUtilidadGrid(l.filas, a, art, {.respetarVenta = false});
    return l.filas;
  }
  QString filaVenta(const QString& lista, const QString& columnas) {
    return valor(QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM V_TARIFARIO WHERE IDARTICULO = '") +
                 kMatePestanaGuardado + QStringLiteral("' AND TIPOLISTA = 'V' AND IDLISTA = '") + lista + u'\'');
  }
};

TEST_P(PestanaPreciosSuperBase, TheDemoMatesGridSavedUnchangedWritesNothing) {
  const std::vector<FilaVentaSuper> filas = grillaDelMate();
  ASSERT_EQ(filas.size(), 2u);
  EXPECT_FALSE(filas[0].esGrupo);
  EXPECT_TRUE(filas[1].esGrupo) << "the wholesale list is in a group";
  EXPECT_EQ(filas[1].nombre, QStringLiteral("MAYORISTAS"));
  GrillaVentasAGrabar g{kMatePestana, clasesDemo(), false, filas, std::nullopt, false};
  EXPECT_EQ(SentenciasGrillaVentas(db(), g), QStringList());

  const std::vector<FilaVentaSuper> abierta = grillaDelMate(QStringLiteral("MAYORISTAS"));
  ASSERT_EQ(abierta.size(), 2u);
  EXPECT_EQ(abierta[1].nombre, QStringLiteral("LISTA MAYORISTA")) << "the group opens into its list";
  EXPECT_EQ(SentenciasGrillaVentas(db(), {kMatePestana, clasesDemo(), true, abierta, std::nullopt, false}), QStringList());
}

TEST_P(PestanaPreciosSuperBase, AGroupRowReachesEveryListOfItsGroupInTheCallersTransaction) {
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = 'Z9'"));
  alTerminar(QStringLiteral("UPDATE V_TARIFARIO SET PRECIO1 = 6052.5, FHOFERTADESDE = NULL, DESDETRIGGER = 0 WHERE "
                            "IDARTICULO = '") +
             kMatePestanaGuardado + QStringLiteral("' AND IDLISTA = '   1' AND TIPOLISTA = 'V'"));
  // A second wholesale list of the mate with the group written otherwise.
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE, UTILIDAD, PRECIO1, CONIVA, "
                          "ACTUALIZABASE, GRUPO, DESDETRIGGER) VALUES ('Z9', 'V', '") +
           kMatePestanaGuardado + QStringLiteral("', 'ZZ NORTE', 1, 1, 0, 0, 'mayoristas', 1)"));
  std::vector<FilaVentaSuper> filas = grillaDelMate();
  ASSERT_EQ(filas.size(), 2u);
  filas[0].venta() = importe("6100");
  filas[0].ofertaDesde = QStringLiteral("01/02/2027");
  GrillaVentasAGrabar g{kMatePestana, clasesDemo(), false, filas, std::nullopt, false};
  const QStringList s = SentenciasGrillaVentas(db(), g);
  ASSERT_EQ(s.size(), 2) << s.join(u'\n').toStdString() << ": the retail row and the group's second list";

  // Inside another save's unit it joins it: that save refused, every row is
  // as it was.
  trabajo::UnidadDeTrabajo grabacion(db());
  const trabajo::Resultado rechazada = grabacion.Correr([&](trabajo::UnidadDeTrabajo& t) {
    EXPECT_EQ(GrabaGrillaVentas(db(), g).filas, 2);
    t.Rechazar(QStringLiteral("otra causa"));
  });
  EXPECT_FALSE(rechazada.hecho);
  EXPECT_EQ(filaVenta(QStringLiteral("   1"), QStringLiteral("PRECIO1")).toDouble(), 6052.5);
  EXPECT_EQ(valor(QStringLiteral("SELECT PRECIO1 FROM V_TARIFARIO WHERE IDLISTA = 'Z9'")).toDouble(), 1);

  // Either row refused, or the outbox, or the commit: neither row is written.
  const auto todo = ktprueba::TodoONada(conexion(), [&] {
    const ResultadoGrillaVentas r = GrabaGrillaVentas(db(), g);
    if (!r.hecho) {
      EXPECT_TRUE(r.error && r.filas == 0);
    }
    return r.hecho && r.filas == 2;
  });
  EXPECT_GE(todo.escrituras, 2);
  EXPECT_EQ(filaVenta(QStringLiteral("   1"), QStringLiteral("PRECIO1")).toDouble(), 6100);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDARTICULO = '") + kMatePestanaGuardado +
                  QStringLiteral("' AND IDLISTA = '   1' AND FHOFERTADESDE >= '01/02/2027' AND FHOFERTADESDE < "
                                 "'02/02/2027'")),
            QStringLiteral("1"))
      << filaVenta(QStringLiteral("   1"), QStringLiteral("FHOFERTADESDE")).toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT PRECIO1 FROM V_TARIFARIO WHERE IDLISTA = 'Z9'")).toDouble(),
            filaVenta(QStringLiteral("   2"), QStringLiteral("PRECIO1")).toDouble());
  EXPECT_EQ(valor(QStringLiteral("SELECT DESDETRIGGER FROM V_TARIFARIO WHERE IDLISTA = 'Z9'")).toInt(), 0);
  EXPECT_EQ(valor(QStringLiteral("SELECT MKTEORICO FROM V_TARIFARIO WHERE IDLISTA = 'Z9'")), QStringLiteral("NULL"))
      << "a blank cell over a Null column keeps the Null";
  EXPECT_EQ(SentenciasGrillaVentas(db(), g), QStringList()) << "saved again: nothing new";
}

TEST_P(PestanaPreciosSuperBase, TheListViewsWithTheirCurrenciesAndTheTicksWrittenBack) {
  DatosListasSuper datos(db());
  sentencias();
  const std::vector<ItemListaSuper> ventas = datos.ListasVenta(kMatePestana, 2);
  EXPECT_EQ(sentencias().filter(QStringLiteral("TA_MONEDAS"), Qt::CaseInsensitive).size(), 1)
      << "the currencies come with the rows";
  ASSERT_EQ(ventas.size(), 2u);
  EXPECT_EQ(ventas[0].nombre, QStringLiteral("LISTA MINORISTA"));
  EXPECT_TRUE(ventas[0].marcado);
  EXPECT_EQ(ventas[0].precios[0], t("6052.50"));
  EXPECT_EQ(ventas[0].moneda, QStringLiteral("PESOS"));
  EXPECT_EQ(ventas[0].idMoneda, 1);
  EXPECT_TRUE(datos.ListasCompra(kMatePestana, 2).empty()) << "the mate is on no purchase list";

  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIOCAB WHERE IDLISTA IN ('Z7', 'Z8')"));
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA IN ('Z7', 'Z8', 'Z6')"));
  // List Z7 has rows of another article (with VAT, in dollars); Z8 none;
  // Z6 holds the mate without a header.
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIOCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES ('Z7', 'V', 'ZZ SIETE'), "
                          "('Z8', 'V', 'ZZ OCHO')"));
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE, CONIVA, IDMONEDA, "
                          "IDARTICULOPROVEEDOR) VALUES ('Z7', 'V', '                       60', 'ZZ SIETE', 1, 2, 'X'), "
                          "('Z6', 'V', '") +
           kMatePestanaGuardado + QStringLiteral("', 'SIN CABECERA', 0, 1, NULL)"));
  std::vector<ItemListaSuper> items = datos.ListasVenta(kMatePestana, 2);
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items.back().nombre, QStringLiteral("SIN CABECERA"));
  EXPECT_FALSE(items.back().marcado) << "a row whose list has no header shows unticked";

  for (ItemListaSuper& i : items) {
    if (vb::Trim(i.lista) == QLatin1String("Z7") || vb::Trim(i.lista) == QLatin1String("Z8")) {
      i.marcado = true;
      i.precios[0] = t("150.5");
      i.moneda = QStringLiteral("EUROS");
      i.idMoneda = 3;
    }
    if (vb::Trim(i.lista) == QLatin1String("Z6")) i.marcado = false;
  }
  // The lists tab's writer and the save build the same statements: one
  // DELETE for the unticked lists, one INSERT per new row; only a new row's
  // values differ (the item's prices, the boxes' on save).
  QList<ListaMarcadaSuper> marcas;
  for (const ItemListaSuper& i : items) marcas.push_back({QStringLiteral("V"), i.lista, i.marcado});
  const QStringList deLaVista = GrabacionListasSuper(db()).Sentencias(kMatePestanaGuardado, TipoListaSuper::Ventas, items);
  const QStringList delGrabar = GrabacionListasSuper(db()).Sentencias(kMatePestanaGuardado, marcas, {}, false);
  ASSERT_EQ(deLaVista.size(), 3);
  ASSERT_EQ(delGrabar.size(), 3);
  EXPECT_EQ(deLaVista[0], delGrabar[0]);
  EXPECT_TRUE(deLaVista[0].startsWith(QStringLiteral("DELETE FROM V_TARIFARIO"))) << deLaVista[0].toStdString();
  for (int k = 1; k < 3; ++k) {
    EXPECT_TRUE(deLaVista[k].startsWith(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA,NOMBRE,TIPOLISTA,CONIVA,MODIFICAPRECIOS,IDARTICULO,PRECIO1,")))
        << deLaVista[k].toStdString();
    EXPECT_EQ(deLaVista[k].left(60), delGrabar[k].left(60));
  }

  // The DELETE or either INSERT refused, or the commit: no row goes or comes.
  CambiosListasSuper c;
  QStringList enviadas;
  const auto todo = ktprueba::TodoONada(conexion(), [&] {
    sentencias();
    c = GrabaListasDePrecios(db(), TipoListaSuper::Ventas, items, kMatePestana);
    enviadas = sentencias();
    if (!c.hecho) {
      EXPECT_TRUE(c.error && c.agregadas + c.borradas == 0);
    }
    return c.hecho;
  });
  EXPECT_GE(todo.escrituras, 3);
  EXPECT_EQ(c.agregadas, 2);
  EXPECT_EQ(c.borradas, 1);
  EXPECT_EQ(enviadas.filter(QStringLiteral("V_TARIFARIO"), Qt::CaseInsensitive).size(), 4)
      << "one read, one DELETE for the unticked lists, one INSERT per new row";
  const auto fila = [&](const char* lista) {
    return valor(QStringLiteral("SELECT ") + QStringLiteral("NOMBRE") + QStringLiteral(" FROM V_TARIFARIO WHERE IDARTICULO = '") +
                 kMatePestanaGuardado + QStringLiteral("' AND IDLISTA = '") + QString::fromLatin1(lista) + u'\'');
  };
  EXPECT_EQ(fila("Z7"), QStringLiteral("ZZ SIETE"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = 'Z7' AND CONIVA = 1")),
            QStringLiteral("2"))
      << "the VAT flag copied from the list's other row";
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = 'Z8' AND CONIVA = 0")),
            QStringLiteral("1"));
  EXPECT_EQ(valor(QStringLiteral("SELECT IDMONEDA FROM V_TARIFARIO WHERE IDLISTA = 'Z7' AND IDARTICULO = '") +
                  kMatePestanaGuardado + u'\''),
            QStringLiteral("2"));
  EXPECT_EQ(valor(QStringLiteral("SELECT IDMONEDA FROM V_TARIFARIO WHERE IDLISTA = 'Z8'")), QStringLiteral("3"))
      << "an empty list: the item's currency, by its code";
  EXPECT_EQ(valor(QStringLiteral("SELECT PRECIO1 FROM V_TARIFARIO WHERE IDLISTA = 'Z8'")).toDouble(), 150.5);
  EXPECT_EQ(fila("Z6"), QString()) << "the unticked list lost the mate's row";
  EXPECT_EQ(fila("   2"), QStringLiteral("LISTA MAYORISTA")) << "a ticked list holding the mate is left alone";
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = 'Z7'")), QStringLiteral("2"))
      << "another article's row stays";
}

// A list that lacks the article shows no prices of its own: a new row from
// the view takes the article's prices (the master keeps them without VAT) on
// the list's side of VAT, with the master's cost and the margin that goes
// with them, as the save does. An article the master lacks gives its prices
// as they are.
TEST_P(PestanaPreciosSuperBase, ANewRowFromTheViewTakesThePricesOnItsListsSideOfVat) {
  alTerminar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'ZSUP%'"));
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIOCAB WHERE IDLISTA IN ('ZI', 'ZN', 'ZK')"));
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA IN ('ZI', 'ZN', 'ZK')"));
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIOCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES ('ZI', 'V', 'CON IVA'), "
                          "('ZN', 'V', 'SIN IVA'), ('ZK', 'C', 'COMPRA')"));
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE, CONIVA) "
                          "VALUES ('ZI', 'V', 'ZOTRO', 'CON IVA', 1)"));
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, EXENTO, TASAIVA) "
                          "VALUES ('ZSUP-21', 'GRAVADO', '   1', 2000, 0, 21), ('ZSUP-EX', 'EXENTO', '   1', 2000, 1, 21)"));
  struct Caso {
    const char* articulo;
    TipoListaSuper tipo;
    const char* lista;
    const char* esperado;  // CONIVA|PRECIO1|COSTO|UTILIDAD, amounts x 100
  };
  const Caso casos[] = {
      {"ZSUP-21", TipoListaSuper::Ventas, "ZI", "1|350900|200000|4500"},   // sales list with VAT
      {"ZSUP-21", TipoListaSuper::Ventas, "ZN", "0|290000|200000|4500"},   // sales list without VAT
      {"ZSUP-21", TipoListaSuper::Compras, "ZK", "0|290000|200000|4500"},  // purchase list
      {"ZSUP-EX", TipoListaSuper::Ventas, "ZI", "1|290000|200000|4500"},   // exempt: final prices
      {"ZSUP-NO", TipoListaSuper::Ventas, "ZI", "1|290000|0|0"},           // not in the master yet
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.articulo) + " " + c.lista);
    ItemListaSuper item;
    item.marcado = true;
    item.lista = QLatin1String(c.lista);
    item.precios[0] = QStringLiteral("2900");
    for (const QString& sql : GrabacionListasSuper(db()).Sentencias(QLatin1String(c.articulo), c.tipo, {item}))
      ejecutar(sql);
    EXPECT_EQ(valor(QStringLiteral("SELECT CONIVA || '|' || CAST(ROUND(PRECIO1 * 100, 0) AS int) || '|' || "
                                   "CAST(ROUND(COALESCE(COSTO, 0) * 100, 0) AS int) || '|' || "
                                   "CAST(ROUND(COALESCE(UTILIDAD, 0) * 100, 0) AS int) FROM V_TARIFARIO WHERE IDARTICULO = '%1' "
                                   "AND IDLISTA = '%2'")
                      .arg(QLatin1String(c.articulo), QLatin1String(c.lista))),
              QLatin1String(c.esperado));
    ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDARTICULO LIKE 'ZSUP%'"));
  }
}

TEST_P(PestanaPreciosSuperBase, APurchaseTickRemovesOnlyThisArticlesRow) {
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '0001' AND IDARTICULOPROVEEDOR = 'ZZ-1'"));
  // The mate and another article on the supplier's list with one supplier code.
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE, IDARTICULOPROVEEDOR, COSTO) "
                          "VALUES ('0001', 'C', 'ZZ-OTRO', 'X', 'ZZ-1', 10), ('0001', 'C', '") +
           kMatePestanaGuardado + QStringLiteral("', 'X', 'ZZ-1', 20)"));
  std::vector<ItemListaSuper> compras = DatosListasSuper(db()).ListasCompra(kMatePestana, 2);
  ASSERT_EQ(compras.size(), 1u);
  EXPECT_EQ(compras[0].TextoNombre(TipoListaSuper::Compras), QStringLiteral("DISTRIBUIDORA DEL LITORAL \u2013 ZZ-1"));
  MarcarListas(compras, true, {t("1"), t("2"), t("3"), t("4"), t("5"), t("6"), t("7")}, QStringLiteral("EUROS"), 3);
  EXPECT_EQ(compras[0].precios[6], t("7"));
  EXPECT_EQ(compras[0].idMoneda, 3);
  MarcarListas(compras, false, {}, {}, {});
  EXPECT_EQ(compras[0].precios[6], t("7")) << "unmarking changes only the ticks";
  EXPECT_EQ(ExisteEnList(compras, QStringLiteral(" 0001 ")), std::optional<std::size_t>(0));
  EXPECT_FALSE(ExisteEnList(compras, QStringLiteral("9")));

  GrabaListasDePrecios(db(), TipoListaSuper::Compras, compras, kMatePestana);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDARTICULOPROVEEDOR = 'ZZ-1'")),
            QStringLiteral("1"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COSTO FROM V_TARIFARIO WHERE IDARTICULOPROVEEDOR = 'ZZ-1'")).toDouble(), 10)
      << "the other article's row with the same supplier code stays";

  EXPECT_EQ(UpdatearListasP(db(), QStringLiteral("393"), QStringLiteral("O'K")),
            QStringLiteral("UPDATE V_TARIFARIO SET IDARTICULOPROVEEDOR = 'O''K' WHERE IDARTICULO = '") + kMatePestanaGuardado +
                QStringLiteral("' AND TIPOLISTA = 'C'"));
}

TEST_P(PestanaPreciosSuperBase, TheNewPurchaseListChecksItsBoxesInOrder) {
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIOCAB WHERE TIPOLISTA = 'C' AND IDLISTA = '0008'"));
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE TIPOLISTA = 'C' AND IDLISTA = '0008'"));
  NuevaListaCompraSuper n{kMatePestana, QString(), QStringLiteral("PM-10111"), QString(), std::nullopt};
  struct Caso {
    const char* cuenta;
    const char* codigo;
    const char* costo;
    const char* mensaje;
  } const casos[] = {
      {"", "PM-1", "", "Debe informar la cuenta del proveedor!"},
      {"2.1.1.0008", " ", "10", "Debe informar el Codigo de articulo del proveedor!"},
      {"2.1.1.0008", "PM-1", " ", "Debe informar el costo del producto!"},
  };
  for (const Caso& c : casos) {
    n.cuentaProveedor = QString::fromLatin1(c.cuenta);
    n.codigoArticulo = QString::fromLatin1(c.codigo);
    n.costo = QString::fromLatin1(c.costo);
    const ResultadoNuevaListaSuper r = AgregarListaCompra(db(), n);
    EXPECT_FALSE(r.hecho);
    EXPECT_TRUE(r.enCaja);
    EXPECT_EQ(r.mensaje, QString::fromUtf8(c.mensaje));
  }
  n = {kMatePestana, QStringLiteral(" 2.1.1.0008 "), QStringLiteral("PM-10111"), QStringLiteral("3705"), 1};
  EXPECT_TRUE(AgregarListaCompra(db(), n).hecho);
  const std::vector<ItemListaSuper> compras = DatosListasSuper(db()).ListasCompra(kMatePestana, 2);
  ASSERT_EQ(compras.size(), 1u);
  EXPECT_EQ(compras[0].nombre, QStringLiteral("PAPELERA MITRE S.R.L.")) << "the list is named after the supplier";
  EXPECT_EQ(compras[0].moneda, QStringLiteral("PESOS"));
  const ResultadoNuevaListaSuper otra = AgregarListaCompra(db(), n);
  EXPECT_FALSE(otra.hecho);
  EXPECT_FALSE(otra.enCaja) << "the list's refusal goes to the label";
  EXPECT_EQ(otra.mensaje, QStringLiteral("El articulo ya existe en la lista 0008 del proveedor 2.1.1.0008"));
}

TEST_P(PestanaPreciosSuperBase, TheSurveyAndOfferOfARowAndWhatARowLacks) {
  DatosCompulsaSuper datos(db());
  const int minorista = filaVenta(QStringLiteral("   1"), QStringLiteral("ID")).toInt();
  const int mayorista = filaVenta(QStringLiteral("   2"), QStringLiteral("ID")).toInt();
  sentencias();
  const PanelCompulsaSuper p = datos.Leer(minorista);
  EXPECT_EQ(sentencias().size(), 1);
  ASSERT_TRUE(p.compulsa);
  EXPECT_EQ(p.compulsa->Numero(), QStringLiteral("00000017"));
  EXPECT_EQ(p.compulsa->competidores[0], QStringLiteral("LA ANONIMA"));
  EXPECT_EQ(p.compulsa->competidores[2], QStringLiteral("Competidor 3")) << "an unnamed competitor by its place";
  EXPECT_EQ(p.compulsa->precios[0], t("5990.00"));
  EXPECT_EQ(p.compulsa->precios[2], QString());
  EXPECT_TRUE(p.compulsa->fechaCarga.startsWith(QStringLiteral("10/12/2026")));
  ASSERT_TRUE(p.oferta);
  EXPECT_EQ(p.oferta->hasta, QStringLiteral("31/12/2026"));
  EXPECT_EQ(p.oferta->precio, importe("5490"));
  EXPECT_TRUE(datos.Leer(mayorista).Vacio()) << "a row without survey or offer clears the panel";
  EXPECT_TRUE(datos.Leer(0).Vacio());

  // A survey of the same number for another article is not this row's.
  alTerminar(QStringLiteral("UPDATE V_TARIFARIO SET IDCOMPULSA = NULL WHERE ID = ") + QString::number(mayorista));
  alTerminar(QStringLiteral("DELETE FROM V_MV_COMPULSA WHERE IDCOMPULSA = 99"));
  ejecutar(QStringLiteral("INSERT INTO V_MV_COMPULSA (IDCOMPULSA, IDARTICULO) VALUES (99, '                       60')"));
  ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET IDCOMPULSA = 99 WHERE ID = ") + QString::number(mayorista));
  EXPECT_FALSE(datos.Leer(mayorista).compulsa);
}

TEST_P(PestanaPreciosSuperBase, TheMatesDraftsAgainstItsGrid) {
  DatosBorradorSuper datos(db());
  const auto base = datos.Base(kMatePestana);
  ASSERT_TRUE(base);
  EXPECT_EQ(base->size(), 21);
  const auto marcas = MarcasBorradorCosto(*base, {{QStringLiteral("Costo"), QStringLiteral("3705")}}, 2);
  ASSERT_EQ(marcas.size(), 1u);
  EXPECT_EQ(marcas[0].valor, t("3890.00"));
  sentencias();
  const std::vector<BorradorListaSuper> listas = datos.Listas(kMatePestana, clasesDemo());
  EXPECT_EQ(sentencias().size(), 1) << "every list's draft in one read";
  ASSERT_EQ(listas.size(), 1u);
  const MarcasGrillaSuper m = MarcasBorradorGrilla(grillaDelMate(), listas, clasesDemo(), false);
  ASSERT_EQ(m.celdas.size(), 1u);
  EXPECT_EQ(m.celdas[0].columna, columnas_venta::kVenta);
  EXPECT_EQ(m.lineas, QStringList{QStringLiteral("LISTA MINORISTA: \tMinorista = 6355")});
}

TEST_P(PestanaPreciosSuperBase, ASupplierSharedWithTheGroupByItsAdditionalData) {
  alTerminar(QStringLiteral("DELETE FROM MA_CUENTASADIC WHERE CODIGO LIKE 'ZZ%'"));
  ejecutar(QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, PROVEEDORCOMPARTIDO) VALUES ('ZZ1', 1), ('ZZ0', 0), "
                          "('ZZN', NULL)"));
  DatosListasSuper datos(db());
  EXPECT_TRUE(datos.EsProveedorCompartido(QStringLiteral(" ZZ1 ")));
  for (const char* cuenta : {"ZZ0", "ZZN", "ZZ9", "", "ZZ1' OR '1'='1"})
    EXPECT_FALSE(datos.EsProveedorCompartido(QString::fromLatin1(cuenta))) << cuenta;
}

INSTANTIATE_TEST_SUITE_P(Motores, PestanaPreciosSuperBase, KT_MOTORES);

}  // namespace
