#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/ParticleFly.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/LevelManager.h"
#include "screens/PlayMenuPopup.h"
#include "screens/ScreensFixture.h"
#include "screens/ScreensLink.h"
#include "screens/TargetItemCell.h"

namespace screens_test {
namespace {

// Stand-ins for level objects, passed as opaque handles: their kind is what the objects' hook
// reports for them.
struct FakeTarget {
  int kind;
  ZorObject* handle() { return reinterpret_cast<ZorObject*>(this); }
};

class PlayMenuPopupTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensLink::targetKind = [](ZorObject* o) { return reinterpret_cast<FakeTarget*>(o)->kind; };
    Boot();
  }
  // Starts a run of level 0 with these target counts and these stars owned before it.
  void StartRun(std::vector<int> counts, std::vector<int> ownedStars = {}, bool preview = false) {
    for (int s : ownedStars) profile().SetStar(0, s, true);
    main().currentLevel = 0;
    main().ChangeState(State::InGameReady);
    if (preview)
      main().GameStartPreview();
    else
      main().GameStart();
    // The run again, on a level record with these counts.
    LevelManager::currentLevelData.targetObjCount = std::move(counts);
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
  bool SlotOn(int j) { return hud().stars[j]->currentSprite() == hud().star_on->currentSprite(); }
};

TEST_F(PlayMenuPopupTest, OneCounterPerKindWithAnIconInKindOrder) {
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
  FakeTarget apple{1}, villain{3}, leafWithoutCounter{5};
  LevelManager::OnRemoved.Invoke(leafWithoutCounter.handle());
  EXPECT_EQ(Counters(), (std::vector<std::string>{"0/2", "0/1"}));
  LevelManager::OnRemoved.Invoke(apple.handle());
  EXPECT_EQ(Counters(), (std::vector<std::string>{"1/2", "0/1"}));
  auto* appleAnim = hud().targetItemList[0]->animator.get();
  EXPECT_TRUE(appleAnim->IsTriggerSet("number") || appleAnim->IsInState("number"));
  LevelManager::OnRemoved.Invoke(apple.handle());
  LevelManager::OnRemoved.Invoke(villain.handle());
  EXPECT_EQ(Counters(), (std::vector<std::string>{"2/2", "1/1"}));
  h.RunFrame();
  EXPECT_EQ(hud().targetItemList[0]->animator->GetCurrentStateName(), "clear");
  EXPECT_EQ(hud().targetItemList[1]->animator->GetCurrentStateName(), "clear");
}

TEST_F(PlayMenuPopupTest, OwnedStarsAreLitAndTheNextStarFliesToTheFirstFreeSlot) {
  StartRun({0, 1}, {1, 3});
  EXPECT_TRUE(SlotOn(0));
  EXPECT_TRUE(SlotOn(1));
  EXPECT_FALSE(SlotOn(2));
  ScreensLink::OnGetStar.Invoke({1, 1}, 8);
  EXPECT_EQ(ParticleFly::instance[4]->target, hud().stars[2]->transform().position());
  EXPECT_EQ(PlayMenuPopup::waitingStar, 1);
  ScreensLink::OnGetStar.Invoke({1, 1}, 9);
  EXPECT_EQ(PlayMenuPopup::waitingStar, 1) << "no fourth slot: nothing flies, nothing waits";
}

TEST_F(PlayMenuPopupTest, TwoStarsStruckTogetherAreAwaitedAndFillSlotsInArrivalOrder) {
  StartRun({0, 1});
  ScreensLink::OnGetStar.Invoke({1, 1}, 8);
  ScreensLink::OnGetStar.Invoke({-1, 2}, 7);
  EXPECT_EQ(PlayMenuPopup::waitingStar, 2);
  EXPECT_EQ(ParticleFly::instance[4]->target, hud().stars[0]->transform().position());
  EXPECT_EQ(ParticleFly::instance[5]->target, hud().stars[1]->transform().position());
  h.RunFrame();
  EXPECT_EQ(PlayMenuPopup::waitingStar, 2);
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
  ParticleFly::OnTargetArrived.Invoke(ParticleOrder::STAR3);
  EXPECT_TRUE(SlotOn(0));
}

TEST_F(PlayMenuPopupTest, PreviewRunsShowBackInsteadOfPauseAndHidingClearsTheCounters) {
  StartRun({0, 1}, {}, true);
  EXPECT_TRUE(hud().btnPreviewBack->gameObject().activeSelf());
  EXPECT_FALSE(hud().btnPause->gameObject().activeSelf());
  int replays = 0;
  ScreensLink::previewPlay = [&] { ++replays; };
  Tap(&hud().btnRetry->gameObject());
  EXPECT_EQ(replays, 1) << "retry in a preview replays it";
  EXPECT_EQ(main().currentState(), State::InGame);

  StartRun({0, 1});
  EXPECT_FALSE(hud().btnPreviewBack->gameObject().activeSelf());
  EXPECT_TRUE(hud().btnPause->gameObject().activeSelf());
  ASSERT_EQ(hud().targetItemList.size(), 1u);
  Tap(&hud().btnPause->gameObject());
  EXPECT_EQ(popupName(), "Pause");
  main().ClosePopup();
  Tap(&hud().btnRetry->gameObject());
  EXPECT_EQ(main().currentState(), State::InGameReady);
  EXPECT_TRUE(hud().targetItemList.empty()) << "the counters go when the HUD is hidden";
  h.RunFrame();
  EXPECT_EQ(main().canvasScene[3]->FindChild("PlayMenu/Top/Counters")->children().size(), 1u)
      << "only the template is left";
}

}  // namespace
}  // namespace screens_test
