#include "FlexGridModel.h"

#include "SoltarAparte.h"
#include "VbColor.h"

#include "platform/vb/NumericText.h"

#include <QBrush>
#include <QFont>
#include <algorithm>
#include <memory>

namespace ui {

namespace {

constexpr int flexAlignGeneral = 9;

Qt::Alignment qtAlignment(int vbAlignment) {
  static constexpr Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  static constexpr Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
  return horizontal[vbAlignment / 3] | vertical[vbAlignment % 3];
}

// Whether the text reads as a number with the regional separators (as
// IsNumeric; blanks around allowed). Plain decimals, and texts with a
// character no number has, are told without converting: the conversion is
// most of a cell's first paint.
bool looksNumeric(const QString& text) {
  const QStringView t = QStringView(text).trimmed();
  if (t.isEmpty()) return false;
  const char16_t decimal = vb::numberSeparators().decimal.unicode();
  int digits = 0;
  int points = 0;
  bool plain = true;
  for (qsizetype i = (t[0] == u'+' || t[0] == u'-') ? 1 : 0; i < t.size(); ++i) {
    const char16_t c = t[i].unicode();
    if (c >= u'0' && c <= u'9') {
      ++digits;
    } else if (c == u'.' || c == decimal) {
      ++points;
    } else if (c == u',' || QStringView(u"+-eEiInNfFaAtTyY&hHoO").contains(QChar(c))) {
      plain = false;  // grouping, an exponent or a radix form: left to the conversion
    } else {
      return false;
    }
  }
  if (plain && points <= 1 && digits > 0 && digits <= 15) return true;
  return vb::scanNumericText(t).has_value();
}

}  // namespace

const FlexCellFormat FlexGridModel::kNoFormat{};

FlexGridModel::FlexGridModel(QObject* parent)
    : QAbstractTableModel(parent), colors_{vbWindowBackground, vbWindowText, vbButtonFace, vbButtonText, 0} {}

void FlexGridModel::setSize(int rows, int cols) {
  Q_ASSERT(rows >= fixedRows_ && cols >= fixedCols_);
  if (cols != cols_) {
    const int oldView = cols_ - fixedCols_;
    const int newView = cols - fixedCols_;
    if (newView > oldView) beginInsertColumns({}, oldView, newView - 1);
    if (newView < oldView) beginRemoveColumns({}, newView, oldView - 1);
    std::vector<QString> text(std::size_t(rows_) * std::size_t(cols));
    const int keep = std::min(cols, cols_);
    for (int r = 0; r < rows_; ++r) {
      for (int c = 0; c < keep; ++c) text[std::size_t(r) * std::size_t(cols) + std::size_t(c)] = std::move(text_[at(r, c)]);
      if (!format_[std::size_t(r)].empty()) format_[std::size_t(r)].resize(std::size_t(cols));
    }
    text_ = std::move(text);
    forgetNumbers();
    colAlign_.resize(std::size_t(cols), flexAlignGeneral);
    cols_ = cols;
    if (newView > oldView) endInsertColumns();
    if (newView < oldView) endRemoveColumns();
  }
  if (rows != rows_) {
    const int oldView = rows_ - fixedRows_;
    const int newView = rows - fixedRows_;
    if (newView > oldView) beginInsertRows({}, oldView, newView - 1);
    if (newView < oldView) beginRemoveRows({}, newView, oldView - 1);
    text_.resize(std::size_t(rows) * std::size_t(cols_));
    forgetNumbers();
    format_.resize(std::size_t(rows));
    rows_ = rows;
    if (newView > oldView) endInsertRows();
    if (newView < oldView) endRemoveRows();
  }
}

void FlexGridModel::setFixed(int fixedRows, int fixedCols) {
  Q_ASSERT(fixedRows <= rows_ && fixedCols <= cols_);
  if (fixedRows == fixedRows_ && fixedCols == fixedCols_) return;
  beginResetModel();
  fixedRows_ = fixedRows;
  fixedCols_ = fixedCols;
  endResetModel();
}

void FlexGridModel::setText(int row, int col, const QString& text) { setText(row, col, QString(text)); }

void FlexGridModel::setText(int row, int col, QString&& text) {
  text_[at(row, col)] = std::move(text);
  numeric_[at(row, col)] = -1;
  changed(row, col);
}

void FlexGridModel::takeTexts(int row, int col, int rows, int cols, QString* texts, std::size_t stride) {
  if (rows <= 0 || cols <= 0) return;
  for (int r = 0; r < rows; ++r) {
    const std::size_t first = at(row + r, col);
    QString* from = texts + std::size_t(r) * stride;
    for (int c = 0; c < cols; ++c) text_[first + std::size_t(c)].swap(from[c]);
    std::fill_n(numeric_.begin() + std::ptrdiff_t(first), cols, -1);
  }
  beginChanges();
  changed(row, col);
  changed(row + rows - 1, col + cols - 1);
  endChanges();
}

void FlexGridModel::setFormat(int row, int col, const Format& format) {
  std::vector<Format>& own = format_[std::size_t(row)];
  if (own.empty()) {
    const bool plain = format.back == kNoFormat.back && format.fore == kNoFormat.fore &&
                       format.align == kNoFormat.align && format.bold == kNoFormat.bold;
    if (plain) return changed(row, col);
    own.resize(std::size_t(cols_));
  }
  own[std::size_t(col)] = format;
  changed(row, col);
}

void FlexGridModel::insertRow(int row, const QStringList& texts) {
  Q_ASSERT(row >= 0 && row <= rows_);
  const bool intoFixed = row < fixedRows_;
  if (intoFixed) {
    beginResetModel();
  } else {
    beginInsertRows({}, row - fixedRows_, row - fixedRows_);
  }
  const auto pos = std::ptrdiff_t(std::size_t(row) * std::size_t(cols_));
  text_.insert(text_.begin() + pos, std::size_t(cols_), QString());
  format_.insert(format_.begin() + row, std::vector<Format>());
  const int n = std::min<int>(int(texts.size()), cols_);
  for (int c = 0; c < n; ++c) text_[at(row, c)] = texts[c];
  forgetNumbers();
  ++rows_;
  if (intoFixed) {
    endResetModel();
  } else {
    endInsertRows();
  }
}

void FlexGridModel::removeRow(int row) {
  Q_ASSERT(row >= 0 && row < rows_);
  const bool fromFixed = row < fixedRows_;
  if (fromFixed) {
    beginResetModel();
  } else {
    beginRemoveRows({}, row - fixedRows_, row - fixedRows_);
  }
  const auto pos = std::ptrdiff_t(std::size_t(row) * std::size_t(cols_));
  text_.erase(text_.begin() + pos, text_.begin() + pos + cols_);
  forgetNumbers();
  format_.erase(format_.begin() + row);
  --rows_;
  if (fromFixed) {
    // A fixed row went: the first scrolling row becomes fixed.
    fixedRows_ = std::min(fixedRows_, rows_);
    endResetModel();
  } else {
    endRemoveRows();
  }
}

void FlexGridModel::clearCells() {
  if (text_.size() >= kTextosAparte) {
    // A page's texts are let go on a pool thread while the grid is refilled.
    auto viejos = std::make_shared<std::vector<QString>>(text_.size());
    viejos->swap(text_);
    soltarAparte(std::move(viejos));
  } else {
    std::fill(text_.begin(), text_.end(), QString());
  }
  forgetNumbers();
  for (std::vector<Format>& own : format_) own.clear();
  if (notify_) setNotify(true);
}

void FlexGridModel::setColAlignment(int col, int alignment) {
  colAlign_[std::size_t(col)] = alignment;
  if (!notify_ || rows_ == 0) return;
  if (col >= fixedCols_ && rows_ > fixedRows_) {
    emit dataChanged(index(0, col - fixedCols_), index(rows_ - fixedRows_ - 1, col - fixedCols_));
  }
  if (col >= fixedCols_ && fixedRows_ > 0) emit headerDataChanged(Qt::Horizontal, col - fixedCols_, col - fixedCols_);
  if (col < fixedCols_) setNotify(true);
}

void FlexGridModel::setColor(long Colors::*which, long color) {
  colors_.*which = color;
  if (notify_) setNotify(true);
}

void FlexGridModel::setNotify(bool on) {
  notify_ = on;
  if (!on) return;
  if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
  if (rowCount() > 0) emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
  emit cornerChanged();
}

QModelIndex FlexGridModel::viewIndex(int row, int col) const {
  if (isFixed(row, col)) return {};
  return index(row - fixedRows_, col - fixedCols_);
}

Qt::Alignment FlexGridModel::alignment(int row, int col) const {
  int a = format(row, col).align;
  if (a < 0) a = colAlign_[std::size_t(col)];
  if (a >= 0 && a < flexAlignGeneral) return qtAlignment(a);
  signed char& numeric = numeric_[at(row, col)];
  if (numeric < 0) numeric = looksNumeric(text(row, col)) ? 1 : 0;
  return Qt::AlignVCenter | (numeric ? Qt::AlignRight : Qt::AlignLeft);
}

void FlexGridModel::endChanges() {
  if (batch_ == 0 || --batch_ > 0) return;
  const int top = changedTop_, left = changedLeft_, bottom = changedBottom_, right = changedRight_;
  changedBottom_ = changedRight_ = -1;
  if (!notify_ || bottom < top || right < left) return;
  // Rows and columns that went away meanwhile are no longer there to announce.
  const int lastRow = std::min(bottom, rows_ - 1), lastCol = std::min(right, cols_ - 1);
  // The cells first: a header told first may leave the view a layout to do,
  // and the view then lets the cells' notice pass unpainted.
  if (lastRow >= fixedRows_ && lastCol >= fixedCols_)
    emit dataChanged(index(std::max(top, fixedRows_) - fixedRows_, std::max(left, fixedCols_) - fixedCols_),
                     index(lastRow - fixedRows_, lastCol - fixedCols_));
  if (top < fixedRows_ && lastCol >= fixedCols_)
    emit headerDataChanged(Qt::Horizontal, std::max(left, fixedCols_) - fixedCols_, lastCol - fixedCols_);
  if (left < fixedCols_ && lastRow >= fixedRows_)
    emit headerDataChanged(Qt::Vertical, std::max(top, fixedRows_) - fixedRows_, lastRow - fixedRows_);
  if (top < fixedRows_ && left < fixedCols_) emit cornerChanged();
}

void FlexGridModel::changed(int row, int col) {
  if (!notify_) return;
  if (batch_ > 0) {
    if (changedBottom_ < changedTop_ || changedRight_ < changedLeft_) {
      changedTop_ = changedBottom_ = row;
      changedLeft_ = changedRight_ = col;
    } else {
      changedTop_ = std::min(changedTop_, row);
      changedBottom_ = std::max(changedBottom_, row);
      changedLeft_ = std::min(changedLeft_, col);
      changedRight_ = std::max(changedRight_, col);
    }
    return;
  }
  if (row < fixedRows_ && col < fixedCols_) {
    emit cornerChanged();
  } else if (row < fixedRows_) {
    emit headerDataChanged(Qt::Horizontal, col - fixedCols_, col - fixedCols_);
  } else if (col < fixedCols_) {
    emit headerDataChanged(Qt::Vertical, row - fixedRows_, row - fixedRows_);
  } else {
    const QModelIndex i = index(row - fixedRows_, col - fixedCols_);
    emit dataChanged(i, i);
  }
}

int FlexGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_ - fixedRows_; }

int FlexGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_ - fixedCols_; }

FlexGridModel::Look FlexGridModel::look(int row, int col) const {
  const Format& f = format(row, col);
  const bool fixed = isFixed(row, col);
  Look look;
  long back = f.back;
  if (!back && !fixed && colors_.backAlternate && (row - fixedRows_) % 2 == 1) back = colors_.backAlternate;
  if (!back) back = fixed ? colors_.backFixed : colors_.back;
  // The system defaults are left to the style.
  if (back != (fixed ? vbButtonFace : vbWindowBackground)) look.back = back;
  const long fore = f.fore ? f.fore : fixed ? colors_.foreFixed : colors_.fore;
  if (fore != (fixed ? vbButtonText : vbWindowText)) look.fore = fore;
  look.bold = f.bold;
  return look;
}

QVariant FlexGridModel::cellData(int row, int col, int role) const {
  switch (role) {
    case Qt::DisplayRole:
      return text(row, col);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(alignment(row, col));
    case Qt::BackgroundRole: {
      const Look l = look(row, col);
      return l.back ? brush(*l.back) : QVariant();
    }
    case Qt::ForegroundRole: {
      const Look l = look(row, col);
      return l.fore ? brush(*l.fore) : QVariant();
    }
    case Qt::FontRole:
      if (!format(row, col).bold) return {};
      {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
    default:
      return {};
  }
}

QVariant FlexGridModel::brush(long color) const {
  // System colours follow the palette, which may change: those are made each time.
  if (color < 0 || color > 0xFFFFFF) return QBrush(ColorFromVb(color));
  for (const auto& [c, b] : brushes_)
    if (c == color) return b;
  if (brushes_.size() >= 64) brushes_.clear();  // a grid of many colours: keep the store small
  brushes_.emplace_back(color, QBrush(ColorFromVb(color)));
  return brushes_.back().second;
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  return cellData(index.row() + fixedRows_, index.column() + fixedCols_, role);
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  const bool across = orientation == Qt::Horizontal;
  const int fixedCount = across ? fixedRows_ : fixedCols_;
  if (fixedCount == 0 || section < 0) return {};
  const int line = section + (across ? fixedCols_ : fixedRows_);
  if (across ? line >= cols_ : line >= rows_) return {};
  if (role != Qt::DisplayRole || fixedCount == 1) {
    return across ? cellData(0, line, role) : cellData(line, 0, role);
  }
  // Several fixed rows (columns) share one header section: stack their texts.
  QStringList texts;
  for (int i = 0; i < fixedCount; ++i) texts << (across ? text(i, line) : text(line, i));
  return texts.join(across ? QStringLiteral("\n") : QStringLiteral(" "));
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

}  // namespace ui
