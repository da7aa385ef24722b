/*
 * Moves its object along local x and runs timelines on one director: a single start or end
 * timeline, then an idle loop. StartGame and GameOver both go through PlayOnce, and when the
 * director reports a stop, OnStopped starts the loop. The director has to be set before OnEnable,
 * which subscribes only if there is one; Awake looks for it on the same object. A timeline that is
 * unset or fails to load is skipped, leaving the director as it was.
 */
#include "play/MasterControl.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/timeline/TimelineAsset.h"

PLATFORM_REGISTER_COMPONENT(MasterControl);

namespace {

// Where the master stands relative to the character.
constexpr float kOffsetX = -4;

std::shared_ptr<platform::TimelineAsset> LoadTimeline(const platform::AssetReference& ref) {
  if (ref.empty()) return nullptr;
  try {
    return platform::TimelineAsset::Load(ref.address());
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("MasterControl: ") + e.what());
    return nullptr;
  }
}

}  // namespace

void MasterControl::Awake() {
  if (!director) director = gameObject().GetComponent<platform::PlayableDirector>();
}

void MasterControl::OnEnable() {
  if (director)
    stoppedListener_ =
        director->stopped.Add([this](platform::PlayableDirector& d) { OnStopped(d); });
}

void MasterControl::OnDisable() {
  if (director) director->stopped.Remove(stoppedListener_);
  stoppedListener_ = 0;
}

void MasterControl::OnStopped(platform::PlayableDirector& stopped) {
  auto loop = LoadTimeline(idleLoop);
  if (!loop) return;
  stopped.setWrapMode(platform::DirectorWrapMode::Loop);
  stopped.Play(std::move(loop));
}

void MasterControl::SetLocalX(float x) {
  auto p = transform().localPosition();
  p.x = x;
  transform().setLocalPosition(p);
}

void MasterControl::Prepare() {
  if (director) director->Stop();
  SetLocalX(kOffsetX);
}

void MasterControl::PlayOnce(const platform::AssetReference& timeline, double initialTime) {
  if (!director) return;
  auto asset = LoadTimeline(timeline);
  if (!asset) return;
  // Clearing first restarts a timeline that is still playing, without a stop notification.
  director->SetAsset(nullptr);
  director->SetAsset(std::move(asset));
  // OnStopped leaves the wrap mode at Loop, so it is put back here; otherwise this timeline would
  // repeat instead of giving way to the idle loop.
  director->setWrapMode(platform::DirectorWrapMode::None);
  director->initialTime = initialTime;
  director->Play();
}

void MasterControl::StartGame(float x) {
  SetLocalX(x);
  // Passes the director's own initialTime back to it, while GameOver sets that field to 0.
  PlayOnce(startGame, director ? director->initialTime : 0);
}

void MasterControl::PreloadTimelines() {
  for (const auto* ref : {&startGame, &successGameEnd, &failedGameEnd, &idleLoop}) {
    if (ref->empty()) continue;
    try {
      platform::TimelineAsset::Load(ref->address());
    } catch (const std::exception&) {
      // Playing it reports the error.
    }
  }
}

void MasterControl::GameOver(bool success, float playerX) {
  // A character at x 10 puts the master at x 6.
  SetLocalX(playerX + kOffsetX);
  PlayOnce(success ? successGameEnd : failedGameEnd, 0);
}
