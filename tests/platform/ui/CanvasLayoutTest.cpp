// Canvas placement in front of the UI camera and RectTransform layout.

#include <gtest/gtest.h>

#include "platform/core/SceneApi.h"
#include "platform/render/Screen.h"
#include "support/Harness.h"
#include "support/UITestScene.h"

using namespace platform;

namespace {

TEST(CanvasLayoutTest, ScreenSpaceCanvasHoldsTheReferenceAt128UnitsPerWorldUnit) {
  testing_support::Harness h;
  GameObject* root = ui_test::MakeUIRoot(h);
  auto* canvas = root->GetComponent<Canvas>();
  auto* cam = GameObject::Find("UI Camera")->GetComponent<Camera>();
  struct Case {
    int w, h;
    float size;  // as the screen fitting sets it
    Vector2 canvasSize;
    float unitsPerWorld;
  };
  const Case cases[] = {
      {720, 1280, 5, {720, 1280}, 128},
      // A 9:19.5 phone: the full width stays visible, the canvas grows taller.
      {1080, 2340, 720.0f / (1080.0f / 2340) / 128 * 0.5f, {720, 1560}, 128},
      // A 3:4 tablet keeps size 5: the canvas keeps the reference height and grows wider.
      {1536, 2048, 5, {960, 1280}, 128},
      // A camera not fitted yet keeps the canvas's size; only the scale follows it.
      {1080, 2340, 5, {720, 1560}, 720 / (10 * 1080.0f / 2340)},
  };
  for (const auto& c : cases) {
    Screen::SetSize(c.w, c.h);
    cam->orthographicSize = c.size;
    canvas->UpdateLayout();
    EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 0.01f);
    EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 0.5f);
    EXPECT_NEAR(canvas->scaleFactor(), c.unitsPerWorld, 0.01f);
    EXPECT_NEAR(root->transform().lossyScale().x, 1 / c.unitsPerWorld, 1e-6f);
    EXPECT_FLOAT_EQ(root->transform().position().z, cam->transform().position().z + 10);
  }
}

TEST(CanvasLayoutTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
  testing_support::Harness h;
  GameObject* root = ui_test::MakeUIRoot(h);
  GameObject* panel = h.scene().CreateGameObject("Panel", root);
  auto* p = panel->AddComponent<RectTransform>();
  p->sizeDelta = {400, 300};
  GameObject* child = h.scene().CreateGameObject("Child", panel);
  auto* c = child->AddComponent<RectTransform>();
  root->GetComponent<Canvas>()->UpdateLayout();

  struct Case {
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    UIRect rect;          // local, relative to the pivot
    Vector2 localCenter;  // of the rectangle in the panel's space
  };
  const Case cases[] = {
      {{0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {10, 20},
       {100, 50},
       {-50, -25, 100, 50},
       {10, 20}},
      // Stretched across the panel with a 20-unit margin.
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {-180, -130, 360, 260}, {0, 0}},
      // Pinned to the top-left corner by its own top-left corner.
      {{0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 50}, {0, -50, 100, 50}, {-195 + 50, 145 - 25}},
      // A bottom strip, as the ink gauge's fill: height follows the upper anchor.
      {{0, 0}, {1, 0.25f}, {0.5f, 0}, {0, 0}, {0, 0}, {-200, 0, 400, 75}, {0, -150 + 37.5f}},
  };
  for (const auto& k : cases) {
    c->anchorMin = k.anchorMin;
    c->anchorMax = k.anchorMax;
    c->pivot = k.pivot;
    c->sizeDelta = k.sizeDelta;
    c->SetAnchoredPosition(k.anchored);
    EXPECT_EQ(c->rect(), k.rect);
    const Vector3 centre = child->transform().TransformPoint(Vector3(c->rect().center()));
    const Vector3 inPanel = panel->transform().InverseTransformPoint(centre);
    EXPECT_NEAR(inPanel.x, k.localCenter.x, 1e-3f);
    EXPECT_NEAR(inPanel.y, k.localCenter.y, 1e-3f);
  }
  // Resizing the parent re-lays out the children.
  c->SetAnchors({0, 0}, {1, 1});
  c->pivot = {0.5f, 0.5f};
  c->sizeDelta = {0, 0};
  p->SetSizeDelta({200, 100});
  EXPECT_EQ(c->rect().size(), Vector2(200, 100));
  // The screen centre of a rectangle lands where the camera shows it.
  c->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  c->SetAnchoredPosition({-100, 50});
  const Vector2 s = RectTransform::ScreenCenter(*c);
  EXPECT_NEAR(s.x, 360 - 100, 1e-2f);
  EXPECT_NEAR(s.y, 640 + 50, 1e-2f);
}

// A tree attached under a canvas is placed as it wakes, before any frame lays out: under an
// enabled rectangle by its enabling, under one switched off by its waking.
TEST(CanvasLayoutTest, ATreeAttachedUnderACanvasIsPlacedAsItWakes) {
  testing_support::Harness h;
  GameObject* root = ui_test::MakeUIRoot(h);
  root->GetComponent<Canvas>()->UpdateLayout();
  const Vector2 canvas = root->GetComponent<Canvas>()->size();
  for (const bool enabled : {true, false}) {
    SCOPED_TRACE(enabled ? "enabled" : "switched off");
    auto panel = std::make_unique<GameObject>("Panel");
    auto* p = panel->AddComponent<RectTransform>();
    p->anchorMin = p->anchorMax = {0, 0};
    p->sizeDelta = {200, 100};
    p->setEnabled(enabled);
    auto child = std::make_unique<GameObject>("Child");
    auto* c = child->AddComponent<RectTransform>();
    c->anchorMin = c->anchorMax = {1, 1};
    c->anchoredPosition = {-10, -20};
    panel->AddChild(std::move(child));
    GameObject* attached = h.scene().Attach(std::move(panel), root);
    EXPECT_NEAR(attached->transform().localPosition().x, -canvas.x / 2, 1e-3f);
    EXPECT_NEAR(attached->transform().localPosition().y, -canvas.y / 2, 1e-3f);
    const Vector3 local = attached->FindChild("Child")->transform().localPosition();
    EXPECT_NEAR(local.x, 100 - 10, 1e-3f);
    EXPECT_NEAR(local.y, 50 - 20, 1e-3f);
  }
}

// The frame lays out only after a change to the rectangles, and every kind of change still
// reaches the screen: a field written directly, a rectangle added, an object moved to another
// parent and a camera moved.
TEST(CanvasLayoutTest, TheFrameLaysOutAfterEachKindOfChange) {
  testing_support::Harness h;
  GameObject* root = ui_test::MakeUIRoot(h);
  GameObject* panel = h.scene().CreateGameObject("Panel", root);
  auto* p = panel->AddComponent<RectTransform>();
  p->sizeDelta = {400, 300};
  GameObject* other = h.scene().CreateGameObject("Other", root);
  auto* o = other->AddComponent<RectTransform>();
  o->anchoredPosition = {100, 0};
  h.RunFrame();
  auto local = [](GameObject* g) {
    const Vector3 v = g->transform().localPosition();
    return Vector2(v.x, v.y);
  };
  EXPECT_EQ(local(other), Vector2(100, 0));

  // Nothing changed: a position written by hand stays (no layout ran).
  panel->transform().setLocalPosition({7, 7, 0});
  h.RunFrame();
  EXPECT_EQ(local(panel), Vector2(7, 7));

  // Objects added and removed outside the rectangles move none of them: still no layout.
  GameObject* loose = h.scene().CreateGameObject("Loose");
  h.scene().CreateGameObject("LooseChild", loose);
  h.RunFrame();
  Destroy(loose);
  h.RunFrame();
  EXPECT_EQ(local(panel), Vector2(7, 7));

  // A field written without its setter.
  p->anchoredPosition = {0, 50};
  h.RunFrame();
  EXPECT_EQ(local(panel), Vector2(0, 50));

  // A new rectangle pinned to the panel's top-right corner.
  GameObject* corner = h.scene().CreateGameObject("Corner", panel);
  auto* c = corner->AddComponent<RectTransform>();
  c->anchorMin = c->anchorMax = {1, 1};
  h.RunFrame();
  EXPECT_EQ(local(corner), Vector2(200, 150));

  // Moved under a parent of another size.
  o->sizeDelta = {40, 20};
  h.RunFrame();
  corner->SetParent(other, false);
  h.RunFrame();
  EXPECT_EQ(local(corner), Vector2(20, 10));

  // The camera moves: the canvas follows it.
  auto* cam = GameObject::Find("UI Camera");
  cam->transform().setPosition({3, 4, cam->transform().position().z});
  h.RunFrame();
  EXPECT_NEAR(root->transform().position().x, 3, 1e-5f);
  EXPECT_NEAR(root->transform().position().y, 4, 1e-5f);
}

}  // namespace
