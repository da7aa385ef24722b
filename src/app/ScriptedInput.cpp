#include "app/ScriptedInput.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace app {

namespace {

// The finger used for scripted touches.
constexpr int kFinger = 0;

std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    parts.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

// Among objects with the same name the first active one wins, so a path still reaches a live
// popup while an older one of the same name waits for its destruction.
template <class List>
platform::GameObject* Pick(const List& objects, std::string_view name, bool& sawInactive) {
  platform::GameObject* inactive = nullptr;
  for (auto& o : objects) {
    if (o->name() != name || o->IsDestroying()) continue;
    if (o->activeInHierarchy()) return o.get();
    if (!inactive) inactive = o.get();
  }
  sawInactive = sawInactive || inactive;
  return inactive;
}

}  // namespace

platform::GameObject* ScriptedInput::FindTarget(const platform::Scene& scene, std::string_view path,
                                                std::string& error) {
  const auto parts = SplitPath(path.starts_with('/') ? path.substr(1) : path);
  bool sawInactive = false;
  platform::GameObject* found =
      parts.empty() ? nullptr : Pick(scene.roots(), parts[0], sawInactive);
  for (size_t i = 1; found && i < parts.size(); ++i)
    found = Pick(found->children(), parts[i], sawInactive);
  if (!found) {
    error = "no object at " + std::string(path);
    return nullptr;
  }
  if (!found->activeInHierarchy()) {
    error = std::string(path) + " is inactive";
    return nullptr;
  }
  // A tap on a button's label lands on the button, so the nearest button decides.
  if (auto* button = found->GetComponentInParent<platform::Button>();
      button && !button->IsInteractable()) {
    error = std::string(path) + " is not interactable";
    return nullptr;
  }
  return found;
}

platform::Vector2 ScriptedInput::ReferenceCenterOf(const platform::GameObject& object) {
  if (auto* rect = object.GetComponent<platform::RectTransform>())
    return ToReference(platform::RectTransform::ScreenCenter(*rect));
  const platform::Camera* camera = platform::Camera::main();
  if (!camera) return ToReference({});
  const platform::Vector3 s = camera->WorldToScreenPoint(object.transform().position());
  return ToReference({s.x, s.y});
}

platform::Vector2 ScriptedInput::ToScreen(platform::Vector2 reference) {
  return platform::Screen::ReferenceToScreen(reference);
}

platform::Vector2 ScriptedInput::ToReference(platform::Vector2 screen) {
  return platform::Screen::ScreenToReference(screen);
}

bool ScriptedInput::TapAt(platform::Vector2 reference) {
  const platform::Vector2 p = ToScreen(reference);
  platform::Input::PointerDown(p, kFinger);
  if (!runFrame_()) return false;
  platform::Input::PointerUp(p, kFinger);
  return runFrame_();
}

bool ScriptedInput::Tap(const platform::Scene& scene, std::string_view path, std::string& error) {
  platform::GameObject* target = FindTarget(scene, path, error);
  if (!target) return false;
  return TapAt(ReferenceCenterOf(*target));
}

bool ScriptedInput::Stroke(const std::vector<platform::Vector2>& reference,
                           const std::function<void()>& beforeLift) {
  if (reference.empty()) return true;
  platform::Input::PointerDown(ToScreen(reference.front()), kFinger);
  if (!runFrame_()) return false;
  for (size_t i = 1; i < reference.size(); ++i) {
    platform::Input::PointerMove(ToScreen(reference[i]), kFinger);
    if (!runFrame_()) return false;
  }
  if (beforeLift) beforeLift();
  platform::Input::PointerUp(ToScreen(reference.back()), kFinger);
  return runFrame_();
}

namespace {

// Liang-Barsky: the part of the segment a-b inside [0, w] x [0, h] as the fractions [t0, t1] of
// its length, or false when none of it is inside. `edge0` and `edge1` name the edge each end was
// cut at (0 left, 1 right, 2 top, 3 bottom, -1 not cut). Doubles, because points may lie near
// the float range and their differences beyond it.
bool ClipSegment(double ax, double ay, double bx, double by, double w, double h, double& t0,
                 double& t1, int& edge0, int& edge1) {
  const double dx = bx - ax, dy = by - ay;
  t0 = 0;
  t1 = 1;
  edge0 = edge1 = -1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax, w - ax, ay, h - ay};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;  // parallel to this edge and outside it
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0 && t > t0) {
      t0 = t;
      edge0 = i;
    } else if (p[i] > 0 && t < t1) {
      t1 = t;
      edge1 = i;
    }
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

std::vector<platform::Vector2> ScriptedInput::ClipToScreen(
    const std::vector<platform::Vector2>& points) {
  // The screen's extent in reference units.
  const platform::Vector2 corner = ToReference({float(platform::Screen::width()), 0});
  const double w = corner.x, h = corner.y;
  std::vector<platform::Vector2> out;
  // The point at `t` of a-b; on the edge it was cut at exactly. Far points leave the other
  // coordinate inexact by more than the screen's size, so the clamp keeps it on the screen.
  auto add = [&](platform::Vector2 a, platform::Vector2 b, double t, int edge) {
    double x = a.x + (static_cast<double>(b.x) - a.x) * t;
    double y = a.y + (static_cast<double>(b.y) - a.y) * t;
    if (edge == 0 || edge == 1) x = edge == 0 ? 0 : w;
    if (edge == 2 || edge == 3) y = edge == 2 ? 0 : h;
    const platform::Vector2 p(static_cast<float>(std::clamp(x, 0.0, w)),
                              static_cast<float>(std::clamp(y, 0.0, h)));
    if (out.empty() || out.back().x != p.x || out.back().y != p.y) out.push_back(p);
  };
  if (points.size() == 1) {
    const auto p = points.front();
    if (p.x >= 0 && p.x <= w && p.y >= 0 && p.y <= h) out.push_back(p);
    return out;
  }
  for (size_t i = 1; i < points.size(); ++i) {
    const platform::Vector2 a = points[i - 1], b = points[i];
    double t0 = 0, t1 = 1;
    int edge0 = -1, edge1 = -1;
    if (!ClipSegment(a.x, a.y, b.x, b.y, w, h, t0, t1, edge0, edge1)) continue;
    add(a, b, t0, edge0);
    add(a, b, t1, edge1);
  }
  return out;
}

std::vector<platform::Vector2> ScriptedInput::Densify(const std::vector<platform::Vector2>& points,
                                                      float maxStep) {
  std::vector<platform::Vector2> out;
  for (size_t i = 0; i < points.size(); ++i) {
    if (i > 0) {
      const platform::Vector2 a = points[i - 1];
      const platform::Vector2 b = points[i];
      const int steps = static_cast<int>(std::ceil(platform::Vector2::Distance(a, b) / maxStep));
      for (int k = 1; k < steps; ++k)
        out.push_back(a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps)));
    }
    out.push_back(points[i]);
  }
  return out;
}

bool ScriptedInput::PressBack() {
  platform::Input::PressBack();
  return runFrame_();
}

}  // namespace app
