#pragma once

#include <vector>

#include "platform/assets/AssetStore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILineRenderer.h"
#include "play/SkribeUI.h"
#include "screens/ReadyPopup.h"
#include "support/Harness.h"

// A UI camera, a canvas with a ready screen (ink text and one button group) holding the shipped
// drawing area, and a hand slot; pointer strokes in screen pixels (1 pixel = 1 stroke-space
// unit at the reference screen). Hooks count the level starts and not-hand notices.
struct DrawingFixture {
  testing_support::Harness harness;
  platform::GameObject* slot = nullptr;
  platform::GameObject* readyObject = nullptr;
  ReadyPopup* ready = nullptr;
  SkribeUI* skribe = nullptr;
  platform::Camera* camera = nullptr;
  platform::CanvasGroup* buttons = nullptr;
  platform::Text* inkText = nullptr;
  int gameStarts = 0;
  int notHandNotices = 0;

  // Without the area, the world is ready for the session and the profile to be set up first.
  explicit DrawingFixture(bool withArea = true) {
    Build();
    if (withArea) AddArea();
  }

  void Build() {
    platform::Scene& scene = harness.scene();
    // Away from the world's origin, as in the main scene, where the UI has its own corner.
    auto* camObject = scene.CreateGameObject("UI Camera");
    camObject->transform().setPosition({1000, 0, -10});
    camera = camObject->AddComponent<platform::Camera>();

    slot = scene.CreateGameObject("HandSlot");
    slot->setTag("WeaponSlot");
    slot->transform().setPosition({2, -1, 0});
    slot->transform().setLocalRotation(30);

    auto* canvasObject = scene.CreateGameObject("Canvas");
    canvasObject->AddComponent<platform::RectTransform>();
    canvasObject->AddComponent<platform::Canvas>();
    readyObject = scene.CreateGameObject("Ready", canvasObject);
    auto* rect = readyObject->AddComponent<platform::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    ready = readyObject->AddComponent<ReadyPopup>();
    auto* buttonObject = scene.CreateGameObject("Buttons", readyObject);
    buttonObject->AddComponent<platform::RectTransform>();
    buttons = buttonObject->AddComponent<platform::CanvasGroup>();
    ready->btnGroup.push_back(buttons);
    auto* textObject = scene.CreateGameObject("InkText", readyObject);
    textObject->AddComponent<platform::RectTransform>();
    inkText = textObject->AddComponent<platform::Text>();
    ready->inkText = inkText;
    ready->SetupInk(ready->InkSize);

    SkribeUI::OnStrokeAccepted.Add([this] { ++gameStarts; });
    SkribeUI::OnStrokeMissedHand.Add([this] { ++notHandNotices; });
  }

  // The shipped drawing area, nested in the ready screen.
  void AddArea() {
    auto* area = platform::AssetStore::Instance().Instantiate("DrawingArea", readyObject);
    skribe = area->GetComponent<SkribeUI>();
    ready->skribe = skribe;
  }

  // The screen pixel of a UI-world point.
  platform::Vector2 ToScreen(platform::Vector2 world) const {
    return platform::Vector2(camera->WorldToScreenPoint(world));
  }
  // The hand's centre on the screen.
  platform::Vector2 HandOnScreen() const { return ToScreen(skribe->handPos); }

  // One finger (the mouse) down at the first point, moved through the others one per frame,
  // lifted at the last; `lift` false leaves it down.
  void Draw(const std::vector<platform::Vector2>& screenPoints, bool lift = true) {
    platform::Input::PointerDown(screenPoints.front());
    harness.RunFrame();
    for (size_t i = 1; i < screenPoints.size(); ++i) {
      platform::Input::PointerMove(screenPoints[i]);
      harness.RunFrame();
    }
    if (lift) {
      platform::Input::PointerUp(screenPoints.back());
      harness.RunFrame();
    }
  }

  // A vertical stroke through the hand: from `below` pixels under it to `above` pixels over it,
  // a point every `step` pixels.
  std::vector<platform::Vector2> Vertical(float below, float above, float step = 10) const {
    std::vector<platform::Vector2> points;
    const platform::Vector2 h = HandOnScreen();
    for (float y = -below; y <= above + 1e-3f; y += step) points.push_back({h.x, h.y + y});
    return points;
  }

  int WeaponRoots() const {
    int n = 0;
    for (auto& child : slot->children()) n += child->name() == "weapon_root";
    return n;
  }
};
