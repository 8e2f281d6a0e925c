#include "UtilCor.h"

#include "commandbar/EstiloBarra.h"
#include "commandbar/ItemsEstandar.h"
#include "commandbar/ModUtilCorBar.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/Twips.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <type_traits>
#include <utility>

namespace commandbar {

namespace {

// Built-in icons of the bar, embedded at build time (see CMakeLists.txt).
QString& carpetaModulo() {
  static QString carpeta = QStringLiteral(":/commandbar/");
  return carpeta;
}

QString claveNormal(const QString& key) { return vb::UCase(vb::Trim(key)); }

// The designed look of the first slot, which every new slot copies.
PartesItem partesDeDiseno() {
  PartesItem p;
  p.PicItem.rect = QRectF(0, 0, 840, 720);
  p.PicItem.backColor = 0x343434;
  p.ImgIcon.rect = QRectF(0, 0, 345, 555);
  p.LblText.rect = QRectF(0, 0, 840, 400);
  p.LblText.text = QStringLiteral("Nuevo");
  p.LblText.foreColor = 0xDADADA;
  p.LblBadge.rect = QRectF(0, 0, 210, 210);
  p.LblBadge.text = QStringLiteral("1");
  p.LblBadge.backColor = 0xD77800;
  p.LblBadge.foreColor = 0xFFFFFF;
  p.LblBar.rect = QRectF(0, 0, 45, 720);
  p.LblBar.backColor = 0xF2A23A;
  p.captionPoints = 7.5;  // the control's default font size
  return p;
}

}  // namespace

UtilCor::UtilCor(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  parts_.push_back(partesDeDiseno());
  // The control's initialisation.
  EnsureCapacity(18);
  LoadItemParts(slotBound_);
  CaptureDefaultPictures();
  ApplyCaptionFont();
  LayoutBar();
  // A bar made in code behaves as a saved design without entries.
  ReadProperties(ui::PropertyBag());
}

UtilCor::~UtilCor() = default;

void UtilCor::SetCarpetaModulo(const QString& carpeta) { carpetaModulo() = carpeta; }
QString UtilCor::CarpetaModulo() { return carpetaModulo(); }

// ---------------------------------------------------------------- item table

void UtilCor::EnsureCapacity(int slot) {
  if (slot < 0) return;
  if (slotBound_ <= 0) {
    const int bound = std::max(18, slot);
    items_.assign(size_t(bound) + 1, BarItem());
    slotBound_ = bound;
    LoadItemParts(bound);
    for (int i = 0; i <= bound; ++i) ResetItem(i);
    return;
  }
  if (slot <= slotBound_) return;
  const int old = slotBound_;
  long bound = slotBound_;
  while (bound < slot) {
    bound = bound * 2 + 1;
    if (bound > 32767) vb::Raise(vb::errOverflow);
  }
  items_.resize(size_t(bound) + 1);
  slotBound_ = int(bound);
  LoadItemParts(slotBound_);
  for (int i = old + 1; i <= slotBound_; ++i) ResetItem(i);
}

void UtilCor::LoadItemParts(int n) {
  if (n < 0) n = 18;
  if (n < partsBound_) return;
  while (int(parts_.size()) <= n) parts_.push_back(parts_.front());
  for (int i = 0; i <= n; ++i) {
    PartesItem& p = parts_[size_t(i)];
    p.PicItem.visible = false;
    p.borderSingle = false;
    p.LblBar.visible = false;
    p.captionWrap = false;
    p.LblText.visible = false;
    p.LblBadge.visible = false;
    p.ImgIcon.visible = false;
  }
  if (baseCaptionSize_ <= 0) baseCaptionSize_ = parts_[0].captionPoints;
  partsBound_ = n;
}

void UtilCor::ResetItem(int slot) {
  if (slot < 0 || slot > slotBound_) return;
  items_[size_t(slot)] = BarItem();
}

int UtilCor::FindItemIndex(const QString& key) const {
  const QString k = claveNormal(key);
  if (k.isEmpty()) return -1;
  for (int i = 0; i < itemCount_; ++i)
    if (vb::UCase(items_[size_t(i)].Key) == k) return i;
  return -1;
}

bool UtilCor::IsItemUsable(const QString& key) const {
  const int i = FindItemIndex(key);
  return i >= 0 && items_[size_t(i)].Visible && items_[size_t(i)].Enabled;
}

void UtilCor::EnsureItems() {
  if (itemCount_ <= 0) LoadDefaultItems();
}

// Where a slot's checkable and checked flags live: the bar's own properties
// for the printer and share items, the item itself otherwise. Null for a
// slot that holds no item.
template <class Self>
auto UtilCor::MarcaDe(Self& self, int slot) {
  using Flag = std::conditional_t<std::is_const_v<Self>, const bool, bool>;
  std::pair<Flag*, Flag*> flags{nullptr, nullptr};
  if (slot < 0 || slot >= self.itemCount_) return flags;
  auto& item = self.items_[size_t(slot)];
  const QString k = claveNormal(item.Key);
  if (k == QLatin1String("IMPRESORA")) return std::pair<Flag*, Flag*>{&self.impresoraCheckable_, &self.impresoraChecked_};
  if (k == QLatin1String("COMPARTIR")) return std::pair<Flag*, Flag*>{&self.compartirCheckable_, &self.compartirChecked_};
  return std::pair<Flag*, Flag*>{&item.Checkable, &item.Checked};
}

bool UtilCor::CheckableAt(int slot) const {
  const auto flags = MarcaDe(*this, slot);
  return flags.first && *flags.first;
}

bool UtilCor::CheckedAt(int slot) const {
  const auto flags = MarcaDe(*this, slot);
  return flags.second && *flags.second;
}

void UtilCor::SetCheckedAt(int slot, bool state) {
  if (const auto flags = MarcaDe(*this, slot); flags.second) *flags.second = state;
}

void UtilCor::CaptureDefaultPictures() {
  if (picturesCaptured_) return;
  defaultPictures_.assign(ItemsEstandar::kCantidad, QImage());
  for (int k = 0; k < ItemsEstandar::kCantidad && k < int(parts_.size()); ++k)
    defaultPictures_[size_t(k)] = parts_[size_t(k)].picture;
  picturesCaptured_ = true;
}

void UtilCor::ApplyDefaultPicture(int slot, const QString& key) {
  if (slot < 0 || slot > slotBound_) return;
  CaptureDefaultPictures();
  const int index = ItemsEstandar::StandardIndex(key);
  if (index >= 0) parts_[size_t(slot)].picture = defaultPictures_[size_t(index)];
}

void UtilCor::ApplyCaptionFont() {
  captionFontName_ = ModUtilCorBar::FuenteTitulos();
}

// ---------------------------------------------------------------- styles

void UtilCor::ApplyColorStyle(int nStyle) {
  estilo_ = EstiloBarra::ClampStyle(nStyle);
  const ColoresEstilo c = EstiloBarra::Colores(estilo_);
  normalBackColor_ = c.NormalBackColor;
  activeBackColor_ = c.ActiveBackColor;
  activeBarColor_ = c.ActiveBarColor;
  backColor_ = EffectiveNormalBackColor();
  LayoutBar();
}

void UtilCor::AplicarEstiloVSCode(bool MostrarTitulos, int /*TamIconoPx: the compact look keeps 42*/) {
  estiloVSCode_ = true;
  horizontal_ = false;
  showCaptions_ = MostrarTitulos;
  iconPx_ = 42;
  iconSize_ = float(ui::PixelsToTwips(42));
  itemHeight_ = MostrarTitulos ? 520 : 600;
  itemGap_ = 0;
  const ColoresEstilo c = EstiloBarra::ColoresCompactos();
  normalBackColor_ = c.NormalBackColor;
  activeBackColor_ = c.ActiveBackColor;
  activeBarColor_ = c.ActiveBarColor;
  LayoutBar();
}

long UtilCor::EffectiveNormalBackColor() const {
  if (soloTitulo_ && EstiloBarra::IsLightColor(normalBackColor_)) return EstiloBarra::StyleBaseColor(estilo_);
  return normalBackColor_;
}

long UtilCor::EffectiveActiveBackColor() const {
  if (soloTitulo_ &&
      (EstiloBarra::IsLightColor(normalBackColor_) || EstiloBarra::IsLightColor(activeBackColor_)))
    return EstiloBarra::StyleActiveColor(estilo_);
  return activeBackColor_;
}

long UtilCor::FillerColor() const { return EstiloBarra::ShadeColor(EffectiveNormalBackColor(), 28); }

// ---------------------------------------------------------------- item sets

void UtilCor::ClearItems() {
  for (int i = 0; i <= slotBound_; ++i) ResetItem(i);
  itemCount_ = 0;
  activeIndex_ = -1;
  hoverIndex_ = -1;
  LayoutBar();
}

void UtilCor::AddStandardItem(const QString& key, const QString& caption, const QString& toolTip) {
  EnsureCapacity(itemCount_);
  const int slot = itemCount_++;
  PartesItem& p = parts_[size_t(slot)];
  // A memo written by the report set does not rename the standard items.
  const QString memo = reportSetLoaded_ ? QString() : vb::Trim(p.tag);
  BarItem& it = items_[size_t(slot)];
  it.Key = key;
  it.Caption = memo.isEmpty() ? caption : memo;
  it.ToolTip = toolTip;
  it.Visible = ItemsEstandar::IsVisibleByDefault(key);
  it.Enabled = true;
  it.BadgeCount = 0;
  p.tag = caption;
}

void UtilCor::LoadDefaultItems() {
  ClearItems();
  for (int i = 0; i < ItemsEstandar::kCantidad; ++i) {
    const ItemEstandar& e = ItemsEstandar::Estandar(i);
    AddStandardItem(QString::fromLatin1(e.key), QString::fromLatin1(e.caption), QString::fromLatin1(e.toolTip));
  }
  reportSetLoaded_ = false;
  activeIndex_ = -1;
  LayoutBar();
}

void UtilCor::LoadMasterWindowItems() {
  LoadDefaultItems();
  for (const char* clave : {"NUEVO", "BORRAR", "REPORTE", "CONSULTAR", "CANCELAR", "GRABAR", "CERRAR"}) {
    SetItemVisible(QLatin1String(clave), true);
    SetItemEnabled(QLatin1String(clave), true);
  }
  SetItemVisible(QStringLiteral("PLANILLA"), false);
  for (const char* clave : {"CLIENTE", "PEDIDO", "REMITO", "CAJERO", "CAJA", "UNIDADNEGOCIO", "IMPORTAR",
                            "PROCESARIA", "PANTALLA", "IMPRESORA", "COMPARTIR", "AJUSTES", "CAMBIAR", "CHANGE",
                            "CAUS"})
    SetItemVisible(QLatin1String(clave), false);
  setHorizontal(true);
  setItemHeight(600);
  setNormalBackColor(2763306);   // RGB 42, 42, 42
  setActiveBackColor(3881787);   // RGB 59, 59, 59
  setActiveBarColor(13421772);   // RGB 204, 204, 204
}

void UtilCor::LoadDefaultItemsReportes() {
  CaptureDefaultPictures();
  for (int i = 0; i <= slotBound_; ++i) {
    ResetItem(i);
    if (i >= ItemsEstandar::kCantidadReportes) continue;
    const ItemEstandar& e = ItemsEstandar::Reporte(i);
    BarItem& it = items_[size_t(i)];
    it.Key = QString::fromLatin1(e.key);
    it.Caption = QString::fromLatin1(e.caption);
    it.ToolTip = QString::fromLatin1(e.toolTip);
    it.Visible = true;
    it.Enabled = true;
    it.BadgeCount = 0;
    parts_[size_t(i)].picture = defaultPictures_[size_t(ItemsEstandar::StandardIndex(it.Key))];
    parts_[size_t(i)].tag = it.Caption;
  }
  reportSetLoaded_ = true;
  itemCount_ = ItemsEstandar::kCantidadReportes;
  activeIndex_ = -1;
  hoverIndex_ = -1;
  LayoutBar();
}

void UtilCor::LoadVSCodeSample() {
  ClearItems();
  AddItem(QStringLiteral("FILES"), QStringLiteral("Files"), QStringLiteral("Explorador"));
  AddItem(QStringLiteral("SEARCH"), QStringLiteral("Search"), QStringLiteral("Busqueda"));
  AddItem(QStringLiteral("GIT"), QStringLiteral("Source"), QStringLiteral("Control de codigo"));
  AddItem(QStringLiteral("RUN"), QStringLiteral("Run"), QStringLiteral("Run y debug"));
  AddItem(QStringLiteral("EXT"), QStringLiteral("Ext"), QStringLiteral("Extensiones"));
  AddItem(QStringLiteral("AI"), QStringLiteral("AI"), QStringLiteral("Asistente"));
}

// ---------------------------------------------------------------- item operations

bool UtilCor::AddItem(const QString& BTag, const QString& BCaption, const QString& BToolTip, bool bCheckable) {
  const QString key = vb::Trim(BTag);
  if (key.isEmpty()) return false;
  int slot = FindItemIndex(key);
  const bool isNew = slot < 0;
  if (isNew) {
    EnsureCapacity(itemCount_);
    slot = itemCount_++;
  }
  BarItem& it = items_[size_t(slot)];
  it.Key = key;
  ApplyDefaultPicture(slot, key);
  it.Caption = BCaption;
  it.ToolTip = vb::Trim(BToolTip).isEmpty() ? BCaption : BToolTip;
  it.Visible = true;
  if (isNew) it.Enabled = true;
  SetItemIconFiles(slot, ResolveIconFolder());
  LoadItemIcon(slot);
  LayoutBar();
  SetItemCheckable(key, bCheckable);
  return true;
}

bool UtilCor::SetItemIcon(const QString&, const QString&) { return false; }

// The badge and the attention mark change the item's look as well as its
// parts, so the item is repainted whole.
void UtilCor::SetItemBadge(const QString& BTag, long nCount) {
  const int i = FindItemIndex(BTag);
  if (i < 0) return;
  items_[size_t(i)].BadgeCount = int(std::max(0L, nCount));
  RedrawItem(i);
}

void UtilCor::SetItemAttention(const QString& BTag, bool bAttention, long nColor) {
  const int i = FindItemIndex(BTag);
  if (i < 0) return;
  items_[size_t(i)].Attention = bAttention;
  if (nColor != -1) items_[size_t(i)].AttentionColor = nColor;
  RedrawItem(i);
}

bool UtilCor::ItemAttention(const QString& BTag) const {
  const int i = FindItemIndex(BTag);
  return i >= 0 && items_[size_t(i)].Attention;
}

void UtilCor::SetItemVisible(const QString& BTag, bool bVisible) {
  const int i = FindItemIndex(BTag);
  if (i < 0 || items_[size_t(i)].Visible == bVisible) return;
  items_[size_t(i)].Visible = bVisible;
  if (!bVisible && i == activeIndex_) activeIndex_ = -1;
  LayoutBar();
}

bool UtilCor::ItemVisible(const QString& BTag) const {
  const int i = FindItemIndex(BTag);
  return i >= 0 && items_[size_t(i)].Visible;
}

void UtilCor::SetItemEnabled(const QString& BTag, bool bEnabled) {
  const int i = FindItemIndex(BTag);
  if (i < 0 || items_[size_t(i)].Enabled == bEnabled) return;
  items_[size_t(i)].Enabled = bEnabled;
  if (!bEnabled) {
    if (i == activeIndex_) activeIndex_ = -1;
    if (i == hoverIndex_) hoverIndex_ = -1;
  }
  RedrawItem(i);
}

bool UtilCor::ItemEnabled(const QString& BTag) const {
  const int i = FindItemIndex(BTag);
  return i >= 0 && items_[size_t(i)].Enabled;
}

void UtilCor::SetActive(const QString& BTag) {
  const int i = FindItemIndex(BTag);
  if (i < 0 || !items_[size_t(i)].Visible || !items_[size_t(i)].Enabled) return;
  activeIndex_ = i;
  LayoutBar();
}

void UtilCor::KeyAnalisis(int& KeyCode) {
  QString key;
  switch (KeyCode) {
    case 27:
      if (IsItemUsable(QStringLiteral("CANCELAR")))
        key = QStringLiteral("CANCELAR");
      else if (IsItemUsable(QStringLiteral("CERRAR")))
        key = QStringLiteral("CERRAR");
      break;
    case 113: key = QStringLiteral("GRABAR"); break;
    case 114: key = QStringLiteral("NUEVO"); break;
    case 115: key = QStringLiteral("REPORTE"); break;
    case 116: key = QStringLiteral("CONSULTAR"); break;
    case 117: key = QStringLiteral("PLANILLA"); break;
    case 121: key = QStringLiteral("BORRAR"); break;
    default: break;
  }
  if (key.isEmpty() || !IsItemUsable(key)) return;
  QString tag = key.toUpper();
  emit click(tag);
}

// ---------------------------------------------------------------- toggle items

void UtilCor::SetItemCheckable(const QString& BTag, bool bCheckable) {
  const int i = FindItemIndex(BTag);
  if (i < 0) return;
  const auto flags = MarcaDe(*this, i);
  *flags.first = bCheckable;
  if (!bCheckable) *flags.second = false;
  RedrawItem(i);
}

bool UtilCor::ItemCheckable(const QString& BTag) const {
  const int i = FindItemIndex(BTag);
  return i >= 0 && CheckableAt(i);
}

void UtilCor::SetItemChecked(const QString& BTag, bool bChecked) {
  const int i = FindItemIndex(BTag);
  if (i < 0 || !CheckableAt(i)) return;
  SetCheckedAt(i, bChecked);
  RedrawItem(i);
}

bool UtilCor::ItemChecked(const QString& BTag) const {
  const int i = FindItemIndex(BTag);
  return i >= 0 && CheckedAt(i);
}

void UtilCor::ActualizarBotones() {
  // Each part of the refresh goes on after a failing one: a bar with an old
  // font or icon still works, and its items stay where they were.
  vb::ErrorProtocol pasos(vb::ErrorProtocol::ignore);
  pasos.run([this] { ApplyCaptionFont(); });
  pasos.run([this] { RefreshIcons(); });
  pasos.run([this] { LayoutBar(); });
}

}  // namespace commandbar
