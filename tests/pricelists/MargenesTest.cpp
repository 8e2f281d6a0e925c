// The margin arithmetic and the margins of a loaded page.
#include "TarifarioPrueba.h"

#include "grid/widgets/CvDbGrid.h"
#include "pricelists/ColumnasTarifario.h"
#include "pricelists/widgets/FrmTarifario.h"

#include "articles/DatosArticulo.h"
#include "articles/costos/CostosPorInsumos.h"
#include "config/Cfg.h"
#include "pricelists/DatosTarifario.h"
#include "pricelists/DatosTarifarioFormulas.h"
#include "pricelists/EdicionFilaTarifario.h"
#include "pricelists/EscrituraTarifario.h"
#include "pricelists/FilaNuevaLista.h"
#include "pricelists/MargenTarifario.h"
#include "pricelists/MargenesPagina.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ado/Connection.h"
#include "platform/ado/StatementLog.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Currency.h"

#include <QCheckBox>
#include <QTimer>
#include <QLineEdit>
#include <functional>
#include <iterator>
#include <type_traits>

namespace tarifarioprueba {
namespace {

using Margenes = PruebaTarifario;

vb::Currency m(double v) { return vb::Currency::fromDouble(v); }

TEST_P(Margenes, CalculoDelMargenYDelPrecio) {
  FrmTarifario& v = ventana();
  ASSERT_EQ(v.Edicion.ajustes.decimalesPrecio, m(2));
  ASSERT_EQ(v.Edicion.ajustes.tasaIVAGeneral, 21.0f);
  const struct {
    double base, utilidad, final;
    bool calUtilidad, conIva, exento;
    double tasa, esperado;
  } casos[] = {
      {80, 0, 120, true, false, false, 21, 50},       {80, 0, 80, true, false, false, 21, 0},
      {80, 0, 60, true, false, false, 21, -25},       {80, 0, 121, true, true, false, 21, 25},
      {80, 0, 121, true, true, true, 21, 51.25},      {80, 0, 121, true, true, false, 0, 25},
      {100, 0, 221, true, true, false, 10.5, 100},    {0, 0, 5, true, true, false, 21, 100},
      {-3, 0, 0, true, false, false, 21, 0},          {80, 0, 100, true, false, false, 0, 25},
      {3, 0, 10, true, false, false, 0, 233.33},      {80, 25, 0, false, false, false, 21, 100},
      {80, 25, 0, false, true, false, 21, 121},       {80, 0, 0, false, true, false, 21, 96.8},
      {80, 0, 96.8, true, true, false, 21, 0},        {80, 0, 0, false, true, true, 21, 80},
      {80, 0, 0, false, false, false, 21, 80},        {3.33, 0, 0, false, true, false, 21, 4.03},
      {3.33, 0, 4.03, true, true, false, 21, 0},
      {80, 25, 0, false, true, true, 21, 100},        {3.333, 10, 0, false, false, false, 0, 3.67},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.base << " " << c.utilidad << " " << c.final << " " << c.calUtilidad);
    EXPECT_EQ(v.CalPorcUtilidad(m(c.base), m(c.utilidad), m(c.final), c.calUtilidad, c.conIva, c.exento, c.tasa),
              m(c.esperado));
  }
}

// Every write that gives an article's sales rows a new cost stores each
// row's margin over its own unchanged price with it: the row loaded in the
// list's window shows the margin stored, and the list's export (the grid's
// statement) gives the same. KT-MG (VAT 21 %, supplier 2.1.1.0002, built from
// KT-MGI) costs 100 on purchase list "  96" and on sales lists 1 (prices with
// VAT: 151.25, margin 25) and 2 (without: 130, margin 30); each write makes
// its cost 80.50.
TEST_P(Margenes, CadaCostoEscritoDejaUnSoloMargen) {
  const QString kArticulo = QStringLiteral("KT-MG");
  const auto preparar = [&] {
    for (const char* t : {"V_TARIFARIO", "V_MA_ARTICULOS", "V_MA_INSUMOS"})
      ejecutar(QStringLiteral("DELETE FROM %1 WHERE IDARTICULO LIKE 'KT-MG%'").arg(QLatin1String(t)));
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, IDUNIDAD, MONEDA, TASAIVA, "
                            "EXENTO, CUENTAPROVEEDOR, ACTUALIZACOSTO) VALUES ('KT-MG', 'MARGEN', 100, '   1', '   1', "
                            "21, 0, '2.1.1.0002', 1), ('KT-MGI', 'INSUMO', 80.5, '   1', '   1', 21, 0, NULL, 0)"));
    ejecutar(QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD, CLASEPR) "
                            "VALUES ('KT-MG', 'KT-MGI', '   1', 1, 0)"));
    ejecutar(QStringLiteral(
        "INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE, COSTO, UTILIDAD, PRECIO1, PRECIO4, CONIVA, "
        "IDMONEDA, DESDETRIGGER, ACTUALIZABASE) VALUES ('   1', 'V', 'KT-MG', 'LISTA MINORISTA', 100, 25, 151.25, "
        "151.25, 1, 1, 0, 0), ('   2', 'V', 'KT-MG', 'LISTA MAYORISTA', 100, 30, 130, 130, 0, 1, 0, 0), ('  96', "
        "'C', 'KT-MG', 'MARGENES', 100, 0, 0, 0, 0, 1, 0, 0)"));
  };
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDARTICULO LIKE 'KT-MG%'"));
  alTerminar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'KT-MG%'"));
  alTerminar(QStringLiteral("DELETE FROM V_MA_INSUMOS WHERE IDARTICULO LIKE 'KT-MG%'"));
  for (const char* clave : {"RespetarMKUP", "PreciosArticulosPorBorrador"}) {
    const QString donde = QStringLiteral(" FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(QLatin1String(clave));
    for (const QString& antes : columna(QStringLiteral("SELECT VALOR") + donde))
      alTerminar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) VALUES "
                                "('DATOS', '%1', '%2', '', 0)")
                     .arg(QLatin1String(clave), antes));
    alTerminar(QStringLiteral("DELETE") + donde);
  }
  const auto compra = [] {
    return listaDeCompra(QStringLiteral("  96"), QStringLiteral("MARGENES"), QStringLiteral("2.1.1.0002"), 21);
  };
  const struct {
    const char* camino;
    std::function<void()> escribir;
  } casos[] = {
      {"la ventana de artículos",
       [&] { articulos::DatosArticulo(sesion().gDB()).CostoEnListasDeVenta(kArticulo, QStringLiteral("80.5")); }},
      {"un costo tecleado en la lista de compras",
       [&] {
         FilaTarifario f;
         f.id = valor(QStringLiteral("SELECT ID FROM V_TARIFARIO WHERE IDLISTA = '  96' AND IDARTICULO = 'KT-MG'"))
                    .toLongLong();
         f.articulo = kArticulo;
         f.costo = vb::Currency::fromInt(100);
         f.ivaConocido = true;
         f.tasaIva = 21;
         EdicionFilaTarifario edicion(db(), compra(), [](const vb::VbError& e) {
           ADD_FAILURE() << e.Description.toStdString();
           return 3;
         });
         const ResultadoEdicion r =
             edicion.Confirmar(f, columnas::kCosto, QStringLiteral("Costo"), QStringLiteral("80.5"), true);
         EXPECT_FALSE(r.error);
       }},
      {"las fórmulas de la lista de compras",
       [&] {
         DatosTarifarioFormulas::Aplicacion a;
         a.lista = QStringLiteral("  96");
         a.tipo = QStringLiteral("C");
         a.filasCargadas =
             QStringLiteral("SELECT ID FROM V_TARIFARIO WHERE IDLISTA = '  96' AND IDARTICULO = 'KT-MG'");
         a.formulas[0] = QStringLiteral("<COSTO>*0.805");
         a.vinculada = true;
         a.esCompra = true;
         a.claseVenta = 1;
         a.decimales = vb::Variant(vb::Currency::fromInt(2));
         a.margen = [](const vb::Currency& costo, const vb::Currency& precio, bool exento, double tasa) {
           return PorcentajeUtilidad(costo, {}, precio, true, false, exento, tasa, {vb::Currency::fromInt(2), 21});
         };
         const auto r = DatosTarifarioFormulas::Aplicar(db(), a, [](long, bool) { return false; });
         EXPECT_FALSE(r.error) << r.error.value_or(QString()).toStdString();
       }},
      {"el costo del maestro de una fila de compras",
       [&] {
         ejecutar(EscrituraTarifario(db()).CostoDelMaestroEnVentas(kArticulo, vb::Variant(vb::Currency::fromDouble(80.5))));
       }},
      {"los costos del maestro en cada lista",
       [&] {
         ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET COSTO = 80.5 WHERE IDARTICULO = 'KT-MG'"));
         for (const char* lista : {"   1", "   2"}) {
           const DatosTarifario::Escritura r =
               DatosTarifario(db(), QLatin1String(lista), QStringLiteral("V")).CostosDelMaestro();
           EXPECT_TRUE(r.ok) << r.error.toStdString();
         }
       }},
      {"el costo de un compuesto",
       [&] {
         GrabaCfg(QStringLiteral("RespetarMKUP"), vb::Variant(QStringLiteral("SI")));
         GrabaCfg(QStringLiteral("PreciosArticulosPorBorrador"), vb::Variant(QStringLiteral("NO")));
         articulos::ActualizaCostosPorInsumos(nullptr, QStringLiteral("KT-MGI"), QStringLiteral("1"), true);
       }},
  };
  const struct {
    const char* lista;
    const char* nombre;
    double margen;  // over 80.50
  } listas[] = {{"   1", "LISTA MINORISTA", 55.28}, {"   2", "LISTA MAYORISTA", 61.49}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.camino);
    preparar();
    ui::Script::clear();
    c.escribir();
    EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
    for (const auto& l : listas) {
      SCOPED_TRACE(l.lista);
      const QString fila = QStringLiteral(" FROM V_TARIFARIO WHERE IDLISTA = '%1' AND TIPOLISTA = 'V' AND IDARTICULO "
                                          "= 'KT-MG'")
                               .arg(QLatin1String(l.lista));
      ASSERT_EQ(valor(QStringLiteral("SELECT COSTO") + fila).toDouble(), 80.5);
      const double guardado = valor(QStringLiteral("SELECT UTILIDAD") + fila).toDouble();
      EXPECT_EQ(guardado, l.margen);

      FrmTarifario& v = ventana();
      abrirLista(v, QLatin1String(l.lista), QStringLiteral("V"));
      v.txtFields.ByDataField(QStringLiteral("Nombre"))->setText(QLatin1String(l.nombre));
      v.txtFields.ByDataField(QStringLiteral("CodigoDesde"))->setText(kArticulo);
      v.txtFields.ByDataField(QStringLiteral("CodigoHasta"))->setText(kArticulo);
      v.cmdFiltrar_Click();
      const ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
      ASSERT_EQ(g.Rows(), 2) << ui::Script::prompts().join(u'|').toStdString();
      const double enPantalla =
          corwprint::Utilidades::instancia().ValorMoneda(g.TextMatrix(1, columnas::kUtilidad)).toDouble();
      EXPECT_EQ(enPantalla, guardado) << "en pantalla";
      ASSERT_EQ(v.CvDbGrid1->TotalRegistros(), 1);
      ado::Recordset rs;
      sesion().gDB().AbrirRecordset(v.CvDbGrid1->SqlExportacion(), rs, {}, 0, 1, -1, true);
      ASSERT_TRUE(rs.State() != 0 && !rs.Eof()) << v.CvDbGrid1->SqlExportacion().toStdString();
      EXPECT_EQ(rs(QStringLiteral("Utilidad")).Value().toDouble(), guardado) << "la exportación";
    }
  }
}

// The refresh of a whole list's costs from the master stores each changed
// row's margin in a few statements, not one a row: the demo's list 1 (388
// rows, several VAT rates, exempt articles) with every cost off by one and
// every margin 0 gets back the master's costs and the margins the demo
// stores, which follow its prices.
TEST_P(Margenes, LosCostosDelMaestroDeTodaLaListaGuardanSusMargenes) {
  const QString donde = QStringLiteral(" WHERE IDLISTA = '   1' AND TIPOLISTA = 'V'");
  const QString filas =
      QStringLiteral("SELECT ID || '=' || COSTO || '=' || UTILIDAD FROM V_TARIFARIO") + donde + QStringLiteral(" ORDER BY ID");
  const QStringList antes = columna(filas);
  ASSERT_GT(antes.size(), 300);
  // Put back whatever happens: one statement of every row's cost and margin.
  QString costos, margenes;
  for (const QString& f : antes) {
    const QStringList v = f.split(u'=');
    costos += QStringLiteral(" WHEN %1 THEN %2").arg(v[0], v[1]);
    margenes += QStringLiteral(" WHEN %1 THEN %2").arg(v[0], v[2]);
  }
  alTerminar(QStringLiteral("UPDATE V_TARIFARIO SET COSTO = CASE ID%1 ELSE COSTO END, UTILIDAD = CASE ID%2 ELSE "
                            "UTILIDAD END")
                 .arg(costos, margenes) +
             donde);
  ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO T JOIN V_MA_ARTICULOS A ON A.IDARTICULO = "
                                 "T.IDARTICULO WHERE T.IDLISTA = '   1' AND T.TIPOLISTA = 'V' AND T.COSTO = A.COSTO"))
                .toInt(),
            antes.size());
  ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET COSTO = COSTO + 1, UTILIDAD = 0") + donde);

  sentencias();
  const DatosTarifario::Escritura r = DatosTarifario(db(), kLista1, QStringLiteral("V")).CostosDelMaestro();
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  const QStringList escritas = escrituras();
  EXPECT_LE(escritas.size(), 4) << escritas.join(u'\n').toStdString();
  EXPECT_EQ(columna(filas), antes);
}

// The demo's lists store with each row the margin of its sales class (1)
// over the cost, as the list's window works it out from them (the list's
// side of VAT, the article's rate): a row loaded and saved unchanged keeps it.
TEST_P(Margenes, LosMargenesDeLaDemoSiguenASusPrecios) {
  corwprint::Utilidades& util = corwprint::Utilidades::instancia();
  const MargenesLeidos::Ajustes base{false, columnas::dePrecio(1),
                                     util.ValorMoneda(Cfg(QStringLiteral("CantidadDecimalesArticulos"))),
                                     float(util.ValorMoneda(Cfg(QStringLiteral("piva"))).toDouble())};
  const QStringList listas = columna(QStringLiteral("SELECT DISTINCT TIPOLISTA || IDLISTA FROM V_TARIFARIO"));
  ASSERT_GE(listas.size(), 4);
  int filas = 0, distintas = 0;
  for (const QString& l : listas) {
    const QString tipo = l.left(1), lista = l.mid(1);
    MargenesLeidos::Ajustes ajustes = base;
    ajustes.conIva = filanueva::listaConIva(db(), lista, tipo).value_or(false);
    for (const QString& f : columna(QStringLiteral(
             "SELECT T.IDARTICULO || '|' || T.COSTO || '|' || T.PRECIO1 || '|' || T.UTILIDAD || '|' || "
             "CASE WHEN A.EXENTO = 1 THEN 1 ELSE 0 END || '|' || A.TASAIVA FROM V_TARIFARIO T JOIN V_MA_ARTICULOS A "
             "ON A.IDARTICULO = T.IDARTICULO WHERE T.TIPOLISTA = '%1' AND T.IDLISTA = '%2' ORDER BY T.ID")
                                     .arg(tipo, lista))) {
      const QStringList v = f.split(u'|');
      ++filas;
      const auto margen = MargenesLeidos::margen(DatosIva::De(vb::Variant(v[4].toInt()), vb::Variant(v[5])),
                                                 vb::Variant(util.ValorMoneda(v[1])),
                                                 vb::Variant(util.ValorMoneda(v[2])), ajustes);
      if (margen && margen->first != util.ValorMoneda(v[3]) && ++distintas <= 8)
        ADD_FAILURE() << l.toStdString() << " " << v[0].trimmed().toStdString() << ": costo " << v[1].toStdString()
                      << ", precio " << v[2].toStdString() << ", margen guardado " << v[3].toStdString()
                      << ", en pantalla " << margen->first.toDouble();
    }
  }
  EXPECT_GT(filas, 700);
  EXPECT_EQ(distintas, 0);
}

// Every shown row gets its margin from its own article's VAT data, read by
// the page statement itself: no other statement reads them.
TEST_P(Margenes, LaPaginaCalculaCadaFilaConSuArticuloEnUnaSentencia) {
  const QStringList articulos = columna(
      QStringLiteral("SELECT IDARTICULO FROM V_TARIFARIO WHERE IDLISTA = '   1' AND TIPOLISTA = 'V' ORDER BY ID"));
  ASSERT_GE(articulos.size(), 8);
  // The database of PostgreSQL is the whole process's: the rows changed here are put back at the end.
  QStringList deshacer;
  for (int i = 0; i < 8; ++i) {
    const QString a = QString(articulos[i]).replace(u'\'', QStringLiteral("''"));
    const QString filaLista = QStringLiteral(" FROM V_TARIFARIO WHERE IDLISTA = '   1' AND IDARTICULO = '%1' ORDER BY ID").arg(a);
    const QStringList ids = columna(QStringLiteral("SELECT ID") + filaLista);
    const QStringList costos = columna(QStringLiteral("SELECT COSTO") + filaLista);
    const QStringList precios = columna(QStringLiteral("SELECT PRECIO1") + filaLista);
    const QStringList utilidades = columna(QStringLiteral("SELECT UTILIDAD") + filaLista);
    for (qsizetype k = 0; k < ids.size(); ++k)
      deshacer << QStringLiteral("UPDATE V_TARIFARIO SET COSTO = %1, PRECIO1 = %2, UTILIDAD = %3 WHERE ID = %4")
                      .arg(costos.value(k), precios.value(k), utilidades.value(k), ids[k]);
    const QString articulo = QStringLiteral(" FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(a);
    deshacer << QStringLiteral("UPDATE V_MA_ARTICULOS SET EXENTO = %1, TASAIVA = %2 WHERE IDARTICULO = '%3'")
                    .arg(valor(QStringLiteral("SELECT CAST(EXENTO AS INT)") + articulo), valor(QStringLiteral("SELECT TASAIVA") + articulo), a);
  }
  using Prueba = std::remove_pointer_t<decltype(this)>;
  struct Deshacer {
    Prueba* prueba;
    QStringList sentencias;
    ~Deshacer() {
      for (const QString& s : sentencias) prueba->ejecutar(s);
    }
  } alTerminar{this, esPg() ? deshacer : QStringList()};
  const struct {
    double costo, precio;
    int exento;
    const char* tasa;
    const char* margen;
  } filas[] = {{80, 121, 0, "21", "25.00"},   {80, 121, 1, "21", "51.25"}, {100, 221, 0, "10.5", "100.00"},
               {80, 121, 0, "0", "25.00"},    {80, 121, 0, "NULL", nullptr}, {0, 5, 0, "21", "100.00"},
               {-3, 0, 0, "21", "0.00"},      {3, 10, 1, "21", "233.33"}};
  constexpr int kFilas = int(std::size(filas));
  for (int i = 0; i < kFilas; ++i) {
    const QString a = QString(articulos[i]).replace(u'\'', QStringLiteral("''"));
    ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET COSTO = %1, PRECIO1 = %2, UTILIDAD = 7 WHERE IDLISTA = '   1' AND "
                            "IDARTICULO = '%3'")
                 .arg(filas[i].costo)
                 .arg(filas[i].precio)
                 .arg(a));
    ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET EXENTO = %1, TASAIVA = %2 WHERE IDARTICULO = '%3'")
                 .arg(filas[i].exento)
                 .arg(QLatin1String(filas[i].tasa), a));
  }

  FrmTarifario& v = ventana();
  v.txtFields[0]->setText(QStringLiteral("1"));
  v.txtFields.ByDataField(QStringLiteral("Nombre"))->setText(QStringLiteral("LISTA MINORISTA"));
  v.ChkConIVa->setChecked(true);
  const ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  int filaExenta = 0;
  const auto cargar = [&] {
    sentencias();
    v.cmdFiltrar_Click();
    const QStringList todas = sentencias();
    const QStringList log = todas.filter(QStringLiteral("kt_demas_tasaiva"), Qt::CaseInsensitive);
    ASSERT_EQ(log.size(), 1) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log[0].contains(QStringLiteral("LIMIT 2000 OFFSET 0"))) << log[0].toStdString();
    // The view joins the article for the page: the master is not read again.
    const QStringList maestro = todas.filter(QStringLiteral("v_ma_articulos"), Qt::CaseInsensitive);
    EXPECT_TRUE(maestro.isEmpty()) << maestro.join(u'\n').toStdString();
    for (int i = 0; i < kFilas; ++i) {
      int fila = 1;
      while (fila < g.Rows() && g.TextMatrix(fila, 1).trimmed() != articulos[i].trimmed()) ++fila;
      ASSERT_LT(fila, g.Rows()) << articulos[i].toStdString();
      if (filas[i].margen)
        EXPECT_EQ(g.TextMatrix(fila, 10), QLatin1String(filas[i].margen)) << i;
      else
        EXPECT_EQ(g.TextMatrix(fila, 10).toDouble(), 7) << "sin datos de IVA queda el margen cargado";
      if (filas[i].exento && filas[i].costo == 80) filaExenta = fila;
    }
  };
  {
    SCOPED_TRACE("con la conexión libre");
    cargar();
  }
  {
    // Inside a transaction the rows it may have changed are read on its own connection.
    SCOPED_TRACE("con una transacción abierta");
    db().gCnn().BeginTrans();
    cargar();
    db().gCnn().RollbackTrans();
  }
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();

  // One row again, after its price changed in the grid: still its own VAT data.
  v.ponerEntrada(filaExenta, 11, QStringLiteral("100"));
  v.RecalculaUtilidad(filaExenta);
  EXPECT_EQ(g.TextMatrix(filaExenta, 10), QStringLiteral("25.00"));

  // Two rows that swapped articles after the load, before any row asked for
  // its article's data: each has its new article's, as the page read them
  // for the other row, and no statement reads the master for them.
  cargar();
  int filaGravada = 1;
  while (filaGravada < g.Rows() && g.TextMatrix(filaGravada, 1).trimmed() != articulos[0].trimmed()) ++filaGravada;
  ASSERT_LT(filaGravada, g.Rows());
  const vb::Variant exento = v.CvDbGrid1->Valor(filaExenta, columnas::kArticulo);
  const vb::Variant gravado = v.CvDbGrid1->Valor(filaGravada, columnas::kArticulo);
  v.CvDbGrid1->setValor(filaExenta, columnas::kArticulo, gravado);
  v.CvDbGrid1->setValor(filaGravada, columnas::kArticulo, exento);
  sentencias();
  v.RecalculaUtilidad(filaGravada);
  v.RecalculaUtilidad(filaExenta);
  // Both rows cost 80 and sell at 121 with VAT included.
  EXPECT_EQ(g.TextMatrix(filaGravada, 10), QStringLiteral("51.25"));
  EXPECT_EQ(g.TextMatrix(filaExenta, 10), QStringLiteral("25.00"));
  const QStringList maestro = sentencias().filter(QStringLiteral("v_ma_articulos"), Qt::CaseInsensitive);
  EXPECT_TRUE(maestro.isEmpty()) << maestro.join(u'\n').toStdString();
}

// The margins of a page loaded (read beside the window on the second
// connection where it can) and of the page read again, each with the VAT
// data its own statement gave, are, row by row, those of a load inside a
// transaction (everything on the window's connection): sales and purchase
// lists, VAT included or not, other price decimals, rows whose article the
// master lacks.
TEST_P(Margenes, LosMargenesLeidosAparteSonLosDeLaVentana) {
  const struct {
    const char* familia;
    const char* codigo;
    const char* nombre;
    bool conIva;
    double decimales;
  } casos[] = {{"", "1", "LISTA MINORISTA", true, 2},
               {"", "1", "LISTA MINORISTA", false, 3},
               {"C", "0001", "DISTRIBUIDORA DEL LITORAL", false, 2},
               {"C", "0001", "DISTRIBUIDORA DEL LITORAL", true, 1}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.familia << " " << c.codigo << " " << c.conIva << " " << c.decimales);
    const auto margenes = [&](bool transaccion) {
      FrmTarifario& v = ventana(QLatin1String(c.familia));
      v.txtFields[0]->setText(QLatin1String(c.codigo));
      v.txtFields.ByDataField(QStringLiteral("Nombre"))->setText(QLatin1String(c.nombre));
      v.ChkConIVa->setChecked(c.conIva);
      v.Edicion.ajustes.decimalesPrecio = m(c.decimales);
      if (transaccion) db().gCnn().BeginTrans();
      v.cmdFiltrar_Click();
      QStringList columna;
      const ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
      const auto anotar = [&] {
        for (int fila = 1; fila < g.Rows(); ++fila) columna << g.TextMatrix(fila, 1) + u'=' + g.TextMatrix(fila, 10);
      };
      anotar();
      ado::StatementLog::clear();
      v.CvDbGrid1->CargarGrid();
      // The page read again reads its VAT data itself, in its one statement.
      const QStringList iva = ado::StatementLog::texts().filter(QStringLiteral("TasaIVA"), Qt::CaseInsensitive);
      EXPECT_EQ(iva.size(), 1) << iva.join(u'\n').toStdString();
      anotar();
      if (transaccion) db().gCnn().RollbackTrans();
      EXPECT_EQ(v.Edicion.ajustes.decimalesPrecio, m(c.decimales));
      return columna;
    };
    const QStringList aparte = margenes(false);
    EXPECT_GT(aparte.size(), 10);
    EXPECT_EQ(aparte, margenes(true));
  }
  // "Con IVA" changed while the page is read: its margins are those of the
  // setting the page is shown with.
  const auto primeraPagina = [&](bool conIva, bool cambiarAlLeer) {
    FrmTarifario& v = ventana(QString());
    v.txtFields[0]->setText(QStringLiteral("1"));
    v.txtFields.ByDataField(QStringLiteral("Nombre"))->setText(QStringLiteral("LISTA MINORISTA"));
    v.ChkConIVa->setChecked(conIva);
    // Served by the load's own pause for events, after the page was sent.
    if (cambiarAlLeer) QTimer::singleShot(0, &v, [&v, conIva] { v.ChkConIVa->setChecked(!conIva); });
    v.cmdFiltrar_Click();
    EXPECT_EQ(v.ChkConIVa->isChecked(), cambiarAlLeer ? !conIva : conIva);
    QStringList columna;
    const ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
    for (int fila = 1; fila < g.Rows(); ++fila) columna << g.TextMatrix(fila, 1) + u'=' + g.TextMatrix(fila, 10);
    return columna;
  };
  const QStringList sinIva = primeraPagina(false, false);
  EXPECT_NE(sinIva, primeraPagina(true, false));
  EXPECT_EQ(sinIva, primeraPagina(true, true));
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motores, Margenes, KT_MOTORES);

}  // namespace
}  // namespace tarifarioprueba
