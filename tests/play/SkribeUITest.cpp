/*
 * Plays finger input into the drawing area frame by frame and checks the stroke, the ink it costs
 * and the verdict at its end. Moves append points in the stroke graphic's own space, and from the
 * second segment on each 24 units of length cost one unit of ink. When the stroke ends it is
 * judged by length and by whether it met the hand: it then either starts the game or is wiped and
 * refilled. The last tests cover the two outlines shown besides the stroke, the earlier weapon and
 * the level's hint.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "DrawingFixture.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/ui/Animator.h"
#include "play/LevelData.h"
#include "play/LevelManager.h"
#include "play/SkribeUI.h"
#include "profile/PlayerData.h"

namespace {

using platform::Input;
using platform::Vector2;

class SkribeUITest : public ::testing::Test, public DrawingFixture {
 protected:
  // Stroke-space length of the stroke's charged segments (all but the first).
  float ChargedLength() const {
    float d = 0;
    for (size_t i = 2; i < skribe->m_Points.size(); ++i)
      d += Vector2::Distance(skribe->m_Points[i - 1], skribe->m_Points[i]);
    return d;
  }
  bool StrokeShown() const { return skribe->strokeGraphic->enabled(); }
};

TEST_F(SkribeUITest, TheStrokeLiesUnderTheFingerInTheStrokeGraphicsFrame) {
  const Vector2 h = HandOnScreen();
  // The false keeps the finger down, so the stroke can be inspected before it is judged.
  Draw({{h.x - 100, h.y - 50}, {h.x - 90, h.y - 40}, {h.x + 20, h.y + 300}}, false);
  ASSERT_EQ(skribe->m_Points.size(), 3u);
  const auto& t = skribe->strokeGraphic->transform();
  for (size_t i = 0; i < 3; ++i) {
    // The points are stored in the graphic's local space, so they go through world space back to
    // the screen, where they must meet the finger positions.
    const Vector2 world(t.TransformPoint(skribe->m_Points[i]));
    const Vector2 screen = ToScreen(world);
    const Vector2 expected = i == 0   ? Vector2{h.x - 100, h.y - 50}
                             : i == 1 ? Vector2{h.x - 90, h.y - 40}
                                      : Vector2{h.x + 20, h.y + 300};
    EXPECT_NEAR(screen.x, expected.x, 1e-3f) << i;
    EXPECT_NEAR(screen.y, expected.y, 1e-3f) << i;
  }
  EXPECT_TRUE(StrokeShown());
  // The charged segment spans 110 by 340 pixels, about 357.4 long, which costs about 14.9 ink. The
  // first segment's 14 pixels are left out.
  EXPECT_EQ(skribe->strokeGraphic->Points(), skribe->m_Points);
  // One pixel of finger travel is one stroke-space unit; the first segment is free.
  EXPECT_NEAR(ready->GetUsedInk(), Vector2::Distance({-90, -40}, {20, 300}) / 24.0f, 1e-3f);
}

TEST_F(SkribeUITest, TheFirstSegmentIsFreeAndAStillPointerAddsNothing) {
  const Vector2 h = HandOnScreen();
  Input::PointerDown({h.x, h.y - 200});
  harness.RunFrame();
  Input::PointerMove({h.x, h.y - 100});
  harness.RunFrame();
  EXPECT_EQ(skribe->m_Points.size(), 2u);
  EXPECT_EQ(ready->GetUsedInk(), 0.0f);
  // Frames without movement must not add duplicate points.
  harness.RunFrames(3);  // no movement
  EXPECT_EQ(skribe->m_Points.size(), 2u);
  Input::PointerMove({h.x, h.y - 52});
  harness.RunFrame();
  EXPECT_EQ(skribe->m_Points.size(), 3u);
  // From 100 to 52 pixels below the hand is 48 pixels, and 48 / 24 = 2 ink. The 100 pixels before
  // that were the free segment.
  EXPECT_NEAR(ready->GetUsedInk(), 2.0f, 1e-4f);
}

TEST(SkribeUIStrokeTest, EndingsAreJudgedByLengthAndHand) {
  struct Case {
    const char* what;
    float below, above;  // pixels under and over the hand's centre, drawn upwards
    bool accepted;
    bool notHand;
  };
  // Points every 12 pixels; the first segment (12 pixels) is free.
  const Case cases[] = {
      {"4 ink units through the hand", 60, 48, false, false},
      {"5 ink units through the hand", 60, 72, true, false},
      {"long but wide of the hand", -200, 600, false, true},
      {"only its first two points near the hand", 0, 400, false, true},
  };
  for (const Case& c : cases) {
    // Each case gets its own fixture, so the counters and weapons of an accepted stroke do not
    // leak into the next case.
    DrawingFixture f;
    std::vector<Vector2> points;
    const Vector2 h = f.HandOnScreen();
    // The first case spans 108 pixels, 96 of them charged, which is 4 ink. The second spans 132
    // with 120 charged, which is 5, so the shortest accepted length lies above 4 and at most at 5.
    // A negative below starts the line over the hand: -200 begins 200 pixels above it.
    for (float y = -c.below; y <= c.above + 1e-3f; y += 12) points.push_back({h.x, h.y + y});
    // The last two segments charge 188 + 200 pixels, about 16 ink, so length cannot be the reason
    // for the rejection. Touching the hand with the free first segment is not enough.
    if (std::string(c.what).starts_with("only")) {
      // Two points on the hand, then straight away from it in one long step.
      points = {{h.x, h.y}, {h.x, h.y + 12}, {h.x, h.y + 200}, {h.x, h.y + 400}};
    }
    f.Draw(points);
    EXPECT_EQ(f.gameStarts, c.accepted ? 1 : 0) << c.what;
    // A stroke that is too short gives no notice, as the first case shows: neither a start nor a
    // notice is counted.
    EXPECT_EQ(f.notHandNotices, c.notHand ? 1 : 0) << c.what;
    EXPECT_EQ(f.WeaponRoots(), c.accepted ? 2 : 0) << c.what;
    if (!c.accepted) {
      // Rejected: wiped, refilled, buttons back.
      EXPECT_TRUE(f.skribe->m_Points.empty()) << c.what;
      EXPECT_FALSE(f.skribe->strokeGraphic->enabled()) << c.what;
      EXPECT_EQ(f.ready->TotalInk, 150) << c.what;
      EXPECT_EQ(f.buttons->alpha, 1.0f) << c.what;
      EXPECT_TRUE(f.buttons->interactable) << c.what;
      EXPECT_FALSE(f.skribe->handTriggered) << c.what;
    }
  }
}

TEST_F(SkribeUITest, ATapWipesThePreviousStrokeAndIsRejectedSilently) {
  const Vector2 h = HandOnScreen();
  // The charged 200 pixels are a little over 8 ink, long enough for the verdict to rest on the
  // hand, which this line misses by 200 pixels.
  Draw({{h.x + 200, h.y}, {h.x + 200, h.y + 100}, {h.x + 200, h.y + 300}}, false);
  EXPECT_EQ(buttons->alpha, 0.5f);
  EXPECT_FALSE(buttons->interactable);
  // The first stroke was wide of the hand; a fresh down-and-up within one frame.
  Input::PointerUp({h.x + 200, h.y + 300});
  harness.RunFrame();
  EXPECT_EQ(notHandNotices, 1);
  Input::PointerDown({h.x - 200, h.y});
  // Down and up arrive before the same frame, so the area has to handle a press that it never sees
  // held.
  Input::PointerUp({h.x - 200, h.y});
  harness.RunFrame();
  EXPECT_EQ(notHandNotices, 1);
  EXPECT_TRUE(skribe->m_Points.empty());
  EXPECT_EQ(buttons->alpha, 1.0f);
  EXPECT_EQ(ready->TotalInk, 150);
  // The text reads 100 while TotalInk is 150, so it does not show the raw amount of ink.
  EXPECT_EQ(inkText->GetText(), "100");
  EXPECT_EQ(gameStarts, 0);
}

TEST_F(SkribeUITest, ASecondFingerNeitherRestartsNorEndsTheStroke) {
  const Vector2 h = HandOnScreen();
  Input::PointerDown({h.x, h.y - 100}, 0);
  harness.RunFrame();
  Input::PointerMove({h.x, h.y - 50}, 0);
  harness.RunFrame();
  // The second finger lands 150 pixels beside the hand. If it restarted the stroke or took it
  // over, the points drawn below would not come from finger 0.
  Input::PointerDown({h.x + 150, h.y}, 1);
  harness.RunFrame();
  EXPECT_EQ(skribe->touchCount, 2);
  for (float y = 0; y <= 200; y += 20) {
    Input::PointerMove({h.x, h.y + y}, 0);
    harness.RunFrame();
  }
  const size_t drawn = skribe->m_Points.size();
  EXPECT_GT(drawn, 5u);
  // Lifting the extra finger must not trigger the verdict; that waits for finger 0.
  Input::PointerUp({h.x + 150, h.y}, 1);
  harness.RunFrame();
  EXPECT_EQ(gameStarts, 0);
  EXPECT_TRUE(skribe->touchDown);
  Input::PointerUp({h.x, h.y + 200}, 0);
  harness.RunFrame();
  EXPECT_EQ(gameStarts, 1);
}

TEST_F(SkribeUITest, TheSecondFingerLeavingTheAreaEndsTheStroke) {
  const Vector2 h = HandOnScreen();
  Input::PointerDown({h.x, h.y - 100}, 0);
  harness.RunFrame();
  for (float y = -80; y <= 200; y += 20) {
    Input::PointerMove({h.x, h.y + y}, 0);
    harness.RunFrame();
  }
  Input::PointerDown({h.x + 150, h.y}, 1);
  harness.RunFrame();
  EXPECT_EQ(gameStarts, 0);
  // Unlike a second finger being lifted, one that leaves the area does end the stroke. It is
  // accepted because finger 0 has already drawn 280 charged pixels, over 11 ink, across the hand.
  Input::PointerMove({h.x + 150, 1275}, 1);  // off the top, outside the drawing area
  harness.RunFrame();
  EXPECT_EQ(gameStarts, 1);
  EXPECT_FALSE(skribe->touchDown);
}

TEST_F(SkribeUITest, AFingerLeavingTheAreaEndsTheStroke) {
  const Vector2 h = HandOnScreen();
  std::vector<Vector2> points;
  for (float y = -100; y <= 200; y += 20) points.push_back({h.x, h.y + y});
  Draw(points, false);
  EXPECT_EQ(gameStarts, 0);
  // Out over the top of the screen, outside the drawing area, finger still down.
  Input::PointerMove({h.x, 1275});
  harness.RunFrame();
  // No PointerUp was sent, so leaving the area alone brings the verdict.
  EXPECT_EQ(gameStarts, 1);
  EXPECT_FALSE(skribe->touchDown);
}

TEST_F(SkribeUITest, TheExhaustingSegmentEndsWhereTheInkRanOut) {
  ready->InkSize = 10;  // 240 pixels
  ready->SetupInk(10);
  const Vector2 h = HandOnScreen();
  // 10 free, then 150 charged (90 left, past the hand), then 150 of which only 90 are paid.
  Draw({{h.x, h.y - 150}, {h.x, h.y - 140}, {h.x, h.y + 10}, {h.x, h.y + 160}}, false);
  ASSERT_EQ(skribe->m_Points.size(), 4u);
  EXPECT_EQ(ready->TotalInk, 0.0f);
  EXPECT_EQ(inkText->GetText(), "0");
  // The end point is moved back along the segment to 100 pixels above the hand instead of the
  // finger's 160, so the drawn length matches the ink paid.
  EXPECT_NEAR(skribe->m_Points[3].y - skribe->m_Points[2].y, 90.0f, 1e-3f);
  EXPECT_NEAR(skribe->m_Points[3].x, skribe->m_Points[2].x, 1e-4f);
  // Later moves add nothing.
  Input::PointerMove({h.x + 50, h.y + 300});
  harness.RunFrame();
  EXPECT_EQ(skribe->m_Points.size(), 4u);
  // The release point lies off the line but has no effect. The stroke is judged by its 240 charged
  // pixels through the hand.
  Input::PointerUp({h.x + 50, h.y + 300});
  harness.RunFrame();
  EXPECT_EQ(gameStarts, 1);
}

TEST_F(SkribeUITest, ASegmentLeavingExactlyNothingIsPaidButNotAdded) {
  ready->InkSize = 10;
  ready->SetupInk(10);
  const Vector2 h = HandOnScreen();
  // From 140 below to 100 above the hand is 240 pixels, exactly the 10 ink available. A segment
  // that overshoots the ink gets a shortened end point, while this one leaves the stroke at two
  // points.
  Draw({{h.x, h.y - 150}, {h.x, h.y - 140}, {h.x, h.y + 100}}, false);
  EXPECT_EQ(ready->TotalInk, 0.0f);
  EXPECT_EQ(skribe->m_Points.size(), 2u);
}

TEST_F(SkribeUITest, TheHandReactsOnceAndCalmsDownWithTheNextStroke) {
  auto effects = [] { return platform::Audio::null()->effects(); };
  const Vector2 h = HandOnScreen();
  // Several points in a row lie on or near the hand, yet one sound is expected, because
  // handTriggered holds the reaction back after the first hit.
  Draw({{h.x + 150, h.y}, {h.x + 140, h.y}, {h.x + 20, h.y}, {h.x, h.y}, {h.x - 20, h.y}}, false);
  EXPECT_TRUE(skribe->handTriggered);
  EXPECT_EQ(effects(), (std::vector<std::string>{"sounds/sfx_19.wav"}));
  // The animator may already have consumed the trigger during the frames drawn, so having left the
  // idle state counts as well.
  EXPECT_TRUE(skribe->handAnimator->IsTriggerSet("action") ||
              skribe->handAnimator->GetCurrentStateName() != "idle");
  Input::PointerUp({h.x - 20, h.y});
  harness.RunFrame();  // accepted
  EXPECT_EQ(gameStarts, 1);
  // The new press clears handTriggered, so the hand can react again in the next stroke.
  Input::PointerDown({h.x + 200, h.y + 200});
  harness.RunFrame();
  EXPECT_FALSE(skribe->handTriggered);
}

TEST(SkribeUIHistoryTest, TheStoredWeaponElseTheLastFailedOneAfterARetry) {
  struct Case {
    const char* what;
    bool stored;
    bool lastDrawn;
    int retries;
    bool shown;
    bool successColour;
  };
  const Case cases[] = {
      {"nothing", false, false, 0, false, false},
      {"an earlier level's weapon, no retry", false, true, 0, false, false},
      {"the failed weapon after a retry", false, true, 1, true, false},
      {"the stored weapon", true, true, 0, true, true},
  };
  for (const Case& c : cases) {
    // The area is added later by AddArea, because the retry count, the last shape and the stored
    // weapon must be in place when it decides what history to show.
    DrawingFixture f(false);
    LevelManager::RetryCount = c.retries;
    if (c.lastDrawn) {
      LevelManager::swordShapeHistory = {{0, 0}, {0, 100}};
      LevelManager::swordShapeHistoryInkSize = 4;
    }
    if (c.stored) {
      const std::vector<Vector2> path{{1, 2}, {3, 4}, {5, 6}};
      // The stored path has three points and the last drawn one has two, so the point count below
      // tells which was used. The last case sets both, and the stored weapon wins.
      PlayerData::Instance().SetWeapon(0, path, 75);
    }
    f.AddArea();
    auto& history = *f.skribe->historyGraphic;
    EXPECT_EQ(history.enabled(), c.shown) << c.what;
    if (!c.shown) continue;
    EXPECT_EQ(history.color,
              c.successColour ? f.ready->histotySuccessColor : f.ready->histotyFailedColor)
        << c.what;
    EXPECT_EQ(history.Points().size(), c.stored ? 3u : 2u) << c.what;
    // Showing the stored weapon also replaces the remembered ink size, 4 becoming 75. With the
    // failed weapon it stays 4.
    EXPECT_EQ(LevelManager::swordShapeHistoryInkSize, c.stored ? 75.0f : 4.0f) << c.what;
  }
}

TEST_F(SkribeUITest, TheHintOutlineAndItsInkComeFromTheLevelsHintSword) {
  skribe->LoadHint();
  auto& hint = *skribe->hintGraphic;
  EXPECT_TRUE(hint.enabled());
  EXPECT_EQ(hint.color, ready->hintColor);
  EXPECT_EQ(hint.lineThickness, skribe->strokeGraphic->lineThickness);
  // The first level's hint line in weapon line units, 512 stroke-space units each.
  const auto sword =
      platform::AssetStore::Instance().LoadJson(LevelData::Load()->Find(0)->HintAddress());
  std::vector<Vector2> q;
  for (const auto& p : (*sword)["children"][0]["components"][0]["positions"])
    q.emplace_back(p[0].get<float>(), p[1].get<float>());
  ASSERT_GE(q.size(), 2u);
  float length = 0;
  // Converts to stroke space first, then to ink at 24 units each: a hint line one unit long would
  // need 512 / 24, about 21.3 ink.
  for (size_t i = 1; i < q.size(); ++i) length += Vector2::Distance(q[i - 1], q[i]) * 512;
  EXPECT_NEAR(LevelManager::InkSizeHint, length / 24, 1e-2f);
  // The outline starts at the hand in stroke space.
  ASSERT_FALSE(hint.Points().empty());
  const Vector2 start = hint.Points().front();
  const Vector2 handInStroke(skribe->strokeGraphic->transform().InverseTransformPoint(
      skribe->hand->transform().position()));
  // The sword's positions are relative to the hand, so the first one is scaled by 512 and added to
  // the hand's place in stroke space.
  EXPECT_NEAR(start.x, handInStroke.x + q[0].x * 512, 1e-2f);
  EXPECT_NEAR(start.y, handInStroke.y + q[0].y * 512, 1e-2f);
}

}  // namespace

namespace {

// A content folder with the shipped drawing area and a level table whose hint swords are
// broken in the ways authored data can be.
TEST(SkribeUIHintTest, ABrokenOrEmptyHintGivesNoOutlineAndNoInk) {
  struct Case {
    const char* what;
    int level;
    bool shown;
  };
  // The outline is switched on as soon as the sword asset loads, even if it has no line to show,
  // and stays off when the asset or the level is missing. Level 7 lies outside the three-entry
  // table written below.
  const Case cases[] = {
      {"a line without points", 0, true},
      {"no \"weapon\" child", 1, true},
      {"no such asset", 2, false},
      {"no such level", 7, false},
  };
  for (const Case& c : cases) {
    DrawingFixture f(false);
    namespace fs = std::filesystem;
    const fs::path dir = f.harness.dataDir() / "content";
    fs::create_directories(dir / "ui/play");
    // AddArea needs the real drawing area and the hand's controller, which must therefore exist
    // under the new content root as well.
    for (const char* file : {"ui/play/drawing_area.prefab.json", "ui/play/hand.controller.json"})
      fs::copy_file(fs::path(INKBLADE_CONTENT_DIR) / file, dir / file);
    std::ofstream(dir / "catalogue.json") << R"({"addresses": {
        "DrawingArea": "ui/play/drawing_area.prefab.json",
        "ui/play/hand.controller": "ui/play/hand.controller.json",
        "LevelData": "levels.json",
        "Prefab_Sword/empty.prefab": "empty.json",
        "Prefab_Sword/bare.prefab": "bare.json"}})";
    // Each hintKey leads to an address of the form Prefab_Sword/key.prefab. The key "missing" has
    // no entry in the catalogue, which makes it the asset that cannot be found.
    std::ofstream(dir / "levels.json") << R"({"levelData": [
        {"hintKey": "empty"}, {"hintKey": "bare"}, {"hintKey": "missing"}]})";
    std::ofstream(dir / "empty.json")
        << R"({"name": "s", "children": [{"name": "weapon", "components": [
               {"type": "LineRenderer", "positions": []}]}]})";
    std::ofstream(dir / "bare.json") << R"({"name": "s"})";
    // The root is switched after the files are written and before AddArea, which loads the drawing
    // area from it.
    platform::AssetStore::Instance().SetContentRoot(dir);
    f.AddArea();
    LevelManager::currentLevel = c.level;
    // A leftover 12 shows that LoadHint sets the ink to 0 itself, even when nothing can be loaded;
    // otherwise the previous level's amount would remain.
    LevelManager::InkSizeHint = 12;

    f.skribe->LoadHint();
    EXPECT_EQ(LevelManager::InkSizeHint, 0.0f) << c.what;
    EXPECT_EQ(f.skribe->hintGraphic->enabled(), c.shown) << c.what;
    EXPECT_TRUE(f.skribe->hintGraphic->Points().empty()) << c.what;
  }
}

}  // namespace
