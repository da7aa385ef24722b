// The recycling list: only visible cells exist, they are refilled as the view scrolls, and the
// jump that brings a cell to the bottom.

#include <gtest/gtest.h>

#include <map>

#include "platform/ui/RecyclingListView.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"
#include "support/UITestScene.h"

using namespace platform;

namespace {

class Source : public Component, public IRecyclingListDataSource {
 public:
  int count = 25;
  std::map<int, int> fills;  // index → times filled
  int GetItemCount() override { return count; }
  void SetCell(GameObject& cell, int index) override {
    ++fills[index];
    cell.setName("Cell " + std::to_string(index));
  }
};

class RecyclingListViewTest : public ::testing::Test {
 protected:
  testing_support::Harness h;
  GameObject* root = ui_test::MakeUIRoot(h);
  GameObject* viewObject = ui_test::MakeImage(h, root, "List", {0, 0}, {600, 500});
  RecyclingListView* view = nullptr;
  Source* source = nullptr;
  int built = 0;

  void SetUp() override {
    GameObject* cell = ui_test::MakeImage(h, viewObject, "Template", {0, 0}, {10, 10});
    cell->SetActive(false);
    view = viewObject->AddComponent<RecyclingListView>();
    view->cellTemplate = cell;
    view->cellHeight = 90;
    view->spacing = 10;  // 100 units per cell: five cells fill the view
    view->onBuilt.Add([this] { ++built; });
    source = viewObject->AddComponent<Source>();
    view->SetDataSource(source);
  }
  int ActiveCells() {
    int n = 0;
    for (auto& c : view->content()->gameObject().children()) n += c->activeSelf();
    return n;
  }
};

TEST_F(RecyclingListViewTest, BuildsOnlyTheCellsInViewOnceAndReusesThem) {
  EXPECT_FALSE(view->isBuilt());
  h.RunFrame();
  ASSERT_TRUE(view->isBuilt());
  EXPECT_EQ(built, 1);
  EXPECT_EQ(ActiveCells(), 6);  // five in view plus one entering
  for (int i = 0; i < 6; ++i) EXPECT_EQ(source->fills[i], 1) << i;
  EXPECT_EQ(source->fills.count(6), 0u);
  ASSERT_NE(view->CellForIndex(0), nullptr);
  EXPECT_EQ(view->CellForIndex(0)->name(), "Cell 0");

  view->SetScrollPosition(250);  // items 2..7 are in view now
  EXPECT_EQ(view->CellForIndex(0), nullptr);
  ASSERT_NE(view->CellForIndex(7), nullptr);
  EXPECT_EQ(source->fills[2], 1);  // cells still in view are not refilled
  EXPECT_EQ(ActiveCells(), 6);
  h.RunFrames(3);
  EXPECT_EQ(built, 1);
}

TEST_F(RecyclingListViewTest, JumpBringsACellToTheBottomEvenBeforeTheBuild) {
  view->JumpToBottom(12);
  h.RunFrame();
  // Cell 12's bottom edge is 12 * 100 + 90 units below the top; the view is 500 high.
  EXPECT_FLOAT_EQ(view->scrollPosition(), 1290 - 500);
  EXPECT_NE(view->CellForIndex(12), nullptr);
  // Past the ends the jump is clamped.
  view->JumpToBottom(0);
  EXPECT_FLOAT_EQ(view->scrollPosition(), 0);
  view->JumpToBottom(24);
  EXPECT_FLOAT_EQ(view->scrollPosition(), view->maxScroll());
  EXPECT_FLOAT_EQ(view->maxScroll(), 25 * 100 - 10 - 500);
}

TEST_F(RecyclingListViewTest, FewerItemsThanTheViewHoldsAndReloads) {
  source->count = 2;
  h.RunFrame();
  EXPECT_EQ(ActiveCells(), 2);
  EXPECT_FLOAT_EQ(view->maxScroll(), 0);
  source->count = 0;
  view->ReloadData();
  EXPECT_EQ(ActiveCells(), 0);
}

}  // namespace
