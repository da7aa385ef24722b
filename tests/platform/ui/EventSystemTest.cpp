// Pointer dispatch: hit testing through canvas groups, disabled buttons and masks; enter, exit,
// click and drag; the global switch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/RectMask2D.h"
#include "support/UITestScene.h"

using namespace platform;
using ui_test::MakeImage;
using ui_test::Screen;

namespace {

// Records every pointer event it gets, by name.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler {
 public:
  // One list for all the handlers, so a test can compare the order across different kinds of
  // event.
  std::vector<std::string> log;
  // Written on a press only, so it still holds the press point after the pointer has been dragged
  // away.
  Vector2 lastPosition;
  void OnPointerDown(PointerEventData& e) override {
    log.push_back("down");
    lastPosition = e.position;
  }
  void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
  void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
  void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
  void OnBeginDrag(PointerEventData&) override { log.push_back("begin-drag"); }
  void OnDrag(PointerEventData&) override { log.push_back("drag"); }
};

class EventSystemTest : public ::testing::Test {
 protected:
  testing_support::Harness h;
  GameObject* canvas = ui_test::MakeUIRoot(h);

  // The button is 200 by 100 around the given point. The handler keeps a reference to the caller's
  // counter, which must therefore outlive the last tap in the test.
  Button* MakeButton(GameObject* parent, const std::string& name, Vector2 at, int& clicks) {
    GameObject* go = MakeImage(h, parent, name, at, {200, 100});
    auto* b = go->AddComponent<Button>();
    b->onClick.Add([&clicks] { ++clicks; });
    return b;
  }
  // The tap is only recorded by Input; the frame that follows dispatches it, so counters can be
  // read as soon as this returns.
  void Tap(Vector2 canvasPoint) {
    Input::Tap(Screen(canvasPoint));
    h.RunFrame();
  }
};

TEST_F(EventSystemTest, TopMostGraphicTakesTheClickAndLaterSiblingsDrawOnTop) {
  int back = 0, front = 0;
  MakeButton(canvas, "Back", {0, 0}, back);
  MakeButton(canvas, "Front", {50, 0}, front);
  // One frame before the first tap lays the new rectangles out. The back button now covers x from
  // -100 to 100 and the front one from -50 to 150.
  h.RunFrame();
  Tap({80, 0});   // both overlap here: the later sibling wins
  Tap({-80, 0});  // only the back button is here
  // Outside both buttons, so neither count may change.
  Tap({300, 300});
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 1);
}

TEST_F(EventSystemTest, DisabledButtonBlocksWhatIsBehindItAndDoesNotClick) {
  int behind = 0, disabled = 0;
  MakeButton(canvas, "Behind", {0, 0}, behind);
  Button* b = MakeButton(canvas, "Disabled", {0, 0}, disabled);
  b->SetInteractable(false);
  h.RunFrame();
  // Both buttons cover the same area. The disabled one is on top and still takes the hit, so the
  // tap is lost instead of reaching the one behind.
  Tap({0, 0});
  EXPECT_EQ(disabled, 0);
  EXPECT_EQ(behind, 0);
  b->SetInteractable(true);
  Tap({0, 0});
  EXPECT_EQ(disabled, 1);
}

TEST_F(EventSystemTest, CanvasGroupsGateHitsAndInteraction) {
  int behind = 0, grouped = 0;
  MakeButton(canvas, "Behind", {0, 0}, behind);
  GameObject* groupObject = h.scene().CreateGameObject("Group", canvas);
  groupObject->AddComponent<RectTransform>();
  auto* group = groupObject->AddComponent<CanvasGroup>();
  // Created after "Behind" and at the same place, so it gets the tap first unless its group lets
  // it through.
  Button* inGroup = MakeButton(groupObject, "InGroup", {0, 0}, grouped);
  h.RunFrame();

  struct Case {
    bool interactable, blocksRaycasts;
    int groupedClicks, behindClicks;
  };
  // Not blocking: the tap falls through to the button behind. Not interactable: the group's
  // button swallows the tap without clicking.
  const Case cases[] = {
      {true, true, 1, 0}, {false, true, 0, 0}, {true, false, 0, 1}, {false, false, 0, 1}};
  for (const auto& c : cases) {
    group->interactable = c.interactable;
    group->blocksRaycasts = c.blocksRaycasts;
    // The counters are shared by all the cases, so each case starts them from zero.
    grouped = behind = 0;
    Tap({0, 0});
    EXPECT_EQ(grouped, c.groupedClicks) << c.interactable << c.blocksRaycasts;
    EXPECT_EQ(behind, c.behindClicks) << c.interactable << c.blocksRaycasts;
    // Whether the button can be used follows the group's interactable flag alone; blocksRaycasts
    // decides only where a tap lands.
    EXPECT_EQ(inGroup->IsInteractable(), c.interactable);
  }
}

TEST_F(EventSystemTest, AGroupIgnoringItsParentsTakesHitsUnderAnAncestorThatBlocks) {
  int behind = 0, nested = 0;
  MakeButton(canvas, "Behind", {0, 0}, behind);
  GameObject* outer = h.scene().CreateGameObject("Outer", canvas);
  outer->AddComponent<RectTransform>();
  outer->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  // This level has no CanvasGroup, so the search for groups has to carry on past it to find the
  // one on "Outer".
  GameObject* middle = h.scene().CreateGameObject("Middle", outer);
  middle->AddComponent<RectTransform>();
  GameObject* inner = h.scene().CreateGameObject("Inner", middle);
  inner->AddComponent<RectTransform>();
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  MakeButton(inner, "Nested", {0, 0}, nested);
  h.RunFrame();
  Tap({0, 0});
  EXPECT_EQ(nested, 0) << "a group two levels up lets the tap through";
  EXPECT_EQ(behind, 1);
  innerGroup->ignoreParentGroups = true;
  Tap({0, 0});
  EXPECT_EQ(nested, 1) << "unless a group between ignores the ones above it";
  // Still 1 from the first tap: the nested button took the second one.
  EXPECT_EQ(behind, 1);
}

TEST_F(EventSystemTest, ClickNeedsTheUpOnTheSameButtonAndNoDrag) {
  int a = 0, other = 0;
  MakeButton(canvas, "A", {0, 0}, a);
  MakeButton(canvas, "B", {0, 300}, other);
  h.RunFrame();
  // Pressed on A, released on B: neither clicks.
  Input::PointerDown(Screen({0, 0}), 0);
  // The press and the release are queued before a single frame runs, so dispatch has to handle
  // them in order within that frame. B covers y from 250 to 350, which makes this a release on
  // another button and not on empty space.
  Input::PointerUp(Screen({0, 300}), 0);
  h.RunFrame();
  EXPECT_EQ(a + other, 0);
  // A small wobble still clicks.
  Input::PointerDown(Screen({0, 0}), 0);
  // The move is 5 canvas units long (4 across, 3 up), short enough not to count as a drag, which
  // would cancel the click.
  Input::PointerMove(Screen({4, 3}), 0);
  Input::PointerUp(Screen({4, 3}), 0);
  h.RunFrame();
  EXPECT_EQ(a, 1);
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndEnterExitFollowThePointer) {
  GameObject* area = MakeImage(h, canvas, "Area", {0, 0}, {400, 400});
  auto* rec = area->AddComponent<Recorder>();
  // A child graphic without handlers: its events go to the area.
  MakeImage(h, area, "Hand", {0, 0}, {50, 50});
  h.RunFrame();
  Input::PointerDown(Screen({0, 0}), 0);
  // Still inside the area, which reaches 200 to each side, but far enough from the press to begin
  // a drag.
  Input::PointerMove(Screen({100, 0}), 0);
  Input::PointerMove(Screen({300, 0}), 0);  // leaves the area with the finger down
  Input::PointerUp(Screen({300, 0}), 0);
  h.RunFrame();
  // The first move gives both begin-drag and drag. On the second the exit comes before the drag,
  // and the area goes on getting drag and up after the pointer has left, because it took the
  // press. Crossing from "Hand" to the bare area adds no second enter.
  EXPECT_EQ(rec->log, (std::vector<std::string>{"enter", "down", "begin-drag", "drag", "exit",
                                                "drag", "up"}));
  EXPECT_EQ(rec->lastPosition, Screen({0, 0}));
}

TEST_F(EventSystemTest, MaskedOutPartsTakeNoHits) {
  GameObject* view = MakeImage(h, canvas, "View", {0, 0}, {200, 200});
  view->AddComponent<RectMask2D>();
  int inside = 0;
  // Sticks out of the view on the right.
  MakeButton(view, "Cell", {100, 0}, inside);
  h.RunFrame();
  // The cell covers x from 0 to 200 but the view ends at 100. This point is on the cell and
  // outside the mask, while the tap at 50 is inside both.
  Tap({150, 0});
  EXPECT_EQ(inside, 0);
  Tap({50, 0});
  EXPECT_EQ(inside, 1);
}

TEST_F(EventSystemTest, GlobalSwitchStopsDispatchAndInactiveObjectsAreIgnored) {
  int clicks = 0;
  Button* b = MakeButton(canvas, "B", {0, 0}, clicks);
  h.RunFrame();
  // The switch is static and not tied to this test's scene, so it has to be turned on again before
  // the test ends.
  EventSystem::SetEnabled(false);
  Tap({0, 0});
  EXPECT_EQ(clicks, 0);
  EventSystem::SetEnabled(true);
  b->gameObject().SetActive(false);
  Tap({0, 0});
  EXPECT_EQ(clicks, 0);
  b->gameObject().SetActive(true);
  Tap({0, 0});
  // A total of 1 also shows that the two earlier taps were dropped and not delivered late.
  EXPECT_EQ(clicks, 1);
}

}  // namespace
