// What a real spreadsheet program reads from an exported workbook: the file
// converted to CSV by LibreOffice, when it is installed, shows the values
// as the program displays them.
#include "ExportacionPrueba.h"

#include "grid/widgets/ModExportarExcel.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

class ExportacionLibreOfficeTest : public ExportacionPrueba {};

TEST_F(ExportacionLibreOfficeTest, TheSpreadsheetProgramShowsTheExportedValues) {
  QString programa = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
  if (programa.isEmpty()) programa = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (programa.isEmpty()) GTEST_SKIP() << "LibreOffice no está instalado";

  const QString libro = ruta(QStringLiteral("precios.xlsx"));
  ModExportarExcel::ExportarExcelPorRS(
      QStringLiteral("SELECT ID, Codigo, Cantidad, Costo, Precio, Peso, Alta, FhAlta, FhUltimoCosto FROM PRECIOS "
                     "ORDER BY ID"),
      0, QStringLiteral("Lista"), {}, libro, nullptr, 0, QStringLiteral("Cantidad,Costo"));

  const QString carpeta = QFileInfo(libro).absolutePath();
  QProcess lo;
  lo.setProcessChannelMode(QProcess::MergedChannels);
  lo.start(programa, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(carpeta + "/perfil").toString(),
                      QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                      QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76,1"), QStringLiteral("--outdir"),
                      carpeta, libro});
  ASSERT_TRUE(lo.waitForFinished(180000)) << lo.readAll().toStdString();
  QFile csv(QDir(carpeta).filePath(QStringLiteral("precios.csv")));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << lo.readAll().toStdString();
  QList<QStringList> filas;
  for (const QByteArray& linea : csv.readAll().split('\n'))
    if (!linea.trimmed().isEmpty()) {
      QStringList campos = QString::fromUtf8(linea).remove(u'\r').split(u';');
      for (QString& c : campos)  // texts come quoted
        if (c.size() >= 2 && c.startsWith(u'"') && c.endsWith(u'"')) c = c.mid(1, c.size() - 2);
      filas << campos;
    }
  ASSERT_EQ(filas.size(), 6);
  const QList<QStringList> esperadas = {
      {"", "Lista", "", "", "", "", "", vb::Format(vb::Variant(vb::Today()), QStringLiteral("DD/MM"))},
      {"Codigo", "Cantidad", "Costo", "Precio", "Peso", "Alta", "FhAlta", "FhUltimoCosto"},
      {"00123", "5", "1,234.50", "0", "2.5", "15/03/2024", "13:45:10", "15/03/2024"},
      {"  12", "0", "", "10.25", "", "ABC", "16/03/2024", ""},
      {"X", "7", "0.50", "2.00", "0", "", "", ""},
      {"", "12", "1235", "", "", "", "", ""},
  };
  for (int i = 0; i < filas.size(); ++i) EXPECT_EQ(filas[i], esperadas[i]) << "fila " << i + 1;
}

}  // namespace
