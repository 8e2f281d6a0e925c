#pragma once
// The command bar of the data windows: a painted strip of items (a tile with
// an icon, a caption, a badge number, an attention dot, a check mark for
// toggle items) laid out down the side, along the top or as caption chips,
// in one of five colour styles or a compact dark look. A click on an item,
// or Esc and the function keys passed to KeyAnalisis, hands the host the
// item's key in upper case through `click`.
//
// Every length is in twips (15 to a pixel), every colour a number with red
// in the low byte. The bar starts as a saved design without entries would
// load (the standard items, the style of the settings file); a host with a
// design of its own loads it with ReadProperties.
//
// Events pass their arguments by reference, as the hosts' handlers expect:
// connect them directly (never queued).
#include "BarItem.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QWidget>
#include <vector>

namespace ui {
class PropertyBag;
}

namespace commandbar {

// The 24 item-state property pairs: name, item key.
#define KT_UTILCOR_ESTADOS(X)      \
  X(Nuevo, "NUEVO")                \
  X(Borrar, "BORRAR")              \
  X(Reporte, "REPORTE")            \
  X(Consulta, "CONSULTAR")         \
  X(consultar, "CONSULTAR")        \
  X(Planilla, "PLANILLA")          \
  X(Cancelar, "CANCELAR")          \
  X(Grabar, "GRABAR")              \
  X(Cerrar, "CERRAR")              \
  X(Cliente, "CLIENTE")            \
  X(Pedido, "PEDIDO")              \
  X(Remito, "REMITO")              \
  X(Cajero, "CAJERO")              \
  X(Caja, "CAJA")                  \
  X(UnidadNegocio, "UNIDADNEGOCIO") \
  X(Importar, "IMPORTAR")          \
  X(ProcesarIA, "PROCESARIA")      \
  X(Pantalla, "PANTALLA")          \
  X(Impresora, "IMPRESORA")        \
  X(Compartir, "COMPARTIR")        \
  X(Ajustes, "AJUSTES")            \
  X(Cambiar, "CAMBIAR")            \
  X(Change, "CHANGE")              \
  X(Caus, "CAUS")

class UtilCor : public QWidget {
  Q_OBJECT
  // The common window look reaches the bar through Qt's meta-object only.
  Q_PROPERTY(int Theme READ Theme WRITE setTheme)

 public:
  explicit UtilCor(QWidget* parent = nullptr);
  ~UtilCor() override;

  // Where the icon search looks after the configured folder: the bar's own
  // folder (its built-in icons by default). Empty skips it.
  static void SetCarpetaModulo(const QString& carpeta);
  static QString CarpetaModulo();

  // ---- Styles
  Q_INVOKABLE void ApplyColorStyle(int nStyle);
  void AplicarEstiloVSCode(bool MostrarTitulos, int TamIconoPx);

  // ---- Items
  void LoadDefaultItems();
  // The bar of a master window: the standard items, only the editing
  // commands shown, horizontal, in the dark colours of the suite's masters.
  void LoadMasterWindowItems();
  void LoadDefaultItemsReportes();
  void ClearItems();
  bool AddItem(const QString& BTag, const QString& BCaption, const QString& BToolTip, bool bCheckable = false);
  // Icons come only from the icon folder: always false, nothing changes.
  bool SetItemIcon(const QString& BTag, const QString& zFile);
  void SetItemBadge(const QString& BTag, long nCount);
  // nColor -1 keeps the item's colour.
  void SetItemAttention(const QString& BTag, bool bAttention, long nColor);
  bool ItemAttention(const QString& BTag) const;
  void SetItemAviso(const QString& BTag, bool bAviso, long nColor) { SetItemAttention(BTag, bAviso, nColor); }
  bool ItemAviso(const QString& BTag) const { return ItemAttention(BTag); }
  void SetItemVisible(const QString& BTag, bool bVisible);
  bool ItemVisible(const QString& BTag) const;
  void SetItemEnabled(const QString& BTag, bool bEnabled);
  bool ItemEnabled(const QString& BTag) const;
  void SetActive(const QString& BTag);
  // Esc, F2..F6 and F10 raise `click` with the key of a usable item.
  void KeyAnalisis(int& KeyCode);
  void LoadVSCodeSample();

  // ---- Icons
  void LoadIconsFromFolder(const QString& zFolder);
  void RefreshIcons();

  // ---- Toggle items
  void SetItemCheckable(const QString& BTag, bool bCheckable);
  bool ItemCheckable(const QString& BTag) const;
  void SetItemChecked(const QString& BTag, bool bChecked);
  bool ItemChecked(const QString& BTag) const;

  void ActualizarBotones();

  // ---- Design of the host window
  void InitProperties();
  void ReadProperties(const ui::PropertyBag& bag);
  void WriteProperties(ui::PropertyBag& bag) const;

  // ---- Item-state properties (reading or setting on an empty bar loads the
  // standard items first).
#define KT_UTILCOR_DECLARAR(Nombre, Clave)          \
  bool Nombre##Enabled();                           \
  void set##Nombre##Enabled(const vb::Variant& v);  \
  bool Nombre##Visible();                           \
  void set##Nombre##Visible(const vb::Variant& v);
  KT_UTILCOR_ESTADOS(KT_UTILCOR_DECLARAR)
#undef KT_UTILCOR_DECLARAR

  // ---- Layout, look and context
  float GroupGap() const { return groupGap_; }
  void setGroupGap(float v);
  QString GroupBreakAfterTag() const { return groupBreakAfterTag_; }
  void setGroupBreakAfterTag(const QString& v);
  QString GroupBreakTag() const { return groupBreakAfterTag_; }
  void setGroupBreakTag(const QString& v);
  bool SoloTitulo() const { return soloTitulo_; }
  void setSoloTitulo(bool v);
  bool ShowCaptions() const { return showCaptions_; }
  void setShowCaptions(bool v);
  bool MostrarTitulo() const { return showCaptions_; }
  void setMostrarTitulo(bool v);
  bool ConTitulo() const { return showCaptions_; }
  void setConTitulo(const vb::Variant& v);
  bool Horizontal() const { return horizontal_; }
  void setHorizontal(bool v);
  bool ModoHorizontal() const { return horizontal_; }
  void setModoHorizontal(bool v);
  bool AutoOrientacion() const { return autoOrientacion_; }
  void setAutoOrientacion(bool v);
  // The bar's own enabled setting (the widget itself stays enabled, so that
  // KeyAnalisis keeps working).
  bool Enabled() const { return enabled_; }
  void setEnabled(const vb::Variant& v);
  float ItemHeight() const { return itemHeight_; }
  void setItemHeight(float v);
  float ItemGap() const { return itemGap_; }
  void setItemGap(float v);
  float TopOffset() const { return topOffset_; }
  void setTopOffset(float v);
  float TopBotones() const { return topOffset_; }
  void setTopBotones(float v);
  float ButtonGap() const { return itemGap_; }
  void setButtonGap(float v);
  float SeparacionBotones() const { return itemGap_; }
  void setSeparacionBotones(float v);
  float IconSize() const { return iconSize_; }
  void setIconSize(float v);
  int IconPx() const { return iconPx_; }
  void setIconPx(int v);
  int TamanoIcono() const { return iconPx_; }
  void setTamanoIcono(int v);
  QString ImageFolder() const { return imageFolder_; }
  void setImageFolder(const QString& v);
  bool DebugMode() const { return debugMode_; }
  void setDebugMode(bool v);
  QString ContextUserName() const { return contextUserName_; }
  void setContextUserName(const QString& v);
  QString ContextDbName() const { return contextDbName_; }
  void setContextDbName(const QString& v);
  bool EstiloVSCode() const { return estiloVSCode_; }
  void setEstiloVSCode(bool v);
  int Estilo() const { return estilo_; }
  void setEstilo(int v);
  // Setting resolves the style of the settings file again; the number given
  // is not used.
  int Theme() const { return estilo_; }
  void setTheme(int v);
  long NormalBackColor() const { return normalBackColor_; }
  void setNormalBackColor(long v);
  long ActiveBackColor() const { return activeBackColor_; }
  void setActiveBackColor(long v);
  long ActiveBarColor() const { return activeBarColor_; }
  void setActiveBarColor(long v);
  bool ImpresoraCheckable() const { return impresoraCheckable_; }
  void setImpresoraCheckable(bool v);
  bool ImpresoraChecked() const { return impresoraChecked_; }
  void setImpresoraChecked(bool v);
  bool CompartirCheckable() const { return compartirCheckable_; }
  void setCompartirCheckable(bool v);
  bool CompartirChecked() const { return compartirChecked_; }
  void setCompartirChecked(bool v);

  // ---- State as drawn, for hosts and tests
  int ItemCount() const { return itemCount_; }
  int SlotBound() const { return slotBound_; }
  int PartsBound() const { return partsBound_; }
  int ActiveIndex() const { return activeIndex_; }
  int HoverIndex() const { return hoverIndex_; }
  const BarItem& Item(int slot) const { return items_.at(size_t(slot)); }
  const PartesItem& Partes(int slot) const { return parts_.at(size_t(slot)); }
  // The bar's background and the filled area beside the strip (twips).
  long BackColor() const { return backColor_; }
  QRectF Relleno() const { return relleno_; }
  long FillerColor() const;
  QString CaptionFontName() const { return captionFontName_; }
  // The caption shortened with "..." to fit the width (twips).
  QString FitCaption(int slot, const QString& caption, double width) const;
  // The slot whose part lies under a point in pixels, -1 for none.
  int SlotAt(const QPointF& pixel) const;
  // The icon file the item draws in its present state (disabled, hover or
  // active, plain), empty when none.
  QString IconFileForState(int slot) const;

 signals:
  void click(QString& BTag);
  void CheckClick(QString& BTag, bool& Checked);
  // A property was set (reported under the name it was set by).
  void PropertyChanged(const QString& PropertyName);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Layout and painting (UtilCor_Layout.cpp)
  void LayoutBar();
  void LayoutCaptionsOnly();
  void RedrawItem(int slot);
  void PaintItemState(int slot);
  void PlaceItemParts(int slot);
  void ShowCaptionOnly(int slot);
  void HideParts(int slot);
  int CountVisibleItems() const;
  bool ShowsIcon(int slot) const;
  double CaptionChipWidth(int slot) const;
  double TextWidth(int slot, const QString& text) const;
  QString FitWrappedCaption(int slot, const QString& caption, double width, double height) const;
  void BeginUpdate();
  void EndUpdate();
  void SetHoverIndex(int slot);
  void ClickItem(int slot);
  long EffectiveNormalBackColor() const;
  long EffectiveActiveBackColor() const;

  // Drawing (UtilCor_Paint.cpp)
  void DrawItem(QPainter& p, int slot);
  void DrawItemIcon(QPainter& p, int slot);
  void DrawCheckMark(QPainter& p, int slot, const QRectF& surface, long back);
  void DrawAttentionDot(QPainter& p, int slot, const QRectF& surface, long back);
  QImage PngImage(const QString& file);

  // Item table (UtilCor.cpp)
  void EnsureCapacity(int slot);
  void LoadItemParts(int n);
  void ResetItem(int slot);
  int FindItemIndex(const QString& key) const;
  bool IsItemUsable(const QString& key) const;
  void EnsureItems();
  void AddStandardItem(const QString& key, const QString& caption, const QString& toolTip);
  template <class Self>
  static auto MarcaDe(Self& self, int slot);
  bool CheckableAt(int slot) const;
  bool CheckedAt(int slot) const;
  void SetCheckedAt(int slot, bool state);
  void CaptureDefaultPictures();
  void ApplyDefaultPicture(int slot, const QString& key);
  void ApplyCaptionFont();

  // Icons (UtilCor_Icons.cpp)
  QString ResolveIconFolder() const;
  void SetItemIconFiles(int slot, const QString& folder);
  void LoadItemIcon(int slot);
  void UseDefaultPicture(int slot);

  // Properties (UtilCor_Propiedades.cpp)
  void ReadItemStates(const ui::PropertyBag& bag);
  void WriteItemStates(ui::PropertyBag& bag) const;
  void ApplyContextStyle();
  void Cambiado(const char* nombre);
  void FijarMarcable(bool& checkable, bool& checked, bool v, const char* nombre);
  void FijarMarcado(bool checkable, bool& checked, bool v, const char* nombre);
  bool LeerEstadoItem(const char* key, bool enabled);
  void FijarEstadoItem(const char* key, bool enabled, const vb::Variant& v, const char* propiedad);

  std::vector<BarItem> items_;
  std::vector<PartesItem> parts_;
  int itemCount_ = 0;
  int slotBound_ = 0;
  int partsBound_ = 0;
  int activeIndex_ = -1;
  int hoverIndex_ = -1;
  std::vector<QImage> defaultPictures_;
  bool picturesCaptured_ = false;
  bool reportSetLoaded_ = false;
  double baseCaptionSize_ = 0;
  int updateDepth_ = 0;
  bool layoutPending_ = false;
  int pressedSlot_ = -1;

  long backColor_ = 0;
  QRectF relleno_;
  QString captionFontName_;
  QHash<QString, QImage> pngCache_;

  bool enabled_ = true;
  bool showCaptions_ = true;
  bool soloTitulo_ = false;
  bool horizontal_ = false;
  bool autoOrientacion_ = true;
  float itemHeight_ = 520;
  float itemGap_ = 0;
  float topOffset_ = 10;
  float groupGap_ = 0;
  QString groupBreakAfterTag_;
  float iconSize_ = 630;
  int iconPx_ = 42;
  int estilo_ = 2;
  long normalBackColor_ = 0;
  long activeBackColor_ = 0;
  long activeBarColor_ = 0;
  QString imageFolder_;
  bool debugMode_ = false;
  bool estiloVSCode_ = false;
  QString contextUserName_;
  QString contextDbName_;
  bool impresoraCheckable_ = true;
  bool impresoraChecked_ = false;
  bool compartirCheckable_ = false;
  bool compartirChecked_ = false;
};

}  // namespace commandbar
