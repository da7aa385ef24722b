/*
 * Follows timeline markers from their JSON to the static onReceive events. A director plays a
 * marker track, the receivers on the bound object hear each marker, and the first one to do so
 * announces it. The make receivers share the static usedNotification list, which silences a marker
 * already announced until the list is cleared. The fixture listens to the make and throw events
 * and records what arrives.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/assets/AssetStore.h"
#include "platform/core/GameObject.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/ui/Animator.h"
#include "play/AnimatorTriggerMarkerReceiver.h"
#include "play/AnimatorTriggerReceiver.h"
#include "play/NewPlayableAsset.h"
#include "play/WeaponMakeMarkerReceiver.h"
#include "play/WeaponThrowMarkerReceiver.h"
#include "support/Harness.h"

namespace {

using platform::GameObject;
using platform::TimelineAsset;

// A timeline with one marker track holding `markers`.
std::shared_ptr<TimelineAsset> Timeline(const nlohmann::json& markers) {
  // The two-second duration leaves room for the one-second runs below, which start at 0 and so
  // pass every marker without reaching the end.
  nlohmann::json t = {{"duration", 2.0}, {"tracks", nlohmann::json::array()}};
  t["tracks"].push_back({{"name", "Markers"}, {"type", "Marker"}, {"markers", markers}});
  return TimelineAsset::FromJson(t, "test.json");
}

class RunMarkerReceiverTest : public ::testing::Test {
 protected:
  RunMarkerReceiverTest() {
    // The handlers write into this fixture's vectors, so the events must not be raised once the
    // fixture is gone.
    made = WeaponMakeMarkerReceiver::onReceive.Add(
        [this](const WeaponMakeMarker& m) { makes.push_back(m.Id); });
    WeaponThrowMarkerReceiver::onReceive.Add([this](const WeaponThrowMarker& m) {
      throws.push_back({m.Id, m.Angle, m.Power, m.Spin});
    });
  }

  // A director whose one track is bound to an object carrying every receiver class, and the
  // make receiver twice (as when several components hear the same marker).
  platform::PlayableDirector& Director(std::shared_ptr<TimelineAsset> timeline) {
    auto* root = h.scene().Attach(std::make_unique<GameObject>("Director"));
    auto* d = root->AddComponent<platform::PlayableDirector>();
    // Playback must wait for the explicit Play below, when the timeline and its binding are known.
    d->playOnAwake = false;
    auto* go = h.scene().Attach(std::make_unique<GameObject>("Bound"));
    go->AddComponent<WeaponMakeMarkerReceiver>();
    go->AddComponent<WeaponMakeMarkerReceiver>();
    go->AddComponent<WeaponThrowMarkerReceiver>();
    go->AddComponent<AnimatorTriggerMarkerReceiver>();
    // The binding is keyed by the track object itself, so it holds for this timeline instance and
    // not for another one parsed from the same JSON.
    d->SetGenericBinding(timeline->tracks[0].get(), go);
    d->setWrapMode(platform::DirectorWrapMode::Hold);
    d->Play(timeline);
    return *d;
  }

  struct Throw {
    int id;
    float angle, power, spin;
  };
  testing_support::Harness h;
  platform::ListenerId made = 0;
  std::vector<int> makes;
  std::vector<Throw> throws;
};

TEST_F(RunMarkerReceiverTest, MarkerDefaultsAndNotification) {
  // The markers give just a type and a time, so every other value read below is a default of its
  // class.
  auto t = Timeline({{{"type", "WeaponMakeMarker"}, {"time", 0.1}},
                     {{"type", "WeaponThrowMarker"}, {"time", 0.2}},
                     {{"type", "AnimatorTriggerMarker"}, {"time", 0.3}}});
  const auto& m = t->tracks[0]->markers;
  // The "type" string picks the class, and the cast yields null if another one was built. The
  // ASSERT stops the test before such a null is dereferenced.
  auto* make = dynamic_cast<WeaponMakeMarker*>(m[0].get());
  auto* thr = dynamic_cast<WeaponThrowMarker*>(m[1].get());
  auto* trig = dynamic_cast<AnimatorTriggerMarker*>(m[2].get());
  ASSERT_TRUE(make && thr && trig);
  EXPECT_EQ(make->Id, 1);
  EXPECT_EQ(thr->Id, 0);
  EXPECT_FLOAT_EQ(thr->Angle, 45);
  EXPECT_FLOAT_EQ(thr->Power, 7.5f);
  EXPECT_FLOAT_EQ(thr->Spin, 15);
  EXPECT_EQ(trig->triggerString, "action");
  for (auto& marker : m) EXPECT_EQ(marker->notificationId, "method");
}

// Two make receivers hear every make marker; each marker is still announced once, in time
// order, and a receiver ignores markers of the other classes.
TEST_F(RunMarkerReceiverTest, EachMarkerIsAnnouncedOncePerRun) {
  auto& d =
      Director(Timeline({{{"type", "WeaponMakeMarker"}, {"time", 0.1}, {"Id", 0}},
                         {{"type", "WeaponThrowMarker"}, {"time", 0.2}, {"Id", 2}, {"Angle", 30}},
                         {{"type", "WeaponMakeMarker"}, {"time", 0.3}, {"Id", 2}}}));
  // Two receivers hear two make markers, which is four calls for two entries. The Ids 0 and 2
  // differ from the default 1, so they must come from the JSON, while the throw's Power is left
  // out and stays 7.5.
  h.RunSeconds(1);
  EXPECT_EQ(makes, (std::vector<int>{0, 2}));
  ASSERT_EQ(throws.size(), 1u);
  EXPECT_EQ(throws[0].id, 2);
  EXPECT_FLOAT_EQ(throws[0].angle, 30);
  EXPECT_FLOAT_EQ(throws[0].power, 7.5f);

  // Going back over the markers (a rebuild at the same time, or a jump) announces nothing new.
  d.RebuildGraph();
  // The markers are passed a second time, but their entries in usedNotification remain, so the
  // count stays at 2.
  d.setTime(0);
  h.RunSeconds(1);
  EXPECT_EQ(makes.size(), 2u);
  // A new run clears the list and the markers fire again.
  WeaponMakeMarkerReceiver::usedNotification.clear();
  // With the list empty, both make markers count as new and the total goes from 2 to 4.
  d.setTime(0);
  h.RunSeconds(1);
  EXPECT_EQ(makes.size(), 4u);
}

TEST_F(RunMarkerReceiverTest, ReceiveIsIdempotentPerMarker) {
  WeaponMakeMarker marker;
  marker.Id = 0;
  // Receive is static and needs no director or scene object. The first call stores the marker's
  // hash code and announces it, and the second finds the hash and does nothing.
  WeaponMakeMarkerReceiver::Receive(marker);
  WeaponMakeMarkerReceiver::Receive(marker);
  WeaponThrowMarkerReceiver::Receive(marker);  // another class: ignored
  EXPECT_EQ(makes, std::vector<int>{0});
  EXPECT_TRUE(throws.empty());
  EXPECT_EQ(WeaponMakeMarkerReceiver::usedNotification, std::vector<int>{marker.GetHashCode()});
}

TEST_F(RunMarkerReceiverTest, AnimatorTriggerReceiversOfTheSameIdTriggerWhileActive) {
  std::vector<std::string> fired;
  auto receiver = [&](const char* name, int id) {
    auto* go = h.scene().Attach(std::make_unique<GameObject>(name));
    auto* animator = go->AddComponent<platform::Animator>();
    animator->controller = platform::AssetReference("tab_button_anim");
    auto* r = go->AddComponent<AnimatorTriggerReceiver>();
    r->Id = id;
    r->animator = animator;
    return go;
  };
  auto* door = receiver("Door", 3);
  auto* other = receiver("Other", 4);
  auto* hidden = receiver("Hidden", 3);
  // Hidden shares the marker's Id 3, so being inactive is the one thing that keeps it from
  // triggering. Other is active, so there it is the Id 4 that does.
  hidden->SetActive(false);
  (void)other;

  AnimatorTriggerMarker marker;
  marker.Id = 3;
  marker.triggerString = "Selected";
  int heard = 0;
  AnimatorTriggerMarkerReceiver::onReceive.Add([&](const AnimatorTriggerMarker&) { ++heard; });
  // One call both raises the event for code listeners and sets the trigger on the matching active
  // receivers.
  AnimatorTriggerMarkerReceiver::Receive(marker);
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(door->GetComponent<platform::Animator>()->IsTriggerSet("Selected"));
  EXPECT_FALSE(other->GetComponent<platform::Animator>()->IsTriggerSet("Selected"));
  EXPECT_FALSE(hidden->GetComponent<platform::Animator>()->IsTriggerSet("Selected"));
}

TEST_F(RunMarkerReceiverTest, NewPlayableAssetIsAnAuthorablePlaceholderClip) {
  auto t = TimelineAsset::FromJson(
      {{"tracks",
        {{{"name", "P"},
          {"type", "Playable"},
          {"clips",
           {{{"start", 0}, {"duration", 1}, {"asset", {{"type", "NewPlayableAsset"}}}}}}}}}},
      "test.json");
  // No duration is given for the timeline, so it follows from the clip: start 0 plus length 1
  // gives 1.
  ASSERT_EQ(t->tracks[0]->clips.size(), 1u);
  EXPECT_NE(t->tracks[0]->clips[0].asset_as<NewPlayableAsset>(), nullptr);
  EXPECT_DOUBLE_EQ(t->duration(), 1);
}

}  // namespace
