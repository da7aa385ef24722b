// The animator's state machine: trigger and end-of-state transitions, poses, time modes.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "support/Harness.h"
#include "support/UITestScene.h"

using namespace platform;

namespace {

// Four states cover the ways of moving on. "intro" and "hit" run out and go to their "next";
// "idle" loops until a trigger; "intro_end" has no length and no next, so the machine rests there.
// "hit" is accepted from any state through "*", "rest" only from "idle". A key lists its time
// first and then the value, and an empty target means the animator's own object.
std::shared_ptr<AnimatorController> Controller() {
  return AnimatorController::FromJson(nlohmann::json::parse(R"({
    "defaultState": "intro",
    "states": [
      {"name": "intro", "duration": 0.5, "next": "intro_end",
       "curves": [{"target": "Icon", "property": "scale", "keys": [[0, 0], [0.5, 1]]},
                  {"target": "Icon", "property": "offset", "keys": [[0, 0, -100], [0.5, 0, 0]]}]},
      {"name": "intro_end", "duration": 0, "loop": false},
      {"name": "idle", "duration": 1, "loop": true},
      {"name": "hit", "duration": 0.2, "next": "idle",
       "curves": [{"target": "", "property": "alpha", "keys": [[0, 0.2], [0.2, 1]]},
                  {"target": "Icon", "property": "color", "keys": [[0, "#FF0000"], [0.2, "#0000FF"]]}]}
    ],
    "transitions": [
      {"from": "*", "trigger": "hit", "to": "hit"},
      {"from": "idle", "trigger": "rest", "to": "intro_end"}
    ]
  })"));
}

class AnimatorTest : public ::testing::Test {
 protected:
  testing_support::Harness h;
  // Members are initialised in the order they are declared: the harness has to exist before the
  // root, and the root before the icon placed under it.
  GameObject* root = ui_test::MakeUIRoot(h);
  GameObject* icon = ui_test::MakeImage(h, root, "Icon", {10, 20}, {50, 50});
  Animator* animator = nullptr;

  void SetUp() override {
    // The alpha curve of "hit" has an empty target, so it needs a CanvasGroup on the animator's
    // own object.
    root->AddComponent<CanvasGroup>();
    animator = root->AddComponent<Animator>();
    animator->SetController(Controller());
  }
  RectTransform* rt() { return icon->GetComponent<RectTransform>(); }
};

TEST_F(AnimatorTest, ZeroTimeUpdateAppliesTheFirstPoseAndEndOfStateMovesOn) {
  EXPECT_EQ(animator->GetCurrentStateName(), "intro");
  // An update of no length still writes the pose for time 0, where the scale is 0 and the offset
  // of -100 turns the authored y of 20 into -80.
  animator->Update(0);
  EXPECT_FLOAT_EQ(icon->transform().localScale().x, 0);
  EXPECT_EQ(rt()->anchoredPosition, Vector2(10, -80));  // offset from the authored position
  animator->Update(0.25f);
  EXPECT_FLOAT_EQ(icon->transform().localScale().x, 0.5f);
  EXPECT_EQ(animator->GetCurrentStateName(), "intro");
  // The total is now 0.55 s, past the 0.5 s of "intro", so the same update moves on to its next
  // state.
  animator->Update(0.3f);
  EXPECT_EQ(animator->GetCurrentStateName(), "intro_end");
  EXPECT_TRUE(animator->IsInState("intro_end"));
}

TEST_F(AnimatorTest, TriggersWaitForAnUpdateAndForAStateThatUsesThem) {
  animator->Play("idle");
  animator->SetTrigger("hit");
  EXPECT_EQ(animator->GetCurrentStateName(), "idle");  // not before the next update
  animator->Update(0);
  EXPECT_EQ(animator->GetCurrentStateName(), "hit");
  // Taking the transition uses the trigger up; left set, it would restart "hit" through the "*"
  // transition.
  EXPECT_FALSE(animator->IsTriggerSet("hit"));
  // The update that enters "hit" also applies its first keys, so no frame shows the new state with
  // the old pose.
  EXPECT_FLOAT_EQ(root->GetComponent<CanvasGroup>()->alpha, 0.2f);
  EXPECT_EQ(icon->GetComponent<Image>()->color, (Color{1, 0, 0, 1}));
  // "rest" only leaves "idle": it stays set through "hit" and fires once "idle" is back.
  animator->SetTrigger("rest");
  animator->Update(0.1f);
  EXPECT_EQ(animator->GetCurrentStateName(), "hit");
  // At 0.25 s "hit" is past its 0.2 s and goes to "idle", where the waiting "rest" fires at once.
  // Both moves happen in this one update, so "idle" is never seen from outside.
  animator->Update(0.15f);
  EXPECT_EQ(animator->GetCurrentStateName(), "intro_end");
  // Triggers no transition uses are ignored rather than kept forever.
  animator->SetTrigger("nobody");
  EXPECT_FALSE(animator->IsTriggerSet("nobody"));
}

TEST_F(AnimatorTest, FrameLoopUsesGameTimeUnlessUnscaled) {
  h.RunFrames(20);  // 1/3 s
  EXPECT_EQ(animator->GetCurrentStateName(), "intro");
  Time::SetTimeScale(0);
  // Half a second of frames would finish "intro", which already stands at 1/3 s, but at scale 0 no
  // game time passes.
  h.RunFrames(30);
  EXPECT_EQ(animator->GetCurrentStateName(), "intro");
  animator->updateMode = AnimatorUpdateMode::UnscaledTime;
  // The scale is still 0. Unscaled time adds the half second on top of the 1/3 s, which passes the
  // 0.5 s end.
  h.RunFrames(30);
  EXPECT_EQ(animator->GetCurrentStateName(), "intro_end");
}

TEST_F(AnimatorTest, ButtonStateChangesSetTheAnimatorTriggers) {
  auto button = icon->AddComponent<Button>();
  button->transition = ButtonTransition::Animation;
  button->disabledTrigger = "hit";
  // The button's triggers go to the animator on its own object, so the icon gets one besides the
  // root's.
  auto* iconAnimator = icon->AddComponent<Animator>();
  iconAnimator->SetController(Controller());
  iconAnimator->Play("idle");
  button->SetInteractable(false);
  // Disabling the button only sets the trigger; the state changes at the next update.
  iconAnimator->Update(0);
  EXPECT_EQ(iconAnimator->GetCurrentStateName(), "hit");
}

TEST(AnimatorControllerTest, MalformedControllersAreRejectedWithTheReason) {
  const char* bad[] = {
      R"({"states": []})",
      R"({"states": [{"name": "a"}], "defaultState": "b"})",
      R"({"states": [{"name": "a", "next": "z"}]})",
      R"({"states": [{"name": "a"}], "transitions": [{"trigger": "t", "to": "z"}]})",
      R"({"states": [{"name": "a"}, {"name": "a"}]})",
      R"({"states": [{"name": "a", "curves": [{"property": "wobble", "keys": []}]}]})",
      R"({"states": [{"name": "a", "curves": [{"property": "alpha", "keys": [["x", 1]]}]}]})",
  };
  // Each text is well-formed JSON, so the throw comes from the controller's own checks and not
  // from the parser.
  for (const char* text : bad)
    EXPECT_THROW(AnimatorController::FromJson(nlohmann::json::parse(text)), std::exception) << text;
}

}  // namespace
