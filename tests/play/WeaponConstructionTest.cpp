/*
 * Turns strokes into weapons and checks the line, collider, body and records that come out. The
 * fixture listens to WeaponBuilder::OnWeaponBuilt; a stroke put into the stroke graphic goes
 * through SkribeUI's Copy, and the event leaves the result in `built`. The helpers that read the
 * line and the collider path look only there, so a build must have succeeded before they are
 * called. Other tests enter elsewhere: through the preview, a released touch in a running frame,
 * or a stroke drawn with the finger.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "DrawingFixture.h"
#include "StripFixture.h"
#include "platform/core/Layers.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/storage/Storage.h"
#include "play/EdgeHelpers.h"
#include "play/LevelManager.h"
#include "play/WeaponBuilder.h"
#include "play/WeaponPreview.h"
#include "profile/PlayerData.h"

namespace {

using platform::GameObject;
using platform::Vector2;

class WeaponConstructionTest : public ::testing::Test, public DrawingFixture {
 protected:
  // Holds the latest build only: each event overwrites it. A null root means that no weapon has
  // been announced yet in this test.
  struct Built {
    GameObject* root = nullptr;
    GameObject* weaponGo = nullptr;
    float usedInk = -1;
  } built;

  void SetUp() override {
    WeaponBuilder::OnWeaponBuilt.Add([this](float ink, GameObject* root, GameObject* copy) {
      // The event passes the ink first, while the struct starts with the root, so the order
      // changes here.
      built = {root, copy, ink};
    });
  }

  // A stroke in stroke space starting at the hand, `usedInk` units charged to the budget.
  bool Build(const std::vector<Vector2>& strokeFromHand, float usedInk) {
    // The hand lives in another transform, so its position is brought into the stroke graphic's
    // local space first. Tests can then give points relative to the hand, with {0, 0} lying
    // exactly on it.
    const Vector2 hand(skribe->strokeGraphic->transform().InverseTransformPoint(
        skribe->hand->transform().position()));
    std::vector<Vector2> stroke;
    for (Vector2 p : strokeFromHand) stroke.push_back(hand + p);
    skribe->strokeGraphic->SetPoints(stroke);
    // TotalInk is what remains, not what was spent. With an InkSize of 150, a usedInk of 21 leaves
    // 129, and the builder gets back to 21 from the difference.
    ready->TotalInk = static_cast<float>(ready->InkSize) - usedInk;
    return skribe->Copy();
  }

  // Dereferences built.root without a check, so call it only after a successful build.
  platform::LineRenderer* Line() const {
    return built.root->FindChild("weapon")->GetComponent<platform::LineRenderer>();
  }
  // Expects exactly one path, because the outline has to be a single outer polygon even where the
  // stroke crosses itself.
  std::vector<Vector2> Path() const {
    auto* c = built.root->FindChild("weapon")->GetComponent<platform::PolygonCollider2D>();
    EXPECT_EQ(c->pathCount(), 1);
    return c->GetPath(0);
  }
};

TEST_F(WeaponConstructionTest, AStraightStrokeBecomesARectangleOfTheLinesWidth) {
  std::vector<Vector2> stroke;
  // 65 samples on one straight line; only the two ends may survive as line positions.
  for (float y = 0; y <= 512; y += 8) stroke.push_back({0, y});
  ASSERT_TRUE(Build(stroke, 21));

  platform::LineRenderer* line = Line();
  ASSERT_EQ(line->positionCount(), 2);
  platform::Mesh mesh;
  line->BakeMesh(mesh);
  EXPECT_EQ(mesh.vertexCount(), 4);
  EXPECT_EQ(mesh.triangles.size(), 6u);
  // Two triangles have six edges. The diagonal they share is inside the strip and drops out, which
  // leaves the four outer ones.
  EXPECT_EQ(EdgeHelpers::FindBoundary(EdgeHelpers::GetEdges(mesh.triangles)).size(), 4u);

  // 512 stroke-space units from the hand are one line unit along the hand's +y.
  const auto path = Path();
  ASSERT_EQ(path.size(), 4u);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (auto p : path) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  EXPECT_NEAR(maxX - minX, 0.05f, 1e-5f);
  EXPECT_NEAR(minX, -0.025f, 1e-5f);
  EXPECT_NEAR(minY, 0.0f, 1e-5f);
  EXPECT_NEAR(maxY, 1.0f, 1e-5f);
  EXPECT_NEAR(SignedArea(path), 0.05f, 1e-5f);
}

TEST_F(WeaponConstructionTest, ASelfCrossingStrokeGivesOneOuterPolygon) {
  // Up the blade, round a loop that crosses it, and on up.
  ASSERT_TRUE(Build({{0, 0}, {0, 400}, {150, 400}, {150, 250}, {-150, 250}, {-150, 550}}, 60));
  const auto path = Path();
  // A positive area means counter-clockwise winding, so this is the outer ring.
  EXPECT_GT(SignedArea(path), 0.0f);
  // The crossing counted once: less than the strip laid out flat, more than its bare outline.
  const float stripArea = 0.05f * (400 + 150 + 150 + 300 + 300) / 512.0f;
  // The strip is 0.05 * 1300 / 512, about 0.127. The outer ring also encloses the hole of the
  // loop, a square of 150 by 150 stroke units or about 0.086, so the upper bound is about 0.213.
  // The lower bound is about 0.102.
  EXPECT_LT(SignedArea(path), stripArea + (150.0f * 150.0f) / (512.0f * 512.0f));
  EXPECT_GT(SignedArea(path), stripArea * 0.8f);
}

TEST_F(WeaponConstructionTest, TheWeaponHangsInTheHandSlotWithTheDrawingsUpAlongTheSlotsX) {
  ASSERT_TRUE(Build({{0, 0}, {0, 300}}, 20));
  GameObject* root = built.root;
  EXPECT_EQ(root->name(), "weapon_root");
  EXPECT_EQ(root->parent(), slot);
  EXPECT_EQ(root->transform().localRotation(), -90.0f);
  EXPECT_EQ(Vector2(root->transform().localPosition()), Vector2{});
  // Turning the root by -90 degrees takes its local (0, 1) to (1, 0) of the slot, which is why the
  // drawing's up has to match the slot's x axis.
  const Vector2 up = root->transform().TransformDirection({0, 1});
  const Vector2 slotX = slot->transform().TransformDirection({1, 0});
  EXPECT_NEAR(up.x, slotX.x, 1e-5f);
  EXPECT_NEAR(up.y, slotX.y, 1e-5f);

  GameObject* lineObject = root->FindChild("weapon");
  ASSERT_NE(lineObject, nullptr);
  EXPECT_EQ(lineObject->tag(), "Weapon");
  EXPECT_EQ(lineObject->layer(), platform::Layers::NameToLayer("Weapon"));
  // The comparison above would also hold if the layer name were unknown and both sides had the
  // same negative value; this rules that out.
  EXPECT_GE(lineObject->layer(), 0);
  platform::LineRenderer* line = Line();
  EXPECT_FALSE(line->useWorldSpace);
  EXPECT_EQ(line->startWidth, 0.05f);
  EXPECT_EQ(line->endWidth, 0.05f);
  EXPECT_EQ(line->startColor, platform::Color::Black());
  EXPECT_EQ(line->sortingLayerName, "Player");
  EXPECT_EQ(line->sortingOrder, 10);
  EXPECT_EQ(line->material, skribe->swordMaterial);

  auto* rigid = root->GetComponent<platform::Rigidbody2D>();
  ASSERT_NE(rigid, nullptr);
  EXPECT_TRUE(rigid->isKinematic());
  EXPECT_TRUE(rigid->useFullKinematicContacts());
}

TEST_F(WeaponConstructionTest, MassFollowsTheInkUsed) {
  // The cases lie on the line mass = 0.5 + ink / 100: 5 units give 0.55, 37.5 give 0.875 and 150
  // give 2.
  const struct {
    float ink;
    float mass;
  } cases[] = {{150, 2.0f}, {5, 0.55f}, {37.5f, 0.875f}};
  for (const auto& c : cases) {
    ASSERT_TRUE(Build({{0, 0}, {0, 300}}, c.ink));
    EXPECT_NEAR(built.root->GetComponent<platform::Rigidbody2D>()->mass(), c.mass, 1e-6f) << c.ink;
    EXPECT_EQ(built.usedInk, c.ink);
  }
}

TEST_F(WeaponConstructionTest, TheStrokeIsRecordedAndAnInactiveTemplateKept) {
  ASSERT_TRUE(Build({{0, 0}, {10, 200}, {0, 400}}, 16));
  EXPECT_EQ(LevelManager::swordShapeHistory, skribe->strokeGraphic->Points());
  EXPECT_EQ(LevelManager::swordShapeHistoryInkSize, 16);

  // The second object is a sibling of the live weapon under the slot, switched off but complete:
  // its collider path and mass must equal those of the live one.
  ASSERT_NE(built.weaponGo, nullptr);
  EXPECT_NE(built.weaponGo, built.root);
  EXPECT_EQ(built.weaponGo->parent(), slot);
  EXPECT_FALSE(built.weaponGo->activeSelf());
  EXPECT_TRUE(built.root->activeInHierarchy());
  auto* copyCollider =
      built.weaponGo->FindChild("weapon")->GetComponent<platform::PolygonCollider2D>();
  ASSERT_NE(copyCollider, nullptr);
  EXPECT_EQ(copyCollider->GetPath(0), Path());
  EXPECT_EQ(built.weaponGo->GetComponent<platform::Rigidbody2D>()->mass(),
            built.root->GetComponent<platform::Rigidbody2D>()->mass());
}

TEST_F(WeaponConstructionTest, ThePreviewShowsTheStrokeScaledDown) {
  auto* previewObject = harness.scene().CreateGameObject("Preview");
  auto* lineObject = harness.scene().CreateGameObject("Outline", previewObject);
  auto* preview = previewObject->AddComponent<WeaponPreview>();
  preview->line = lineObject->AddComponent<platform::UILineRenderer>();
  WeaponPreview::current = preview;

  skribe->strokeGraphic->SetPoints({{0, 0}, {16, 32}});
  skribe->Copy2();
  EXPECT_TRUE(preview->line->enabled());
  // The scale is 7/16, so (16, 32) becomes (7, 14).
  EXPECT_EQ(preview->line->Points(), (std::vector<Vector2>{{0, 0}, {7, 14}}));

  // One point makes no line, so the preview must hide it instead of keeping the previous stroke
  // visible.
  skribe->strokeGraphic->SetPoints({{5, 5}});
  skribe->Copy2();
  EXPECT_FALSE(preview->line->enabled());
}

TEST_F(WeaponConstructionTest, SaveWeaponSuccessStoresOnlyAWeaponThatWasDrawn) {
  // The ready screen may have saved the profile when it opened; nothing more is written.
  const auto before = platform::Storage::ReadAllBytes(PlayerData::SavePath());
  SkribeUI::SaveWeaponSuccess();
  EXPECT_EQ(PlayerData::Instance().GetWeapon(0), nullptr);
  EXPECT_EQ(platform::Storage::ReadAllBytes(PlayerData::SavePath()), before);

  LevelManager::currentLevel = 3;
  ASSERT_TRUE(Build({{0, 0}, {0, 300}}, 12.5f));
  SkribeUI::SaveWeaponSuccess();
  const QRN::WeaponT* stored = PlayerData::Instance().GetWeapon(3);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->ink_size, 12.5f);
  ASSERT_EQ(stored->path.size(), 2u);
  // The stored points are the recorded stroke-space points, without any scaling to line units.
  EXPECT_EQ(stored->path[1].X, LevelManager::swordShapeHistory[1].x);
  EXPECT_EQ(stored->path[1].Y, LevelManager::swordShapeHistory[1].y);
  EXPECT_TRUE(std::filesystem::exists(PlayerData::SavePath()));
}

TEST_F(WeaponConstructionTest, AStrokeWhoseOutlineEnclosesNothingIsTurnedAway) {
  // Two points on the same spot, through the hand, with enough ink: no body can be made.
  const Vector2 spot(skribe->strokeGraphic->transform().InverseTransformPoint(
      skribe->hand->transform().position()));
  // Marker values that no build here would produce, so a refused stroke that overwrote the history
  // would show up at the end.
  LevelManager::swordShapeHistory = {{1, 1}, {2, 2}};
  skribe->strokeGraphic->SetPoints({spot, spot});
  // The state of a finished touch is set by hand; the next frame then handles the release as the
  // game would, instead of the test calling Copy directly.
  skribe->handTriggered = true;
  ready->TotalInk = 100;
  ready->SetButton(false);
  skribe->touchUpOnce = true;
  harness.RunFrame();
  EXPECT_EQ(gameStarts, 0);
  EXPECT_EQ(WeaponRoots(), 0);
  EXPECT_EQ(built.root, nullptr);
  // The refusal gives the ink back in full: 100 was left before the frame, 150 after it.
  EXPECT_EQ(ready->TotalInk, 150);
  EXPECT_EQ(buttons->alpha, 1.0f);
  EXPECT_FALSE(skribe->handTriggered);
  // The last real weapon stays the session's history.
  EXPECT_EQ(LevelManager::swordShapeHistory, (std::vector<Vector2>{{1, 1}, {2, 2}}));
}

}  // namespace

namespace {

// A stroke drawn by the finger is carried into the weapon line while it is drawn; the weapon must
// be the one its points give when built whole, also when the hand has moved since it was drawn.
TEST_F(WeaponConstructionTest, ADrawnStrokeBuildsTheWeaponItsPointsGive) {
  // A sine wave 60 pixels to either side, rising 450 pixels in 151 samples, bends all along, so
  // the line cannot shrink to its two ends.
  std::vector<Vector2> screen;
  const Vector2 h = HandOnScreen();
  for (int i = 0; i <= 150; ++i)
    screen.push_back({h.x + 60.0f * std::sin(static_cast<float>(i) * 0.1f),
                      h.y - 150.0f + 3.0f * static_cast<float>(i)});
  // The finger stays down, so the release does not build the weapon before the test does.
  Draw(screen, /*lift=*/false);
  ASSERT_GT(skribe->m_Points.size(), 100u);

  // Builds from the finished points alone, with the same offsets and hand, as the reference for
  // the line carried along during drawing. Line and Path read the newest weapon, so results of an
  // earlier build must be copied before this runs.
  auto buildWhole = [&] {
    WeaponBuilder::Stroke whole;
    whole.points = skribe->m_Points;
    whole.offsetX = skribe->offsetX;
    whole.offsetY = skribe->offsetY;
    whole.hand = &skribe->hand->transform();
    whole.handTriggered = true;
    EXPECT_NE(WeaponBuilder::Build(whole), nullptr);
    return std::make_pair(Line()->positions, Path());
  };
  for (const char* when : {"as drawn", "after the hand moved"}) {
    ASSERT_TRUE(skribe->Copy()) << when;
    const auto drawn = std::make_pair(Line()->positions, Path());
    EXPECT_GT(drawn.first.size(), 3u) << when;
    EXPECT_EQ(drawn, buildWhole()) << when;
    // Makes the second round differ: whatever was worked out while drawing belongs to the old hand
    // position, and Copy must still agree with a build from scratch.
    skribe->hand->transform().setLocalPosition(skribe->hand->transform().localPosition() +
                                               platform::Vector3(7, -3, 0));
  }
}

}  // namespace
