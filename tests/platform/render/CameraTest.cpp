// Orthographic cameras: world and screen conversions, aspect, layer culling.

#include <gtest/gtest.h>

#include "platform/core/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/ShapeRenderer.h"
#include "support/Harness.h"

using namespace platform;

namespace {

TEST(CameraTest, ConvertsBetweenWorldAndScreenForAnyAspect) {
  testing_support::Harness h;
  GameObject* go = h.scene().CreateGameObject("Main Camera");
  go->setTag("MainCamera");
  go->transform().setPosition({1, 2, -10});
  auto* cam = go->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  struct Case {
    int w, h;
    float size;
  };
  // The same camera is kept while the screen size changes, so its conversions have to follow
  // Screen rather than a size remembered from its creation.
  for (const Case c : {Case{720, 1280, 5}, Case{1080, 2340, 6.09f}, Case{1536, 2048, 5}}) {
    Screen::SetSize(c.w, c.h);
    cam->orthographicSize = c.size;
    // The cast comes before the division because 720 / 1280 in integers would be 0.
    EXPECT_FLOAT_EQ(cam->aspect(), float(c.w) / c.h);
    const Vector3 centre = cam->WorldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(centre.x, c.w / 2.0f, 1e-3f);
    EXPECT_NEAR(centre.y, c.h / 2.0f, 1e-3f);
    // The top edge of the view is `size` above the camera.
    EXPECT_NEAR(cam->WorldToScreenPoint({1, 2 + c.size, 0}).y, c.h, 1e-2f);
    // Converting a pixel to the world and back has to return the same pixel, which checks the
    // inverse without working out the world position for each aspect.
    const Vector3 world = cam->ScreenToWorldPoint({100, 300, 0});
    const Vector3 back = cam->WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, 100, 1e-2f);
    EXPECT_NEAR(back.y, 300, 1e-2f);
  }
}

TEST(CameraTest, DrawsOnlyTheLayersItSees) {
  testing_support::Harness h;
  NullRenderBackend backend;
  auto* cam = h.scene().CreateGameObject("cam")->AddComponent<Camera>();
  // The list holds layer names. The world object keeps its initial layer, so only the renderer
  // moved to UI is counted.
  cam->cullingLayers = {"UI"};
  GameObject* world = h.scene().CreateGameObject("world");
  world->AddComponent<ShapeRenderer>();
  GameObject* ui = h.scene().CreateGameObject("ui");
  ui->setLayer(Layers::NameToLayer("UI"));
  ui->AddComponent<ShapeRenderer>();
  RenderSystem::Current()->RenderCamera(*cam, backend, 720, 1280);
  EXPECT_EQ(RenderSystem::Current()->lastRendererCount(), 1);
  // An empty list means no filtering, not that nothing is seen: both renderers count.
  cam->cullingLayers.clear();
  RenderSystem::Current()->RenderCamera(*cam, backend, 720, 1280);
  EXPECT_EQ(RenderSystem::Current()->lastRendererCount(), 2);
  // Deactivating the object takes its renderer out of the count even though its layer is still
  // visible.
  ui->SetActive(false);
  RenderSystem::Current()->RenderCamera(*cam, backend, 720, 1280);
  EXPECT_EQ(RenderSystem::Current()->lastRendererCount(), 1);
}

}  // namespace
