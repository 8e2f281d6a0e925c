#include "platform/corwprint/widgets/DialogoArchivo.h"
#include "platform/corwprint/widgets/VentanaConsulta.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/corwprint/DialogoTexto.h"
#include "platform/corwprint/ImpresorReportes.h"
#include "platform/corwprint/ProveedorFilas.h"
#include "platform/interaction/MsgBox.h"
#include "support/RegistroImpresor.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace corwprint;

namespace {

class Dialogos : public ::testing::Test {
 protected:
  void TearDown() override { DialogoConsulta::setProveedorFilas(nullptr); }
};

TEST(FiltrosQt, TranslatesTheCommonDialogFilter) {
  EXPECT_EQ(DialogoArchivo::FiltrosQt("Archivos de Imagenes|*.Bmp;*.Wmf;*.Jpg|Todos|*.*"),
            (QStringList{"Archivos de Imagenes (*.Bmp *.Wmf *.Jpg)", "Todos (*.*)"}));
  EXPECT_EQ(DialogoArchivo::FiltrosQt(""), QStringList{});
  EXPECT_EQ(DialogoArchivo::FiltrosQt("Excel|*.xls|sin patron"), QStringList{"Excel (*.xls)"});
}

TEST_F(Dialogos, OpenDialogGivesTheChosenPath) {
  const QString elegido = QDir(qEnvironmentVariable("ZKR_HOME")).filePath("foto.jpg");
  DialogoArchivo d;
  d.TituloDialogo = "Buscar Archivos";
  d.FiltroArchivos = "Texto|*.txt|Archivos de Imagenes|*.Jpg;*.Gif";
  d.IndiceFiltro = 2;
  d.OpcionDialogo = true;
  ui::Script::onModal([&](QWidget* w) {
    auto* f = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Buscar Archivos");
    EXPECT_EQ(f->selectedNameFilter(), "Archivos de Imagenes (*.Jpg *.Gif)");
    EXPECT_EQ(f->acceptMode(), QFileDialog::AcceptOpen);
    f->selectFile(elegido);
    static_cast<QDialog*>(f)->done(QDialog::Accepted);  // no check that the file exists
  });
  d.MostrarAbrir();
  EXPECT_FALSE(d.DialogoCancelado);
  EXPECT_EQ(d.NombreArchivo, elegido);
}

TEST_F(Dialogos, CancellingTheSaveDialogLeavesNoName) {
  DialogoArchivo2 d;
  d.NombreArchivo = "propuesto.xls";
  ui::Script::onModal([](QWidget* w) {
    EXPECT_EQ(qobject_cast<QFileDialog*>(w)->acceptMode(), QFileDialog::AcceptSave);
  });
  d.MostrarGuardar();
  EXPECT_TRUE(d.DialogoCancelado);
  EXPECT_EQ(d.NombreArchivo, "");
}

class FilasFalsas : public ProveedorFilas {
 public:
  PedidoConsulta pedido;
  ResultadoConsulta Consultar(const PedidoConsulta& p) override {
    pedido = p;
    ResultadoConsulta r;
    r.columnas = {"Descripcion", "IdRubro", "Orden"};
    r.filas = {{QStringLiteral("Almacen"), QStringLiteral("  1"), 1},
               {QStringLiteral("Bebidas"), QStringLiteral("  2"), 2},
               {QStringLiteral("Limpieza"), QStringLiteral("  3"), vb::Variant::Null()}};
    return r;
  }
};

// Selects the given rows of the look-up table and accepts.
auto elegirFilas(QList<int> filas) {
  return [filas](QWidget* w) {
    auto* t = w->findChild<QTableWidget*>("grdConsulta");
    ASSERT_NE(t, nullptr);
    for (int f : filas) t->selectionModel()->select(t->model()->index(f, 0), QItemSelectionModel::Select |
                                                                               QItemSelectionModel::Rows);
    static_cast<QDialog*>(w)->accept();
  };
}

TEST_F(Dialogos, LookUpGivesTheKeyAndTheRowOfTheAskedColumns) {
  auto filas = std::make_shared<FilasFalsas>();
  DialogoConsulta::setProveedorFilas(filas);
  auto& dc = DialogoConsulta::instancia();
  dc.ConnStringConsulta = "cnn";
  dc.CampoClave = "IDRUBRO";
  const QStringList columnas{"Orden", "Descripcion", "NoEsta"};
  ui::Script::onModal(elegirFilas({1}));
  EXPECT_TRUE(dc.MostrarConsulta("V_TA_RUBROS", &columnas, "", "", "(Activo = 1)", "", 0, ""));
  EXPECT_EQ(filas->pedido.origen, "V_TA_RUBROS");
  EXPECT_EQ(filas->pedido.conexion, "cnn");
  EXPECT_EQ(filas->pedido.textos.value(2), "(Activo = 1)");
  EXPECT_EQ(dc.ValorElegido, "  2");
  ASSERT_EQ(dc.FilaElegida.size(), 3);
  EXPECT_EQ(dc.FilaElegida[0].toDouble(), 2.0);
  EXPECT_EQ(dc.FilaElegida[1].toString(), "Bebidas");
  EXPECT_TRUE(dc.FilaElegida[2].isEmpty());
}

TEST_F(Dialogos, LookUpWithMultipleChoiceGivesTheKeysAndTheTypedTextFilters) {
  DialogoConsulta::setProveedorFilas(std::make_shared<FilasFalsas>());
  auto& dc = DialogoConsulta::instancia();
  dc.CampoClave = "IdRubro";
  dc.SeleccionMultiple = true;
  ui::Script::onModal([](QWidget* w) {
    EXPECT_EQ(w->findChild<QLineEdit*>("txtBuscar")->text(), "a");
    auto* t = w->findChild<QTableWidget*>("grdConsulta");
    EXPECT_FALSE(t->isRowHidden(0));
    EXPECT_FALSE(t->isRowHidden(1));  // "Bebidas" holds an "a"
    elegirFilas({0, 2})(w);
  });
  EXPECT_TRUE(dc.MostrarConsulta("V_TA_RUBROS", nullptr, "", "", "", "", 0, "a"));
  ASSERT_EQ(dc.FilaElegida.size(), 2);
  EXPECT_EQ(dc.FilaElegida[0].toString(), "  1");
  EXPECT_EQ(dc.FilaElegida[1].toString(), "  3");

  ui::Script::onModal([](QWidget* w) {  // "beb" leaves only Bebidas: a hidden row is never chosen
    w->findChild<QLineEdit*>("txtBuscar")->setText("beb");
    elegirFilas({0})(w);
  });
  EXPECT_FALSE(dc.MostrarConsulta("V_TA_RUBROS"));
  EXPECT_EQ(dc.ValorElegido, "");
  EXPECT_TRUE(dc.FilaElegida.isEmpty());
}

TEST_F(Dialogos, CancelledLookUpChoosesNothing) {
  DialogoConsulta::setProveedorFilas(std::make_shared<FilasFalsas>());
  auto& dc = DialogoConsulta::instancia();
  dc.ValorElegido = "viejo";
  EXPECT_FALSE(dc.MostrarConsulta("V_TA_RUBROS"));  // no handler: the window is closed
  EXPECT_EQ(dc.ValorElegido, "");
  EXPECT_TRUE(dc.FilaElegida.isEmpty());
}

TEST_F(Dialogos, BoundValuesServeOneLookUpOnly) {
  auto filas = std::make_shared<FilasFalsas>();
  DialogoConsulta::setProveedorFilas(filas);
  auto& dc = DialogoConsulta::instancia();
  dc.ParametrosConsulta = {vb::Variant(QStringLiteral("%tor%"))};
  dc.MostrarConsulta("SELECT Descripcion FROM V_TA_RUBROS WHERE Descripcion LIKE ?");
  ASSERT_EQ(filas->pedido.parametros.size(), 1);
  EXPECT_EQ(filas->pedido.parametros[0].toString(), "%tor%");
  dc.MostrarConsulta("SELECT Descripcion FROM V_TA_RUBROS");
  EXPECT_TRUE(filas->pedido.parametros.isEmpty());
}

TEST_F(Dialogos, LookUpWithoutARowSourceTellsTheUser) {
  EXPECT_FALSE(DialogoConsulta::instancia().MostrarConsulta("V_TA_RUBROS"));
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_EQ(ui::Script::asked()[0].kind, ui::Asked::Message);
}

TEST_F(Dialogos, ElegirDeListaGivesTheChosenText) {
  auto& dc = DialogoConsulta::instancia();
  ui::Script::onModal([](QWidget* w) {
    w->findChild<QListWidget*>("lstElegir")->setCurrentRow(1);
    static_cast<QDialog*>(w)->accept();
  });
  EXPECT_EQ(dc.ElegirDeLista("Listas", {"Lista 1", "Lista 2"}), "Lista 2");
  EXPECT_EQ(dc.ElegirDeLista("Listas", {"Lista 1"}), "");
}

// A program without the look-up windows (a tool with no window layer).
TEST_F(Dialogos, WithoutAPresenterLookUpsShowNothingAndChooseNothing) {
  auto filas = std::make_shared<FilasFalsas>();
  DialogoConsulta::setProveedorFilas(filas);
  DialogoConsulta::setPresentador({});
  auto& dc = DialogoConsulta::instancia();
  dc.ValorElegido = "viejo";
  dc.FilaElegida = {vb::Variant(1)};
  dc.ParametrosConsulta = {vb::Variant(QStringLiteral("%tor%"))};
  ui::Script::onModal(elegirFilas({0}));
  const bool elegido = dc.MostrarConsulta("V_TA_RUBROS");
  const QString texto = dc.ElegirDeLista("Listas", {"Lista 1"});
  const int sinUsar = ui::Script::pending();
  RegistrarVentanasConsulta();
  EXPECT_FALSE(elegido);
  EXPECT_EQ(texto, "");
  EXPECT_EQ(dc.ValorElegido, "");
  EXPECT_TRUE(dc.FilaElegida.isEmpty());
  EXPECT_TRUE(dc.ParametrosConsulta.isEmpty());  // not left for the next look-up
  EXPECT_TRUE(filas->pedido.origen.isEmpty());   // the rows were not read
  EXPECT_TRUE(ui::Script::asked().empty());
  EXPECT_EQ(sinUsar, 1);
}

// The presenter gives row positions; the look-up keeps those of its rows, once each.
TEST_F(Dialogos, LookUpTakesOnlyTheRowsItListed) {
  DialogoConsulta::setProveedorFilas(std::make_shared<FilasFalsas>());
  DialogoConsulta::setPresentador({[](const ResultadoConsulta&, const QString&, const QString&, bool, QObject*) {
                                     return QList<int>{7, 2, -1, 0, 2};
                                   },
                                   {}});
  auto& dc = DialogoConsulta::instancia();
  dc.CampoClave = "IdRubro";
  dc.SeleccionMultiple = true;
  const bool elegido = dc.MostrarConsulta("V_TA_RUBROS");
  RegistrarVentanasConsulta();
  EXPECT_TRUE(elegido);
  EXPECT_EQ(dc.ValorElegido, "  1");
  ASSERT_EQ(dc.FilaElegida.size(), 2);
  EXPECT_EQ(dc.FilaElegida[1].toString(), "  3");
}

TEST_F(Dialogos, DialogoTextoAsksThroughTheInputBox) {
  DialogoTexto t;
  ui::Script::answerInput("nuevo");
  EXPECT_EQ(t.Mostrar("Titulo", "Ingrese el nombre", "viejo"), "nuevo");
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_EQ(ui::Script::asked()[0].prompt, "Ingrese el nombre");
  EXPECT_EQ(ui::Script::asked()[0].title, "Titulo");
}

TEST_F(Dialogos, AReportWithoutItsDefinitionSaysWhichFileIsMissing) {
  auto& imp = ImpresorReportes::instancia();
  imp.CarpetaAplicacion = "/srv/kt";
  imp.DestinoReporte = ImpresorReportes::DestinoImpresora;
  imp.FormulasReporte({"Empresa='ACME'", ""}, 0);
  EXPECT_FALSE(imp.ImprimirReporte("Asientos", {""}, "{MV_ASIENTOS.TC} = 'FC'", "DSN=kt",
                                   {QStringLiteral("EMPRESA = 'ACME'")}, "AsientoSueldosCC"));
  EXPECT_EQ(ktprueba::pedidosImpresor().UltimoPedido().reporte, "Asientos");
  EXPECT_EQ(ktprueba::pedidosImpresor().UltimoPedido().destino, ImpresorReportes::DestinoImpresora);
  EXPECT_EQ(ktprueba::pedidosImpresor().UltimoPedido().formulas.value(0), "Empresa='ACME'");
  EXPECT_EQ(ktprueba::pedidosImpresor().UltimoPedido().opcionales.size(), 5);
  EXPECT_EQ(imp.CarpetaAplicacion, "/srv/kt");

  ASSERT_EQ(ui::Script::asked().size(), 1u);
  // The report prints from its definition, which this folder lacks.
  EXPECT_TRUE(ui::Script::asked()[0].prompt.contains("/srv/kt/reportes/Asientos.json"))
      << ui::Script::asked()[0].prompt.toStdString();
  ImpresorReportes::liberar();
}

TEST(InstanciaGlobal, ReleasingMakesAFreshInstanceOnNextUse) {
  DialogoConsulta::instancia().ArchivoConsultas = "/srv/kt/consultas.crv";
  EXPECT_EQ(DialogoConsulta::instancia().ArchivoConsultas, "/srv/kt/consultas.crv");
  DialogoConsulta::liberar();
  EXPECT_FALSE(DialogoConsulta::existe());
  EXPECT_EQ(DialogoConsulta::instancia().ArchivoConsultas, "");
}

}  // namespace
