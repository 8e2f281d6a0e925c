// The margin arithmetic and the margins of a loaded page.
#include "TarifarioPrueba.h"

#include "grid/widgets/CvDbGrid.h"
#include "pricelists/ColumnasTarifario.h"
#include "pricelists/widgets/FrmTarifario.h"

#include "articles/DatosArticulo.h"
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

// A cost the article window saves reaches the article's sales rows with the
// margin over their own prices: the row loaded shows the margin stored, and
// the list's export (the grid's statement) gives the same.
TEST_P(Margenes, ElCostoDelArticuloDejaUnSoloMargen) {
  const QString codigo = valor(QStringLiteral(
      "SELECT MIN(IDARTICULO) FROM V_TARIFARIO WHERE IDLISTA = '   1' AND TIPOLISTA = 'V' AND PRECIO1 > 0"));
  ASSERT_FALSE(codigo.isEmpty());
  const QString literal = u'\'' + codigo + u'\'';
  for (const QString& fila : columna(QStringLiteral("SELECT 'UPDATE V_TARIFARIO SET COSTO = ' || COSTO || ', "
                                                    "UTILIDAD = ' || UTILIDAD || ' WHERE ID = ' || ID FROM V_TARIFARIO "
                                                    "WHERE TIPOLISTA = 'V' AND IDARTICULO = ") +
                                     literal))
    alTerminar(fila);
  const auto guardado = [&] {
    return valor(QStringLiteral("SELECT UTILIDAD FROM V_TARIFARIO WHERE IDLISTA = '   1' AND TIPOLISTA = 'V' AND "
                                "IDARTICULO = ") +
                 literal)
        .toDouble();
  };
  const double antes = guardado();

  articulos::DatosArticulo(sesion().gDB()).CostoEnListasDeVenta(codigo, QStringLiteral("6000.5"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COSTO FROM V_TARIFARIO WHERE IDLISTA = '   1' AND TIPOLISTA = 'V' AND "
                                 "IDARTICULO = ") +
                  literal)
                .toDouble(),
            6000.5);

  FrmTarifario& v = ventana();
  abrirLista(v, kLista1, QStringLiteral("V"));
  v.txtFields.ByDataField(QStringLiteral("CodigoDesde"))->setText(codigo.trimmed());
  v.txtFields.ByDataField(QStringLiteral("CodigoHasta"))->setText(codigo.trimmed());
  v.cmdFiltrar_Click();
  const ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  ASSERT_EQ(g.Rows(), 2) << ui::Script::prompts().join(u'|').toStdString();
  ASSERT_GT(g.Cols(), columnas::kUtilidad) << ui::Script::prompts().join(u'|').toStdString();
  const double enPantalla =
      corwprint::Utilidades::instancia().ValorMoneda(g.TextMatrix(1, columnas::kUtilidad)).toDouble();
  EXPECT_EQ(enPantalla, guardado());
  EXPECT_NE(enPantalla, antes) << "el margen siguió al costo";
  // The export reads the whole query as the grid counted it.
  ASSERT_EQ(v.CvDbGrid1->TotalRegistros(), 1);
  ado::Recordset rs;
  sesion().gDB().AbrirRecordset(v.CvDbGrid1->SqlExportacion(), rs, {}, 0, 1, -1, true);
  ASSERT_TRUE(rs.State() != 0 && !rs.Eof()) << v.CvDbGrid1->SqlExportacion().toStdString();
  EXPECT_EQ(rs(QStringLiteral("Utilidad")).Value().toDouble(), enPantalla) << "la exportación";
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
