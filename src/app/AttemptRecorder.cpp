#include "app/AttemptRecorder.h"

#include "app/RunHash.h"
#include "flow/MainManager.h"
#include "flow/StrokePlayback.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/storage/Storage.h"
#include "play/BreakableItem.h"
#include "play/CharacterControl.h"
#include "play/LevelManager.h"
#include "play/SkribeUI.h"

namespace app {

namespace {

// After the wiring, before the game's own systems.
[[maybe_unused]] const bool registered = platform::EngineSystemRegistry::Register(
    -90, [](platform::Engine& engine) { return std::make_unique<AttemptRecorder>(engine); });

MainManager* Main() { return MainManager::instance.get(); }

Popup ShownPopup() {
  MainManager* main = Main();
  return main && main->currentPopupGo ? main->currentPopupIdx : Popup::None;
}

bool ResultShown() {
  MainManager* main = Main();
  return main && main->currentState() == State::InGameResult &&
         (ShownPopup() == Popup::ResultSuccess || ShownPopup() == Popup::ResultFail);
}

// True when a breakable item of kind PROTECT in the level was broken.
bool ProtectedItemBroken(const platform::GameObject& root) {
  if (auto* item = root.GetComponent<BreakableItem>())
    if (item->itemType == BreakableItem::ItemType::PROTECT && !root.activeSelf()) return true;
  for (const auto& child : root.children())
    if (ProtectedItemBroken(*child)) return true;
  return false;
}

// Why a lost run ended, from the session's record of it.
std::string FailureReason(const CharacterControl* character) {
  if (LevelManager::isKilled) return "killed";
  if (LevelManager::isProtectDestroy) return "protected_destroyed";
  if (character && character->currentLevel && ProtectedItemBroken(*character->currentLevel))
    return "protected_item_hit";
  return "targets_left";
}

}  // namespace

AttemptRecorder::AttemptRecorder(platform::Engine& engine) : engine_(engine) {
  // Subscribed before any screen is, so the stroke is read before the flow moves on from it.
  strokeListener_ = SkribeUI::OnStrokeAccepted.Add([this] { OnAccepted(); });
  stepListener_ = engine_.fixedStepEnded.Add([this] { Capture(); });
}

AttemptRecorder::~AttemptRecorder() {
  SkribeUI::OnStrokeAccepted.Remove(strokeListener_);
  engine_.fixedStepEnded.Remove(stepListener_);
}

AttemptRecorder* AttemptRecorder::Current() {
  platform::Engine* engine = platform::Engine::Current();
  return engine ? engine->GetSystem<AttemptRecorder>() : nullptr;
}

std::string AttemptRecorder::HashOf(const platform::Scene& scene, const std::string& reason,
                                    int stars, int targetsLeft) {
  return HashOf(reason, stars, targetsLeft, PosesOf(scene));
}

std::vector<RunHash::Pose> AttemptRecorder::PosesOf(const platform::Scene& scene) {
  std::vector<RunHash::Pose> poses;
  if (const auto* character = scene.FindObjectOfType<CharacterControl>()) {
    const platform::GameObject* rig = character->gameObject().parent();
    RunHash::CollectTree(rig ? *rig : character->gameObject(), poses);
    if (character->currentLevel) RunHash::CollectTree(*character->currentLevel, poses);
  }
  return poses;
}

std::string AttemptRecorder::HashOf(const std::string& reason, int stars, int targetsLeft,
                                    const std::vector<RunHash::Pose>& poses) {
  RunHash hash;
  hash.Add(reason);
  hash.Add(stars);
  hash.Add(targetsLeft);
  hash.Add(poses);
  return std::string(hash.hex());
}

void AttemptRecorder::OnFrameStart() {
  Finish();
  Capture();
  MainManager* main = Main();
  const bool ready = main && main->currentState() == State::InGameReady;
  readyFrames_ = ready ? readyFrames_ + 1 : 0;
  // One piece a frame, past the ready screen's opening frames (which have work of their own); a
  // run started before it is done goes on with it while it runs. Keep finishes what is left.
  if (ready && !watching_ && readyFrames_ > kSettleFrames)
    PrepareStep(main->currentLevel);
  else if (watching_ && main && main->currentState() == State::InGame)
    PrepareStep(pending_.level);
}

bool AttemptRecorder::PrepareStep(int level) {
  if (contentVersions_.find(level) == contentVersions_.end()) {
    contentVersions_.emplace(level, AttemptRecord::ContentVersion(level));
    return false;
  }
  if (!recording || nextSeq_.find(level) != nextSeq_.end()) return true;
  // The first record of the level in this run of the program continues after the newest one on
  // disk: one slot read a frame, once per level.
  if (scan_.level != level) scan_ = {level, 0, 0};
  const auto text = platform::Storage::ReadAllText(AttemptRecord::FileFor(level, scan_.slot));
  std::string why;
  if (text)
    if (auto old = AttemptRecord::Parse(*text, why); old && old->level == level)
      scan_.seq = std::max(scan_.seq, old->seq + 1);
  if (++scan_.slot < AttemptRecord::kKeptPerLevel) return false;
  nextSeq_.emplace(level, scan_.seq);
  scan_ = {};
  return true;
}

void AttemptRecorder::Prepare(int level) {
  while (!PrepareStep(level)) {
  }
}

void AttemptRecorder::OnAccepted() {
  Finish();
  watching_ = true;
  verdict_.reset();
  pending_ = AttemptRecord{};
  pending_.level = Main() ? Main()->currentLevel : LevelManager::currentLevel;
  pending_.points = SkribeUI::lastAcceptedTrail;
  // A stroke the game drew by itself (watching an attempt again, a solution code) is no attempt.
  replayed_ = StrokePlayback::IsPlaying();
}

void AttemptRecorder::Capture() {
  if (!watching_ || !ResultShown()) return;
  watching_ = false;
  const platform::Scene& scene = engine_.scene();
  RunVerdict v;
  v.success = ShownPopup() == Popup::ResultSuccess;
  v.reason = v.success ? "win" : FailureReason(scene.FindObjectOfType<CharacterControl>());
  v.stars = LevelManager::StarCount();
  v.gold = LevelManager::rewardGold;
  v.targetsLeft = LevelManager::CheckLeftItem();
  unhashed_ = Unhashed{std::move(v), PosesOf(scene), std::move(pending_), replayed_, recording};
}

void AttemptRecorder::Finish() {
  if (!unhashed_) return;
  Unhashed read = std::move(*unhashed_);
  unhashed_.reset();
  RunVerdict& v = read.verdict;
  v.hash = HashOf(v.reason, v.stars, v.targetsLeft, read.poses);
  verdict_ = v;

  AttemptRecord record = std::move(read.record);
  record.success = v.success;
  record.reason = v.reason;
  record.stars = v.stars;
  record.hash = v.hash;
  auto version = contentVersions_.find(record.level);
  if (version == contentVersions_.end())
    version =
        contentVersions_.emplace(record.level, AttemptRecord::ContentVersion(record.level)).first;
  record.content = version->second;
  // A stroke the drawing area did not see through (none, or beyond the bound) is not kept.
  if (record.points.size() < 2 || record.points.size() > AttemptRecord::kMaxPoints ||
      record.content.empty()) {
    lastAttempt_.reset();
    return;
  }
  if (read.replayed) return;
  if (read.recording) Keep(record);
  lastAttempt_ = std::move(record);
}

void AttemptRecorder::Keep(AttemptRecord& record) {
  Prepare(record.level);
  record.seq = nextSeq_[record.level]++;
  const auto file = AttemptRecord::FileFor(
      record.level, static_cast<int>(record.seq % AttemptRecord::kKeptPerLevel));
  // The text is made on the writer thread, from a copy, off the verdict's frame.
  platform::Storage::WriteLater(
      file,
      [copy = record] {
        const std::string text = copy.ToJson();
        return std::vector<uint8_t>(text.begin(), text.end());
      },
      [file](const std::string& why) {
        platform::Debug::LogWarning("attempt record " + file.string() + " not kept: " + why);
      });
}

}  // namespace app
