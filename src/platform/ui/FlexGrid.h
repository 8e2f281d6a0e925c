#pragma once
// A grid of text cells with the members and events of the flex grid the
// windows were written for. Every row and column is addressed from 0, fixed
// rows and columns included: row 0 is an ordinary row of TextMatrix that is
// painted as a header and stays in view when the grid scrolls.
//
// Sizes and positions are in twips. The current cell (Row, Col) and the
// selection's other corner (RowSel, ColSel) are the grid's own state; setting
// Row or Col from code moves the current cell, collapses the selection and
// raises LeaveCell, EnterCell, RowColChange and SelChange in that order, but
// does not scroll (as with the original control, callers scroll with TopRow).
// Moving with the keyboard or the mouse scrolls the cell into view. An index
// out of range raises run-time error 381.
#include <QTableView>
#include <vector>

namespace ui {

class FlexGridModel;
struct FlexCellFormat;

class FlexGrid : public QTableView {
  Q_OBJECT

 public:
  enum FlexAlignment : int {
    flexAlignLeftTop = 0,
    flexAlignLeftCenter = 1,
    flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4,
    flexAlignCenterBottom = 5,
    flexAlignRightTop = 6,
    flexAlignRightCenter = 7,
    flexAlignRightBottom = 8,
    flexAlignGeneral = 9,  // texts left, numbers right
  };
  enum FlexFillStyle : int { flexFillSingle = 0, flexFillRepeat = 1 };
  enum FlexResizing : int { flexResizeNone = 0, flexResizeColumns = 1, flexResizeRows = 2, flexResizeBoth = 3 };

  explicit FlexGrid(QWidget* parent = nullptr);
  ~FlexGrid() override;

  // Size (default 2 x 2 with one fixed row and one fixed column). Changing
  // Rows or Cols keeps the texts that still fit.
  int Rows() const;
  void setRows(int rows);
  int Cols() const;
  void setCols(int cols);
  int FixedRows() const;
  void setFixedRows(int rows);
  int FixedCols() const;
  void setFixedCols(int cols);

  // Current cell and selection.
  int Row() const { return row_; }
  void setRow(int row);
  int Col() const { return col_; }
  void setCol(int col);
  int RowSel() const { return rowSel_; }
  void setRowSel(int row);
  int ColSel() const { return colSel_; }
  void setColSel(int col);
  // First scrolling row and column in view.
  int TopRow() const;
  void setTopRow(int row);
  int LeftCol() const;
  void setLeftCol(int col);
  // Cell under the mouse at its last move or click (-1 when none).
  int MouseRow() const { return mouseRow_; }
  int MouseCol() const { return mouseCol_; }

  // Texts. Text is the current cell (with FillStyle repeat, writing it fills
  // the selection); TextArray indexes cells as row * Cols + col.
  QString Text() const;
  void setText(const QString& text);
  QString TextMatrix(int row, int col) const;
  // The same text, not copied: for a pass over every cell of a page (a
  // copy per cell touches each text's count). Valid until the cell changes.
  const QString& textMatrixRef(int row, int col) const;
  void setTextMatrix(int row, int col, const QString& text);
  void setTextMatrix(int row, int col, QString&& text);
  // A block of cells from `texts`, a row's texts `stride` apart, taken
  // (what the cells held goes there).
  void takeTextMatrix(int row, int col, int rows, int cols, QString* texts, std::size_t stride);
  QString TextArray(int index) const;
  void setTextArray(int index, const QString& text);
  // Adds a row whose cells are the tab-separated parts of item, before row
  // index (at the end when index is -1).
  void AddItem(const QString& item, int index = -1);
  void RemoveItem(int index);
  // Empties every cell (texts and cell formats); sizes stay.
  void Clear();

  // Geometry in twips. ColWidth is -1 for a column at the default width;
  // setting -1 restores the default, and index -1 sets every column.
  int ColWidth(int col) const;
  void setColWidth(int col, int twips);
  int RowHeight(int row) const;
  void setRowHeight(int row, int twips);
  // No row, present or added later, is lower than this (twips; 0: none).
  int RowHeightMin() const { return rowHeightMin_; }
  void setRowHeightMin(int twips);
  // The current cell relative to the grid's outer edge; reading them brings
  // a cell that is wholly out of view into view first.
  int CellLeft();
  int CellTop();
  int CellWidth();
  int CellHeight();
  // The grid within its parent.
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void setLeft(int twips);
  void setTop(int twips);
  void setWidth(int twips);
  void setHeight(int twips);

  // Alignment of a column (index -1: all columns), flexAlign values.
  int ColAlignment(int col) const;
  void setColAlignment(int col, int alignment);

  // Format of the current cell, or of the selection with FillStyle repeat.
  // Colours are &H00BBGGRR numbers; 0 is the grid's default colour.
  int FillStyle() const { return fillStyle_; }
  void setFillStyle(int style);
  long CellBackColor() const;
  void setCellBackColor(long color);
  long CellForeColor() const;
  void setCellForeColor(long color);
  int CellAlignment() const;
  void setCellAlignment(int alignment);
  bool CellFontBold() const;
  void setCellFontBold(bool bold);

  // Colours of the whole grid.
  long BackColor() const;
  void setBackColor(long color);
  long ForeColor() const;
  void setForeColor(long color);
  long BackColorFixed() const;
  void setBackColorFixed(long color);
  long ForeColorFixed() const;
  void setForeColorFixed(long color);
  // Every second scrolling row; 0 (the default) for none.
  long BackColorAlternate() const;
  void setBackColorAlternate(long color);

  double FontSize() const;
  void setFontSize(double points);
  // Off: changes are not painted until it is turned on again.
  bool Redraw() const { return redraw_; }
  void setRedraw(bool on);
  // While one lives, the cells written are announced to the view once, when
  // it ends, as the block that holds them: a column of a page written row by
  // row repaints that block, without a notice per cell and without the whole
  // grid laid out again as turning Redraw back on does.
  class Changes {
   public:
    explicit Changes(FlexGrid& grid);
    ~Changes();
    Changes(const Changes&) = delete;
    Changes& operator=(const Changes&) = delete;

   private:
    FlexGridModel* model_;
  };
  bool Visible() const { return !isHidden(); }
  // On: texts wider than their cell break into lines at word boundaries, the
  // fixed rows' headings included; a fixed row at the default height grows
  // to show all the lines of its headings. Other rows keep their heights.
  void setWordWrap(bool on);
  int AllowUserResizing() const { return allowUserResizing_; }
  void setAllowUserResizing(int mode);
  void Refresh();

 signals:
  void Click();
  void DblClick();
  // Setting KeyCode to 0 stops the grid's own handling of the key.
  void KeyDown(int& KeyCode, int Shift);
  void KeyUp(int& KeyCode, int Shift);
  void KeyPress(int& KeyAscii);
  void LeaveCell();
  void EnterCell();
  void RowColChange();
  void SelChange();
  void Scroll();
  // Coordinates in twips from the grid's outer edge.
  void MouseDown(int Button, int Shift, int X, int Y);
  void MouseMove(int Button, int Shift, int X, int Y);
  void MouseUp(int Button, int Shift, int X, int Y);
  void GotFocus();
  void LostFocus();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Cell {
    int row = -1;
    int col = -1;
    // The point lies on the cell itself, not past the last row or column
    // (where row and col name the nearest cell).
    bool on = false;
  };
  class Delegate;

  void checkRow(int row) const;
  void checkCol(int col) const;
  // Moves the current cell and the selection, raising the events for what changed.
  void moveTo(int row, int col, int rowSel, int colSel);
  // The viewport's area of the selected cells (the current cell included).
  QRect selectionArea() const;
  void ensureVisible(int row, int col);
  bool navigate(int keyCode, int shift);
  // Calls fn(row, col) for the current cell, or every selected cell with FillStyle repeat.
  template <class Fn>
  void forTargetCells(Fn fn);
  const FlexCellFormat& currentFormat() const;
  // Applies edit(format) to the cells forTargetCells reaches.
  template <class Edit>
  void editFormats(Edit edit);

  int colPixels(int col) const;
  int rowPixels(int row) const;
  int rowPixels(int row, int byDefault) const;  // byDefault: defaultRowPixels(), measured once
  void applySection(Qt::Orientation orientation, int index);
  void applyAllSections();
  void updateFixedArea();
  int defaultRowPixels() const;
  // With word wrap on, the height (pixels) each fixed row's wrapped headings need.
  void fitFixedRows();

  // Cell under a point of the grid (outer coordinates), clamped to the last
  // row and column; -1 when the grid has no such row or column.
  Cell cellAt(const QPoint& gridPos) const;
  QRect cellRect(int row, int col) const;
  void mouseEvent(QMouseEvent* event, QWidget* source);
  void paintCorner(QWidget* corner);
  // Whether a style sheet (the application's, the grid's or a parent's) has
  // rules for the items, which the grid's own painting of cells would miss.
  bool styleSheetStylesItems() const;

  FlexGridModel* model_;
  Delegate* delegate_;
  QWidget* corner_ = nullptr;
  std::vector<int> colWidth_;   // twips, -1 default
  std::vector<int> rowHeight_;  // twips, -1 default
  bool customRowHeights_ = false;
  std::vector<int> fixedRowFit_;  // pixels, one per fixed row while word wrap is on
  int rowHeightMin_ = 0;  // twips
  bool applyingSizes_ = false;
  int row_ = 1;
  int col_ = 1;
  int rowSel_ = 1;
  int colSel_ = 1;
  int mouseRow_ = -1;
  int mouseCol_ = -1;
  int fillStyle_ = flexFillSingle;
  int allowUserResizing_ = flexResizeNone;
  bool redraw_ = true;
  bool dragging_ = false;
  bool afterDoubleClick_ = false;
  bool pressOnCell_ = false;  // the last press landed on a cell
  bool styledItems_ = false;
};

}  // namespace ui
