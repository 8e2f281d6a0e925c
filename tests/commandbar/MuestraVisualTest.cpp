// Renders sample bars to PNG files for a person to look at; not run by
// default. Run with --gtest_also_run_disabled_tests and KT_BAR_MUESTRA set
// to an output folder.
#include "CommandBarTestSupport.h"

#include <QPainter>
#include <QPixmap>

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

using MuestraVisual = bartest::BarTest;

TEST_F(MuestraVisual, DISABLED_RendersSampleBars) {
  const QString out = qEnvironmentVariable("KT_BAR_MUESTRA");
  if (out.isEmpty()) GTEST_SKIP() << "KT_BAR_MUESTRA not set";
  UtilCor::SetCarpetaModulo(":/commandbar/");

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
  ASSERT_TRUE(sheet.save(out + "/barras.png"));
}
