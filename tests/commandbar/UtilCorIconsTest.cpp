#include "CommandBarTestSupport.h"

#include "platform/ui/VbColor.h"

#include <QImage>
#include <QPixmap>
#include <functional>

using namespace commandbar;

namespace {

QString programa(const QString& sub = {}) {
  return sub.isEmpty() ? vb::App::Path() + "/" : vb::App::Path() + "/" + sub + "/";
}

void png(const QString& folder, const QString& name, QColor color = Qt::red) {
  QDir().mkpath(folder);
  QImage img(64, 64, QImage::Format_ARGB32);
  img.fill(color);
  ASSERT_TRUE(img.save(folder + name));
}

struct CasoCarpeta {
  const char* nombre;
  std::vector<const char*> carpetas;  // under the program folder; "." is the folder itself
  const char* esperada;
};

class BusquedaDeIconos : public bartest::BarTest, public ::testing::WithParamInterface<CasoCarpeta> {};

}  // namespace

TEST_P(BusquedaDeIconos, TakesTheFirstFolderThatExists) {
  const CasoCarpeta c = GetParam();
  for (const char* sub : c.carpetas) png(programa(QString::fromLatin1(sub) == "." ? "" : sub), "NUEVO.png");
  UtilCor bar;
  bar.setImageFolder("/no/existe");
  EXPECT_EQ(bar.ImageFolder(), "/no/existe/");
  const QString esperada = QString::fromLatin1(c.esperada) == "." ? programa() : programa(c.esperada);
  EXPECT_EQ(bar.Item(0).IconFile, esperada + "NUEVO.png");
  EXPECT_TRUE(bar.Item(0).HasIconFile);
}

INSTANTIATE_TEST_SUITE_P(
    Orden, BusquedaDeIconos,
    ::testing::Values(CasoCarpeta{"ImgMenu", {"img_menu", "imagenes/img_menu", "images/img_menu", "."}, "img_menu"},
                      CasoCarpeta{"Imagenes", {"imagenes/img_menu", "images/img_menu", "."}, "imagenes/img_menu"},
                      CasoCarpeta{"Images", {"images/img_menu", "."}, "images/img_menu"},
                      CasoCarpeta{"LaCarpetaDelPrograma", {"."}, "."}),
    [](const auto& info) { return std::string(info.param.nombre); });

using Iconos = bartest::BarTest;

TEST_F(Iconos, TheConfiguredFolderAndTheModuleFolderComeFirst) {
  png(programa("img_menu"), "NUEVO.png");
  png(programa("propia"), "NUEVO.png");
  png(programa("modulo/img_menu"), "NUEVO.png");
  UtilCor bar;  // the system folder's img_menu by default
  EXPECT_EQ(bar.Item(0).IconFile, programa("img_menu") + "NUEVO.png");
  bar.LoadIconsFromFolder(programa("propia").chopped(1));
  EXPECT_EQ(bar.ImageFolder(), programa("propia"));
  EXPECT_EQ(bar.Item(0).IconFile, programa("propia") + "NUEVO.png");

  UtilCor::SetCarpetaModulo(programa("modulo"));
  bar.LoadIconsFromFolder("   ");
  EXPECT_EQ(bar.ImageFolder(), "");
  EXPECT_EQ(bar.Item(0).IconFile, programa("modulo/img_menu") + "NUEVO.png");
}

TEST_F(Iconos, TheBarCarriesItsOwnIcons) {
  UtilCor::SetCarpetaModulo(":/commandbar/");
  UtilCor bar;
  for (int i = 0; i < 19; ++i) {
    const BarItem& it = bar.Item(i);
    EXPECT_EQ(it.IconFile, ":/commandbar/img_menu/" + it.Key + ".png");
    EXPECT_FALSE(QImage(it.IconFile).isNull()) << it.Key.toStdString();
  }
}

TEST_F(Iconos, EachStateDrawsItsFile) {
  const QString dir = programa("img_menu");
  png(dir, "NUEVO.png");
  png(dir, "BORRAR.png");
  png(dir, "BORRAR_dis.png");
  png(dir, "REPORTE.png");
  png(dir, "REPORTE_over.png");
  png(dir, "REPORTE_dis.png");
  UtilCor bar;
  bartest::Medir(bar, 80, 600);
  auto estado = [&](int slot) { return bar.IconFileForState(slot).mid(dir.size()); };

  bar.SetItemEnabled("NUEVO", false);
  bar.SetActive("BORRAR");
  EXPECT_EQ(estado(0), "NUEVO.png");
  EXPECT_EQ(estado(1), "BORRAR.png");
  bar.SetItemEnabled("BORRAR", false);
  EXPECT_EQ(estado(1), "BORRAR_dis.png");

  EXPECT_EQ(estado(2), "REPORTE.png");
  bartest::Mover(&bar, bartest::Centro(bar, 2));
  EXPECT_EQ(estado(2), "REPORTE_over.png");
  bar.setEnabled(false);  // a disabled bar draws the disabled file of an enabled item
  EXPECT_EQ(estado(2), "REPORTE_dis.png");
  bar.setEnabled(true);
  bar.SetActive("REPORTE");
  EXPECT_EQ(estado(2), "REPORTE_over.png");

  // The active item of a disabled bar without a disabled file: the plain one.
  png(dir, "GRABAR_over.png");
  png(dir, "GRABAR.png");
  bar.RefreshIcons();
  bar.SetActive("GRABAR");
  EXPECT_EQ(estado(6), "GRABAR_over.png");
  bar.setEnabled(false);
  EXPECT_EQ(bar.ActiveIndex(), 6);
  EXPECT_EQ(estado(6), "GRABAR.png");
}

TEST_F(Iconos, FileNamesUseTheKeyInUpperCaseBlanksIncluded) {
  png(programa("img_menu"), "UNIDAD DE NEGOCIO.png");
  png(programa("img_menu"), "cliente.png");
  UtilCor bar;
  bar.AddItem("unidad de negocio", "Unidad", "");
  bar.AddItem("cliente", "Cliente", "");
  EXPECT_EQ(bar.Item(bar.ItemCount() - 1).Key, "unidad de negocio");
  EXPECT_TRUE(bar.Item(bar.ItemCount() - 1).HasIconFile);
  EXPECT_FALSE(bar.Item(8).HasIconFile);  // "cliente.png" is not "CLIENTE.png"
}

// With an icon file the caption goes under the tile; the icon is drawn
// shrunk to IconPx and centred on the tile.
TEST_F(Iconos, IconTilesDrawThePictureAndCaptionBelow) {
  png(programa("img_menu"), "NUEVO.png", Qt::red);
  png(programa("img_menu"), "NUEVO_dis.png", Qt::blue);
  UtilCor bar;
  bartest::Medir(bar, 80, 600);
  const PartesItem& p = bar.Partes(0);
  const QRectF tile = p.PicItem.rect;
  EXPECT_TRUE(p.ImgIcon.visible);
  EXPECT_EQ(p.ImgIcon.rect, tile);
  EXPECT_EQ(p.LblText.rect.top(), tile.bottom() + 10);
  EXPECT_EQ(p.LblText.rect.width(), tile.width());
  EXPECT_GE(p.LblText.rect.height(), 400);
  EXPECT_TRUE(p.LblText.visible);

  const QPoint centre = (tile.center() / 15).toPoint();
  const QPoint corner = ((tile.topLeft() + QPointF(30, 30)) / 15).toPoint();  // outside the 32-pixel icon
  QImage shot = bar.grab().toImage();
  EXPECT_EQ(shot.pixelColor(centre), QColor(Qt::red));
  EXPECT_EQ(shot.pixelColor(corner), ui::ColorFromVb(bar.NormalBackColor()));
  bar.SetItemEnabled("NUEVO", false);
  shot = bar.grab().toImage();
  EXPECT_EQ(shot.pixelColor(centre), QColor(Qt::blue));

  bar.setShowCaptions(false);
  EXPECT_FALSE(bar.Partes(0).LblText.visible);
}

TEST_F(Iconos, MissingOrBrokenIconsDrawTheTileAlone) {
  const QString dir = programa("img_menu");
  QDir().mkpath(dir);
  QFile broken(dir + "BORRAR.png");
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("no es un png");
  broken.close();
  png(dir, "REPORTE.png");
  UtilCor bar;
  bartest::Medir(bar, 80, 600);
  EXPECT_FALSE(bar.Item(0).HasIconFile);  // no file: the caption covers the tile
  EXPECT_EQ(bar.Partes(0).LblText.rect, bar.Partes(0).PicItem.rect);
  EXPECT_TRUE(bar.Item(1).HasIconFile);   // a file, but no picture in it
  QFile::remove(dir + "REPORTE.png");     // gone after the refresh
  const QImage shot = bar.grab().toImage();
  for (int slot : {1, 2}) {
    const QPoint centre = (bar.Partes(slot).PicItem.rect.center() / 15).toPoint();
    EXPECT_EQ(shot.pixelColor(centre), ui::ColorFromVb(bar.NormalBackColor())) << slot;
  }
}
