/*
 * Turns a played attempt into JSON text and back, names the file it lives in and fingerprints the
 * level content it was played on. AttemptRecorder fills a record, and its writer job calls ToJson;
 * Load reads a file and hands the bytes to Parse, which the recorder also calls directly to find
 * the next record number. Parse accepts a document only when every field passes its check, so a
 * caller gets a whole record or an error text. Levels count from 0 in memory and from 1 in files
 * and file names.
 */
#include "app/AttemptRecord.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/assets/AssetStore.h"
#include "platform/core/JsonText.h"
#include "platform/storage/Storage.h"
#include "play/LevelData.h"

namespace app {

namespace {

// Uppercase digits are refused, matching the lowercase %016llx that ContentVersion prints.
bool IsHex16(const nlohmann::json& value) {
  if (!value.is_string()) return false;
  const auto& s = value.get_ref<const std::string&>();
  if (s.size() != 16) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// The verdicts a run can end with (the autoplay's report names them the same).
bool IsRunReason(const std::string& reason) {
  // A reason that AttemptRecorder writes must be listed here, or Parse refuses the record and the
  // recorder's scan for the next number skips it.
  for (const char* known :
       {"win", "killed", "protected_destroyed", "protected_item_hit", "targets_left"})
    if (reason == known) return true;
  return false;
}

// FNV-1a step: xor the byte in first, then multiply, wrapping modulo 2^64. The hash carries over
// between calls, so several pieces chain into one value.
void AddBytes(uint64_t& hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
}

}  // namespace

std::string AttemptRecord::ToJson() const {
  nlohmann::ordered_json doc;
  doc["format"] = kFormat;
  doc["version"] = kVersion;
  doc["seq"] = seq;
  doc["level"] = level + 1;
  doc["content"] = content;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  // Floats widen to doubles exactly, and the shortest text of the double reads back to it.
  for (const auto& p : points) list.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
  doc["points"] = std::move(list);
  doc["success"] = success;
  doc["reason"] = reason;
  doc["stars"] = stars;
  doc["hash"] = hash;
  return doc.dump() + "\n";
}

std::optional<AttemptRecord> AttemptRecord::Parse(std::string_view text, std::string& error) {
  // Checked before parsing, so an oversized text costs no JSON work.
  if (text.size() > kMaxFileBytes) {
    error = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
    return std::nullopt;
  }
  std::string why;
  const auto parsed = platform::ParseJson(text, "the record", why);
  if (!parsed) {
    error = why;
    return std::nullopt;
  }
  const nlohmann::json& doc = *parsed;
  auto fail = [&](const std::string& what) {
    error = what;
    return std::nullopt;
  };
  // Must come first: value() on a JSON value that is not an object throws.
  if (!doc.is_object()) return fail("not a JSON object");
  if (doc.value("format", nlohmann::json()) != kFormat) return fail("not an attempt record");
  const auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer() || *version != kVersion)
    return fail("not a record of version " + std::to_string(kVersion));
  AttemptRecord r;
  // Gives the number only if it is a JSON integer within lo to hi; 3.0 or "3" fails. An unsigned
  // value above the long long range turns negative in get and falls below lo, which is 0 or 1
  // here.
  const auto integer = [&](const char* key, long long lo, long long hi, long long& out) {
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_number_integer()) return false;
    const long long v = it->get<long long>();
    if (v < lo || v > hi) return false;
    out = v;
    return true;
  };
  long long level = 0, stars = 0;
  if (!integer("seq", 0, 1LL << 53, r.seq)) return fail("\"seq\" is not a count");
  if (!integer("level", 1, 100000, level)) return fail("\"level\" is not a level number");
  if (!integer("stars", 0, 3, stars)) return fail("\"stars\" is not 0 to 3");
  r.level = static_cast<int>(level - 1);
  r.stars = static_cast<int>(stars);
  // Both hex checks also prove the keys exist, which the const doc["..."] reads below rely on.
  if (!IsHex16(doc.value("content", nlohmann::json())))
    return fail("\"content\" is not 16 hex digits");
  if (!IsHex16(doc.value("hash", nlohmann::json()))) return fail("\"hash\" is not 16 hex digits");
  r.content = doc["content"].get<std::string>();
  r.hash = doc["hash"].get<std::string>();
  const auto success = doc.find("success");
  if (success == doc.end() || !success->is_boolean()) return fail("\"success\" is not true/false");
  r.success = success->get<bool>();
  const auto reason = doc.find("reason");
  if (reason == doc.end() || !reason->is_string() || !IsRunReason(reason->get<std::string>()))
    return fail("\"reason\" is not a verdict of a run");
  r.reason = reason->get<std::string>();
  // "win" goes with true and the other reasons with false, so a record cannot contradict itself.
  if (r.success != (r.reason == "win")) return fail("\"success\" and \"reason\" disagree");
  const auto points = doc.find("points");
  if (points == doc.end() || !points->is_array() || points->size() < 2 ||
      points->size() > kMaxPoints)
    return fail("\"points\" is not a list of 2 to " + std::to_string(kMaxPoints) + " points");
  r.points.reserve(points->size());
  for (size_t i = 0; i < points->size(); ++i) {
    const auto& p = (*points)[i];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
      return fail("point " + std::to_string(i) + " is not an [x, y] pair of numbers");
    const double x = p[0].get<double>(), y = p[1].get<double>();
    // Tested as doubles, before the narrowing to float below.
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kMaxCoordinate ||
        std::fabs(y) > kMaxCoordinate)
      return fail("point " + std::to_string(i) + " lies off any screen");
    r.points.emplace_back(static_cast<float>(x), static_cast<float>(y));
  }
  return r;
}

std::optional<AttemptRecord> AttemptRecord::Load(const std::filesystem::path& file,
                                                 std::string& error) {
  const auto read = platform::Storage::Read(file);
  if (!read.ok()) {
    error = "cannot read " + file.string() + ": " + (read.absent() ? "no such file" : read.reason);
    return std::nullopt;
  }
  std::string why;
  auto record = Parse(
      std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()), why);
  // Parse knows nothing of files, so the path is put in front of its message here.
  if (!record) error = file.string() + ": " + why;
  return record;
}

std::filesystem::path AttemptRecord::FileFor(int level, int slot) {
  char name[48];
  // Level 0, slot 3 gives "level001-03.json". The recorder passes seq % kKeptPerLevel as the slot,
  // so record 23 replaces record 3.
  std::snprintf(name, sizeof name, "level%03d-%02d.json", level + 1, slot);
  return platform::Storage::persistentDataPath() / kFolder / name;
}

std::string AttemptRecord::ContentVersion(int level) {
  const auto table = LevelData::Load();
  const Level* record = table->Find(level);
  // The recorder keeps no record whose content is empty.
  if (!record) return "";
  uint64_t hash = 14695981039346656037ull;
  auto& store = platform::AssetStore::Instance();
  // The order is part of the hash: prefab, then timeline, each as address and then file bytes.
  // Changing it would change the version of unchanged content.
  for (const auto* ref : {&record->levelPrefab, &record->timeline}) {
    const std::string& address = ref->address();
    AddBytes(hash, address.data(), address.size());
    const auto file = store.Resolve(address);
    const auto bytes = file ? platform::Storage::ReadAllBytes(*file) : std::nullopt;
    // An unreadable file adds a marker of eight bytes, the zero and seven letters, so it is not
    // hashed like an empty file, which adds nothing.
    if (bytes)
      AddBytes(hash, bytes->data(), bytes->size());
    else
      AddBytes(hash, "\0missing", 8);
  }
  // Sixteen digits and the terminator; zero padding keeps small hashes at the length IsHex16
  // demands.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

}  // namespace app
