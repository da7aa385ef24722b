/*
 * Plays timelines built from JSON through a PlayableDirector and checks what comes out: the
 * positions and rotations it writes, the markers it sends, its stop notifications and its clock.
 * Most tests build a World, which binds the tracks before anything plays; Start then begins
 * playback and puts the director on time 0. From there time moves either by harness frames of 0.1
 * s or by a direct Tick, which skips the frame loop. Markers end up as text in a StrikeReceiver,
 * so one comparison covers which markers came, how often and in what order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/timeline/INotificationReceiver.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/SkeletonAnimationStateClip.h"
#include "platform/timeline/TimelineTypeRegistry.h"
#include "support/Harness.h"

using platform::DirectorWrapMode;
using platform::GameObject;
using platform::Marker;
using platform::PlayableDirector;
using platform::TimelineAsset;

// A game-style marker with a field of its own.
struct StrikeMarker : Marker {
  int Id = 1;
  // The base fields are visited first, which is how "time" gets filled. The name given to Field is
  // the JSON key, and a misspelled key such as "Idd" is expected to fail the load rather than
  // leave the default Id of 1.
  template <class V>
  void Reflect(V& v) {
    Marker::Reflect(v);
    v.Field("Id", Id);
  }
};
// Lets a timeline's JSON name this type in "type". Without it the strikes below would be refused
// just as "NoSuchMarker" is.
PLATFORM_REGISTER_MARKER(StrikeMarker);

namespace {

// Remembers the markers it hears: "Id@time".
class StrikeReceiver : public platform::Component, public platform::INotificationReceiver {
 public:
  std::vector<std::string> heard;
  void OnNotify(PlayableDirector&, const Marker& m) override {
    // Other kinds of marker are passed over. The time is written in whole tenths of a second, cut
    // off and not rounded, so Id 7 at 0.5 s becomes "7@5"; marker times in these tests are
    // therefore kept to tenths.
    if (auto* s = dynamic_cast<const StrikeMarker*>(&m))
      heard.push_back(std::to_string(s->Id) + "@" + std::to_string(static_cast<int>(s->time * 10)));
  }
};

// 2 s: the mover walks x 0 → 4; strikes at 0.5 s (Id 7) and 1.0 s (Id 8) on the marker track.
std::shared_ptr<TimelineAsset> Walk() {
  // The position keys give x = 2t and y = t / 2, the source of the numbers expected below. The
  // markers are listed with the later one first on purpose, so hearing "7@5" before "8@10" shows
  // that order follows time and not the file.
  return TimelineAsset::FromJson(nlohmann::json::parse(R"({
    "duration": 2,
    "tracks": [
      {"name": "Animation Track", "type": "Animation", "clips": [
        {"start": 0, "duration": 2, "asset": {"position": [{"time": 0, "value": [0, 0]},
                                                           {"time": 2, "value": [4, 1]}],
                                              "rotation": [{"time": 0, "value": 0, "curve": "constant"},
                                                           {"time": 1, "value": 90}]}}]},
      {"name": "Markers", "type": "Marker", "markers": [
        {"type": "StrikeMarker", "time": 1.0, "Id": 8},
        {"type": "StrikeMarker", "time": 0.5, "Id": 7}]}
    ]})"),
                                 "walk.json");
}

struct World {
  testing_support::Harness harness;
  GameObject* mover;
  PlayableDirector* director;
  StrikeReceiver* receiver;
  // Built before the constructor body runs, which looks up its tracks for binding. Tests also use
  // it to find a track again later.
  std::shared_ptr<TimelineAsset> timeline = Walk();
  int stops = 0;

  World() {
    // With 0.1 s frames, n frames at speed 1 advance n tenths, so the marker times and the 2 s end
    // fall on frame boundaries.
    harness.frameSeconds = 0.1;
    mover = harness.scene().CreateGameObject("Mover");
    receiver = mover->AddComponent<StrikeReceiver>();
    director = harness.scene().CreateGameObject("Director")->AddComponent<PlayableDirector>();
    director->setWrapMode(DirectorWrapMode::None);
    director->SetGenericBinding(timeline->FindTrack("Animation Track"), mover);
    director->SetGenericBinding(timeline->FindTrack("Markers"), mover);
    // The callback holds this World's address, so a World must stay where it was built and not be
    // copied or moved.
    director->stopped.Add([this](PlayableDirector&) { ++stops; });
  }
  // Afterwards the pose for time 0 is already applied, and n more frames stand at n * 0.1 s. A
  // test that wants another wrap mode sets it before calling this.
  void Start() {
    director->Play(timeline);
    harness.RunStep();  // the first step stands on time 0
  }
  float x() const { return mover->transform().localPosition().x; }
};

}  // namespace

TEST(PlayableDirectorTest, AnAnimationTrackMovesItsObjectAlongTheKeys) {
  World w;
  // Values away from the keys show what the track writes: x must drop from 9 to 0 on the first
  // step, while z must keep its 3.
  w.mover->transform().setLocalPosition({9, 9, 3});
  w.Start();
  EXPECT_FLOAT_EQ(w.x(), 0);
  EXPECT_FLOAT_EQ(w.mover->transform().localPosition().z, 3);  // z is not keyed
  w.harness.RunFrames(5);                                      // 0.5 s
  // At 0.5 s a quarter of the 2 s clip is over, so x is 4 / 4 = 1 and y is 1 / 4 = 0.25.
  EXPECT_NEAR(w.x(), 1.0f, 1e-4f);
  EXPECT_NEAR(w.mover->transform().localPosition().y, 0.25f, 1e-4f);
  EXPECT_FLOAT_EQ(w.mover->transform().localRotation(), 0);  // constant until the next key
  w.harness.RunFrames(10);                                   // 1.5 s
  EXPECT_NEAR(w.x(), 3.0f, 1e-4f);
  // The rotation's last key is at 1 s, so at 1.5 s its 90 degrees are held, although the position
  // is still moving.
  EXPECT_FLOAT_EQ(w.mover->transform().localRotation(), 90);
  w.harness.RunFrames(10);  // past the end: the last key holds
  EXPECT_NEAR(w.x(), 4.0f, 1e-4f);
}

TEST(PlayableDirectorTest, MarkersFireOnTheFrameThatPassesThemAtAnySpeed) {
  struct Case {
    double speed;
    int framesToFirst;  // frames after the start frame until the 0.5 s marker is heard
  };
  // The count is the first frame that reaches 0.5 s. At speed 2 a frame adds 0.2 s, so frame 2
  // stands at 0.4 and frame 3 at 0.6; at 1.5 a frame adds 0.15 s, so frame 3 stands at 0.45 and
  // frame 4 at 0.6.
  for (const Case c : {Case{1.0, 5}, Case{2.0, 3}, Case{1.5, 4}}) {
    World w;
    w.Start();
    // Set after Start because the speed belongs to the running graph, and a fresh run begins at 1.
    w.director->SetRootSpeed(c.speed);
    int frames = 0;
    // The limit of 100 turns a marker that never arrives into a failed count instead of an endless
    // loop.
    while (w.receiver->heard.empty() && frames < 100) {
      w.harness.RunFrame();
      ++frames;
    }
    EXPECT_EQ(frames, c.framesToFirst) << "speed " << c.speed;
    // Even at speed 1 this runs beyond the 2 s end, so the full list proves that neither marker is
    // sent twice.
    w.harness.RunFrames(30);
    EXPECT_EQ(w.receiver->heard, (std::vector<std::string>{"7@5", "8@10"})) << "speed " << c.speed;
  }
}

TEST(PlayableDirectorTest, OneLargeStepSendsEveryMarkerItJumpsInTimeOrder) {
  World w;
  w.Start();
  // One step from 0 to 1.7 s passes both markers at once, and x lands on 2 * 1.7 = 3.4.
  w.director->Tick(1.7);
  EXPECT_EQ(w.receiver->heard, (std::vector<std::string>{"7@5", "8@10"}));
  EXPECT_NEAR(w.x(), 3.4f, 1e-4f);
}

TEST(PlayableDirectorTest, ARebuildAtTheSameTimeDoesNotSendPassedMarkersAgain) {
  World w;
  w.Start();
  w.harness.RunFrames(5);  // the 0.5 s marker fired on this frame
  ASSERT_EQ(w.receiver->heard.size(), 1u);
  // The clock now stands on the 0.5 s marker that was just sent, the hardest spot to rebuild at:
  // counting the starting instant as newly passed would send it again.
  const double t = w.director->time();
  w.director->RebuildGraph();
  w.director->setTime(t);  // what the game does around a rebuild
  w.harness.RunFrame();
  w.harness.RunFrame();
  EXPECT_EQ(w.receiver->heard.size(), 1u);
  // Both frames after the rebuild must count, so the rebuild costs no playing time.
  EXPECT_NEAR(w.director->time(), t + 0.2, 1e-6);
}

TEST(PlayableDirectorTest, UnbindingAndRebuildingStopsATrackDrivingItsObject) {
  World w;
  w.Start();
  w.harness.RunFrames(5);
  auto* track = w.timeline->FindTrack("Animation Track");
  EXPECT_EQ(w.director->GetGenericBinding(track), w.mover);
  w.director->ClearGenericBinding(track);
  EXPECT_EQ(w.director->GetGenericBinding(track), nullptr);
  w.director->RebuildGraph();
  // Read after the rebuild, so that only later movement counts. A track still driving the mover
  // would take x from 1 to 2 over the next five frames.
  const float x = w.x();
  w.harness.RunFrames(5);
  EXPECT_FLOAT_EQ(w.x(), x);
  EXPECT_EQ(w.receiver->heard.size(), 2u);  // the marker track is still bound
}

TEST(PlayableDirectorTest, StoppedArrivesOnceAtTheEndWithWrapModeNone) {
  World w;
  w.Start();
  w.harness.RunFrames(40);
  EXPECT_EQ(w.stops, 1);
  EXPECT_EQ(w.director->state(), PlayableDirector::PlayState::Stopped);
  EXPECT_NEAR(w.x(), 4.0f, 1e-4f);  // the last frame was played
  w.director->Stop();               // already stopped: no second notification
  EXPECT_EQ(w.stops, 1);

  // Stop while playing notifies; replacing the timeline while playing does not.
  w.director->Play();
  // Play without an argument runs the same timeline again, and one frame leaves it well short of
  // its end, so the next notification can only come from Stop.
  w.harness.RunFrame();
  w.director->Stop();
  EXPECT_EQ(w.stops, 2);
  w.director->Play();
  w.director->Play(Walk());
  EXPECT_EQ(w.stops, 2);
}

TEST(PlayableDirectorTest, HoldStaysOnTheLastFrameAndLoopStartsOver) {
  World hold;
  hold.director->setWrapMode(DirectorWrapMode::Hold);
  hold.Start();
  hold.harness.RunFrames(40);
  EXPECT_EQ(hold.stops, 0);
  EXPECT_TRUE(hold.director->isPlaying());
  // Forty frames amount to 4 s, yet the clock is pinned to the duration itself, hence the exact
  // comparison.
  EXPECT_DOUBLE_EQ(hold.director->time(), 2.0);

  World loop;
  loop.director->setWrapMode(DirectorWrapMode::Loop);
  loop.Start();
  loop.harness.RunFrames(25);  // 2.5 s: once round and half a second into the second pass
  EXPECT_EQ(loop.stops, 0);
  EXPECT_NEAR(loop.director->time(), 0.5, 1e-6);
  // The 0.5 s marker appears again because the second pass has just reached it; the 1.0 s marker
  // is still ahead in that pass.
  EXPECT_EQ(loop.receiver->heard, (std::vector<std::string>{"7@5", "8@10", "7@5"}));

  // A step spanning a great many loops wraps at once and repeats each marker only a few times.
  loop.receiver->heard.clear();
  // The million seconds are 500000 whole loops of 2 s, so only the 0.25 moves the clock, from 0.5
  // to 0.75. Sending each marker once per loop would give about a million entries, which the upper
  // bound of 12 rules out.
  loop.director->Tick(1e6 + 0.25);
  EXPECT_NEAR(loop.director->time(), 0.75, 1e-3);
  EXPECT_LE(loop.receiver->heard.size(), 12u);
  EXPECT_GE(loop.receiver->heard.size(), 2u);
}

TEST(PlayableDirectorTest, GameTimeDrivesDirectorsAndAllCanBePaused) {
  World w;
  w.Start();
  w.harness.RunFrames(3);
  // The time scale is shared by the whole program, so it is put back to 1 before the pause check;
  // otherwise a frozen clock would hide whether PauseAll works.
  platform::Time::SetTimeScale(0);
  w.harness.RunFrames(10);
  EXPECT_NEAR(w.director->time(), 0.3, 1e-6);
  platform::Time::SetTimeScale(1);

  PlayableDirector::PauseAll();
  w.harness.RunFrames(10);
  EXPECT_NEAR(w.director->time(), 0.3, 1e-6);
  PlayableDirector::ResumeAll();
  w.harness.RunFrames(2);
  // Only the two frames after resuming count: 0.3 + 0.2. The ten paused frames are not caught up.
  EXPECT_NEAR(w.director->time(), 0.5, 1e-6);

  // Resuming never restarts a timeline that had stopped.
  w.director->Stop();
  PlayableDirector::ResumeAll();
  EXPECT_EQ(w.director->state(), PlayableDirector::PlayState::Stopped);
}

TEST(PlayableDirectorTest, SpeedBelongsToTheGraphAndSurvivesARebuild) {
  World w;
  w.Start();
  w.director->SetRootSpeed(2);
  w.director->RebuildGraph();
  EXPECT_DOUBLE_EQ(w.director->rootSpeed(), 2);
  w.director->Stop();
  w.director->Play();
  // A rebuild keeps the speed, but stopping and playing again starts over at 1.
  EXPECT_DOUBLE_EQ(w.director->rootSpeed(), 1);
}

TEST(PlayableDirectorTest, BadTimelinesNameWhereTheyAreWrong) {
  // The expected text is a part of the error message: either the JSON path of the bad value or the
  // word that identifies the problem.
  struct Case {
    const char* json;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"tracks": [{"name": "a", "type": "Sparkle"}]})", "/tracks/0/type"},
      {R"({"tracks": [{"markers": [{"type": "NoSuchMarker"}]}]})", "NoSuchMarker"},
      {R"({"tracks": [{"markers": [{"type": "StrikeMarker", "Idd": 1}]}]})", "Idd"},
      {R"({"tracks": [{"clips": [{"start": -1}]}]})", "/tracks/0/clips/0/start"},
      {R"({"tracks": [{"type": "SkeletonAnimationState", "clips": [{"duration": 1}]}]})",
       "animation reference"},
      {R"({"tracks": [{"type": "Animation", "clips": [{"asset": {"position":
          [{"time": 1, "value": [0, 0]}, {"time": 0, "value": [1, 1]}]}}]}]})",
       "time order"},
      {R"({"length": 3})", "length"},
  };
  for (const auto& c : cases) {
    // Caught by hand because the message matters as well as the throw. An exception of another
    // type leaves the test body and fails it.
    try {
      TimelineAsset::FromJson(nlohmann::json::parse(c.json), "t.json");
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const platform::LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST(PlayableDirectorTest, MarkersReachOnlyActiveReceiversOnTheirTrackTarget) {
  // Markers of the timeline itself and of an unbound marker track go to the director's own
  // object; a disabled receiver or an inactive object hears nothing.
  testing_support::Harness harness;
  auto timeline = TimelineAsset::FromJson(nlohmann::json::parse(R"({
    "markers": [{"type": "StrikeMarker", "time": 0.2, "Id": 1}],
    "tracks": [{"name": "Loose", "type": "Marker",
                "markers": [{"type": "StrikeMarker", "time": 0.4, "Id": 2}]},
               {"name": "Bound", "type": "Marker",
                "markers": [{"type": "StrikeMarker", "time": 0.6, "Id": 3}]}]})"),
                                          "m.json");
  GameObject* self = harness.scene().CreateGameObject("Director");
  auto* own = self->AddComponent<StrikeReceiver>();
  auto* mutedOwn = self->AddComponent<StrikeReceiver>();
  mutedOwn->setEnabled(false);
  // The director shares its object with two receivers, one of them disabled, so markers without a
  // bound target have both an active and a muted listener to reach.
  auto* director = self->AddComponent<PlayableDirector>();
  GameObject* other = harness.scene().CreateGameObject("Other");
  auto* far = other->AddComponent<StrikeReceiver>();
  director->SetGenericBinding(timeline->FindTrack("Bound"), other);
  director->Play(timeline);
  director->Tick(0);
  // Steps from 0 to 0.5 s, past the timeline's own marker at 0.2 and the unbound track's at 0.4,
  // but short of the bound one at 0.6.
  director->Tick(0.5);
  other->SetActive(false);
  // Passes 0.6 s while the target is inactive, so marker 3 is dropped and not kept for later.
  director->Tick(0.5);
  EXPECT_EQ(own->heard, (std::vector<std::string>{"1@2", "2@4"}));
  EXPECT_TRUE(mutedOwn->heard.empty());
  EXPECT_TRUE(far->heard.empty());
  other->SetActive(true);
  director->setTime(0.3);  // jump back: what was skipped is not sent, what is passed again is
  director->Tick(0);
  // Steps from 0.3 to 0.6 s and lands right on marker 3, which now finds its target active. Marker
  // 2 at 0.4 is passed again too, which is why the director's own list was compared before the
  // jump.
  director->Tick(0.3);
  EXPECT_EQ(far->heard, (std::vector<std::string>{"3@6"}));
}
