#include "commandbar/EstiloBarra.h"

#include "CommandBarTestSupport.h"

using namespace commandbar;
using EstiloBarra::RGB;

namespace {

struct Tema {
  int pedido;
  int estilo;
  long normal, activo, barra;
};

class Temas : public bartest::BarTest, public ::testing::WithParamInterface<Tema> {};

}  // namespace

TEST_P(Temas, ApplyColorStyleSetsTheThreeColoursAndTheBackground) {
  const Tema t = GetParam();
  UtilCor bar;
  bar.ApplyColorStyle(t.pedido);
  EXPECT_EQ(bar.Theme(), t.estilo);
  EXPECT_EQ(bar.NormalBackColor(), t.normal);
  EXPECT_EQ(bar.ActiveBackColor(), t.activo);
  EXPECT_EQ(bar.ActiveBarColor(), t.barra);
  EXPECT_EQ(bar.BackColor(), t.normal);
  EXPECT_EQ(bar.FillerColor(), EstiloBarra::ShadeColor(t.normal, 28));
}

INSTANTIATE_TEST_SUITE_P(
    CincoEstilos, Temas,
    ::testing::Values(Tema{1, 1, RGB(96, 138, 204), RGB(20, 78, 170), RGB(170, 205, 245)},
                      Tema{2, 2, RGB(42, 42, 42), RGB(59, 59, 59), RGB(204, 204, 204)},
                      Tema{3, 3, RGB(160, 155, 135), RGB(130, 125, 105), RGB(70, 70, 70)},
                      Tema{4, 4, RGB(135, 133, 150), RGB(105, 103, 125), RGB(35, 75, 150)},
                      Tema{5, 5, RGB(122, 122, 122), RGB(88, 88, 88), RGB(212, 212, 212)},
                      Tema{0, 2, RGB(42, 42, 42), RGB(59, 59, 59), RGB(204, 204, 204)},
                      Tema{6, 2, RGB(42, 42, 42), RGB(59, 59, 59), RGB(204, 204, 204)},
                      Tema{-3, 2, RGB(42, 42, 42), RGB(59, 59, 59), RGB(204, 204, 204)}));

TEST(EstiloBarra, ShadingAndLightness) {
  EXPECT_EQ(EstiloBarra::ShadeColor(RGB(250, 10, 128), 28), RGB(255, 38, 156));
  EXPECT_EQ(EstiloBarra::ShadeColor(RGB(250, 10, 128), -20), RGB(230, 0, 108));
  EXPECT_FALSE(EstiloBarra::IsLightColor(RGB(204, 204, 204)));
  EXPECT_TRUE(EstiloBarra::IsLightColor(RGB(212, 212, 212)));
}

using EstiloTest = bartest::BarTest;

TEST_F(EstiloTest, LightColoursGiveWayToTheStyleInTheCaptionsOnlyLook) {
  UtilCor bar;
  bartest::Medir(bar, 200, 100);
  bar.ApplyColorStyle(4);
  bar.setNormalBackColor(RGB(255, 255, 255));
  bar.setSoloTitulo(true);
  bar.SetActive("GRABAR");
  EXPECT_EQ(bar.BackColor(), RGB(135, 133, 150));
  EXPECT_EQ(bar.Partes(6).LblText.backColor, RGB(105, 103, 125));
  EXPECT_EQ(bar.Partes(0).LblText.backColor, RGB(135, 133, 150));
}

TEST_F(EstiloTest, TheCompactLook) {
  UtilCor bar;
  bar.ApplyColorStyle(3);
  bar.AplicarEstiloVSCode(false, 24);
  EXPECT_TRUE(bar.EstiloVSCode());
  EXPECT_EQ(bar.ItemHeight(), 600.0f);
  EXPECT_EQ(bar.IconPx(), 42);
  EXPECT_EQ(bar.IconSize(), 630.0f);
  EXPECT_FALSE(bar.ShowCaptions());
  EXPECT_EQ(bar.NormalBackColor(), RGB(52, 52, 52));
  EXPECT_EQ(bar.ActiveBackColor(), RGB(74, 74, 74));
  EXPECT_EQ(bar.ActiveBarColor(), RGB(255, 255, 255));
  EXPECT_EQ(bar.Estilo(), 3);
  bar.AplicarEstiloVSCode(true, 24);
  EXPECT_EQ(bar.ItemHeight(), 520.0f);
}

// Each state of an item is told apart by its colours alone.
TEST_F(EstiloTest, ItemStatesPaintTheirColours) {
  UtilCor bar;
  bartest::Medir(bar, 80, 600);
  bar.ApplyColorStyle(2);
  bartest::Mover(&bar, bartest::Centro(bar, 1));  // hover BORRAR
  bar.SetActive("GRABAR");
  bar.SetItemEnabled("CERRAR", false);
  EXPECT_EQ(bar.Partes(0).PicItem.backColor, RGB(42, 42, 42));
  EXPECT_EQ(bar.Partes(0).LblText.foreColor, RGB(255, 255, 255));
  EXPECT_EQ(bar.Partes(1).PicItem.backColor, RGB(59, 59, 59));
  EXPECT_EQ(bar.Partes(6).PicItem.backColor, RGB(59, 59, 59));
  EXPECT_EQ(bar.Partes(6).LblText.foreColor, RGB(250, 250, 250));
  EXPECT_EQ(bar.Partes(7).PicItem.backColor, RGB(36, 36, 36));
  EXPECT_EQ(bar.Partes(7).LblText.foreColor, RGB(138, 138, 138));

  bar.ApplyColorStyle(5);  // hover keeps the normal colour, active is darker
  EXPECT_EQ(bar.Partes(1).PicItem.backColor, RGB(122, 122, 122));
  EXPECT_EQ(bar.Partes(6).PicItem.backColor, RGB(102, 102, 102));

  bar.setEnabled(false);  // a disabled bar paints every item disabled
  EXPECT_EQ(bar.Partes(0).PicItem.backColor, RGB(116, 116, 116));
  EXPECT_EQ(bar.HoverIndex(), -1);
}
