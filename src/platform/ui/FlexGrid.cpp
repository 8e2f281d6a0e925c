#include "FlexGrid.h"

#include "FlexGridModel.h"
#include "Twips.h"
#include "VbColor.h"
#include "VbInput.h"
#include "platform/vb/VbError.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionHeader>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>
#include <memory>
#include <unordered_map>

namespace ui {

namespace {

constexpr int DefaultColPixels = 64;

bool between(int value, int a, int b) { return value >= std::min(a, b) && value <= std::max(a, b); }

[[noreturn]] void badIndex() { vb::Raise(vb::errInvalidPropertyArrayIndex); }
[[noreturn]] void badValue() { vb::Raise(vb::errInvalidPropertyValue); }

// The fixed rows and columns. A section with colours of its own gets a
// palette of its own, and the style keys its cache of painted sections on
// the palette: a fresh copy for every section at every paint made the style
// draw every section anew and filled the pixmap cache with copies. Sections
// with the same colours now share one palette, in every grid of the program:
// a new window's headers find their sections painted already.
class SectionHeader : public QHeaderView {
 public:
  using QHeaderView::QHeaderView;

  // The grid gives its headers a fixed thickness (the fixed rows' height, the
  // fixed columns' width), and the view takes from the hint only that
  // thickness, bounded by it: measuring the texts of two hundred sections for
  // it, as a header does after every page, took a millisecond for nothing.
  QSize sizeHint() const override {
    const bool across = orientation() == Qt::Horizontal;
    const int thickness = across ? maximumHeight() : maximumWidth();
    if (thickness != (across ? minimumHeight() : minimumWidth())) return QHeaderView::sizeHint();
    return across ? QSize(length(), thickness) : QSize(thickness, length());
  }

 protected:
  void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // A grid that wraps its texts wraps its headings too, whole words on
    // lines rather than one line cut short.
    if (const auto* view = qobject_cast<const QTableView*>(parentWidget()); view && view->wordWrap()) {
      if (auto* v2 = qstyleoption_cast<QStyleOptionHeaderV2*>(option)) v2->textElideMode = Qt::ElideNone;
      option->textAlignment = Qt::Alignment::fromInt(option->textAlignment.toInt() | Qt::TextWordWrap);
    }
    if (option->palette.isCopyOf(palette())) return;
    std::vector<QPalette>& palettes = sharedPalettes();
    for (const QPalette& known : palettes) {
      if (known == option->palette) {
        option->palette = known;
        return;
      }
    }
    if (palettes.size() >= 16) palettes.erase(palettes.begin());
    palettes.push_back(option->palette);
  }

 private:
  // Let go with the application, while its painting machinery still exists.
  static std::vector<QPalette>& sharedPalettes() {
    static std::vector<QPalette> palettes;
    [[maybe_unused]] static const bool cleared = [] {
      qAddPostRoutine([] { sharedPalettes().clear(); });
      return true;
    }();
    return palettes;
  }
};

// The style draws a scroll bar's long edges in translucent colours pixel by
// pixel, and the raster engine hands each batch of such pixels to the thread
// pool and waits for it: the horizontal bar of a wide grid took milliseconds
// at every paint, for a picture that rarely changes. The picture is kept in
// the pixmap cache under everything it depends on, shared by every grid (a
// new window finds it there), and drawn anew while the mouse is on the bar
// or a button is down (hover and pressed parts).
class CachedScrollBar : public QScrollBar {
 public:
  CachedScrollBar(Qt::Orientation o, QWidget* parent) : QScrollBar(o, parent) {}

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (underMouse() || isSliderDown() || QApplication::mouseButtons() != Qt::NoButton)
      return QScrollBar::paintEvent(e);
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    opt.subControls = QStyle::SC_All;
    opt.activeSubControls = QStyle::SC_None;
    const qreal dpr = devicePixelRatio();
    QPixmap picture;
    const QString key = cacheKey(opt, dpr);
    if (!QPixmapCache::find(key, &picture)) {
      picture = QPixmap(size() * dpr);
      picture.setDevicePixelRatio(dpr);
      picture.fill(Qt::transparent);
      QPainter p(&picture);
      // As a painter on the bar itself starts.
      p.setPen(palette().color(foregroundRole()));
      p.setBackground(palette().brush(backgroundRole()));
      p.setFont(font());
      style()->drawComplexControl(QStyle::CC_ScrollBar, &opt, &p, this);
      p.end();
      QPixmapCache::insert(key, picture);
    }
    QPainter(this).drawPixmap(0, 0, picture);
  }

 private:
  // Whatever the drawing depends on: the option's numbers and state, every
  // colour of the palette (not its cache key, new for every window), the
  // style and the style sheets that reach the bar.
  QString cacheKey(const QStyleOptionSlider& o, qreal dpr) const {
    QString k = QStringLiteral("kt-scrollbar|%1|%2x%3|%4|%5|%6|%7|%8|%9")
                    .arg(int(o.orientation))
                    .arg(o.rect.width())
                    .arg(o.rect.height())
                    .arg(dpr)
                    .arg(int(o.state))
                    .arg(o.minimum)
                    .arg(o.maximum)
                    .arg(o.sliderPosition)
                    .arg(o.sliderValue);
    k += QStringLiteral("|%1|%2|%3|%4|%5")
             .arg(o.pageStep)
             .arg(o.singleStep)
             .arg(int(o.upsideDown))
             .arg(int(o.direction))
             .arg(drawingStyle());
    QCryptographicHash colours(QCryptographicHash::Md5);
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
      for (int r = 0; r < QPalette::NColorRoles; ++r) {
        const QRgba64 c = o.palette.color(QPalette::ColorGroup(g), QPalette::ColorRole(r)).rgba64();
        colours.addData(QByteArrayView(reinterpret_cast<const char*>(&c), sizeof c));
      }
    }
    for (const QWidget* w = this; w; w = w->parentWidget()) colours.addData(w->styleSheet().toUtf8() + '\n');
    if (qApp) colours.addData(qApp->styleSheet().toUtf8());
    return k + u'|' + QString::fromLatin1(colours.result().toHex());
  }

  // The style a style sheet's style draws with where the sheet says nothing
  // (each window's sheet has a style object of its own): the application's,
  // unless a widget up the chain was given one.
  quintptr drawingStyle() const {
    const QStyle* s = style();
    if (!s->inherits("QStyleSheetStyle")) return quintptr(s);
    for (const QWidget* w = this; w; w = w->parentWidget())
      if (w->testAttribute(Qt::WA_SetStyle)) return quintptr(w->style());
    return quintptr(QApplication::style());
  }
};

}  // namespace

// Paints the selection from the grid's own Row/Col/RowSel/ColSel: selected
// cells highlighted, the current cell with a focus frame instead. Plain cells
// (most of a page) are painted here directly: the style's own item painting
// lays every text out twice and builds a font, brush and colour per cell.
class FlexGrid::Delegate : public QStyledItemDelegate {
 public:
  explicit Delegate(FlexGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int row = index.row() + grid_->model_->fixedRows();
    const int col = index.column() + grid_->model_->fixedCols();
    const bool current = row == grid_->row_ && col == grid_->col_;
    const bool selected =
        !current && between(row, grid_->row_, grid_->rowSel_) && between(col, grid_->col_, grid_->colSel_);
    const bool focusFrame = current && grid_->hasFocus();
    if (!selected && !focusFrame && !grid_->styledItems_ && paintPlain(painter, option, row, col)) return;
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    if (selected) opt.state |= QStyle::State_Selected;
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (focusFrame) {
      painter->save();
      painter->setPen(QPen(opt.palette.color(QPalette::Text), 1, Qt::DotLine));
      painter->drawRect(opt.rect.adjusted(0, 0, -2, -2));
      painter->restore();
    }
  }

 private:
  // Paints a cell with no highlight, frame, icon or check as the style's item
  // painting does: the background brush over the cell, then the text in the
  // text colour of the widget's state, inside the focus-frame margins, placed
  // by the same rectangles and rounding, clipped to the cell. Returns false,
  // painting nothing, for what it does not reproduce (other text directions,
  // wrapping or elision, line breaks, text taller than the cell).
  bool paintPlain(QPainter* painter, const QStyleOptionViewItem& option, int row, int col) const {
    if (option.direction != Qt::LeftToRight || (option.features & QStyleOptionViewItem::WrapText) ||
        option.textElideMode != Qt::ElideNone) {
      return false;
    }
    const FlexGridModel& model = *grid_->model_;
    const QString& text = model.text(row, col);
    const auto lineBreak = [](QChar c) { return c == QLatin1Char('\n') || c == QChar::LineSeparator; };
    if (std::any_of(text.begin(), text.end(), lineBreak)) return false;
    const QRect cell = option.rect;
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    if (cell.width() <= 2 * margin) return false;
    const FlexGridModel::Look look = model.look(row, col);

    if (text.isEmpty()) {
      if (look.back) painter->fillRect(cell, ColorFromVb(*look.back));
      return true;
    }

    const LaidOut& line = laidOut(text, option.font, look.bold, cell.width() - 2 * margin);
    const int textHeight = line.height;
    if (textHeight > cell.height()) return false;

    // The rectangle the style gives the text: the text's own size aligned in
    // the cell (or the whole cell when decorations show as selected), less
    // the margins.
    const Qt::Alignment align = QStyle::visualAlignment(Qt::LeftToRight, model.alignment(row, col));
    QRect box = cell;
    if (!option.showDecorationSelected) {
      const QSize size = QSize(qCeil(line.naturalWidth) + 2 * margin, textHeight).boundedTo(cell.size());
      box = QStyle::alignedRect(Qt::LeftToRight, align, size, cell);
    }
    box.adjust(margin, 0, -margin, 0);
    const int top = QStyle::alignedRect(Qt::LeftToRight, align, QSize(box.width(), textHeight), box).top();
    // The line's own alignment in that box, in the text engine's 1/64 pixel units.
    const int room = box.width() * 64 - qRound(line.advance * 64);
    int shift = 0;
    if (align & Qt::AlignRight) {
      shift = room;
    } else if (align & Qt::AlignHCenter) {
      shift = room / 2;
    }

    QPalette::ColorGroup group = (option.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(option.state & QStyle::State_Active)) group = QPalette::Inactive;
    const QColor textColor = look.fore ? ColorFromVb(*look.fore) : option.palette.color(group, QPalette::Text);

    if (look.back) painter->fillRect(cell, ColorFromVb(*look.back));
    // Text inside its margins needs no clip (the line's height fits the cell);
    // clipping every cell costs a tenth of the painting.
    const qreal left = box.left() + shift / 64.0;
    const bool inside =
        left >= cell.left() + margin && left + line.naturalWidth <= cell.left() + cell.width() - margin;
    const QPen pen = painter->pen();
    if (!inside) {
      painter->save();
      painter->setClipRect(cell, Qt::IntersectClip);
    }
    painter->setPen(textColor);
    line.layout->draw(painter, QPointF(left, top));
    if (!inside) {
      painter->restore();
    } else {
      painter->setPen(pen);
    }
    return true;
  }

  // A text laid out on one line as the style lays out an item's text, kept
  // with its shaped glyphs: laying texts out is half of painting a page, and
  // a page repeats many of them (units, brands, rates), as does every later
  // paint of the same cells. Kept by text, bold and line width, for the font
  // they were laid out in; in two generations, so that the texts of the
  // cells in view stay while those scrolled away are let go.
  struct LaidOut {
    std::unique_ptr<QTextLayout> layout;
    qreal naturalWidth = 0;
    qreal advance = 0;
    int height = 0;
  };
  struct LineKey {
    QString text;
    int width;
    bool bold;
    bool operator==(const LineKey&) const = default;
  };
  struct LineKeyHash {
    size_t operator()(const LineKey& k) const noexcept { return qHashMulti(0, k.text, k.width, k.bold); }
  };
  using Lines = std::unordered_map<LineKey, LaidOut, LineKeyHash>;
  static constexpr std::size_t kLinesPerGeneration = 1024;

  const LaidOut& laidOut(const QString& text, const QFont& font, bool bold, int width) const {
    if (!(font == linesFont_)) {
      lines_.clear();
      olderLines_.clear();
      linesFont_ = font;
    }
    LineKey key{text, width, bold};
    if (const auto found = lines_.find(key); found != lines_.end()) return found->second;
    if (lines_.size() >= kLinesPerGeneration) {
      olderLines_ = std::move(lines_);
      lines_.clear();
    }
    if (auto older = olderLines_.extract(key)) return lines_.insert(std::move(older)).position->second;
    QFont f = font;
    if (bold) f.setBold(true);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(Qt::LeftToRight);
    LaidOut made;
    made.layout = std::make_unique<QTextLayout>(text, f);
    made.layout->setTextOption(textOption);
    made.layout->setCacheEnabled(true);  // else the text is shaped again to be drawn
    made.layout->beginLayout();
    QTextLine line = made.layout->createLine();
    line.setLineWidth(width);
    line.setPosition(QPointF(0, 0));
    made.layout->endLayout();
    made.naturalWidth = line.naturalTextWidth();
    made.advance = line.horizontalAdvance();
    made.height = qCeil(line.height());
    return lines_.emplace(std::move(key), std::move(made)).first->second;
  }

  FlexGrid* grid_;
  mutable QFont linesFont_;
  mutable Lines lines_;
  mutable Lines olderLines_;
};

FlexGrid::FlexGrid(QWidget* parent)
    : QTableView(parent), model_(new FlexGridModel(this)), delegate_(new Delegate(this)) {
  model_->setSize(2, 2);
  model_->setFixed(1, 1);
  colWidth_.assign(2, -1);
  rowHeight_.assign(2, -1);
  setHorizontalScrollBar(new CachedScrollBar(Qt::Horizontal, this));
  setVerticalScrollBar(new CachedScrollBar(Qt::Vertical, this));
  setHorizontalHeader(new SectionHeader(Qt::Horizontal, this));
  setVerticalHeader(new SectionHeader(Qt::Vertical, this));
  setModel(model_);
  setItemDelegate(delegate_);
  setSelectionMode(NoSelection);
  setEditTriggers(NoEditTriggers);
  setAutoScroll(false);
  setTabKeyNavigation(false);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  setVerticalScrollMode(ScrollPerItem);
  setHorizontalScrollMode(ScrollPerItem);
  setFocusPolicy(Qt::StrongFocus);
  styledItems_ = styleSheetStylesItems();
  viewport()->setMouseTracking(true);
  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(0);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->viewport()->installEventFilter(this);
    header->viewport()->setMouseTracking(true);
  }
  horizontalHeader()->setDefaultSectionSize(DefaultColPixels);
  verticalHeader()->setDefaultSectionSize(defaultRowPixels());
  corner_ = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
  if (corner_) {
    corner_->installEventFilter(this);
    connect(model_, &FlexGridModel::cornerChanged, corner_, qOverload<>(&QWidget::update));
  }
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &FlexGrid::Scroll);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &FlexGrid::Scroll);
  // Widths the user drags are kept like widths set from code.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
    if (applyingSizes_) return;
    colWidth_[std::size_t(section + model_->fixedCols())] = PixelsToTwips(size);
    if (wordWrap()) updateFixedArea();
  });
  // A heading that wraps may need another line when its text changes.
  const auto refit = [this] {
    if (wordWrap()) updateFixedArea();
  };
  connect(model_, &FlexGridModel::headerDataChanged, this, refit);
  connect(model_, &FlexGridModel::cornerChanged, this, refit);
  connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
    if (applyingSizes_) return;
    rowHeight_[std::size_t(section + model_->fixedRows())] = PixelsToTwips(size);
    customRowHeights_ = true;
  });
  updateFixedArea();
}

FlexGrid::~FlexGrid() = default;

// ---- size

int FlexGrid::Rows() const { return model_->rows(); }
int FlexGrid::Cols() const { return model_->cols(); }
int FlexGrid::FixedRows() const { return model_->fixedRows(); }
int FlexGrid::FixedCols() const { return model_->fixedCols(); }

void FlexGrid::setRows(int rows) {
  if (rows < 0 || rows < model_->fixedRows()) badValue();
  model_->setSize(rows, model_->cols());
  rowHeight_.resize(std::size_t(rows), -1);
  const int last = std::max(0, rows - 1);
  row_ = std::min(row_, last);
  rowSel_ = std::min(rowSel_, last);
}

void FlexGrid::setCols(int cols) {
  if (cols < 0 || cols < model_->fixedCols()) badValue();
  model_->setSize(model_->rows(), cols);
  colWidth_.resize(std::size_t(cols), -1);
  const int last = std::max(0, cols - 1);
  col_ = std::min(col_, last);
  colSel_ = std::min(colSel_, last);
}

void FlexGrid::setFixedRows(int rows) {
  if (rows < 0 || rows > model_->rows()) badValue();
  model_->setFixed(rows, model_->fixedCols());
  applyAllSections();
}

void FlexGrid::setFixedCols(int cols) {
  if (cols < 0 || cols > model_->cols()) badValue();
  model_->setFixed(model_->fixedRows(), cols);
  applyAllSections();
}

// ---- current cell and selection

void FlexGrid::checkRow(int row) const {
  if (row < 0 || row >= model_->rows()) badIndex();
}

void FlexGrid::checkCol(int col) const {
  if (col < 0 || col >= model_->cols()) badIndex();
}

void FlexGrid::moveTo(int row, int col, int rowSel, int colSel) {
  const bool cellChanges = row != row_ || col != col_;
  if (!cellChanges && rowSel == rowSel_ && colSel == colSel_) return;
  if (cellChanges) emit LeaveCell();
  // Only the cells the selection leaves or reaches change their look.
  QRegion changed(selectionArea());
  row_ = row;
  col_ = col;
  rowSel_ = rowSel;
  colSel_ = colSel;
  viewport()->update(changed + selectionArea());
  if (cellChanges) {
    emit EnterCell();
    emit RowColChange();
  }
  emit SelChange();
}

QRect FlexGrid::selectionArea() const {
  const int fixedRows = model_->fixedRows();
  const int fixedCols = model_->fixedCols();
  const int top = std::max(std::min(row_, rowSel_), fixedRows);
  const int bottom = std::min(std::max(row_, rowSel_), model_->rows() - 1);
  const int left = std::max(std::min(col_, colSel_), fixedCols);
  const int right = std::min(std::max(col_, colSel_), model_->cols() - 1);
  if (top > bottom || left > right) return {};
  const QModelIndex first = model_->index(top - fixedRows, left - fixedCols);
  const QModelIndex last = model_->index(bottom - fixedRows, right - fixedCols);
  // A hidden row or column at a corner has no place: repaint everything.
  if (isRowHidden(first.row()) || isRowHidden(last.row()) || isColumnHidden(first.column()) ||
      isColumnHidden(last.column())) {
    return viewport()->rect();
  }
  return visualRect(first).united(visualRect(last));
}

void FlexGrid::setRow(int row) {
  checkRow(row);
  moveTo(row, col_, row, col_);
}

void FlexGrid::setCol(int col) {
  checkCol(col);
  moveTo(row_, col, row_, col);
}

void FlexGrid::setRowSel(int row) {
  checkRow(row);
  moveTo(row_, col_, row, colSel_);
}

void FlexGrid::setColSel(int col) {
  checkCol(col);
  moveTo(row_, col_, rowSel_, col);
}

int FlexGrid::TopRow() const {
  if (model_->rowCount() == 0) return model_->fixedRows();
  return model_->fixedRows() + verticalScrollBar()->value();
}

void FlexGrid::setTopRow(int row) {
  checkRow(row);
  updateGeometries();
  verticalScrollBar()->setValue(std::max(0, row - model_->fixedRows()));
}

int FlexGrid::LeftCol() const {
  if (model_->columnCount() == 0) return model_->fixedCols();
  return model_->fixedCols() + horizontalScrollBar()->value();
}

void FlexGrid::setLeftCol(int col) {
  checkCol(col);
  updateGeometries();
  horizontalScrollBar()->setValue(std::max(0, col - model_->fixedCols()));
}

void FlexGrid::ensureVisible(int row, int col) {
  const QModelIndex index = model_->viewIndex(row, col);
  if (index.isValid()) scrollTo(index);
}

// ---- texts

QString FlexGrid::Text() const { return TextMatrix(row_, col_); }

void FlexGrid::setText(const QString& text) {
  forTargetCells([&](int row, int col) { model_->setText(row, col, text); });
}

QString FlexGrid::TextMatrix(int row, int col) const { return textMatrixRef(row, col); }

const QString& FlexGrid::textMatrixRef(int row, int col) const {
  checkRow(row);
  checkCol(col);
  return model_->text(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) { setTextMatrix(row, col, QString(text)); }

void FlexGrid::setTextMatrix(int row, int col, QString&& text) {
  checkRow(row);
  checkCol(col);
  model_->setText(row, col, std::move(text));
}

void FlexGrid::takeTextMatrix(int row, int col, int rows, int cols, QString* texts, std::size_t stride) {
  if (rows <= 0 || cols <= 0) return;
  checkRow(row);
  checkRow(row + rows - 1);
  checkCol(col);
  checkCol(col + cols - 1);
  model_->takeTexts(row, col, rows, cols, texts, stride);
}

QString FlexGrid::TextArray(int index) const {
  const int cols = model_->cols();
  if (index < 0 || cols == 0 || index / cols >= model_->rows()) badIndex();
  return model_->text(index / cols, index % cols);
}

void FlexGrid::setTextArray(int index, const QString& text) {
  const int cols = model_->cols();
  if (index < 0 || cols == 0 || index / cols >= model_->rows()) badIndex();
  model_->setText(index / cols, index % cols, text);
}

void FlexGrid::AddItem(const QString& item, int index) {
  if (index == -1) index = model_->rows();
  if (index < 0 || index > model_->rows()) badIndex();
  const bool intoFixed = index < model_->fixedRows();
  model_->insertRow(index, item.split(QLatin1Char('\t')));
  rowHeight_.insert(rowHeight_.begin() + index, -1);
  if (intoFixed) applyAllSections();
}

void FlexGrid::RemoveItem(int index) {
  checkRow(index);
  const bool fromFixed = index < model_->fixedRows();
  model_->removeRow(index);
  rowHeight_.erase(rowHeight_.begin() + index);
  const int last = std::max(0, model_->rows() - 1);
  row_ = std::min(row_, last);
  rowSel_ = std::min(rowSel_, last);
  if (fromFixed) applyAllSections();
}

void FlexGrid::Clear() { model_->clearCells(); }

// ---- geometry

int FlexGrid::defaultRowPixels() const {
  return std::max({16, fontMetrics().height() + 2, TwipsToPixels(rowHeightMin_)});
}

int FlexGrid::colPixels(int col) const {
  const int twips = colWidth_[std::size_t(col)];
  return twips < 0 ? DefaultColPixels : TwipsToPixels(twips);
}

int FlexGrid::rowPixels(int row) const { return rowPixels(row, defaultRowPixels()); }

int FlexGrid::rowPixels(int row, int byDefault) const {
  const int twips = rowHeight_[std::size_t(row)];
  if (twips < 0) return row < int(fixedRowFit_.size()) ? std::max(byDefault, fixedRowFit_[std::size_t(row)]) : byDefault;
  // A hidden row (height 0) stays hidden.
  return twips == 0 ? 0 : std::max(TwipsToPixels(twips), TwipsToPixels(rowHeightMin_));
}

void FlexGrid::applySection(Qt::Orientation orientation, int index) {
  const bool across = orientation == Qt::Horizontal;
  const int fixed = across ? model_->fixedCols() : model_->fixedRows();
  if (index < fixed) {
    updateFixedArea();
    return;
  }
  applyingSizes_ = true;
  QHeaderView* header = across ? horizontalHeader() : verticalHeader();
  const int pixels = across ? colPixels(index) : rowPixels(index);
  if (header->sectionSize(index - fixed) != pixels) {
    // Told to the view before the next paint: through the header's signal
    // the view repaints on a timer of its own, after the paint that shows
    // the change. Many sections sized in a row lay the view out once.
    {
      const QSignalBlocker quiet(header);
      header->resizeSection(index - fixed, pixels);
    }
    viewport()->update();
    static const char* const kPendiente = "ktGeometriaPendiente";
    if (!property(kPendiente).toBool()) {
      setProperty(kPendiente, true);
      // A posted call comes before the paint, whose request is posted at low priority.
      QMetaObject::invokeMethod(
          this,
          [this] {
            setProperty(kPendiente, false);
            updateGeometries();
          },
          Qt::QueuedConnection);
    }
  }
  applyingSizes_ = false;
  // Wrapped headings take as many lines as their column's width leaves them.
  if (across && wordWrap()) updateFixedArea();
}

void FlexGrid::applyAllSections() {
  applyingSizes_ = true;
  bool colsChanged = false;
  {
    // Told to the view once, below, as the rows are.
    QHeaderView* cols = horizontalHeader();
    const QSignalBlocker quiet(cols);
    for (int c = model_->fixedCols(); c < model_->cols(); ++c) {
      const int pixels = colPixels(c);
      if (cols->sectionSize(c - model_->fixedCols()) == pixels) continue;
      cols->resizeSection(c - model_->fixedCols(), pixels);
      colsChanged = true;
    }
  }
  // Rows all at the default height are left to the header's default size.
  bool rowsChanged = false;
  if (customRowHeights_) {
    const int byDefault = defaultRowPixels();  // measures the font: once, not per row
    QHeaderView* rows = verticalHeader();
    // Told to the view once, below: row by row it would repaint every row
    // below the first one changed, on a timer, after the page's first paint.
    const QSignalBlocker quiet(rows);
    for (int r = model_->fixedRows(); r < model_->rows(); ++r) {
      const int pixels = rowPixels(r, byDefault);
      if (rows->sectionSize(r - model_->fixedRows()) == pixels) continue;
      rows->resizeSection(r - model_->fixedRows(), pixels);
      rowsChanged = true;
    }
  }
  applyingSizes_ = false;
  updateFixedArea();
  if (rowsChanged || colsChanged) viewport()->update();
}

// The fixed rows are drawn by the column header and the fixed columns by the
// row header, each as tall (wide) as those rows (columns) together.
void FlexGrid::updateFixedArea() {
  fitFixedRows();
  int height = 0;
  for (int r = 0; r < model_->fixedRows(); ++r) height += rowPixels(r);
  int width = 0;
  for (int c = 0; c < model_->fixedCols(); ++c) width += colPixels(c);
  horizontalHeader()->setFixedHeight(height);
  horizontalHeader()->setVisible(model_->fixedRows() > 0);
  verticalHeader()->setFixedWidth(width);
  verticalHeader()->setVisible(model_->fixedCols() > 0);
  updateGeometries();
}

void FlexGrid::setWordWrap(bool on) {
  if (on == wordWrap()) return;
  QTableView::setWordWrap(on);
  updateFixedArea();
  Refresh();
}

void FlexGrid::fitFixedRows() {
  fixedRowFit_.clear();
  if (!wordWrap()) return;
  const QHeaderView* header = horizontalHeader();
  const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  fixedRowFit_.assign(std::size_t(model_->fixedRows()), 0);
  for (int r = 0; r < model_->fixedRows(); ++r) {
    for (int c = 0; c < model_->cols(); ++c) {
      const QString& text = model_->text(r, c);
      const int width = colPixels(c) - 2 * margin;
      if (text.isEmpty() || width <= 0) continue;
      QFont font = header->font();
      if (model_->format(r, c).bold) font.setBold(true);
      const QFontMetrics metrics(font);
      const QRect lines = metrics.boundingRect(QRect(0, 0, width, QWIDGETSIZE_MAX), Qt::TextWordWrap, text);
      // A heading on one line leaves the row as it was.
      if (lines.height() <= metrics.height()) continue;
      int& fit = fixedRowFit_[std::size_t(r)];
      fit = std::max(fit, lines.height() + 2 * margin);
    }
  }
}

int FlexGrid::ColWidth(int col) const {
  checkCol(col);
  return colWidth_[std::size_t(col)];
}

void FlexGrid::setColWidth(int col, int twips) {
  if (twips < -1) badValue();
  if (col == -1) {
    std::fill(colWidth_.begin(), colWidth_.end(), twips);
    applyAllSections();
    return;
  }
  checkCol(col);
  colWidth_[std::size_t(col)] = twips;
  applySection(Qt::Horizontal, col);
}

void FlexGrid::setRowHeightMin(int twips) {
  if (twips < 0) badValue();
  if (twips == rowHeightMin_) return;
  rowHeightMin_ = twips;
  // The header's default is what rows added later get. Changing it resizes
  // every row: that is not a height set on a row, and custom ones come back.
  applyingSizes_ = true;
  verticalHeader()->setDefaultSectionSize(defaultRowPixels());
  applyingSizes_ = false;
  applyAllSections();
}

int FlexGrid::RowHeight(int row) const {
  checkRow(row);
  return PixelsToTwips(rowPixels(row));
}

void FlexGrid::setRowHeight(int row, int twips) {
  if (twips < -1) badValue();
  if (row == -1) {
    std::fill(rowHeight_.begin(), rowHeight_.end(), twips);
    customRowHeights_ = true;
    verticalHeader()->setDefaultSectionSize(defaultRowPixels());
    applyAllSections();
    return;
  }
  checkRow(row);
  rowHeight_[std::size_t(row)] = twips;
  if (twips >= 0) customRowHeights_ = true;
  applySection(Qt::Vertical, row);
}

QRect FlexGrid::cellRect(int row, int col) const {
  const int fixedRows = model_->fixedRows();
  const int fixedCols = model_->fixedCols();
  const QRect port = viewport()->geometry();
  int x = 0;
  if (col < fixedCols) {
    x = verticalHeader()->geometry().left();
    for (int c = 0; c < col; ++c) x += colPixels(c);
  } else {
    x = port.left() + horizontalHeader()->sectionViewportPosition(col - fixedCols);
  }
  int y = 0;
  if (row < fixedRows) {
    y = horizontalHeader()->geometry().top();
    for (int r = 0; r < row; ++r) y += rowPixels(r);
  } else {
    y = port.top() + verticalHeader()->sectionViewportPosition(row - fixedRows);
  }
  return {x, y, colPixels(col), rowPixels(row)};
}

// Reading the current cell's place shows it first when it is wholly out of
// view, so that an editor put there lands on a visible cell.
int FlexGrid::CellLeft() {
  checkRow(row_);
  checkCol(col_);
  const QModelIndex index = model_->viewIndex(row_, col_);
  if (index.isValid()) {
    updateGeometries();
    if (!cellRect(row_, col_).intersects(viewport()->geometry())) scrollTo(index);
  }
  return PixelsToTwips(cellRect(row_, col_).left());
}

int FlexGrid::CellTop() {
  CellLeft();
  return PixelsToTwips(cellRect(row_, col_).top());
}

int FlexGrid::CellWidth() {
  CellLeft();
  return PixelsToTwips(cellRect(row_, col_).width());
}

int FlexGrid::CellHeight() {
  CellLeft();
  return PixelsToTwips(cellRect(row_, col_).height());
}

int FlexGrid::Left() const { return PixelsToTwips(x()); }
int FlexGrid::Top() const { return PixelsToTwips(y()); }
int FlexGrid::Width() const { return PixelsToTwips(width()); }
int FlexGrid::Height() const { return PixelsToTwips(height()); }
void FlexGrid::setLeft(int twips) { move(TwipsToPixels(twips), y()); }
void FlexGrid::setTop(int twips) { move(x(), TwipsToPixels(twips)); }
void FlexGrid::setWidth(int twips) { resize(TwipsToPixels(twips), height()); }
void FlexGrid::setHeight(int twips) { resize(width(), TwipsToPixels(twips)); }

// ---- formats

int FlexGrid::ColAlignment(int col) const {
  checkCol(col);
  return model_->colAlignment(col);
}

void FlexGrid::setColAlignment(int col, int alignment) {
  if (alignment < flexAlignLeftTop || alignment > flexAlignGeneral) badValue();
  if (col == -1) {
    for (int c = 0; c < model_->cols(); ++c) model_->setColAlignment(c, alignment);
    return;
  }
  checkCol(col);
  model_->setColAlignment(col, alignment);
}

void FlexGrid::setFillStyle(int style) {
  if (style != flexFillSingle && style != flexFillRepeat) badValue();
  fillStyle_ = style;
}

template <class Fn>
void FlexGrid::forTargetCells(Fn fn) {
  checkRow(row_);
  checkCol(col_);
  if (fillStyle_ != flexFillRepeat) {
    fn(row_, col_);
    return;
  }
  for (int r = std::min(row_, rowSel_); r <= std::max(row_, rowSel_); ++r) {
    for (int c = std::min(col_, colSel_); c <= std::max(col_, colSel_); ++c) fn(r, c);
  }
}

const FlexCellFormat& FlexGrid::currentFormat() const {
  checkRow(row_);
  checkCol(col_);
  return model_->format(row_, col_);
}

template <class Edit>
void FlexGrid::editFormats(Edit edit) {
  forTargetCells([&](int row, int col) {
    FlexCellFormat f = model_->format(row, col);
    edit(f);
    model_->setFormat(row, col, f);
  });
}

long FlexGrid::CellBackColor() const { return currentFormat().back; }
long FlexGrid::CellForeColor() const { return currentFormat().fore; }
bool FlexGrid::CellFontBold() const { return currentFormat().bold; }

int FlexGrid::CellAlignment() const {
  const int own = currentFormat().align;
  return own >= 0 ? own : model_->colAlignment(col_);
}

void FlexGrid::setCellBackColor(long color) {
  editFormats([&](FlexCellFormat& f) { f.back = color; });
}

void FlexGrid::setCellForeColor(long color) {
  editFormats([&](FlexCellFormat& f) { f.fore = color; });
}

void FlexGrid::setCellFontBold(bool bold) {
  editFormats([&](FlexCellFormat& f) { f.bold = bold; });
}

void FlexGrid::setCellAlignment(int alignment) {
  if (alignment < flexAlignLeftTop || alignment > flexAlignGeneral) badValue();
  editFormats([&](FlexCellFormat& f) { f.align = static_cast<signed char>(alignment); });
}

long FlexGrid::BackColor() const { return model_->colors().back; }
long FlexGrid::ForeColor() const { return model_->colors().fore; }
long FlexGrid::BackColorFixed() const { return model_->colors().backFixed; }
long FlexGrid::ForeColorFixed() const { return model_->colors().foreFixed; }
long FlexGrid::BackColorAlternate() const { return model_->colors().backAlternate; }

void FlexGrid::setBackColor(long color) { model_->setColor(&FlexGridModel::Colors::back, color); }
void FlexGrid::setForeColor(long color) { model_->setColor(&FlexGridModel::Colors::fore, color); }
void FlexGrid::setBackColorFixed(long color) { model_->setColor(&FlexGridModel::Colors::backFixed, color); }
void FlexGrid::setForeColorFixed(long color) { model_->setColor(&FlexGridModel::Colors::foreFixed, color); }
void FlexGrid::setBackColorAlternate(long color) { model_->setColor(&FlexGridModel::Colors::backAlternate, color); }

double FlexGrid::FontSize() const { return font().pointSizeF(); }

void FlexGrid::setFontSize(double points) {
  if (points <= 0) badValue();
  QFont f = font();
  f.setPointSizeF(points);
  setFont(f);
  verticalHeader()->setDefaultSectionSize(defaultRowPixels());
  applyAllSections();
}

void FlexGrid::setRedraw(bool on) {
  if (on == redraw_) return;
  redraw_ = on;
  for (QWidget* w : {viewport(), horizontalHeader()->viewport(), verticalHeader()->viewport()}) {
    w->setUpdatesEnabled(on);
  }
  model_->setNotify(on);
  if (!on) return;
  // The headings told changed lay the view out again on a timer of the view's
  // own, after the paint that shows the cells: laid out now, before it, that
  // paint is the only one.
  executeDelayedItemsLayout();
  Refresh();
}

FlexGrid::Changes::Changes(FlexGrid& grid) : model_(grid.model_) { model_->beginChanges(); }

FlexGrid::Changes::~Changes() { model_->endChanges(); }

void FlexGrid::setAllowUserResizing(int mode) {
  if (mode < flexResizeNone || mode > flexResizeBoth) badValue();
  allowUserResizing_ = mode;
  const auto columns = (mode & flexResizeColumns) ? QHeaderView::Interactive : QHeaderView::Fixed;
  const auto rows = (mode & flexResizeRows) ? QHeaderView::Interactive : QHeaderView::Fixed;
  horizontalHeader()->setSectionResizeMode(columns);
  verticalHeader()->setSectionResizeMode(rows);
}

void FlexGrid::Refresh() {
  viewport()->update();
  horizontalHeader()->viewport()->update();
  verticalHeader()->viewport()->update();
  if (corner_) corner_->update();
}

// ---- keyboard

bool FlexGrid::navigate(int keyCode, int shift) {
  const int fixedRows = model_->fixedRows();
  const int fixedCols = model_->fixedCols();
  const int lastRow = model_->rows() - 1;
  const int lastCol = model_->cols() - 1;
  if (lastRow < fixedRows || lastCol < fixedCols) return false;
  const bool extend = shift & vbShiftMask;
  const bool ctrl = shift & vbCtrlMask;
  int row = std::max(extend ? rowSel_ : row_, fixedRows);
  int col = std::max(extend ? colSel_ : col_, fixedCols);
  const int top = rowAt(0);
  const int bottom = rowAt(viewport()->height() - 1);
  const int page = std::max(1, (bottom < 0 ? model_->rowCount() - 1 : bottom) - top);
  switch (keyCode) {
    case 37: col = std::max(fixedCols, col - 1); break;
    case 39: col = std::min(lastCol, col + 1); break;
    case 38: row = std::max(fixedRows, row - 1); break;
    case 40: row = std::min(lastRow, row + 1); break;
    case 33: row = std::max(fixedRows, row - page); break;
    case 34: row = std::min(lastRow, row + page); break;
    case 36:
      col = fixedCols;
      if (ctrl) row = fixedRows;
      break;
    case 35:
      col = lastCol;
      if (ctrl) row = lastRow;
      break;
    default: return false;
  }
  if (extend) {
    moveTo(row_, col_, row, col);
  } else {
    moveTo(row, col, row, col);
  }
  ensureVisible(row, col);
  return true;
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
  const int shift = VbShift(event->modifiers());
  int keyCode = VbKeyCode(*event);
  if (keyCode != 0) {
    emit KeyDown(keyCode, shift);
    if (keyCode != 0) navigate(keyCode, shift);
  }
  int keyAscii = VbKeyAscii(*event);
  if (keyAscii != 0) emit KeyPress(keyAscii);
  event->accept();
}

void FlexGrid::keyReleaseEvent(QKeyEvent* event) {
  event->accept();
  if (event->isAutoRepeat()) return;
  int keyCode = VbKeyCode(*event);
  if (keyCode != 0) emit KeyUp(keyCode, VbShift(event->modifiers()));
}

// ---- mouse

FlexGrid::Cell FlexGrid::cellAt(const QPoint& gridPos) const {
  const int fixedRows = model_->fixedRows();
  const int fixedCols = model_->fixedCols();
  const QRect port = viewport()->geometry();
  Cell cell;
  bool rowOn = false;
  bool colOn = false;
  if (fixedRows > 0 && gridPos.y() < port.top()) {
    int y = gridPos.y() - horizontalHeader()->geometry().top();
    cell.row = 0;
    while (cell.row < fixedRows - 1 && y >= rowPixels(cell.row)) y -= rowPixels(cell.row++);
    rowOn = y >= 0 && y < rowPixels(cell.row);
  } else if (model_->rowCount() > 0) {
    const int y = gridPos.y() - port.top();
    int viewRow = rowAt(y);
    rowOn = viewRow >= 0;
    if (viewRow < 0) viewRow = y < 0 ? 0 : model_->rowCount() - 1;
    cell.row = viewRow + fixedRows;
  } else if (fixedRows > 0) {
    cell.row = fixedRows - 1;
  }
  if (fixedCols > 0 && gridPos.x() < port.left()) {
    int x = gridPos.x() - verticalHeader()->geometry().left();
    cell.col = 0;
    while (cell.col < fixedCols - 1 && x >= colPixels(cell.col)) x -= colPixels(cell.col++);
    colOn = x >= 0 && x < colPixels(cell.col);
  } else if (model_->columnCount() > 0) {
    const int x = gridPos.x() - port.left();
    int viewCol = columnAt(x);
    colOn = viewCol >= 0;
    if (viewCol < 0) viewCol = x < 0 ? 0 : model_->columnCount() - 1;
    cell.col = viewCol + fixedCols;
  } else if (fixedCols > 0) {
    cell.col = fixedCols - 1;
  }
  if (cell.row < 0 || cell.col < 0) return {};
  cell.on = rowOn && colOn;
  return cell;
}

// Every mouse event of the cells, the headers and the corner comes here.
// A left press on a cell makes it current (Shift: extends the selection);
// on a fixed row it selects the column, on a fixed column the row, on the
// corner everything. Dragging extends the selection. A press past the last
// row or column lands on no cell: it moves nothing, and neither its click
// nor its double click is raised, so that no host edits or opens the
// current cell for a click on nothing. MouseRow and MouseCol still name the
// nearest cell.
void FlexGrid::mouseEvent(QMouseEvent* event, QWidget* source) {
  const QPoint pos = source->mapTo(this, event->position().toPoint());
  const Cell cell = cellAt(pos);
  mouseRow_ = cell.row;
  mouseCol_ = cell.col;
  const int shift = VbShift(event->modifiers());
  const int x = PixelsToTwips(pos.x());
  const int y = PixelsToTwips(pos.y());
  const int fixedRows = model_->fixedRows();
  const int fixedCols = model_->fixedCols();
  const int lastRow = model_->rows() - 1;
  const int lastCol = model_->cols() - 1;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      setFocus(Qt::MouseFocusReason);
      pressOnCell_ = cell.on;
      if (event->button() == Qt::LeftButton && cell.on && lastRow >= fixedRows && lastCol >= fixedCols) {
        const bool fixedRow = cell.row < fixedRows;
        const bool fixedCol = cell.col < fixedCols;
        if (fixedRow && fixedCol) {
          moveTo(fixedRows, fixedCols, lastRow, lastCol);
        } else if (fixedRow) {
          moveTo(fixedRows, cell.col, lastRow, cell.col);
        } else if (fixedCol) {
          moveTo(cell.row, fixedCols, cell.row, lastCol);
        } else {
          if (shift & vbShiftMask) {
            moveTo(row_, col_, cell.row, cell.col);
          } else {
            moveTo(cell.row, cell.col, cell.row, cell.col);
          }
          dragging_ = true;
        }
      }
      emit MouseDown(VbButtons(event->button()), shift, x, y);
      break;
    case QEvent::MouseMove:
      if (dragging_ && (event->buttons() & Qt::LeftButton) && cell.row >= 0) {
        moveTo(row_, col_, std::max(cell.row, fixedRows), std::max(cell.col, fixedCols));
      }
      emit MouseMove(VbButtons(event->buttons()), shift, x, y);
      break;
    case QEvent::MouseButtonRelease:
      dragging_ = false;
      emit MouseUp(VbButtons(event->button()), shift, x, y);
      // The release that ends a double click raises no second Click.
      if (!afterDoubleClick_ && pressOnCell_) emit Click();
      afterDoubleClick_ = false;
      break;
    case QEvent::MouseButtonDblClick:
      afterDoubleClick_ = true;
      if (cell.on) emit DblClick();
      break;
    default: break;
  }
  event->accept();
}

void FlexGrid::mousePressEvent(QMouseEvent* event) { mouseEvent(event, viewport()); }
void FlexGrid::mouseMoveEvent(QMouseEvent* event) { mouseEvent(event, viewport()); }
void FlexGrid::mouseReleaseEvent(QMouseEvent* event) { mouseEvent(event, viewport()); }
void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) { mouseEvent(event, viewport()); }

void FlexGrid::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  viewport()->update();
  emit GotFocus();
}

void FlexGrid::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  viewport()->update();
  emit LostFocus();
}

void FlexGrid::paintCorner(QWidget* corner) {
  const int fixedRows = model_->fixedRows();
  const int fixedCols = model_->fixedCols();
  QStyleOptionHeader opt;
  opt.initFrom(corner);
  opt.rect = corner->rect();
  opt.position = QStyleOptionHeader::OnlyOneSection;
  QStringList texts;
  for (int r = 0; r < fixedRows; ++r) {
    for (int c = 0; c < fixedCols; ++c) texts << model_->text(r, c);
  }
  opt.text = texts.join(QLatin1Char(' '));
  if (fixedRows > 0 && fixedCols > 0) {
    opt.textAlignment = model_->alignment(0, 0);
    const auto& own = model_->format(0, 0);
    if (own.back) opt.palette.setColor(QPalette::Button, ColorFromVb(own.back));
    if (own.fore) opt.palette.setColor(QPalette::ButtonText, ColorFromVb(own.fore));
  }
  QPainter painter(corner);
  style()->drawControl(QStyle::CE_Header, &opt, &painter, corner);
}

bool FlexGrid::styleSheetStylesItems() const {
  const auto itemRules = [](const QString& sheet) {
    return sheet.contains(QLatin1String("::item"), Qt::CaseInsensitive);
  };
  if (itemRules(qApp->styleSheet())) return true;
  for (const QWidget* w = this; w; w = w->parentWidget()) {
    if (itemRules(w->styleSheet())) return true;
  }
  return false;
}

void FlexGrid::changeEvent(QEvent* event) {
  if (event->type() == QEvent::StyleChange) styledItems_ = styleSheetStylesItems();
  QTableView::changeEvent(event);
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget && widget == corner_ && event->type() == QEvent::Paint) {
    paintCorner(widget);
    return true;
  }
  // The view also watches its scroll bars: their presses scroll, they are
  // no clicks on the grid.
  const bool fixedArea = widget && (widget == corner_ || widget == horizontalHeader()->viewport() ||
                                    widget == verticalHeader()->viewport());
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      if (fixedArea) mouseEvent(static_cast<QMouseEvent*>(event), widget);
      break;
    default: break;
  }
  return QTableView::eventFilter(watched, event);
}

}  // namespace ui
