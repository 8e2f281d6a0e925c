#include "grid/ExportacionHtml.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/App.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSet>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "ExportacionPrueba.h"

namespace {

const QString kEspacios = QStringLiteral("&nbsp&nbsp&nbsp&nbsp&nbsp&nbsp;");

QByteArray leerArchivo(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The twelve opening lines, with the window's caption as the page title.
QList<QByteArray> inicio(const QByteArray& titulo) {
  const QByteArray fondo = corwprint::Utilidades().ConBarra(vb::App::Path()).toLocal8Bit() + "stone.jpg";
  return {"<html>", "", "</head>", "", "<body background=\"" + fondo + "\" text=\"navy\">", "<br>",
          "<H1 ALIGN = CENTER>" + titulo + "</H1>", "<HR>", "<br>", "<br>", "<TABLE Border=2 ALIGN = CENTER>", "<TR>"};
}

QByteArray th(const QString& texto) {
  return (QStringLiteral("<TH bgcolor = \"yellow\">") + kEspacios + texto + kEspacios).toLatin1();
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
  esperadas << th(QStringLiteral("COSTO")) << "<TH bgcolor = \"yellow\">" + kEspacios.toLatin1() + "Descripci\xF3n" +
                                                  kEspacios.toLatin1()
            << th(QString())
            // Cells trimmed, empty ones "&nbsp", texts unescaped, in Windows-1252.
            << "<TR> <TD>12,50<TD>a<b & c<TD>&nbsp"
            << "<TR> <TD>?<TD>\x80<TD>x"
            << "</TABLE>" << "</BODY>" << "</HTML>";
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

TEST_F(ExportacionHtmlTest, AGridWithOnlyItsHeaderGivesNoDataLine) {
  grilla.setRows(1);
  const QString ruta = dir.filePath(QStringLiteral("vacia.xls"));
  ASSERT_TRUE(ExportacionHtml::ExportarGrillaHtml(ruta, grilla, QStringLiteral("T")));
  const QList<QByteArray> escritas = lineas(ruta);
  ASSERT_EQ(escritas.size(), 12 + 3 + 3);
  EXPECT_EQ(escritas[15], "</TABLE>\r");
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

TEST(EspaciosHtml, SixWithASemicolonOneWithout) {
  EXPECT_EQ(ExportacionHtml::EspaciosHtml(6), kEspacios);
  EXPECT_EQ(ExportacionHtml::EspaciosHtml(2), QStringLiteral("&nbsp&nbsp;"));
  EXPECT_EQ(ExportacionHtml::EspaciosHtml(1), QStringLiteral("&nbsp"));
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
    EXPECT_EQ(lineas(ruta)[6], "<H1 ALIGN = CENTER>Lista 1 - Mayoristas</H1>\r");
    const ui::Asked& pregunta = ui::Script::asked().back();
    EXPECT_EQ(pregunta.prompt, QStringLiteral("Se ha creado la planilla: ") + ruta + QStringLiteral("\r\n-Desea abrirla ahora?"));
    EXPECT_EQ(pregunta.title, QStringLiteral("Atención"));
    EXPECT_EQ(pregunta.buttons, ui::vbQuestion + ui::vbYesNo);
    EXPECT_EQ(abiertos.rutas, respuesta == ui::vbYes ? QStringList{ruta} : QStringList{});
  }
}

}  // namespace
