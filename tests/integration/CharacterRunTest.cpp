/*
 * Plays character runs in simulated time and checks how the timeline drives the character,
 * enemies, cameras, weapon and master. StartRun sets up the level and binds the timeline's tracks;
 * after that the tests move time on through the harness and read positions, priorities and
 * animations at chosen moments. Retry resets the scene, but destroyed objects are checked only
 * after one more frame. The verdict and the list of idle motions are static state of LevelManager
 * and MotionSelector, not part of the character.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/camera/VirtualCamera.h"
#include "platform/core/SceneApi.h"
#include "platform/skeleton/SkeletonFlipHandle.h"
#include "platform/timeline/SkeletonAnimationStateClip.h"
#include "platform/timeline/TimelineAsset.h"
#include "play/WeaponMakeMarkerReceiver.h"
#include "play/ZorTargetEnemy.h"
#include "support/RunFixture.h"

namespace {

using platform::GameObject;
using testing_support::RunFixture;

class CharacterRunTest : public RunFixture {
 protected:
  // Counts the active weapons below the weapon root and leaves out those already marked for
  // destruction, which can still be among the children.
  int WeaponsInHand() {
    int n = 0;
    for (auto& c : character->weaponRoot->children())
      n += c->name() == "weapon_root" && c->activeSelf() && !c->IsDestroying();
    return n;
  }
  platform::TrackAsset* Track(const char* name) {
    return character->director->asset()->FindTrack(name);
  }
  // Reads the clip from the asset the director holds now, so it has to be asked again after each
  // StartRun. The index must exist and the clip must be a skeleton animation clip.
  std::shared_ptr<const platform::AnimationReferenceAsset> ClipRef(int i) {
    return Track("Spine Animation State Track")
        ->clips[i]
        .asset_as<platform::SkeletonAnimationStateClip>()
        ->animationReference;
  }
};

TEST_F(CharacterRunTest, BindsTheTracksByNameAndPlays) {
  StartRun(1);
  auto* level = character->currentLevel.get();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->parent(), character->gameObject().parent());
  auto* enemy = level->FindChild("Enemy 1");
  ASSERT_NE(enemy, nullptr);
  auto& d = *character->director;
  EXPECT_TRUE(d.isPlaying());
  EXPECT_EQ(d.GetGenericBinding(Track("Spine Animation State Track")), character->spineBody.get());
  EXPECT_EQ(d.GetGenericBinding(Track("Animation Track")), &character->gameObject());
  // What a track is bound to depends on its kind: SAT takes the enemy's skeleton animation, SFT
  // its flip handle and AT the game object itself.
  EXPECT_EQ(d.GetGenericBinding(Track("Enemy SAT 1")),
            enemy->GetComponent<platform::SkeletonAnimation>());
  EXPECT_EQ(d.GetGenericBinding(Track("Enemy SFT 1")),
            enemy->GetComponent<platform::SkeletonFlipHandle>());
  EXPECT_EQ(d.GetGenericBinding(Track("Enemy AT 1")), enemy);
  // The enemy is a target and knows the tracks to cut loose when struck.
  auto* z = enemy->GetComponent<ZorTargetEnemy>();
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->disableTrackAsset,
            (std::vector<const platform::TrackAsset*>{Track("Enemy SAT 1"), Track("Enemy SFT 1"),
                                                      Track("Enemy AT 1")}));
  EXPECT_EQ(LevelManager::CheckLeftItem(), 1);
  EXPECT_EQ(d.GetGenericBinding(Track("Markers")), nullptr);
  EXPECT_FALSE(character->isDirectorStopped());
  EXPECT_DOUBLE_EQ(d.rootSpeed(), 1);

  // The run moves both the character and the enemy, and the running camera takes over at 3 s.
  h.RunSeconds(2.9);
  // The two checks lie on either side of the 3 s mark, at 2.9 s and 3.1 s, and the priority drops
  // from 10 to 8 between them.
  EXPECT_EQ(character->vcamCenter->priority, 10);
  EXPECT_NEAR(character->transform().localPosition().x, -0.1, 0.1);
  EXPECT_LT(enemy->transform().localPosition().x, 2.0);
  h.RunSeconds(0.2);
  EXPECT_EQ(character->vcamCenter->priority, 8);
  EXPECT_GT(character->vcamCenter->priority, 7);

  // At the end the enemies still driven turn around and idle.
  auto* figure = enemy->GetComponent<platform::SkeletonAnimation>();
  // Taken before the end, so the check compares signs: the enemy must end up mirrored, whichever
  // way it faced during the run.
  const float facing = figure->skeleton()->scaleX();
  ASSERT_TRUE(h.RunUntil([&] { return character->isDirectorStopped(); }));
  EXPECT_FLOAT_EQ(figure->skeleton()->scaleX(), -facing);
  EXPECT_EQ(figure->state()->GetCurrent(0)->animationName(), "basic/idle_01");
}

TEST_F(CharacterRunTest, OnlyTheFirstIdlePlaceholderTakesTheDrawnIdleMotion) {
  auto original = platform::TimelineAsset::Load("Timeline_Run01");
  // Clip 2 as it stands in the loaded asset; it must be the same in each run below, while clip 1
  // changes.
  auto secondBefore = original->FindTrack("Spine Animation State Track")
                          ->clips[2]
                          .asset_as<platform::SkeletonAnimationStateClip>()
                          ->animationReference;
  // The idle motion is drawn anew for each run, so the test repeats it, with a Retry between runs,
  // to show that clips 0 and 2 are left alone each time.
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    StartRun(0);
    const auto first = ClipRef(1);
    EXPECT_NE(std::find(MotionSelector::idleList.begin(), MotionSelector::idleList.end(), first),
              MotionSelector::idleList.end());
    EXPECT_EQ(ClipRef(2), secondBefore);
    EXPECT_EQ(ClipRef(0)->name, "basic_walk_01");
    character->Retry();
  }
}

TEST_F(CharacterRunTest, NoIdleMotionLeavesThePlaceholder) {
  // Has to come before StartRun, because that is where the drawn motion is put into the clip.
  MotionSelector::Reset();  // nothing to draw
  auto before = platform::TimelineAsset::Load("Timeline_Run01")
                    ->FindTrack("Spine Animation State Track")
                    ->clips[1]
                    .asset_as<platform::SkeletonAnimationStateClip>()
                    ->animationReference;
  StartRun(0);
  EXPECT_EQ(ClipRef(1), before);
}

// Markers at 0.5 (Id 0), 0.7 (Id 1) and 2.5 (Id 0): the player's weapon is re-made by Id 0 only,
// and jumping back over a marker or rebuilding the graph makes none again.
TEST_F(CharacterRunTest, MakeMarkersReMakeTheWeaponOncePerRun) {
  GiveWeaponTemplate();
  StartRun(0);
  // Stops just short of the marker at 0.5; the next step of 0.1 crosses it.
  h.RunSeconds(0.45);
  EXPECT_EQ(WeaponsInHand(), 0);
  h.RunSeconds(0.1);
  EXPECT_EQ(WeaponsInHand(), 1);
  auto* made = character->currentWeapon.get();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "weapon_root");
  EXPECT_EQ(made->parent(), character->weaponRoot.get());
  // The weapon in the hand is a separate object: weaponGo serves as the template and stays
  // inactive.
  EXPECT_FALSE(character->weaponGo->activeSelf());
  h.RunSeconds(0.4);  // past the Id 1 marker
  EXPECT_EQ(WeaponsInHand(), 1);
  // The run stands at about 0.95 here. Going back to 0.3 and playing 0.6 s crosses the markers at
  // 0.5 and 0.7 a second time, and the count must stay at 1.
  character->RebuildGraph();
  character->director->setTime(0.3);
  h.RunSeconds(0.6);
  EXPECT_EQ(WeaponsInHand(), 1);
  // Leads from about 0.9 to 2.6, past the marker at 2.5. The first weapon stays under the root, so
  // the count becomes 2.
  h.RunSeconds(1.7);  // the second Id 0 marker
  EXPECT_EQ(WeaponsInHand(), 2);
  // The reset destroys the weapon in the hand and the template; a marker without template
  // makes nothing.
  character->Retry();
  // One frame lets the destruction asked for by Retry take effect before the handles are tested.
  h.RunFrame();
  EXPECT_FALSE(character->weaponGo);
  EXPECT_FALSE(character->currentWeapon);
  // Two weapons were made in the last run, so the check after the next run compares with what is
  // left now instead of assuming an empty hand.
  const int left = WeaponsInHand();
  StartRun(0);
  h.RunSeconds(1);
  EXPECT_EQ(WeaponsInHand(), left);
}

TEST_F(CharacterRunTest, SpeedsOfNormalAndPreviewRuns) {
  int changes = 0;
  // Added before the run starts, so the 2 expected below also shows that starting a preview at
  // double speed doesn't raise the event; only the two SetSpeed calls do.
  CharacterControl::onSpeedChange.Add([&] { ++changes; });
  StartRun(0, /*preview=*/true);
  EXPECT_DOUBLE_EQ(character->director->rootSpeed(), 2);
  character->SetSpeed(1);
  EXPECT_DOUBLE_EQ(character->director->rootSpeed(), 1);
  character->SetSpeed(1.5f);
  EXPECT_DOUBLE_EQ(character->director->rootSpeed(), 1.5);
  EXPECT_EQ(changes, 2);
  h.RunSeconds(1);
  // Starts the preview over from time 0 and puts the speed back to 2, though 1.5 was set before.
  character->PreviewPlay();
  EXPECT_DOUBLE_EQ(character->director->rootSpeed(), 2);
  EXPECT_DOUBLE_EQ(character->director->time(), 0);
  // A preview run ends without a verdict and the character idles.
  ASSERT_TRUE(h.RunUntil([&] { return character->isDirectorStopped(); }));
  EXPECT_FALSE(LevelManager::isGameOver);
  EXPECT_EQ(track0(), "basic/idle_01");
  // A rebuild keeps the speed and the time.
  StartRun(0);
  character->SetSpeed(2);
  h.RunSeconds(0.5);
  const double t = character->director->time();
  character->RebuildGraph();
  EXPECT_DOUBLE_EQ(character->director->time(), t);
  EXPECT_DOUBLE_EQ(character->director->rootSpeed(), 2);
}

TEST_F(CharacterRunTest, SetNullGenericBindingCutsAnEnemyLoose) {
  StartRun(1);
  auto* enemy = character->currentLevel->FindChild("Enemy 1");
  h.RunSeconds(1);
  character->SetNullGenericBinding(Track("Enemy AT 1"));
  character->RebuildGraph();
  // Read after the rebuild, so a jump caused by the rebuild itself wouldn't count; the enemy then
  // has to stand still for a second although the timeline plays on.
  const float x = enemy->transform().localPosition().x;
  h.RunSeconds(1);
  EXPECT_FLOAT_EQ(enemy->transform().localPosition().x, x);
}

TEST_F(CharacterRunTest, RetryResetsCharacterCamerasMasterAndLevel) {
  StartRun(0);
  // The target is there to be removed after the reset, to show that the character no longer reacts
  // to it.
  LevelManager::AddTarget(Target(0));
  // Runs past the camera change at 3 s, so the priority of 10 checked below comes from the reset
  // and isn't just the starting value.
  h.RunSeconds(3.5);
  const auto start = character->startPosition;
  // This copy of the handle turns false once the level object is destroyed, independently of the
  // character's own field.
  auto level = character->currentLevel;
  character->transform().setLocalScale({-1, 1, 1});
  character->Retry();
  EXPECT_EQ(character->transform().localPosition().x, start.x);
  EXPECT_EQ(character->transform().localPosition().y, start.y);
  EXPECT_EQ(character->transform().localScale().x, 1);
  EXPECT_EQ(character->vcamCenter->priority, 10);
  EXPECT_FLOAT_EQ(character->masterControl->transform().localPosition().x, -4);
  EXPECT_EQ(track0(), "basic/idle_01");
  // The stopped run's handler consumed the reset flag.
  EXPECT_TRUE(character->isDirectorStopped());
  EXPECT_FALSE(character->needRetry);
  h.RunFrame();
  EXPECT_FALSE(level);
  EXPECT_FALSE(character->currentLevel);
  // Removing targets no longer reaches the character.
  LevelManager::RemoveTarget(Target(0));
  // Two seconds leave time for a verdict that would arrive with a delay.
  h.RunSeconds(2);
  EXPECT_FALSE(LevelManager::isGameOver);
}

TEST_F(CharacterRunTest, MasterPlaysStartThenIdlesInALoop) {
  auto& master = *character->masterControl;
  StartRun(0);
  LevelManager::AddTarget(Target(0));
  EXPECT_FLOAT_EQ(master.transform().localPosition().x, -4);
  EXPECT_EQ(master.director->asset(), platform::TimelineAsset::Load("Timeline_MasterStart"));
  // By now the start timeline has ended and the idle one has taken its place without any call from
  // the test.
  h.RunSeconds(1.2);
  EXPECT_EQ(master.director->asset(), platform::TimelineAsset::Load("Timeline_MasterIdle"));
  EXPECT_EQ(master.director->wrapMode(), platform::DirectorWrapMode::Loop);
  h.RunSeconds(5);
  EXPECT_TRUE(master.director->isPlaying());
  // The failed timeline is expected as soon as the call returns, with no frame run in between, and
  // it no longer loops.
  LevelManager::GameOver(false, false);
  EXPECT_EQ(master.director->asset(), platform::TimelineAsset::Load("Timeline_MasterFailed"));
  EXPECT_EQ(master.director->wrapMode(), platform::DirectorWrapMode::None);
}

}  // namespace
