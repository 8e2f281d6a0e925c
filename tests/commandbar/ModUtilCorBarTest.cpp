#include "commandbar/ModUtilCorBar.h"

#include "CommandBarTestSupport.h"

using namespace commandbar;

namespace {

struct CasoEstilo {
  const char* nombre;
  const char* ini;
  const char* usuario;  // given by the host; blank: the login name ADMIN
  int estilo;
};

class EstiloDelIni : public bartest::BarTest, public ::testing::WithParamInterface<CasoEstilo> {};

}  // namespace

TEST_P(EstiloDelIni, ResolvesTheSectionInOrder) {
  const CasoEstilo c = GetParam();
  bartest::EscribirIni(QString::fromLatin1(c.ini));
  EXPECT_EQ(ModUtilCorBar::EstiloPorPC(QString::fromLatin1(c.usuario), QStringLiteral("empresa")), c.estilo);
}

INSTANTIATE_TEST_SUITE_P(
    Secciones, EstiloDelIni,
    ::testing::Values(
        CasoEstilo{"UsuarioYBase", "[ADMIN_EMPRESAStyles]\nStyles=3\n", "", 4},
        CasoEstilo{"UsuarioPrimero", "[ADMIN_EMPRESAStyles]\nStyles=3\n[ADMINStyles]\nStyles=0\n", "", 1},
        CasoEstilo{"EquipoYUsuario", "[ADMIN_EMPRESAStyles]\nStyles=3\n[CAJA1|ADMINStyles]\nStyles=1\n", "", 2},
        CasoEstilo{"EquipoUsuarioYBase", "[CAJA1|ADMIN_EMPRESAStyles]\nStyles=2\n[EMPRESA_EMPRESAStyles]\nStyles=4\n", "", 3},
        CasoEstilo{"BaseDeLaBase", "[EMPRESA_EMPRESAStyles]\nStyles=4\n", "", 5},
        CasoEstilo{"PrimeraSeccionStyles", "[Otra]\nStyles=1\n[VentasSTYLES]\nStyles=2\n[ZStyles]\nStyles=3\n", "", 3},
        CasoEstilo{"PalabraSinDigitos", "[ADMINStyles]\nStyles=azul\n[ADMIN_EMPRESAStyles]\nStyles=3\n", "", 1},
        CasoEstilo{"CientoCincuentaNoCuenta", "[ADMINStyles]\nStyles=150\n[ADMIN_EMPRESAStyles]\nStyles=2\n", "", 3},
        CasoEstilo{"DosYMedio", "[ADMINStyles]\nStyles=2.5\n", "", 3},
        CasoEstilo{"TresYMedio", "[ADMINStyles]\nStyles=3.5\n", "", 5},
        CasoEstilo{"IndiceSinEstilo", "[ADMINStyles]\nStyles=7\n", "", 2},
        CasoEstilo{"SinSeccionElServicioDaCero", "[UtilCorBar_EMPRESA]\nEstilo=2\n", "", 1},
        CasoEstilo{"SinArchivo", "", "", 1},
        CasoEstilo{"ServicioVacioUsaUtilCorBar",
                   "[ADMINStyles]\nStyles=\n[UtilCorBar_EMPRESA]\nEstilo=2\n", "", 3},
        CasoEstilo{"ServicioVacioYNadaMas", "[ADMINStyles]\nStyles=\n", "", 5},
        CasoEstilo{"ElUsuarioDelHostVaPrimero", "[ADMINStyles]\nStyles=0\n[ANAStyles]\nStyles=3\n", "ana", 4},
        // A number beyond 16 bits ends the search: ANA_EMPRESAStyles is never
        // tried and the service's answer "0" decides.
        CasoEstilo{"DesbordeTerminaLaBusqueda", "[ANAStyles]\nStyles=40000\n[ANA_EMPRESAStyles]\nStyles=3\n", "ana", 1}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(ModUtilCorBar, MapearEstilo) {
  const int esperado[] = {2, 1, 2, 3, 4, 5, 2, 2};
  for (int i = -1; i <= 6; ++i) EXPECT_EQ(ModUtilCorBar::MapearEstilo(i), esperado[i + 1]) << i;
}

using AjustesIni = bartest::BarTest;

TEST_F(AjustesIni, TheDatabaseNameComesFromTheCommandLineThenTheEnvironment) {
  ModUtilCorBar::SetLineaComando(" ; @server=sqlite:var; @DbName = EMPRESA ;@usuario=ADMIN;");
  EXPECT_EQ(ModUtilCorBar::NombreBaseDatos(), "EMPRESA");
  ModUtilCorBar::SetLineaComando("@usuario=x; @dbname=\" Mi Base \"; @Password=y");
  EXPECT_EQ(ModUtilCorBar::NombreBaseDatos(), "Mi Base");
  // The first occurrence is the start of a longer tag: no value there.
  ModUtilCorBar::SetLineaComando("@dbnameAux=1; @dbname=B");
  EXPECT_EQ(ModUtilCorBar::ValorLineaComando("@dbname"), "");

  env.set("ZKR_DBNAME", "  ");
  env.set("GDBNAME", "GRUPO");
  EXPECT_EQ(ModUtilCorBar::NombreBaseDatos(), "GRUPO");
  env.set("ZKR_DBNAME", "PROPIA");
  EXPECT_EQ(ModUtilCorBar::NombreBaseDatos(), "PROPIA");
  env.unset("ZKR_DBNAME");
  env.unset("GDBNAME");
  EXPECT_EQ(ModUtilCorBar::NombreBaseDatos(), "DEFAULT");
}

TEST_F(AjustesIni, WithoutAUserNameTheUserPartIsDefault) {
  for (const char* v : {"USERNAME", "USER", "LOGNAME"}) env.unset(v);
  EXPECT_EQ(ModUtilCorBar::UsuarioWindows(), "DEFAULT");
  bartest::EscribirIni("[DEFAULT_VENTASFont]\nFont=Tahoma\n");
  ModUtilCorBar::SetLineaComando("@dbname=ventas;");
  EXPECT_EQ(ModUtilCorBar::FuenteTitulos(), "Tahoma");
}

TEST_F(AjustesIni, CaptionFontAndSystemFolder) {
  env.set("USERNAME", "ana");
  ModUtilCorBar::SetLineaComando("@dbname=ventas;");
  EXPECT_EQ(ModUtilCorBar::FuenteTitulos(), "Segoe UI");
  bartest::EscribirIni("[ANA_VENTASFont]\nFont= Tahoma \n[VeskGestion]\nPathSistema=/opt/vesk\n");
  EXPECT_EQ(ModUtilCorBar::FuenteTitulos(), "Tahoma");
  EXPECT_EQ(ModUtilCorBar::CarpetaIconosSistema(), "/opt/vesk/img_menu/");
  bartest::EscribirIni("[VeskGestion]\nPathSistema=\n");
  EXPECT_EQ(ModUtilCorBar::CarpetaIconosSistema(), vb::App::Path() + "/img_menu/");

  UtilCor bar;
  EXPECT_EQ(bar.CaptionFontName(), "Segoe UI");
  EXPECT_EQ(bar.ImageFolder(), vb::App::Path() + "/img_menu/");
}
