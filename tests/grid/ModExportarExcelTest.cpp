#include "ExportacionPrueba.h"

#include "common/widgets/Dll_Display.h"
#include "common/widgets/Lbf_CtrlDisplay.h"
#include "grid/widgets/ModExportarExcel.h"
#include "common/widgets/Dll_Display.h"
#include "common/widgets/Lbf_CtrlDisplay.h"
#include "grid/widgets/ModExportarExcel.h"
#include "platform/office/LectorXlsx.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

using ModExportarExcel::ExportarArrayExcel;
using ModExportarExcel::ExportarExcelPorRS;

namespace {

const QString kTodo = QStringLiteral(
    "SELECT ID, Codigo, Cantidad, Costo, Precio, Peso, Alta, FhAlta, FhUltimoCosto FROM PRECIOS ORDER BY ID");
const QString kFondoGris = QStringLiteral("FFC0C0C0");

QString hoy() { return vb::Format(vb::Variant(vb::Today()), QStringLiteral("DD/MM")); }

class ModExportarExcelTest : public ExportacionPrueba {
 protected:
  QString libro = ruta(QStringLiteral("precios.xlsx"));
  // Exports to `libro` (no preview) and reads it back.
  LectorXlsx guardar(const QString& sql, const QString& titulo = {}, const QString& subtitulo = {},
                     const QString& totaliza = {}) {
    ExportarExcelPorRS(sql, 0, titulo, subtitulo, libro, nullptr, 0, totaliza);
    return LectorXlsx(libro);
  }
};

TEST_F(ModExportarExcelTest, HeaderAndEveryRecordWithTheTypedCellRules) {
  const LectorXlsx x = guardar(kTodo);
  ASSERT_TRUE(x.ok());
  EXPECT_EQ(x.hojas(), (QStringList{QStringLiteral("Hoja1"), QStringLiteral("Hoja2")}));
  EXPECT_TRUE(abiertos.rutas.isEmpty());  // saved, not shown
  EXPECT_EQ(common::gDisplay().VentanaActual(), nullptr);

  // Header in row 1 without the field ID; white bold on blue with borders.
  const QStringList encabezado{"Codigo", "Cantidad", "Costo", "Precio", "Peso", "Alta", "FhAlta", "FhUltimoCosto"};
  for (int c = 0; c < encabezado.size(); ++c) {
    const QString ref = QChar(u'A' + c) + QStringLiteral("1");
    EXPECT_EQ(x.valor(ref), encabezado[c]) << ref.toStdString();
    const EstiloXlsx e = x.estilo(ref);
    EXPECT_TRUE(e.negrita && e.borde);
    EXPECT_EQ(e.relleno, QStringLiteral("FF0000FF"));
    EXPECT_EQ(e.colorFuente, QStringLiteral("FFFFFFFF"));
  }
  EXPECT_FALSE(x.existe(QStringLiteral("I1")));

  struct Caso {
    const char* ref;
    const char* tipo;  // "n", "inlineStr", "" for an empty cell carrying a format
    QString valor;
    const char* formato;
  };
  const Caso casos[] = {
      {"A2", "inlineStr", "00123", "@"},           // a code in a text field keeps its zeros
      {"B2", "n", "5", ""},                        // integer field: a plain number
      {"C2", "n", "1234.5", "#,##0.00"},           // currency
      {"D2", "n", "0", "#,##0.00"},                // a zero is a number too
      {"E2", "n", "2.5", "@"},                     // any other numeric type: text format
      {"F2", "n", QString::number(kSerial15Marzo), "dd/mm/yyyy"},  // a day-first date text
      {"G2", "n", QString::number(kHora134510, 'g', 15), "hh:mm:ss"},  // date and time: the time alone
      {"H2", "n", QString::number(kSerial15Marzo), "dd/mm/yyyy"},  // FhUltimoCosto: the date alone
      {"A3", "inlineStr", "12", "@"},              // a right-aligned code: text, without its blanks
      {"B3", "n", "0", ""},
      {"C3", "", "", "#,##0.00"},                  // Null: the field type's format, no value
      {"D3", "n", "10.25", "#,##0.00"},            // numeric
      {"E3", "", "", "@"},
      {"F3", "inlineStr", "ABC", ""},
      {"G3", "n", QString::number(kSerial15Marzo + 1), "dd/mm/yyyy"},  // a date without time
      {"H3", "", "", "@"},
      {"A4", "inlineStr", "X", ""},
      {"E4", "n", "0", "@"},
      {"G4", "", "", "@"},
  };
  for (const Caso& c : casos) {
    const QString ref = QLatin1String(c.ref);
    ASSERT_TRUE(x.existe(ref)) << c.ref;
    const CeldaXlsx& celda = x.celdas().at(ref);
    EXPECT_EQ(celda.tipo, QLatin1String(c.tipo)) << c.ref;
    if (celda.tipo == u"n")
      EXPECT_NEAR(celda.valor.toDouble(), c.valor.toDouble(), 1e-9) << c.ref;
    else
      EXPECT_EQ(celda.valor, c.valor) << c.ref;
    EXPECT_EQ(x.estilo(ref).formato, QLatin1String(c.formato)) << c.ref;
    // Odd rows grey, even rows without fill.
    EXPECT_EQ(x.estilo(ref).relleno, ref.endsWith(u'3') ? kFondoGris : QString()) << c.ref;
  }
  EXPECT_FALSE(x.existe(QStringLiteral("F4")));  // an empty text on an unshaded row
  EXPECT_EQ(x.ultimaFila(), 4);                  // no sums asked for

  // The date columns carry their format, and every column was fitted to
  // its contents (the header's 500 twips would give 5.6 characters).
  EXPECT_EQ(x.estiloColumna(6).formato, QStringLiteral("dd/mm/yyyy"));
  EXPECT_EQ(x.estiloColumna(8).formato, QStringLiteral("dd/mm/yyyy"));
  EXPECT_GT(x.ancho(8), double(QStringLiteral("FhUltimoCosto").size()));
  EXPECT_GT(x.ancho(3), 8.0);
}

TEST_F(ModExportarExcelTest, WidthsComeFromTheFieldSizesWithoutDates) {
  const LectorXlsx x = guardar(QStringLiteral("SELECT Codigo, Cantidad FROM PRECIOS"));
  EXPECT_NEAR(x.ancho(1), 500 / 90.0, 1.0 / 7);  // varchar(10): at least 500 twips
  EXPECT_NEAR(x.ancho(2), 500 / 90.0, 1.0 / 7);
}

TEST_F(ModExportarExcelTest, TitleLinesMoveTheHeaderDown) {
  struct Caso {
    QString sql;
    QString titulo, subtitulo;
    QStringList fila1;  // A1, B1, C1
    QString a2;
    int encabezado;
  };
  const QString tres = QStringLiteral("SELECT Codigo, Cantidad, Alta FROM PRECIOS ORDER BY ID");
  const Caso casos[] = {
      {tres, "Lista", "Mayoristas", {"", "Lista", hoy()}, "Mayoristas", 3},
      {tres, "Lista", "", {"", "Lista", hoy()}, "Codigo", 2},
      {tres, "", "Mayoristas", {"Mayoristas", "", ""}, "Codigo", 2},
      // Two columns: the date takes the title's cell; one column: it stands left of it.
      {QStringLiteral("SELECT Codigo, Cantidad FROM PRECIOS"), "Lista", "", {"", hoy(), ""}, "Codigo", 2},
      {QStringLiteral("SELECT Codigo FROM PRECIOS"), "Lista", "", {hoy(), "Lista", ""}, "Codigo", 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo.toStdString() + "/" + c.subtitulo.toStdString() + "/" + c.sql.toStdString());
    const LectorXlsx x = guardar(c.sql, c.titulo, c.subtitulo);
    EXPECT_EQ(x.valor(QStringLiteral("A1")), c.fila1[0]);
    EXPECT_EQ(x.valor(QStringLiteral("B1")), c.fila1[1]);
    EXPECT_EQ(x.valor(QStringLiteral("C1")), c.fila1[2]);
    EXPECT_EQ(x.valor(QStringLiteral("A2")), c.a2);
    EXPECT_EQ(x.valor(QStringLiteral("A%1").arg(c.encabezado)), QStringLiteral("Codigo"));
    EXPECT_EQ(x.valor(QStringLiteral("A%1").arg(c.encabezado + 1)), QStringLiteral("00123"));
    QStringList grandes;
    if (!c.titulo.isEmpty()) grandes << QStringLiteral("B1");
    if (!c.subtitulo.isEmpty()) grandes << (c.titulo.isEmpty() ? QStringLiteral("A1") : QStringLiteral("A2"));
    for (const QString& ref : grandes) {
      const EstiloXlsx e = x.estilo(ref);
      EXPECT_TRUE(e.negrita) << ref.toStdString();
      EXPECT_EQ(e.tamano, 16) << ref.toStdString();
      EXPECT_EQ(e.colorFuente, QStringLiteral("FFFF0000")) << ref.toStdString();
    }
    EXPECT_EQ(x.estilo(QStringLiteral("A%1").arg(c.encabezado + 1)).tamano, 11);
  }
}

TEST_F(ModExportarExcelTest, SumsCoverExactlyTheDataRowsOfExactlyNamedFields) {
  const QString sql = QStringLiteral("SELECT ID, Codigo, Cantidad, Costo, Precio FROM PRECIOS ORDER BY ID");
  const QString lista = QStringLiteral("Cantidad,Costo, Precio,cantidad,ID,Nada,Costo");
  LectorXlsx x = guardar(sql, {}, {}, lista);
  EXPECT_EQ(x.formula(QStringLiteral("B5")), QStringLiteral("SUM(B2:B4)"));
  EXPECT_EQ(x.valor(QStringLiteral("B5")), QStringLiteral("12"));  // the zero written as text does not count
  EXPECT_TRUE(x.estilo(QStringLiteral("B5")).negrita);
  EXPECT_EQ(x.formula(QStringLiteral("C5")), QStringLiteral("SUM(C2:C4)"));
  EXPECT_EQ(x.valor(QStringLiteral("C5")), QStringLiteral("1235"));
  EXPECT_FALSE(x.existe(QStringLiteral("D5")));  // " Precio" names no field
  EXPECT_FALSE(x.existe(QStringLiteral("A5")));
  EXPECT_EQ(x.ultimaFila(), 5);

  x = guardar(sql, QStringLiteral("Lista"), QStringLiteral("Sub"), QStringLiteral("Cantidad"));
  EXPECT_EQ(x.valor(QStringLiteral("A3")), QStringLiteral("Codigo"));
  EXPECT_EQ(x.formula(QStringLiteral("B7")), QStringLiteral("SUM(B4:B6)"));
}

TEST_F(ModExportarExcelTest, AFieldNamedIdInOtherCapitalsIsExported) {
  const LectorXlsx x = guardar(QStringLiteral("SELECT ID, Codigo AS Id, Cantidad FROM PRECIOS ORDER BY ID"));
  EXPECT_EQ(x.valor(QStringLiteral("A1")), QStringLiteral("Id"));
  EXPECT_EQ(x.valor(QStringLiteral("A2")), QStringLiteral("00123"));
  EXPECT_EQ(x.valor(QStringLiteral("B1")), QStringLiteral("Cantidad"));
}

TEST_F(ModExportarExcelTest, AQueryWithoutRowsDoesNothing) {
  for (const QString& sql : {QStringLiteral("SELECT * FROM PRECIOS WHERE ID = 0"),
                             QStringLiteral("SELECT * FROM NO_EXISTE")}) {
    ExportarExcelPorRS(sql, 0, {}, {}, libro);
    ExportarExcelPorRS(sql, -1);
    EXPECT_FALSE(QFileInfo::exists(libro)) << sql.toStdString();
    EXPECT_TRUE(abiertos.rutas.isEmpty());
    EXPECT_EQ(common::gDisplay().VentanaActual(), nullptr);
  }
}

// A workbook that is shown is saved where the user chooses, not in a
// temporary file the user never hears of.
TEST_F(ModExportarExcelTest, PreviewSavesWhereTheUserChoosesAndShowsIt) {
  escribir(libro, "anterior");
  elegirArchivo(QStringLiteral("vista"));
  ExportarExcelPorRS(kTodo, -1, {}, {}, libro);
  EXPECT_FALSE(QFileInfo::exists(libro));  // the named file is deleted, and nothing saved under it
  const QString elegido = ruta(QStringLiteral("vista.xlsx"));
  EXPECT_EQ(abiertos.rutas, QStringList{elegido});
  EXPECT_EQ(LectorXlsx(elegido).valor(QStringLiteral("A2")), QStringLiteral("00123"));
  EXPECT_TRUE(ui::Script::prompts().isEmpty());  // the desktop opened it: nothing to tell

  elegirArchivo(QStringLiteral("otra.xlsx"));
  ExportarExcelPorRS(kTodo, 0);  // no preview and no name: shown as well
  EXPECT_EQ(abiertos.rutas, (QStringList{elegido, ruta(QStringLiteral("otra.xlsx"))}));
  EXPECT_TRUE(LectorXlsx(abiertos.rutas[1]).ok());

  // Cancelling the dialog writes and shows nothing.
  elegirArchivo({});
  ExportarExcelPorRS(kTodo, -1);
  EXPECT_EQ(ui::Script::pending(), 0);
  EXPECT_EQ(abiertos.rutas.size(), 2);
  EXPECT_EQ(common::gDisplay().VentanaActual(), nullptr);
  EXPECT_EQ(QDir(QFileInfo(libro).absolutePath()).entryList({QStringLiteral("*.xlsx")}),
            (QStringList{QStringLiteral("otra.xlsx"), QStringLiteral("vista.xlsx")}));
}

TEST_F(ModExportarExcelTest, AShownWorkbookNoProgramOpensIsToldWhereItIs) {
  if (!QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
    GTEST_SKIP() << "the desktop here has a program that opens files";
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  elegirArchivo(QStringLiteral("vista.xlsx"));
  ExportarExcelPorRS(kTodo, -1);
  const QString elegido = ruta(QStringLiteral("vista.xlsx"));
  EXPECT_TRUE(LectorXlsx(elegido).ok());
  ASSERT_EQ(ui::Script::asked().size(), 2u);  // the dialog, then the message
  const ui::Asked& aviso = ui::Script::asked().back();
  EXPECT_EQ(aviso.prompt, QStringLiteral("Se ha creado la planilla: ") + elegido +
                              QStringLiteral("\r\nNo hay un programa que la abra en este equipo."));
  EXPECT_EQ(aviso.buttons, ui::vbInformation);
}

TEST_F(ModExportarExcelTest, ASavedExportReplacesAnExistingFileOnlyWhenComplete) {
  escribir(libro, "anterior");
  QByteArray durante;
  // Read while the export writes its rows (the notice lets events run).
  QTimer::singleShot(0, [&] { cuandoVisible(common::gDisplay().Ventana(), [&] { durante = leer(libro); }); });
  ExportarExcelPorRS(kTodo, 0, {}, {}, libro);
  EXPECT_EQ(durante, "anterior");
  EXPECT_EQ(LectorXlsx(libro).valor(QStringLiteral("A2")), QStringLiteral("00123"));
  EXPECT_TRUE(abiertos.rutas.isEmpty());
  EXPECT_EQ(QDir(QFileInfo(libro).absolutePath()).entryList({QStringLiteral(".~*")}, QDir::Hidden | QDir::Files),
            QStringList());

  // A query that gives nothing leaves the old file where it was.
  escribir(libro, "anterior");
  ExportarExcelPorRS(QStringLiteral("SELECT * FROM PRECIOS WHERE ID = 0"), 0, {}, {}, libro);
  EXPECT_EQ(leer(libro), "anterior");
}

TEST_F(ModExportarExcelTest, CancellingInTheNoticeKeepsWhatWasWrittenWithoutSums) {
  QTimer::singleShot(0, [] { common::gDisplay().Ventana().CmdDisplayCancelar->click(); });
  ExportarExcelPorRS(kTodo, 0, QStringLiteral("Lista"), {}, libro, nullptr, 0, QStringLiteral("Cantidad"));
  const LectorXlsx x(libro);
  ASSERT_TRUE(x.ok());  // the partial workbook still goes to its ending
  EXPECT_EQ(x.valor(QStringLiteral("B1")), QStringLiteral("Lista"));
  EXPECT_EQ(x.valor(QStringLiteral("A2")), QStringLiteral("Codigo"));
  EXPECT_EQ(x.ultimaFila(), 2);
  EXPECT_EQ(common::gDisplay().VentanaActual(), nullptr);  // the notice is closed
}

TEST_F(ModExportarExcelTest, ThePictureShowsTheProgressInsteadOfTheNotice) {
  QLabel picture;
  picture.resize(200, 20);
  ExportarExcelPorRS(kTodo, 0, QStringLiteral("Lista"), {}, libro, &picture);
  EXPECT_EQ(picture.accessibleName(), QStringLiteral("Lista Leidos: 3 DE 3 Avance: "));
  EXPECT_FALSE(picture.pixmap().isNull());
  EXPECT_TRUE(LectorXlsx(libro).ok());
}

TEST_F(ModExportarExcelTest, ACellThatCannotBeWrittenGoesToTheErrorDialog) {
  // The second record's Alta (column F, sheet row 3) is longer than a cell can hold.
  ejecutar(QStringLiteral("UPDATE PRECIOS SET Alta = '%1' WHERE ID = 2").arg(QString(40000, u'x')));
  struct Caso {
    std::vector<int> respuestas;
    bool guardado;
  };
  const Caso casos[] = {
      {{ui::vbIgnore}, true},               // the cell stays empty, the rest goes on
      {{ui::vbRetry, ui::vbIgnore}, true},  // repeated: fails again
      {{ui::vbAbort}, false},               // the export ends unsaved
  };
  for (const Caso& c : casos) {
    escribir(libro, "anterior");
    ui::Script::clear();
    for (const int r : c.respuestas) ui::Script::answer(r);
    ExportarExcelPorRS(kTodo, 0, {}, {}, libro, nullptr, 0, QStringLiteral("Cantidad"));
    const std::vector<ui::Asked>& preguntas = ui::Script::asked();
    ASSERT_EQ(preguntas.size(), c.respuestas.size());
    for (const ui::Asked& p : preguntas) {
      EXPECT_EQ(p.prompt, QStringLiteral("Ha ocurrido el Siguiente Error (1004) No se pudo escribir la celda de la "
                                         "fila 3, columna 6 de la planilla."));
      EXPECT_TRUE(p.title.contains(QStringLiteral(" - ExportarExcel"))) << p.title.toStdString();
    }
    EXPECT_EQ(common::gDisplay().VentanaActual(), nullptr);
    if (!c.guardado) {
      EXPECT_EQ(leer(libro), "anterior");
      continue;
    }
    const LectorXlsx x(libro);
    ASSERT_TRUE(x.ok());
    EXPECT_FALSE(x.existe(QStringLiteral("F3")));
    EXPECT_TRUE(x.existe(QStringLiteral("G3")));  // the next cell of the record
    EXPECT_EQ(x.valor(QStringLiteral("A4")), QStringLiteral("X"));
    EXPECT_EQ(x.formula(QStringLiteral("B5")), QStringLiteral("SUM(B2:B4)"));
  }

  // A workbook that cannot be created: the first cell says why, and abort (the default) ends it.
  ui::Script::clear();
  const QString sinCarpeta = ruta(QStringLiteral("no/hay/carpeta.xlsx"));
  ExportarExcelPorRS(kTodo, 0, {}, {}, sinCarpeta);
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_TRUE(ui::Script::asked()[0].prompt.contains(QStringLiteral("de la planilla. No se puede crear")))
      << ui::Script::asked()[0].prompt.toStdString();
  EXPECT_FALSE(QFileInfo::exists(sinCarpeta));
}

TEST(LetraColumna, CoversTheFirst52Columns) {
  const std::pair<int, const char*> casos[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {51, "AZ"}, {52, ""}, {300, ""}};
  for (const auto& [indice, letra] : casos)
    EXPECT_EQ(ModExportarExcel::LetraColumna(std::int16_t(indice)), QLatin1String(letra)) << indice;
  try {
    ModExportarExcel::LetraColumna(-1);
    ADD_FAILURE() << "a negative index must raise";
  } catch (const vb::VbError& e) {
    EXPECT_EQ(e.Number, vb::errSubscriptOutOfRange);
  }
}

class ExportarArrayExcelTest : public ExportacionPrueba {};

TEST_F(ExportarArrayExcelTest, VisibleColumnsWithTheirTextsRead) {
  ui::FlexGrid grilla;
  grilla.setCols(6);
  grilla.setRows(3);
  const int anchos[] = {0, 50, 51, -1, 1500, 2000};
  const char* titulos[] = {"Oculta", "Angosta", "Importe", "Neto", "Fecha", "Alta"};
  for (int c = 0; c < 6; ++c) {
    grilla.setColWidth(c, anchos[c]);
    grilla.setTextMatrix(0, c, QString::fromUtf8(titulos[c]));
  }
  const QStringList fila1{"x", "y", "1.234,50", "12,5", "05/03/2024", "5/3/2024"};
  const QStringList fila2{"x", "y", "-5", " ABC ", "  ", "3"};
  for (int c = 0; c < 6; ++c) {
    grilla.setTextMatrix(1, c, fila1[c]);
    grilla.setTextMatrix(2, c, fila2[c]);
  }
  bool avisoSinCancelar = false;
  QTimer::singleShot(0, [&] {
    if (auto* v = common::gDisplay().VentanaActual()) avisoSinCancelar = !v->CmdDisplayCancelar->isVisible();
  });
  elegirArchivo(QStringLiteral("grilla.xlsx"));
  ExportarArrayExcel(grilla, -1, {}, {}, 3, 0, -1);

  ASSERT_EQ(abiertos.rutas, QStringList{ruta(QStringLiteral("grilla.xlsx"))});  // always shown
  const LectorXlsx x(abiertos.rutas[0]);
  EXPECT_TRUE(avisoSinCancelar);
  EXPECT_EQ(common::gDisplay().VentanaActual(), nullptr);
  const QStringList encabezado{"Importe", "Neto", "Fecha", "Alta"};
  for (int c = 0; c < 4; ++c) EXPECT_EQ(x.valor(QChar(u'A' + c) + QStringLiteral("1")), encabezado[c]);
  EXPECT_FALSE(x.existe(QStringLiteral("E1")));
  EXPECT_LT(x.ancho(1), 1.0);  // 51 twips: under a character
  EXPECT_NEAR(x.ancho(3), 1500 / 90.0, 1.0 / 7);
  EXPECT_NEAR(x.ancho(4), 2000 / 90.0, 1.0 / 7);

  struct Caso {
    const char* ref;
    const char* tipo;
    const char* valor;
  };
  const Caso casos[] = {
      {"A2", "inlineStr", "1.234.50"},  // the decimal comma as a point: no number any more
      {"B2", "n", "12.5"},
      {"C2", "n", "45356"},             // 05/03/2024
      {"D2", "inlineStr", "5/3/2024"},  // "/" before the third character: left as text
      {"A3", "n", "-5"},                // a negative number is a number
      {"B3", "inlineStr", "ABC"},
      {"D3", "n", "3"},
  };
  for (const Caso& c : casos) {
    const QString ref = QLatin1String(c.ref);
    ASSERT_TRUE(x.existe(ref)) << c.ref;
    EXPECT_EQ(x.celdas().at(ref).tipo, QLatin1String(c.tipo)) << c.ref;
    EXPECT_EQ(x.valor(ref), QLatin1String(c.valor)) << c.ref;
    EXPECT_EQ(x.estilo(ref).relleno, QString()) << c.ref;  // no shading in a grid's export
  }
  // Column 3 (C) was given the date format; its cells take it.
  EXPECT_EQ(x.estiloColumna(3).formato, QStringLiteral("d/m/yyyy;@"));
  EXPECT_EQ(x.estilo(QStringLiteral("C2")).formato, QStringLiteral("d/m/yyyy;@"));
  EXPECT_EQ(x.estiloColumna(1).formato, QString());
  EXPECT_EQ(x.ultimaFila(), 3);
}

}  // namespace
