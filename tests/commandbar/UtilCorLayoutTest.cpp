#include "CommandBarTestSupport.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>
#include <functional>
#include <vector>

using namespace commandbar;

namespace {

struct Teja {
  int slot;
  double x, y;
};

struct CasoLayout {
  const char* nombre;
  int anchoPx, altoPx;
  std::function<void(UtilCor&)> preparar;
  std::vector<Teja> tejas;  // every visible item, in order
  QRectF relleno;
};

class Disposicion : public bartest::BarTest, public ::testing::WithParamInterface<CasoLayout> {};

std::vector<Teja> columna(std::vector<int> ranuras, double y0, double paso, double extraDesde = 1e9, double extra = 0) {
  std::vector<Teja> t;
  for (size_t k = 0; k < ranuras.size(); ++k) t.push_back({ranuras[k], 120, y0 + k * paso + (ranuras[k] >= extraDesde ? extra : 0)});
  return t;
}

std::vector<Teja> fila(std::vector<int> ranuras, double x0, double paso) {
  std::vector<Teja> t;
  for (size_t k = 0; k < ranuras.size(); ++k) t.push_back({ranuras[k], x0 + k * paso, -50});
  return t;
}

const std::vector<int> kVisibles = {0, 1, 2, 3, 5, 6, 7};
void sinAjustes(UtilCor&) {}

}  // namespace

TEST_P(Disposicion, PlacesTheTilesInTwips) {
  const CasoLayout c = GetParam();
  UtilCor bar;
  bartest::Medir(bar, c.anchoPx, c.altoPx);
  c.preparar(bar);
  std::vector<int> shown;
  for (int i = 0; i < bar.ItemCount(); ++i)
    if (bar.Partes(i).PicItem.visible) shown.push_back(i);
  std::vector<int> expected;
  for (const Teja& t : c.tejas) expected.push_back(t.slot);
  EXPECT_EQ(shown, expected);
  for (const Teja& t : c.tejas) {
    const QRectF r = bar.Partes(t.slot).PicItem.rect;
    EXPECT_EQ(r, QRectF(t.x, t.y, 840, bar.ItemHeight())) << "slot " << t.slot;
    // Without an icon file the caption covers the tile.
    EXPECT_EQ(bar.Partes(t.slot).LblText.rect, r);
    EXPECT_TRUE(bar.Partes(t.slot).LblText.visible);
  }
  for (int i = bar.ItemCount(); i <= bar.PartsBound(); ++i) EXPECT_FALSE(bar.Partes(i).LblText.visible) << i;
  EXPECT_EQ(bar.Relleno(), c.relleno);
}

INSTANTIATE_TEST_SUITE_P(
    Arreglos, Disposicion,
    ::testing::Values(
        // 1200 x 9000: room (9000-60-90-7*600-7*400)/6 leaves the 20-twip gap.
        CasoLayout{"Vertical", 80, 600, sinAjustes, columna(kVisibles, 90, 600 + 420), QRectF(1020, 0, 180, 9000)},
        CasoLayout{"VerticalSinTitulos", 68, 600, [](UtilCor& b) { b.setShowCaptions(false); },
                   columna(kVisibles, 90, 600), QRectF()},
        CasoLayout{"VerticalConSeparacion", 68, 600, [](UtilCor& b) { b.setItemGap(100); },
                   columna(kVisibles, 90, 600 + 520), QRectF()},
        CasoLayout{"ItemOcultoNoOcupaLugar", 68, 600, [](UtilCor& b) { b.SetItemVisible("borrar", false); },
                   columna({0, 2, 3, 5, 6, 7}, 90, 1020), QRectF()},
        CasoLayout{"GrupoDespuesDeGrabar", 68, 600,
                   [](UtilCor& b) {
                     b.setGroupGap(300);
                     b.setGroupBreakAfterTag(" grabar ");
                   },
                   columna(kVisibles, 90, 1020, 7, 300), QRectF()},
        CasoLayout{"GrupoSinEtiqueta", 68, 600, [](UtilCor& b) { b.setGroupGap(300); },
                   columna(kVisibles, 90, 1020), QRectF()},
        // Inner height 3000, four tiles of 600: the gap shrinks to 0 and the
        // last tile runs past the bottom edge.
        CasoLayout{"VerticalApretado", 68, 200,
                   [](UtilCor& b) {
                     b.ClearItems();
                     for (const char* k : {"A", "B", "C", "D"}) b.AddItem(k, k, "");
                   },
                   columna({0, 1, 2, 3}, 90, 1000), QRectF()},
        CasoLayout{"Horizontal", 534, 100, sinAjustes, fila(kVisibles, 120, 960), QRectF(0, 975, 8010, 525)},
        CasoLayout{"HorizontalConSeparacion", 534, 65, [](UtilCor& b) { b.setButtonGap(-100); },
                   fila(kVisibles, 120, 860), QRectF()},
        CasoLayout{"CuadradoEsHorizontal", 134, 134, sinAjustes, fila(kVisibles, 120, 960), QRectF(0, 975, 2010, 1035)},
        CasoLayout{"HorizontalForzado", 68, 600, [](UtilCor& b) { b.setHorizontal(true); },
                   fila(kVisibles, 120, 960), QRectF(0, 975, 1020, 9000 - 975)}),
    [](const auto& info) { return std::string(info.param.nombre); });

using SoloTitulos = bartest::BarTest;

// Caption chips run left to right and wrap before the right limit.
TEST_F(SoloTitulos, ChipsWrapIntoRows) {
  UtilCor bar;
  bartest::Medir(bar, 160, 300);  // inner width 2400: right limit 2310
  bar.setSoloTitulo(true);
  const double R = 300, M = 2310;
  double x = 90, y = 45;
  for (int i : kVisibles) {
    const PartesItem& p = bar.Partes(i);
    EXPECT_FALSE(p.PicItem.visible);
    EXPECT_FALSE(p.ImgIcon.visible);
    EXPECT_FALSE(p.LblBadge.visible);
    ASSERT_TRUE(p.LblText.visible) << i;
    const double C = p.LblText.rect.width();
    EXPECT_GE(C, 780);
    if (x > 90 && x + C > M) {
      x = 90;
      y += R + 30;
    }
    EXPECT_EQ(p.LblText.rect, QRectF(x, y, C, R)) << "slot " << i;
    EXPECT_FALSE(p.LblText.text.contains(u' '));  // blanks become no-break spaces
    x += C + 90;
  }
  EXPECT_GT(y, 45) << "seven chips in 2400 twips take more than one row";
  EXPECT_FALSE(bar.Partes(4).LblText.visible);

  // A chip wider than the limit is cut so that it fits its row.
  bar.ClearItems();
  bar.AddItem("LARGO", "Una leyenda demasiado larga para esta barra tan angosta", "");
  const PartesItem& p = bar.Partes(0);
  EXPECT_EQ(p.LblText.rect, QRectF(90, 45, M - 90, R));
  EXPECT_TRUE(p.LblText.text.endsWith("..."));
}

TEST_F(SoloTitulos, RowHeightFollowsTheItemHeight) {
  UtilCor bar;
  bartest::Medir(bar, 400, 200);
  bar.setSoloTitulo(true);
  bar.setItemHeight(1000);
  EXPECT_EQ(bar.Partes(0).LblText.rect.height(), 420);
  bar.setItemHeight(480);
  EXPECT_EQ(bar.Partes(0).LblText.rect.height(), 255);
}

using Titulos = bartest::BarTest;

TEST_F(Titulos, FitCaptionShortensWithDots) {
  UtilCor bar;
  const QString full = "Unidad de Negocio";
  const QString fitted = bar.FitCaption(0, full, 500);
  ASSERT_TRUE(fitted.endsWith("..."));
  const QString prefix = fitted.chopped(3);
  EXPECT_TRUE(full.startsWith(prefix));
  EXPECT_FALSE(prefix.isEmpty());
  // The longest prefix that fits: one more character does not.
  EXPECT_NE(bar.FitCaption(0, full.left(prefix.size() + 1) + "...", 500), full.left(prefix.size() + 1) + "...");
  EXPECT_EQ(bar.FitCaption(0, full, 15), "...");
  EXPECT_EQ(bar.FitCaption(0, "  Caja\r\n  ", 5000), "Caja  ");  // line ends become blanks after trimming
  EXPECT_EQ(bar.FitCaption(0, "  ", 5000), "");
}

TEST_F(Titulos, CaptionLimitsAndEmptyBar) {
  UtilCor bar;
  bartest::Medir(bar, 68, 600);
  bar.ClearItems();
  for (int i = 0; i <= bar.PartsBound(); ++i) {
    EXPECT_FALSE(bar.Partes(i).PicItem.visible);
    EXPECT_FALSE(bar.Partes(i).LblText.visible);
  }
  EXPECT_EQ(bar.ItemCount(), 0);
  EXPECT_EQ(bar.SlotAt(bartest::Pixel({500, 300})), -1);
}

// A caption over its tile (an item with neither icon file nor standard key)
// breaks between words over the lines the tile holds before it is cut.
TEST_F(Titulos, CaptionOverTheTileWrapsBeforeItIsCut) {
  struct Caso {
    const char* nombre;
    std::function<void(UtilCor&)> preparar;
    QString caption;
    bool entero;  // reads whole
  };
  const std::vector<Caso> casos = {
      {"BarraDeMaestro", [](UtilCor& b) { b.LoadMasterWindowItems(); }, "Carga Rapida", true},
      {"AltoDeDiseno", [](UtilCor& b) { b.setHorizontal(true); }, "Carga Rapida", true},
      {"Vertical", [](UtilCor& b) { b.setHorizontal(false); b.setItemHeight(600); }, "Carga Rapida", true},
      {"DemasiadoLarga", [](UtilCor& b) { b.LoadMasterWindowItems(); },
       "Una leyenda demasiado larga para esta barra", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    UtilCor bar;
    bartest::Medir(bar, 1060, 65);
    c.preparar(bar);
    bar.setAutoOrientacion(false);
    ASSERT_TRUE(bar.AddItem("EXTRA", c.caption, ""));
    const int slot = bar.ItemCount() - 1;
    const PartesItem& p = bar.Partes(slot);
    ASSERT_TRUE(p.LblText.visible);
    ASSERT_TRUE(p.captionWrap);
    ASSERT_EQ(p.LblText.rect, p.PicItem.rect);
    const QStringList lines = p.LblText.text.split('\n');
    QString read = lines.join(' ');
    read.replace(QChar(0x00A0), ' ');
    if (c.entero) {
      EXPECT_EQ(read, c.caption);
    } else {
      EXPECT_TRUE(read.endsWith("...")) << read.toStdString();
      EXPECT_TRUE(c.caption.startsWith(read.chopped(3))) << read.toStdString();
    }
    // Each line fits the caption's width, and all of them its height.
    for (const QString& line : lines) {
      EXPECT_FALSE(line.contains(' '));
      EXPECT_EQ(bar.FitCaption(slot, line, p.LblText.rect.width() - 20), line);
    }
    QFont font(bar.CaptionFontName());
    font.setPointSizeF(p.captionPoints);
    EXPECT_LE(lines.size() * QFontMetricsF(font, &bar).lineSpacing() * 15, p.LblText.rect.height());
  }
}

// A caption that fits one line stays as it is; one word too wide for the
// tile is cut with "..." on its one line.
TEST_F(Titulos, CaptionOverTheTileOnOneLine) {
  UtilCor bar;
  bartest::Medir(bar, 1060, 65);
  bar.LoadMasterWindowItems();
  EXPECT_EQ(bar.Partes(2).LblText.text, "Reporte");
  bar.AddItem("EXTRA", "Supercalifragilistico", "");
  const PartesItem& p = bar.Partes(bar.ItemCount() - 1);
  EXPECT_FALSE(p.LblText.text.contains('\n'));
  EXPECT_TRUE(p.LblText.text.endsWith("..."));
  EXPECT_TRUE(QString("Supercalifragilistico").startsWith(p.LblText.text.chopped(3)));
}
