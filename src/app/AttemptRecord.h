#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector2.h"

namespace app {

// One accepted stroke and how its run ended, as kept in `replays/` in the data folder: the level
// (from 1), the version of the level's content it was played on, the finger's samples in
// reference coordinates (one per frame, as the drawing area took them), the verdict, the stars
// and the hash of the final state (RunVerdict). A JSON object:
//   {"format":"inkblade-attempt","version":1,"seq":N,"level":L,"content":"<16 hex>",
//    "points":[[x,y],...],"success":B,"reason":"...","stars":S,"hash":"<16 hex>"}
struct AttemptRecord {
  static constexpr const char* kFormat = "inkblade-attempt";
  static constexpr int kVersion = 1;
  // The folder in the data directory and how many records of each level it keeps.
  static constexpr const char* kFolder = "replays";
  static constexpr int kKeptPerLevel = 20;
  // Bounds of what is written and read: a longer stroke is not kept, a larger file not read.
  static constexpr size_t kMaxPoints = 4096;
  static constexpr size_t kMaxFileBytes = 256 * 1024;
  // Coordinates beyond this many reference units are no finger's.
  static constexpr float kMaxCoordinate = 100000.0f;

  long long seq = 0;  // counts the records of the level, from 0
  int level = 0;      // zero-based (written from 1)
  std::string content;
  std::vector<platform::Vector2> points;
  bool success = false;
  std::string reason;
  int stars = 0;
  std::string hash;

  std::string ToJson() const;
  // The record in `text`; nothing, with `error` saying what is wrong, for anything that is not
  // a well-formed record within the bounds above. Never throws.
  static std::optional<AttemptRecord> Parse(std::string_view text, std::string& error);
  // Reads and parses a record file; nothing, with `error`, when it cannot.
  static std::optional<AttemptRecord> Load(const std::filesystem::path& file, std::string& error);

  // The file of slot `slot` of `level` in the data folder's replays folder.
  static std::filesystem::path FileFor(int level, int slot);
  // Sixteen hex digits of FNV-1a over the files of the level (its prefab and its run), so a
  // record played on other content says so. "" when the level has no record in the table.
  static std::string ContentVersion(int level);
};

}  // namespace app
