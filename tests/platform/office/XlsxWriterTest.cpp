#include "platform/office/XlsxWriter.h"

#include "LectorXlsx.h"

#include <QDir>
#include <clocale>
#include <string>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using office::CellStyle;
using office::XlsxWriter;

namespace {

// Widths are kept to a pixel of a 7-pixel digit.
constexpr double kPixel = 1.0 / 7;

class XlsxWriterTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString ruta(const QString& nombre = QStringLiteral("libro.xlsx")) const { return dir.filePath(nombre); }
  // Files of the folder other than the one named: leftovers of a temporary file.
  QStringList otros(const QString& nombre = QStringLiteral("libro.xlsx")) const {
    QStringList l = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    l.removeAll(nombre);
    return l;
  }
  static void escribir(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
  }
  static QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

TEST_F(XlsxWriterTest, WritesValuesFormulasAndStylesOfTheObjectModel) {
  {
    XlsxWriter w(ruta(), 2);
    ASSERT_TRUE(w.isOpen()) << w.errorString().toStdString();
    const int titulo = w.style({.bold = true, .fontColor = 255, .fontSize = 16});
    const int encabezado = w.style({.bold = true, .fontColor = 16777215, .interiorColorIndex = 5, .borderLineStyle = 1});
    const int importe = w.style({.numberFormat = QStringLiteral("#,##0.00"), .interiorColorIndex = 15});
    const int texto = w.style({.numberFormat = QStringLiteral("@")});
    EXPECT_EQ(w.style({.bold = true, .fontColor = 255, .fontSize = 16}), titulo);
    EXPECT_EQ(w.style({}), 0);
    EXPECT_TRUE(w.writeString(1, 2, QStringLiteral("Lista Ñandú <&>"), titulo));
    EXPECT_TRUE(w.writeString(2, 1, QStringLiteral("COSTO"), encabezado));
    EXPECT_TRUE(w.writeString(2, 2, QStringLiteral("CODIGO"), encabezado));
    EXPECT_TRUE(w.writeNumber(3, 1, 1234.5, importe));
    EXPECT_TRUE(w.writeString(3, 2, QStringLiteral("00123"), texto));
    EXPECT_TRUE(w.writeNumber(4, 1, -2.25));
    EXPECT_TRUE(w.writeBlank(4, 2, texto));
    EXPECT_TRUE(w.writeBlank(4, 3, 0));  // nothing to write
    EXPECT_TRUE(w.writeFormula(5, 1, QStringLiteral("=SUM(A3:A4)"), w.style({.bold = true}), 1232.25));
    EXPECT_TRUE(w.close()) << w.errorString().toStdString();
    EXPECT_FALSE(w.isOpen());
  }
  LectorXlsx x(ruta());
  ASSERT_TRUE(x.ok());
  EXPECT_EQ(x.hojas(), (QStringList{QStringLiteral("Hoja1"), QStringLiteral("Hoja2")}));
  EXPECT_EQ(x.valor(QStringLiteral("B1")), QStringLiteral("Lista Ñandú <&>"));
  const EstiloXlsx t = x.estilo(QStringLiteral("B1"));
  EXPECT_TRUE(t.negrita);
  EXPECT_EQ(t.colorFuente, QStringLiteral("FFFF0000"));  // &H000000FF is red
  EXPECT_EQ(t.tamano, 16);
  const EstiloXlsx e = x.estilo(QStringLiteral("A2"));
  EXPECT_EQ(e.relleno, QStringLiteral("FF0000FF"));  // colour index 5
  EXPECT_EQ(e.colorFuente, QStringLiteral("FFFFFFFF"));
  EXPECT_TRUE(e.borde);
  EXPECT_EQ(x.valor(QStringLiteral("A3")), QStringLiteral("1234.5"));
  EXPECT_EQ(x.estilo(QStringLiteral("A3")).formato, QStringLiteral("#,##0.00"));
  EXPECT_EQ(x.estilo(QStringLiteral("A3")).relleno, QStringLiteral("FFC0C0C0"));  // colour index 15
  EXPECT_EQ(x.valor(QStringLiteral("B3")), QStringLiteral("00123"));
  EXPECT_EQ(x.estilo(QStringLiteral("B3")).formato, QStringLiteral("@"));
  EXPECT_EQ(x.valor(QStringLiteral("A4")), QStringLiteral("-2.25"));
  EXPECT_TRUE(x.existe(QStringLiteral("B4")));
  EXPECT_EQ(x.valor(QStringLiteral("B4")), QString());
  EXPECT_FALSE(x.existe(QStringLiteral("C4")));
  EXPECT_EQ(x.formula(QStringLiteral("A5")), QStringLiteral("SUM(A3:A4)"));
  EXPECT_EQ(x.valor(QStringLiteral("A5")), QStringLiteral("1232.25"));
  EXPECT_TRUE(x.estilo(QStringLiteral("A5")).negrita);
}

TEST_F(XlsxWriterTest, RowsGoOutInOrderWithMemoryFlat) {
  {
    XlsxWriter w(ruta());
    EXPECT_TRUE(w.writeNumber(1, 3, 1));
    EXPECT_TRUE(w.writeNumber(1, 1, 2));  // same row: still open
    EXPECT_TRUE(w.writeNumber(5, 1, 3));
    EXPECT_FALSE(w.writeNumber(4, 1, 4));  // behind the writer
    EXPECT_FALSE(w.writeNumber(0, 1, 5));
    EXPECT_FALSE(w.writeString(6, 0, QStringLiteral("x")));
    EXPECT_FALSE(w.writeString(6, 1, QString(32768, u'x')));
    EXPECT_TRUE(w.close());
  }
  LectorXlsx x(ruta());
  EXPECT_EQ(x.valor(QStringLiteral("C1")), QStringLiteral("1"));
  EXPECT_EQ(x.valor(QStringLiteral("A1")), QStringLiteral("2"));
  EXPECT_EQ(x.valor(QStringLiteral("A5")), QStringLiteral("3"));
  EXPECT_EQ(x.celdas().size(), 3u);

  {
    XlsxWriter w(ruta(), 1, false);
    EXPECT_TRUE(w.writeNumber(5, 1, 3));
    EXPECT_TRUE(w.writeNumber(4, 1, 4));  // without constant memory any order goes
    EXPECT_TRUE(w.close());
  }
  EXPECT_EQ(LectorXlsx(ruta()).valor(QStringLiteral("A4")), QStringLiteral("4"));
}

TEST_F(XlsxWriterTest, AnExistingFileIsReplacedOnlyByACompleteWorkbook) {
  escribir(ruta(), "anterior");
  QFile::setPermissions(ruta(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
  {
    XlsxWriter w(ruta());
    ASSERT_TRUE(w.writeString(1, 1, QStringLiteral("nuevo")));
    EXPECT_EQ(leer(ruta()), "anterior");  // untouched while being written
    EXPECT_EQ(otros().size(), 1);         // the temporary file, in the same folder
  }
  // Abandoned without close: the old file stays and the temporary file goes.
  EXPECT_EQ(leer(ruta()), "anterior");
  EXPECT_TRUE(otros().isEmpty()) << otros().join(u' ').toStdString();

  XlsxWriter w(ruta());
  ASSERT_TRUE(w.writeString(1, 1, QStringLiteral("nuevo")));
  ASSERT_TRUE(w.close());
  EXPECT_EQ(LectorXlsx(ruta()).valor(QStringLiteral("A1")), QStringLiteral("nuevo"));
  EXPECT_EQ(QFile::permissions(ruta()) & 0xF0FF, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
  EXPECT_TRUE(otros().isEmpty());
  EXPECT_FALSE(w.close());
}

TEST_F(XlsxWriterTest, AWorkbookThatCannotBePutInPlaceLeavesNoTrace) {
  // A folder of the target's name cannot be replaced by a file.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("libro.xlsx")));
  XlsxWriter w(ruta());
  ASSERT_TRUE(w.writeNumber(1, 1, 1));
  EXPECT_FALSE(w.close());
  EXPECT_FALSE(w.errorString().isEmpty());
  EXPECT_TRUE(QFileInfo(ruta()).isDir());
  EXPECT_TRUE(otros().isEmpty());

  XlsxWriter sinCarpeta(dir.filePath(QStringLiteral("no/existe.xlsx")));
  EXPECT_FALSE(sinCarpeta.isOpen());
  EXPECT_FALSE(sinCarpeta.errorString().isEmpty());
  EXPECT_FALSE(sinCarpeta.writeNumber(1, 1, 1));
  EXPECT_FALSE(sinCarpeta.close());
}

TEST_F(XlsxWriterTest, ColumnWidthsStylesAndAutoFit) {
  {
    XlsxWriter w(ruta());
    const int fecha = w.style({.numberFormat = QStringLiteral("dd/mm/yyyy")});
    EXPECT_TRUE(w.setColumnWidth(1, 500.0 / 90));
    EXPECT_TRUE(w.setColumnWidth(2, 1e9));
    EXPECT_TRUE(w.setColumnStyle(3, fecha));
    EXPECT_FALSE(w.setColumnWidth(0, 3));
    EXPECT_TRUE(w.close());
  }
  LectorXlsx x(ruta());
  EXPECT_NEAR(x.ancho(1), 500.0 / 90, kPixel);
  EXPECT_NEAR(x.ancho(2), 255, kPixel);
  EXPECT_NEAR(x.ancho(3), XlsxWriter::kDefaultWidth, kPixel);
  EXPECT_EQ(x.estiloColumna(3).formato, QStringLiteral("dd/mm/yyyy"));

  XlsxWriter w(ruta());
  const int titulo = w.style({.bold = true, .fontSize = 16});
  const int importe = w.style({.numberFormat = QStringLiteral("#,##0.00")});
  w.setColumnWidth(1, 2);
  w.setColumnWidth(2, 2);
  w.writeString(1, 1, QStringLiteral("Título largo de la lista"), titulo);
  w.writeString(2, 1, QStringLiteral("corto"));
  w.writeNumber(2, 2, 1234567.5, importe);  // 1,234,567.50
  EXPECT_GT(w.fittedWidth(1), double(QStringLiteral("Título largo de la lista").size()));
  EXPECT_GE(w.fittedWidth(2), 12.0);
  EXPECT_LT(w.fittedWidth(2), 16.0);
  EXPECT_EQ(w.fittedWidth(3), XlsxWriter::kDefaultWidth);
  const double a = w.fittedWidth(1), b = w.fittedWidth(2);
  w.autoFitColumns();
  ASSERT_TRUE(w.close());
  LectorXlsx y(ruta());
  EXPECT_NEAR(y.ancho(1), a, kPixel);
  EXPECT_NEAR(y.ancho(2), b, kPixel);
  EXPECT_EQ(y.ancho(3), -1);
}

// The users' decimal comma does not reach the file: numbers, results and
// widths are written with a point, as the format requires.
TEST_F(XlsxWriterTest, NumbersKeepTheirPointUnderADecimalComma) {
  const std::string anterior = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "es_AR.UTF-8")) GTEST_SKIP() << "es_AR.UTF-8 is not installed";
  for (const bool constante : {false, true}) {
    const QString nombre = constante ? QStringLiteral("constante.xlsx") : QStringLiteral("libro.xlsx");
    {
      XlsxWriter w(ruta(nombre), 1, constante);
      ASSERT_TRUE(w.isOpen());
      EXPECT_TRUE(w.writeNumber(1, 1, 12.5));
      EXPECT_TRUE(w.writeFormula(2, 1, QStringLiteral("=A1*2"), 0, 25.25));
      EXPECT_TRUE(w.writeNumber(3, 1, -0.125));
      EXPECT_TRUE(w.setColumnWidth(1, 16.5));
      EXPECT_TRUE(w.close()) << w.errorString().toStdString();
    }
    const LectorXlsx x(ruta(nombre));
    ASSERT_TRUE(x.ok()) << nombre.toStdString();
    EXPECT_EQ(x.valor(QStringLiteral("A1")), QStringLiteral("12.5")) << nombre.toStdString();
    EXPECT_EQ(x.valor(QStringLiteral("A2")), QStringLiteral("25.25")) << nombre.toStdString();
    EXPECT_EQ(x.valor(QStringLiteral("A3")), QStringLiteral("-0.125")) << nombre.toStdString();
    EXPECT_NEAR(x.ancho(1), 16.5, kPixel) << nombre.toStdString();
  }
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "es_AR.UTF-8") << "the process's own setting stays";
  std::setlocale(LC_NUMERIC, anterior.c_str());
}

TEST(XlsxWriterNames, PaletteAndColumnNames) {
  EXPECT_EQ(XlsxWriter::paletteRgb(5), 0x0000FF);
  EXPECT_EQ(XlsxWriter::paletteRgb(15), 0xC0C0C0);
  EXPECT_EQ(XlsxWriter::paletteRgb(0), -1);
  EXPECT_EQ(XlsxWriter::paletteRgb(57), -1);
  const std::pair<int, const char*> casos[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"},
                                               {703, "AAA"}, {16384, "XFD"}, {0, ""}};
  for (const auto& [col, nombre] : casos) EXPECT_EQ(XlsxWriter::columnName(col), QLatin1String(nombre)) << col;
}

}  // namespace
