#pragma once
// One item of the command bar, and what its display parts show. Lengths are
// twips; colours are numbers with red in the low byte.
#include <QImage>
#include <QRectF>
#include <QString>

namespace commandbar {

struct BarItem {
  QString Key;  // trimmed, case kept; matched trimmed and upper-cased
  QString Caption;
  QString ToolTip;
  QString IconFile;  // full paths, empty when the file is not there
  QString IconFileOver;
  QString IconFileDisabled;
  bool HasIconFile = false;
  QImage IconPicture;  // fallback picture, none unless a host gives one
  bool Visible = false;
  bool Enabled = true;
  int BadgeCount = 0;
  bool Attention = false;
  long AttentionColor = 0x4040DC;  // RGB(220,64,64)
  bool Checkable = false;
  bool Checked = false;
};

// One display part of an item: where it is, whether it shows and its look.
struct ParteItem {
  QRectF rect;
  bool visible = false;
  long backColor = 0;
  long foreColor = 0;
  QString text;
};

// The five parts of a slot: the tile, the icon surface over it, the
// caption, the badge and the accent bar.
struct PartesItem {
  ParteItem PicItem;
  ParteItem ImgIcon;
  ParteItem LblText;
  ParteItem LblBadge;
  ParteItem LblBar;
  QImage picture;        // picture of the tile, drawn at its top left corner
  QString tag;           // caption memo of the standard set
  QString toolTip;
  bool borderSingle = false;   // a tile without the icon look has a frame
  bool captionWrap = false;    // the caption covers the tile
  bool captionCentered = true;
  double captionPoints = 0;
};

}  // namespace commandbar
