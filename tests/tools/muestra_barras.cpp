// Renders sample command bars (every colour style, a horizontal bar, the
// title-only bar, the VS Code style and a bar with items of its own) to one
// PNG sheet for a person to look at. Run through scripts/screenshots.
//
//   kt-muestra-barras OUTPUT.png
#include "commandbar/BarraEventos.h"
#include "commandbar/ModUtilCorBar.h"
#include "commandbar/widgets/UtilCor.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>

using namespace commandbar;

namespace {

void marcar(UtilCor& bar) {
  bar.setImpresoraVisible(true);
  bar.setImpresoraChecked(true);
  bar.SetItemBadge("REPORTE", 5);
  bar.SetItemBadge("CONSULTAR", 120);
  bar.SetItemAttention("NUEVO", true, -1);
  bar.SetItemEnabled("CERRAR", false);
  bar.SetActive("GRABAR");
  bartest::Mover(&bar, bartest::Centro(bar, 1));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTextStream err(stderr);
  if (app.arguments().size() != 2) {
    err << "uso: kt-muestra-barras SALIDA.png" << Qt::endl;
    return 2;
  }
  // An empty program folder: the bars as they come, not as a local INI file has them.
  QTemporaryDir carpeta;
  qputenv("ZKR_HOME", carpeta.path().toLocal8Bit());
  for (const char* v : {"USERNAME", "USER", "LOGNAME"}) qputenv(v, "ADMIN");
  qputenv("COMPUTERNAME", "CAJA1");
  for (const char* v : {"ZKR_DBNAME", "GDBNAME", "DBNAME"}) qunsetenv(v);
  ModUtilCorBar::SetLineaComando(QString());
  UtilCor::SetCarpetaModulo(QStringLiteral(":/commandbar/"));

  QPixmap sheet(1100, 760);
  sheet.fill(Qt::white);
  QPainter p(&sheet);
  for (int style = 1; style <= 5; ++style) {
    UtilCor bar;
    bartest::Medir(bar, 90, 740);
    bar.ApplyColorStyle(style);
    marcar(bar);
    p.drawPixmap(10 + (style - 1) * 100, 10, bar.grab());
  }
  {
    UtilCor bar;
    bartest::Medir(bar, 560, 70);
    bar.ApplyColorStyle(2);
    marcar(bar);
    p.drawPixmap(520, 10, bar.grab());
  }
  {
    UtilCor bar;
    bartest::Medir(bar, 560, 90);
    bar.ApplyColorStyle(4);
    bar.setSoloTitulo(true);
    bar.setUnidadNegocioVisible(true);
    bar.SetActive("GRABAR");
    p.drawPixmap(520, 100, bar.grab());
  }
  {
    UtilCor bar;
    bartest::Medir(bar, 90, 520);
    bar.AplicarEstiloVSCode(false, 32);
    bar.SetActive("NUEVO");
    p.drawPixmap(520, 210, bar.grab());
  }
  {
    UtilCor bar;
    bartest::Medir(bar, 90, 520);
    bar.ApplyColorStyle(3);
    bar.ClearItems();
    bar.AddItem("CargaRapida", "Carga rápida", "");
    bar.AddItem("Filtro", "Filtro", "", true);
    bar.SetItemChecked("Filtro", true);
    bar.AddItem("Aviso", "Aviso", "");
    bar.SetItemAttention("Aviso", true, -1);
    bar.AddItem("GRABAR", "Grabar", "");
    p.drawPixmap(620, 210, bar.grab());
  }
  p.end();
  const QString salida = app.arguments().at(1);
  if (!sheet.save(salida)) {
    err << "no se pudo escribir " << salida << Qt::endl;
    return 1;
  }
  return 0;
}
