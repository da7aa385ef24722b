#pragma once

// A UI camera and a screen-space canvas on a 720 x 1280 screen: one canvas unit is one screen
// pixel, and canvas (0, 0) is screen pixel (360, 640).

#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/Harness.h"

namespace ui_test {

inline platform::GameObject* MakeUIRoot(testing_support::Harness& h) {
  platform::GameObject* cam = h.scene().CreateGameObject("UI Camera");
  cam->transform().setPosition({0, 0, -10});
  cam->AddComponent<platform::Camera>()->orthographicSize = 5;
  platform::GameObject* canvas = h.scene().CreateGameObject("Canvas");
  canvas->AddComponent<platform::RectTransform>();
  canvas->AddComponent<platform::Canvas>();
  return canvas;
}

// An image of `size` at canvas position `at` under `parent`.
inline platform::GameObject* MakeImage(testing_support::Harness& h, platform::GameObject* parent,
                                       const std::string& name, platform::Vector2 at,
                                       platform::Vector2 size) {
  platform::GameObject* go = h.scene().CreateGameObject(name, parent);
  auto* rt = go->AddComponent<platform::RectTransform>();
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(at);
  go->AddComponent<platform::Image>();
  return go;
}

inline platform::Vector2 Screen(platform::Vector2 canvas) {
  return {canvas.x + 360, canvas.y + 640};
}

}  // namespace ui_test
