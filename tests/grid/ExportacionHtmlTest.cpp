#include "grid/widgets/ExportacionHtml.h"

#include "platform/corwprint/Cp1252.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSet>
#include <QTemporaryDir>
#include <QWidget>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "ExportacionPrueba.h"

namespace {

const QString kEspacios = QStringLiteral("&#160;&#160;&#160;&#160;&#160;&#160;");

QByteArray leerArchivo(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The opening lines, with the window's caption as the page title; the
// background picture by its name, never by a folder of this machine.
QList<QByteArray> inicio(const QByteArray& titulo) {
  const QByteArray fondo = "stone.jpg";
  return {"<html>",
          "<head>",
          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\" />",
          "<title>" + titulo + "</title>",
          "</head>",
          "<body background=\"" + fondo + "\" text=\"navy\">",
          "<br />",
          "<h1 align=\"center\">" + titulo + "</h1>",
          "<hr />",
          "<br />",
          "<br />",
          "<table border=\"2\" align=\"center\">",
          "<tr>"};
}

QByteArray th(const QString& texto) {
  return (QStringLiteral("<th bgcolor=\"yellow\">") + kEspacios + texto + kEspacios + QStringLiteral("</th>")).toLatin1();
}

class ExportacionHtmlTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  ui::FlexGrid grilla;
  QSet<QPair<int, int>> recorridas;  // cells made current

  void SetUp() override {
    grilla.setCols(3);
    grilla.setRows(3);
    const QStringList textos{" COSTO ", "Descripción", "", " 12,50 ", "a<b & c", "   ", "Ω", "€", "x"};
    for (int i = 0; i < 9; ++i) grilla.setTextMatrix(i / 3, i % 3, textos[i]);
    QObject::connect(&grilla, &ui::FlexGrid::EnterCell, [this] { recorridas.insert({grilla.Row(), grilla.Col()}); });
  }
  // The lines of the file, each still ending in its CR.
  QList<QByteArray> lineas(const QString& ruta) const {
    const QByteArray datos = leerArchivo(ruta);
    EXPECT_TRUE(datos.endsWith("\r\n"));
    QList<QByteArray> l = datos.split('\n');
    l.removeLast();
    return l;
  }
};

TEST_F(ExportacionHtmlTest, WritesTheTableLineByLine) {
  const QString ruta = dir.filePath(QStringLiteral("lista.xls"));
  ASSERT_TRUE(ExportacionHtml::ExportarGrillaHtml(ruta, grilla, QStringLiteral("Lista de Precios Ñ")));
  QList<QByteArray> esperadas = inicio("Lista de Precios \xD1");
  esperadas << th(QStringLiteral("COSTO")) << "<th bgcolor=\"yellow\">" + kEspacios.toLatin1() + "Descripci\xF3n" +
                                                  kEspacios.toLatin1() + "</th>"
            << th(QString()) << "</tr>"
            // Cells trimmed and escaped, empty ones a non-breaking space, in
            // Windows-1252 and what it lacks as a reference.
            << "<tr><td>12,50</td><td>a&lt;b &amp; c</td><td>&#160;</td></tr>"
            << "<tr><td>&#937;</td><td>\x80</td><td>x</td></tr>"
            << "</table>" << "</body>" << "</html>";
  QList<QByteArray> escritas = lineas(ruta);
  for (QByteArray& l : escritas) {
    EXPECT_TRUE(l.endsWith('\r')) << l.toStdString();  // every line ends in CR LF
    l.chop(1);
  }
  EXPECT_EQ(escritas, esperadas);
  // The current cell went through every data cell and stays on the last.
  for (int r = 1; r <= 2; ++r)
    for (int c = 0; c <= 2; ++c) EXPECT_TRUE(recorridas.contains({r, c})) << r << "," << c;
  EXPECT_EQ(grilla.Row(), 2);
  EXPECT_EQ(grilla.Col(), 2);
}

// A spreadsheet program reads the page as markup in the code page it names:
// read that way, every element closes where it should and the cells give back
// the grid's texts, markup characters and characters outside the code page
// included.
TEST_F(ExportacionHtmlTest, ThePageIsWellFormedAndSaysItsCodePage) {
  grilla.setTextMatrix(0, 2, QStringLiteral("<b>\"Neto\""));
  const QString ruta = dir.filePath(QStringLiteral("lista.xls"));
  ASSERT_TRUE(ExportacionHtml::ExportarGrillaHtml(ruta, grilla, QStringLiteral("Lista A&B <1>")));
  QXmlStreamReader xml(corwprint::Cp1252::decode(leerArchivo(ruta)));
  QStringList abiertos;  // the open elements, outermost first
  QString charset, titulo;
  QList<QStringList> filas;
  while (xml.readNext() != QXmlStreamReader::EndDocument && !xml.hasError()) {
    if (xml.isStartElement()) {
      const QString nombre = xml.name().toString();
      if (nombre == u"meta") charset = xml.attributes().value(QLatin1String("content")).toString();
      if (nombre == u"tr") {
        EXPECT_EQ(abiertos.last(), QStringLiteral("table"));
        filas.append(QStringList());
      }
      if (nombre == u"th" || nombre == u"td") {
        EXPECT_EQ(abiertos.last(), QStringLiteral("tr"));
        filas.last() << xml.readElementText().trimmed().prepend(nombre + u':');
        continue;
      }
      if (nombre == u"title") {
        titulo = xml.readElementText();
        continue;
      }
      abiertos << nombre;
    } else if (xml.isEndElement()) {
      abiertos.removeLast();
    }
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line " << xml.lineNumber();
  EXPECT_TRUE(abiertos.isEmpty());
  EXPECT_EQ(charset, QStringLiteral("text/html; charset=windows-1252"));
  EXPECT_EQ(titulo, QStringLiteral("Lista A&B <1>"));
  const QList<QStringList> esperadas = {
      {QStringLiteral("th:COSTO"), QStringLiteral("th:Descripción"), QStringLiteral("th:<b>\"Neto\"")},
      {QStringLiteral("td:12,50"), QStringLiteral("td:a<b & c"), QStringLiteral("td:")},
      {QStringLiteral("td:Ω"), QStringLiteral("td:€"), QStringLiteral("td:x")}};
  EXPECT_EQ(filas, esperadas);
}

TEST_F(ExportacionHtmlTest, AGridWithOnlyItsHeaderGivesNoDataLine) {
  grilla.setRows(1);
  const QString ruta = dir.filePath(QStringLiteral("vacia.xls"));
  ASSERT_TRUE(ExportacionHtml::ExportarGrillaHtml(ruta, grilla, QStringLiteral("T")));
  const QList<QByteArray> escritas = lineas(ruta);
  ASSERT_EQ(escritas.size(), 13 + 3 + 1 + 3);
  EXPECT_EQ(escritas[17], "</table>\r");
  EXPECT_TRUE(recorridas.isEmpty());
}

TEST_F(ExportacionHtmlTest, AnExistingFileIsReplacedOnlyOnceTheNewOneIsComplete) {
  const QString ruta = dir.filePath(QStringLiteral("lista.xls"));
  {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("anterior");
  }
  QByteArray durante;
  QObject::connect(&grilla, &ui::FlexGrid::EnterCell, [&] { durante = leerArchivo(ruta); });
  ASSERT_TRUE(ExportacionHtml::ExportarGrillaHtml(ruta, grilla, QStringLiteral("T")));
  EXPECT_EQ(durante, "anterior");
  EXPECT_TRUE(leerArchivo(ruta).startsWith("<html>\r\n"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lista.xls")});

  EXPECT_FALSE(ExportacionHtml::ExportarGrillaHtml(dir.filePath(QStringLiteral("no/hay/carpeta.xls")), grilla,
                                                   QStringLiteral("T")));
}

TEST(EspaciosHtml, NonBreakingSpacesAsReferences) {
  EXPECT_EQ(ExportacionHtml::EspaciosHtml(6), kEspacios);
  EXPECT_EQ(ExportacionHtml::EspaciosHtml(1), QStringLiteral("&#160;"));
}

TEST(ConExtensionXls, CutsTheFileNameAtItsFirstDot) {
  const std::pair<const char*, const char*> casos[] = {
      {"ventas", "ventas.xls"},
      {"ventas.txt", "ventas.xls"},
      {"lista.final.xls", "lista.xls"},
      {"C:\\datos.2024\\lista", "C:\\datos.2024\\lista.xls"},
      {"/home/u/datos.2024/lista", "/home/u/datos.2024/lista.xls"},
      {"/home/u/datos.2024/lista.v2.xls", "/home/u/datos.2024/lista.xls"},
  };
  for (const auto& [ruta, esperada] : casos)
    EXPECT_EQ(ExportacionHtml::ConExtensionXls(QString::fromUtf8(ruta)), QString::fromUtf8(esperada)) << ruta;
}

class CmdExcelTest : public ExportacionHtmlTest {
 protected:
  QWidget ventana;
  AperturasCapturadas abiertos;
  QString elegido;

  void SetUp() override {
    ExportacionHtmlTest::SetUp();
    ventana.setWindowTitle(QStringLiteral("Lista 1 - Mayoristas"));
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &abiertos, "abrir");
  }
  void TearDown() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  // The save dialog chooses `nombre` in the test folder (empty: cancelled).
  void elegir(const QString& nombre) {
    ui::Script::onModal([this, nombre](QWidget* w) {
      auto* f = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->windowTitle(), QStringLiteral("Buscar Archivos"));
      EXPECT_EQ(f->acceptMode(), QFileDialog::AcceptSave);
      EXPECT_EQ(f->selectedNameFilter(), QStringLiteral("Ingrese un nombre (*.xls)"));
      if (nombre.isEmpty()) return;
      f->selectFile(dir.filePath(nombre));
      static_cast<QDialog*>(f)->done(QDialog::Accepted);
    });
  }
};

TEST_F(CmdExcelTest, CancellingTheDialogWritesAndAsksNothing) {
  elegir({});
  ExportacionHtml::CmdExcel(&ventana, grilla);
  EXPECT_TRUE(ui::Script::prompts().isEmpty());
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(recorridas.isEmpty());
}

TEST_F(CmdExcelTest, WritesTheChosenFileAndOffersToOpenIt) {
  for (const int respuesta : {ui::vbNo, ui::vbYes}) {
    elegir(QStringLiteral("lista.final.txt"));
    ui::Script::answer(respuesta);
    ExportacionHtml::CmdExcel(&ventana, grilla);
    const QString ruta = dir.filePath(QStringLiteral("lista.xls"));
    ASSERT_TRUE(QFile::exists(ruta));
    EXPECT_EQ(lineas(ruta)[7], "<h1 align=\"center\">Lista 1 - Mayoristas</h1>\r");
    const ui::Asked& pregunta = ui::Script::asked().back();
    EXPECT_EQ(pregunta.prompt, QStringLiteral("Se ha creado la planilla: ") + ruta + QStringLiteral("\r\n-Desea abrirla ahora?"));
    EXPECT_EQ(pregunta.title, QStringLiteral("Atención"));
    EXPECT_EQ(pregunta.buttons, ui::vbQuestion + ui::vbYesNo);
    EXPECT_EQ(abiertos.rutas, respuesta == ui::vbYes ? QStringList{ruta} : QStringList{});
  }
}

}  // namespace
