#include "app/Autoplay.h"

#include <filesystem>
#include <iostream>

#include "app/GameStateDump.h"
#include "flow/MainManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UILineRenderer.h"
#include "play/LevelManager.h"
#include "play/SkribeUI.h"
#include "screens/ReadyPopup.h"
#include "services/APIManager.h"

namespace app {

namespace {

MainManager* Main() { return MainManager::instance.get(); }

bool InState(State state) { return Main() && Main()->currentState() == state; }

Popup ShownPopup() {
  MainManager* main = Main();
  return main && main->currentPopupGo ? main->currentPopupIdx : Popup::None;
}

// The first active object with this name inside `root`.
platform::GameObject* FindActive(platform::GameObject* root, std::string_view name) {
  if (!root || !root->activeInHierarchy() || root->IsDestroying()) return nullptr;
  if (root->name() == name) return root;
  for (auto& child : root->children())
    if (auto* found = FindActive(child.get(), name)) return found;
  return nullptr;
}

std::string LevelFile(int level, const char* what) {
  char name[64];
  std::snprintf(name, sizeof name, "level%03d_%s.png", level + 1, what);
  return name;
}

}  // namespace

Autoplay::Autoplay(Context context)
    : context_(std::move(context)), input_([this] { return Frame(); }) {
  if (!context_.out) context_.out = &std::cout;
}

bool Autoplay::Frame() {
  if (quit_) return false;
  quit_ = !context_.runFrame();
  return !quit_;
}

bool Autoplay::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    if (!Frame()) return false;
  }
  return done();
}

void Autoplay::Shot(const std::string& name) {
  if (context_.screenshotDir.empty() || !context_.screenshot) return;
  const auto file = (std::filesystem::path(context_.screenshotDir) / name).string();
  if (auto error = context_.screenshot(file); !error.empty())
    *context_.out << nlohmann::ordered_json{{"warning", error}}.dump() << std::endl;
}

std::string Autoplay::OpenReady(int level) {
  if (InState(State::InGameReady) && Main()->currentLevel == level) return "";
  // The menu's play button opens the ready screen of the level the player is up to.
  if (InState(State::Main) && Main()->currentLevel == level) {
    if (ShownPopup() != Popup::None) Main()->ClosePopup();
    std::string error;
    if (!input_.Tap(context_.scene(), "Canvas/Canvas_Main/BtnPlay", error)) return error;
  } else {
    return "no way from the " + std::string(Main() ? StateName(Main()->currentState()) : "start") +
           " screen to the ready screen of level " + std::to_string(level + 1);
  }
  if (!RunUntil([&] { return InState(State::InGameReady) && ShownPopup() == Popup::Ready; },
                kScreenFrames))
    return "the ready screen did not open";
  return "";
}

std::string Autoplay::DrawHint(int level) {
  SkribeUI* area = nullptr;
  RunUntil(
      [&] {
        area = context_.scene().FindObjectOfType<SkribeUI>();
        return area != nullptr;
      },
      kScreenFrames);
  if (!area) return "the ready screen has no drawing area";
  const platform::UILineRenderer* hint = area->hintGraphic.get();
  const platform::Camera* camera = area->uiCam.get();
  const std::vector<platform::Vector2> outline =
      hint ? area->HintOutline().value_or(std::vector<platform::Vector2>{})
           : std::vector<platform::Vector2>{};
  if (outline.empty() || !camera)
    return "the ready screen has no hint sword for level " + std::to_string(level + 1);
  // The outline as the finger would trace it on the screen.
  std::vector<platform::Vector2> stroke;
  for (const platform::Vector2& p : outline) {
    const platform::Vector3 world = hint->transform().TransformPoint(platform::Vector3(p));
    const platform::Vector3 s = camera->WorldToScreenPoint(world);
    stroke.push_back(ScriptedInput::ToReference({s.x, s.y}));
  }
  input_.Stroke(ScriptedInput::Densify(stroke, 8.0f), [&] { Shot(LevelFile(level, "ready")); });
  return "";
}

void Autoplay::WaitForTelemetry() {
  RunUntil(
      [&] {
        const auto* api = context_.scene().FindObjectOfType<APIManager>();
        return !api || (api->levelLogQueue.empty() && !api->isRequestRunning);
      },
      kSendFrames);
}

int Autoplay::Run() {
  auto& out = *context_.out;
  auto fail = [&](int level, const std::string& error) {
    nlohmann::ordered_json line;
    if (level >= 0) line["level"] = level + 1;
    line["success"] = false;
    line["error"] = error;
    out << line.dump() << std::endl;
    WaitForTelemetry();
    return 3;
  };
  if (!context_.screenshotDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(context_.screenshotDir, ec);
    if (ec) return fail(-1, "cannot make the picture folder " + context_.screenshotDir);
  }
  // The controller enters its first state on its first frame, so wait a frame past its creation.
  if (!RunUntil([] { return Main() != nullptr; }, kBootFrames) || !Frame() || !Frame() ||
      !(InState(State::Main) || InState(State::Prologue)))
    return fail(-1, "the game did not reach the menu or the prologue");
  // The prologue of a first start ends on the first level's ready screen.
  if (InState(State::Prologue) && !RunUntil([] { return InState(State::InGameReady); }, kRunFrames))
    return fail(0, "the prologue did not end");

  const int last = context_.lastLevel.value_or(Main()->maxLevel - 1);
  for (int level = context_.firstLevel; level <= last; ++level) {
    if (auto error = OpenReady(level); !error.empty()) return fail(level, error);
    if (auto error = DrawHint(level); !error.empty()) return fail(level, error);
    if (!RunUntil(
            [] {
              return InState(State::InGameResult) &&
                     (ShownPopup() == Popup::ResultSuccess || ShownPopup() == Popup::ResultFail);
            },
            kRunFrames))
      return fail(level, "no result after " + std::to_string(kRunFrames / 60) + " s of play");
    // Let the result screen settle before its picture.
    RunUntil([] { return false; }, 60);
    Shot(LevelFile(level, "result"));
    const bool success = ShownPopup() == Popup::ResultSuccess;
    nlohmann::ordered_json line = {{"level", level + 1},
                                   {"success", success},
                                   {"stars", LevelManager::StarCount()},
                                   {"RetryCount", LevelManager::RetryCount}};
    out << line.dump() << std::endl;
    if (!success) {
      WaitForTelemetry();
      return 3;
    }
    if (level < last) {
      std::string error;
      auto* next = FindActive(Main()->currentPopupGo.get(), "BtnNext");
      if (!next) return fail(level, "the result screen has no next button");
      if (!input_.Tap(context_.scene(), next->path(), error)) return fail(level, error);
    }
  }
  WaitForTelemetry();
  return 0;
}

}  // namespace app
