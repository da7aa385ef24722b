// Attempt records: `play-level` keeps its accepted stroke in the data folder's replays (the last
// twenty of a level, in turn), and `inkblade replay FILE` plays one again: exit 0 when it ends
// as recorded, 3 with both hashes when not (the level's file changed), 2 for a file that is no
// record.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/AttemptRecord.h"
#include "platform/storage/Storage.h"
#include "support/BinaryRun.h"
#include "support/Harness.h"

namespace {

using app::AttemptRecord;
using nlohmann::json;
using testing_support::BinaryResult;
using testing_support::RunBinary;

// Each test runs the program's command line on the harness's data folder and checks the exit
// status, the JSON lines printed and the record files left in the replays folder.
class AttemptRecordsTest : public ::testing::Test {
 protected:
  // Begins with a blank because Play appends it directly to the stroke argument.
  std::string DataDir() const { return " --data-dir " + h.dataDir().string(); }
  BinaryResult Play(int level, const std::string& stroke) {
    return RunBinary("play-level --level " + std::to_string(level) + " --stroke " + stroke +
                     DataDir());
  }
  // Builds the path of a record file. The level counts from 1 as on the command line and the slot
  // from 0, so level 2, slot 0 gives level002-00.json.
  std::filesystem::path Slot(int level, int slot) const {
    char name[32];
    std::snprintf(name, sizeof name, "level%03d-%02d.json", level, slot);
    return h.dataDir() / "replays" / name;
  }
  // A file that can't be loaded fails the test with the loader's message but doesn't stop it: the
  // caller goes on with an empty record.
  AttemptRecord Read(const std::filesystem::path& file) {
    std::string error;
    auto record = AttemptRecord::Load(file, error);
    EXPECT_TRUE(record) << error;
    return record.value_or(AttemptRecord{});
  }

  testing_support::Harness h;
};

TEST_F(AttemptRecordsTest, APlayIsKeptWithItsVerdictAndReplaysToTheSameHash) {
  const BinaryResult played = Play(2, "hint");
  ASSERT_EQ(played.status, 0);
  ASSERT_EQ(played.lines.size(), 1u);
  const json& report = played.lines[0];
  const AttemptRecord record = Read(Slot(2, 0));
  // Level 2 on the command line and in the file name is 1 inside the record, which counts from 0,
  // as does the argument of ContentVersion below.
  EXPECT_EQ(record.level, 1);
  EXPECT_EQ(record.seq, 0);
  EXPECT_EQ(record.hash, report["hash"]);
  EXPECT_EQ(record.success, report["success"]);
  EXPECT_EQ(record.reason, report["reason"]);
  EXPECT_EQ(record.stars, report["stars"]);
  EXPECT_EQ(record.content, AttemptRecord::ContentVersion(1));
  EXPECT_GT(record.points.size(), 10u);

  const BinaryResult replayed = RunBinary("replay " + Slot(2, 0).string() + " --headless");
  EXPECT_EQ(replayed.status, 0);
  ASSERT_EQ(replayed.lines.size(), 1u);
  EXPECT_EQ(replayed.lines[0]["match"], true) << replayed.lines[0];
  EXPECT_EQ(replayed.lines[0]["hash"], record.hash);
  // A replay keeps no record of its own.
  EXPECT_FALSE(std::filesystem::exists(Slot(2, 1)));
}

TEST_F(AttemptRecordsTest, StrokesTurnedAwayAreNotKept) {
  ASSERT_EQ(Play(1, "stick").status, 0);  // a run: kept
  const auto file = (h.dataDir() / "short.json").string();
  // The two points lie less than 3 units apart. The temporary stream is closed at the end of this
  // statement, so the file is complete before the program reads it.
  std::ofstream(file) << "[[360, 830], [362, 832]]";
  // The status is 0 here as well, so only the missing second slot shows that the stroke was turned
  // away.
  ASSERT_EQ(Play(1, file).status, 0);  // too short: no run
  EXPECT_TRUE(std::filesystem::exists(Slot(1, 0)));
  EXPECT_FALSE(std::filesystem::exists(Slot(1, 1)));
}

TEST_F(AttemptRecordsTest, TheTwentyFirstRecordReplacesTheOldest) {
  // Twenty earlier attempts on disk; the next one goes into the slot of the oldest.
  AttemptRecord old;
  old.level = 0;
  old.content = "0000000000000000";
  old.points = {{1, 2}, {3, 4}};
  old.reason = "targets_left";
  old.hash = "0000000000000000";
  std::filesystem::create_directories(h.dataDir() / "replays");
  // Sequence numbers 0 to 19 fill slots 0 to 19. The next attempt gets number 20, which wraps
  // round to slot 0, while slot 1 has to keep its number 1.
  for (int seq = 0; seq < AttemptRecord::kKeptPerLevel; ++seq) {
    old.seq = seq;
    std::ofstream(Slot(1, seq)) << old.ToJson();
  }
  ASSERT_EQ(Play(1, "hint").status, 0);
  EXPECT_EQ(Read(Slot(1, 0)).seq, 20);
  // The prepared records say "targets_left", so "win" shows that the content was replaced along
  // with the number.
  EXPECT_EQ(Read(Slot(1, 0)).reason, "win");
  EXPECT_EQ(Read(Slot(1, 1)).seq, 1);
  int files = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(h.dataDir() / "replays"))
    ++files;
  // The number of files stays the same, so the new record took over a slot instead of being added.
  EXPECT_EQ(files, AttemptRecord::kKeptPerLevel);
}

// The record's level file, changed after it was made: the replay says so with both hashes.
TEST_F(AttemptRecordsTest, ARecordOfAChangedLevelFileEndsWithStatusThree) {
  ASSERT_EQ(Play(1, "hint").status, 0);
  const AttemptRecord record = Read(Slot(1, 0));
  const auto content = h.dataDir() / "content";
  // The change is made in a copy, given to the replay with --content, so the content that other
  // tests use stays as it is.
  std::filesystem::copy(INKBLADE_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  const auto levelFile = content / "levels" / "episode1" / "level_01.json";
  json level = json::parse(std::ifstream(levelFile));
  bool moved = false;
  // Moves the table by 0.05 along the first axis. The flag makes the test stop here if the level
  // has no child of that name, since an unchanged level would prove nothing.
  for (json& child : level["children"])
    if (child["name"] == "Table") {
      child["position"][0] = child["position"][0].get<double>() + 0.05;
      moved = true;
    }
  ASSERT_TRUE(moved);
  std::ofstream(levelFile) << level.dump(2);

  const BinaryResult replayed =
      RunBinary("replay " + Slot(1, 0).string() + " --headless --content " + content.string());
  EXPECT_EQ(replayed.status, 3);
  ASSERT_EQ(replayed.lines.size(), 1u);
  const json& line = replayed.lines[0];
  EXPECT_EQ(line["match"], false);
  EXPECT_EQ(line["recordedHash"], record.hash);
  EXPECT_NE(line["hash"], record.hash);
  EXPECT_EQ(line["recordedContent"], record.content);
  EXPECT_NE(line["content"], record.content);
}

TEST_F(AttemptRecordsTest, AFileThatIsNoRecordEndsWithStatusTwo) {
  const auto file = (h.dataDir() / "bad.json").string();
  std::ofstream(file) << R"({"format":"inkblade-attempt","version":1,"level":1})";
  // Four cases: a record with most of its fields missing, a file that doesn't exist, no file at
  // all and two files. The bare "replay" is wrapped in std::string because all elements of the
  // braced list must have one type.
  for (const std::string& args : {"replay " + file, "replay " + file + ".missing",
                                  std::string("replay"), "replay " + file + " " + file})
    EXPECT_EQ(RunBinary(args + " --headless").status, 2) << args;
}

}  // namespace
