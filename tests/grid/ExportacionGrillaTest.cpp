#include "ExportacionPrueba.h"

#include "grid/ExportacionAvance.h"
#include "grid/ExportacionExcel.h"
#include "grid/ExportacionFuente.h"
#include "grid/widgets/ExportacionGrilla.h"
#include "platform/office/LectorXlsx.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class ExportacionGrillaTest : public ExportacionPrueba {
 protected:
  QWidget ventana;  // the grid's controls are shown inside a window
  QPushButton CmdCancel{&ventana};
  QProgressBar Pbar{&ventana};
  QLabel PicMsg{&ventana};
  bool CancelarCarga = true;  // left over from an earlier count: the export clears it
  ExportacionGrilla exportacion{{&CmdCancel, &Pbar, &CancelarCarga}};
  QString libro = ruta(QStringLiteral("grilla.xlsx"));

  void SetUp() override {
    ExportacionPrueba::SetUp();
    ventana.show();
    CmdCancel.hide();
    PicMsg.hide();
    PicMsg.resize(200, 20);
    Pbar.show();
  }
};

TEST_F(ExportacionGrillaTest, NamesMatchInAnyCapitalsAndTheControlsFollowTheExport) {
  bool cancelVisible = false, pbarOculta = false, picVisible = false, banderaLimpia = false;
  cuandoVisible(PicMsg, [&] {
    cancelVisible = CmdCancel.isVisible();
    pbarOculta = Pbar.isHidden();
    picVisible = true;
    banderaLimpia = !CancelarCarga;
  });
  exportacion.ExportarExcelPorRsOSCX(
      QStringLiteral("SELECT ID, Codigo AS Id, Cantidad, FhAlta AS fhultimocosto, Costo FROM PRECIOS ORDER BY ID"),
      false, QStringLiteral("Lista"), {}, libro, &PicMsg, 0, QStringLiteral("cantidad,COSTO"));
  EXPECT_TRUE(cancelVisible && pbarOculta && picVisible && banderaLimpia);
  EXPECT_TRUE(CmdCancel.isHidden());
  EXPECT_TRUE(PicMsg.isHidden());
  EXPECT_TRUE(Pbar.isHidden());  // until the grid's next count shows it
  EXPECT_TRUE(abiertos.rutas.isEmpty());

  const LectorXlsx x(libro);
  ASSERT_TRUE(x.ok());
  // The title is dated with the local date, in the last of the three columns.
  EXPECT_EQ(x.valor(QStringLiteral("B1")), QStringLiteral("Lista"));
  EXPECT_EQ(x.valor(QStringLiteral("C1")), vb::Format(vb::Variant(vb::Today()), QStringLiteral("DD/MM")));
  // "Id" is left out like "ID"; "fhultimocosto" holds the date without time.
  EXPECT_EQ(x.valor(QStringLiteral("A2")), QStringLiteral("Cantidad"));
  EXPECT_EQ(x.valor(QStringLiteral("B2")), QStringLiteral("fhultimocosto"));
  EXPECT_EQ(x.valor(QStringLiteral("C2")), QStringLiteral("Costo"));
  EXPECT_EQ(x.valor(QStringLiteral("B3")).toDouble(), kSerial15Marzo);
  EXPECT_EQ(x.estilo(QStringLiteral("B3")).formato, QStringLiteral("dd/mm/yyyy"));
  EXPECT_EQ(x.estilo(QStringLiteral("A3")).relleno, QStringLiteral("FFC0C0C0"));  // row 3 is odd
  EXPECT_EQ(x.formula(QStringLiteral("A6")), QStringLiteral("SUM(A3:A5)"));
  EXPECT_EQ(x.formula(QStringLiteral("C6")), QStringLiteral("SUM(C3:C5)"));
  EXPECT_EQ(x.valor(QStringLiteral("C6")), QStringLiteral("1235"));
  EXPECT_FALSE(x.existe(QStringLiteral("B6")));
  EXPECT_EQ(PicMsg.accessibleName(), QStringLiteral("Lista Leidos: 3 DE 3 Avance: "));
}

TEST_F(ExportacionGrillaTest, TheGridsCancelButtonStopsTheRows) {
  QObject::connect(&CmdCancel, &QPushButton::clicked, [this] { CancelarCarga = true; });
  cuandoVisible(CmdCancel, [this] { CmdCancel.click(); });  // pressed as soon as it shows
  exportacion.ExportarExcelPorRsOSCX(QStringLiteral("SELECT Codigo, Cantidad FROM PRECIOS"), false,
                                     QStringLiteral("Lista"), {}, libro, &PicMsg, 0, QStringLiteral("Cantidad"));
  const LectorXlsx x(libro);
  ASSERT_TRUE(x.ok());  // the partial workbook is still saved
  EXPECT_EQ(x.valor(QStringLiteral("A2")), QStringLiteral("Codigo"));
  EXPECT_EQ(x.ultimaFila(), 2);
  EXPECT_TRUE(PicMsg.isVisible());  // left showing the cancel
  EXPECT_EQ(PicMsg.accessibleName(), QStringLiteral("Lista *** CANCELADO *** "));
  EXPECT_TRUE(CmdCancel.isHidden());
  EXPECT_TRUE(CancelarCarga);  // not cleared at the end
}

TEST_F(ExportacionGrillaTest, PreviewSavesWhereTheUserChoosesAndShowsIt) {
  elegirArchivo(QStringLiteral("vista.xlsx"));
  exportacion.ExportarExcelPorRsOSCX(QStringLiteral("SELECT Codigo FROM PRECIOS"), true, {}, {}, {}, &PicMsg, 0, {});
  ASSERT_EQ(abiertos.rutas, QStringList{ruta(QStringLiteral("vista.xlsx"))});
  EXPECT_EQ(LectorXlsx(abiertos.rutas[0]).valor(QStringLiteral("A4")), QStringLiteral("X"));

  // Cancelled: nothing written, shown or left visible.
  elegirArchivo({});
  exportacion.ExportarExcelPorRsOSCX(QStringLiteral("SELECT Codigo FROM PRECIOS"), true, {}, {}, {}, &PicMsg, 0, {});
  EXPECT_EQ(ui::Script::pending(), 0);
  EXPECT_EQ(abiertos.rutas.size(), 1);
  EXPECT_TRUE(PicMsg.isHidden());
  EXPECT_TRUE(CmdCancel.isHidden());

  // Without rows the dialog is not even shown.
  ui::Script::clear();
  exportacion.ExportarExcelPorRsOSCX(QStringLiteral("SELECT Codigo FROM PRECIOS WHERE ID = 0"), true, {}, {}, {},
                                     &PicMsg, 0, {});
  EXPECT_TRUE(ui::Script::asked().empty());
  EXPECT_EQ(abiertos.rutas.size(), 1);
  EXPECT_TRUE(PicMsg.isHidden());  // nothing visible changes without rows
  EXPECT_TRUE(CmdCancel.isHidden());
}

TEST(ProgressBar, DrawsOnThePictureAndFailsWithoutOne) {
  QLabel picture;
  picture.resize(120, 18);
  ExportacionGrilla::ProgressBar(&picture, 37.6, 255, QStringLiteral("Avance"));
  EXPECT_FALSE(picture.pixmap().isNull());
  EXPECT_EQ(picture.accessibleName(), QStringLiteral("Avance"));
  EXPECT_ANY_THROW(ExportacionGrilla::ProgressBar(nullptr, 10, 255, QStringLiteral("x")));
}

// Records held in memory, for the row loop on its own.
class FuenteFija : public ExportacionFuente {
 public:
  FuenteFija(int campos, int registros) : campos_(campos), registros_(registros) {}
  int Campos() const override { return campos_; }
  QString Nombre(int c) const override { return QStringLiteral("C%1").arg(c); }
  int Tipo(int) const override { return 3; }
  long DefinedSize(int) const override { return 4; }
  bool BOF() const override { return registros_ == 0; }
  bool Eof() const override { return actual_ >= registros_; }
  void MoveNext() override { ++actual_; }
  vb::Variant Valor(int c) const override { return std::int32_t((actual_ + 1) * 10 + c + 1); }
  long AbsolutePosition() const override { return actual_ + 1; }
  long RecordCount() const override { return registros_; }

 private:
  int campos_, registros_, actual_ = 0;
};

// Cancels at the n-th call (counting calls before and after cells together).
class CancelaEn : public ExportacionAvance {
 public:
  explicit CancelaEn(int n) : n_(n) {}
  bool AntesDeCelda(long, long, long) override { return ++llamadas_ == n_; }
  bool DespuesDeCelda(long, long, long) override { return ++llamadas_ == n_; }

 private:
  int n_, llamadas_ = 0;
};

TEST(EscribirRegistros, ACancelKeepsTheCellsWrittenBeforeIt) {
  struct Caso {
    int cancelaEn;  // 0: never
    int ultima;
    bool cancelada;
    QStringList escritas;
  };
  const Caso casos[] = {
      {0, 3, false, {"A2", "B2", "C2", "A3", "B3", "C3"}},
      {1, 1, true, {}},
      {8, 2, true, {"A2", "B2", "C2", "A3"}},  // after the first cell of row 3
      {9, 2, true, {"A2", "B2", "C2", "A3"}},  // before the second: not written
      {12, 2, true, {"A2", "B2", "C2", "A3", "B3", "C3"}},  // after the last cell
  };
  for (const Caso& c : casos) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("x.xlsx"));
    FuenteFija fuente(3, 2);
    CancelaEn avance(c.cancelaEn);
    {
      ExportacionExcel libro(2, ruta);
      const auto campos = ExportacionExcel::CamposExportados(fuente, Qt::CaseSensitive);
      vb::ErrorProtocol errores(vb::ErrorProtocol::ignore);
      const ExportacionExcel::Filas filas =
          libro.EscribirRegistros(fuente, campos, 1, Qt::CaseSensitive, avance, errores);
      EXPECT_EQ(filas.ultima, c.ultima) << c.cancelaEn;
      EXPECT_EQ(filas.cancelada, c.cancelada) << c.cancelaEn;
      ASSERT_TRUE(libro.Terminar());
    }
    const LectorXlsx x(ruta);
    QStringList escritas;
    for (const auto& [ref, celda] : x.celdas()) escritas << ref;
    QStringList esperadas = c.escritas;
    esperadas.sort();
    EXPECT_EQ(escritas, esperadas) << c.cancelaEn;
    if (!c.escritas.isEmpty()) {
      EXPECT_EQ(x.valor(QStringLiteral("B2")), QStringLiteral("12"));
    }
  }
}

}  // namespace
