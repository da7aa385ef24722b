#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <numeric>

#include "app/AttemptRecorder.h"
#include "flow/MainManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/net/WebRequestSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILineRenderer.h"
#include "play/CharacterControl.h"
#include "play/DrawingAreaHost.h"
#include "play/LevelData.h"
#include "play/LevelManager.h"
#include "play/SkribeUI.h"
#include "play/SolutionCode.h"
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

bool ResultShown() {
  return InState(State::InGameResult) &&
         (ShownPopup() == Popup::ResultSuccess || ShownPopup() == Popup::ResultFail);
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

// A UI-world point in reference coordinates through the UI camera.
platform::Vector2 ToReference(const platform::Camera& camera, platform::Vector3 world) {
  const platform::Vector3 s = camera.WorldToScreenPoint(world);
  return ScriptedInput::ToReference({s.x, s.y});
}

bool IsWithin(const platform::GameObject* object, const platform::GameObject& root) {
  for (; object; object = object->parent())
    if (object == &root) return true;
  return false;
}

// The stroke up to where the finger would leave the drawing area (or pass under something
// drawn over it): the area ends a stroke there, as if the finger were lifted at the last point
// inside, so lifting it there draws the same stroke and leaves it on screen for the picture.
std::vector<platform::Vector2> InsideArea(const SkribeUI& area,
                                          std::vector<platform::Vector2> stroke) {
  const platform::EventSystem* events = platform::EventSystem::current();
  if (!events || stroke.empty()) return stroke;
  auto inside = [&](platform::Vector2 p) {
    return IsWithin(events->Raycast(ScriptedInput::ToScreen(p)), area.gameObject());
  };
  if (!inside(stroke.front())) return stroke;
  for (size_t i = 1; i < stroke.size(); ++i)
    if (!inside(stroke[i])) {
      stroke.resize(i);
      break;
    }
  return stroke;
}

double Rounded(float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; }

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
  // The result screen's buttons may move on a frame later (after the review prompt's answer).
  RunUntil([] { return !InState(State::InGameResult); }, kScreenFrames);
  if (InState(State::InGameReady) && Main()->currentLevel == level) return "";
  if (InState(State::Main) && Main()->currentLevel == level && !context_.jumpToLevel) {
    // The menu's play button opens the ready screen of the level the player is up to.
    if (ShownPopup() != Popup::None) Main()->ClosePopup();
    std::string error;
    if (!input_.Tap(context_.scene(), "Canvas/Canvas_Main/BtnPlay", error)) return error;
  } else if (InState(State::Main) || InState(State::InGameReady)) {
    // Any other level, locked or not and whatever the profile's state (a first start ends its
    // prologue on the first level's ready screen), opens the way a stage cell opens it.
    if (InState(State::InGameReady)) {
      input_.PressBack();
      RunUntil([] { return InState(State::Main); }, kScreenFrames);
      if (!InState(State::Main)) Main()->ChangeState(State::Main);
    }
    if (ShownPopup() != Popup::None) Main()->ClosePopup();
    Main()->currentLevel = level;
    Main()->ChangeState(State::InGameReady);
  } else {
    return "no way from the " + std::string(Main() ? StateName(Main()->currentState()) : "start") +
           " screen to the ready screen of level " + std::to_string(level + 1);
  }
  if (!RunUntil([&] { return InState(State::InGameReady) && ShownPopup() == Popup::Ready; },
                kScreenFrames))
    return "the ready screen did not open";
  return "";
}

std::string Autoplay::StrokeFor(int level, SkribeUI& area, std::vector<platform::Vector2>& stroke) {
  const platform::Camera* camera = area.uiCam.get();
  if (!camera) return "the drawing area sees no UI camera";
  stroke.clear();
  switch (context_.stroke) {
    case Stroke::Points:
    case Stroke::Recorded:
      stroke = context_.points;
      break;
    case Stroke::Offsets: {
      if (!area.hand) return "the drawing area has no hand";
      const platform::Vector2 hand = ToReference(*camera, area.hand->transform().position());
      for (const platform::Vector2& p : context_.points) stroke.push_back(hand + p);
      break;
    }
    case Stroke::Hint: {
      const platform::UILineRenderer* hint = area.hintGraphic.get();
      const auto outline = hint ? area.HintOutline() : std::nullopt;
      if (!outline || outline->empty())
        return "the ready screen has no hint sword for level " + std::to_string(level + 1);
      // The outline as the finger would trace it on the screen.
      for (const platform::Vector2& p : *outline)
        stroke.push_back(
            ToReference(*camera, hint->transform().TransformPoint(platform::Vector3(p))));
      break;
    }
    case Stroke::Stick: {
      if (!area.hand) return "the drawing area has no hand";
      const auto* rect = area.gameObject().GetComponent<platform::RectTransform>();
      if (!rect) return "the drawing area has no rectangle";
      platform::Vector3 corners[4];
      rect->GetWorldCorners(corners);
      const float top = ToReference(*camera, corners[1]).y + 2.0f;
      const float bottom = ToReference(*camera, corners[0]).y - 2.0f;
      const platform::Vector2 hand = ToReference(*camera, area.hand->transform().position());
      // As long as the budget allows (one reference pixel of stroke costs 1/24 of a unit) and
      // the area holds, as centred on the hand as the area lets it be.
      const float budget =
          area.host() ? area.host()->Ink().TotalInk * InkBudget::kInkUnitLength : bottom - top;
      const float length = std::min(bottom - top, budget - 1.0f);
      const float start = std::clamp(hand.y + length / 2.0f, top + length, bottom);
      stroke = {{hand.x, start}, {hand.x, start - length}};
      break;
    }
  }
  if (context_.stroke == Stroke::Recorded) return "";
  // A finger stays on the screen: what lies off it is never drawn (nor densified into frames).
  stroke = ScriptedInput::ClipToScreen(stroke);
  if (stroke.empty()) return "the stroke lies wholly off the screen";
  return "";
}

std::string Autoplay::PlayLevel(int level, nlohmann::ordered_json& report) {
  SkribeUI* area = nullptr;
  RunUntil(
      [&] {
        area = context_.scene().FindObjectOfType<SkribeUI>();
        return area != nullptr;
      },
      kScreenFrames);
  if (!area) return "the ready screen has no drawing area";
  // The ready screen slides in; a finger waits for it.
  RunUntil([] { return false; }, 30);
  std::vector<platform::Vector2> stroke;
  if (auto error = StrokeFor(level, *area, stroke); !error.empty()) return error;
  budget_ = area->host() ? area->host()->Ink().InkSize : 0;
  platform::Vector2 hand;
  if (area->hand && area->uiCam)
    hand = ToReference(*area->uiCam, area->hand->transform().position());

  float ink = 0.0f;
  if (context_.stroke != Stroke::Recorded)
    stroke = InsideArea(*area, ScriptedInput::Densify(stroke, kFingerStep));
  input_.Stroke(stroke, [&] {
    if (area->host()) ink = area->host()->Ink().Used();
    Shot(LevelFile(level, "ready"));
  });
  // The run (if the stroke was taken) began in the lift's frame, after that frame's steps.
  if (context_.running) context_.running(true);
  Frame();

  report = {{"level", level + 1}};
  bool verdictLater = false;
  auto readVerdict = [&] {
    if (!verdictLater) return;
    verdictLater = false;
    const RunVerdict& v = *AttemptRecorder::Current()->verdict();
    report["success"] = v.success;
    report["reason"] = v.reason;
    report["stars"] = v.stars;
    report["gold"] = v.gold;
    report["targetsLeft"] = v.targetsLeft;
    report["hash"] = v.hash;
  };
  auto finish = [&](bool success, const std::string& reason, int frames) {
    const Level* record = LevelData::Load()->Find(level);
    const std::vector<int> counts = record ? record->targetObjCount : std::vector<int>{};
    const bool ran = reason != "stroke_too_short" && reason != "stroke_missed_hand";
    const int left =
        ran ? LevelManager::CheckLeftItem() : std::accumulate(counts.begin(), counts.end(), 0);
    report["success"] = success;
    report["reason"] = reason;
    report["stars"] = ran ? LevelManager::StarCount() : 0;
    report["gold"] = ran ? LevelManager::rewardGold : 0;
    report["ink"] = Rounded(ink);
    report["targetsLeft"] = left;
    report["frames"] = frames;
    // A run's verdict is the recorder's, read when the result came up, as the record has it.
    // Its hash is made from the poses read then; the report takes it once the verdict's frame
    // is over (readVerdict), so that frame does no more than the game's own.
    AttemptRecorder* recorder = AttemptRecorder::Current();
    if (ran && recorder) recorder->Capture();
    if (ran && recorder && recorder->verdictIn()) {
      report["hash"] = "";
      verdictLater = true;
    } else {
      report["hash"] =
          AttemptRecorder::HashOf(context_.scene(), reason, LevelManager::StarCount(), left);
    }
    report["hand"] = {Rounded(hand.x), Rounded(hand.y)};
    // play-level's report of a run gives its stroke's solution code.
    if (ran && context_.jumpToLevel && context_.probe.is_null() &&
        SkribeUI::lastAcceptedTrail.size() >= 2)
      report["code"] = SolutionCode::Encode(level, SkribeUI::lastAcceptedTrail);
  };

  // A stroke turned away leaves the ready screen up and never starts the run.
  if (InState(State::InGameReady)) {
    if (context_.running) context_.running(false);
    const bool missed = Main() && Main()->NotHandPopupHandle.instance();
    finish(false, missed ? "stroke_missed_hand" : "stroke_too_short", 0);
    Shot(LevelFile(level, "result"));
    return "";
  }
  // The stroke ends where the finger leaves the drawing area, so the weapon's ink is the
  // stroke's.
  ink = LevelManager::swordShapeHistoryInkSize;
  int frames = 0;
  bool reported = false;
  // `frames` counts the frames begun, so the one running now is the verdict's.
  auto reportVerdict = [&](int verdictFrames) {
    if (reported || !ResultShown()) return;
    reported = true;
    const bool success = ShownPopup() == Popup::ResultSuccess;
    finish(success, success ? "win" : "lost", verdictFrames);
  };
  // The verdict comes in a fixed step; the report reads the state that step left, before
  // later steps of the same frame move on, so it does not depend on the frame times.
  platform::Engine* engine = platform::Engine::Current();
  const platform::ListenerId stepListener =
      engine ? engine->fixedStepEnded.Add([&] { reportVerdict(frames); }) : platform::ListenerId{};
  auto runShot = [&](int frame) {
    if (context_.runShots <= 0 || frame % context_.runShots != 0) return;
    char what[32];
    std::snprintf(what, sizeof what, "run_%04d", frame);
    Shot(LevelFile(level, what));
  };
  const bool ended = RunUntil(
      [&] {
        runShot(frames);
        ++frames;
        return reported || ResultShown();
      },
      kRunFrames);
  if (engine) engine->fixedStepEnded.Remove(stepListener);
  if (context_.running) context_.running(false);
  if (!ended) return "no result after " + std::to_string(kRunFrames / 60) + " s of play";
  reportVerdict(frames - 1);
  readVerdict();
  // Let the result screen settle (its stars come in one after another) before its picture.
  if (!context_.screenshotDir.empty()) {
    int after = 0;
    RunUntil(
        [&] {
          runShot(frames + after++);
          return false;
        },
        120);
    Shot(LevelFile(level, "result"));
  }
  return "";
}

void Autoplay::WaitForTelemetry() {
  if (!context_.waitForTelemetry) return;
  // Headless frames outrun the wall clock: while a request is out (or waits for the network
  // library to open), each frame first waits a little for it.
  platform::Engine* engine = platform::Engine::Current();
  auto* net = engine ? engine->GetSystem<platform::WebRequestSystem>() : nullptr;
  RunUntil(
      [&] {
        const auto* api = context_.scene().FindObjectOfType<APIManager>();
        const bool sent = !api || (api->levelLogQueue.empty() && !api->isRequestRunning);
        if (!sent && net && net->activeCount() > 0) net->Wait(kSendWaitMilliseconds);
        return sent;
      },
      kSendFrames);
}

int Autoplay::Run() {
  auto& out = *context_.out;
  auto fail = [&](int level, const std::string& error) {
    nlohmann::ordered_json line;
    if (level >= 0) line["level"] = level + 1;
    if (!context_.probe.is_null()) line["probe"] = context_.probe;
    line["success"] = false;
    line["error"] = error;
    out << line.dump() << std::endl;
    WaitForTelemetry();
    return 3;
  };
  if (auto* recorder = AttemptRecorder::Current()) recorder->recording = context_.keepAttempts;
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

  const int last = context_.jumpToLevel ? context_.firstLevel
                                        : context_.lastLevel.value_or(Main()->maxLevel - 1);
  for (int level = context_.firstLevel; level <= last; ++level) {
    if (auto error = OpenReady(level); !error.empty()) return fail(level, error);
    nlohmann::ordered_json report;
    if (auto error = PlayLevel(level, report); !error.empty()) return fail(level, error);
    if (!context_.probe.is_null()) {
      report["probe"] = context_.probe;
      report["budget"] = budget_;
    }
    out << report.dump() << std::endl;
    const bool success = report["success"] == true;
    if (!success && !context_.jumpToLevel) {
      WaitForTelemetry();
      return 3;
    }
    if (level < last) {
      std::string error;
      auto* next = FindActive(Main()->currentPopupGo.get(), "Next");
      if (!next) return fail(level, "the result screen has no next button");
      if (!input_.Tap(context_.scene(), next->path(), error)) return fail(level, error);
    }
  }
  WaitForTelemetry();
  return 0;
}

}  // namespace app
