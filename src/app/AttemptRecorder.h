#pragma once

#include <map>
#include <optional>
#include <string>

#include "app/AttemptRecord.h"
#include "app/RunHash.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"

namespace platform {
class Engine;
class Scene;
}  // namespace platform

namespace app {

// How a run ended, read in the first moment its result screen is up: the end of the fixed step
// that showed it (or the start of the next frame when it came between steps).
struct RunVerdict {
  bool success = false;
  // "win", "killed", "protected_destroyed", "protected_item_hit" or "targets_left".
  std::string reason;
  int stars = 0;
  int gold = 0;  // paid for the run
  int targetsLeft = 0;
  std::string hash;  // RunHash of the reason, the stars, the targets left and the final poses
};

// Watches every accepted stroke through its run: reads the verdict (for the autoplay's report
// and for the record) and keeps the stroke and its verdict as an AttemptRecord in the data
// folder's `replays/`, the last AttemptRecord::kKeptPerLevel of each level, written off the
// frame by the storage layer's writer. Part of every engine, like the wiring.
class AttemptRecorder final : public platform::EngineSystem {
 public:
  explicit AttemptRecorder(platform::Engine& engine);
  ~AttemptRecorder() override;

  // The recorder of the running engine, or nullptr.
  static AttemptRecorder* Current();

  // The verdict of the run of the last accepted stroke, once it is in.
  const std::optional<RunVerdict>& verdict() {
    Finish();
    return verdict_;
  }
  // Reads the verdict now when a watched run's result screen is up and it was not read yet.
  // The poses are read at once; their hash, and the record kept, are made at the next frame's
  // start (or when the verdict is asked for first), off the verdict's frame.
  void Capture();
  // Whether a verdict came in since the last accepted stroke (its hash made or not).
  bool verdictIn() const { return unhashed_.has_value() || verdict_.has_value(); }
  // The last attempt whose verdict came in (kept on disk or not), for watching it again.
  const std::optional<AttemptRecord>& lastAttempt() {
    Finish();
    return lastAttempt_;
  }
  // Strokes played while this is false are watched but not kept (a replay's, a code's).
  bool recording = true;

  // The hash of a verdict: the reason, stars and targets left, then the poses of the character's
  // rig and of the running level.
  static std::string HashOf(const platform::Scene& scene, const std::string& reason, int stars,
                            int targetsLeft);
  static std::vector<RunHash::Pose> PosesOf(const platform::Scene& scene);
  static std::string HashOf(const std::string& reason, int stars, int targetsLeft,
                            const std::vector<RunHash::Pose>& poses);

  void OnFrameStart() override;

 private:
  void OnAccepted();
  // Reads what a first record of the level needs (the content version, the next record number
  // from the records on disk) while its ready screen is up, not in the verdict's frame: each
  // step does one piece (true when all is read); Prepare does what is left at once.
  bool PrepareStep(int level);
  void Prepare(int level);
  void Keep(AttemptRecord& record);
  // Hashes a verdict read by Capture and keeps its record.
  void Finish();

  platform::Engine& engine_;
  platform::ListenerId strokeListener_ = 0, stepListener_ = 0;
  bool watching_ = false;
  bool replayed_ = false;  // the watched stroke was drawn by the stroke playback
  AttemptRecord pending_;
  std::optional<RunVerdict> verdict_;
  // A verdict read, not hashed yet.
  struct Unhashed {
    RunVerdict verdict;
    std::vector<RunHash::Pose> poses;
    AttemptRecord record;
    bool replayed = false, recording = false;  // as they were when it was read
  };
  std::optional<Unhashed> unhashed_;
  std::optional<AttemptRecord> lastAttempt_;
  // The next record number of each level seen in this run of the program.
  std::map<int, long long> nextSeq_;
  std::map<int, std::string> contentVersions_;
  // The ready screen's opening frames, left to the screen.
  static constexpr int kSettleFrames = 16;
  int readyFrames_ = 0;  // frames in a row on the ready screen
  // The records on disk read so far for the next record number of `level`.
  struct Scan {
    int level = -1;
    int slot = 0;
    long long seq = 0;
  };
  Scan scan_;
};

}  // namespace app
