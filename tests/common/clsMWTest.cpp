#include "common/widgets/clsMW.h"

#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using common::clsMW;

namespace {

// Wheel turned toward the user: a negative delta.
constexpr int kTowardUser = -120;
constexpr int kAwayFromUser = 120;

// Where a real wheel event lands: a scroll area's viewport, or the control itself.
QWidget* landing(QWidget* w) {
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area->viewport();
  return w;
}

void turnWheel(QWidget* target, int delta, bool sideways = false) {
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  const QPoint angle = sideways ? QPoint(delta, 0) : QPoint(0, delta);
  QWheelEvent event(at, target->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
  QApplication::sendEvent(target, &event);
}

int position(QWidget* w) {
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area->verticalScrollBar()->value();
  return static_cast<QScrollBar*>(w)->value();
}

// How far one wheel turn moves the control.
int moveOf(QWidget* w, int delta, QWidget* target = nullptr) {
  const int before = position(w);
  turnWheel(target ? target : landing(w), delta);
  return position(w) - before;
}

std::unique_ptr<QWidget> show(QWidget* w) {
  w->resize(300, 200);
  w->show();
  return std::unique_ptr<QWidget>(w);
}

std::unique_ptr<QWidget> flexGrid() {
  auto* g = new ui::FlexGrid;
  g->setRows(100);
  auto w = show(g);
  g->setTopRow(50);
  return w;
}

std::unique_ptr<QWidget> dataGrid(bool withScrollBar) {
  auto* view = new QTableView;
  auto* model = new QStandardItemModel(100, 3, view);
  view->setModel(model);
  if (!withScrollBar) view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto w = show(view);
  view->verticalScrollBar()->setValue(50);
  return w;
}

std::unique_ptr<QWidget> scrollBar() {
  auto* bar = new QScrollBar(Qt::Vertical);
  bar->setRange(0, 100);
  bar->setValue(50);
  return show(bar);
}

std::unique_ptr<QWidget> listBox() {
  auto* list = new QListWidget;
  for (int i = 0; i < 100; ++i) list->addItem(QString::number(i));
  auto w = show(list);
  list->verticalScrollBar()->setValue(50);
  return w;
}

using MouseWheel = ::testing::Test;

TEST_F(MouseWheel, FlexGridMovesOneLinePerTurnWhateverItsSize) {
  auto w = flexGrid();
  auto* grid = static_cast<ui::FlexGrid*>(w.get());
  clsMW mw;
  mw.InitMouseWheel(grid);
  turnWheel(grid->viewport(), kTowardUser);
  EXPECT_EQ(grid->TopRow(), 51);
  turnWheel(grid->viewport(), 3 * kTowardUser);
  EXPECT_EQ(grid->TopRow(), 52);
  turnWheel(grid->viewport(), kAwayFromUser);
  EXPECT_EQ(grid->TopRow(), 51);
  turnWheel(grid->verticalScrollBar(), kTowardUser);  // over the grid's own scroll bar too
  EXPECT_EQ(grid->TopRow(), 52);
  turnWheel(grid->viewport(), kTowardUser, /*sideways=*/true);
  EXPECT_EQ(grid->TopRow(), 52);
  EXPECT_TRUE(ui::Script::asked().empty());
}

struct Kind {
  const char* name;
  std::function<std::unique_ptr<QWidget>()> make;
  bool served;  // false: the control behaves as without the service
};

void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

class MouseWheelKinds : public MouseWheel, public ::testing::WithParamInterface<Kind> {};

TEST_P(MouseWheelKinds, OneLineForServedKindsOtherwiseAsBefore) {
  auto plain = GetParam().make();
  auto served = GetParam().make();
  clsMW mw;
  mw.InitMouseWheel(served.get());
  for (int delta : {kTowardUser, kAwayFromUser}) {
    const int expected = GetParam().served ? (delta < 0 ? 1 : -1) : moveOf(plain.get(), delta);
    EXPECT_EQ(moveOf(served.get(), delta), expected) << delta;
  }
  if (!GetParam().served) {
    EXPECT_NE(moveOf(plain.get(), kTowardUser), 0);  // the comparison means something
  }
}

INSTANTIATE_TEST_SUITE_P(Controls, MouseWheelKinds,
                         ::testing::Values(Kind{"FlexGrid", flexGrid, true},
                                           Kind{"DataGrid", [] { return dataGrid(true); }, true},
                                           Kind{"ScrollBar", scrollBar, true},
                                           Kind{"DataGridWithoutScrollBar", [] { return dataGrid(false); }, false},
                                           Kind{"ListBox", listBox, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MouseWheel, EndsWhenTheObjectIsReleased) {
  auto plain = flexGrid();
  auto served = flexGrid();
  {
    clsMW mw;
    mw.InitMouseWheel(served.get());
    ASSERT_EQ(moveOf(served.get(), kTowardUser), 1);
  }
  const int native = moveOf(plain.get(), kTowardUser);
  ASSERT_NE(native, 1);
  EXPECT_EQ(moveOf(served.get(), kTowardUser), native);
}

TEST_F(MouseWheel, AControlDestroyedFirstLeavesTheService) {
  clsMW mw;
  {
    auto gone = flexGrid();
    mw.InitMouseWheel(gone.get());
  }
  auto next = flexGrid();
  mw.InitMouseWheel(next.get());
  EXPECT_EQ(moveOf(next.get(), kTowardUser), 1);
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_F(MouseWheel, ServingTwiceOrNothingIsReported) {
  auto w = flexGrid();
  clsMW mw;
  mw.InitMouseWheel(w.get());
  mw.InitMouseWheel(w.get());
  mw.InitMouseWheel(nullptr);
  const auto& asked = ui::Script::asked();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].title, "Error in clsMW.ssc_Subclass");
  EXPECT_EQ(asked[0].prompt, "Window handle is already subclassed.");
  EXPECT_EQ(asked[0].buttons, ui::vbExclamation);
  EXPECT_EQ(asked[1].prompt, "Invalid window handle.");
  EXPECT_EQ(moveOf(w.get(), kTowardUser), 1);  // still served once
}

}  // namespace
