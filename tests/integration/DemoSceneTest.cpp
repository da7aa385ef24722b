// The demo scene through the UI driver: the play button clicks with its sound, the locked one
// does not, and the list is built scrolled to its sixth row.

#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/RecyclingListView.h"
#include "support/Harness.h"
#include "support/UIDriver.h"

using namespace platform;

namespace {

TEST(DemoSceneTest, ButtonsListAndAnimatorsWorkThroughTheRealInput) {
  testing_support::Harness::Config config;
  config.scene = "demo_render";
  testing_support::Harness h(config);
  testing_support::UIDriver ui(h);
  h.RunFrames(2);

  int plays = 0, locked = 0;
  h.scene().FindPath("Canvas/Panel/BtnPlay")->GetComponent<Button>()->onClick.Add([&] { ++plays; });
  h.scene().FindPath("Canvas/Panel/BtnLocked")->GetComponent<Button>()->onClick.Add([&] {
    ++locked;
  });
  ASSERT_TRUE(ui.Tap("Canvas/Panel/BtnPlay"));
  ASSERT_TRUE(ui.Tap("Canvas/Panel/BtnLocked"));
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(locked, 0);
  EXPECT_EQ(Audio::null()->effects(), std::vector<std::string>{"sounds/sfx_07.wav"});
  EXPECT_EQ(
      h.scene().FindPath("Canvas/Panel/BtnLocked")->GetComponent<Animator>()->GetCurrentStateName(),
      "Disabled");

  auto* list = h.scene().FindPath("Canvas/List")->GetComponent<RecyclingListView>();
  ASSERT_TRUE(list->isBuilt());
  EXPECT_EQ(list->itemCount(), 30);
  ASSERT_NE(list->CellForIndex(5), nullptr);
  EXPECT_EQ(list->CellForIndex(0), nullptr);
  // Dragging up scrolls further down the list.
  const Vector2 centre = ui.ScreenPointOf("Canvas/List");
  const float before = list->scrollPosition();
  ui.Stroke({centre, centre + Vector2{0, 40}, centre + Vector2{0, 120}});
  EXPECT_NEAR(list->scrollPosition(), before + 120, 0.5f);
}

}  // namespace
