// The items' icon files: where they are searched and which one each state draws.
#include "UtilCor.h"

#include "commandbar/ItemsEstandar.h"
#include "commandbar/ModUtilCorBar.h"
#include "platform/vb/App.h"
#include "platform/vb/Strings.h"

#include <QFileInfo>

namespace commandbar {

namespace {

bool carpetaExiste(const QString& carpeta) {
  if (carpeta.isEmpty()) return false;
  QString sinBarra = carpeta;
  while (sinBarra.size() > 1 && (sinBarra.endsWith(u'/') || sinBarra.endsWith(u'\\'))) sinBarra.chop(1);
  return QFileInfo(sinBarra).isDir();
}

bool archivoExiste(const QString& ruta) { return QFileInfo(ruta).isFile(); }

// The first of img_menu, imagenes/img_menu and images/img_menu under a folder.
QString subcarpetaIconos(const QString& carpeta) {
  for (const char* sub : {"img_menu/", "imagenes/img_menu/", "images/img_menu/"}) {
    const QString candidata = carpeta + QLatin1String(sub);
    if (carpetaExiste(candidata)) return candidata;
  }
  return {};
}

}  // namespace

void UtilCor::LoadIconsFromFolder(const QString& zFolder) {
  imageFolder_ = ModUtilCorBar::CarpetaConBarra(zFolder);
  RefreshIcons();
}

void UtilCor::RefreshIcons() {
  pngCache_.clear();
  const QString folder = ResolveIconFolder();
  for (int i = 0; i < itemCount_; ++i) {
    SetItemIconFiles(i, folder);
    LoadItemIcon(i);
  }
  LayoutBar();
}

QString UtilCor::ResolveIconFolder() const {
  const QString configurada = ModUtilCorBar::CarpetaConBarra(imageFolder_);
  if (carpetaExiste(configurada)) return configurada;

  const QString modulo = ModUtilCorBar::CarpetaConBarra(CarpetaModulo());
  if (!modulo.isEmpty()) {
    const QString sub = subcarpetaIconos(modulo);
    if (!sub.isEmpty()) return sub;
    if (carpetaExiste(modulo)) return modulo;
  }

  const QString programa = ModUtilCorBar::CarpetaConBarra(vb::App::Path());
  const QString sub = subcarpetaIconos(programa);
  if (!sub.isEmpty()) return sub;
  if (carpetaExiste(programa)) return programa;
  return programa + QStringLiteral("img_menu/");
}

void UtilCor::SetItemIconFiles(int slot, const QString& folder) {
  BarItem& it = items_[size_t(slot)];
  const QString base = folder + vb::UCase(it.Key);
  auto siExiste = [](const QString& ruta) { return archivoExiste(ruta) ? ruta : QString(); };
  it.IconFile = siExiste(base + QStringLiteral(".png"));
  it.IconFileOver = siExiste(base + QStringLiteral("_over.png"));
  it.IconFileDisabled = siExiste(base + QStringLiteral("_dis.png"));
}

void UtilCor::LoadItemIcon(int slot) {
  if (slot < 0 || slot >= itemCount_) return;
  BarItem& it = items_[size_t(slot)];
  if (it.IconFile.isEmpty() || !archivoExiste(it.IconFile)) {
    it.HasIconFile = false;
    UseDefaultPicture(slot);
    return;
  }
  it.HasIconFile = true;
  it.IconPicture = QImage();
  parts_[size_t(slot)].picture = QImage();
}

void UtilCor::UseDefaultPicture(int slot) {
  if (slot < 0 || slot > slotBound_) return;
  CaptureDefaultPictures();
  int index = ItemsEstandar::StandardIndex(items_[size_t(slot)].Key);
  if (index < 0) index = slot;
  items_[size_t(slot)].IconPicture = QImage();
  // Only the first 19 slots carry a built-in picture; the others keep theirs.
  if (index < int(defaultPictures_.size())) parts_[size_t(slot)].picture = defaultPictures_[size_t(index)];
}

QString UtilCor::IconFileForState(int slot) const {
  if (slot < 0 || slot >= itemCount_) return {};
  const BarItem& it = items_[size_t(slot)];
  const bool usable = it.Enabled && enabled_;
  if (!it.IconFileDisabled.isEmpty() && !usable) return it.IconFileDisabled;
  if (!it.IconFileOver.isEmpty() && usable && (slot == hoverIndex_ || slot == activeIndex_))
    return it.IconFileOver;
  return it.IconFile;
}

}  // namespace commandbar
