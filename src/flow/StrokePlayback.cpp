/*
 * Replays a list of points as finger input by stepping through phases, one step a frame. Play
 * checks the request, stores the points and sends MainManager to the level's ready screen;
 * OnFrameStart then waits for that screen, lets it settle, and feeds a press, the moves and a lift
 * to Input. The points stay in reference coordinates until each is sent, so the conversion uses
 * the screen as it is in that frame.
 */
#include "flow/StrokePlayback.h"

#include <cmath>

#include "flow/MainManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "play/LevelData.h"
#include "play/SkribeUI.h"

namespace {

// Before the input system (5), so each sample is this frame's finger.
[[maybe_unused]] const bool registered = platform::EngineSystemRegistry::Register(
    -80, [](platform::Engine& engine) { return std::make_unique<StrokePlayback>(engine); });

// The finger the playback draws with (the mouse's, so a resting mouse does not interfere).
constexpr int kFinger = 0;

// Keeps every given point and adds evenly spaced ones between neighbours. With a step of 8, points
// 20 apart give ceil(2.5) = 3 parts, so two samples go in, about 6.7 apart. Coincident points give
// 0 parts and add nothing between them.
std::vector<platform::Vector2> FillIn(const std::vector<platform::Vector2>& points, float step) {
  std::vector<platform::Vector2> out;
  for (size_t i = 0; i < points.size(); ++i) {
    if (i > 0) {
      const platform::Vector2 a = points[i - 1], b = points[i];
      const int steps = static_cast<int>(std::ceil(platform::Vector2::Distance(a, b) / step));
      for (int k = 1; k < steps; ++k)
        out.push_back(a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps)));
    }
    out.push_back(points[i]);
  }
  return out;
}

}  // namespace

StrokePlayback* StrokePlayback::Current() {
  platform::Engine* engine = platform::Engine::Current();
  return engine ? engine->GetSystem<StrokePlayback>() : nullptr;
}

bool StrokePlayback::IsPlaying() {
  const StrokePlayback* playback = Current();
  return playback && (playback->phase_ == Phase::Drawing || playback->phase_ == Phase::Lifted);
}

bool StrokePlayback::Play(int level, std::vector<platform::Vector2> points, bool fillIn) {
  MainManager* main = MainManager::instance.get();
  // Every check comes before the first field is written, so a refused call leaves a playback under
  // way as it was.
  if (!main || points.size() < 2) return false;
  try {
    if (!LevelData::Load()->Find(level)) return false;
  } catch (const std::exception& e) {
    platform::Debug::LogWarning(std::string("stroke playback: ") + e.what());
    return false;
  }
  points_ = fillIn ? FillIn(points, kFingerStep) : std::move(points);
  level_ = level;
  next_ = 0;
  frames_ = 0;
  phase_ = Phase::Opening;
  if (main->currentState() == State::InGameResult && main->currentLevel == level) {
    main->Retry();
  } else {
    if (main->currentPopupGo) main->ClosePopup();
    main->currentLevel = level;
    main->ChangeState(State::InGameReady);
  }
  return true;
}

void StrokePlayback::Stop() {
  // The finger is down only while Drawing, and next_ - 1 is the last sample sent, so the lift
  // lands where the finger is.
  if (phase_ == Phase::Drawing && next_ > 0)
    platform::Input::PointerUp(platform::Screen::ReferenceToScreen(points_[next_ - 1]), kFinger);
  phase_ = Phase::Idle;
  points_.clear();
}

void StrokePlayback::OnFrameStart() {
  if (phase_ == Phase::Idle) return;
  MainManager* main = MainManager::instance.get();
  if (!main) return Stop();
  ++frames_;
  switch (phase_) {
    case Phase::Idle:
      break;
    case Phase::Opening: {
      const SkribeUI* area = engine_.scene().FindObjectOfType<SkribeUI>();
      if (main->currentState() == State::InGameReady && main->currentLevel == level_ &&
          main->currentPopupGo && main->currentPopupIdx == Popup::Ready && area) {
        phase_ = Phase::Settling;
        // Settling counts its own frames from here, not those spent opening.
        frames_ = 0;
      } else if (frames_ > kOpenFrames) {
        platform::Debug::LogWarning("stroke playback: the ready screen did not open");
        Stop();
      }
      break;
    }
    case Phase::Settling:
      if (main->currentState() != State::InGameReady) return Stop();
      if (frames_ >= kSettleFrames) {
        phase_ = Phase::Drawing;
        platform::Input::PointerDown(platform::Screen::ReferenceToScreen(points_[0]), kFinger);
        next_ = 1;
      }
      break;
    case Phase::Drawing:
      // Leaving the ready screen mid-stroke goes through Stop, which also lifts the finger.
      if (main->currentState() != State::InGameReady) return Stop();
      // Three points take four frames: press, move, move, then a lift at the last point.
      if (next_ < points_.size()) {
        platform::Input::PointerMove(platform::Screen::ReferenceToScreen(points_[next_]), kFinger);
        ++next_;
      } else {
        platform::Input::PointerUp(platform::Screen::ReferenceToScreen(points_.back()), kFinger);
        phase_ = Phase::Lifted;
        frames_ = 0;
      }
      break;
    case Phase::Lifted:
      // The lift's frame has judged the stroke; the run is the game's from here.
      phase_ = Phase::Idle;
      points_.clear();
      break;
  }
}
