// The grid paints its plain cells itself; they must come out exactly as the
// style's own item painting would draw them.
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPaintEvent>
#include <QPalette>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <gtest/gtest.h>
#include <tuple>
#include <utility>
#include <vector>

using namespace ui;

namespace {

// Forwards everything to the application's style, counting the cells it paints.
class CellCountingStyle : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element == CE_ItemViewItem) ++cells;
    QProxyStyle::drawControl(element, option, painter, widget);
  }
  mutable int cells = 0;
};

struct PaintState {
  const char* name;
  bool enabled;
  double fontSize;  // 0: the default
  long backColor;   // 0: the default
  const char* styleSheet = "";
};

void PrintTo(const PaintState& s, std::ostream* os) { *os << s.name; }

constexpr int kRows = 12;  // one fixed
constexpr int kCols = 11;  // one fixed

// Texts laid out so that every column (each with its own alignment and width)
// meets short, numeric, spaced, overflowing and empty texts.
const char* const kTexts[] = {"Árbol", "12,50", "   1", "Descripción bastante más larga que su celda",
                              "",      "1 ",    "Wg",   "-3.75",
                              "x",     "ÁÉÍ qp", "0"};

void dress(FlexGrid& g, const PaintState& state) {
  g.resize(900, 420);
  g.setRows(kRows);
  g.setCols(kCols);
  if (state.fontSize > 0) g.setFontSize(state.fontSize);
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      const int n = int(std::size(kTexts));
      g.setTextMatrix(r, c, QString::fromUtf8(kTexts[(r * 3 + c) % n]));
    }
  }
  // Alignments: general, then each fixed one.
  const int aligns[] = {FlexGrid::flexAlignGeneral,     FlexGrid::flexAlignLeftTop,    FlexGrid::flexAlignCenterCenter,
                        FlexGrid::flexAlignRightBottom, FlexGrid::flexAlignCenterTop,  FlexGrid::flexAlignRightCenter,
                        FlexGrid::flexAlignLeftBottom,  FlexGrid::flexAlignCenterBottom, FlexGrid::flexAlignRightTop,
                        FlexGrid::flexAlignLeftCenter};
  for (int c = 1; c < kCols; ++c) g.setColAlignment(c, aligns[c - 1]);
  // Widths from too narrow for the margins to wide; one row tall, one too short for its text.
  const int widths[] = {1200, 300, 900, 450, 75, 1500, 600, 330, 2400, 700};
  for (int c = 1; c < kCols; ++c) g.setColWidth(c, widths[c - 1]);
  g.setRowHeight(3, 700);
  g.setRowHeight(5, 120);
  // Cell formats of their own.
  auto format = [&g](int r, int c, long back, long fore, bool bold, int align) {
    g.setRow(r);
    g.setCol(c);
    if (back) g.setCellBackColor(back);
    if (fore) g.setCellForeColor(fore);
    if (bold) g.setCellFontBold(true);
    if (align >= 0) g.setCellAlignment(align);
  };
  format(2, 1, 0x00FFFF, 0, false, -1);
  format(2, 2, 0, 0x0000C0, true, -1);
  format(4, 3, 0x804020, 0xFFFFFF, true, FlexGrid::flexAlignCenterCenter);
  format(6, 6, 0, 0, true, FlexGrid::flexAlignRightCenter);
  format(7, 9, vbHighlight, vbHighlightText, false, -1);
  format(8, 4, 0, 0x008000, false, FlexGrid::flexAlignLeftTop);
  g.setTextMatrix(9, 2, QStringLiteral("dos\nlíneas"));
  g.setBackColorAlternate(0xF0E0D0);
  if (state.backColor) g.setBackColor(state.backColor);
  // The current cell, without focus, is a plain cell too.
  g.setRow(1);
  g.setCol(1);
  // Text colours that differ in every colour group, so that the wrong group shows.
  QPalette palette = g.palette();
  palette.setColor(QPalette::Active, QPalette::Text, QColor(10, 20, 30));
  palette.setColor(QPalette::Inactive, QPalette::Text, QColor(90, 10, 10));
  palette.setColor(QPalette::Disabled, QPalette::Text, QColor(150, 150, 40));
  g.setPalette(palette);
  g.setEnabled(state.enabled);
  g.setStyleSheet(QString::fromUtf8(state.styleSheet));
}

// Paints both grids' cells and compares them; the first few differing pixels
// are named in the failure.
void expectSamePixels(FlexGrid& own, FlexGrid& ref, const char* state = "") {
  const QImage ownImage = own.viewport()->grab().toImage();
  const QImage refImage = ref.viewport()->grab().toImage();
  ASSERT_EQ(ownImage.size(), refImage.size()) << state;

  int differing = 0;
  QString where;
  for (int y = 0; y < ownImage.height(); ++y) {
    for (int x = 0; x < ownImage.width(); ++x) {
      if (ownImage.pixel(x, y) == refImage.pixel(x, y)) continue;
      if (differing++ < 5) {
        where += QStringLiteral(" (%1,%2 in cell %3,%4)")
                     .arg(x)
                     .arg(y)
                     .arg(own.rowAt(y) + own.FixedRows())
                     .arg(own.columnAt(x) + own.FixedCols());
      }
    }
  }
  EXPECT_EQ(differing, 0) << state << qPrintable(where);
}

class FlexGridPaint : public ::testing::TestWithParam<PaintState> {};

TEST_P(FlexGridPaint, PlainCellsMatchTheStylePixelForPixel) {
  CellCountingStyle ownStyle;
  CellCountingStyle refStyle;
  FlexGrid own;
  FlexGrid ref;
  QStyledItemDelegate styleOnly;
  ref.setItemDelegate(&styleOnly);
  own.setStyle(&ownStyle);
  ref.setStyle(&refStyle);
  dress(own, GetParam());
  dress(ref, GetParam());
  own.show();
  ref.show();
  ownStyle.cells = refStyle.cells = 0;
  expectSamePixels(own, ref);

  // Only the cells the grid leaves to the style went through it: those with
  // a line break, the texts of the row too short for them, and the column too
  // narrow for the margins.
  const int lastRow = kRows - 2;  // in the view, which holds the scrolling cells only
  const int lastCol = kCols - 2;
  ASSERT_LE(own.rowViewportPosition(lastRow) + own.rowHeight(lastRow), own.viewport()->height());
  ASSERT_LE(own.columnViewportPosition(lastCol) + own.columnWidth(lastCol), own.viewport()->width());
  if (QString::fromUtf8(GetParam().styleSheet).contains(QLatin1String("::item"))) {
    // Items styled by a sheet: every cell is left to the style.
    EXPECT_EQ(ownStyle.cells, refStyle.cells);
    return;
  }
  EXPECT_EQ(refStyle.cells, (kRows - 1) * (kCols - 1));
  int leftToStyle = 0;
  for (int r = 1; r < kRows; ++r) {
    for (int c = 1; c < kCols; ++c) {
      const QString text = own.TextMatrix(r, c);
      if (text.contains(QLatin1Char('\n')) || c == 5 || (r == 5 && !text.isEmpty())) ++leftToStyle;
    }
  }
  EXPECT_EQ(ownStyle.cells, leftToStyle);
}

INSTANTIATE_TEST_SUITE_P(States, FlexGridPaint,
                         ::testing::Values(PaintState{"Enabled", true, 0, 0}, PaintState{"Disabled", false, 0, 0},
                                           PaintState{"LargerFont", true, 12, 0},
                                           PaintState{"OwnBackColor", true, 0, 0xE0FFE0},
                                           PaintState{"SheetForTheGridLines", true, 0, 0,
                                                      "QTableView { gridline-color: rgb(220,220,220); }"},
                                           PaintState{"SheetForTheItems", true, 0, 0,
                                                      "QTableView::item { padding-left: 9px; color: #204080; }"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The grid keeps the texts it laid out from one paint to the next: once the
// font, a cell's boldness or a column's width changed, the cells must still
// come out as the style draws them, no text kept from before showing.
TEST(FlexGridRepaint, TextsKeptBetweenPaintsFollowTheFontBoldnessAndWidth) {
  FlexGrid own;
  FlexGrid ref;
  QStyledItemDelegate styleOnly;
  ref.setItemDelegate(&styleOnly);
  const PaintState plain{"Enabled", true, 0, 0};
  dress(own, plain);
  dress(ref, plain);
  own.show();
  ref.show();
  expectSamePixels(own, ref, "first paint");
  struct Change {
    const char* name;
    void (*apply)(FlexGrid&);
  };
  const Change changes[] = {
      {"larger font", [](FlexGrid& g) { g.setFontSize(12); }},
      {"italic font",
       [](FlexGrid& g) {
         QFont f = g.font();
         f.setItalic(true);
         g.setFont(f);
       }},
      // A cell painted before, now bold; one with the text of another column.
      {"bold cell",
       [](FlexGrid& g) {
         g.setRow(3);
         g.setCol(2);
         g.setCellFontBold(true);
         g.setRow(1);
         g.setCol(1);
       }},
      {"wider column", [](FlexGrid& g) { g.setColWidth(1, 2400); }},
      {"same text elsewhere", [](FlexGrid& g) { g.setTextMatrix(4, 9, g.TextMatrix(1, 4)); }},
  };
  for (const Change& change : changes) {
    change.apply(own);
    change.apply(ref);
    QApplication::processEvents();
    expectSamePixels(own, ref, change.name);
  }
}

// Collects what a widget is asked to paint.
class PaintedArea : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  QRegion region;
};

// Moving the current cell or the selection repaints the cells whose look
// changes (those the selection leaves and those it reaches), not the page.
TEST(FlexGridRepaint, MovingTheSelectionRepaintsTheCellsItLeavesAndReaches) {
  FlexGrid g;
  g.setRows(30);
  g.setCols(8);
  for (int r = 0; r < g.Rows(); ++r) {
    for (int c = 0; c < g.Cols(); ++c) g.setTextMatrix(r, c, QString::number(r * 10 + c));
  }
  g.resize(500, 300);
  g.show();
  g.setFocus();
  QApplication::processEvents();
  PaintedArea painted;
  g.viewport()->installEventFilter(&painted);
  auto cell = [&g](int row, int col) { return g.visualRect(g.model()->index(row - 1, col - 1)); };
  auto step = [&](auto move) {
    painted.region = {};
    move();
    QApplication::processEvents();
    return painted.region;
  };

  QRegion area = step([&] { g.setRow(4); });  // from 1,1
  EXPECT_TRUE(area.contains(cell(1, 1)));
  EXPECT_TRUE(area.contains(cell(4, 1)));
  EXPECT_FALSE(area.intersects(cell(8, 5)));

  area = step([&] {  // 4,1 to a block 4..6 x 1..3
    g.setRowSel(6);
    g.setColSel(3);
  });
  for (int r = 4; r <= 6; ++r) {
    for (int c = 1; c <= 3; ++c) EXPECT_TRUE(area.contains(cell(r, c))) << r << "," << c;
  }
  EXPECT_FALSE(area.intersects(cell(8, 5)));

  area = step([&] { g.setCol(5); });  // the block collapses to 4,5
  for (int r = 4; r <= 6; ++r) {
    for (int c = 1; c <= 3; ++c) EXPECT_TRUE(area.contains(cell(r, c))) << r << "," << c;
  }
  EXPECT_TRUE(area.contains(cell(4, 5)));
  EXPECT_FALSE(area.intersects(cell(8, 5)));

  // A click on the fixed row selects the whole column, down past the view.
  area = step([&] {
    g.setRow(1);
    g.setRowSel(g.Rows() - 1);
  });
  EXPECT_TRUE(area.contains(cell(4, 5)));
  EXPECT_TRUE(area.contains(cell(12, 5)));
  EXPECT_FALSE(area.intersects(cell(8, 2)));
}

// Cells written together (a column of a page, its row numbers) are told to
// the view once, as the block that holds them, when the outermost batch
// ends; that block is repainted and nothing far from it.
TEST(FlexGridRepaint, CellsWrittenInABatchAreToldOnceAsTheirBlock) {
  FlexGrid g;
  g.setRows(30);
  g.setCols(8);
  g.resize(500, 300);
  g.show();
  QApplication::processEvents();
  std::vector<std::pair<QModelIndex, QModelIndex>> datos;
  std::vector<std::tuple<Qt::Orientation, int, int>> cabeceras;
  QObject::connect(g.model(), &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex& a, const QModelIndex& b) { datos.emplace_back(a, b); });
  QObject::connect(g.model(), &QAbstractItemModel::headerDataChanged,
                   [&](Qt::Orientation o, int a, int b) { cabeceras.emplace_back(o, a, b); });
  PaintedArea painted;
  g.viewport()->installEventFilter(&painted);
  auto cell = [&g](int row, int col) { return g.visualRect(g.model()->index(row - 1, col - 1)); };
  {
    const FlexGrid::Changes fuera(g);
    {
      const FlexGrid::Changes dentro(g);
      for (int r = 2; r <= 6; ++r) g.setTextMatrix(r, 5, QStringLiteral("m%1").arg(r));
    }
    EXPECT_TRUE(datos.empty()) << "told when the outermost batch ends";
    for (int r = 2; r <= 4; ++r) g.setTextMatrix(r, 0, QString::number(r));
    EXPECT_TRUE(datos.empty());
    EXPECT_TRUE(cabeceras.empty());
  }
  ASSERT_EQ(datos.size(), 1u);
  EXPECT_EQ(datos[0].first, g.model()->index(1, 0)) << "rows 2 to 6 from the fixed column on";
  EXPECT_EQ(datos[0].second, g.model()->index(5, 4));
  ASSERT_EQ(cabeceras.size(), 1u);
  EXPECT_EQ(cabeceras[0], std::make_tuple(Qt::Vertical, 1, 5));
  for (int r = 2; r <= 6; ++r) EXPECT_EQ(g.TextMatrix(r, 5), QStringLiteral("m%1").arg(r));
  QApplication::processEvents();
  for (int r = 2; r <= 6; ++r) EXPECT_TRUE(painted.region.contains(cell(r, 5))) << r;
  EXPECT_FALSE(painted.region.intersects(cell(9, 7)));
  // Outside a batch each cell is told on its own, as before.
  datos.clear();
  g.setTextMatrix(8, 2, QStringLiteral("x"));
  g.setTextMatrix(9, 3, QStringLiteral("y"));
  EXPECT_EQ(datos.size(), 2u);
}

// Forwards everything to the application's style, noting the palette each
// header section is painted with.
class SectionPaletteStyle : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element == CE_Header) keys.push_back(option->palette.cacheKey());
    QProxyStyle::drawControl(element, option, painter, widget);
  }
  mutable std::vector<qint64> keys;
};

// The style keeps the sections it painted by their palette's key: sections
// with colours of their own must keep their palette from one paint to the next.
TEST(FlexGridRepaint, ColouredSectionsKeepTheirPaletteBetweenPaints) {
  FlexGrid g;
  g.setRows(6);
  g.setCols(6);
  g.setBackColorFixed(0xE6E6E6);
  g.setRow(0);
  g.setCol(3);
  g.setCellBackColor(0xD2F6D9);
  g.resize(500, 200);
  g.show();
  QApplication::processEvents();
  SectionPaletteStyle style;
  g.horizontalHeader()->setStyle(&style);
  std::vector<qint64> first;
  for (int paint = 0; paint < 3; ++paint) {
    style.keys.clear();
    g.horizontalHeader()->viewport()->repaint();
    ASSERT_EQ(style.keys.size(), std::size_t(5)) << "paint " << paint;
    if (paint == 0) first = style.keys;
    EXPECT_EQ(style.keys, first) << "paint " << paint;
  }
  EXPECT_NE(first[1], first[2]);  // the section with its own colour has its own palette
  EXPECT_EQ(first[1], first[3]);
  g.horizontalHeader()->setStyle(nullptr);

  // A grid made again the same way (the window opened anew) paints its
  // sections with those palettes: the style's painted sections serve it.
  FlexGrid otra;
  otra.setRows(6);
  otra.setCols(6);
  otra.setBackColorFixed(0xE6E6E6);
  otra.setRow(0);
  otra.setCol(3);
  otra.setCellBackColor(0xD2F6D9);
  otra.resize(500, 200);
  otra.show();
  QApplication::processEvents();
  otra.horizontalHeader()->setStyle(&style);
  style.keys.clear();
  otra.horizontalHeader()->viewport()->repaint();
  EXPECT_EQ(style.keys, first);
  otra.horizontalHeader()->setStyle(nullptr);
}

// A page put into a grid whose rows have heights of their own (the header's
// default differing from the grid's): the rows it adds get their height
// while painting is off, and the view follows them (painted, scrolled to
// the end) as if each had been resized in view.
TEST(FlexGridRepaint, APageOfRowsKeepsTheRowHeightsAndTheViewFollows) {
  FlexGrid g;
  g.setCols(5);
  g.verticalHeader()->setDefaultSectionSize(g.verticalHeader()->defaultSectionSize() + 7);
  g.resize(500, 300);
  g.show();
  QApplication::processEvents();
  PaintedArea painted;
  g.viewport()->installEventFilter(&painted);

  g.setRedraw(false);
  g.setRows(250);
  g.setFixedRows(1);
  for (int r = 1; r < g.Rows(); ++r) g.setTextMatrix(r, 1, QString::number(r));
  g.setRedraw(true);
  QApplication::processEvents();
  const QRect row5 = g.visualRect(g.model()->index(4, 0));
  EXPECT_TRUE(painted.region.contains(row5));
  // Each row at the height the grid gives it: its own, or the grid's default.
  int above = 0;
  for (int r = 1; r < g.Rows(); ++r) {
    ASSERT_EQ(g.verticalHeader()->sectionSize(r - 1), TwipsToPixels(g.RowHeight(r))) << r;
    if (r < 5) above += TwipsToPixels(g.RowHeight(r));
  }
  EXPECT_EQ(row5.top(), above);
  EXPECT_NE(g.RowHeight(1), g.RowHeight(2));
  g.scrollToBottom();
  QApplication::processEvents();
  EXPECT_TRUE(g.viewport()->rect().intersects(g.visualRect(g.model()->index(g.Rows() - 2, 0))));
}

// Column widths given with a page (as a grid sizes its columns to the rows
// it just got): the view follows them, the columns' places and the scroll
// range, in time for the paint that shows the page (not on a later round of
// its own, which painted the page a second time).
TEST(FlexGridRepaint, ColumnWidthsGivenWithAPageAreFollowedBeforeItsPaint) {
  FlexGrid g;
  g.setCols(12);  // wider than the view already
  g.setRows(40);
  g.resize(500, 300);
  g.show();
  QApplication::processEvents();
  const int scrollBefore = g.horizontalScrollBar()->maximum();
  ASSERT_GT(scrollBefore, 0);

  g.setRedraw(false);
  for (int r = 1; r < g.Rows(); ++r)
    for (int c = 1; c < g.Cols(); ++c) g.setTextMatrix(r, c, QString::number(r * 10 + c));
  g.setRedraw(true);
  for (int c = 1; c < g.Cols(); ++c) g.setColWidth(c, 2000 + 100 * c);
  EXPECT_EQ(g.columnViewportPosition(1) - g.columnViewportPosition(0), TwipsToPixels(2100));
  // What is posted goes before the paint; a timer comes after it.
  QCoreApplication::sendPostedEvents();
  // Fewer of the wider columns fit in the view: there is more to scroll.
  EXPECT_GT(g.horizontalScrollBar()->maximum(), scrollBefore);
  // Set back to the same widths, nothing moves.
  const int scrollAfter = g.horizontalScrollBar()->maximum();
  for (int c = 1; c < g.Cols(); ++c) g.setColWidth(c, 2000 + 100 * c);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(g.horizontalScrollBar()->maximum(), scrollAfter);
  QApplication::processEvents();
  EXPECT_EQ(g.horizontalScrollBar()->maximum(), scrollAfter);
  EXPECT_EQ(g.horizontalHeader()->sectionSize(10), TwipsToPixels(3100));
}

// Cells filled with painting off are shown by one paint, also when the row
// numbers gain a digit and the fixed column widens with them.
TEST(FlexGridRepaint, APageFilledWithPaintingOffIsPaintedOnce) {
  for (const int fijo : {400, 700}) {
    SCOPED_TRACE(fijo);
    FlexGrid g;
    g.setCols(6);
    g.setRows(40);
    g.setColWidth(0, 400);
    g.resize(500, 300);
    g.show();
    QApplication::processEvents();
    struct Paints : QObject {
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++n;
        return false;
      }
      int n = 0;
    } paints;
    g.viewport()->installEventFilter(&paints);

    g.setRedraw(false);
    for (int r = 1; r < g.Rows(); ++r) {
      g.setTextMatrix(r, 0, QString::number(9990 + r));
      for (int c = 1; c < g.Cols(); ++c) g.setTextMatrix(r, c, QString::number(r * 10 + c));
    }
    g.setColWidth(0, fijo);
    g.setRedraw(true);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(paints.n, 1);
    EXPECT_EQ(g.verticalHeader()->width(), TwipsToPixels(fijo));
    EXPECT_EQ(g.columnViewportPosition(1) - g.columnViewportPosition(0), g.horizontalHeader()->sectionSize(0));
  }
}

// The grid's scroll bars keep their picture between paints, shared by every
// grid: they must still look exactly like the stock bar beside them in every
// state, the picture of an earlier state or of another grid never coming back.
void expectStockScrollBars(FlexGrid& g) {
  g.setRows(80);
  g.setCols(40);
  g.resize(520, 300);
  g.show();
  QApplication::processEvents();
  for (QScrollBar* bar : {g.horizontalScrollBar(), g.verticalScrollBar()}) {
    ASSERT_GT(bar->maximum(), 2) << bar->orientation();
    // Same parent: the same palette and style sheets reach it.
    QScrollBar stock(bar->orientation(), bar->parentWidget());
    stock.show();
    const auto compare = [&](const char* state) {
      stock.setGeometry(bar->geometry());
      stock.setEnabled(bar->isEnabled());
      stock.setRange(bar->minimum(), bar->maximum());
      stock.setPageStep(bar->pageStep());
      stock.setSingleStep(bar->singleStep());
      stock.setValue(bar->value());
      const QImage expected = stock.grab().toImage();
      for (int paint = 0; paint < 2; ++paint)
        EXPECT_EQ(bar->grab().toImage(), expected) << bar->orientation() << " " << state << " paint " << paint;
    };
    compare("first");
    bar->setValue(bar->maximum());
    compare("at the end");
    bar->setValue(bar->maximum() / 2);
    compare("halfway");
    g.setEnabled(false);
    compare("disabled");
    g.setEnabled(true);
    const QPalette before = g.palette();
    QPalette p = before;
    p.setColor(QPalette::Button, QColor(200, 120, 40));
    g.setPalette(p);
    compare("own colours");
    g.setPalette(before);
    g.resize(g.width() + 90, g.height() + 70);
    QApplication::processEvents();
    compare("larger");
    bar->setValue(0);
    compare("back at the start");
  }
}

TEST(FlexGridRepaint, ScrollBarsLookLikeTheStockOnesInEveryState) {
  FlexGrid plain;
  SCOPED_TRACE("plain");
  plain.setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(220,220,220); }"));
  expectStockScrollBars(plain);
  // The same states under a sheet that colours the bars.
  FlexGrid sheet;
  SCOPED_TRACE("bars coloured");
  sheet.setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(220,220,220); } "
                                     "QScrollBar::handle { background: rgb(0,160,0); }"));
  expectStockScrollBars(sheet);
}

// Forwards everything to the application's style, noting how each heading
// and each cell text is drawn.
class TextNotingStyle : public QProxyStyle {
 public:
  struct Heading {
    QString text;
    QRect rect;
    int alignment;
    Qt::TextElideMode elide;
  };
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element == CE_HeaderLabel) {
      const auto* h = qstyleoption_cast<const QStyleOptionHeader*>(option);
      const auto* v2 = qstyleoption_cast<const QStyleOptionHeaderV2*>(option);
      // A label given without an elide mode is drawn whole.
      headings.push_back({h->text, h->rect, int(h->textAlignment), v2 ? v2->textElideMode : Qt::ElideNone});
    }
    if (element == CE_ItemViewItem) {
      const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
      if (item->features & QStyleOptionViewItem::WrapText) wrappedCells.push_back(item->text);
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
  mutable std::vector<Heading> headings;
  mutable QStringList wrappedCells;
};

// Word wrap reaches the headings: a heading wider than its column breaks
// into lines, the heading row grows to show them all, and it shrinks again
// when the column is widened. Off (every grid's default), headings keep one
// line and the row its height.
TEST(FlexGridRepaint, WrappedHeadingsShowEveryWordOnLinesOfTheirOwn) {
  FlexGrid g;
  g.setCols(4);
  g.setRows(3);
  g.setRowHeightMin(250);
  g.setColWidth(0, 1500);
  g.setTextMatrix(0, 1, QStringLiteral("CHICO"));
  g.setTextMatrix(0, 2, QStringLiteral("EXTRA GRANDE"));
  g.setTextMatrix(0, 3, QStringLiteral("40"));
  g.setTextMatrix(1, 0, QStringLiteral("ROJO"));
  g.setTextMatrix(1, 2, QStringLiteral("un texto largo que no cabe en su celda"));
  g.resize(500, 200);
  g.show();
  QApplication::processEvents();
  const int oneLine = g.RowHeight(0);
  TextNotingStyle style;
  g.horizontalHeader()->setStyle(&style);
  g.setStyle(&style);
  const auto paint = [&] {
    style.headings.clear();
    style.wrappedCells.clear();
    g.horizontalHeader()->viewport()->repaint();
    g.viewport()->repaint();
  };
  const auto heading = [&](const QString& text) {
    for (const auto& h : style.headings)
      if (h.text == text) return h;
    ADD_FAILURE() << "not painted: " << text.toStdString();
    return TextNotingStyle::Heading{};
  };
  const QFontMetrics fm(g.horizontalHeader()->font());
  // Whether the whole text, broken at its words, fits the label's rectangle.
  const auto fits = [&](const TextNotingStyle::Heading& h) {
    const QRect need = fm.boundingRect(QRect(0, 0, h.rect.width(), 10000), Qt::TextWordWrap, h.text);
    return need.width() <= h.rect.width() && need.height() <= h.rect.height();
  };

  paint();
  ASSERT_GT(fm.horizontalAdvance(QStringLiteral("EXTRA GRANDE")), heading(QStringLiteral("EXTRA GRANDE")).rect.width())
      << "the test needs a heading wider than its column";
  EXPECT_FALSE(heading(QStringLiteral("EXTRA GRANDE")).alignment & Qt::TextWordWrap);
  EXPECT_FALSE(fits(heading(QStringLiteral("EXTRA GRANDE"))));
  EXPECT_TRUE(style.wrappedCells.isEmpty());

  g.setWordWrap(true);
  QApplication::processEvents();
  paint();
  const auto extra = heading(QStringLiteral("EXTRA GRANDE"));
  EXPECT_TRUE(extra.alignment & Qt::TextWordWrap);
  EXPECT_EQ(extra.elide, Qt::ElideNone);
  EXPECT_TRUE(fits(extra)) << "the heading row is " << extra.rect.height() << " pixels tall";
  EXPECT_TRUE(fits(heading(QStringLiteral("CHICO"))));
  EXPECT_GT(g.RowHeight(0), oneLine);
  EXPECT_NEAR(g.horizontalHeader()->height(), TwipsToPixels(g.RowHeight(0)), 1);
  EXPECT_EQ(g.RowHeight(1), oneLine) << "only the heading row grows";
  EXPECT_TRUE(style.wrappedCells.contains(QStringLiteral("un texto largo que no cabe en su celda")));

  // A new heading text or a wider column takes the lines it needs.
  g.setTextMatrix(0, 2, QStringLiteral("XL"));
  EXPECT_EQ(g.RowHeight(0), oneLine);
  g.setTextMatrix(0, 2, QStringLiteral("EXTRA GRANDE"));
  EXPECT_GT(g.RowHeight(0), oneLine);
  g.setColWidth(2, 3000);
  EXPECT_EQ(g.RowHeight(0), oneLine);
  // A height set from code is kept, wrapped or not.
  g.setColWidth(2, -1);
  g.setRowHeight(0, 600);
  EXPECT_EQ(g.RowHeight(0), 600);

  g.setWordWrap(false);
  g.setRowHeight(0, -1);
  EXPECT_EQ(g.RowHeight(0), oneLine);
  g.setStyle(nullptr);
  g.horizontalHeader()->setStyle(nullptr);
}

}  // namespace
