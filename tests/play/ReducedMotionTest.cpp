// Less motion for a player who asks for it: the last target's jolt and the hit and star flashes
// are left out, while the pieces of a struck target still fly.

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "play/HitPieces.h"
#include "play/ScreenShake.h"
#include "profile/AccessibilitySettings.h"
#include "support/Harness.h"

namespace {

TEST(ReducedMotionTest, NoShakeAndNoFlashesButThePiecesStillFly) {
  testing_support::Harness h;
  auto* cameraGo = h.scene().CreateGameObject("Main Camera");
  auto* camera = cameraGo->AddComponent<platform::Camera>();
  auto* apple = h.scene().CreateGameObject("Apple");
  auto* shape = apple->AddComponent<platform::ShapeRenderer>();
  shape->shape = platform::ShapeKind::Circle;
  shape->size = {0.4f, 0.4f};
  HitPieces* pieces = HitPieces::Instance();
  ASSERT_NE(pieces, nullptr);

  AccessibilitySettings::Instance().reducedMotion = true;
  EXPECT_FALSE(ScreenShake::Enabled());
  ScreenShake::Shake(0.3f, 0.06f);
  pieces->Split(*apple, {1, 0});
  pieces->Pop(*apple);
  for (int i = 0; i < 5; ++i) {
    h.RunFrame();
    EXPECT_EQ(camera->renderOffset, platform::Vector2(0, 0));
  }
  EXPECT_EQ(pieces->liveFlashes(), 0);
  EXPECT_EQ(pieces->livePieces(), 2);

  // Switched back, both return.
  AccessibilitySettings::Instance().reducedMotion = false;
  ScreenShake::Shake(0.3f, 0.06f);
  pieces->Pop(*apple);
  h.RunFrames(2);
  EXPECT_GT(camera->renderOffset.magnitude(), 0.0f);
  EXPECT_EQ(pieces->liveFlashes(), 1);
}

}  // namespace
