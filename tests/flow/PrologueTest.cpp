/*
 * Starts the main scene on a fresh profile, which opens in the prologue, and follows the ways out
 * of it: the timeline running out, a direct call to PrologueEndStatic and a tap on the skip
 * button. All of them lead to the ready screen. The prologue's children are hidden at once, while
 * its root stays active for about a second more.
 */
#include <gtest/gtest.h>

#include "flow/MainSceneFixture.h"
#include "flow/Prologue.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace flow_test {

namespace {

class PrologueTest : public MainSceneFixture {
 protected:
  // Goes through the main manager on each call, so it can be used only after Boot has loaded the
  // scene.
  Prologue& prologue() { return *main().prologueGo->GetComponent<Prologue>(); }
};

TEST_F(PrologueTest, TheEndOfTheTimelineOpensTheFirstReadyScreen) {
  Boot();
  ASSERT_EQ(main().currentState(), State::Prologue);
  const double duration = prologue().director->duration();
  ASSERT_GT(duration, 1.0);
  h.RunSeconds(duration - 0.5);
  EXPECT_EQ(main().currentState(), State::Prologue);
  // Half a second was left, so this passes the end by about 0.1 s.
  h.RunSeconds(0.6);
  EXPECT_TRUE(prologue().isEnd);
  EXPECT_EQ(main().currentState(), State::InGameReady);
  EXPECT_EQ(main().currentLevel, 0);
  EXPECT_EQ(popupName(), "Ready");
  h.RunSeconds(1.1);
  EXPECT_FALSE(main().prologueGo->activeSelf());
}

TEST_F(PrologueTest, AnEarlyEndIsNotFollowedByASecondReadyScreen) {
  Boot();
  const double duration = prologue().director->duration();
  h.RunSeconds(duration - 0.5);
  MainManager::PrologueEndStatic();
  // Kept so that the comparison below notices if another popup object has taken the slot.
  auto* ready = popupGo();
  ASSERT_NE(ready, nullptr);
  h.RunSeconds(0.7);  // the timeline ends while the prologue is still on screen
  EXPECT_TRUE(prologue().isEnd);
  EXPECT_EQ(popupGo(), ready);
  EXPECT_EQ(main().currentState(), State::InGameReady);
}

TEST_F(PrologueTest, TheSkipButtonEndsThePrologue) {
  Boot();
  auto* skip = h.scene().FindPath("Prologue/Caption/BtnSkip");
  ASSERT_NE(skip, nullptr);
  auto* rect = skip->GetComponent<platform::RectTransform>();
  platform::Input::Tap(platform::RectTransform::ScreenCenter(*rect));
  h.RunFrame();
  EXPECT_EQ(main().currentState(), State::InGameReady);
}

TEST_F(PrologueTest, WhatItShowsGoesAtOnceWhenItEnds) {
  Boot();
  auto* root = main().prologueGo.get();
  ASSERT_FALSE(root->children().empty());
  MainManager::PrologueEndStatic();
  h.RunFrame();
  ASSERT_EQ(main().currentState(), State::InGameReady);
  // None of its scenery, caption or skip button covers the ready screen, nor a run started
  // within the second.
  for (const auto& child : root->children())
    EXPECT_FALSE(child->activeInHierarchy()) << child->name();
  EXPECT_TRUE(root->activeSelf()) << "its root goes a second later";
  h.RunSeconds(1.1);
  EXPECT_FALSE(root->activeSelf());
}

}  // namespace

}  // namespace flow_test
