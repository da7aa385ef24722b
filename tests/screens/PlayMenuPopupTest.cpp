/*
 * Checks the in-run HUD: its target counters, its three star slots, and the buttons for real and
 * preview runs. StartRun brings the game to a running level with chosen target counts and owned
 * stars. The tests then raise the static events the HUD listens to, for removed targets, struck
 * stars and arrived particles, and read the result from its cells and slots. Stars take two steps:
 * a strike reserves a slot and launches a burst, and the arrival of that burst lights the slot.
 * The last test covers the HUD being woken invisibly while the ready screen is still open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/ParticleFly.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/LevelData.h"
#include "play/LevelManager.h"
#include "play/ZorTargetEnemy.h"
#include "play/ZorTargetItem.h"
#include "screens/PlayMenuPopup.h"
#include "screens/ScreensFixture.h"
#include "screens/TargetItemCell.h"

namespace screens_test {
namespace {

class PlayMenuPopupTest : public ScreensFixture {
 protected:
  void SetUp() override { Boot(); }
  // A level object of this kind, kept inactive so it does not join the session: the HUD only
  // reads the kind of what the session reports removed.
  template <class T>
  ZorObject* Target(ZorTargetItemType kind) {
    auto* go = h.scene().Attach(std::make_unique<platform::GameObject>("Target"));
    go->SetActive(false);
    auto* target = go->AddComponent<T>();
    target->targetType = kind;
    return target;
  }
  // Starts a run of level 0 with these target counts and these stars owned before it.
  void StartRun(std::vector<int> counts, std::vector<int> ownedStars = {}, bool preview = false) {
    // Ownership is written before the state changes, so the HUD finds the stars in the profile
    // when it fills its slots.
    for (int s : ownedStars) profile().SetStar(0, s, true);
    main().currentLevel = 0;
    main().ChangeState(State::InGameReady);
    if (preview)
      main().GameStartPreview();
    else
      main().GameStart();
    // The run again, on a level record with these counts.
    LevelManager::currentLevelData.targetObjCount = std::move(counts);
    // Starting the game loads the level's own record, so the counts are replaced after that and
    // Init runs a second time to build the session and counters from them.
    LevelManager::Init(preview);
    h.RunFrame();
  }
  PlayMenuPopup& hud() {
    return *main().canvasScene[3]->FindChild("PlayMenu")->GetComponent<PlayMenuPopup>();
  }
  std::vector<std::string> Counters() {
    std::vector<std::string> out;
    for (auto& c : hud().targetItemList) out.push_back(c->valueText->text);
    return out;
  }
  // A slot has no flag of its own to ask: it counts as lit when it shows the same sprite as the
  // star_on reference image.
  bool SlotOn(int j) { return hud().stars[j]->currentSprite() == hud().star_on->currentSprite(); }
};

TEST_F(PlayMenuPopupTest, OneCounterPerKindWithAnIconInKindOrder) {
  // The position in the list is the kind and the value is how many there are. {0, 2, 0, 1} means
  // two of kind 1 and one of kind 3; the zero counts get no cell, so kind 3 sits in cell 1.
  StartRun({0, 2, 0, 1});
  EXPECT_EQ(Counters(), (std::vector<std::string>{"0/2", "0/1"}));
  EXPECT_EQ(hud().targetItemList[0]->targetType, 1);
  EXPECT_EQ(hud().targetItemList[1]->targetType, 3);
  // Kind 4 has a count but no icon: no counter for it.
  StartRun({0, 1, 0, 0, 2});
  EXPECT_EQ(Counters(), std::vector<std::string>{"0/1"});
}

TEST_F(PlayMenuPopupTest, RemovedTargetsAdvanceTheirCounterAndTheLastOneClearsIt) {
  StartRun({0, 2, 0, 1});
  ZorObject* apple = Target<ZorTargetItem>(ZorTargetItemType::Apple);
  ZorObject* villain = Target<ZorTargetEnemy>(ZorTargetItemType::Villain);
  ZorObject* leafWithoutCounter = Target<ZorTargetItem>(ZorTargetItemType::Leaf);
  // A kind without a counter and a null object must both pass through the listener without
  // changing a cell.
  LevelManager::OnRemoved.Invoke(leafWithoutCounter);
  LevelManager::OnRemoved.Invoke(nullptr);
  EXPECT_EQ(Counters(), (std::vector<std::string>{"0/2", "0/1"}));
  LevelManager::OnRemoved.Invoke(apple);
  EXPECT_EQ(Counters(), (std::vector<std::string>{"1/2", "0/1"}));
  auto* appleAnim = hud().targetItemList[0]->animator.get();
  // The trigger may still be pending or already used up by the animator, depending on whether it
  // has been updated since, so either one passes.
  EXPECT_TRUE(appleAnim->IsTriggerSet("number") || appleAnim->IsInState("number"));
  LevelManager::OnRemoved.Invoke(apple);
  LevelManager::OnRemoved.Invoke(villain);
  EXPECT_EQ(Counters(), (std::vector<std::string>{"2/2", "1/1"}));
  // The clear state is entered on an animator update, so a frame has to pass before the state name
  // can be read.
  h.RunFrame();
  EXPECT_EQ(hud().targetItemList[0]->animator->GetCurrentStateName(), "clear");
  EXPECT_EQ(hud().targetItemList[1]->animator->GetCurrentStateName(), "clear");
}

TEST_F(PlayMenuPopupTest, OwnedStarsAreLitAndTheNextStarFliesToTheFirstFreeSlot) {
  // Owned stars light slots from the left by how many there are, not by their number: stars 1 and
  // 3 light slots 0 and 1, which leaves slot 2 as the next free one.
  StartRun({0, 1}, {1, 3});
  EXPECT_TRUE(SlotOn(0));
  EXPECT_TRUE(SlotOn(1));
  EXPECT_FALSE(SlotOn(2));
  ZorTargetItem::OnGetStar.Invoke({1, 1}, ZorTargetItemType::STAR_2);
  EXPECT_EQ(ParticleFly::instance[4]->target, hud().stars[2]->transform().position());
  EXPECT_EQ(PlayMenuPopup::waitingStar, 1);
  ZorTargetItem::OnGetStar.Invoke({1, 1}, ZorTargetItemType::STAR_3);
  EXPECT_EQ(PlayMenuPopup::waitingStar, 1) << "no fourth slot: nothing flies, nothing waits";
}

TEST_F(PlayMenuPopupTest, TwoStarsStruckTogetherAreAwaitedAndFillSlotsInArrivalOrder) {
  StartRun({0, 1});
  // Star 2 is struck first and so aims at slot 0, star 1 at slot 1. Each uses its own burst, 4 and
  // then 5, so the second launch must not retarget the first.
  ZorTargetItem::OnGetStar.Invoke({1, 1}, ZorTargetItemType::STAR_2);
  ZorTargetItem::OnGetStar.Invoke({-1, 2}, ZorTargetItemType::STAR_1);
  EXPECT_EQ(PlayMenuPopup::waitingStar, 2);
  EXPECT_EQ(LevelManager::waitingStar, 2) << "the level end waits for the HUD's stars";
  EXPECT_EQ(ParticleFly::instance[4]->target, hud().stars[0]->transform().position());
  EXPECT_EQ(ParticleFly::instance[5]->target, hud().stars[1]->transform().position());
  h.RunFrame();
  EXPECT_EQ(PlayMenuPopup::waitingStar, 2);
  // The waiting count reaches 0 when both bursts have landed. The limit makes a burst that never
  // lands fail the test instead of hanging it.
  ASSERT_TRUE(h.RunUntil([] { return PlayMenuPopup::waitingStar == 0; }, 600));
  EXPECT_TRUE(SlotOn(0));
  EXPECT_TRUE(SlotOn(1));
  EXPECT_FALSE(SlotOn(2));
  EXPECT_EQ(hud().currStarIdx, 2);
}

TEST_F(PlayMenuPopupTest, ArrivalsOfOtherBurstsFillNoSlot) {
  StartRun({0, 1});
  ParticleFly::OnTargetArrived.Invoke(ParticleOrder::GOLD);
  ParticleFly::OnTargetArrived.Invoke(ParticleOrder::HINT);
  EXPECT_FALSE(SlotOn(0));
  // Even the burst for the third star lights slot 0 here, because arrivals fill the first free
  // slot.
  ParticleFly::OnTargetArrived.Invoke(ParticleOrder::STAR3);
  EXPECT_TRUE(SlotOn(0));
}

TEST_F(PlayMenuPopupTest, PreviewRunsShowBackInsteadOfPauseAndHidingClearsTheCounters) {
  StartRun({0, 1}, {}, true);
  EXPECT_TRUE(hud().btnPreviewBack->gameObject().activeSelf());
  EXPECT_FALSE(hud().btnPause->gameObject().activeSelf());
  Tap(&hud().btnRetry->gameObject());
  EXPECT_EQ(character().previewReplays, 1) << "retry in a preview replays it";
  EXPECT_EQ(main().currentState(), State::InGame);

  StartRun({0, 1});
  EXPECT_FALSE(hud().btnPreviewBack->gameObject().activeSelf());
  EXPECT_TRUE(hud().btnPause->gameObject().activeSelf());
  ASSERT_EQ(hud().targetItemList.size(), 1u);
  Tap(&hud().btnPause->gameObject());
  EXPECT_EQ(popupName(), "Pause");
  // The pause popup is closed first so that the retry tap goes to the HUD and not to the popup.
  main().ClosePopup();
  Tap(&hud().btnRetry->gameObject());
  EXPECT_EQ(main().currentState(), State::InGameReady);
  EXPECT_TRUE(hud().targetItemList.empty()) << "the counters go when the HUD is hidden";
  // The list is emptied at once, but the cell objects stay among the children until the frame
  // ends, hence the frame before counting them.
  h.RunFrame();
  EXPECT_EQ(main().canvasScene[3]->FindChild("PlayMenu/Top/Counters")->children().size(), 1u)
      << "only the template is left";
}

TEST_F(PlayMenuPopupTest, TheReadyScreenWakesTheHudUnseenAndTheRunShowsItWithItsCounters) {
  main().currentLevel = 0;
  main().ChangeState(State::InGameReady);
  platform::GameObject* canvas = main().canvasScene[3].get();
  EXPECT_FALSE(canvas->activeSelf()) << "hidden while the ready screen opens";
  ASSERT_TRUE(h.RunUntil([&] { return canvas->activeSelf() && !hud().targetItemList.empty(); }, 30))
      << "woken, with the coming run's counters, on the ready screen's idle frames";
  auto* group = canvas->GetComponent<platform::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha, 0.0f);
  auto* pause = &hud().btnPause->gameObject();
  // Measured while the HUD is unseen and reused after the start, so both hit checks probe the same
  // point.
  const auto pauseCenter =
      platform::RectTransform::ScreenCenter(*pause->GetComponent<platform::RectTransform>());
  // The raycast may hit a child such as a label, so the parents are walked up to see whether the
  // hit belongs to the HUD canvas.
  auto hitsHud = [&] {
    for (auto* g = platform::EventSystem::current()->Raycast(pauseCenter); g; g = g->parent())
      if (g == canvas) return true;
    return false;
  };
  EXPECT_FALSE(hitsHud()) << "unseen, it takes no pointer hits";
  // Remembers the first and last cell by address, to prove later that the start of the run keeps
  // these objects instead of building equal ones. With a single counter both entries are the same
  // cell.
  const std::vector<TargetItemCell*> made = {hud().targetItemList.begin()->get(),
                                             hud().targetItemList.rbegin()->get()};

  main().GameStart();
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(hitsHud());
  ASSERT_FALSE(hud().targetItemList.empty());
  EXPECT_EQ(hud().targetItemList.begin()->get(), made.front()) << "the counters made ahead";
  EXPECT_EQ(hud().targetItemList.rbegin()->get(), made.back());
  const auto& counts = LevelData::Load()->Find(0)->targetObjCount;
  size_t shown = 0;
  // Works out the expected number of cells from the shipped level: a kind counts if its target
  // count is above 0 and it has an icon. The range check comes before the icon lookup because the
  // counts may be longer than the icon list.
  for (size_t i = 0; i < counts.size(); ++i)
    shown += counts[i] > 0 && i < hud().targetIcons.size() && hud().targetIcons[i] ? 1 : 0;
  EXPECT_EQ(hud().targetItemList.size(), shown);
  for (auto& cell : hud().targetItemList)
    EXPECT_EQ(cell->valueText->text, "0/" + std::to_string(counts[cell->targetType]));

  // Left before it woke, the ready screen leaves the HUD hidden and the run still gets it all.
  main().ChangeState(State::Main);
  EXPECT_FALSE(canvas->activeSelf());
  main().ChangeState(State::InGameReady);
  // A single frame is too short a stay for the early wake-up, so GameStart has to show the HUD and
  // build its counters itself.
  h.RunFrame();
  main().GameStart();
  EXPECT_TRUE(canvas->activeSelf());
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(hitsHud());
  EXPECT_EQ(hud().targetItemList.size(), shown);
}

}  // namespace
}  // namespace screens_test
