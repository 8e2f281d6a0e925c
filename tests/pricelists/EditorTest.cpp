// Which cells may be edited, the editor's field properties, opening the
// editor over a cell, and where the cursor goes after a confirmation.
#include "ListaPropia.h"

#include "config/Cfg.h"
#include "grid/ConsultaPaginada.h"
#include "grid/widgets/CvDbGrid.h"
#include "pricelists/widgets/FrmTarifario.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Variant.h"

#include <QCheckBox>
#include <QLineEdit>

namespace tarifarioprueba {
namespace {

using Editor = PruebaListaPropia;

double importe(const QString& texto) { return corwprint::Utilidades::instancia().ValorMoneda(texto).toDouble(); }
// An amount typed, as its column shows it once stored.
QString enSuColumna(const char* tecleado) {
  return ConsultaPaginada::textoCelda(vb::Variant(corwprint::Utilidades::instancia().ValorMoneda(QLatin1String(tecleado))),
                                      true);
}

TEST_P(Editor, QueCeldasSeEditan) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_POLITICAPRECIOS (CODIGO, DESCRIPCION, CLASE2, FCLASE3, CLASE4, FCLASE4) "
                          "VALUES ('  98', 'PRUEBA', 1.5, '<CLASE3>*1.1', NULL, NULL)"));
  alTerminar(QStringLiteral("DELETE FROM V_TA_POLITICAPRECIOS WHERE CODIGO = '  98'"));
  const QStringList a = articulos(1);
  FrmTarifario& v = cargarLista(QStringLiteral("V"), {{a[0]}});
  ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  ASSERT_EQ(g.Cols(), 28);
  ASSERT_EQ(filaDe(a[0]), 1);
  // Row 2 blank, row 3 with a supplier's code only.
  g.setRows(4);
  v.ponerEntrada(3, 2, QStringLiteral("PROV-1"));
  v.Edicion.ajustes.politicaHabilitada = false;
  v.Mostrar = false;
  v.chkAct[1]->setChecked(true);
  v.chkAct[5]->setChecked(true);
  const struct {
    int fila, col;
    bool editable;
  } casos[] = {
      {2, 1, true},   {2, 2, true},   {2, 3, false},  {2, 4, false},  {2, 12, false}, {3, 1, true},
      {3, 4, true},   {3, 7, true},   {3, 8, true},   {3, 3, true},   {3, 19, true},  {3, 9, false},
      {3, 10, false}, {3, 11, false}, {3, 12, true},  {3, 15, false}, {3, 20, false}, {3, 27, false},
      {1, 1, false},  {1, 4, false},  {1, 7, false},  {1, 8, false},  {1, 2, true},   {1, 12, true},
  };
  for (const auto& c : casos) EXPECT_EQ(v.ColEdit(c.col, c.fila), c.editable) << c.fila << "," << c.col;

  // The row's price policy locks the prices it computes, never the margin.
  v.chkAct[1]->setChecked(false);
  v.ponerEntrada(1, 20, QStringLiteral("98"));
  const struct {
    int col;
    bool editable;
  } porPolitica[] = {{10, true}, {11, true}, {12, false}, {13, false}, {14, true}};
  for (const auto& c : porPolitica) EXPECT_EQ(v.ColEdit(c.col, 1), c.editable) << c.col;
  // A typed policy code reaches the query as a literal.
  v.ponerEntrada(1, 20, QStringLiteral("9'8"));
  EXPECT_TRUE(v.ColEdit(12, 1));
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

TEST_P(Editor, ElCostoSoloEnListasDeCompraSinVinculo) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_POLITICAPRECIOS (CODIGO, DESCRIPCION, FCOSTO) VALUES ('  97', 'PRUEBA', "
                          "'<COSTO>*2')"));
  alTerminar(QStringLiteral("DELETE FROM V_TA_POLITICAPRECIOS WHERE CODIGO = '  97'"));
  const QStringList a = articulos(1);
  FrmTarifario& v = cargarLista(QStringLiteral("C"), {{a[0]}});
  ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  ASSERT_EQ(g.Cols(), 24);
  EXPECT_TRUE(v.ColEdit(9, 1));
  EXPECT_FALSE(v.ColEdit(23, 1)) << "the row key of a purchase list";
  v.ponerEntrada(1, 20, QStringLiteral("97"));
  EXPECT_FALSE(v.ColEdit(9, 1));
  v.ponerEntrada(1, 20, QString());
  v.Mostrar = false;
  v.chkAct[0]->setChecked(true);
  EXPECT_FALSE(v.ColEdit(9, 1));
}

TEST_P(Editor, PropiedadesDelEditorPorColumna) {
  const struct {
    const char* tipo;
    int col;
    const char* campo;
    const char* tag;
    int largo;
  } casos[] = {
      {"V", 1, "IdArticulo", "V_MA_Articulos", 25}, {"V", 3, "", "antes", 25},     {"V", 4, "Descripcion", "", 100},
      {"V", 9, "Costo", "", 0},                     {"V", 12, "Precio2", "", 0},   {"V", 19, "Moneda", "TA_MONEDAS", 1},
      {"V", 21, "FhOfertaDesde", "Fecha", 10},      {"V", 24, "Precio9", "", 0},   {"V", 27, "ID", "antes", 25},
      {"C", 23, "ID", "antes", 25},
  };
  for (const char* tipo : {"V", "C"}) {
    FrmTarifario& v = ventana(QLatin1String(tipo));
    QLineEdit* edt = v.CvDbGrid1->txtEdit;
    for (const auto& c : casos) {
      if (QLatin1String(c.tipo) != QLatin1String(tipo)) continue;
      SCOPED_TRACE(testing::Message() << tipo << " " << c.col);
      ui::SetTag(edt, QStringLiteral("antes"));
      v.TextPropiedades(edt, c.col);
      EXPECT_EQ(ui::DataField(edt), QLatin1String(c.campo));
      EXPECT_EQ(ui::Tag(edt), QLatin1String(c.tag));
      EXPECT_EQ(ui::MaxLength(edt), c.largo);
    }
  }
}

TEST_P(Editor, LasCeldasNumericasSoloTomanNumeros) {
  FrmTarifario& v = ventana();
  v.CvDbGrid1->MsFlexGrid->setCols(28);
  v.CvDbGrid1->MsFlexGrid->setRows(2);
  const struct {
    int col;
    char tecla;
    bool pasa;
  } casos[] = {{9, 'a', false}, {9, '7', true}, {12, 'x', false}, {4, 'x', true}, {21, '/', true}, {21, 'x', false}};
  for (const auto& c : casos) {
    v.CvDbGrid1->MsFlexGrid->setCol(c.col);
    std::int16_t k = c.tecla;
    v.CvDbGrid1_txtEditKeyPress(k);
    EXPECT_EQ(k != 0, c.pasa) << c.col << " " << c.tecla;
  }
}

TEST_P(Editor, AbrirElEditorOAvanzarSobreUnaCeldaBloqueada) {
  const QStringList a = articulos(3);
  FrmTarifario& v = cargarLista(QStringLiteral("C"), {{a[0], 12.5}, {a[1]}, {a[2]}});
  ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  QLineEdit* edt = v.CvDbGrid1->txtEdit;
  const int fila = filaDe(a[0]);
  ASSERT_GT(fila, 0);

  teclearEnCelda(v, fila, 9, '7');
  EXPECT_TRUE(edt->isVisibleTo(&v));
  EXPECT_EQ(edt->text(), QStringLiteral("7"));
  EXPECT_EQ(edt->cursorPosition(), 1);
  EXPECT_EQ(ui::DataField(edt), QStringLiteral("Costo"));
  edt->setVisible(false);
  v.CvDbGrid1_MsFlexGridDblClick();
  EXPECT_TRUE(edt->isVisibleTo(&v));
  EXPECT_EQ(edt->text(), g.TextMatrix(fila, 9));
  EXPECT_EQ(importe(edt->text()), 12.5);
  EXPECT_EQ(edt->cursorPosition(), edt->text().size());
  edt->setVisible(false);

  // A key on a locked cell (the description of a row with an article), a
  // blank or a character alike, only moves the cursor on: the editor stays
  // closed, on that cell as on any other.
  const struct {
    char tecla;
    bool proximaFila;
    int fila, filaDespues, colDespues, filas;
  } casos[] = {{' ', false, 1, 1, 5, 4}, {' ', true, 1, 2, 4, 4}, {' ', true, 3, 3, 4, 5}, {' ', false, 3, 3, 5, 4},
               {'x', false, 1, 1, 5, 4}, {'x', true, 1, 2, 4, 4}, {'7', true, 3, 3, 4, 5}, {'7', false, 3, 3, 5, 4}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.tecla << " " << c.proximaFila << " " << c.fila);
    g.setRows(4);
    v.chkRetorno->setChecked(c.proximaFila);
    teclearEnCelda(v, c.fila, 4, c.tecla);
    EXPECT_FALSE(edt->isVisibleTo(&v));
    edt->setVisible(false);
    EXPECT_EQ(g.Row(), c.filaDespues);
    EXPECT_EQ(g.Col(), c.colDespues);
    EXPECT_EQ(g.Rows(), c.filas);
  }
  // On a page other than the last one the last row gets no new row.
  v.CvDbGrid1->setPageSize(2);
  v.CvDbGrid1->LoadCvDBGrid();
  ASSERT_EQ(v.CvDbGrid1->UltimaPagina(), 2);
  v.chkRetorno->setChecked(true);
  teclearEnCelda(v, 2, 4, ' ');
  EXPECT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.Row(), 2);
}

TEST_P(Editor, ElCursorDespuesDeConfirmar) {
  const QStringList a = articulos(3);
  FrmTarifario& v = cargarLista(QStringLiteral("V"), {{a[0]}, {a[1]}, {a[2]}});
  ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  QLineEdit* edt = v.CvDbGrid1->txtEdit;
  v.chkRetorno->setChecked(false);

  // The confirmed cell shows the amount in its column's form, and the editor closes.
  teclearEnCelda(v, 1, 12, '4');
  ASSERT_TRUE(edt->isVisibleTo(&v));
  edt->setText(QStringLiteral("45"));
  confirmarCelda(v);
  EXPECT_FALSE(edt->isVisibleTo(&v));
  EXPECT_EQ(g.TextMatrix(1, 12), enSuColumna("45"));
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 13);

  const struct {
    bool proximaFila, completando;
    int tamanoPagina, fila, col, filaDespues, colDespues, filas;
  } casos[] = {
      {false, false, 2000, 1, 26, 2, 1, 4},  // last editable column: the next row
      {false, false, 2000, 3, 26, 4, 1, 5},  // last row of the last page: a new row
      {false, false, 2, 2, 26, 2, 26, 3},    // last row of another page: stays
      {true, false, 2000, 1, 12, 2, 12, 4},  {true, false, 2, 2, 12, 3, 12, 4},
      {false, true, 2000, 1, 12, 1, 12, 4},  // the bulk completion moves itself
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.proximaFila << c.completando << " " << c.fila << "," << c.col);
    v.CvDbGrid1->setPageSize(c.tamanoPagina);
    v.CvDbGrid1->LoadCvDBGrid();
    v.chkRetorno->setChecked(c.proximaFila);
    g.setRow(c.fila);
    g.setCol(c.col);
    edt->setText(QStringLiteral("1"));
    v.Edicion.completando = c.completando;
    confirmarCelda(v);
    v.Edicion.completando = false;
    EXPECT_EQ(g.Row(), c.filaDespues);
    EXPECT_EQ(g.Col(), c.colDespues);
    EXPECT_EQ(g.Rows(), c.filas);
  }
}

// A confirmed margin gives the sales price, a confirmed cost or sales price
// the margin, each with the article's own VAT data.
TEST_P(Editor, MargenYPrecioSeDerivanConElIvaDelArticulo) {
  const QStringList a = articulos(1);
  const QString codigo = QString(a[0]).replace(u'\'', QStringLiteral("''"));
  const QString exento = valor(QStringLiteral("SELECT CAST(EXENTO AS INT) FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo));
  const QString tasa = valor(QStringLiteral("SELECT TASAIVA FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo));
  alTerminar(QStringLiteral("UPDATE V_MA_ARTICULOS SET EXENTO = %1, TASAIVA = %2 WHERE IDARTICULO = '%3'")
                 .arg(exento, tasa, codigo));
  const struct {
    int exento;
    const char* tasa;
    bool conIva;
    int col;
    const char* tipeado;
    int colDerivada;
    double esperado;
  } casos[] = {
      {0, "21", false, 10, "30", 11, 130},   {0, "10.5", true, 10, "30", 11, 143.65}, {1, "21", true, 10, "30", 11, 130},
      {0, "21", false, 11, "125", 10, 25},   {0, "21", true, 11, "121", 10, 0},       {1, "21", true, 11, "121", 10, 21},
      {0, "21", false, 9, "80", 10, 62.5},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.exento << " " << c.tasa << " " << c.conIva << " col " << c.col);
    ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET EXENTO = %1, TASAIVA = %2 WHERE IDARTICULO = '%3'")
                 .arg(c.exento)
                 .arg(QLatin1String(c.tasa), codigo));
    ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  77'"));
    FrmTarifario& v = cargarLista(QStringLiteral("V"), {{a[0], 100, 30, 130}});
    ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
    v.ChkConIVa->setChecked(c.conIva);
    g.setRow(1);
    g.setCol(c.col);
    v.CvDbGrid1->txtEdit->setText(QLatin1String(c.tipeado));
    v.CvDbGrid1->txtEdit->setVisible(true);
    confirmarCelda(v);
    EXPECT_EQ(importe(g.TextMatrix(1, c.colDerivada)), c.esperado);
    EXPECT_EQ(g.TextMatrix(1, c.col), enSuColumna(c.tipeado));
  }
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

// Enter on a cost saves it with the margin that follows in one save: the
// row is looked for once, its stored amounts read once for the margin, and
// read back once, each value written once.
TEST_P(Editor, UnCostoConEnterEsUnaSolaGrabacion) {
  const QStringList a = articulos(1);
  FrmTarifario& v = cargarLista(QStringLiteral("C"), {{a[0], 100, 30, 130}});
  ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  v.ChkConIVa->setChecked(false);
  v.chkRetorno->setChecked(false);
  g.setRow(1);
  g.setCol(9);
  v.CvDbGrid1->txtEdit->setText(QStringLiteral("80"));
  v.CvDbGrid1->txtEdit->setVisible(true);
  sentencias();
  confirmarCelda(v);
  const QStringList log = sentencias();
  const QString todo = log.join(u'\n');
  const auto cuantas = [&](const char* texto) { return log.filter(QLatin1String(texto), Qt::CaseInsensitive).size(); };
  EXPECT_EQ(cuantas("UPDATE V_TARIFARIO SET Costo = 80,"), 1) << todo.toStdString();
  EXPECT_EQ(cuantas("UPDATE V_TARIFARIO SET Utilidad = 62.5,"), 1) << todo.toStdString();
  EXPECT_EQ(cuantas("SELECT TOP 1  * FROM V_TARIFARIO"), 1) << todo.toStdString();
  EXPECT_EQ(cuantas("SELECT COSTO, UTILIDAD, PRECIO1"), 1) << todo.toStdString();
  EXPECT_EQ(cuantas("SELECT COSTO, PRECIO1"), 1) << todo.toStdString();
  EXPECT_EQ(cuantas("V_TARIFARIO"), 5) << todo.toStdString();
  EXPECT_EQ(importe(g.TextMatrix(1, 10)), 62.5);
  EXPECT_EQ(g.TextMatrix(1, 9), enSuColumna("80"));
  EXPECT_EQ(g.Col(), 10);
  EXPECT_EQ(valor(QStringLiteral("SELECT UTILIDAD FROM V_TARIFARIO WHERE IDLISTA = '  77'")).toDouble(), 62.5);
}

// The row is read from its values, not from the text the grid shows: a
// sales price with more decimals than its cell shows gives the margin of the
// price itself, saved and shown.
TEST_P(Editor, ElMargenSaleDelValorDelPrecioNoDeSuTexto) {
  const QStringList a = articulos(1);
  FrmTarifario& v = cargarLista(QStringLiteral("C"), {{a[0], 100, 30, 130}});
  ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  v.ChkConIVa->setChecked(false);
  v.chkRetorno->setChecked(false);
  ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET PRECIO1 = 130.4 WHERE IDLISTA = '  77'"));
  v.CvDbGrid1->setValor(1, 11, vb::Variant(vb::Currency::fromDouble(130.4)), QStringLiteral("130"));
  g.setRow(1);
  g.setCol(9);
  v.CvDbGrid1->txtEdit->setText(QStringLiteral("80"));
  v.CvDbGrid1->txtEdit->setVisible(true);
  confirmarCelda(v);
  // 130.4 / 80: 63 %; the text shown would have given 62.5 %.
  EXPECT_EQ(valor(QStringLiteral("SELECT UTILIDAD FROM V_TARIFARIO WHERE IDLISTA = '  77'")).toDouble(), 63);
  EXPECT_EQ(importe(g.TextMatrix(1, 10)), 63);
  EXPECT_EQ(v.CvDbGrid1->Valor(1, 10).toCurrency(), vb::Currency::fromInt(63));
  // The cost typed is the row's value from then on, shown in its column's form.
  EXPECT_EQ(v.filaTarifario(1).costo, vb::Currency::fromInt(80));
  EXPECT_EQ(g.TextMatrix(1, 9), enSuColumna("80"));
}

TEST_P(Editor, SinClaseDeVentaNoSeDerivaNada) {
  const QStringList a = articulos(1);
  FrmTarifario& v = cargarLista(QStringLiteral("V"), {{a[0], 100, 30, 130}});
  GrabaCfg(QStringLiteral("ClasePrecioVenta"), vb::Variant(QStringLiteral(" ")));
  alTerminar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '1' WHERE CLAVE = 'CLASEPRECIOVENTA'"));
  ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  const struct {
    int col;
    bool aviso;
  } casos[] = {{10, true}, {9, false}};
  for (const auto& c : casos) {
    ui::Script::clear();
    g.setRow(1);
    g.setCol(c.col);
    v.CvDbGrid1->txtEdit->setText(QStringLiteral("50"));
    confirmarCelda(v);
    EXPECT_EQ(importe(g.TextMatrix(1, 11)), 130) << c.col;
    EXPECT_EQ(ui::Script::prompts(),
              c.aviso ? QStringList{QStringLiteral(
                            "No tiene configurado la clase de precio de venta, para poder calcular la utilidad...")}
                      : QStringList{})
        << c.col;
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, Editor, KT_MOTORES);

}  // namespace
}  // namespace tarifarioprueba
