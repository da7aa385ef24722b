/*
 * Checks the stage-select popup by building its prefab over a booted main menu, feeding it a
 * made-up level table and profile, and reading back cards, button animator states, scroll position
 * and the flow's state. OpenStageList must run before Card, BottomOf or ViewHeight, because it
 * fills the pointers they use. List positions run against episode order: with N cards, the episode
 * with index e sits at position N - 1 - e, and position 0 is an extra coming-soon card. The last
 * cases cover digit order in right-to-left languages and the labels that follow level, locale and
 * stage changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "flow/MainManager.h"
#include "platform/assets/AssetStore.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/Text.h"
#include "play/LevelData.h"
#include "screens/EpisodeCell.h"
#include "screens/EpisodeLabel.h"
#include "screens/EpisodeList.h"
#include "screens/Extensions.h"
#include "screens/ScreensFixture.h"
#include "screens/StageCell.h"
#include "screens/StageLabel.h"
#include "screens/StageList.h"

namespace screens_test {
namespace {

// A level table of `count` levels in episodes of ten.
std::shared_ptr<const LevelData> Table(int count) {
  auto table = std::make_shared<LevelData>();
  for (int i = 0; i < count; ++i) {
    Level level;
    // Integer division puts levels 0-9 in episode 0 and 10-19 in episode 1. A count that is no
    // multiple of ten leaves the last episode short: 25 levels give episode 2 only five.
    level.episodeIdx = i / 10;
    table->levelData.push_back(level);
  }
  return table;
}

class StageSelectTest : public ScreensFixture {
 protected:
  // Opens the stage-select popup over the main menu with the given table and profile, and lets
  // the list build and jump.
  void OpenStageList(int levels, int lastOpen) {
    // A zero-based index, set before Boot: 23 means that level 24 is the furthest open one.
    profile().LastOpenStage = lastOpen;
    Boot();
    auto built = platform::AssetStore::Instance().BuildPrefab("popup_stage_list");
    // The table is swapped in while the prefab is still detached, so the list builds its cards
    // from it once the popup joins the canvas.
    built->FindChild("Panel/List")->GetComponent<EpisodeList>()->stageData = Table(levels);
    main().currentPopupGo = main().popupCanvas->AddChild(std::move(built));
    // The popup is attached by hand, so the flow's record of the current popup has to be filled in
    // as well.
    main().currentPopup = platform::AssetReference("popup_stage_list");
    main().currentPopupIdx = Popup::StageList;
    h.RunFrames(3);
    list = popupGo()->FindChild("Panel/List")->GetComponent<EpisodeList>();
    view = popupGo()->FindChild("Panel/List")->GetComponent<platform::RecyclingListView>();
  }
  // Null when the view has no cell for the position.
  EpisodeCell* Card(int position) {
    platform::GameObject* cell = view->CellForIndex(position);
    return cell ? cell->GetComponentInChildren<EpisodeCell>(true) : nullptr;
  }
  // Where the card at `position` ends, measured from the top of the view, in canvas units.
  float BottomOf(int position) const {
    // Each card takes its height plus one spacing, and the spacing below the last one is taken off
    // again. With height 100, spacing 10 and scroll 40, position 3 ends at 4 * 110 - 10 - 40 =
    // 390.
    return (position + 1) * (view->cellHeight + view->spacing) - view->spacing -
           view->scrollPosition();
  }
  float ViewHeight() const {
    return view->gameObject().GetComponent<platform::RectTransform>()->rect().height;
  }
  std::string Look(StageCell* cell) { return cell->anim->GetCurrentStateName(); }

  EpisodeList* list = nullptr;
  platform::RecyclingListView* view = nullptr;
};

TEST_F(StageSelectTest, FirstLaunchShowsOnlyLevelOneOpenAndOpensAtTheBottom) {
  OpenStageList(30, 0);
  // Thirty levels make three episodes, and the coming-soon card is the fourth. Episode index 0 is
  // therefore at position 4 - 1 - 0 = 3.
  EXPECT_EQ(list->episodeCount, 4);
  EXPECT_EQ(StageList::lastOpenStage, 0);
  EXPECT_NEAR(BottomOf(3), ViewHeight(), 0.5f) << "episode 1's card sits at the bottom";
  EpisodeCell* first = Card(3);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->episodeIdx, 0);
  EXPECT_EQ(Look(first->stageCell[0].get()), "btn_stageitem_lastopen");
  for (int i = 1; i < 10; ++i) EXPECT_EQ(Look(first->stageCell[i].get()), "btn_stageitem_lock");
}

TEST_F(StageSelectTest, LastOpenStage23ClearsTheFirst23AndOpensOnEpisodeThree) {
  OpenStageList(60, 23);  // seven cards: a list long enough to scroll
  // Sixty levels make 6 + 1 = 7 cards. Stage 23 is in episode index 23 / 10 = 2, at position 7 - 1
  // - 2 = 4.
  EXPECT_NEAR(BottomOf(4), ViewHeight(), 0.5f) << "the card of levels 21-30 sits at the bottom";
  EpisodeCell* third = Card(4);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->episodeIdx, 2);
  EXPECT_EQ(third->epsodeNum->text, "EPISODE 3");
  EXPECT_EQ(third->stageCell[0]->stageNum->text, "21");
  EXPECT_EQ(Look(third->stageCell[2].get()), "btn_stageitem_clear");     // index 22
  EXPECT_EQ(Look(third->stageCell[3].get()), "btn_stageitem_lastopen");  // index 23
  for (int i = 4; i < 10; ++i) EXPECT_EQ(Look(third->stageCell[i].get()), "btn_stageitem_lock");
  EpisodeCell* second = Card(5);
  ASSERT_NE(second, nullptr);
  // Position 5 holds episode index 1, levels 10 to 19, which are all below 23.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Look(second->stageCell[i].get()), "btn_stageitem_clear");
}

TEST_F(StageSelectTest, AShortListCannotScrollPastItsTop) {
  OpenStageList(30, 23);
  // Episode index 2 is at position 1 of four. Putting its bottom edge at the bottom of the view
  // would need a scroll position below zero, so the list stays at 0.
  EXPECT_EQ(view->scrollPosition(), 0.0f) << "the jump is clamped; episode 3 is in view";
  ASSERT_NE(Card(1), nullptr);
  EXPECT_EQ(Card(1)->episodeIdx, 2);
}

TEST_F(StageSelectTest, TwentyFiveLevelsGiveFourCardsWithComingSoonOnTopAndLockedTail) {
  OpenStageList(25, 24);
  EXPECT_EQ(list->episodeCount, 4);
  // The list opens near the last open stage, so it is scrolled to the top and given a frame before
  // position 0 is read.
  view->SetScrollPosition(0);
  h.RunFrame();
  EpisodeCell* top = Card(0);
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top->commingsoon->activeSelf());
  EXPECT_FALSE(top->root->activeSelf());
  EpisodeCell* third = Card(1);
  ASSERT_NE(third, nullptr);
  EXPECT_TRUE(third->root->activeSelf());
  EXPECT_FALSE(third->commingsoon->activeSelf());
  for (int i = 5; i < 10; ++i) {
    StageCell* cell = third->stageCell[i].get();
    EXPECT_EQ(Look(cell), "btn_stageitem_lock") << "level " << cell->levelIndex + 1;
    // Cells 5 to 9 stand for level indexes 25 to 29, past the table's last index 24. The handler
    // is called directly, so the check does not depend on the button letting the tap through.
    cell->OnClick();
    EXPECT_EQ(main().currentState(), State::Main) << "a level past the table cannot start";
  }
}

TEST_F(StageSelectTest, StarsShowHowManyWereWonFilledFromTheLeft) {
  profile().SetStar(0, 3, true);  // only the third star
  OpenStageList(30, 5);
  StageCell* cell = Card(3)->stageCell[0].get();
  const auto on = StageCell::starOn;
  // Without this check a sprite that failed to load could let the comparisons below pass as null
  // against null.
  ASSERT_NE(on, nullptr);
  EXPECT_EQ(cell->star[0]->currentSprite(), on);
  EXPECT_EQ(cell->star[1]->currentSprite(), StageCell::starOff);
  EXPECT_EQ(cell->star[2]->currentSprite(), StageCell::starOff);
}

TEST_F(StageSelectTest, TwoTapsWithin100MillisecondsStartOnlyTheFirstLevel) {
  OpenStageList(30, 5);
  EpisodeCell* first = Card(3);
  StageCell* a = first->stageCell[2].get();
  StageCell* b = first->stageCell[4].get();
  a->OnClick();
  EXPECT_EQ(main().currentState(), State::InGameReady);
  EXPECT_EQ(main().currentLevel, 2);
  // The guard is static, so one cell's click blocks every other cell too.
  EXPECT_TRUE(StageCell::isClicked);
  b->OnClick();  // the same frame: the popup is closing, the second start is ignored
  EXPECT_EQ(main().currentLevel, 2);
  // A little over 100 ms, so that the wait does not end on the frame just before the release.
  h.RunSeconds(0.12);
  EXPECT_FALSE(StageCell::isClicked) << "the guard is released after 100 ms of real time";
}

TEST_F(StageSelectTest, TappingAnOpenStageButtonStartsItsLevelAndALockedOneDoesNothing) {
  OpenStageList(30, 5);
  // The locked button is tapped first, because a successful start replaces the popup with the
  // ready screen.
  Tap(&Card(3)->stageCell[7]->btn->gameObject());
  EXPECT_EQ(main().currentState(), State::Main) << "level 8 is locked";
  Tap(&Card(3)->stageCell[4]->btn->gameObject());
  EXPECT_EQ(main().currentState(), State::InGameReady);
  EXPECT_EQ(main().currentLevel, 4);
  EXPECT_EQ(popupName(), "Ready");
}

TEST_F(StageSelectTest, TheGuardIsReleasedInRealTimeEvenWhilePaused) {
  OpenStageList(30, 5);
  // At time scale 0 a timer on scaled game time would never run out.
  platform::Time::SetTimeScale(0);
  Card(3)->stageCell[1]->OnClick();
  EXPECT_TRUE(StageCell::isClicked);
  h.RunSeconds(0.12);
  EXPECT_FALSE(StageCell::isClicked);
}

TEST_F(StageSelectTest, BackKeyAndCloseButtonCloseThePopup) {
  OpenStageList(30, 5);
  main().BackKey();
  EXPECT_EQ(popupName(), "None");
  OpenStageList(30, 5);
  Tap("Panel/Close");
  EXPECT_EQ(popupName(), "None");
  // The list the flow opens on the way back from a level closes the same way.
  main().ChangeState(State::InGameReady);
  // Here the flow opens the list itself, which covers the path that OpenStageList bypasses by
  // attaching the popup by hand.
  main().ChangeState(State::Main);
  ASSERT_EQ(popupName(), "StageList");
  main().BackKey();
  EXPECT_EQ(popupName(), "None") << "back closes the list instead of asking to quit";
}

TEST_F(StageSelectTest, ADecorationFinishingForAReusedCardIsDiscarded) {
  OpenStageList(30, 5);
  EpisodeCell* card = Card(3);
  card->ConfigureCell(0, platform::AssetReference("deco_episode_0"), false);
  // No frame runs between the two calls, so the second one reuses the card while the first
  // decoration is still loading.
  card->ConfigureCell(1, platform::AssetReference("deco_episode_1"), false);
  h.RunFrames(2);
  ASSERT_TRUE(card->decoGo);
  EXPECT_EQ(card->decoGo->name(), "Deco1");
  EXPECT_EQ(card->decoRoot->children().size(), 1u) << "the older load was thrown away";
}

// ---- digits and labels ----

TEST(ExtensionsTest, ReverseKeepsMultiByteCharacters) {
  EXPECT_EQ(Extensions::Reverse("12"), "21");
  EXPECT_EQ(Extensions::Reverse(""), "");
  // The middle character takes three bytes in UTF-8; reversing byte by byte would tear it apart.
  EXPECT_EQ(Extensions::Reverse("a가b"), "b가a");
}

// The characters of a text's first line from left to right as drawn.
std::string OnScreen(const platform::Text& text) {
  std::string s;
  const auto lines = text.Layout(24, 0);
  // Pieces come in drawing order but hold their text in reading order, so the right-to-left ones
  // are reversed to get what the eye sees.
  for (const auto& piece : lines.at(0).pieces)
    s += piece.rightToLeft() ? Extensions::Reverse(piece.text) : piece.text;
  return s;
}

TEST_F(StageSelectTest, ArabicCardTitlesAndNumbersReadInTheirOrder) {
  OpenStageList(130, 115);
  // 130 levels give 13 + 1 = 14 cards, and stage 115 is in episode index 11, at position 14 - 1 -
  // 11 = 2.
  EpisodeCell* card = Card(list->episodeCount - 1 - 11);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->epsodeNum->text, "EPISODE 12");
  platform::Localization::SetSelectedLocale("ar");
  card->ConfigureCell(11, {}, false);
  // The number goes in as it is and the renderer keeps it in order left of the word.
  EXPECT_EQ(card->epsodeNum->text, "الحلقة 12");
  // Reversing the word moves its trailing space to the front, so the space lands between the
  // number and the word.
  EXPECT_EQ(OnScreen(*card->epsodeNum), "12" + Extensions::Reverse("الحلقة "));
  EXPECT_EQ(OnScreen(*card->stageCell[0]->stageNum), "111");
}

TEST_F(StageSelectTest, LabelsFollowTheLevelTheLocaleAndStageChanges) {
  profile().LastOpenStage = 11;
  Boot();
  // Within the table of 20 levels (a level beyond it would be shown as the last one).
  main().currentLevel = 17;
  auto* go = h.scene().CreateGameObject("Labels", main().canvasScene[0].get());
  auto* selected = h.scene().CreateGameObject("Selected", go)->AddComponent<platform::Text>();
  auto* open = h.scene().CreateGameObject("Open", go)->AddComponent<platform::Text>();
  auto* episode = h.scene().CreateGameObject("Episode", go)->AddComponent<platform::Text>();
  selected->gameObject().AddComponent<StageLabel>()->isSelectedLevel = true;
  // The flag is set after the component was added, so the label is written again to take it into
  // account.
  selected->gameObject().GetComponent<StageLabel>()->UpdateLabel();
  open->gameObject().AddComponent<StageLabel>();
  episode->gameObject().AddComponent<EpisodeLabel>();
  EXPECT_EQ(selected->text, "LEVEL 18");
  EXPECT_EQ(open->text, "LEVEL 12");
  // Level indexes 17 and 11 both lie in episode index 1, shown as 2.
  EXPECT_EQ(episode->text, "EPISODE 2");

  platform::Localization::SetSelectedLocale("fa");
  EXPECT_EQ(open->text, "مرحله 12");
  EXPECT_EQ(OnScreen(*open), "12" + Extensions::Reverse("مرحله "));
  EXPECT_EQ(episode->text, "قسمت 2");

  platform::Localization::SetSelectedLocale("en");
  profile().LastOpenStage = 14;
  main().NextLevel();  // raises the last open stage through the flow's hook
  EXPECT_EQ(StageList::lastOpenStage, profile().LastOpenStage);
  EXPECT_EQ(open->text, "LEVEL " + std::to_string(profile().LastOpenStage + 1));

  // Hidden labels leave the lists (the ready screen the next level opened keeps its own).
  go->SetActive(false);
  // The label lists are static and shared by all screens, so only labels under this test's parent
  // are counted.
  auto under = [go](const auto& labels) {
    return std::count_if(labels.begin(), labels.end(),
                         [go](auto* label) { return label->gameObject().parent() == go; });
  };
  EXPECT_EQ(under(StageLabel::labels), 0);
  EXPECT_EQ(under(EpisodeLabel::labels), 0);
}

}  // namespace
}  // namespace screens_test
