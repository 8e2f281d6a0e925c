// Every layer keeps its globals in a state object of its own; resetting the
// program's state must give each a fresh one (the test main does it between
// tests, so a layer left out would carry one test's values into the next).
#include "app/EstadoApp.h"
#include "common/widgets/Dll_Display.h"
#include "common/EstadoComun.h"
#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/corwprint/DialogoConsulta.h"
#include "platform/vb/GlobalState.h"

#include <gtest/gtest.h>

namespace {

TEST(EstadoCapas, ReiniciarDejaCadaCapaComoAlArrancar) {
  sesion().gUsuarioLogeado = QStringLiteral("ANA");
  sesion().gDB().gDBName = QStringLiteral("VENTAS");
  estadoConfig().gTopDefault = QStringLiteral("50");
  estadoConfig().gCfgCache.emplace();
  estadoComun().gCamposSQL.emplace();
  estadoComun().gListaTextos.push_back({QStringLiteral("IVA"), QStringLiteral("21")});
  estadoApp().gIdAcceso = 7;
  common::gDisplay();
  corwprint::DialogoConsulta::instancia().ArchivoConsultas = QStringLiteral("otra.crv");

  vb::resetState();

  EXPECT_TRUE(sesion().gUsuarioLogeado.isEmpty());
  EXPECT_TRUE(sesion().gDB().gDBName.isEmpty());
  EXPECT_TRUE(estadoConfig().gTopDefault.isEmpty());
  EXPECT_FALSE(estadoConfig().gCfgCache.has_value());
  EXPECT_FALSE(estadoComun().gCamposSQL.has_value());
  EXPECT_TRUE(estadoComun().gListaTextos.empty());
  EXPECT_EQ(estadoApp().gIdAcceso, 0);
  EXPECT_FALSE(vb::Global<common::Dll_Display>::exists());
  EXPECT_TRUE(corwprint::DialogoConsulta::instancia().ArchivoConsultas.isEmpty());
}

}  // namespace
