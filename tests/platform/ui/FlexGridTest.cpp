#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/ErrorOf.h"
#include "platform/vb/Regional.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <functional>

using namespace ui;

namespace {

QString cellName(int r, int c) { return QStringLiteral("%1,%2").arg(r).arg(c); }

void fill(FlexGrid& g) {
  for (int r = 0; r < g.Rows(); ++r) {
    for (int c = 0; c < g.Cols(); ++c) g.setTextMatrix(r, c, cellName(r, c));
  }
}

TEST(FlexGrid, StartsAsTwoByTwoWithOneFixedRowAndColumn) {
  FlexGrid g;
  EXPECT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.Cols(), 2);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.FixedCols(), 1);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 1);
}

struct ResizeCase {
  int rows;
  int cols;
};

class FlexGridResize : public ::testing::TestWithParam<ResizeCase> {};

// Changing Rows and Cols keeps every text that still fits and leaves new cells empty.
TEST_P(FlexGridResize, KeepsTextsThatStillFit) {
  FlexGrid g;
  g.setRows(4);
  g.setCols(5);
  fill(g);
  const auto [rows, cols] = GetParam();
  g.setRows(rows);
  g.setCols(cols);
  ASSERT_EQ(g.Rows(), rows);
  ASSERT_EQ(g.Cols(), cols);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      EXPECT_EQ(g.TextMatrix(r, c), r < 4 && c < 5 ? cellName(r, c) : QString()) << r << "," << c;
    }
  }
  EXPECT_EQ(g.model()->rowCount(), rows - 1);  // the view shows the scrolling rows only
  EXPECT_EQ(g.model()->columnCount(), cols - 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FlexGridResize,
                         ::testing::Values(ResizeCase{4, 5}, ResizeCase{7, 8}, ResizeCase{2, 3}, ResizeCase{1, 1},
                                           ResizeCase{6, 2}, ResizeCase{3, 9}));

TEST(FlexGrid, ShrinkingThenGrowingDoesNotBringTextsBack) {
  FlexGrid g;
  g.setRows(3);
  g.setCols(3);
  fill(g);
  g.setRows(2);
  g.setCols(2);
  g.setRows(3);
  g.setCols(3);
  EXPECT_EQ(g.TextMatrix(1, 1), cellName(1, 1));
  EXPECT_EQ(g.TextMatrix(2, 2), QString());
  EXPECT_EQ(g.TextMatrix(1, 2), QString());
}

TEST(FlexGrid, AddItemSplitsTabsAndInsertsAtTheIndex) {
  FlexGrid g;
  g.setCols(3);
  g.setRows(1);
  g.AddItem(QStringLiteral("a\tb\tc"));
  g.AddItem(QStringLiteral("x\t\tz\textra"));  // parts beyond Cols are dropped
  g.AddItem(QStringLiteral("m"), 1);          // before row 1
  ASSERT_EQ(g.Rows(), 4);
  const QStringList expected[] = {{"", "", ""}, {"m", "", ""}, {"a", "b", "c"}, {"x", "", "z"}};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(g.TextMatrix(r, c), expected[r][c]) << r << "," << c;
  }
  g.AddItem(QStringLiteral("end"), g.Rows());  // index Rows appends
  EXPECT_EQ(g.TextMatrix(4, 0), QStringLiteral("end"));
  EXPECT_EQ(errorOf([&] { g.AddItem(QStringLiteral("bad"), 9); }), 381);
  EXPECT_EQ(g.Rows(), 5);
}

TEST(FlexGrid, RemoveItemAndClear) {
  FlexGrid g;
  g.setRows(4);
  g.setCols(2);
  fill(g);
  g.setRow(3);
  g.setCellBackColor(255);
  g.RemoveItem(1);
  EXPECT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.TextMatrix(1, 1), cellName(2, 1));
  EXPECT_EQ(g.TextMatrix(2, 1), cellName(3, 1));
  EXPECT_EQ(g.Row(), 2);  // the current row stays inside the grid
  EXPECT_EQ(errorOf([&] { g.RemoveItem(3); }), 381);

  g.setRow(2);
  EXPECT_EQ(g.CellBackColor(), 255);
  g.Clear();
  EXPECT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.TextMatrix(0, 1), QString());
  EXPECT_EQ(g.CellBackColor(), 0);

  // A page's worth of cells (their texts let go elsewhere): all empty, the
  // size kept, and the grid refilled at once.
  g.setRows(2100);
  g.setCols(4);
  fill(g);
  g.Clear();
  ASSERT_EQ(g.Rows(), 2100);
  ASSERT_EQ(g.Cols(), 4);
  for (int r = 0; r < g.Rows(); ++r)
    for (int c = 0; c < g.Cols(); ++c) ASSERT_EQ(g.TextMatrix(r, c), QString()) << r << ' ' << c;
  fill(g);
  EXPECT_EQ(g.TextMatrix(2099, 3), cellName(2099, 3));
}

TEST(FlexGrid, TextArrayIndexesRowTimesColsPlusCol) {
  FlexGrid g;
  g.setRows(3);
  g.setCols(4);
  fill(g);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(g.TextArray(i), cellName(i / 4, i % 4)) << i;
  g.setTextArray(2, QStringLiteral("Precio"));  // a column's own number is its title in row 0
  EXPECT_EQ(g.TextMatrix(0, 2), QStringLiteral("Precio"));
  g.setTextArray(9, QStringLiteral("x"));
  EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("x"));
  EXPECT_EQ(errorOf([&] { g.TextArray(12); }), 381);
  EXPECT_EQ(errorOf([&] { g.TextArray(-1); }), 381);
  EXPECT_EQ(errorOf([&] { g.setTextArray(12, {}); }), 381);
}

TEST(FlexGrid, IndexesOutOfRangeRaise381) {
  FlexGrid g;
  g.setRows(3);
  g.setCols(3);
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"TextMatrix row", [&] { g.TextMatrix(3, 0); }},
      {"TextMatrix col", [&] { g.TextMatrix(0, 3); }},
      {"set TextMatrix", [&] { g.setTextMatrix(-1, 0, {}); }},
      {"Row", [&] { g.setRow(3); }},
      {"Col", [&] { g.setCol(-1); }},
      {"RowSel", [&] { g.setRowSel(3); }},
      {"ColSel", [&] { g.setColSel(3); }},
      {"TopRow", [&] { g.setTopRow(3); }},
      {"ColWidth get", [&] { g.ColWidth(3); }},
      {"ColWidth get -1", [&] { g.ColWidth(-1); }},
      {"ColWidth set", [&] { g.setColWidth(3, 100); }},
      {"RowHeight", [&] { g.setRowHeight(5, 100); }},
      {"ColAlignment", [&] { g.ColAlignment(4); }},
  };
  for (const auto& [name, fn] : cases) EXPECT_EQ(errorOf(fn), 381) << name;
  EXPECT_EQ(errorOf([&] { g.setRows(0); }), 380);  // fewer rows than fixed rows
  EXPECT_EQ(errorOf([&] { g.setFixedCols(4); }), 380);
  EXPECT_EQ(errorOf([&] { g.setColWidth(1, -2); }), 380);
  EXPECT_EQ(errorOf([&] { g.setCellAlignment(10); }), 380);
}

class FlexGridColWidth : public ::testing::TestWithParam<int> {};

// Widths read back as written, in twips; the cell is as wide as the nearest pixel.
TEST_P(FlexGridColWidth, RoundTripsInTwips) {
  const int twips = GetParam();
  FlexGrid g;
  g.setCols(4);
  g.resize(600, 200);
  g.show();
  for (int col : {0, 2}) {  // a fixed column and a scrolling one
    g.setColWidth(col, twips);
    EXPECT_EQ(g.ColWidth(col), twips);
    g.setRow(1);
    g.setCol(col);
    if (twips >= 0) {
      EXPECT_EQ(g.CellWidth(), PixelsToTwips(TwipsToPixels(twips)));
    }
  }
  EXPECT_EQ(g.ColWidth(1), -1);  // untouched: default
}

INSTANTIATE_TEST_SUITE_P(Widths, FlexGridColWidth, ::testing::Values(1000, 0, 15, 7, 2400, -1));

TEST(FlexGrid, ColWidthMinusOneSetsEveryColumn) {
  FlexGrid g;
  g.setCols(5);
  g.setColWidth(-1, 600);
  for (int c = 0; c < 5; ++c) EXPECT_EQ(g.ColWidth(c), 600);
  g.setColWidth(3, -1);
  EXPECT_EQ(g.ColWidth(3), -1);
}

TEST(FlexGrid, RowHeightsInTwipsAndBackToDefault) {
  FlexGrid g;
  g.setRows(5);
  const int standard = g.RowHeight(3);
  EXPECT_GT(standard, 0);
  g.setRowHeight(3, 600);
  g.setRowHeight(0, 450);  // a fixed row: the header grows with it
  EXPECT_EQ(g.RowHeight(3), 600);
  EXPECT_EQ(g.verticalHeader()->sectionSize(2), 40);
  EXPECT_EQ(g.horizontalHeader()->height(), 30);
  g.setRowHeight(-1, -1);
  for (int r = 0; r < 5; ++r) EXPECT_EQ(g.RowHeight(r), standard) << r;
  EXPECT_EQ(PixelsToTwips(g.verticalHeader()->sectionSize(2)), standard);
}

// A minimum height reaches every row: those there, those added later (a new
// page), the fixed row; a row set lower is raised, a hidden one stays hidden.
TEST(FlexGrid, MinimumRowHeightReachesRowsAddedLater) {
  FlexGrid g;
  g.setRows(3);
  g.setRowHeight(2, 150);
  g.setRowHeightMin(450);
  g.setRows(40);
  g.setRowHeight(5, 0);
  for (int r : {0, 1, 2, 3, 39}) {
    EXPECT_EQ(g.RowHeight(r), 450) << r;
    if (r > 0) {
      EXPECT_EQ(g.verticalHeader()->sectionSize(r - 1), 30) << r;
    }
  }
  EXPECT_EQ(g.verticalHeader()->sectionSize(4), 0);
  g.setRowHeight(7, 900);
  EXPECT_EQ(g.RowHeight(7), 900);
  g.setRowHeightMin(0);
  EXPECT_EQ(g.RowHeight(2), 150);
  EXPECT_LT(g.RowHeight(20), 450);
}

TEST(FlexGrid, WidthsSurviveAChangeOfFixedColumns) {
  FlexGrid g;
  g.setCols(4);
  g.setColWidth(2, 1500);
  g.setFixedCols(0);
  EXPECT_EQ(g.horizontalHeader()->sectionSize(2), 100);
  g.setFixedCols(2);
  EXPECT_EQ(g.horizontalHeader()->sectionSize(0), 100);  // column 2 is the first scrolling one
  EXPECT_EQ(g.ColWidth(2), 1500);
}

// Fixed cells are ordinary cells of TextMatrix, shown by the headers.
TEST(FlexGrid, FixedRowsAndColumnsAreReadableAndWritable) {
  FlexGrid g;
  g.setRows(4);
  g.setCols(3);
  g.setTextMatrix(0, 1, QStringLiteral("Código"));
  g.setTextMatrix(0, 2, QStringLiteral("Precio"));
  g.setTextMatrix(2, 0, QStringLiteral("2"));
  EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("Código"));
  const QAbstractItemModel* m = g.model();
  EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
  EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Precio"));
  EXPECT_EQ(m->headerData(1, Qt::Vertical).toString(), QStringLiteral("2"));
  g.setTextMatrix(1, 1, QStringLiteral("A1"));
  EXPECT_EQ(m->data(m->index(0, 0)).toString(), QStringLiteral("A1"));

  // two fixed rows stack in the header; no fixed rows: no header at all
  g.setTextMatrix(1, 2, QStringLiteral("$"));
  g.setFixedRows(2);
  EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Precio\n$"));
  EXPECT_EQ(m->rowCount(), 2);
  g.setFixedRows(0);
  g.setFixedCols(0);
  EXPECT_TRUE(g.horizontalHeader()->isHidden());
  EXPECT_TRUE(g.verticalHeader()->isHidden());
  EXPECT_EQ(m->data(m->index(0, 1)).toString(), QStringLiteral("Código"));
  EXPECT_EQ(m->rowCount(), 4);
}

struct EventLog {
  QStringList events;
  void attach(FlexGrid& g) {
    QObject::connect(&g, &FlexGrid::LeaveCell, [this, &g] { events << QStringLiteral("Leave%1,%2").arg(g.Row()).arg(g.Col()); });
    QObject::connect(&g, &FlexGrid::EnterCell, [this, &g] { events << QStringLiteral("Enter%1,%2").arg(g.Row()).arg(g.Col()); });
    QObject::connect(&g, &FlexGrid::RowColChange, [this] { events << QStringLiteral("RowCol"); });
    QObject::connect(&g, &FlexGrid::SelChange, [this, &g] { events << QStringLiteral("Sel%1,%2").arg(g.RowSel()).arg(g.ColSel()); });
    QObject::connect(&g, &FlexGrid::Click, [this] { events << QStringLiteral("Click"); });
    QObject::connect(&g, &FlexGrid::DblClick, [this] { events << QStringLiteral("DblClick"); });
    QObject::connect(&g, &FlexGrid::MouseDown, [this, &g](int b, int, int, int) {
      events << QStringLiteral("Down%1@%2,%3").arg(b).arg(g.MouseRow()).arg(g.MouseCol());
    });
    QObject::connect(&g, &FlexGrid::MouseUp, [this](int b, int, int, int) { events << QStringLiteral("Up%1").arg(b); });
  }
};

class ShownGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    g.setRows(50);
    g.setCols(6);
    fill(g);
    g.resize(400, 150);
    g.show();
    log.attach(g);
  }
  QPoint centreOf(int row, int col) {
    const QModelIndex i = g.model()->index(row - g.FixedRows(), col - g.FixedCols());
    return g.visualRect(i).center();
  }
  FlexGrid g;
  EventLog log;
};

TEST_F(ShownGrid, SettingRowOrColRaisesCellEventsOnlyOnChangeAndDoesNotScroll) {
  g.setRow(40);
  g.setCol(1);  // unchanged
  g.setRowSel(45);
  EXPECT_EQ(log.events, (QStringList{"Leave1,1", "Enter40,1", "RowCol", "Sel40,1", "Sel45,1"}));
  EXPECT_EQ(g.TopRow(), 1);
  EXPECT_EQ(g.Text(), cellName(40, 1));
  g.setCol(3);  // collapses the selection
  EXPECT_EQ(g.RowSel(), 40);
  EXPECT_EQ(g.ColSel(), 3);
}

TEST_F(ShownGrid, ReadingTheCellPlaceBringsAHiddenCellIntoView) {
  g.setRow(40);
  ASSERT_EQ(g.TopRow(), 1);
  const int top = g.CellTop();
  EXPECT_GT(g.TopRow(), 1);
  // The cell lies inside the grid, where an editor placed at Left+CellLeft,
  // Top+CellTop covers it.
  EXPECT_LE(top + g.CellHeight(), g.Height());
  const QRect cell = g.visualRect(g.model()->index(39, 0));
  const QPoint inGrid = g.viewport()->mapTo(&g, cell.topLeft());
  EXPECT_EQ(g.CellLeft(), PixelsToTwips(inGrid.x()));
  EXPECT_EQ(g.CellTop(), PixelsToTwips(inGrid.y()));
  EXPECT_EQ(g.CellHeight(), g.RowHeight(40));

  // a fixed cell lies in the header
  g.setRow(0);
  g.setCol(0);
  EXPECT_EQ(g.CellTop(), PixelsToTwips(g.horizontalHeader()->geometry().top()));
  EXPECT_EQ(g.CellLeft(), PixelsToTwips(g.verticalHeader()->geometry().left()));
}

TEST_F(ShownGrid, TopRowScrollsAndScrollIsRaised) {
  int scrolls = 0;
  QObject::connect(&g, &FlexGrid::Scroll, [&] { ++scrolls; });
  g.setTopRow(10);
  EXPECT_EQ(g.TopRow(), 10);
  EXPECT_GT(scrolls, 0);
  g.setTopRow(0);  // a fixed row: the first scrolling row
  EXPECT_EQ(g.TopRow(), 1);
}

TEST_F(ShownGrid, ClickMakesTheCellCurrentAndShiftClickExtendsTheSelection) {
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, centreOf(3, 2));
  EXPECT_EQ(g.Row(), 3);
  EXPECT_EQ(g.Col(), 2);
  EXPECT_EQ(log.events, (QStringList{"Leave1,1", "Enter3,2", "RowCol", "Sel3,2", "Down1@3,2", "Up1", "Click"}));
  log.events.clear();
  QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ShiftModifier, centreOf(5, 4));
  EXPECT_EQ(g.Row(), 3);
  EXPECT_EQ(g.RowSel(), 5);
  EXPECT_EQ(g.ColSel(), 4);
  EXPECT_EQ(log.events.first(), QStringLiteral("Sel5,4"));
  // a right click reports the cell but leaves the current cell alone
  QTest::mouseClick(g.viewport(), Qt::RightButton, {}, centreOf(2, 1));
  EXPECT_EQ(g.Row(), 3);
  EXPECT_EQ(g.MouseRow(), 2);
}

TEST_F(ShownGrid, DoubleClickRaisesOneClickThenDblClick) {
  // as the window system delivers it: a click, the double click, its release
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, centreOf(2, 2));
  QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, centreOf(2, 2));
  QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, centreOf(2, 2));
  EXPECT_EQ(log.events.count(QStringLiteral("Click")), 1);
  EXPECT_EQ(log.events.count(QStringLiteral("DblClick")), 1);
  EXPECT_LT(log.events.indexOf(QStringLiteral("Click")), log.events.indexOf(QStringLiteral("DblClick")));
}

TEST_F(ShownGrid, ClickOnAFixedRowSelectsTheColumn) {
  const int x = g.horizontalHeader()->sectionViewportPosition(2) + 5;
  QTest::mouseClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 3));
  EXPECT_EQ(g.MouseRow(), 0);
  EXPECT_EQ(g.MouseCol(), 3);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 3);
  EXPECT_EQ(g.RowSel(), 49);
  EXPECT_EQ(g.ColSel(), 3);
}

TEST_F(ShownGrid, ArrowKeysMoveAndScrollUnlessKeyDownClearsTheKey) {
  g.setFocus();
  QTest::keyClick(&g, Qt::Key_Down);
  QTest::keyClick(&g, Qt::Key_Right);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), 2);
  QTest::keyClick(&g, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.RowSel(), 3);
  QTest::keyClick(&g, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(g.Row(), 49);
  EXPECT_EQ(g.Col(), 5);
  EXPECT_GT(g.TopRow(), 40);  // scrolled to the cell
  QTest::keyClick(&g, Qt::Key_Up);
  QTest::keyClick(&g, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 1);
  QTest::keyClick(&g, Qt::Key_Up);  // never into the fixed row
  EXPECT_EQ(g.Row(), 1);

  QList<int> codes;
  QObject::connect(&g, &FlexGrid::KeyDown, [&](int& keyCode, int shift) {
    codes << keyCode << shift;
    if (keyCode == 40) keyCode = 0;
  });
  QTest::keyClick(&g, Qt::Key_Down);
  QTest::keyClick(&g, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(codes, (QList<int>{40, 0, 17, 2, 39, 2}));  // Control itself is a key too
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 2);
}

TEST_F(ShownGrid, KeyPressGivesCharacterCodes) {
  QList<int> chars;
  QObject::connect(&g, &FlexGrid::KeyPress, [&](int& keyAscii) { chars << keyAscii; });
  QTest::keyClicks(&g, QStringLiteral("a5"));
  QKeyEvent enye(QEvent::KeyPress, Qt::Key_Ntilde, Qt::NoModifier, QStringLiteral("ñ"));
  QApplication::sendEvent(&g, &enye);
  QTest::keyClick(&g, Qt::Key_Return);
  QTest::keyClick(&g, Qt::Key_Delete);  // no character
  EXPECT_EQ(chars, (QList<int>{'a', '5', 0xF1, 13}));
}

struct FillCase {
  int fillStyle;
  int painted;  // cells with the colour in the 3 x 3 block from (1,1) to (3,3)
};

class FlexGridFill : public ::testing::TestWithParam<FillCase> {};

// Cell formats and Text go to the current cell, or to the whole selection with FillStyle 1.
TEST_P(FlexGridFill, FormatsTheCurrentCellOrTheSelection) {
  FlexGrid g;
  g.setRows(5);
  g.setCols(5);
  g.setRow(3);
  g.setCol(3);
  g.setRowSel(1);
  g.setColSel(1);
  g.setFillStyle(GetParam().fillStyle);
  g.setCellBackColor(65535);
  g.setCellForeColor(255);
  g.setCellFontBold(true);
  g.setCellAlignment(FlexGrid::flexAlignCenterCenter);
  g.setText(QStringLiteral("x"));
  int painted = 0;
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) {
      g.setRow(r);
      g.setCol(c);
      const bool set = g.CellBackColor() == 65535;
      EXPECT_EQ(set, g.CellForeColor() == 255);
      EXPECT_EQ(set, g.CellFontBold());
      EXPECT_EQ(set, g.CellAlignment() == FlexGrid::flexAlignCenterCenter);
      EXPECT_EQ(set, g.Text() == QStringLiteral("x"));
      if (set) {
        EXPECT_TRUE(r >= 1 && r <= 3 && c >= 1 && c <= 3);
        ++painted;
      }
    }
  }
  EXPECT_EQ(painted, GetParam().painted);
}

INSTANTIATE_TEST_SUITE_P(Styles, FlexGridFill,
                         ::testing::Values(FillCase{FlexGrid::flexFillSingle, 1}, FillCase{FlexGrid::flexFillRepeat, 9}));

TEST(FlexGrid, CellColoursReachTheViewAndZeroMeansDefault) {
  FlexGrid g;
  g.setRows(3);
  g.setCols(3);
  g.setRow(1);
  g.setCol(2);
  g.setCellBackColor(0x00FFFF);  // &HBBGGRR: yellow
  const QAbstractItemModel* m = g.model();
  EXPECT_EQ(m->data(m->index(0, 1), Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 0));
  g.setCellBackColor(0);
  EXPECT_FALSE(m->data(m->index(0, 1), Qt::BackgroundRole).isValid());
  g.setBackColorAlternate(0xEEEEEE);
  EXPECT_FALSE(m->data(m->index(0, 0), Qt::BackgroundRole).isValid());
  EXPECT_EQ(m->data(m->index(1, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(0xEE, 0xEE, 0xEE));
  // a fixed cell's colour goes to its header
  g.setRow(0);
  g.setCellBackColor(0xD2F6D9);
  EXPECT_EQ(m->headerData(1, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(), QColor(0xD9, 0xF6, 0xD2));
}

// Brushes are kept per colour: every cell must still show its own colour
// after any change, however many colours the grid has seen.
TEST(FlexGrid, CellColoursFollowEveryChange) {
  FlexGrid g;
  g.setRows(3);
  g.setCols(3);
  const QAbstractItemModel* m = g.model();
  auto back = [&](int row, int col) {
    return m->data(m->index(row - 1, col - 1), Qt::BackgroundRole).value<QBrush>().color();
  };
  auto paint = [&](int row, int col, long color) {
    g.setRow(row);
    g.setCol(col);
    g.setCellBackColor(color);
  };
  paint(1, 1, 0x00FFFF);
  paint(2, 2, 0x00FFFF);
  EXPECT_EQ(back(1, 1), QColor(255, 255, 0));
  paint(1, 1, 0x0000FF);
  EXPECT_EQ(back(1, 1), QColor(255, 0, 0));
  EXPECT_EQ(back(2, 2), QColor(255, 255, 0));
  g.setBackColor(0x102030);  // cells without a colour of their own follow the grid's
  EXPECT_EQ(back(2, 1), QColor(0x30, 0x20, 0x10));
  g.setBackColor(0x405060);
  EXPECT_EQ(back(2, 1), QColor(0x60, 0x50, 0x40));
  for (long c = 1; c <= 150; ++c) {
    paint(1, 2, c * 0x010203);
    ASSERT_EQ(back(1, 2), ColorFromVb(c * 0x010203)) << c;
  }
  EXPECT_EQ(back(1, 1), QColor(255, 0, 0));
  // Formats move with their rows and stay with their columns.
  g.AddItem(QStringLiteral("\tnueva"), 1);
  EXPECT_EQ(back(2, 1), QColor(255, 0, 0));
  EXPECT_EQ(back(1, 1), QColor(0x60, 0x50, 0x40));
  g.setCols(5);
  EXPECT_EQ(back(2, 1), QColor(255, 0, 0));
  EXPECT_EQ(back(2, 4), QColor(0x60, 0x50, 0x40));
  g.setCols(2);
  g.setCols(3);
  EXPECT_EQ(back(2, 1), QColor(255, 0, 0));
  EXPECT_EQ(back(2, 2), QColor(0x60, 0x50, 0x40));  // the column went and came back empty
  g.setRows(2);
  g.setRows(4);
  EXPECT_EQ(back(3, 1), QColor(0x60, 0x50, 0x40));
  paint(1, 1, 0);
  EXPECT_EQ(back(1, 1), QColor(0x60, 0x50, 0x40));
  paint(2, 2, 0);
  // A system colour follows the palette.
  const QPalette before = QGuiApplication::palette();
  paint(2, 2, long(0x8000000D));  // the highlight colour
  QPalette changed = before;
  changed.setColor(QPalette::Highlight, QColor(1, 2, 3));
  QApplication::setPalette(changed);
  EXPECT_EQ(back(2, 2), QColor(1, 2, 3));
  changed.setColor(QPalette::Highlight, QColor(4, 5, 6));
  QApplication::setPalette(changed);
  EXPECT_EQ(back(2, 2), QColor(4, 5, 6));
  QApplication::setPalette(before);
}

TEST(FlexGrid, AlignmentGeneralPutsNumbersRight) {
  FlexGrid g;
  g.setRows(3);
  g.setCols(3);
  g.setTextMatrix(1, 1, QStringLiteral("12.5"));
  g.setTextMatrix(2, 1, QStringLiteral("Tornillo"));
  const QAbstractItemModel* m = g.model();
  auto align = [&](int row) { return m->data(m->index(row - 1, 0), Qt::TextAlignmentRole).value<Qt::Alignment>(); };
  EXPECT_TRUE(align(1) & Qt::AlignRight);
  EXPECT_TRUE(align(2) & Qt::AlignLeft);
  g.setTextMatrix(2, 1, QStringLiteral("  -3.5e2 "));  // blanks around a number
  EXPECT_TRUE(align(2) & Qt::AlignRight);
  g.setTextMatrix(2, 1, QStringLiteral("12 5"));
  EXPECT_TRUE(align(2) & Qt::AlignLeft);
  g.setColAlignment(1, FlexGrid::flexAlignLeftCenter);
  EXPECT_TRUE(align(1) & Qt::AlignLeft);
  EXPECT_EQ(g.ColAlignment(1), FlexGrid::flexAlignLeftCenter);
}

// General alignment puts right exactly the texts that read as numbers with
// the regional separators in force: one column of amounts is aligned alike
// under either.
TEST(FlexGrid, GeneralAlignmentFollowsTheRegionalNumbers) {
  struct Case {
    const char* text;
    bool pointDecimal, commaDecimal;  // right-aligned with "." / with "," before the decimals
  };
  const Case cases[] = {{"12.5", true, true},      {"-3", true, true},       {"+7", true, true},
                        {".5", true, true},        {"5.", true, true},       {"1e3", true, true},
                        {" -3.5e2 ", true, true},  {"12,5", false, true},     {"6732,44", false, true},
                        {"1.234,5", false, true},  {"1,234.5", true, false}, {"  42 ", true, true},
                        {"007", true, true},       {"inf", false, false},    {"nan", false, false},
                        {"Infinity", false, false}, {"1 000", false, false}, {"12 5", false, false},
                        {"abc", false, false},     {"", false, false},       {"--1", false, false},
                        {"1.2.3", false, false},   {"e5", false, false},     {"+", false, false},
                        {"-.", false, false},      {"NaNa", false, false},   {"1e", false, false}};
  const vb::NumberSeparators before = vb::numberSeparators();
  FlexGrid g;
  g.setRows(2);
  g.setCols(2);
  const QAbstractItemModel* m = g.model();
  for (const bool comma : {false, true}) {
    vb::setNumberSeparators(comma ? vb::NumberSeparators{u',', u'.'} : vb::NumberSeparators{u'.', u','});
    for (const Case& c : cases) {
      g.setTextMatrix(1, 1, QString::fromUtf8(c.text));
      const auto a = m->data(m->index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>();
      EXPECT_EQ(bool(a & Qt::AlignRight), comma ? c.commaDecimal : c.pointDecimal) << c.text << " " << comma;
    }
  }
  vb::setNumberSeparators(before);
}

// Whether a text reads as a number is remembered per cell; the memory must
// follow the texts when rows and columns move.
TEST(FlexGrid, GeneralAlignmentFollowsTextsThatMove) {
  FlexGrid g;
  g.setRows(4);
  g.setCols(3);
  const QAbstractItemModel* m = g.model();
  auto right = [&] {
    std::string sides;
    for (int r = 1; r < g.Rows(); ++r) {
      for (int c = 1; c < g.Cols(); ++c) {
        const auto a = m->data(m->index(r - 1, c - 1), Qt::TextAlignmentRole).value<Qt::Alignment>();
        sides += (a & Qt::AlignRight) ? 'R' : 'L';
      }
      sides += '|';
    }
    return sides;
  };
  g.setTextMatrix(1, 1, QStringLiteral("12.5"));
  g.setTextMatrix(2, 1, QStringLiteral("Tornillo"));
  g.setTextMatrix(3, 2, QStringLiteral("7"));
  EXPECT_EQ(right(), "RL|LL|LR|");
  g.RemoveItem(1);
  EXPECT_EQ(right(), "LL|LR|");
  g.AddItem(QStringLiteral("x\t3"), 1);  // "3" lands in column 1
  EXPECT_EQ(right(), "RL|LL|LR|");
  g.setCols(4);
  g.setTextMatrix(2, 3, QStringLiteral("1"));
  EXPECT_EQ(right(), "RLL|LLR|LRL|");
  g.setCols(2);
  EXPECT_EQ(right(), "R|L|L|");
  g.setCols(3);
  g.setTextMatrix(3, 2, QStringLiteral("9"));
  EXPECT_EQ(right(), "RL|LL|LR|");
  g.Clear();
  EXPECT_EQ(right(), "LL|LL|LL|");
}

// A block taken from texts laid out wider than it (columns to skip at each
// row's end): each cell its text, the texts given back what the cells held,
// the view told once, the general alignment worked out again; a block past
// the grid raises and changes nothing.
TEST(FlexGrid, ATakenBlockIsEachCellsTextToldOnce) {
  FlexGrid g;
  g.setRows(4);
  g.setCols(4);
  fill(g);
  std::vector<QString> textos{QStringLiteral("12"), QStringLiteral("b"), QStringLiteral("salta"),
                              QStringLiteral("c"),  QStringLiteral("3,5"), QStringLiteral("salta")};
  const QAbstractItemModel* m = g.model();
  // The alignments of the texts before, worked out (and kept) first.
  for (int c = 0; c < 2; ++c) (void)m->data(m->index(1, c), Qt::TextAlignmentRole);
  QSignalSpy cambios(g.model(), &QAbstractItemModel::dataChanged);
  g.takeTextMatrix(2, 1, 2, 2, textos.data(), 3);
  ASSERT_EQ(cambios.size(), 1);
  const QModelIndex desde = cambios[0][0].toModelIndex(), hasta = cambios[0][1].toModelIndex();
  EXPECT_EQ(std::make_pair(desde.row(), desde.column()), std::make_pair(1, 0));
  EXPECT_EQ(std::make_pair(hasta.row(), hasta.column()), std::make_pair(2, 1));
  EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("12"));
  EXPECT_EQ(g.TextMatrix(2, 2), QStringLiteral("b"));
  EXPECT_EQ(g.TextMatrix(3, 1), QStringLiteral("c"));
  EXPECT_EQ(g.TextMatrix(3, 2), QStringLiteral("3,5"));
  EXPECT_EQ(g.TextMatrix(2, 3), cellName(2, 3));
  EXPECT_EQ(g.TextMatrix(1, 1), cellName(1, 1));
  EXPECT_EQ(textos[0], cellName(2, 1));
  EXPECT_EQ(textos[4], cellName(3, 2));
  EXPECT_EQ(textos[2], QStringLiteral("salta"));
  EXPECT_TRUE(m->data(m->index(1, 0), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
  EXPECT_FALSE(m->data(m->index(1, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
  EXPECT_EQ(errorOf([&] { g.takeTextMatrix(3, 1, 2, 2, textos.data(), 3); }), 381);
  EXPECT_EQ(g.TextMatrix(3, 1), QStringLiteral("c"));
}

TEST(FlexGrid, RedrawOffStillKeepsEveryChange) {
  FlexGrid g;
  g.setRedraw(false);
  g.setRows(2001);
  g.setCols(40);
  for (int r = 1; r < g.Rows(); ++r) {
    for (int c = 0; c < g.Cols(); ++c) g.setTextMatrix(r, c, cellName(r, c));
  }
  g.setRedraw(true);
  EXPECT_TRUE(g.viewport()->updatesEnabled());
  EXPECT_EQ(g.TextMatrix(2000, 39), cellName(2000, 39));
  EXPECT_EQ(g.model()->data(g.model()->index(1999, 38)).toString(), cellName(2000, 39));
}

}  // namespace
