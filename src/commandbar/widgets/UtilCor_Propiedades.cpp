// The bar's properties, their aliases and checks, and the host's saved design.
#include "UtilCor.h"

#include "commandbar/EstiloBarra.h"
#include "commandbar/ModUtilCorBar.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Math.h"
#include "platform/vb/Strings.h"

namespace commandbar {

namespace {

// Items whose states are saved with the design, in saving order: the key
// text of the saved entries when loading and when saving, and the item key.
struct EstadoGuardado {
  const char* alLeer;
  const char* alGrabar;
  const char* clave;
};
constexpr EstadoGuardado kEstados[] = {
    {"Nuevo", "Nuevo", "NUEVO"},
    {"Borrar", "Borrar", "BORRAR"},
    {"Reporte", "Reporte", "REPORTE"},
    {"Consultar", "consultar", "CONSULTAR"},
    {"Planilla", "Planilla", "PLANILLA"},
    {"Cancelar", "Cancelar", "CANCELAR"},
    {"Grabar", "Grabar", "GRABAR"},
    {"Cerrar", "Cerrar", "CERRAR"},
    {"Cliente", "Cliente", "CLIENTE"},
    {"Pedido", "Pedido", "PEDIDO"},
    {"Remito", "Remito", "REMITO"},
    {"Cajero", "Cajero", "CAJERO"},
    {"Caja", "Caja", "CAJA"},
    {"UnidadNegocio", "UnidadNegocio", "UNIDADNEGOCIO"},
    {"Importar", "Importar", "IMPORTAR"},
    {"ProcesarIA", "ProcesarIA", "PROCESARIA"},
    {"Pantalla", "Pantalla", "PANTALLA"},
    {"Impresora", "Impresora", "IMPRESORA"},
    {"Compartir", "Compartir", "COMPARTIR"},
    {"Ajustes", "Ajustes", "AJUSTES"},
    {"Cambiar", "Cambiar", "CAMBIAR"},
    {"Change", "Change", "CHANGE"},
    {"Caus", "Caus", "CAUS"},
};

constexpr long kNormalGuardado = EstiloBarra::RGB(52, 52, 52);
constexpr long kActivoGuardado = EstiloBarra::RGB(64, 64, 64);
constexpr long kBarraGuardada = EstiloBarra::RGB(255, 255, 255);

QString txt(const char* s) { return QString::fromLatin1(s); }

int pixelesDeTwips(double twips) { return int(vb::Round(twips / ui::TwipsPerPixel)); }

QVariant corto(int v) { return QVariant::fromValue<qint16>(qint16(v)); }
QVariant largo(long v) { return QVariant::fromValue<qint32>(qint32(v)); }

}  // namespace

// ---------------------------------------------------------------- item states

bool UtilCor::LeerEstadoItem(const char* key, bool enabled) {
  EnsureItems();
  return enabled ? ItemEnabled(txt(key)) : ItemVisible(txt(key));
}

void UtilCor::FijarEstadoItem(const char* key, bool enabled, const vb::Variant& v, const char* propiedad) {
  EnsureItems();
  const bool b = v.toBool();
  if (enabled)
    SetItemEnabled(txt(key), b);
  else
    SetItemVisible(txt(key), b);
  emit PropertyChanged(txt(propiedad));
}

#define KT_UTILCOR_DEFINIR(Nombre, Clave)                                                                  \
  bool UtilCor::Nombre##Enabled() { return LeerEstadoItem(Clave, true); }                                 \
  void UtilCor::set##Nombre##Enabled(const vb::Variant& v) { FijarEstadoItem(Clave, true, v, #Nombre "Enabled"); } \
  bool UtilCor::Nombre##Visible() { return LeerEstadoItem(Clave, false); }                                \
  void UtilCor::set##Nombre##Visible(const vb::Variant& v) { FijarEstadoItem(Clave, false, v, #Nombre "Visible"); }
KT_UTILCOR_ESTADOS(KT_UTILCOR_DEFINIR)
#undef KT_UTILCOR_DEFINIR

// ---------------------------------------------------------------- layout, look and context

// Every setter that moves or repaints items ends here.
void UtilCor::Cambiado(const char* nombre) {
  LayoutBar();
  emit PropertyChanged(txt(nombre));
}

void UtilCor::setGroupGap(float v) {
  groupGap_ = v < 0 ? 0 : v;
  Cambiado("GroupGap");
}

void UtilCor::setGroupBreakAfterTag(const QString& v) {
  groupBreakAfterTag_ = vb::UCase(vb::Trim(v));
  Cambiado("GroupBreakAfterTag");
}

void UtilCor::setGroupBreakTag(const QString& v) {
  groupBreakAfterTag_ = vb::UCase(vb::Trim(v));
  Cambiado("GroupBreakTag");
}

void UtilCor::setSoloTitulo(bool v) {
  soloTitulo_ = v;
  Cambiado("SoloTitulo");
}

void UtilCor::setShowCaptions(bool v) {
  showCaptions_ = v;
  Cambiado("ShowCaptions");
}

void UtilCor::setMostrarTitulo(bool v) {
  showCaptions_ = v;
  Cambiado("MostrarTitulo");
}

void UtilCor::setConTitulo(const vb::Variant& v) {
  showCaptions_ = v.toBool();
  Cambiado("ConTitulo");
}

void UtilCor::setHorizontal(bool v) {
  horizontal_ = v;
  autoOrientacion_ = false;
  Cambiado("Horizontal");
}

void UtilCor::setModoHorizontal(bool v) {
  horizontal_ = v;
  autoOrientacion_ = false;
  Cambiado("ModoHorizontal");
}

void UtilCor::setAutoOrientacion(bool v) {
  autoOrientacion_ = v;
  Cambiado("AutoOrientacion");
}

void UtilCor::setEnabled(const vb::Variant& v) {
  enabled_ = v.toBool();
  if (!enabled_) hoverIndex_ = -1;
  Cambiado("Enabled");
}

void UtilCor::setItemHeight(float v) {
  itemHeight_ = v < 480 ? 480 : v;
  Cambiado("ItemHeight");
}

void UtilCor::setItemGap(float v) {
  itemGap_ = v < -300 ? -300 : v;
  Cambiado("ItemGap");
}

void UtilCor::setButtonGap(float v) {
  itemGap_ = v < -300 ? -300 : v;
  Cambiado("ButtonGap");
}

void UtilCor::setSeparacionBotones(float v) {
  setButtonGap(v);
  emit PropertyChanged(QStringLiteral("SeparacionBotones"));
}

void UtilCor::setTopOffset(float v) {
  topOffset_ = v;
  Cambiado("TopOffset");
}

void UtilCor::setTopBotones(float v) {
  setTopOffset(v);
  emit PropertyChanged(QStringLiteral("TopBotones"));
}

void UtilCor::setIconSize(float v) {
  if (v <= 0) return;
  iconSize_ = v;
  iconPx_ = pixelesDeTwips(v);
  if (iconPx_ <= 0) iconPx_ = 42;
  Cambiado("IconSize");
}

void UtilCor::setIconPx(int v) {
  iconPx_ = v <= 0 ? 42 : v;
  iconSize_ = float(ui::PixelsToTwips(iconPx_));
  Cambiado("IconPx");
}

void UtilCor::setTamanoIcono(int v) {
  setIconPx(v);
  emit PropertyChanged(QStringLiteral("TamanoIcono"));
}

void UtilCor::setImageFolder(const QString& v) {
  imageFolder_ = ModUtilCorBar::CarpetaConBarra(v);
  RefreshIcons();
  emit PropertyChanged(QStringLiteral("ImageFolder"));
}

void UtilCor::setDebugMode(bool v) {
  debugMode_ = v;
  emit PropertyChanged(QStringLiteral("DebugMode"));
}

void UtilCor::ApplyContextStyle() {
  ApplyColorStyle(EstiloBarra::ClampStyle(ModUtilCorBar::EstiloPorPC(contextUserName_, contextDbName_)));
}

void UtilCor::setContextUserName(const QString& v) {
  contextUserName_ = vb::Trim(v);
  ApplyContextStyle();
  emit PropertyChanged(QStringLiteral("ContextUserName"));
}

void UtilCor::setContextDbName(const QString& v) {
  contextDbName_ = vb::Trim(v);
  ApplyContextStyle();
  emit PropertyChanged(QStringLiteral("ContextDbName"));
}

void UtilCor::setEstiloVSCode(bool v) {
  estiloVSCode_ = v;
  if (v) AplicarEstiloVSCode(showCaptions_, iconPx_);
  Cambiado("EstiloVSCode");
}

void UtilCor::setEstilo(int v) {
  ApplyColorStyle(EstiloBarra::ClampStyle(v));
  emit PropertyChanged(QStringLiteral("Estilo"));
}

void UtilCor::setTheme(int) {
  ApplyContextStyle();
  emit PropertyChanged(QStringLiteral("Theme"));
}

void UtilCor::setNormalBackColor(long v) {
  normalBackColor_ = v;
  backColor_ = EffectiveNormalBackColor();
  Cambiado("NormalBackColor");
}

void UtilCor::setActiveBackColor(long v) {
  activeBackColor_ = v;
  Cambiado("ActiveBackColor");
}

void UtilCor::setActiveBarColor(long v) {
  activeBarColor_ = v;
  Cambiado("ActiveBarColor");
}

void UtilCor::FijarMarcable(bool& checkable, bool& checked, bool v, const char* nombre) {
  checkable = v;
  if (!v) checked = false;
  Cambiado(nombre);
}

void UtilCor::FijarMarcado(bool checkable, bool& checked, bool v, const char* nombre) {
  if (!checkable) return;
  checked = v;
  Cambiado(nombre);
}

void UtilCor::setImpresoraCheckable(bool v) {
  FijarMarcable(impresoraCheckable_, impresoraChecked_, v, "ImpresoraCheckable");
}
void UtilCor::setImpresoraChecked(bool v) {
  FijarMarcado(impresoraCheckable_, impresoraChecked_, v, "ImpresoraChecked");
}
void UtilCor::setCompartirCheckable(bool v) {
  FijarMarcable(compartirCheckable_, compartirChecked_, v, "CompartirCheckable");
}
void UtilCor::setCompartirChecked(bool v) {
  FijarMarcado(compartirCheckable_, compartirChecked_, v, "CompartirChecked");
}

// ---------------------------------------------------------------- design

void UtilCor::InitProperties() {
  EnsureCapacity(18);
  enabled_ = true;
  showCaptions_ = true;
  soloTitulo_ = false;
  horizontal_ = false;
  autoOrientacion_ = true;
  itemHeight_ = 520;
  itemGap_ = 0;
  topOffset_ = 10;
  groupGap_ = 0;
  groupBreakAfterTag_.clear();
  iconPx_ = 42;
  iconSize_ = float(ui::PixelsToTwips(42));
  activeIndex_ = -1;
  hoverIndex_ = -1;
  imageFolder_.clear();
  debugMode_ = false;
  estiloVSCode_ = false;
  contextUserName_.clear();
  contextDbName_.clear();
  impresoraCheckable_ = true;
  impresoraChecked_ = false;
  compartirCheckable_ = false;
  compartirChecked_ = false;
  ApplyContextStyle();
  LoadDefaultItems();
}

void UtilCor::ReadProperties(const ui::PropertyBag& bag) {
  auto leer = [&bag](const char* name, const QVariant& def) { return bag.ReadProperty(txt(name), def); };
  BeginUpdate();
  enabled_ = leer("Enabled", true).toBool();
  showCaptions_ = leer("ShowCaptions", true).toBool();
  soloTitulo_ = leer("SoloTitulo", false).toBool();
  showCaptions_ = leer("MostrarTitulo", showCaptions_).toBool();
  showCaptions_ = leer("ConTitulo", showCaptions_).toBool();
  horizontal_ = leer("Horizontal", false).toBool();
  horizontal_ = leer("ModoHorizontal", horizontal_).toBool();
  autoOrientacion_ = leer("AutoOrientacion", true).toBool();
  itemHeight_ = leer("ItemHeight", 600.0f).toFloat();

  const float g1 = leer("ItemGap", 30.0f).toFloat();
  float g2 = leer("ButtonGap", 32767.0f).toFloat();
  if (g2 == 32767.0f) g2 = leer("SeparacionBotones", 32767.0f).toFloat();
  itemGap_ = g2 != 32767.0f ? g2 : (g1 == 30.0f ? 0.0f : g1);
  if (itemGap_ < -300) itemGap_ = -300;

  topOffset_ = leer("TopOffset", leer("TopBotones", 10.0f)).toFloat();
  groupGap_ = leer("GroupGap", 0.0f).toFloat();
  groupBreakAfterTag_ =
      vb::UCase(vb::Trim(leer("GroupBreakAfterTag", leer("GroupBreakTag", QString())).toString()));

  const float s = leer("IconSize", 480.0f).toFloat();
  iconPx_ = leer("IconPx", pixelesDeTwips(s)).toInt();
  iconPx_ = leer("TamanoIcono", iconPx_).toInt();
  if (iconPx_ <= 0) iconPx_ = 42;
  iconSize_ = float(ui::PixelsToTwips(iconPx_));

  ApplyContextStyle();
  imageFolder_ = ModUtilCorBar::CarpetaIconosSistema();

  contextUserName_ = leer("ContextUserName", QString()).toString();
  contextDbName_ = leer("ContextDbName", QString()).toString();
  debugMode_ = leer("DebugMode", false).toBool();
  estiloVSCode_ = leer("EstiloVSCode", false).toBool();
  impresoraCheckable_ = leer("ImpresoraCheckable", true).toBool();
  impresoraChecked_ = leer("ImpresoraChecked", false).toBool();
  compartirCheckable_ = leer("CompartirCheckable", false).toBool();
  compartirChecked_ = leer("CompartirChecked", false).toBool();
  if (estiloVSCode_) AplicarEstiloVSCode(showCaptions_, iconPx_);

  ReadItemStates(bag);
  LayoutBar();
  EndUpdate();
  RefreshIcons();
}

void UtilCor::ReadItemStates(const ui::PropertyBag& bag) {
  EnsureItems();
  for (const EstadoGuardado& e : kEstados) {
    const QString key = txt(e.clave);
    const QString text = txt(e.alLeer);
    SetItemEnabled(key, bag.ReadProperty(text + QStringLiteral("Enabled"), ItemEnabled(key)).toBool());
    SetItemVisible(key, bag.ReadProperty(text + QStringLiteral("Visible"), ItemVisible(key)).toBool());
  }
}

void UtilCor::WriteProperties(ui::PropertyBag& bag) const {
  auto grabar = [&bag](const char* name, const QVariant& value, const QVariant& def) {
    bag.WriteProperty(txt(name), value, def);
  };
  grabar("Enabled", enabled_, true);
  grabar("ShowCaptions", showCaptions_, true);
  grabar("SoloTitulo", soloTitulo_, false);
  grabar("MostrarTitulo", showCaptions_, true);
  grabar("ConTitulo", showCaptions_, true);
  grabar("Horizontal", horizontal_, false);
  grabar("ModoHorizontal", horizontal_, false);
  grabar("AutoOrientacion", autoOrientacion_, true);
  grabar("ItemHeight", itemHeight_, 520.0f);
  grabar("ItemGap", itemGap_, 0.0f);
  grabar("ButtonGap", itemGap_, 0.0f);
  grabar("SeparacionBotones", itemGap_, 0.0f);
  grabar("TopOffset", topOffset_, 10.0f);
  grabar("TopBotones", topOffset_, 10.0f);
  grabar("GroupGap", groupGap_, 0.0f);
  grabar("GroupBreakAfterTag", groupBreakAfterTag_, QString());
  grabar("GroupBreakTag", groupBreakAfterTag_, QString());
  grabar("IconSize", iconSize_, 480.0f);
  grabar("IconPx", corto(iconPx_), corto(32));
  grabar("TamanoIcono", corto(iconPx_), corto(32));
  grabar("Estilo", corto(estilo_), corto(2));
  grabar("Theme", corto(estilo_), corto(2));
  grabar("NormalBackColor", largo(normalBackColor_), largo(kNormalGuardado));
  grabar("ActiveBackColor", largo(activeBackColor_), largo(kActivoGuardado));
  grabar("ActiveBarColor", largo(activeBarColor_), largo(kBarraGuardada));
  grabar("ImageFolder", imageFolder_, QString());
  grabar("ContextUserName", contextUserName_, QString());
  grabar("ContextDbName", contextDbName_, QString());
  grabar("DebugMode", debugMode_, false);
  grabar("EstiloVSCode", estiloVSCode_, false);
  grabar("ImpresoraCheckable", impresoraCheckable_, true);
  grabar("ImpresoraChecked", impresoraChecked_, false);
  grabar("CompartirCheckable", compartirCheckable_, false);
  grabar("CompartirChecked", compartirChecked_, false);
  WriteItemStates(bag);
}

void UtilCor::WriteItemStates(ui::PropertyBag& bag) const {
  for (const EstadoGuardado& e : kEstados) {
    const QString key = txt(e.clave);
    const QString text = txt(e.alGrabar);
    bag.WriteProperty(text + QStringLiteral("Enabled"), ItemEnabled(key));
    bag.WriteProperty(text + QStringLiteral("Visible"), ItemVisible(key));
  }
}

}  // namespace commandbar
