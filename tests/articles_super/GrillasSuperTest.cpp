// The supermarket article window's detail grids: the editor laid over a
// cell, typed with the keyboard; the row keys; the percentage total; the
// product's cost from components and tasks; the copy of another product's
// components; the custom attributes of one article after another.
#include "articles_super/widgets/GrillasSuper.h"

#include "articles_super/DatosArticuloSuper.h"

#include "common/Formato.h"
#include "data/ProveedorConsultaBD.h"
#include "data/Sesion.h"
#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "support/BaseDatosPrueba.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <memory>

namespace {

using articulos_super::EditorCelda;
using articulos_super::GrillaAtributosSuper;
using articulos_super::PestanaInsumosSuper;

// Components as the record gives them.
QList<articulos_super::ComponenteSuper> componentes(const QList<articulos::FilaInsumo>& filas) {
  QList<articulos_super::ComponenteSuper> out;
  for (const articulos::FilaInsumo& f : filas) out.append({f, std::nullopt});
  return out;
}

QString codigo(const char* c) { return QString::fromLatin1(c).rightJustified(25, u' '); }

// An amount as the grids show it: the system's decimal separator.
QString importe(const char* texto) {
  return QString::fromLatin1(texto).replace(u'.', corwprint::CamposForm::instancia().CaracterDecimal());
}

class GrillasSuper : public ktprueba::BaseDatosPrueba {
 protected:
  GrillasSuper()
      : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_grillas_super"),
                         .nombre = QStringLiteral("grillas_super"),
                         .contenido = ktprueba::OpcionesBase::Contenido::Demo}) {}

  void despuesDeAbrir() override { sesion().gUsuarioLogeado = QStringLiteral("ADMIN"); }

  void TearDown() override {
    ventana_.reset();
    for (const QString& sql : restaurar_) ejecutar(sql);
    BaseDatosPrueba::TearDown();
  }

  // The tab on a shown, active window, so that keys and focus act as for a user.
  PestanaInsumosSuper& pestana() {
    if (!pestana_) {
      ventana_ = std::make_unique<QWidget>();
      ventana_->resize(1000, 720);
      ui::Script::clear();
      pestana_ = new PestanaInsumosSuper(ventana_.get());
      EXPECT_EQ(ui::Script::prompts(), QStringList()) << "the tab is built without an error";
      pestana_->setGeometry(0, 0, 640, 360);
      atributos_ = new GrillaAtributosSuper(ventana_.get());
      atributos_->setGeometry(0, 380, 420, 200);
      pestana_->setDecimales(2);
      ventana_->show();
      ventana_->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(ventana_.get()));
    }
    return *pestana_;
  }
  GrillaAtributosSuper& atributos() {
    pestana();
    return *atributos_;
  }

  // A component article of this test, with its cost.
  void articulo(const char* cod, const char* costo, const char* unidad = "   1") {
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, MONEDA) "
                            "VALUES ('%1', 'PRUEBA %2', '%3', %4, '   1')")
                 .arg(codigo(cod), QString::fromLatin1(cod), QString::fromLatin1(unidad), QString::fromLatin1(costo)));
    restaurar_.prepend(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo(cod)));
  }

  // Types a text as a user does: the first key on the grid, the others where
  // the focus went (the editor it opened).
  static void teclear(ui::FlexGrid* g, const QString& texto) {
    for (QChar c : texto) {
      QWidget* destino = QApplication::focusWidget() ? QApplication::focusWidget() : g;
      QTest::keyClick(destino, c.toLatin1());
    }
  }

  // Clicks a cell of a grid.
  static void clic(ui::FlexGrid* g, int fila, int col) {
    g->setRow(fila);
    g->setCol(col);
    g->setFocus();
    QApplication::processEvents();
  }

  std::unique_ptr<QWidget> ventana_;
  PestanaInsumosSuper* pestana_ = nullptr;
  GrillaAtributosSuper* atributos_ = nullptr;
  QStringList restaurar_;
};

TEST_P(GrillasSuper, LayoutByTheGridsWidthAndTheMode) {
  // Laid out before it is ever shown, at the design width of 8955 twips.
  ui::Script::clear();
  PestanaInsumosSuper p;
  EXPECT_EQ(ui::Script::prompts(), QStringList()) << "no error while it is built";
  ui::FlexGrid* g = p.Insumos->Grilla();
  ui::FlexGrid* t = p.Tareas->Grilla();
  EXPECT_EQ(g->Width(), 8955);
  EXPECT_EQ(g->Cols(), 6);
  EXPECT_EQ(g->Rows(), 2);
  const int anchos[] = {992, 2992, 992, 992};
  for (int c = 0; c < 4; ++c) EXPECT_EQ(g->ColWidth(c), anchos[c]) << c;
  EXPECT_EQ(g->ColWidth(5), 992);
  EXPECT_EQ(g->TextMatrix(0, 3), QStringLiteral("Cant."));
  EXPECT_EQ(g->TextMatrix(0, 5), QStringLiteral("Importe"));
  const int anchosTareas[] = {1291, 3291, 1291, 1291, 1291};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(t->ColWidth(c), anchosTareas[c]) << c;
  EXPECT_EQ(t->TextMatrix(0, 4), QStringLiteral("Costo"));

  // Without tasks the components take their place.
  p.setUsaTareas(false);
  EXPECT_TRUE(p.Tareas->isHidden());
  EXPECT_TRUE(p.LblTareas->isHidden());
  EXPECT_EQ(p.Insumos->geometry().bottom(), p.Tareas->geometry().bottom());
  p.setUsaTareas(true);
  EXPECT_FALSE(p.Tareas->isHidden());
  EXPECT_LT(p.Insumos->geometry().bottom(), p.LblTareas->geometry().top());

  p.ChkInsumosPorPorcentaje->setChecked(true);
  EXPECT_EQ(g->Cols(), 4);
  EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("Codigo"));
  EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("Descripción"));
  EXPECT_EQ(g->TextMatrix(0, 2), QStringLiteral("UD"));
  EXPECT_EQ(g->TextMatrix(0, 3), QStringLiteral("Porc."));
}

// Typing on a cell opens the editor over it with that key; Enter validates
// under the column's data field, writes the cell and moves on; a refusal
// keeps the editor open and the cell as it was.
TEST_P(GrillasSuper, EditingACellThroughTheEditor) {
  PestanaInsumosSuper& p = pestana();
  ui::FlexGrid* g = p.Insumos->Grilla();
  QLineEdit* ed = p.Insumos->EditorTexto();
  QStringList validados;
  bool aceptar = true;
  std::optional<bool> consulta;
  QLineEdit* actual = nullptr;
  articulos_super::EnlaceGrillasSuper enlace;
  enlace.valida = [&](QLineEdit* e) {
    validados << ui::DataField(e) + u'=' + e->text();
    return aceptar;
  };
  enlace.consultaDisponible = [&](bool on) { consulta = on; };
  enlace.campoActual = [&](QLineEdit* e) { actual = e; };
  p.setEnlace(enlace);

  clic(g, 1, 0);
  QTest::keyClick(g, Qt::Key_7);
  ASSERT_TRUE(ed->isVisible());
  EXPECT_EQ(actual, ed);
  EXPECT_EQ(consulta, true) << "a code cell has its look-up";
  EXPECT_EQ(ui::Tag(ed), QStringLiteral("V_MA_ARTICULOS_Insumos"));
  EXPECT_EQ(ed->text(), QStringLiteral("7"));
  EXPECT_TRUE(ed->hasFocus());
  EXPECT_FALSE(ed->hasFrame());
  // The editor lies over the cell.
  EXPECT_EQ(ed->geometry().topLeft(), g->geometry().topLeft() + g->visualRect(g->model()->index(0, 0)).topLeft() +
                                          g->viewport()->pos());
  QTest::keyClick(ed, Qt::Key_5);
  QTest::keyClick(ed, Qt::Key_Return);
  EXPECT_EQ(validados, QStringList{QStringLiteral("INSUMO_IdArticulo=75")});
  EXPECT_TRUE(ed->isHidden());
  EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("75"));
  EXPECT_EQ(p.Insumos->Celda(1, 0), QStringLiteral("75"));
  EXPECT_EQ(g->Col(), 3) << "code goes to the quantity";

  // A refused quantity: the editor stays with the text, the cell keeps its own.
  aceptar = false;
  QTest::keyClick(g, Qt::Key_2);
  EXPECT_EQ(consulta, false) << "a quantity has none";
  QTest::keyClick(ed, Qt::Key_Return);
  EXPECT_TRUE(ed->isVisible());
  EXPECT_EQ(ed->text(), QStringLiteral("2"));
  EXPECT_EQ(g->TextMatrix(1, 3), QString());
  EXPECT_EQ(g->Col(), 3);
  aceptar = true;
  QTest::keyClick(ed, Qt::Key_Return);
  EXPECT_EQ(validados.last(), QStringLiteral("INSUMO_Cantidad=2"));
  EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral("2"));
  EXPECT_EQ(g->Rows(), 3) << "Enter on the last entry column of the last row adds a row";
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(g->Col(), 0);

  // The typed rows read back what the cells hold.
  const QList<articulos::FilaInsumo> filas = p.Insumos->Filas();
  ASSERT_EQ(filas.size(), 1);
  EXPECT_EQ(filas[0].codigo, QStringLiteral("75"));
  EXPECT_EQ(filas[0].cantidad, QStringLiteral("2"));

  // A double click opens the cell's own text; by quantity a description does not open.
  clic(g, 1, 3);
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 3)).center());
  EXPECT_TRUE(ed->isVisible());
  EXPECT_EQ(ed->text(), QStringLiteral("2"));
  EXPECT_EQ(ed->cursorPosition(), 1);
  QTest::keyClick(ed, Qt::Key_Escape);
  clic(g, 1, 1);
  QTest::keyClick(g, Qt::Key_A);
  EXPECT_TRUE(ed->isHidden());
  EXPECT_EQ(g->Col(), 1);

  // Without a validation an edit is taken as typed; "." becomes the
  // system's separator once.
  p.setEnlace({});
  clic(g, 1, 3);
  teclear(g, QStringLiteral("1.5.0"));
  const QString tecleado = QStringLiteral("1") + corwprint::CamposForm::instancia().CaracterDecimal() + QStringLiteral("50");
  EXPECT_EQ(ed->text(), tecleado);
  QTest::keyClick(ed, Qt::Key_Return);
  EXPECT_EQ(g->TextMatrix(1, 3), tecleado);
}

TEST_P(GrillasSuper, EnterMovesByGridAndColumn) {
  PestanaInsumosSuper& p = pestana();
  struct Caso {
    const char* nombre;
    bool tareas;
    int col;
    int fila, colEsperada, filas;
  };
  const Caso casos[] = {
      {"component code to quantity", false, 0, 1, 3, 2},  {"component quantity to a new row", false, 3, 2, 0, 3},
      {"component amount to a new row", false, 5, 2, 0, 3}, {"task code to minutes", true, 0, 1, 2, 2},
      {"task minutes to seconds", true, 2, 1, 3, 2},         {"task seconds to a new row", true, 3, 2, 0, 3},
      {"task description to minutes", true, 1, 1, 2, 2},
  };
  for (const Caso& c : casos) {
    p.InicializaGrids();
    articulos_super::GrillaDetalleSuper* grilla =
        c.tareas ? static_cast<articulos_super::GrillaDetalleSuper*>(p.Tareas) : p.Insumos;
    ui::FlexGrid* g = grilla->Grilla();
    grilla->PonCelda(1, 0, QStringLiteral("7"));
    clic(g, 1, c.col);
    QTest::keyClick(g, Qt::Key_Space);
    ASSERT_TRUE(grilla->EditorTexto()->isVisible()) << c.nombre;
    QTest::keyClick(grilla->EditorTexto(), Qt::Key_Return);
    EXPECT_EQ(g->Row(), c.fila) << c.nombre;
    EXPECT_EQ(g->Col(), c.colEsperada) << c.nombre;
    EXPECT_EQ(g->Rows(), c.filas) << c.nombre;
  }

  // By percentage the description and the unit are passed over; a share
  // without a component does not open.
  p.setPorPorcentaje(true);
  ui::FlexGrid* g = p.Insumos->Grilla();
  g->setRows(3);
  p.Insumos->PonCelda(1, 0, QStringLiteral("7"));
  clic(g, 1, 1);
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 1)).center());
  EXPECT_EQ(g->Col(), 2);
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 2)).center());
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(g->Col(), 1);
  clic(g, 2, 3);
  QTest::keyClick(g, Qt::Key_5);
  EXPECT_TRUE(p.Insumos->EditorTexto()->isHidden());
}

// Escape drops the editor's text; in the tasks grid, whose editor writes
// every keystroke through after a load, the cell gets back what it held.
TEST_P(GrillasSuper, EscapeRestoresTheCell) {
  PestanaInsumosSuper& p = pestana();
  ui::FlexGrid* g = p.Insumos->Grilla();
  p.Insumos->PonCelda(1, 0, QStringLiteral("60"));
  clic(g, 1, 0);
  teclear(g, QStringLiteral("99"));
  QTest::keyClick(p.Insumos->EditorTexto(), Qt::Key_Escape);
  EXPECT_TRUE(p.Insumos->EditorTexto()->isHidden());
  EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("60"));

  articulos::FilaTarea tarea{QStringLiteral("   1"), QStringLiteral("CURADO DE MATE"), QStringLiteral("20"),
                             QStringLiteral("0"), vb::Currency::fromInt(1200)};
  p.CargarTareas({tarea});
  ui::FlexGrid* t = p.Tareas->Grilla();
  QLineEdit* ed = p.Tareas->EditorTexto();
  ASSERT_TRUE(p.Tareas->Editor().Reflejar());
  clic(t, 1, 2);
  teclear(t, QStringLiteral("45"));
  EXPECT_EQ(t->TextMatrix(1, 2), QStringLiteral("45")) << "the cell follows the typing";
  QTest::keyClick(ed, Qt::Key_Escape);
  EXPECT_TRUE(ed->isHidden());
  EXPECT_EQ(t->TextMatrix(1, 2), QStringLiteral("20"));
  EXPECT_EQ(p.Tareas->Filas().first().minutos, QStringLiteral("20"));
  // Entering another cell keeps its text (the hidden editor is emptied unseen).
  clic(t, 1, 3);
  EXPECT_EQ(t->TextMatrix(1, 3), QStringLiteral("0"));
  EXPECT_EQ(t->TextMatrix(1, 2), QStringLiteral("20"));

  // The attributes' editor: Escape keeps the old value.
  GrillaAtributosSuper& a = atributos();
  a.AsignarPersonalizados({{QStringLiteral("COLOR"), QStringLiteral("ROJO")}}, true);
  clic(a.Grilla(), 1, 1);
  teclear(a.Grilla(), QStringLiteral("AZUL"));
  QTest::keyClick(a.EditorTexto(), Qt::Key_Escape);
  EXPECT_EQ(a.Grilla()->TextMatrix(1, 1), QStringLiteral("ROJO"));
}

TEST_P(GrillasSuper, RowKeysAddAndRemoveRowsAndTheTypedRowsFollow) {
  PestanaInsumosSuper& p = pestana();
  ui::FlexGrid* g = p.Insumos->Grilla();
  p.Insumos->PonCelda(1, 0, QStringLiteral("A"));
  p.Insumos->PonCelda(1, 3, QStringLiteral("1"));
  clic(g, 1, 0);
  QTest::keyClick(g, Qt::Key_Delete);
  EXPECT_EQ(g->Rows(), 2) << "the single data row stays";
  QTest::keyClick(g, Qt::Key_Insert);
  EXPECT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->TextMatrix(1, 0), QString());
  EXPECT_EQ(g->TextMatrix(2, 0), QStringLiteral("A"));
  EXPECT_EQ(p.Insumos->Celda(2, 0), QStringLiteral("A"));
  p.Insumos->PonCelda(1, 0, QStringLiteral("B"));
  p.Insumos->PonCelda(1, 3, QStringLiteral("2"));
  ASSERT_EQ(p.Insumos->Filas().size(), 2);
  EXPECT_EQ(p.Insumos->Filas()[0].codigo, QStringLiteral("B"));
  clic(g, 2, 0);
  QTest::keyClick(g, Qt::Key_Delete);
  EXPECT_EQ(g->Rows(), 2);
  ASSERT_EQ(p.Insumos->Filas().size(), 1);
  EXPECT_EQ(p.Insumos->Filas()[0].codigo, QStringLiteral("B"));
  EXPECT_EQ(p.Insumos->Celda(1, 0), QStringLiteral("B"));

  // The attributes grid has no row keys.
  GrillaAtributosSuper& a = atributos();
  a.AsignarPersonalizados({{QStringLiteral("A"), QStringLiteral("1")}, {QStringLiteral("B"), QStringLiteral("2")}}, true);
  clic(a.Grilla(), 1, 1);
  QTest::keyClick(a.Grilla(), Qt::Key_Delete);
  QTest::keyClick(a.Grilla(), Qt::Key_Insert);
  EXPECT_EQ(a.Grilla()->Rows(), 3);
  EXPECT_EQ(a.Filas().size(), 2);
  // Enter goes down the values and stays on the last.
  QTest::keyClick(a.Grilla(), Qt::Key_Space);
  QTest::keyClick(a.EditorTexto(), Qt::Key_Return);
  EXPECT_EQ(a.Grilla()->Row(), 2);
  QTest::keyClick(a.Grilla(), Qt::Key_Space);
  QTest::keyClick(a.EditorTexto(), Qt::Key_Return);
  EXPECT_EQ(a.Grilla()->Row(), 2);
  EXPECT_EQ(a.Grilla()->Rows(), 3);
}

TEST_P(GrillasSuper, PercentageTotal) {
  PestanaInsumosSuper& p = pestana();
  struct Caso {
    const char* a;
    const char* b;
    const char* total;
  };
  const Caso casos[] = {{"60", "40", "100"}, {"33.5", "66.5", "100"}, {"30", "30", "60"}, {"12.25", "", "12.25"}};
  p.setPorPorcentaje(true);
  for (const Caso& c : casos) {
    p.InicializaGrids();
    p.Insumos->Grilla()->setRows(3);
    p.Insumos->PonCelda(1, 0, QStringLiteral("7"));
    p.Insumos->PonCelda(1, 3, importe(c.a));
    p.Insumos->PonCelda(2, 0, QStringLiteral("8"));
    p.Insumos->PonCelda(2, 3, importe(c.b));
    p.SumaPorcentajeInsumos();
    EXPECT_EQ(p.lblAcumPorcentaje->text(), importe(c.total) + QStringLiteral(" %")) << c.a << "+" << c.b;
    EXPECT_TRUE(p.lblAcumPorcentaje->isVisible());
  }
  // Leaving the percentage mode empties the grid; the label keeps the old total until hidden.
  p.setPorPorcentaje(false);
  EXPECT_TRUE(p.lblAcumPorcentaje->isHidden());
  EXPECT_EQ(p.Insumos->Grilla()->TextMatrix(1, 0), QString());
  // Checking it again shows the total of what the grid held.
  p.Insumos->PonCelda(1, 0, QStringLiteral("7"));
  p.Insumos->PonCelda(1, 3, QStringLiteral("45"));
  p.setPorPorcentaje(true);
  EXPECT_EQ(p.lblAcumPorcentaje->text(), QStringLiteral("45 %"));
  EXPECT_EQ(p.Insumos->Grilla()->TextMatrix(1, 0), QString());
}

// The cost of the product from what is loaded: each component's cost times
// its quantity, shown at the window's decimals, plus each task's hourly cost
// times its time; by percentage only the tasks count.
TEST_P(GrillasSuper, CostFromComponentsAndTasksToTheCent) {
  articulo("990001", "10.5");
  articulo("990002", "4.25");
  articulo("990003", "0.004");
  articulo("990004", "1.99");
  struct Componente {
    const char* codigo;
    const char* cantidad;
  };
  struct Tarea {
    const char* minutos;
    const char* segundos;
    int valorHora;
  };
  struct Caso {
    const char* nombre;
    bool porcentaje;
    std::vector<Componente> componentes;
    std::vector<Tarea> tareas;
    std::vector<const char*> importes;  // column 5 of each component row
    std::vector<const char*> costosTareas;
    const char* total;
  };
  const std::vector<Caso> casos = {
      {"two components and a task", false, {{"990001", "1"}, {"990002", "1"}}, {{"1", "0", 120}}, {"10.50", "4.25"}, {"2.00"}, "16.75"},
      {"the same by percentage", true, {{"990001", "1"}, {"990002", "1"}}, {{"1", "0", 120}}, {}, {"2.00"}, "2.00"},
      {"ninety and a half minutes at 100 an hour", false, {}, {{"90", "30", 100}}, {}, {"150.83"}, "150.83"},
      {"quantities with decimals", false, {{"990004", "2.5"}, {"990001", "0.1"}}, {}, {"4.98", "1.05"}, {}, "6.03"},
      {"rows add as they are shown", false, {{"990003", "1"}, {"990003", "1"}, {"990003", "1"}}, {}, {"0.00", "0.00", "0.00"}, {}, "0.00"},
      {"hours kept at four decimals", false, {}, {{"0", "45", 1200}, {"", "30", 900}}, {}, {"15.00", "7.47"}, "22.47"},
  };
  for (const Caso& c : casos) {
    ventana_.reset();
    pestana_ = nullptr;
    PestanaInsumosSuper& p = pestana();
    QString mostrado;
    articulos_super::EnlaceGrillasSuper enlace;
    enlace.mostrarCosto = [&](const QString& t) { mostrado = t; };
    p.setEnlace(enlace);
    p.setPorPorcentaje(c.porcentaje);
    QList<articulos::FilaInsumo> insumos;
    for (const Componente& k : c.componentes)
      insumos.append({codigo(k.codigo), QString(), QStringLiteral("   1"), importe(k.cantidad), QString()});
    QList<articulos::FilaTarea> tareas;
    for (const Tarea& t : c.tareas)
      tareas.append({QStringLiteral("   1"), QStringLiteral("T"), QString::fromLatin1(t.minutos),
                     QString::fromLatin1(t.segundos), vb::Currency::fromInt(t.valorHora)});
    p.CargarInsumos(componentes(insumos));
    p.CargarTareas(tareas);
    for (size_t i = 0; i < c.importes.size(); ++i)
      EXPECT_EQ(p.Insumos->Grilla()->TextMatrix(int(i) + 1, 5), importe(c.importes[i])) << c.nombre << " row " << i;
    for (size_t i = 0; i < c.costosTareas.size(); ++i)
      EXPECT_EQ(p.Tareas->Grilla()->TextMatrix(int(i) + 1, 4), importe(c.costosTareas[i])) << c.nombre << " task " << i;
    EXPECT_EQ(p.lblCosto->text(), importe(c.total)) << c.nombre;
    EXPECT_EQ(mostrado, importe(c.total)) << c.nombre;
  }
}

TEST_P(GrillasSuper, ComponentsLoadOnceAndAUnitWithoutEquivalenceIsReported) {
  articulo("990001", "10.5");
  articulo("990005", "3", "   2");
  PestanaInsumosSuper& p = pestana();
  ui::Script::clear();
  p.CargarInsumos(
      componentes({{codigo("990001"), QStringLiteral("PRUEBA A"), QStringLiteral("   1"), QStringLiteral("2"), {}},
                   {codigo("990005"), QStringLiteral("PRUEBA E"), QStringLiteral("  99"), QStringLiteral("1"), {}}}));
  EXPECT_EQ(p.Insumos->Grilla()->Rows(), 3);
  EXPECT_EQ(p.Insumos->Grilla()->TextMatrix(1, 0), QStringLiteral("990001"));
  EXPECT_EQ(p.Insumos->Grilla()->TextMatrix(1, 5), importe("21.00"));
  EXPECT_EQ(p.Insumos->Grilla()->TextMatrix(2, 5), QString());
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("No tiene equivalencia informada")});
  // A second load before the window is cleared leaves the grid.
  p.CargarInsumos({});
  EXPECT_EQ(p.Insumos->Grilla()->Rows(), 3);
  p.Limpia();
  p.CargarInsumos({});
  EXPECT_EQ(p.Insumos->Grilla()->Rows(), 2);
  EXPECT_EQ(p.Insumos->Filas().size(), 0);
}

TEST_P(GrillasSuper, CopyingAnotherProductsComponents) {
  PestanaInsumosSuper& p = pestana();
  p.Tareas->PonCelda(1, 0, QStringLiteral("   1"));
  p.Insumos->PonCelda(1, 0, QStringLiteral("S4X"));
  corwprint::DialogoConsulta::setProveedorFilas(std::make_shared<ProveedorConsultaBD>(&db()));
  // The look-up closed without a choice: both grids as they were.
  ui::Script::onModal([](QWidget*) {});
  p.CmdCopiarInsumos->click();
  EXPECT_EQ(ui::Script::pending(), 0) << "the look-up was shown";
  EXPECT_EQ(p.Insumos->Grilla()->TextMatrix(1, 0), QStringLiteral("S4X"));
  EXPECT_EQ(p.Tareas->Grilla()->TextMatrix(1, 0), QStringLiteral("   1"));

  // The product chosen in the look-up of those that have components.
  ui::Script::onModal([](QWidget* w) {
    auto* tabla = w->findChild<QTableWidget*>(QStringLiteral("grdConsulta"));
    ASSERT_NE(tabla, nullptr);
    for (int r = 0; r < tabla->rowCount(); ++r)
      if (tabla->item(r, 1)->text().trimmed() == u"393") tabla->selectRow(r);
    static_cast<QDialog*>(w)->accept();
  });
  p.CmdCopiarInsumos->click();
  corwprint::DialogoConsulta::setProveedorFilas(nullptr);
  ui::FlexGrid* g = p.Insumos->Grilla();
  ASSERT_EQ(g->Rows(), 5);
  QStringList codigos, descripciones;
  for (int r = 1; r < g->Rows(); ++r) {
    codigos << g->TextMatrix(r, 0);
    descripciones << g->TextMatrix(r, 1);
  }
  EXPECT_EQ(codigos.count(QStringLiteral("*")), 3);
  EXPECT_TRUE(descripciones.contains(QStringLiteral("CALABAZA CURADA")));
  EXPECT_TRUE(codigos.contains(QStringLiteral("60")));
  EXPECT_EQ(p.Tareas->Grilla()->TextMatrix(1, 0), QString()) << "the copy empties the tasks";
  EXPECT_EQ(p.Insumos->Filas().size(), 4);

  ui::Script::clear();
  p.CopiarInsumosDe(QStringLiteral("60"));
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("El Articulo Seleccionado no contiene insumos")});
  EXPECT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(1, 0), QString());
}

TEST_P(GrillasSuper, ApplyingTheCostAndTheProductionFlag) {
  articulo("990001", "10.5");
  PestanaInsumosSuper& p = pestana();
  QString costoCampo = importe("10.50");
  QStringList pasados;
  QList<bool> produccion;
  articulos_super::EnlaceGrillasSuper enlace;
  enlace.textoCosto = [&] { return costoCampo; };
  enlace.pasarCosto = [&](const QString& costo, bool difiere) {
    pasados << costo + (difiere ? QStringLiteral(" difiere") : QStringLiteral(" igual"));
  };
  enlace.produccion = [&](bool on) { produccion << on; };
  p.setEnlace(enlace);
  p.CargarInsumos(componentes({{codigo("990001"), QString(), QStringLiteral("   1"), QStringLiteral("1"), {}}}));

  p.CmdAplicarCostosInsumos->click();
  EXPECT_TRUE(pasados.isEmpty()) << "without the automatic cost nothing is passed";
  EXPECT_EQ(p.lblCosto->text(), importe("10.50"));
  EXPECT_TRUE(p.lblCosto->isHidden());
  p.chkCosto->setChecked(true);
  EXPECT_TRUE(p.lblCosto->isVisible());
  p.CmdAplicarCostosInsumos->click();
  costoCampo = importe("9.99");
  p.CmdAplicarCostosInsumos->click();
  costoCampo = QStringLiteral("x");  // no number: the last answer stands
  p.CmdAplicarCostosInsumos->click();
  EXPECT_EQ(pasados, (QStringList{importe("10.50") + QStringLiteral(" igual"), importe("10.50") + QStringLiteral(" difiere"),
                                  importe("10.50") + QStringLiteral(" difiere")}));

  p.ChkProduccion->setChecked(true);
  p.ChkProduccion->setChecked(false);
  p.setProduccion(false);
  EXPECT_EQ(produccion, (QList<bool>{true, false, false}));
}

// Each article lists its own custom attributes; nothing of the article
// shown before stays, and a cleared window keeps the names without values.
TEST_P(GrillasSuper, CustomAttributesOfOneArticleThenAnother) {
  GrillaAtributosSuper& a = atributos();
  using Atributo = articulos_super::AtributoPersonalizado;
  a.AsignarPersonalizados({Atributo{QStringLiteral("COLOR"), QStringLiteral("ROJO")},
                           Atributo{QStringLiteral("Apto"), QStringLiteral("1")},
                           Atributo{QStringLiteral("VIEJO"), QStringLiteral("1")}},
                          true);
  ui::FlexGrid* g = a.Grilla();
  ASSERT_EQ(g->Rows(), 4);
  EXPECT_EQ(g->FixedRows(), 1);
  EXPECT_EQ(g->FixedCols(), 1);
  EXPECT_EQ(g->ColWidth(0), 2000);
  EXPECT_EQ(g->ColWidth(1), 4000);
  EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("Campo"));
  EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("COLOR"));
  EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("1"));

  // An edited value is read back.
  clic(g, 1, 1);
  teclear(g, QStringLiteral("VERDE"));
  QTest::keyClick(a.EditorTexto(), Qt::Key_Return);
  EXPECT_EQ(a.Filas()[0].valor, QStringLiteral("VERDE"));
  EXPECT_EQ(g->Row(), 2) << "Enter goes to the next value";

  // The second article: its own attributes only, its own values.
  a.AsignarPersonalizados({Atributo{QStringLiteral("COLOR"), QString()}, Atributo{QStringLiteral("TALLE"), QStringLiteral("XL")}},
                          true);
  const QList<Atributo> segundo = a.Filas();
  ASSERT_EQ(segundo.size(), 2);
  EXPECT_EQ(segundo[0].nombre, QStringLiteral("COLOR"));
  EXPECT_EQ(segundo[0].valor, QString());
  EXPECT_EQ(segundo[1].nombre, QStringLiteral("TALLE"));
  EXPECT_EQ(segundo[1].valor, QStringLiteral("XL"));
  EXPECT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->TextMatrix(1, 1), QString());

  // The window cleared for a new article: the names stay, no value.
  a.LimpiarValores();
  ASSERT_EQ(a.Filas().size(), 2);
  EXPECT_EQ(a.Filas()[1].valor, QString());
  EXPECT_EQ(g->TextMatrix(2, 1), QString());

  // Names only (the window just opened), and a table without custom columns.
  a.AsignarPersonalizados({Atributo{QStringLiteral("COLOR"), QStringLiteral("AZUL")}}, false);
  EXPECT_EQ(a.Filas()[0].valor, QString());
  a.AsignarPersonalizados({}, true);
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_EQ(g->FixedRows(), 0);
  EXPECT_TRUE(a.Filas().isEmpty());
}

// The editor machinery on a grid of its own, as the sales grid uses it: the
// data field and length per column, a hook that runs before Enter moves, the
// last column going to the next row, Up and Down, and leaving the editor for
// another control validating it.
TEST_P(GrillasSuper, TheEditorServesAnyGrid) {
  pestana();
  auto* g = new ui::FlexGrid(ventana_.get());
  auto* ed = new QLineEdit(ventana_.get());
  auto* otro = new QLineEdit(ventana_.get());
  g->setGeometry(0, 600, 400, 100);
  otro->setGeometry(420, 600, 100, 20);
  g->setCols(3);
  g->setRows(3);
  g->setFixedCols(0);
  g->show();
  otro->show();
  QStringList antes;
  EditorCelda::Reglas r;
  r.propiedades = [](int col) {
    return articulos_super::PropiedadesColumna{QStringLiteral("COL%1").arg(col), QString(), col == 2 ? 10 : 0};
  };
  r.antesDeMover = [&](int fila, int col) { antes << QStringLiteral("%1,%2").arg(fila).arg(col); };
  r.validaAlSalir = true;
  EditorCelda e(g, ed, r);
  QStringList validados;
  bool aceptar = true;
  e.setValidacion([&](QLineEdit* x) {
    validados << ui::DataField(x) + u'=' + x->text();
    return aceptar;
  });

  clic(g, 1, 2);
  teclear(g, QStringLiteral("12"));
  EXPECT_EQ(ui::MaxLength(ed), 10);
  QTest::keyClick(ed, Qt::Key_Return);
  EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("12"));
  EXPECT_EQ(antes, QStringList{QStringLiteral("1,2")});
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(g->Col(), 0);

  // Up validates, writes and goes one row up; Down goes down to column 0.
  teclear(g, QStringLiteral("A"));
  QTest::keyClick(ed, Qt::Key_Up);
  EXPECT_EQ(g->TextMatrix(2, 0), QStringLiteral("A"));
  EXPECT_EQ(g->Row(), 1);
  g->setCol(1);
  teclear(g, QStringLiteral("B"));
  QTest::keyClick(ed, Qt::Key_Down);
  EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("B"));
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(g->Col(), 0);
  EXPECT_EQ(validados, (QStringList{QStringLiteral("COL2=12"), QStringLiteral("COL0=A"), QStringLiteral("COL1=B")}));

  // Leaving the editor for another control validates it; a refusal brings
  // the focus back and keeps the editor open.
  aceptar = false;
  teclear(g, QStringLiteral("Z"));
  otro->setFocus();
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(validados.last(), QStringLiteral("COL0=Z"));
  EXPECT_TRUE(ed->isVisible());
  EXPECT_TRUE(ed->hasFocus());
  EXPECT_EQ(g->TextMatrix(2, 0), QStringLiteral("A"));
  aceptar = true;
  otro->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(otro->hasFocus());
  // The grid taking the focus back writes the accepted text.
  g->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(ed->isHidden());
  EXPECT_EQ(g->TextMatrix(2, 0), QStringLiteral("Z"));
}

// The stored article as the window loads it: its components (a text line
// as "*" and its text), its tasks priced, the product's cost as stored with
// it, its custom attribute; then another article, whose attribute is its
// own. The rows read back are those the save writes.
TEST_P(GrillasSuper, AStoredArticleThenAnother) {
  PestanaInsumosSuper& p = pestana();
  GrillaAtributosSuper& a = atributos();
  articulos_super::DatosArticuloSuper datos(db());
  a.AsignarPersonalizados(datos.AtributosSinValores(), false);
  ASSERT_EQ(a.Filas().size(), 1);
  EXPECT_EQ(a.Filas()[0].nombre.toUpper(), QStringLiteral("PAIS_ORIGEN"));

  const std::optional<articulos_super::RegistroArticuloSuper> mate = datos.LeerArticulo(codigo("393"));
  ASSERT_TRUE(mate);
  p.CargarInsumos(mate->componentes);
  p.CargarTareas(mate->tareas);
  a.AsignarPersonalizados(mate->atributos, true);
  ui::FlexGrid* g = p.Insumos->Grilla();
  ASSERT_EQ(g->Rows(), 5);
  QStringList textos;
  for (int r = 1; r < g->Rows(); ++r)
    if (g->TextMatrix(r, 0) == u"*") textos << g->TextMatrix(r, 1);
  EXPECT_EQ(textos.size(), 3);
  EXPECT_TRUE(textos.contains(QStringLiteral("CALABAZA CURADA")));
  EXPECT_EQ(p.lblCosto->text(), importe("632.26")) << "the cost stored with the article";
  EXPECT_EQ(a.Filas()[0].valor, QStringLiteral("ARGENTINA"));
  QStringList guardados;
  for (const articulos::FilaInsumo& f : p.Insumos->Filas()) guardados << f.codigo;
  EXPECT_TRUE(guardados.contains(QStringLiteral("*CALABAZA CURADA"))) << guardados.join(u'|').toStdString();
  EXPECT_EQ(p.Tareas->Filas().size(), 2);

  // Another article: the grids and the attribute are its own.
  const std::optional<articulos_super::RegistroArticuloSuper> yerba = datos.LeerArticulo(codigo("60"));
  ASSERT_TRUE(yerba);
  p.Limpia();
  p.CargarInsumos(yerba->componentes);
  p.CargarTareas(yerba->tareas);
  a.AsignarPersonalizados(yerba->atributos, true);
  EXPECT_EQ(a.Filas()[0].valor, QString());
  EXPECT_TRUE(p.Insumos->Filas().isEmpty());
  EXPECT_TRUE(p.Tareas->Filas().isEmpty());
  EXPECT_EQ(p.lblCosto->text(), importe("0.00"));
}

INSTANTIATE_TEST_SUITE_P(Motores, GrillasSuper, KT_MOTORES);

}  // namespace
