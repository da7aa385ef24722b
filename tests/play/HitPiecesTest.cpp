// A struck target's pieces: two halves cut along the blade, pictures only (no body, no collider,
// outside the level), pooled, and gone once their lifetime is over.

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ShapeRenderer.h"
#include "play/HitPieces.h"
#include "support/Harness.h"

namespace {

using platform::Vector2;

platform::GameObject* Apple(testing_support::Harness& h) {
  auto* go = h.scene().CreateGameObject("Apple");
  go->transform().setLocalPosition({1, 2, 0});
  auto* shape = go->AddComponent<platform::ShapeRenderer>();
  shape->shape = platform::ShapeKind::Circle;
  shape->size = {0.4f, 0.4f};
  return go;
}

TEST(HitPiecesTest, TwoHalvesOnEitherSideOfTheBladeThatFallAndAreGoneAfterTheirLifetime) {
  testing_support::Harness h;
  HitPieces* pieces = HitPieces::Instance();
  ASSERT_NE(pieces, nullptr);
  EXPECT_EQ(HitPieces::Instance(), pieces) << "one effects object per scene";
  // A horizontal blade: one half above the centre, one below.
  pieces->Split(*Apple(h), {1, 0});
  ASSERT_EQ(pieces->livePieces(), 2);
  EXPECT_EQ(pieces->liveFlashes(), 1);
  std::vector<float> ys;
  for (const auto& p : pieces->pieces())
    if (p.live) ys.push_back(p.position.y);
  ASSERT_EQ(ys.size(), 2u);
  EXPECT_GT(std::max(ys[0], ys[1]), 2.05f);
  EXPECT_LT(std::min(ys[0], ys[1]), 1.95f);

  // Nothing physical: no body or collider anywhere on the effects object.
  const auto& go = pieces->gameObject();
  EXPECT_EQ(go.parent(), nullptr);
  EXPECT_TRUE(go.GetComponentsInChildren<platform::Collider2D>(true).empty());
  EXPECT_TRUE(go.GetComponentsInChildren<platform::Rigidbody2D>(true).empty());

  h.RunSeconds(HitPieces::kFlashLifetime + 0.05);
  EXPECT_EQ(pieces->liveFlashes(), 0);
  float lowest = 10;
  for (const auto& p : pieces->pieces())
    if (p.live) lowest = std::min(lowest, p.position.y);
  EXPECT_LT(lowest, 1.9f) << "the pieces fall";
  h.RunSeconds(HitPieces::kPieceLifetime);
  EXPECT_EQ(pieces->livePieces(), 0);
}

TEST(HitPiecesTest, ThePoolReusesTheOldestPiecesAndATargetWithoutAShapeLeavesNone) {
  testing_support::Harness h;
  HitPieces* pieces = HitPieces::Instance();
  auto* bare = h.scene().CreateGameObject("Bare");
  pieces->Split(*bare, {0, 1});
  EXPECT_EQ(pieces->livePieces(), 0);
  auto* apple = Apple(h);
  for (int i = 0; i < HitPieces::kMaxPieces; ++i) pieces->Split(*apple, {0, 1});
  EXPECT_EQ(pieces->livePieces(), HitPieces::kMaxPieces);
}

}  // namespace
