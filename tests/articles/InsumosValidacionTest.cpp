// The cells of the components and tasks grids: their checks and messages,
// the cost of a row and the product's cost, on the demo business (393 is an
// assembled mate bought by the dozen (7 = 12 units) and carried in boxes of
// 24 (5); tasks 1 and 2 cost 1200 and 900 an hour).
#include "BaseArticulos.h"

#include "articles/widgets/frmMA_Articulos.h"
#include "common/Formato.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {

using articulosprueba::codigoDemo;

vb::Currency monto(const QString& t) { return corwprint::Utilidades::instancia().ValorMoneda(t); }
vb::Currency monto(const char* t) { return monto(QString::fromLatin1(t)); }

class CeldasInsumos : public articulosprueba::PruebaArticulos {
 protected:
  // Run as the article program: its prices in the master take no offer class.
  void despuesDeAbrir() override {
    PruebaArticulos::despuesDeAbrir();
    programaAnterior_ = vb::App::EXEName();
    vb::App::setEXEName(QStringLiteral("articulos"));
  }
  void TearDown() override {
    vb::App::setEXEName(programaAnterior_);
    PruebaArticulos::TearDown();
  }
  QString programaAnterior_;
  frmMA_Articulos& v() {
    if (!ventana_) ventana();
    return *ventana_;
  }
  QLineEdit* editor(ui::FlexGrid* g) { return g == v().MSFlexGrid2 ? v().TxtEdit2 : v().txtEdit3; }
  // Fills a row of a grid, cell by cell from column 0.
  void fila(ui::FlexGrid* g, int r, std::initializer_list<const char*> celdas) {
    if (g->Rows() <= r) g->setRows(r + 1);
    int c = 0;
    for (const char* t : celdas) v().PonCelda(g, r, c++, QString::fromUtf8(t));
  }
  // Confirms `texto` in a cell as its editor does; the message shown, or
  // "" when the value was accepted.
  QString confirmar(ui::FlexGrid* g, int r, int c, const QString& texto) {
    ui::Script::clear();
    g->setRow(r);
    g->setCol(c);
    QLineEdit* ed = editor(g);
    v().TextPropiedades(ed, c);
    ed->setText(texto);
    const bool valido = v().CampoValida(ed);
    EXPECT_EQ(valido, !v().Edicion.campoInvalido);
    const QStringList avisos = ui::Script::prompts();
    if (valido) return avisos.isEmpty() ? QString() : QStringLiteral("accepted with: ") + avisos.join(u'|');
    return avisos.isEmpty() ? QStringLiteral("refused silently") : avisos.join(u'|');
  }
  vb::Currency costoArticulo(int numero) {
    return monto(valor(QStringLiteral("SELECT COSTO FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigoDemo(numero))));
  }
  QString dinero(vb::Currency c, int decimales) { return common::FmtMoneda(vb::Variant(c), decimales, false, 0); }
};

TEST_P(CeldasInsumos, ComponentCellsRefuseWithTheirMessages) {
  v().txtFields.ByDataField(QStringLiteral("IdArticulo"))->setText(QStringLiteral("393"));
  ui::FlexGrid* g = v().MSFlexGrid2;
  v().InicializaGrids();
  fila(g, 1, {"60", "YERBA", "1", "1", "0"});
  fila(g, 2, {"*", "Calabaza Curada"});
  fila(g, 3, {""});
  struct Caso {
    int fila, col;
    const char* texto;
    const char* aviso;  // "" accepted
  };
  const Caso casos[] = {
      {3, 0, "", " Debe informar el Codigo!"},
      {3, 0, "NO-EXISTE-9", "Codigo Inexistente! "},
      {3, 0, "6'0", "Codigo Inexistente! "},
      {3, 0, "393", "El codigo de Insumo no puede ser el mismo que lo contiene! "},
      {3, 0, "60", "El insumo ya ha sido informado!"},
      {3, 0, "*", ""},  // several rows may be free text
      {3, 1, "VIROLA", ""},
      {3, 2, "", " Debe informar el Codigo!"},
      {3, 2, "99", "Codigo de Unidad Inexistente! "},
      {3, 2, "1' OR '1'='1", "Codigo de Unidad Inexistente! "},
      {1, 4, "9", "La Clase de precio informada es incorrecta\r\nDebe ser un número entre 0 y 8"},
      {1, 4, "-1", "La Clase de precio informada es incorrecta\r\nDebe ser un número entre 0 y 8"},
      {1, 4, "x", "La Clase de precio informada es incorrecta\r\nDebe ser un número entre 0 y 8"},
      {1, 4, "8", ""},
      {1, 4, "0", ""},
      {1, 3, "", " Debe informar la Cantidad!"},
      {1, 3, "dos", " Campo Cantidad: Ingrese un dato numerico!"},
      {3, 3, "dos", ""},  // a row without a code takes any quantity and prices nothing
  };
  for (const Caso& c : casos)
    EXPECT_EQ(confirmar(g, c.fila, c.col, QString::fromUtf8(c.texto)), QString::fromUtf8(c.aviso))
        << c.fila << "," << c.col << " " << c.texto;

  // A barcode finds its article and the row takes the article's own code,
  // so a component is caught whichever of its codes was typed.
  const QString barra =
      valor(QStringLiteral("SELECT CODIGOBARRA FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigoDemo(60)));
  ASSERT_FALSE(vb::Trim(barra).isEmpty());
  EXPECT_EQ(confirmar(g, 3, 0, vb::Trim(barra)), QStringLiteral("El insumo ya ha sido informado!"));
  v().PonCelda(g, 1, 0, QStringLiteral("61"));
  EXPECT_EQ(confirmar(g, 3, 0, vb::Trim(barra)), QString());
  EXPECT_EQ(v().TxtEdit2->text(), QStringLiteral("60"));
  EXPECT_TRUE(g->TextMatrix(3, 1).startsWith(QStringLiteral("YERBA MATE")));

  // Two free-text rows may not share a description, case and blanks aside.
  v().PonCelda(g, 3, 0, QStringLiteral("*"));
  EXPECT_EQ(confirmar(g, 3, 1, QStringLiteral("  calabaza CURADA ")),
            QStringLiteral("El insumo (la descripcion) ya ha sido informado!"));
  EXPECT_EQ(confirmar(g, 3, 1, QString()), QString());
  // The own code compares without regard to case.
  v().txtFields.ByDataField(QStringLiteral("IdArticulo"))->setText(QStringLiteral("AbC"));
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('ABC', 'PRUEBA', '   1')"));
  alTerminar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = 'ABC'"));
  EXPECT_EQ(confirmar(g, 3, 0, QStringLiteral("abc")),
            QStringLiteral("El codigo de Insumo no puede ser el mismo que lo contiene! "));
}

TEST_P(CeldasInsumos, TypedComponentIsFilledThenPricedByUnitClassAndQuantity) {
  configurar(QStringLiteral("CANTIDADDECIMALESARTICULOS"), QStringLiteral("2"));
  frmMA_Articulos& w = ventana();
  w.show();
  w.CargarCodigo(QStringLiteral("10"));  // no components yet
  w.SSTab1->setCurrentIndex(4);
  ui::FlexGrid* g = w.MSFlexGrid2;
  ASSERT_EQ(g->TextMatrix(1, 0), QString());
  g->setRow(1);
  g->setCol(0);
  // Typed as a user does: the editor opens with the first key.
  w.MsflexGridEdt(g, w.TxtEdit2, '6');
  QTest::keyClicks(w.TxtEdit2, QStringLiteral("0"));
  QTest::keyClick(w.TxtEdit2, Qt::Key_Return);
  ASSERT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("60"));
  EXPECT_TRUE(g->TextMatrix(1, 1).startsWith(QStringLiteral("YERBA MATE")));
  EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("1"));
  EXPECT_EQ(g->TextMatrix(1, 5), QString()) << "the code alone prices nothing";
  EXPECT_EQ(g->Col(), 3);

  w.MsflexGridEdt(g, w.TxtEdit2, '3');
  QTest::keyClick(w.TxtEdit2, Qt::Key_Return);
  const vb::Currency costo60 = costoArticulo(60);
  EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral("3"));
  EXPECT_EQ(monto(g->TextMatrix(1, 5)), costo60 * vb::Currency::fromInt(3));
  EXPECT_EQ(monto(w.lblCosto->text()), costo60 * vb::Currency::fromInt(3));

  // A component bought by the dozen costs twelve units; a unit without an
  // equivalence is refused when the row is priced, and stays written.
  fila(g, 2, {"393", "MATE", "1", "2", "0"});
  const vb::Currency costo393 = costoArticulo(393);
  EXPECT_EQ(confirmar(g, 2, 2, QStringLiteral("7")), QString());
  EXPECT_EQ(monto(g->TextMatrix(2, 5)), costo393 * vb::Currency::fromInt(24));
  EXPECT_EQ(confirmar(g, 2, 2, QStringLiteral("5")), QString());
  EXPECT_EQ(monto(g->TextMatrix(2, 5)), costo393 * vb::Currency::fromInt(48));
  EXPECT_EQ(confirmar(g, 2, 2, QStringLiteral("6")), QStringLiteral("No tiene equivalencia informada"));
  EXPECT_EQ(g->TextMatrix(2, 2), QStringLiteral("6"));
  EXPECT_EQ(monto(g->TextMatrix(2, 5)), costo393 * vb::Currency::fromInt(48)) << "the refused row keeps its cost";

  // An empty class prices at class 0, the cost; class 1 at the first price.
  EXPECT_EQ(confirmar(g, 2, 2, QStringLiteral("1")), QString());
  v().PonCelda(g, 2, 4, QString());
  EXPECT_EQ(confirmar(g, 2, 3, QStringLiteral("1")), QString());
  EXPECT_EQ(monto(g->TextMatrix(2, 5)), costo393);
  EXPECT_EQ(confirmar(g, 2, 4, QStringLiteral("1")), QString());
  EXPECT_GT(monto(g->TextMatrix(2, 5)), vb::Currency());
  EXPECT_EQ(monto(w.lblCosto->text()), costo60 * vb::Currency::fromInt(3) + monto(g->TextMatrix(2, 5)));

  // A unit entered on a row whose quantity is still empty writes a cost of 0.
  fila(g, 3, {"60", "YERBA", "", ""});
  EXPECT_EQ(confirmar(g, 3, 2, QStringLiteral("1")), QString());
  EXPECT_EQ(g->TextMatrix(3, 5), dinero(vb::Currency(), 2));
}

TEST_P(CeldasInsumos, PercentagesAddUpToAHundredAndCarryNoCost) {
  ui::FlexGrid* g = v().MSFlexGrid2;
  v().ChkInsumosPorPorcentaje->setChecked(true);
  fila(g, 1, {"60", "YERBA", "1", "40", "0", "7.00"});
  fila(g, 2, {"61", "OTRO", "1", "", "0", ""});
  struct Caso {
    const char* porcentaje;
    bool grabando;
    const char* aviso;
  };
  const Caso casos[] = {
      {"60", false, ""},
      {"60", true, ""},
      {"60.01", false, " La Suma de los porcentajes es Mayor a 100 %"},
      {"59", false, ""},
      {"59", true, " La Suma de los porcentajes es Menor a 100 %"},
  };
  for (const Caso& c : casos) {
    v().Edicion.grabando = c.grabando;
    EXPECT_EQ(confirmar(g, 2, 3, QString::fromLatin1(c.porcentaje)), QString::fromUtf8(c.aviso))
        << c.porcentaje << (c.grabando ? " saving" : " editing");
  }
  v().Edicion.grabando = false;
  EXPECT_EQ(g->TextMatrix(1, 5), QStringLiteral("7.00"));
  EXPECT_EQ(g->TextMatrix(2, 5), QString());
}

TEST_P(CeldasInsumos, TaskCellsPriceTheTimeAndRefuseWhatCannotBePriced) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, VALORCOSTO) VALUES ('  98', 'SIN COSTO', NULL)"));
  alTerminar(QStringLiteral("DELETE FROM V_TA_TAREAS WHERE IDTAREA = '  98'"));
  ui::FlexGrid* t = v().MSFlexGrid4;
  v().InicializaGrids();
  EXPECT_EQ(confirmar(t, 1, 0, QString()), QStringLiteral(" Debe informar el Codigo!"));
  EXPECT_EQ(confirmar(t, 1, 0, QStringLiteral("97")), QStringLiteral("Codigo Inexistente! "));
  EXPECT_EQ(confirmar(t, 1, 0, QStringLiteral("1' OR '1'='1")), QStringLiteral("Codigo Inexistente! "));
  EXPECT_EQ(confirmar(t, 1, 0, QStringLiteral("2")), QString());
  EXPECT_EQ(t->TextMatrix(1, 1), QStringLiteral("ARMADO"));
  v().PonCelda(t, 1, 0, QStringLiteral("2"));

  struct Caso {
    int col;
    const char* texto;
    const char* aviso;
    const char* costo;  // the row's cost afterwards
  };
  // Hours are kept at four decimals: 5 min are 0.0833 h, 5.5 min 0.0917 h.
  const Caso casos[] = {
      {2, "5", "", "74.97"},
      {3, "30", "", "82.53"},
      {3, "60", "", "90"},
      {3, "61", "Debe ingresar un valor entre 0 y 60 !!!", "90"},
      {3, "-1", "Debe ingresar un valor entre 0 y 60 !!!", "90"},
      {3, "medio", "Debe ingresar un valor entre 0 y 60 !!!", "90"},
      {2, "diez", " Campo Minutos: Ingrese un dato numerico!", "90"},
      {2, "20", "", "315"},
      {3, "", "", "299.97"},
      {2, "", "", "0"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(confirmar(t, 1, c.col, QString::fromLatin1(c.texto)), QString::fromUtf8(c.aviso)) << c.col << " " << c.texto;
    EXPECT_EQ(monto(t->TextMatrix(1, 4)), monto(c.costo)) << c.col << " " << c.texto;
  }
  // A task without an hourly cost is named in a message, not a run-time error.
  fila(t, 2, {"98", "SIN COSTO", "", ""});
  EXPECT_EQ(confirmar(t, 2, 2, QStringLiteral("10")), QStringLiteral("La tarea 98 no tiene informado su costo por hora!"));
  EXPECT_EQ(t->TextMatrix(2, 4), QString());
}

TEST_P(CeldasInsumos, LoadedProductCostCountsComponentsAndTasks) {
  configurar(QStringLiteral("CANTIDADDECIMALESARTICULOS"), QStringLiteral("2"));
  frmMA_Articulos& w = ventana();
  sentencias();
  w.CargarCodigo(QStringLiteral("393"));
  const QStringList leidas = sentencias();
  ASSERT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();

  // 20 min (0.3333 h) at 1200 and 5 min 30 s (0.0917 h) at 900; 0.05 of
  // article 60 at its cost.
  const vb::Currency yerba = costoArticulo(60) * monto("0.05");
  int filaYerba = 0;
  for (int r = 1; r < w.MSFlexGrid2->Rows(); ++r)
    if (w.MSFlexGrid2->TextMatrix(r, 0) == u"60") filaYerba = r;
  ASSERT_GT(filaYerba, 0);
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(filaYerba, 5), dinero(yerba, 2));
  EXPECT_GT(yerba, vb::Currency());
  EXPECT_EQ(monto(w.lblCosto->text()), monto("482.49") + monto(dinero(yerba, 2)));
  EXPECT_EQ(monto(w.txtFields.ByDataField(QStringLiteral("CostoInsumos"))->text()), monto(w.lblCosto->text()));
  // The component article and the tasks were each read with one statement.
  EXPECT_EQ(leidas.filter(QStringLiteral("FROM V_MA_ARTICULOS WHERE IDARTICULO IN")).size(), 1);
  EXPECT_EQ(leidas.filter(QStringLiteral("FROM V_TA_TAREAS WHERE IDTAREA IN")).size(), 1);
  EXPECT_TRUE(leidas.filter(QStringLiteral("v_ta_tareas where IdTarea ="), Qt::CaseInsensitive).isEmpty());
  EXPECT_TRUE(leidas.filter(QStringLiteral("'*")).isEmpty()) << "free-text components are not looked up";
}

TEST_P(CeldasInsumos, LoadingManyComponentsTakesAsManyStatementsAsFew) {
  const QString producto = codigoDemo(300);
  alTerminar(QStringLiteral("DELETE FROM V_MA_INSUMOS WHERE IDARTICULO = '%1'").arg(producto));
  // 199 components at their own unit, and 393 by the dozen.
  ejecutar(QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD, CLASEPR) "
                          "SELECT '%1', IDARTICULO, IDUNIDAD, 2, 0 FROM V_MA_ARTICULOS WHERE IDARTICULO >= '%2' AND "
                          "IDARTICULO <= '%3'")
               .arg(producto, codigoDemo(1), codigoDemo(199)));
  ejecutar(QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD, CLASEPR) "
                          "VALUES ('%1', '%2', '   7', 1, 0)")
               .arg(producto, codigoDemo(393)));
  const long muchos = columna(QStringLiteral("SELECT IDARTICULOINSUMO FROM V_MA_INSUMOS WHERE IDARTICULO = '%1'")
                                  .arg(producto))
                          .size();
  ASSERT_GE(muchos, 150);

  auto cargar = [&] {
    frmMA_Articulos& w = ventana();
    sentencias();
    w.CargarCodigo(QStringLiteral("300"));
    EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
    return std::pair{sentencias(), w.MSFlexGrid2->Rows() - 1};
  };
  const auto [conMuchos, filasMuchos] = cargar();
  EXPECT_EQ(filasMuchos, muchos);
  EXPECT_GT(monto(ventana_->lblCosto->text()), vb::Currency());

  ejecutar(QStringLiteral("DELETE FROM V_MA_INSUMOS WHERE IDARTICULO = '%1' AND IDARTICULOINSUMO NOT IN ('%2', '%3')")
               .arg(producto, codigoDemo(393), codigoDemo(60)));
  const auto [conPocos, filasPocos] = cargar();
  EXPECT_EQ(filasPocos, 2);
  EXPECT_EQ(conMuchos.size(), conPocos.size()) << conMuchos.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motores, CeldasInsumos, KT_MOTORES);

}  // namespace
