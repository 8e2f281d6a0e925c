// The side bar's commands of the article window: the keys the bar sends,
// a new article, delete and cancel with their questions, a refused save,
// the data sheet and the report.
#include "SeguimientoPrueba.h"

#include "grid/widgets/CvDbGrid.h"
#include "grid/widgets/frmPlanillaDatos.h"
#include "platform/ui/FlexGrid.h"
#include "support/PlanillaAbierta.h"

#include "platform/corwprint/ImpresorReportes.h"
#include "platform/interaction/BusyScope.h"
#include "platform/interaction/MsgBox.h"
#include "support/RegistroImpresor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace articulosprueba {
namespace {

using Comandos = PruebaSeguimiento;

void comando(frmMA_Articulos& v, const char* clave) {
  QString k = QLatin1String(clave);
  v.UtilCor1_click(k);
}

// The quick creation is reached by the key the bar sends, in any case, and
// by the item's caption.
TEST_P(Comandos, LaCargaRapidaLlegaPorLaClaveDeLaBarra) {
  frmMA_Articulos& v = ventana();
  for (const char* clave : {"CARGARAPIDA", "cargarapida", "Carga Rapida"}) {
    SCOPED_TRACE(clave);
    ui::Script::clear();
    comando(v, clave);
    ASSERT_EQ(ui::Script::asked().size(), 1u);
    EXPECT_EQ(ui::Script::asked().front().kind, ui::Asked::Modal);
    EXPECT_EQ(ui::Script::asked().front().objectName, QStringLiteral("FrmArtAlta"));
  }
}

// While other work holds the window (an article loading), the bar's
// commands, another code to load and the edit mark wait; once it is done
// they go on.
TEST_P(Comandos, WhileTheWindowIsBusyCommandsLoadsAndTheEditMarkWait) {
  frmMA_Articulos& v = ventana();
  const QString codigo = v.txtFields[0]->text();
  {
    const ui::BusyScope ocupado(&v);
    ASSERT_TRUE(ocupado);
    ui::Script::clear();
    comando(v, "CARGARAPIDA");
    EXPECT_TRUE(ui::Script::asked().empty());
    EXPECT_FALSE(v.CargarCodigo(QStringLiteral("393")));
    EXPECT_EQ(v.txtFields[0]->text(), codigo);
    v.MarcarCambio();
    EXPECT_FALSE(v.HayCambios());
  }
  v.MarcarCambio();
  EXPECT_TRUE(v.HayCambios());
  ui::Script::clear();
  comando(v, "CARGARAPIDA");
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_EQ(ui::Script::asked().front().objectName, QStringLiteral("FrmArtAlta"));
}

// NUEVO proposes a code nobody has and forgets that the last code was
// refused as taken, so the new article's detail is cleared again.
TEST_P(Comandos, NuevoProponeUnCodigoLibreYOlvidaElCodigoRepetido) {
  frmMA_Articulos& v = abrir(QStringLiteral("2"));
  v.Edicion.codigoTomado = true;
  v.MarcarSinCambios();
  comando(v, "nuevo");
  EXPECT_FALSE(v.Edicion.codigoTomado);
  EXPECT_TRUE(v.Edicion.EsAlta());
  EXPECT_FALSE(v.Edicion.EsModificacion());
  const QString propuesto = v.txtFields[0]->text();
  ASSERT_FALSE(propuesto.isEmpty());
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")
                      .arg(propuesto.rightJustified(25, u' '))),
            QStringLiteral("0"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")
                      .arg(QString::number(propuesto.toInt() - 1).rightJustified(25, u' '))),
            QStringLiteral("1"))
      << "the number after the highest one";
}

// BORRAR and CANCELAR ask first; No leaves the article as it is. Without the
// price right BORRAR does nothing at all.
TEST_P(Comandos, BorrarYCancelarPreguntanAntes) {
  struct Caso {
    const char* usuario;
    const char* clave;
    int respuesta;
    const char* pregunta;  // empty: nothing asked
    const char* titulo;
    bool sigueElArticulo;
  };
  const Caso casos[] = {
      {"ADMIN", "BORRAR", ui::vbNo, "Confirma la baja de este registro?", "Atención!", true},
      {"CAJERO", "BORRAR", ui::vbYes, "", "", true},
      {"ADMIN", "CANCELAR", ui::vbNo, "¿Realmente desea abandonar la carga de datos?", "Aviso al Operador", true},
      {"ADMIN", "CANCELAR", ui::vbYes, "¿Realmente desea abandonar la carga de datos?", "Aviso al Operador", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.usuario) + " " + c.clave);
    frmMA_Articulos& v = ventana(QLatin1String(c.usuario));
    v.CargarCodigo(QStringLiteral("2"));
    ASSERT_TRUE(v.Edicion.EsModificacion());
    ui::Script::clear();
    ui::Script::answer(c.respuesta);
    comando(v, c.clave);
    if (*c.pregunta) {
      ASSERT_EQ(ui::Script::asked().size(), 1u);
      EXPECT_EQ(ui::Script::asked().front().prompt, QString::fromUtf8(c.pregunta));
      EXPECT_EQ(ui::Script::asked().front().title, QString::fromUtf8(c.titulo));
    } else {
      EXPECT_TRUE(ui::Script::asked().empty());
    }
    EXPECT_EQ(v.Edicion.EsModificacion(), c.sigueElArticulo);
    EXPECT_EQ(vb::Trim(v.txtFields[0]->text()).isEmpty(), !c.sigueElArticulo);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigoDemo(2))),
              QStringLiteral("1"));
  }
}

// A save the check refuses writes nothing, confirms no cost change, keeps
// the window as it is and is not reported as done.
TEST_P(Comandos, UnaGrabacionRechazadaNoSeDaPorHecha) {
  frmMA_Articulos& v = abrir(QStringLiteral("2"));
  campo(v, "Costo")->setText(QStringLiteral("99999"));
  campo(v, "descripcion")->setText(QStringLiteral("CAMBIADA"));
  v.txtFields[0]->clear();  // no code: refused by the check
  v.SSTab1->setCurrentIndex(3);
  ui::Script::clear();
  comando(v, "GRABAR");
  int confirmaciones = 0;
  for (const ui::Asked& a : ui::Script::asked()) confirmaciones += a.kind == ui::Asked::Modal;
  EXPECT_EQ(confirmaciones, 0);
  EXPECT_FALSE(v.pAceptar);
  EXPECT_FALSE(v.Edicion.grabando);
  EXPECT_EQ(v.SSTab1->currentIndex(), 0);
  EXPECT_EQ(campo(v, "descripcion")->text(), QStringLiteral("CAMBIADA"));
  EXPECT_NE(valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigoDemo(2))),
            QStringLiteral("CAMBIADA"));
}

// The report selects the article shown by its stored code, under the business's name.
TEST_P(Comandos, Reporte) {
  frmMA_Articulos& v = abrir(QStringLiteral("2"));
  comando(v, "reporte");
  const auto& reporte = ktprueba::pedidosImpresor().UltimoPedido();
  EXPECT_EQ(reporte.reporte, QStringLiteral("MA_ART5"));
  EXPECT_EQ(reporte.seleccion, QStringLiteral("{V_MA_ARTICULOS.IdArticulo}='%1'").arg(codigoDemo(2)));
  EXPECT_EQ(reporte.opcionales.value(0).toString(),
            QString::fromUtf8("NombreEmpresa = 'ALMACÉN Y FERRETERÍA SAN MARTÍN S.R.L.'"));
  EXPECT_EQ(reporte.subreportes,
            (QStringList{QStringLiteral("PreciosHistoricos"), QStringLiteral("Saldos"), QStringLiteral("Lista de Precios")}));
}

// PLANILLA opens the sheet of every article, its cells as stored, searched
// and sorted by the grid; keys that would edit a cell change nothing, shown
// or stored.
TEST_P(Comandos, PlanillaMuestraLosArticulosSinEditarlos) {
  RegistrarPlanillaDatos();
  frmMA_Articulos& v = abrir(QStringLiteral("7"));
  ui::Script::clear();
  comando(v, "PLANILLA");
  EXPECT_TRUE(ui::Script::asked().empty()) << ui::Script::prompts().join(u'\n').toStdString();
  auto* hoja = ktprueba::unicaPlanilla<frmPlanillaDatos>();
  ASSERT_NE(hoja, nullptr) << "one sheet opens";
  frmPlanillaDatos& f = *hoja;
  CvDbGrid& g = *f.CvDbGridUDB1;
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Artículos"));
  EXPECT_EQ(g.TotalRegistros(), valor(QStringLiteral("SELECT COUNT(*) FROM VT_PL_ARTICULOS")).toInt());

  const QString descripcion =
      valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigoDemo(7)));
  const QString rubro = valor(QStringLiteral("SELECT RUBRO FROM VT_PL_ARTICULOS WHERE ARTICULO = '%1'").arg(codigoDemo(7)));
  ASSERT_FALSE(descripcion.isEmpty());
  const int fila = int(ktprueba::columnaPlanilla(f, QStringLiteral("ARTICULO")).indexOf(QStringLiteral("7"))) + 1;
  ASSERT_GT(fila, 0) << "article 7 is on the first page";
  const int colDescripcion = g.IndexColGrid(QStringLiteral("DESCRIPCION"), g.MsFlexGrid);
  EXPECT_EQ(g.MsFlexGrid->TextMatrix(fila, colDescripcion).trimmed(), descripcion.trimmed());
  EXPECT_EQ(g.MsFlexGrid->TextMatrix(fila, g.IndexColGrid(QStringLiteral("RUBRO"), g.MsFlexGrid)).trimmed(),
            rubro.trimmed());
  // KT_PLANILLA_PNG names a file to keep the sheet's picture in.
  if (const QString destino = qEnvironmentVariable("KT_PLANILLA_PNG"); !destino.isEmpty() && !esPg())
    f.grab().save(destino);

  // Read-only: typing, deleting and the edit keys on the cell.
  f.activateWindow();
  QApplication::setActiveWindow(&f);
  g.MsFlexGrid->setFocus();
  g.MsFlexGrid->setRow(fila);
  g.MsFlexGrid->setCol(colDescripcion);
  for (const Qt::Key tecla : {Qt::Key_F2, Qt::Key_Z, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Return})
    QTest::keyClick(g.MsFlexGrid, tecla);
  QTest::keyClicks(g.MsFlexGrid, QStringLiteral("CAMBIADA"));
  QTest::keyClick(g.MsFlexGrid, Qt::Key_Return);
  EXPECT_FALSE(g.txtEdit->isVisible());
  EXPECT_EQ(g.MsFlexGrid->TextMatrix(fila, colDescripcion).trimmed(), descripcion.trimmed());
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigoDemo(7))),
            descripcion);

  // The grid's own search and sort.
  g.CboFiltroCampo->setCurrentIndex(g.CboFiltroCampo->findText(QStringLiteral("DESCRIPCION"), Qt::MatchFixedString));
  g.txtBuscar->setText(descripcion.trimmed());
  g.Toolbar1_ButtonClick(QStringLiteral("BUSCAR"));
  EXPECT_TRUE(ktprueba::columnaPlanilla(f, QStringLiteral("ARTICULO")).contains(QStringLiteral("7")));
  for (const QString& d : ktprueba::columnaPlanilla(f, QStringLiteral("DESCRIPCION")))
    EXPECT_TRUE(d.contains(descripcion.trimmed(), Qt::CaseInsensitive)) << d.toStdString();
  g.Toolbar1_ButtonClick(QStringLiteral("ACTUALIZAR"));
  g.MsFlexGrid->setCol(g.IndexColGrid(QStringLiteral("ARTICULO"), g.MsFlexGrid));
  g.ImgOrdenDesc_Click();
  EXPECT_EQ(ktprueba::columnaPlanilla(f, QStringLiteral("ARTICULO")).value(0),
            valor(QStringLiteral("SELECT MAX(ARTICULO) FROM VT_PL_ARTICULOS")).trimmed());
  EXPECT_TRUE(ui::Script::asked().empty()) << ui::Script::prompts().join(u'\n').toStdString();
  f.close();
}

INSTANTIATE_TEST_SUITE_P(Motores, Comandos, KT_MOTORES);

}  // namespace
}  // namespace articulosprueba
