/*
 * Spawns the wall-hit effect in a rendered scene and follows it from placement to removal. The
 * camera must exist before the capture, and a few steps must pass first so that particles are
 * there to be drawn.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "LevelObjectScene.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "play/WallHitParticle.h"

using namespace platform;
using namespace objects_test;

TEST(WallHitParticleTest, TheEffectIsPlacedUnderItsRootShowsAndGoesAway) {
  World w;
  Camera* camera = w.h.scene().CreateGameObject("Camera")->AddComponent<Camera>();
  camera->transform().setPosition({0, 0, -10});
  camera->orthographicSize = 5;
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = Color::Black();
  // A turned level separates world from local placement: the effect must still stand at (1.5, -2)
  // with no rotation, although its parent is rotated by 40 degrees.
  w.level->transform().setLocalRotation(40);

  GameObject* effect = WallHitParticle::Spawn(&w.level->transform(), {1.5f, -2});
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->parent(), w.level);
  EXPECT_NEAR(effect->transform().position().x, 1.5f, 1e-5f);
  EXPECT_NEAR(effect->transform().position().y, -2.0f, 1e-5f);
  EXPECT_NEAR(effect->transform().rotation(), 0.0f, 1e-4f);
  w.Step(3);
  EXPECT_GT(effect->GetComponent<ParticleSystem>()->particleCount(), 0);

  // 32 pixels per world unit, world (0, 0) at pixel (90, 160): sparks around (1.5, -2).
  Texture2D image = RenderSystem::Current()->CaptureScreen(180, 320);
  if (const char* dir = std::getenv("INKBLADE_SNAPSHOT_DIR")) {
    const auto png = image.EncodeToPNG(false);
    std::ofstream(std::string(dir) + "/wall_hit.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  // Image y grows downwards, so world -2 is row 160 + 64 and world 1.5 is column 90 + 48. The
  // window is 25 by 25 pixels around that spot, against a black background.
  int lit = 0;
  for (int y = 160 + 64 - 12; y <= 160 + 64 + 12; ++y)
    for (int x = 90 + 48 - 12; x <= 90 + 48 + 12; ++x) lit += image.GetPixel(x, y).r > 0.5f;
  EXPECT_GT(lit, 10);

  // A second spawn uses the template loaded the first time; each effect removes itself.
  WallHitParticle::Spawn(nullptr, {0, 0});
  w.Step(30);
  EXPECT_EQ(w.CountChildren(w.level, "eff_wall_hit"), 0);
  EXPECT_EQ(w.CountChildren(nullptr, "eff_wall_hit"), 0);
}
