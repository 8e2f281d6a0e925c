#pragma once
// The cells of a FlexGrid: every row and column, fixed ones included, in one
// flat row-major store of texts; cell formats by row, kept only for the rows
// that have one (most rows of a page have none). The view sees only the
// scrolling cells; the fixed rows and columns are given as header data.
#include <QAbstractTableModel>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace ui {

// A cell's own format; 0 colours and alignment -1 mean the grid's defaults.
struct FlexCellFormat {
  long back = 0;
  long fore = 0;
  signed char align = -1;
  bool bold = false;
};

class FlexGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using Format = FlexCellFormat;
  struct Colors {
    long back;
    long fore;
    long backFixed;
    long foreFixed;
    long backAlternate;  // 0: no alternate colour
  };

  explicit FlexGridModel(QObject* parent = nullptr);

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  int fixedRows() const { return fixedRows_; }
  int fixedCols() const { return fixedCols_; }
  bool isFixed(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }

  // Changes the size keeping every text and format that still fits.
  void setSize(int rows, int cols);
  void setFixed(int fixedRows, int fixedCols);

  const QString& text(int row, int col) const { return text_[at(row, col)]; }
  void setText(int row, int col, const QString& text);
  void setText(int row, int col, QString&& text);
  // Rows [row, row + rows), columns [col, col + cols) take their texts from
  // `texts`, a row's texts `stride` apart (what they held goes there); one
  // change for the block.
  void takeTexts(int row, int col, int rows, int cols, QString* texts, std::size_t stride);
  const Format& format(int row, int col) const {
    const std::vector<Format>& own = format_[std::size_t(row)];
    return own.empty() ? kNoFormat : own[std::size_t(col)];
  }
  void setFormat(int row, int col, const Format& format);

  // Inserts a row before `row` (rows() appends), its cells from `texts`.
  void insertRow(int row, const QStringList& texts);
  void removeRow(int row);
  // Empties every cell: texts and formats.
  void clearCells();
  // From this many cells, the texts cleared are let go on another thread.
  static constexpr std::size_t kTextosAparte = 4096;

  int colAlignment(int col) const { return colAlign_[std::size_t(col)]; }
  void setColAlignment(int col, int alignment);
  const Colors& colors() const { return colors_; }
  void setColor(long Colors::*which, long color);

  // While off, cell changes are not announced; turning it on repaints all.
  void setNotify(bool on);
  // Between these, cell changes are gathered and announced once, as the
  // smallest block holding them all: a column written row by row is one
  // change, not one per row. Pairs nest; the outermost end announces.
  void beginChanges() { ++batch_; }
  void endChanges();

  // Index of a scrolling cell in the view; invalid for fixed cells.
  QModelIndex viewIndex(int row, int col) const;

  // Qt alignment of a cell's text.
  Qt::Alignment alignment(int row, int col) const;

  // How a cell is painted besides its text and alignment: colours left
  // empty are the style's own.
  struct Look {
    std::optional<long> back;
    std::optional<long> fore;
    bool bold = false;
  };
  Look look(int row, int col) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 signals:
  // A cell where the fixed rows and fixed columns cross changed.
  void cornerChanged();

 private:
  std::size_t at(int row, int col) const { return std::size_t(row) * std::size_t(cols_) + std::size_t(col); }
  QVariant cellData(int row, int col, int role) const;
  // The brush of a colour, made once for each plain RGB colour in use.
  QVariant brush(long color) const;
  void changed(int row, int col);
  // Forgets which texts read as numbers, after the cells moved.
  void forgetNumbers() { numeric_.assign(text_.size(), -1); }

  int rows_ = 0;
  int cols_ = 0;
  int fixedRows_ = 0;
  int fixedCols_ = 0;
  static const Format kNoFormat;
  std::vector<QString> text_;
  // Per cell, whether its text reads as a number (general alignment), found
  // when first painted: -1 not yet known.
  mutable std::vector<signed char> numeric_;
  std::vector<std::vector<Format>> format_;  // per row; empty: every cell the default
  std::vector<int> colAlign_;
  Colors colors_;
  bool notify_ = true;
  // The open batches, and the block of the cells changed in them (rows and
  // columns as the grid counts them, fixed ones included).
  int batch_ = 0;
  int changedTop_ = 0, changedLeft_ = 0, changedBottom_ = -1, changedRight_ = -1;
  mutable std::vector<std::pair<long, QVariant>> brushes_;
};

}  // namespace ui
