#pragma once
// The article list of either article window when the view it reads is away:
// the failure is told once, in the window's words, not at every statement of
// the load, and once the view is back the list loads.
#include "grid/widgets/CvDbGrid.h"

#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"

#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>

namespace articulosprueba {

// `pestana`: the window's list tab; `devolver` brings the view back.
template <class Ventana>
void PlanillaQueNoSeLeeSeAvisaUnaVez(Ventana& v, int pestana, const std::function<void()>& devolver) {
  ui::Script::clear();
  v.SSTab1->setCurrentIndex(pestana);
  const QStringList avisos = ui::Script::prompts();
  ASSERT_EQ(avisos.size(), 1) << avisos.join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("Error cargando Planilla: "))) << avisos[0].toStdString();
  EXPECT_TRUE(avisos[0].contains(QStringLiteral("vt_pl_articulos"), Qt::CaseInsensitive)) << "the cause is told";
  EXPECT_LE(v.CvDbGrid1->MsFlexGrid->Rows(), 2);

  devolver();
  v.SSTab1->setCurrentIndex(0);
  v.SSTab1->setCurrentIndex(pestana);
  EXPECT_GT(v.CvDbGrid1->MsFlexGrid->Rows(), 2);
  EXPECT_EQ(ui::Script::prompts().size(), 1) << ui::Script::prompts().join(QStringLiteral(" | ")).toStdString();
}

}  // namespace articulosprueba
