#include "app/App.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/AttemptRecord.h"
#include "app/Autoplay.h"
#include "app/ContentChecker.h"
#include "app/GameStateDump.h"
#include "app/LevelReport.h"
#include "app/PlayLevelRequest.h"
#include "app/ScriptRunner.h"
#include "app/TreeDump.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Settings.h"
#include "platform/core/StaticReset.h"
#include "platform/l10n/Localization.h"
#include "platform/render/FrameFit.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlWindow.h"
#include "platform/render/SortingLayers.h"
#include "platform/storage/Storage.h"
#include "play/CharacterControl.h"
#include "play/LevelData.h"
#include "profile/PlayerData.h"

namespace app {

namespace {

// Exit status when the game was asked for a window and none could be opened.
constexpr int kNoWindow = 4;
constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
constexpr const char* kStartScene = "Start";
constexpr double kWindowFrameSeconds = 1.0 / 60.0;
// Real frame times above this (a stall, a debugger) are clipped so game time does not jump.
constexpr double kMaxFrameSeconds = 0.1;

// The setting "safe_area_insets" ({"left", "top", "right", "bottom"} in screen pixels) that
// simulates a notched screen; none when absent or malformed (with a log line).
platform::SafeInsets SafeInsetsSetting() {
  platform::SafeInsets insets;
  const auto& all = platform::Settings::All();
  const auto it = all.find("safe_area_insets");
  if (it == all.end() || it->is_null()) return insets;
  if (!it->is_object()) {
    platform::Debug::LogWarning("settings: safe_area_insets is not an object; ignored");
    return insets;
  }
  const auto read = [&](const char* key, float& out) {
    const auto v = it->find(key);
    if (v == it->end()) return;
    if (v->is_number() && v->get<double>() >= 0)
      out = v->get<float>();
    else
      platform::Debug::LogWarning(std::string("settings: safe_area_insets.") + key +
                                  " is not a number of pixels; ignored");
  };
  read("left", insets.left);
  read("top", insets.top);
  read("right", insets.right);
  read("bottom", insets.bottom);
  return insets;
}

// Writes the picture atomically; returns why it could not, or "".
std::string WriteScreenshot(const std::string& file, const platform::Texture2D& image) {
  const auto png = image.EncodeToPNG(true);
  if (png.empty()) return "screenshot: the frame could not be encoded";
  try {
    platform::Storage::WriteAllBytes(file, png);
  } catch (const std::exception& e) {
    return std::string("screenshot: ") + e.what();
  }
  platform::Debug::Log("screenshot written to " + file);
  return "";
}

// Runs frames of the game one at a time: headless frames of simulated time, or window frames
// paced by the display.
class FrameLoop {
 public:
  FrameLoop(platform::Engine& engine, platform::SdlWindow* window,
            std::vector<double> runFrames = {})
      : engine_(engine),
        window_(window),
        last_(platform::SdlWindow::Now()),
        runFrames_(std::move(runFrames)) {}

  // Headless frames take the run's frame times while `running`.
  void SetRunning(bool running) { running_ = running; }

  // One frame; false once the game has quit.
  bool Step() {
    if (!window_) {
      engine_.RunFrame(running_ && !runFrames_.empty() ? runFrames_[frame_++ % runFrames_.size()]
                                                       : kHeadlessFrameSeconds);
    } else {
      window_->PumpEvents();
      const double now = platform::SdlWindow::Now();
      const double dt = std::min(kMaxFrameSeconds, now - last_);
      last_ = now;
      engine_.RunFrame(first_ ? kWindowFrameSeconds : dt);
      window_->Present();
      if (!window_->vsync()) {
        // Without vsync the loop paces itself to about 60 frames a second.
        const double spent = platform::SdlWindow::Now() - now;
        if (spent < kWindowFrameSeconds) platform::SdlWindow::Sleep(kWindowFrameSeconds - spent);
      }
    }
    if (first_ && afterFirstFrame) afterFirstFrame();
    first_ = false;
    return !engine_.quitRequested();
  }

  // Runs once, after the first frame.
  std::function<void()> afterFirstFrame;

  // The last frame as a picture, at the reference size.
  platform::Texture2D Capture() {
    if (window_) return window_->ReadFrame();
    return engine_.GetSystem<platform::RenderSystem>()->CaptureScreen(platform::Screen::width(),
                                                                      platform::Screen::height());
  }

 private:
  platform::Engine& engine_;
  platform::SdlWindow* window_;
  double last_;
  bool first_ = true;
  std::vector<double> runFrames_;  // seconds of each headless frame of a run, in turn
  size_t frame_ = 0;
  bool running_ = false;
};

// Runs frames until the frame count is reached or the game quits.
int RunFrames(FrameLoop& loop, const app::Options& options) {
  const long long frames = options.frames.value_or(-1);
  for (long long i = 0; frames < 0 || i < frames; ++i)
    if (!loop.Step()) break;
  return 0;
}

// The roots of the level content on screen: each character's running level (none between runs).
std::vector<platform::GameObject*> LevelRoots(const platform::Scene& scene) {
  std::vector<platform::GameObject*> roots;
  for (auto* character : scene.FindObjectsOfType<CharacterControl>())
    if (auto* level = character->currentLevel.get()) roots.push_back(level);
  return roots;
}

// A profile for playing one level as a designer would: the prologue seen and today's reward
// popups behind, so the menu is the first screen. An existing save file is left as it is.
void SeedProfile() {
  std::error_code ec;
  if (std::filesystem::exists(platform::Storage::persistentDataPath() / PlayerData::kFileName, ec))
    return;
  auto& profile = PlayerData::Instance();
  profile.Init();
  profile.SetInventoryItem("prologue", 1);
  profile.lastDailyReward = platform::Clock::Current().Today();
  profile.lastVipShow = platform::Clock::Current().Now();
  profile.Save();
}

// A fresh folder for a run that keeps nothing; removed when it goes out of scope.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "inkblade-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The number of levels in the table; a table that does not load is bad content, said in one
// line like a bad start (nothing when it does not load).
std::optional<int> LevelCount() {
  try {
    return static_cast<int>(LevelData::Load()->levelData.size());
  } catch (const std::exception& e) {
    std::cerr << "inkblade: the level table cannot be loaded: " << e.what() << "\n";
    return std::nullopt;
  }
}

// Seeds the profile of a designer's play, saying why when it cannot be.
bool SeedProfileOrSay() {
  try {
    SeedProfile();
    return true;
  } catch (const std::exception& e) {
    std::cerr << "inkblade: " << e.what() << "\n";
    return false;
  }
}

// Makes a new scratch folder the data folder of this run, in `scratch`; false (said) when none
// can be made.
bool PlayOnScratch(std::unique_ptr<ScratchDir>& scratch) {
  scratch = std::make_unique<ScratchDir>();
  if (scratch->path().empty()) {
    std::cerr << "inkblade: cannot make a scratch data folder\n";
    return false;
  }
  platform::Storage::SetPersistentDataPath(scratch->path());
  return true;
}

bool IsContentDir(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p / "catalogue.json", ec);
}

std::filesystem::path ExecutableDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

// Makes `code` the language of this run; an unknown code is a bad command line, said in one
// line with the codes the content offers.
bool SelectLocale(const std::string& code) {
  if (!platform::Localization::FindLocale(code)) {
    std::string offered;
    for (const auto& locale : platform::Localization::AvailableLocales())
      offered += (offered.empty() ? "" : ", ") + locale.code;
    std::cerr << "inkblade: --locale " << code
              << ": no such language (offered: " << (offered.empty() ? "none" : offered) << ")\n";
    return false;
  }
  platform::Localization::SetSelectedLocale(code);
  return true;
}

// One game from its start scene until it ends: a script, the autoplay (set up further by `play`
// when given, as play-level does) or frames; the exit status.
int RunGame(const Options& options, platform::SdlWindow* window,
            const std::optional<nlohmann::json>& script,
            const std::function<void(Autoplay::Context&)>& play) {
  int status = 0;
  platform::Engine engine;
  if (window) engine.GetSystem<platform::RenderSystem>()->SetFrameBackend(&window->backend());
  try {
    platform::SceneManager::LoadSceneNow(options.scene.empty() ? kStartScene : options.scene);
  } catch (const std::exception& e) {
    std::cerr << "inkblade: " << e.what() << "\n";
    return 1;
  }
  // The start scene initialises the profile itself; this covers scenes started with --scene.
  try {
    PlayerData::Instance().Init();
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("profile: ") + e.what());
  }
  FrameLoop loop(engine, window, options.runFrameTimes);
  // The sound device (and the library behind it) opens after the first frame, so the first
  // picture does not wait for it.
  if (window)
    loop.afterFirstFrame = [] {
      std::string error;
      if (auto audio = platform::SdlAudioBackend::Open(error))
        platform::Audio::SetBackend(std::move(audio));
      else
        platform::Debug::LogWarning("no sound device (" + error + "); playing silently");
    };
  if (script) {
    ScriptRunner::Context context;
    context.runFrame = [&] { return loop.Step(); };
    context.scene = [&]() -> const platform::Scene& { return engine.scene(); };
    context.levelRoots = [&] { return LevelRoots(engine.scene()); };
    context.screenshot = [&](const std::string& file) {
      return WriteScreenshot(file, loop.Capture());
    };
    status = ScriptRunner(std::move(context)).Run(*script);
  } else if (play) {
    Autoplay::Context context;
    context.runFrame = [&] { return loop.Step(); };
    context.scene = [&]() -> const platform::Scene& { return engine.scene(); };
    context.screenshot = [&](const std::string& file) {
      return WriteScreenshot(file, loop.Capture());
    };
    context.running = [&](bool running) { loop.SetRunning(running); };
    context.firstLevel = options.firstLevel.value_or(0);
    context.lastLevel = options.lastLevel;
    context.screenshotDir = options.screenshotDir;
    context.runShots = options.runShots;
    play(context);
    status = Autoplay(std::move(context)).Run();
  } else {
    status = RunFrames(loop, options);
  }
  if (options.dumpState) std::cout << GameStateDump::Json(&engine.scene()).dump() << std::endl;
  if (options.dumpTree) {
    for (auto& line : TreeDump::Lines(engine.scene(), LevelRoots(engine.scene())))
      std::cout << line.dump() << "\n";
    std::cout.flush();
  }
  if (!options.screenshot.empty()) {
    // A picture that was asked for and not written is a failed run.
    if (auto error = WriteScreenshot(options.screenshot, loop.Capture()); !error.empty()) {
      std::cerr << "inkblade: " << error << "\n";
      if (status == 0) status = 1;
    }
  }
  if (window) engine.GetSystem<platform::RenderSystem>()->SetFrameBackend(nullptr);
  return status;
}

// A worker of the level report: the hint (first shard only) and its probes played on one
// level, each in a new game on a new profile, as separate play-level runs would play them.
int PlayShard(Options options, const LevelReportRequest& request) {
  options.dataDir = platform::Storage::persistentDataPath().string();
  const auto probes = ProbeFamily::Make(request.probes);
  const int level = options.firstLevel.value_or(0);
  std::vector<int> plays;
  if (*request.shardFirst == 0) plays.push_back(-1);
  for (int i = *request.shardFirst; i <= *request.shardLast && i < static_cast<int>(probes.size());
       ++i)
    plays.push_back(i);
  int status = 0;
  for (int probe : plays) {
    // Nothing of the previous play stays: the process state as at start, a new profile.
    platform::StaticReset::ResetAll();
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(options.dataDir) / PlayerData::kFileName, ec);
    try {
      App::Prepare(options);
      // The report's plays are no player's: no level log leaves the machine (an empty
      // address fails at once, without a name lookup).
      platform::Settings::Set("telemetry_base_url", "");
      // Fitted as play-level fits a headless screen.
      platform::FrameFit::For(platform::Screen::kReferenceWidth, platform::Screen::kReferenceHeight,
                              SafeInsetsSetting())
          .Apply();
      SeedProfile();
    } catch (const std::exception& e) {
      std::cerr << "inkblade: " << e.what() << "\n";
      return 1;
    }
    const int played = RunGame(options, nullptr, std::nullopt, [&](Autoplay::Context& context) {
      context.firstLevel = level;
      context.lastLevel = level;
      context.jumpToLevel = true;
      context.waitForTelemetry = false;
      context.keepAttempts = false;
      if (probe < 0) {
        context.stroke = Autoplay::Stroke::Hint;
        context.probe = "hint";
      } else {
        context.stroke = Autoplay::Stroke::Offsets;
        context.points = probes[static_cast<size_t>(probe)].points;
        context.probe = probe;
      }
    });
    if (played != 0) status = played;
  }
  return status;
}

// Plays a record's stroke again through the ready screen and the run, and compares the verdict
// and the hash with the record's: 0 when they match, 3 (with both hashes) when not.
int Replay(const Options& options, platform::SdlWindow* window, const AttemptRecord& record) {
  std::ostringstream played;
  const int status = RunGame(options, window, std::nullopt, [&](Autoplay::Context& context) {
    context.firstLevel = record.level;
    context.lastLevel = record.level;
    context.stroke = Autoplay::Stroke::Recorded;
    context.points = record.points;
    context.jumpToLevel = true;
    context.waitForTelemetry = false;
    context.keepAttempts = false;
    context.out = &played;
  });
  std::string text = played.str();
  while (!text.empty() && text.back() == '\n') text.pop_back();
  const auto report = nlohmann::json::parse(text.substr(text.rfind('\n') + 1), nullptr, false);
  if (status != 0 || !report.is_object() || report.contains("error")) {
    std::cout << text << std::endl;
    return status != 0 ? status : 3;
  }
  const std::string content = AttemptRecord::ContentVersion(record.level);
  nlohmann::ordered_json line;
  line["level"] = record.level + 1;
  line["success"] = report.value("success", false);
  line["reason"] = report.value("reason", "");
  line["stars"] = report.value("stars", 0);
  line["hash"] = report.value("hash", "");
  line["recordedHash"] = record.hash;
  line["content"] = content;
  line["recordedContent"] = record.content;
  const bool same = line["success"] == record.success && line["reason"] == record.reason &&
                    line["stars"] == record.stars && line["hash"] == record.hash;
  line["match"] = same;
  std::cout << line.dump() << std::endl;
  if (same) return 0;
  std::cerr << "inkblade: the replay ended otherwise than the record: hash " << record.hash
            << " recorded, " << line["hash"].get<std::string>() << " replayed (" << record.reason
            << " with " << record.stars << " stars recorded, " << line["reason"].get<std::string>()
            << " with " << line["stars"].get<int>() << " replayed); "
            << (content == record.content ? "the level's content is the same, so the run is not "
                                            "deterministic"
                                          : "the level's content changed since the record")
            << "\n";
  return 3;
}

}  // namespace

std::filesystem::path App::FindContentDir(const std::string& given) {
  if (!given.empty()) return given;
  if (const char* env = std::getenv("INKBLADE_CONTENT"); env && *env) return env;
  const auto exeDir = ExecutableDir();
  for (auto candidate : {exeDir / "content", exeDir.parent_path() / "content",
                         std::filesystem::path(INKBLADE_SOURCE_DIR) / "content"})
    if (IsContentDir(candidate)) return candidate;
  return std::filesystem::path(INKBLADE_SOURCE_DIR) / "content";
}

void App::Prepare(const Options& options) {
  const auto content = FindContentDir(options.contentDir);
  if (!IsContentDir(content))
    throw std::runtime_error("no content at " + content.string() + " (catalogue.json missing)");
  const std::filesystem::path settings = options.settingsFile.empty()
                                             ? content / "settings.json"
                                             : std::filesystem::path(options.settingsFile);
  platform::Settings::LoadFile(settings);
  if (options.adsOffline) platform::Settings::Set("ads_network_down", true);
  if (!options.dataDir.empty()) platform::Storage::SetPersistentDataPath(options.dataDir);
  if (options.now)
    platform::Clock::SetCurrent(std::make_unique<platform::StartedClock>(*options.now));
  auto& store = platform::AssetStore::Instance();
  try {
    store.SetContentRoot(content);
  } catch (const platform::LoadError&) {
    // The checker lists every duplicate address itself; anything else stops the start.
    if (options.command != "check-content" || store.DuplicateAddresses().empty()) throw;
  }
  if (store.Exists("sorting_layers"))
    platform::SortingLayers::Load(*store.LoadJson("sorting_layers"));
  if (store.Exists("physics")) {
    auto physics = store.LoadJson("physics");
    if (auto it = physics->find("layers"); it != physics->end()) platform::Layers::Load(*it);
  }
}

int App::CheckContent(const Options& options) {
  if (!options.rest.empty()) {
    std::cerr << "inkblade: check-content takes no argument '" << options.rest.front() << "'\n";
    return 2;
  }
  // A world for the prefabs the checker builds.
  platform::Engine engine;
  const auto problems = ContentChecker().Run();
  for (const auto& p : problems) std::cout << p.ToString() << "\n";
  if (!problems.empty()) {
    std::cout << problems.size() << (problems.size() == 1 ? " problem" : " problems") << "\n";
    return 1;
  }
  std::cout << "content OK\n";
  return 0;
}

int App::Run(const Options& options) {
  if (options.help) {
    std::cout << Options::Usage();
    return 0;
  }
  if (options.version) {
    std::cout << "inkblade " << INKBLADE_VERSION << "\n";
    return 0;
  }
  // A script that cannot be read ends the run before anything starts.
  std::optional<nlohmann::json> script;
  if (!options.script.empty()) {
    std::string error;
    script = ScriptRunner::Load(options.script, error);
    if (!script) {
      std::cerr << "inkblade: " << error << "\n";
      return ScriptRunner::kUnreadable;
    }
  }
  try {
    Prepare(options);
  } catch (const std::exception& e) {
    std::cerr << "inkblade: " << e.what() << "\n";
    return 1;
  }
  if (options.command == "check-content") return CheckContent(options);
  std::optional<AttemptRecord> replay;
  if (options.command == "replay") {
    std::string error;
    if (options.rest.size() != 1 || options.rest.front().starts_with("--"))
      error = options.rest.empty()
                  ? "replay needs a record FILE"
                  : "replay takes one record FILE, not '" + options.rest.back() + "'";
    else
      replay = AttemptRecord::Load(options.rest.front(), error);
    if (replay) {
      const auto levels = LevelCount();
      if (!levels) return 1;
      if (replay->level >= *levels)
        error = "the record is of level " + std::to_string(replay->level + 1) +
                ", and the game has " + std::to_string(*levels);
    }
    if (!error.empty()) {
      std::cerr << "inkblade: " << error << "\n";
      return 2;
    }
  }
  std::unique_ptr<ScratchDir> scratch;
  if (replay) {
    // A replay is nobody's play: on a fresh profile unless a data folder is named, and no level
    // log leaves the machine.
    platform::Settings::Set("telemetry_base_url", "");
    if (options.dataDir.empty() && !PlayOnScratch(scratch)) return 1;
    if (!SeedProfileOrSay()) return 1;
  }
  std::optional<PlayLevelRequest> playLevel;
  std::optional<LevelReportRequest> report;
  if (!replay && (options.command == "play-level" || options.command == "level-report")) {
    std::string error;
    if (options.command == "play-level")
      playLevel = PlayLevelRequest::Parse(options.rest, error);
    else
      report = LevelReportRequest::Parse(options.rest, error);
    int levels = 0;
    if (playLevel || report) {
      const auto count = LevelCount();
      if (!count) return 1;
      levels = *count;
    }
    if (playLevel && playLevel->level >= levels)
      error = "there is no level " + std::to_string(playLevel->level + 1) + " (the game has " +
              std::to_string(levels) + ")";
    if (report && options.lastLevel.value_or(0) >= levels)
      error = "there is no level " + std::to_string(*options.lastLevel + 1) + " (the game has " +
              std::to_string(levels) + ")";
    if (report && report->shardFirst && options.firstLevel != options.lastLevel)
      error = "a level-report shard plays one level";
    if (!error.empty()) {
      std::cerr << "inkblade: " << error << "\n";
      return 2;
    }
    if (report && !report->shardFirst) {
      std::vector<int> episodes;
      for (const auto& record : LevelData::Load()->levelData) episodes.push_back(record.episodeIdx);
      return LevelReport::Run(options, *report, options.firstLevel.value_or(0),
                              options.lastLevel.value_or(levels - 1), episodes, std::cout);
    }
    // Without a data folder the level is played on a fresh profile that is not kept, and its
    // level log, no player's, does not leave the machine (an empty address fails at once,
    // without a name lookup that can stall the exit for seconds); a report worker always plays
    // on its own.
    if (options.dataDir.empty() || report) {
      if (!PlayOnScratch(scratch)) return 1;
      platform::Storage::SetDurable(false);
      platform::Settings::Set("telemetry_base_url", "");
    }
    if (!SeedProfileOrSay()) return 1;
  } else if (!options.command.empty() && !replay) {
    std::cerr << "inkblade: unknown command '" << options.command << "' (see --help)\n";
    return 2;
  } else if (options.autoplay && (options.firstLevel || options.lastLevel)) {
    // A range beyond the table is refused before anything is played.
    const auto count = LevelCount();
    if (!count) return 1;
    const int levels = *count;
    const int last = options.lastLevel.value_or(options.firstLevel.value_or(0));
    if (options.firstLevel.value_or(0) >= levels || last >= levels) {
      std::cerr << "inkblade: --levels: there is no level "
                << std::max(last, options.firstLevel.value_or(0)) + 1 << " (the game has " << levels
                << ")\n";
      return 2;
    }
  }
  // After the data folder is settled: the pick is kept there for the next start.
  if (!options.locale.empty() && !SelectLocale(options.locale)) return 2;
  std::unique_ptr<platform::SdlWindow> window;
  if (!options.headless && !playLevel && !report) {
    std::string error;
    window = platform::SdlWindow::Open("Inkblade", error, options.windowWidth, options.windowHeight,
                                       SafeInsetsSetting());
    if (!window) {
      // A run with an end (frames, a script, the autoplay) goes on headless; the open-ended game
      // would run unseen for ever, so it stops and says why.
      if (!options.frames && !script && !options.autoplay && !replay) {
        std::cerr << "inkblade: no window could be opened (" << error
                  << "); use --headless to run without one\n";
        return kNoWindow;
      }
      platform::Debug::LogWarning("no window (" + error + "); running headless");
    }
  }
  // Headless, the screen is the reference, or the size --window names, fitted as a window of
  // that size would be; a window has fitted its frame already.
  if (!window)
    platform::FrameFit::For(
        options.windowWidth > 0 ? options.windowWidth : platform::Screen::kReferenceWidth,
        options.windowHeight > 0 ? options.windowHeight : platform::Screen::kReferenceHeight,
        SafeInsetsSetting())
        .Apply();
  int status = 0;
  if (report) {
    status = PlayShard(options, *report);
  } else if (replay) {
    status = Replay(options, window.get(), *replay);
  } else {
    std::function<void(Autoplay::Context&)> play;
    if (playLevel)
      play = [&](Autoplay::Context& context) {
        context.firstLevel = playLevel->level;
        context.lastLevel = playLevel->level;
        context.stroke = playLevel->stroke;
        context.points = playLevel->points;
        context.jumpToLevel = true;
      };
    else if (options.autoplay)
      play = [](Autoplay::Context&) {};
    status = RunGame(options, window.get(), script, play);
  }
  // The game ends only once its progress is on disk.
  if (PlayerData::CheckInstance()) PlayerData::Instance().FlushSave();
  platform::Storage::WaitForWrites();
  // Sounds stop before the device closes; the window goes last.
  platform::Audio::Reset();
  window.reset();
  return status;
}

}  // namespace app
