/*
 * Measures how forgiving each level is by starting copies of the running executable, each playing
 * a shard of the probes on one level, and folding what they print into one line per level. Run
 * cuts the levels into jobs, keeps a bounded number of workers alive through Spawn and waitpid,
 * and reads their output files after the waiting loop. Summarise then builds the lines, from which
 * the optional table and plot are made. Results are gathered in job order, so the order in which
 * workers end does not show in the report.
 */
#include "app/LevelReport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <thread>

#include "app/LevelReportPlot.h"
#include "platform/storage/Storage.h"

// POSIX leaves this declaration to the program; Spawn copies the list for its workers.
extern char** environ;

namespace app {

namespace {

// The whole text must be the number: "12x" stops before the end and is refused, as are an empty
// text and a value too big for int. A minus sign passes, so callers check the range themselves.
bool ParseInt(const std::string& text, int& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// Three decimals keep the lines short: 37 wins of 120 are 0.30833…, written as 0.308.
double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }

// One worker's job: a shard of the probes of one level.
struct Job {
  // Zero-based; the worker's command line and the output file's name add 1.
  int level = 0;
  // Probe indices, both inclusive.
  int first = 0, last = 0;
  std::filesystem::path output;
};

// Starts `exe` with `args`, its standard output into `output` and its errors discarded.
pid_t Spawn(const std::string& exe, const std::vector<std::string>& args,
            const std::filesystem::path& output) {
  // These actions take effect in the child only, so the parent's own output and errors stay where
  // they are.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // The pointers borrow from `exe` and `args`, which outlive the call; the list must end with a
  // null pointer.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(exe.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // A worker's profile is written at every run and thrown away at its end; in a memory folder
  // (where the system has one and no TMPDIR says otherwise) no write waits for the disk.
  std::vector<std::string> env;
  // The worker gets a copy, so adding TMPDIR leaves this process's environment unchanged.
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::error_code ec;
  if (!std::getenv("TMPDIR") && std::filesystem::is_directory("/dev/shm", ec) &&
      access("/dev/shm", W_OK) == 0)
    env.emplace_back("TMPDIR=/dev/shm");
  // Taken only once `env` is complete: a string added later could move the others and leave these
  // pointers dangling.
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawn returns an error number and may leave the pid unspecified, so a failure is turned
  // into the -1 that Run tests for.
  if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// A folder for the workers' output, removed afterwards.
class OutputDir {
 public:
  OutputDir() {
    // mkdtemp replaces the Xs in place, so the string must be writable and afterwards holds the
    // real name. On failure the path stays empty, which Run checks.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "inkblade-report-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~OutputDir() {
    // With an error code remove_all reports a failure to delete instead of throwing out of the
    // destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the folder while the other object still uses it.
  OutputDir(const OutputDir&) = delete;
  OutputDir& operator=(const OutputDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

// Every option here takes a value, so each round consumes two arguments, and a repeated option
// keeps its last value. --levels, --content and --settings are not known here because
// Options::Parse consumes them itself.
std::optional<LevelReportRequest> LevelReportRequest::Parse(const std::vector<std::string>& args,
                                                            std::string& error) {
  LevelReportRequest request;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg != "--probes" && arg != "--out" && arg != "--jobs" && arg != "--shard") {
      error = "level-report does not know '" + arg + "'";
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = arg + " needs a value";
      return std::nullopt;
    }
    const std::string& value = args[++i];
    if (arg == "--out") {
      request.outDir = value;
    } else if (arg == "--probes") {
      if (!ParseInt(value, request.probes) || request.probes < 1 || request.probes > 5000) {
        error = "--probes needs a number of probes from 1 to 5000, not '" + value + "'";
        return std::nullopt;
      }
    } else if (arg == "--jobs") {
      if (!ParseInt(value, request.jobs) || request.jobs < 1 || request.jobs > 256) {
        error = "--jobs needs a number of workers from 1 to 256, not '" + value + "'";
        return std::nullopt;
      }
    } else {
      // Split at the first dash: "12-23" gives 12 and 23. "-3-5" has an empty first part and
      // "5--3" a negative end, so both are refused.
      const size_t dash = value.find('-');
      int a = 0, b = 0;
      if (dash == std::string::npos || !ParseInt(value.substr(0, dash), a) ||
          !ParseInt(value.substr(dash + 1), b) || a < 0 || b < a) {
        error = "--shard needs A-B, not '" + value + "'";
        return std::nullopt;
      }
      request.shardFirst = a;
      request.shardLast = b;
    }
  }
  return request;
}

// Takes zero-based numbers and writes them from 1. Plays may come in any order, as each names its
// probe: a string marks the hint's play, a number is an index into `probes`. Plays without that
// field, such as bare error lines, are not counted.
nlohmann::ordered_json LevelReport::Summarise(int level, int episode,
                                              const std::vector<Probe>& probes,
                                              const std::vector<nlohmann::json>& plays) {
  nlohmann::ordered_json line{{"level", level + 1}, {"episode", episode + 1}};
  nlohmann::ordered_json hint = nullptr;
  std::map<std::string, int> reasons;
  std::vector<bool> won(probes.size(), false);
  int wins = 0, threeStars = 0, played = 0;
  for (const auto& play : plays) {
    const auto probe = play.find("probe");
    if (probe == play.end()) continue;
    const bool success = play.value("success", false);
    if (probe->is_string()) {
      // The hint stays out of the tolerance. Ink 150 of a budget of 600 is a share of 0.25;
      // without a budget the share is 0.
      const double budget = play.value("budget", 0.0);
      const double ink = play.value("ink", 0.0);
      hint = {{"success", success},
              {"stars", play.value("stars", 0)},
              {"ink", ink},
              {"inkShare", budget > 0 ? Round3(ink / budget) : 0.0}};
      continue;
    }
    const int index = probe->get<int>();
    // An index outside the family would write past the end of `won`.
    if (index < 0 || index >= static_cast<int>(probes.size())) continue;
    ++played;
    ++reasons[play.value("reason", std::string("error"))];
    if (success) {
      ++wins;
      threeStars += play.value("stars", 0) == 3;
      won[static_cast<size_t>(index)] = true;
    }
  }
  // At least 1, so a level without plays gets 0 instead of a division by zero, and a double, so
  // that 90 wins of 120 give 0.75 and not 0.
  const double n = std::max(1, played);
  line["hint"] = hint;
  line["probes"] = played;
  line["tolerance"] = Round3(wins / n);
  line["threeStarTolerance"] = Round3(threeStars / n);
  line["reasons"] = reasons;
  const Probe* simplest = nullptr;
  nlohmann::ordered_json winners = nlohmann::ordered_json::array();
  // Walking the family instead of the plays lists the winners in family order, each probe once.
  for (size_t i = 0; i < probes.size(); ++i) {
    if (!won[i]) continue;
    winners.push_back(probes[i].name);
    if (!simplest || ProbeFamily::Simpler(probes[i], *simplest)) simplest = &probes[i];
  }
  line["simplest"] = simplest ? nlohmann::ordered_json(simplest->name) : nullptr;
  line["winners"] = winners;
  return line;
}

// Ends with 1 when the scratch folder or the executable cannot be found, or when an output file
// cannot be written, which then replaces a 3.
int LevelReport::Run(const Options& options, const LevelReportRequest& request, int first, int last,
                     const std::vector<int>& episodes, std::ostream& out) {
  // Workers are given the same count, as the indices they print are looked up in this list.
  const auto probes = ProbeFamily::Make(request.probes);
  OutputDir scratch;
  if (scratch.path().empty()) {
    std::cerr << "inkblade: cannot make a folder for the report's workers\n";
    return 1;
  }
  std::error_code ec;
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  if (ec || exe.empty()) {
    std::cerr << "inkblade: cannot find the executable to start the report's workers\n";
    return 1;
  }
  // Shards small enough to keep every worker busy to the end.
  constexpr int kShard = 12;
  // A family of 125 probes becomes 0-11, 12-23 and so on up to a shorter 120-124. Level and first
  // probe together make each file name unique.
  std::deque<Job> queue;
  for (int level = first; level <= last; ++level)
    for (int a = 0; a < static_cast<int>(probes.size()); a += kShard)
      queue.push_back({level, a, std::min<int>(a + kShard, static_cast<int>(probes.size())) - 1,
                       scratch.path() / ("level" + std::to_string(level + 1) + "_" +
                                         std::to_string(a) + ".jsonl")});
  // The queue is emptied while workers start; this copy is what the reading pass walks.
  const std::vector<Job> jobs(queue.begin(), queue.end());
  // hardware_concurrency may return 0; converted to int before the subtraction it gives -1, which
  // becomes 1 worker.
  const int workers = request.jobs > 0
                          ? request.jobs
                          : std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);

  std::map<pid_t, Job> running;
  std::map<int, std::string> failed;  // level → why
  auto args = [&](const Job& job) {
    std::vector<std::string> a{
        "level-report", "--headless",
        "--levels",     std::to_string(job.level + 1),
        "--probes",     std::to_string(request.probes),
        "--shard",      std::to_string(job.first) + "-" + std::to_string(job.last)};
    if (!options.contentDir.empty()) a.insert(a.end(), {"--content", options.contentDir});
    if (!options.settingsFile.empty()) a.insert(a.end(), {"--settings", options.settingsFile});
    return a;
  };
  while (!queue.empty() || !running.empty()) {
    while (!queue.empty() && static_cast<int>(running.size()) < workers) {
      Job job = queue.front();
      queue.pop_front();
      // A failed start takes no slot, so the loop goes straight on to the next job.
      const pid_t pid = Spawn(exe, args(job), job.output);
      if (pid < 0)
        failed[job.level] = "a worker could not be started";
      else
        running[pid] = job;
    }
    // Nothing runs here only when the last starts failed and the queue is empty too.
    if (running.empty()) break;
    int status = 0;
    // Waits for whichever child ends first, so that its slot is refilled at once.
    const pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) break;
    const auto it = running.find(pid);
    if (it == running.end()) continue;
    // A worker ended by a signal has no exit status and is reported as -1.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      failed[it->second.level] = "the worker for probes " + std::to_string(it->second.first) + "-" +
                                 std::to_string(it->second.last) + " ended with status " +
                                 std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    running.erase(it);
  }

  std::map<int, std::vector<nlohmann::json>> plays;
  for (const Job& job : jobs) {
    std::ifstream in(job.output);
    std::string text;
    while (std::getline(in, text)) {
      // Parsing without exceptions lets a cut-off or foreign line be skipped; the complete lines
      // of a failed worker still count.
      auto line = nlohmann::json::parse(text, nullptr, false);
      if (line.is_discarded() || !line.is_object()) continue;
      // A reason noted from the worker's ending wins over its error lines; of those, the first is
      // kept.
      if (line.contains("error") && !failed.count(job.level))
        failed[job.level] = line.value("error", std::string());
      plays[job.level].push_back(std::move(line));
    }
  }
  std::vector<nlohmann::ordered_json> lines;
  for (int level = first; level <= last; ++level) {
    // Levels beyond the list count ten to an episode: index 23 gives 2, printed as episode 3.
    const int episode = level < static_cast<int>(episodes.size())
                            ? episodes[static_cast<size_t>(level)]
                            : level / 10;
    // Indexing creates an empty list for a level without output, so every level in the range gets
    // a line.
    auto line = Summarise(level, episode, probes, plays[level]);
    if (const auto f = failed.find(level); f != failed.end()) line["error"] = f->second;
    out << line.dump() << std::endl;
    lines.push_back(std::move(line));
  }
  int status = failed.empty() ? 0 : 3;
  if (!request.outDir.empty()) {
    std::filesystem::create_directories(request.outDir, ec);
    const LevelReportPlot plot(lines);
    const auto dir = std::filesystem::path(request.outDir);
    std::string table;
    for (const auto& line : lines) table += line.dump() + "\n";
    try {
      platform::Storage::WriteAllText(dir / "level_report.jsonl", table);
      platform::Storage::WriteAllText(dir / "level_report.svg", plot.Svg());
    } catch (const std::exception& e) {
      std::cerr << "inkblade: the plot: " << e.what() << "\n";
      status = 1;
    }
    // Tried even when the text files failed, as WritePng reports through its return value.
    if (auto error = plot.WritePng((dir / "level_report.png").string()); !error.empty()) {
      std::cerr << "inkblade: " << error << "\n";
      status = 1;
    }
  }
  return status;
}

}  // namespace app
