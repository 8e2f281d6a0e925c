// An article's price at a class on a list or in the article master.
#include "TotalesPrueba.h"

#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"
#include "sales/clsTotales.h"

#include "platform/ado/Recordset.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/Currency.h"

#include <functional>

namespace totalesprueba {
namespace {

using ImporteLista = PruebaTotales;

const char* const kNoExiste = "El Artículo informado no existe!!!";
const char* const kNoEnLista = "El Artículo informado no existe en la lista de precios especificada";
const char* const kListaBase =
    "El Artículo informado no existe en la lista de precios especificada, se tomaran los precios de la lista base";
const char* const kClaseInvalida =
    "La Clase de Precio informada no es válida!!! (Debe ser de 1 a 8) y 0 para el costo";

struct Caso {
  const char* nombre;
  const char* lista;
  int clase;
  const char* articulo;
  // Changes to the fixture rows, settings of the object and arguments.
  const char* sql;
  std::function<void(clsTotales&, ArgumentosImporteLista&)> ajustar;
  double importe;
  int claseFinal;
  double precioConIva;
  bool tieneIva;
  const char* mensaje;  // nullptr: no message
};

const auto nada = [](clsTotales&, ArgumentosImporteLista&) {};
const auto tasa = [](double t) { return [t](clsTotales&, ArgumentosImporteLista& a) { a.TasaIVA = t; }; };

TEST_P(ImporteLista, TablaDePrecios) {
  // The arguments a case leaves alone: VAT 21 %, a voucher date inside the
  // rate's validity, PrecioConIVA 7 to show when it is left untouched.
  const Caso casos[] = {
      // A list whose prices include VAT.
      {"lista con IVA", "1", 1, "ART", "", tasa(21), 100, 1, 121, true, nullptr},
      {"costo: IVA intacto", "1", 0, "ART", "", tasa(21), 80, 0, 7, false, nullptr},
      {"exento", "1", 1, "EXE", "", tasa(21), 121, 1, 0, false, nullptr},
      {"tasa 0", "1", 1, "ART", "", tasa(0), 121, 1, 121, true, nullptr},
      {"lista sin IVA", "1", 2, "ART", "UPDATE V_TARIFARIO SET CONIVA = 0", tasa(21), 200, 2, 7, false, nullptr},
      {"precios finales", "1", 1, "ART", "",
       [](clsTotales& t, ArgumentosImporteLista& a) {
         t.ajustar().PreciosFinales = true;
         a.TasaIVA = 21;
       },
       95.8678, 1, 116, true, nullptr},
      {"recargo", "1", 1, "ART", "",
       [](clsTotales&, ArgumentosImporteLista& a) {
         a.TasaIVA = 21;
         a.MPorcRecargo = 10;
       },
       110, 1, 133.1, true, nullptr},
      // Dated offers (class 3), on their first and last day.
      {"oferta: primer dia", "1", 1, "ART",
       "UPDATE V_TARIFARIO SET FHOFERTADESDE = '15/06/2024', FHOFERTAHASTA = '20/06/2024' WHERE IDARTICULO = 'ART'",
       [](clsTotales& t, ArgumentosImporteLista& a) {
         t.ajustar().ClasePrecioOferta = 3;
         a.FechaCPte = QStringLiteral("15/06/2024");
       },
       90, 3, 90, true, nullptr},
      {"oferta: ultimo dia", "1", 1, "ART",
       "UPDATE V_TARIFARIO SET FHOFERTADESDE = '01/06/2024', FHOFERTAHASTA = '15/06/2024' WHERE IDARTICULO = 'ART'",
       [](clsTotales& t, ArgumentosImporteLista& a) {
         t.ajustar().ClasePrecioOferta = 3;
         a.FechaCPte = QStringLiteral("15/06/2024");
       },
       90, 3, 90, true, nullptr},
      {"oferta: ultimo dia con hora", "1", 1, "ART",
       "UPDATE V_TARIFARIO SET FHOFERTADESDE = '01/06/2024', FHOFERTAHASTA = '15/06/2024' WHERE IDARTICULO = 'ART'",
       [](clsTotales& t, ArgumentosImporteLista& a) {
         t.ajustar().ClasePrecioOferta = 3;
         a.FechaCPte = QStringLiteral("15/06/2024 10:00");
       },
       121, 1, 121, true, nullptr},
      {"oferta: antes de empezar", "1", 1, "ART",
       "UPDATE V_TARIFARIO SET FHOFERTADESDE = '01/06/2024', FHOFERTAHASTA = NULL WHERE IDARTICULO = 'ART'",
       [](clsTotales& t, ArgumentosImporteLista& a) {
         t.ajustar().ClasePrecioOferta = 3;
         a.FechaCPte = QStringLiteral("31/05/2024");
       },
       121, 1, 121, true, nullptr},
      {"oferta sin fin", "1", 1, "ART",
       "UPDATE V_TARIFARIO SET FHOFERTADESDE = '01/06/2024', FHOFERTAHASTA = NULL WHERE IDARTICULO = 'ART'",
       [](clsTotales& t, ArgumentosImporteLista& a) {
         t.ajustar().ClasePrecioOferta = 3;
         a.FechaCPte = QStringLiteral("01/01/2030");
       },
       90, 3, 90, true, nullptr},
      {"oferta sin clase de oferta", "1", 1, "ART",
       "UPDATE V_TARIFARIO SET FHOFERTADESDE = '01/06/2024', FHOFERTAHASTA = NULL WHERE IDARTICULO = 'ART'",
       [](clsTotales& t, ArgumentosImporteLista& a) {
         t.ajustar().ClasePrecioOferta = 0;
         a.FechaCPte = QStringLiteral("01/01/2030");
       },
       121, 1, 121, true, nullptr},
      // Packs (6 and 12 units): the pack's price divided by its size.
      {"pack de 12", "1", 1, "ART", "", [](clsTotales&, ArgumentosImporteLista& a) { a.CantidadOferta = 12; }, 8, 10,
       8, true, nullptr},
      {"pack de 6 (18 unidades)", "1", 1, "ART", "",
       [](clsTotales&, ArgumentosImporteLista& a) { a.CantidadOferta = 18; }, 10, 9, 10, true, nullptr},
      {"sin pack (7 unidades)", "1", 1, "ART", "",
       [](clsTotales&, ArgumentosImporteLista& a) { a.CantidadOferta = 7; }, 121, 1, 121, true, nullptr},
      {"pack con IVA", "1", 1, "ART", "",
       [](clsTotales&, ArgumentosImporteLista& a) {
         a.CantidadOferta = 12;
         a.TasaIVA = 21;
       },
       6.6116, 10, 8, true, nullptr},
      {"pack de medio", "1", 1, "ART", "UPDATE V_TARIFARIO SET CANTIDADOF2 = 0.5, CANTIDADOF3 = NULL",
       [](clsTotales&, ArgumentosImporteLista& a) { a.CantidadOferta = 3; }, 121, 1, 121, true, nullptr},
      {"pack de cero", "1", 1, "ART", "UPDATE V_TARIFARIO SET CANTIDADOF2 = 0, CANTIDADOF3 = 0",
       [](clsTotales&, ArgumentosImporteLista& a) { a.CantidadOferta = 3; }, 121, 1, 121, true, nullptr},
      // Unit prices from a quantity on (3 and 10 units).
      {"desde 3", "1", 1, "ART", "UPDATE V_TARIFARIO SET CANTIDADOF2 = 3, CANTIDADOF3 = 10",
       [](clsTotales& t, ArgumentosImporteLista& a) {
         t.ajustar().OfertaCantidadPrecioUnitario = true;
         t.ajustar().OfertaPorDescuento = true;
         a.CantidadOferta = 5;
       },
       60, 9, 60, true, nullptr},
      {"desde 10", "1", 1, "ART", "UPDATE V_TARIFARIO SET CANTIDADOF2 = 3, CANTIDADOF3 = 10",
       [](clsTotales& t, ArgumentosImporteLista& a) {
         t.ajustar().OfertaCantidadPrecioUnitario = true;
         a.CantidadOferta = 12;
       },
       96, 10, 96, true, nullptr},
      {"desde cero", "1", 1, "ART", "UPDATE V_TARIFARIO SET CANTIDADOF2 = 0, CANTIDADOF3 = NULL",
       [](clsTotales& t, ArgumentosImporteLista& a) {
         t.ajustar().OfertaCantidadPrecioUnitario = true;
         a.CantidadOferta = 5;
       },
       121, 1, 121, true, nullptr},
      // Currencies: the rate of the row's currency at the voucher's date.
      {"moneda 2 a moneda 1", "1", 1, "DOL", "",
       [](clsTotales&, ArgumentosImporteLista& a) {
         estadoConfig().gUsaMultiplesMonedas = true;
         a.MonedaCpte = QStringLiteral("1");
       },
       3500, 1, 7, false, nullptr},
      {"comprobante en moneda 2", "1", 1, "DOL", "",
       [](clsTotales&, ArgumentosImporteLista& a) {
         estadoConfig().gUsaMultiplesMonedas = true;
         a.MonedaCpte = QStringLiteral("2");
       },
       10, 1, 7, false, nullptr},
      {"moneda de la fila 1 en comprobante 2", "1", 2, "ART", "UPDATE V_TARIFARIO SET CONIVA = 0",
       [](clsTotales&, ArgumentosImporteLista& a) {
         estadoConfig().gUsaMultiplesMonedas = true;
         a.MonedaCpte = QStringLiteral("2");
       },
       200, 2, 7, false, nullptr},
      {"moneda 0 es la 1", "1", 1, "DOL", "UPDATE V_TARIFARIO SET IDMONEDA = 0",
       [](clsTotales&, ArgumentosImporteLista& a) {
         estadoConfig().gUsaMultiplesMonedas = true;
         a.MonedaCpte = QStringLiteral("1");
       },
       10, 1, 7, false, nullptr},
      // A rate of 0 is no rate: the error dialog says so, the price stays unconverted.
      {"cotizacion 0", "1", 1, "DOL", "UPDATE TA_COTIZACION SET MONEDA2 = 0",
       [](clsTotales&, ArgumentosImporteLista& a) {
         estadoConfig().gUsaMultiplesMonedas = true;
         a.MonedaCpte = QStringLiteral("1");
       },
       10, 1, 7, false, "Ha ocurrido el Siguiente Error (1001) No hay cotización de la moneda 2 al 15/06/2024"},
      {"una sola moneda", "1", 1, "DOL", "", [](clsTotales&, ArgumentosImporteLista& a) { a.MonedaCpte = "1"; }, 10,
       1, 7, false, nullptr},
      // Without a list: the article master.
      {"maestro", "", 1, "ART", "", tasa(21), 100, 1, 0, false, nullptr},
      {"maestro con IVA", "", 2, "ART", "",
       [](clsTotales& t, ArgumentosImporteLista& a) {
         t.ajustar().MaestroArticuloConIVA = true;
         a.TasaIVA = 21;
       },
       100, 2, 121, true, nullptr},
      {"maestro: costo con IVA intacto", "", 0, "ART", "",
       [](clsTotales& t, ArgumentosImporteLista& a) {
         t.ajustar().MaestroArticuloConIVA = true;
         a.TasaIVA = 21;
       },
       50, 0, 7, false, nullptr},
      {"maestro: clase 2 con IVA", "", 2, "ART", "",
       [](clsTotales& t, ArgumentosImporteLista& a) {
         t.ajustar().Clase2ConIVA = true;
         a.TasaIVA = 21;
       },
       100, 2, 121, true, nullptr},
      {"maestro: clase 1 sin IVA", "", 1, "ART", "",
       [](clsTotales& t, ArgumentosImporteLista& a) {
         t.ajustar().Clase2ConIVA = true;
         a.TasaIVA = 21;
       },
       100, 1, 0, false, nullptr},
      {"maestro: exento", "", 2, "EXE", "",
       [](clsTotales& t, ArgumentosImporteLista& a) {
         t.ajustar().MaestroArticuloConIVA = true;
         a.TasaIVA = 21;
       },
       121, 2, 0, false, nullptr},
      {"maestro: devolucion a proveedor", "", 2, "ART", "",
       [](clsTotales& t, ArgumentosImporteLista& a) {
         t.ajustar().MaestroArticuloConIVA = true;
         t.setDevolucionProveedor(true);
         a.TasaIVA = 21;
       },
       121, 2, 0, false, nullptr},
      {"maestro: precios finales", "", 2, "ART", "",
       [](clsTotales& t, ArgumentosImporteLista&) { t.ajustar().PreciosFinales = true; }, 116, 2, 0, false, nullptr},
      {"maestro: precio de oferta", "", 1, "OFE", "", [](clsTotales& t, ArgumentosImporteLista&) { t.ajustar().ClasePrecioOferta = 3; },
       80, 3, 0, false, nullptr},
      {"maestro: sin precio de oferta", "", 1, "ART", "",
       [](clsTotales& t, ArgumentosImporteLista&) { t.ajustar().ClasePrecioOferta = 3; }, 100, 1, 0, false, nullptr},
      {"maestro: moneda 2", "", 1, "DOL", "",
       [](clsTotales&, ArgumentosImporteLista& a) {
         estadoConfig().gUsaMultiplesMonedas = true;
         a.MonedaCpte = QStringLiteral("1");
       },
       3500, 1, 0, false, nullptr},
      {"maestro: pack sin lista", "", 1, "ART", "",
       [](clsTotales&, ArgumentosImporteLista& a) { a.CantidadOferta = 12; }, 100, 1, 0, false, nullptr},
      // Articles that are not there.
      {"no existe", "", 1, "NADA", "", nada, 0, 1, 7, false, kNoExiste},
      {"no existe, con comilla", "1", 1, "O'X", "", nada, 0, 1, 7, false, kNoExiste},
      {"no esta en la lista: precio del maestro", "1", 1, "SOLO", "", nada, 33.33, 1, 7, false, kListaBase},
      {"no esta en la lista: maestro en moneda 2", "1", 1, "SOLO",
       "UPDATE V_MA_ARTICULOS SET MONEDA = '2' WHERE IDARTICULO = 'SOLO'",
       [](clsTotales&, ArgumentosImporteLista& a) {
         estadoConfig().gUsaMultiplesMonedas = true;
         a.MonedaCpte = QStringLiteral("1");
       },
       11665.5, 1, 7, false, kListaBase},
      {"no esta en la lista, sin mensajes", "1", 1, "SOLO", "",
       [](clsTotales&, ArgumentosImporteLista& a) { a.SinMensajeError = true; }, 0, 1, 7, false, nullptr},
      {"compra solo de la lista", "2", 1, "SOLO", "",
       [](clsTotales& t, ArgumentosImporteLista& a) {
         t.ajustar().CompraSoloLoDeLista = true;
         a.esproveedores = true;
         a.TipoLista = QStringLiteral("C");
       },
       0, 1, 7, false, kNoEnLista},
      {"lista de blancos", "   ", 1, "ART", "", nada, 0, 1, 7, false, kNoExiste},
      {"clase 9 pedida", "1", 9, "ART", "", nada, 0, 9, 7, false, kClaseInvalida},
      {"clase -1 pedida", "", -1, "ART", "", nada, 0, -1, 7, false, kClaseInvalida},
      {"sin articulo", "1", 1, "  ", "", nada, 0, 1, 7, false, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    reponerFixture();
    if (*c.sql) ejecutar(QString::fromUtf8(c.sql));
    estadoConfig().gUsaMultiplesMonedas = false;
    ui::Script::clear();
    clsTotales t;
    ArgumentosImporteLista a;
    a.TipoLista = QStringLiteral("V");
    a.FechaCPte = QStringLiteral("15/06/2024");
    a.PrecioConIVA = m(7);
    c.ajustar(t, a);
    std::int16_t clase = static_cast<std::int16_t>(c.clase);
    QString articulo = QString::fromUtf8(c.articulo);
    EXPECT_EQ(t.ImporteLista(QString::fromUtf8(c.lista), clase, articulo, a), m(c.importe));
    EXPECT_EQ(clase, c.claseFinal);
    EXPECT_EQ(a.PrecioConIVA, m(c.precioConIva));
    EXPECT_EQ(a.TieneIVA, c.tieneIva);
    const QStringList pedidos = ui::Script::prompts();
    if (c.mensaje) {
      ASSERT_EQ(pedidos.size(), 1) << pedidos.join(u'\n').toStdString();
      EXPECT_EQ(pedidos[0], QString::fromUtf8(c.mensaje));
    } else {
      EXPECT_TRUE(pedidos.isEmpty()) << pedidos.join(u'\n').toStdString();
    }
  }
}

// The messages' titles and icons.
TEST_P(ImporteLista, MensajesConSuTituloEIcono) {
  const struct {
    const char* lista;
    int clase;
    const char* articulo;
    bool compra;
    const char* titulo;
    int botones;
  } casos[] = {
      {"1", 9, "ART", false, "Error de Carga!!!", ui::vbOKOnly | ui::vbCritical},
      {"", 1, "NADA", false, "Error de Carga!!!", ui::vbOKOnly | ui::vbCritical},
      {"2", 1, "SOLO", true, "Aviso al operador", ui::vbOKOnly | ui::vbQuestion},
      {"1", 1, "SOLO", false, "Aviso al operador", ui::vbOKOnly | ui::vbQuestion},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.articulo);
    ui::Script::clear();
    clsTotales t;
    t.ajustar().CompraSoloLoDeLista = true;
    ArgumentosImporteLista a;
    a.esproveedores = c.compra;
    a.TipoLista = c.compra ? QStringLiteral("C") : QStringLiteral("V");
    std::int16_t clase = static_cast<std::int16_t>(c.clase);
    QString articulo = QString::fromUtf8(c.articulo);
    t.ImporteLista(QString::fromUtf8(c.lista), clase, articulo, a);
    ASSERT_EQ(ui::Script::asked().size(), 1u);
    EXPECT_EQ(ui::Script::asked()[0].title, QString::fromUtf8(c.titulo));
    EXPECT_EQ(ui::Script::asked()[0].buttons, c.botones);
  }
}

// The list row's supplier code, thresholds and the offer mark reach the
// caller; one read-only query per call with a list.
TEST_P(ImporteLista, LaFilaDeLaListaLlegaAlLlamadorEnUnaConsulta) {
  clsTotales t;
  GrillaPrueba g;
  g.escribir(90, QStringLiteral("viejo"));
  ArgumentosImporteLista a;
  a.TipoLista = QStringLiteral("V");
  a.FechaCPte = QStringLiteral("15/06/2024");
  a.MsFlexGrid = &g;
  std::int16_t clase = 1;
  QString articulo = QStringLiteral("ART");
  sentencias();
  t.ImporteLista(QStringLiteral("1"), clase, articulo, a);
  const QStringList log = sentencias();
  ASSERT_EQ(log.size(), 1) << log.join(u'\n').toStdString();
  EXPECT_TRUE(log[0].contains(QLatin1String("VT_TARIFARIO_ARTICULOS  with(nolock)")));
  EXPECT_TRUE(log[0].contains(QLatin1String("IDLISTA = '   1'")));
  EXPECT_EQ(a.CodArtPro, QStringLiteral("PROV-ART"));
  EXPECT_EQ(g.celda(90), QString());
  EXPECT_EQ(vb::Currency::parse(g.celda(104)), m(6));
  EXPECT_EQ(vb::Currency::parse(g.celda(105)), m(12));

  // No list: the master's offer class is marked in the line.
  t.ajustar().ClasePrecioOferta = 3;
  clase = 1;
  articulo = QStringLiteral("OFE");
  t.ImporteLista(QString(), clase, articulo, a);
  EXPECT_EQ(g.celda(90), QStringLiteral("Precio Oferta"));
  EXPECT_EQ(a.CodArtPro, QString());

  // A class out of range has cleared the mark before it is refused.
  clase = 9;
  ui::Script::clear();
  t.ImporteLista(QString(), clase, articulo, a);
  EXPECT_EQ(g.celda(90), QString());

  // No article: nothing but the voucher date is touched.
  g.escritas.clear();
  a.FechaCPte.clear();
  articulo = QStringLiteral("   ");
  sentencias();
  EXPECT_EQ(t.ImporteLista(QStringLiteral("1"), clase, articulo, a), vb::Currency());
  EXPECT_TRUE(g.escritas.isEmpty());
  EXPECT_FALSE(a.FechaCPte.isEmpty());
}

// A thresholds' offer in force keeps the thresholds out of the line.
TEST_P(ImporteLista, ConOfertaVigenteNoSeEscribenLosUmbrales) {
  ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET FHOFERTADESDE = '01/06/2024'"));
  clsTotales t;
  t.ajustar().ClasePrecioOferta = 3;
  GrillaPrueba g;
  ArgumentosImporteLista a;
  a.TipoLista = QStringLiteral("V");
  a.FechaCPte = QStringLiteral("20/06/2024");
  a.MsFlexGrid = &g;
  std::int16_t clase = 1;
  QString articulo = QStringLiteral("ART");
  EXPECT_EQ(t.ImporteLista(QStringLiteral("1"), clase, articulo, a), m(90));
  EXPECT_EQ(clase, 3);
  EXPECT_FALSE(g.escrita(104));
  EXPECT_FALSE(g.escrita(105));
}

// Quantity offers given as a discount of the line (3 units: 10 %).
TEST_P(ImporteLista, OfertaPorCantidadComoDescuentoDeLaLinea) {
  ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET CANTIDADOF2 = 3, PRECIO9 = 10, CANTIDADOF3 = 10, PRECIO10 = 20"));
  const struct {
    const char* nombre;
    double cantidad, dtoGlobal;
    bool ofertaVigente;
    const char* celdaAntes;
    const char* celdaDespues;
  } casos[] = {
      {"5 unidades", 5, 0, false, "", "10"},     {"12 unidades", 12, 0, false, "", "20"},
      {"con descuento global", 5, 5, false, "", ""}, {"con oferta vigente", 5, 0, true, "", ""},
      {"2 unidades borra", 2, 0, false, "7", ""},  {"2 unidades, celda en 0", 2, 0, false, "0", "0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    ejecutar(c.ofertaVigente ? QStringLiteral("UPDATE V_TARIFARIO SET FHOFERTADESDE = '01/06/2024'")
                             : QStringLiteral("UPDATE V_TARIFARIO SET FHOFERTADESDE = NULL"));
    clsTotales t;
    t.ajustar().OfertaPorDescuento = true;
    t.ajustar().ClasePrecioOferta = 2;
    GrillaPrueba g;
    g.escribir(14, QString::fromUtf8(c.celdaAntes));
    ArgumentosImporteLista a;
    a.TipoLista = QStringLiteral("V");
    a.MsFlexGrid = &g;
    a.CantidadOferta = c.cantidad;
    a.DtoGlobal = c.dtoGlobal;
    std::int16_t clase = 1;
    QString articulo = QStringLiteral("ART");
    const vb::Currency importe = t.ImporteLista(QStringLiteral("1"), clase, articulo, a);
    EXPECT_EQ(g.celda(14), QString::fromUtf8(c.celdaDespues));
    EXPECT_EQ(clase, c.ofertaVigente ? 2 : 1);
    EXPECT_EQ(importe, c.ofertaVigente ? m(200) : m(121));
  }
  // Without a line there is nowhere to put the discount: the price is the class's.
  clsTotales t;
  t.ajustar().OfertaPorDescuento = true;
  ArgumentosImporteLista a;
  a.TipoLista = QStringLiteral("V");
  a.CantidadOferta = 5;
  std::int16_t clase = 1;
  QString articulo = QStringLiteral("ART");
  EXPECT_EQ(t.ImporteLista(QStringLiteral("1"), clase, articulo, a), m(121));
  EXPECT_EQ(clase, 1);
}

// A rate that is not stored goes to the error dialog; giving up there
// returns the price as far as it got.
TEST_P(ImporteLista, SinCotizacionElDialogoDeErrores) {
  ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET IDMONEDA = 3 WHERE IDARTICULO = 'DOL'"));
  estadoConfig().gUsaMultiplesMonedas = true;
  clsTotales t;
  ArgumentosImporteLista a;
  a.TipoLista = QStringLiteral("V");
  a.MonedaCpte = QStringLiteral("1");
  a.FechaCPte = QStringLiteral("15/06/2024");
  std::int16_t clase = 1;
  QString articulo = QStringLiteral("DOL");
  ui::Script::answer(ui::vbAbort);
  EXPECT_EQ(t.ImporteLista(QStringLiteral("1"), clase, articulo, a), m(10));
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_TRUE(ui::Script::asked()[0].title.contains(QLatin1String("ImporteLista")));
}

// A caller that holds the article's master row is priced from it, without a query.
TEST_P(ImporteLista, ConLaFilaDelLlamadorNoSeConsulta) {
  ado::Recordset rs;
  db().AbrirRecordset(QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE IDARTICULO = 'OFE'"), rs);
  ASSERT_FALSE(rs.Eof());
  clsTotales t;
  t.ajustar().ClasePrecioOferta = 3;
  ArgumentosImporteLista a;
  a.FechaCPte = QStringLiteral("15/06/2024");
  a.RsArt23 = &rs;
  std::int16_t clase = 1;
  QString articulo = QStringLiteral("ART");  // the row decides, not the code
  sentencias();
  EXPECT_EQ(t.ImporteLista(QString(), clase, articulo, a), m(80));
  EXPECT_EQ(clase, 3);
  EXPECT_TRUE(sentencias().isEmpty());
}

// A code found through another code comes back as the article's own.
TEST_P(ImporteLista, ElCodigoVuelveComoElDelArticulo) {
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET CODIGOBARRA = 'BAR-ART' WHERE IDARTICULO = 'ART'"));
  clsTotales t;
  std::int16_t clase = 1;
  QString articulo = QStringLiteral("BAR-ART");
  EXPECT_EQ(t.ImporteLista(QString(), clase, articulo), m(100));
  EXPECT_EQ(articulo.trimmed(), QStringLiteral("ART"));
}

INSTANTIATE_TEST_SUITE_P(Motores, ImporteLista, KT_MOTORES);

}  // namespace
}  // namespace totalesprueba
