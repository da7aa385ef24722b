#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/MainThread.h"
#include "platform/core/Settings.h"
#include "platform/storage/Storage.h"
#include "profile/PlayerData.h"
#include "support/Harness.h"
#include "support/ScopedEnv.h"

namespace {

using platform::DateTime;
using platform::Storage;
using testing_support::ScopedEnv;

// Reads a FlatBuffers table by hand (little-endian offsets and the vtable), so the file layout
// is checked without the generated reader.
class RawTable {
 public:
  RawTable(const std::vector<uint8_t>& buf, uint32_t table) : buf_(buf), table_(table) {
    vtable_ = static_cast<uint32_t>(static_cast<int64_t>(table) - I32(table));
    vtableSize_ = U16(vtable_);
  }
  static RawTable Root(const std::vector<uint8_t>& buf) { return RawTable(buf, U32(buf, 0)); }

  // The table-relative offset of a slot's value, 0 when the slot is absent.
  uint16_t SlotOffset(int slot) const {
    const uint32_t entry = 4 + 2 * static_cast<uint32_t>(slot);
    return entry + 2 <= vtableSize_ ? U16(vtable_ + entry) : 0;
  }
  bool Has(int slot) const { return SlotOffset(slot) != 0; }
  int SlotCount() const { return (vtableSize_ - 4) / 2; }

  template <class T>
  T Scalar(int slot) const {
    T v{};
    EXPECT_TRUE(Has(slot)) << "slot " << slot;
    if (Has(slot)) std::memcpy(&v, &buf_[table_ + SlotOffset(slot)], sizeof v);
    return v;
  }
  std::string String(int slot) const {
    const uint32_t at = Indirect(slot);
    return std::string(reinterpret_cast<const char*>(&buf_[at + 4]), U32(at));
  }
  uint32_t VectorLength(int slot) const { return U32(Indirect(slot)); }
  // The start of element i of a vector of `stride`-byte inline elements.
  uint32_t VectorElement(int slot, uint32_t i, uint32_t stride) const {
    return Indirect(slot) + 4 + i * stride;
  }
  RawTable TableInVector(int slot, uint32_t i) const {
    const uint32_t at = VectorElement(slot, i, 4);
    return RawTable(buf_, at + U32(at));
  }

  static uint32_t U32(const std::vector<uint8_t>& b, uint32_t at) {
    uint32_t v;
    std::memcpy(&v, &b[at], 4);
    return v;
  }
  uint32_t U32(uint32_t at) const { return U32(buf_, at); }
  int32_t I32(uint32_t at) const { return static_cast<int32_t>(U32(at)); }
  uint16_t U16(uint32_t at) const {
    uint16_t v;
    std::memcpy(&v, &buf_[at], 2);
    return v;
  }

 private:
  uint32_t Indirect(int slot) const {
    const uint32_t at = table_ + SlotOffset(slot);
    return at + U32(at);
  }

  const std::vector<uint8_t>& buf_;
  uint32_t table_;
  uint32_t vtable_ = 0;
  uint16_t vtableSize_ = 0;
};

template <class T>
T Read(const std::vector<uint8_t>& buf, uint32_t at) {
  T v;
  std::memcpy(&v, &buf[at], sizeof v);
  return v;
}

class SaveFileTest : public ::testing::Test {
 protected:
  PlayerData& profile() { return PlayerData::Instance(); }
  std::string savePath() const { return (harness.dataDir() / "udde").string(); }
  std::vector<uint8_t> FileBytes() const { return *Storage::ReadAllBytes(savePath()); }
  std::vector<uint8_t> Unscrambled() {
    auto bytes = FileBytes();
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= profile().key[i % 32];
    return bytes;
  }
  // Writes a save file built by `fill` on a fresh builder (scrambled with the profile key).
  template <class Fill>
  void WriteFile(Fill fill) {
    flatbuffers::FlatBufferBuilder fbb;
    fbb.Finish(fill(fbb));
    std::vector<uint8_t> bytes(fbb.GetBufferPointer(), fbb.GetBufferPointer() + fbb.GetSize());
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= profile().key[i % 32];
    Storage::WriteAllBytes(savePath(), bytes);
  }
  // A profile where every stored field differs from its schema default.
  void FillEveryField() {
    auto& p = profile();
    p.Muid = "ABCDEFGHIJ0123456789K";
    p.gold = 123456;
    p.InkSize = 77;
    p.SelectedSkin = 2;
    p.SelectedBg = 3;
    p.DailyBonusTime = 4444;
    p.DailyBonusStep = 5;
    p.LastOpenStage = 41;
    p.IsPush = true;
    p.IsBgm = false;
    p.IsSfx = true;
    p.hasPackageMotion = true;
    p.Language = SystemLanguage::ChineseTraditional;
    p.lastVipShow = DateTime::FromCivil(2026, 1, 2, 3, 4, 5);
    p.lastVipReward = DateTime::FromCivil(2026, 2, 3);
    p.lastDailyReward = DateTime::FromCivil(2026, 3, 4);
    p.lastDailyRewardx2 = DateTime::FromCivil(2026, 4, 5);
    p.lastDailyRewardCount = 6;
    p.lastDailyHint = DateTime::FromCivil(2026, 5, 6, 7, 8, 9);
    p.lastDailyHintSale = DateTime::FromCivil(2026, 6, 7);
    p.lastShop200 = DateTime::FromCivil(2026, 7, 8, 23, 59, 59);
    p.afterFirstGold = 2;
    p.inventory = {{"SHOP801", 1}, {"Hint", 0}, {"SHOP805", 1}, {"AD_SHOP804", 2}};
    p.levelStarDataList = {{7, 5, true, false, true}, {0, -128, false, true, false}};
    p.weaponList.clear();
    p.SetWeapon(7, std::vector<platform::Vector2>{{1.5f, -2.0f}, {3.25f, 4.0f}}, 12.5f);
    p.SetWeapon(2, std::vector<platform::Vector2>{{-0.5f, 100.0f}}, 3.0f);
  }

  testing_support::Harness harness;
};

// Every slot sits where the format puts it; defaults and slots 22/23 take no room; the bytes
// on disk are the buffer XOR the repeating key.
TEST_F(SaveFileTest, FileLayoutDecodesByHand) {
  FillEveryField();
  profile().Save();
  const auto raw = FileBytes();
  const auto buf = Unscrambled();
  ASSERT_GT(buf.size(), 64u);
  EXPECT_NE(raw, buf);
  // No size prefix: the first word is the root table's offset, not the length of the rest.
  EXPECT_NE(RawTable::U32(buf, 0), buf.size() - 4);
  const RawTable t = RawTable::Root(buf);
  EXPECT_EQ(t.String(0), "ABCDEFGHIJ0123456789K");
  EXPECT_EQ(t.Scalar<uint32_t>(1), 123456u);
  EXPECT_EQ(t.Scalar<uint8_t>(2), 77);
  EXPECT_EQ(t.Scalar<int32_t>(3), 2);
  EXPECT_EQ(t.Scalar<int32_t>(4), 3);
  EXPECT_EQ(t.Scalar<int64_t>(5), 4444);
  EXPECT_EQ(t.Scalar<uint8_t>(6), 5);
  EXPECT_EQ(t.Scalar<int32_t>(7), 41);
  ASSERT_EQ(t.VectorLength(8), 4u);
  const char* ids[] = {"SHOP801", "Hint", "SHOP805", "AD_SHOP804"};
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(t.TableInVector(8, i).String(0), ids[i]);
  EXPECT_EQ(t.TableInVector(8, 3).Scalar<int32_t>(1), 2);
  EXPECT_FALSE(t.TableInVector(8, 1).Has(1)) << "a count of 0 is the default";
  EXPECT_EQ(t.Scalar<uint8_t>(9), 1);
  EXPECT_FALSE(t.Has(10)) << "IsBgm false is the default";
  EXPECT_EQ(t.Scalar<uint8_t>(11), 1);
  EXPECT_EQ(t.Scalar<int32_t>(12), 1);
  EXPECT_EQ(t.String(13), "ChineseTraditional");
  EXPECT_EQ(t.Scalar<int64_t>(14), DateTime::FromCivil(2026, 1, 2, 3, 4, 5).ticks);
  EXPECT_EQ(t.Scalar<int64_t>(15), DateTime::FromCivil(2026, 2, 3).ticks);
  EXPECT_EQ(t.Scalar<int64_t>(16), DateTime::FromCivil(2026, 3, 4).ticks);
  EXPECT_EQ(t.Scalar<uint8_t>(17), 6);
  EXPECT_EQ(t.Scalar<int64_t>(18), DateTime::FromCivil(2026, 5, 6, 7, 8, 9).ticks);
  EXPECT_EQ(t.Scalar<int64_t>(19), DateTime::FromCivil(2026, 6, 7).ticks);
  EXPECT_EQ(t.Scalar<uint8_t>(20), 2);
  ASSERT_EQ(t.VectorLength(21), 2u);
  const uint32_t s0 = t.VectorElement(21, 0, 8);
  EXPECT_EQ(s0 % 4, 0u) << "LevelStarData is 4-aligned";
  EXPECT_EQ(Read<int32_t>(buf, s0), 7);
  EXPECT_EQ(Read<int8_t>(buf, s0 + 4), 5);
  EXPECT_EQ(Read<uint8_t>(buf, s0 + 5), 1);  // IsTotalFirst
  EXPECT_EQ(Read<uint8_t>(buf, s0 + 6), 0);  // IsClearFirst
  EXPECT_EQ(Read<uint8_t>(buf, s0 + 7), 1);  // IsStartFirst
  const uint32_t s1 = t.VectorElement(21, 1, 8);
  EXPECT_EQ(Read<int32_t>(buf, s1), 0);
  EXPECT_EQ(Read<int8_t>(buf, s1 + 4), -128);
  EXPECT_EQ(Read<uint8_t>(buf, s1 + 6), 1);
  EXPECT_FALSE(t.Has(22));
  EXPECT_FALSE(t.Has(23));
  EXPECT_EQ(t.Scalar<int64_t>(24), DateTime::FromCivil(2026, 7, 8, 23, 59, 59).ticks);
  EXPECT_EQ(t.Scalar<int64_t>(25), DateTime::FromCivil(2026, 4, 5).ticks);
  EXPECT_EQ(t.Scalar<uint8_t>(26), 1);
  ASSERT_EQ(t.VectorLength(27), 2u);
  const RawTable w0 = t.TableInVector(27, 0);
  EXPECT_EQ(w0.Scalar<int32_t>(0), 7);
  EXPECT_EQ(w0.Scalar<float>(2), 12.5f);
  ASSERT_EQ(w0.VectorLength(1), 2u);
  EXPECT_EQ(Read<float>(buf, w0.VectorElement(1, 1, 8)), 3.25f);
  EXPECT_EQ(Read<float>(buf, w0.VectorElement(1, 1, 8) + 4), 4.0f);
  const RawTable w1 = t.TableInVector(27, 1);
  EXPECT_EQ(w1.Scalar<int32_t>(0), 2);
  EXPECT_EQ(Read<float>(buf, w1.VectorElement(1, 0, 8) + 4), 100.0f);
  EXPECT_LE(t.SlotCount(), 28);
}

// Fields equal to their schema default are left out and still come back as they were.
TEST_F(SaveFileTest, DefaultValuedFieldsAreAbsentAndRoundTrip) {
  auto& p = profile();
  p.Init();
  p.InkSize = 50;
  p.DailyBonusTime = -1;
  p.gold = 0;
  p.IsPush = p.IsBgm = p.IsSfx = false;
  p.lastVipShow = DateTime(0);
  p.Save();
  const auto buf = Unscrambled();
  const RawTable t = RawTable::Root(buf);
  for (int slot : {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 22, 23, 24, 25, 26})
    EXPECT_FALSE(t.Has(slot)) << "slot " << slot;
  EXPECT_TRUE(t.Has(0));
  EXPECT_TRUE(t.Has(12));

  const std::string before = p.ToString();
  PlayerData::ResetForTest();
  ASSERT_EQ(PlayerData::Instance().Load(), PlayerData::LoadOutcome::Loaded);
  auto& q = PlayerData::Instance();
  EXPECT_EQ(q.InkSize, 50);
  EXPECT_EQ(q.DailyBonusTime, -1);
  EXPECT_EQ(q.gold, 0u);
  EXPECT_FALSE(q.IsPush || q.IsBgm || q.IsSfx);
  EXPECT_EQ(q.lastVipShow, DateTime(0));
  EXPECT_EQ(q.ToString(), before);
}

// Everything stored comes back: scalars, dates, inventory order, stars and strokes; and the
// cloud path (SaveToByte, LoadFromByte) leaves the profile as it was.
TEST_F(SaveFileTest, FullProfileRoundTripsThroughFileAndBytes) {
  FillEveryField();
  auto& p = profile();
  const std::string text = p.ToString();
  const auto inventory = p.inventory;
  const auto stars = p.levelStarDataList;
  const auto bytes = p.SaveToByte();
  EXPECT_EQ(bytes, FileBytes());

  PlayerData::ResetForTest();
  auto& q = PlayerData::Instance();
  ASSERT_EQ(q.Load(), PlayerData::LoadOutcome::Loaded);
  EXPECT_EQ(q.ToString(), text);
  EXPECT_EQ(q.inventory, inventory);
  EXPECT_EQ(q.inventory[q.SelectedSkin].Id, "SHOP805");
  EXPECT_EQ(q.levelStarDataList, stars);
  ASSERT_EQ(q.weaponList.size(), 2u);
  EXPECT_EQ(q.GetWeapon(7)->path, (std::vector<QRN::Vec2T>{{1.5f, -2.0f}, {3.25f, 4.0f}}));
  EXPECT_EQ(q.GetWeapon(7)->ink_size, 12.5f);
  EXPECT_EQ(q.GetWeapon(2)->path.size(), 1u);

  // Cloud load into a changed profile brings the saved one back, file included.
  q.gold = 1;
  q.inventory.emplace_back("X", 9);
  Storage::Delete(savePath());
  EXPECT_TRUE(q.LoadFromByte(bytes));
  EXPECT_EQ(q.ToString(), text);
  EXPECT_EQ(FileBytes(), bytes);
}

// The language is matched by name ignoring case; an unknown or missing name gives the device
// language.
TEST_F(SaveFileTest, LanguageNameMatchesIgnoringCase) {
  ScopedEnv locale("LC_ALL", "ja_JP.UTF-8");
  struct Case {
    const char* stored;  // nullptr: absent
    SystemLanguage expected;
  } cases[] = {
      {"korean", SystemLanguage::Korean},
      {"CHINESESIMPLIFIED", SystemLanguage::ChineseSimplified},
      {"English", SystemLanguage::English},
      {"Klingon", SystemLanguage::Japanese},
      {"", SystemLanguage::Japanese},
      {nullptr, SystemLanguage::Japanese},
  };
  for (const auto& c : cases) {
    WriteFile([&](flatbuffers::FlatBufferBuilder& fbb) {
      const auto language =
          c.stored ? fbb.CreateString(c.stored) : flatbuffers::Offset<flatbuffers::String>();
      QRN::PlayerDataFBBuilder b(fbb);
      b.add_ver(1);
      if (c.stored) b.add_language(language);
      return b.Finish();
    });
    ASSERT_EQ(profile().Load(), PlayerData::LoadOutcome::Loaded);
    EXPECT_EQ(profile().Language, c.expected) << (c.stored ? c.stored : "(absent)");
  }
}

// A first-generation file (no version) loads with the switches on, a new id and the device
// language, and is rewritten at version 1 at once.
TEST_F(SaveFileTest, FirstGenerationFileIsMigratedAndRewritten) {
  ScopedEnv locale("LC_ALL", "ko_KR.UTF-8");
  WriteFile([](flatbuffers::FlatBufferBuilder& fbb) {
    const auto muid = fbb.CreateString("OLD-ID");
    const auto language = fbb.CreateString("French");
    std::vector<flatbuffers::Offset<QRN::InventoryData>> items{
        QRN::CreateInventoryData(fbb, fbb.CreateString("SHOP801"), 1),
        QRN::CreateInventoryData(fbb, fbb.CreateString("Hint"), 7)};
    const auto inventory = fbb.CreateVector(items);
    QRN::PlayerDataFBBuilder b(fbb);
    b.add_muid(muid);
    b.add_gold(900);
    b.add_language(language);
    b.add_inventory(inventory);
    return b.Finish();
  });
  auto& p = profile();
  ASSERT_EQ(p.Load(), PlayerData::LoadOutcome::Loaded);
  EXPECT_TRUE(p.IsPush && p.IsBgm && p.IsSfx);
  EXPECT_EQ(p.Muid.size(), 21u);
  EXPECT_NE(p.Muid, "OLD-ID");
  EXPECT_EQ(p.Language, SystemLanguage::Korean);
  EXPECT_EQ(p.gold, 900u);
  EXPECT_EQ(p.inventory[1], (InventoryItem{"Hint", 7}));

  const auto buf = Unscrambled();
  const RawTable t = RawTable::Root(buf);
  EXPECT_EQ(t.Scalar<int32_t>(12), 1);
  EXPECT_EQ(t.String(0), p.Muid);
  EXPECT_EQ(t.String(13), "Korean");
}

// Dates at tick 0 are left out and read back as tick 0; other dates keep every tick.
TEST_F(SaveFileTest, DatesKeepTheirTicks) {
  auto& p = profile();
  p.Init();
  const DateTime stamp(DateTime::FromCivil(2026, 12, 23, 10, 0, 0).ticks + 1);
  p.lastDailyReward = DateTime(0);
  p.lastShop200 = stamp;
  p.Save();
  const auto buf = Unscrambled();
  EXPECT_FALSE(RawTable::Root(buf).Has(16));
  PlayerData::ResetForTest();
  ASSERT_EQ(PlayerData::Instance().Load(), PlayerData::LoadOutcome::Loaded);
  EXPECT_EQ(PlayerData::Instance().lastDailyReward, DateTime(0));
  EXPECT_EQ(PlayerData::Instance().lastShop200, stamp);
}

// Damaged files are refused before any field is read and moved aside with their bytes intact;
// the profile then comes from the backup written when the file last verified, and only without
// one is it a new profile.
TEST_F(SaveFileTest, DamagedFilesAreMovedAsideAndTheBackupLoads) {
  profile().Init();
  profile().gold = 777;
  profile().Save();
  PlayerData::ResetForTest();
  ASSERT_EQ(profile().Load(), PlayerData::LoadOutcome::Loaded);  // verifies: becomes the backup
  const auto good = FileBytes();
  ASSERT_EQ(Storage::ReadAllBytes(PlayerData::BackupPath()), good);

  std::vector<std::vector<uint8_t>> damaged{
      {},
      std::vector<uint8_t>(good.begin(), good.begin() + 3),
      std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2),
      std::vector<uint8_t>(64, 0xAB),
  };
  // A root offset pointing past the end.
  auto farRoot = good;
  farRoot[2] ^= 0x40;
  damaged.push_back(farRoot);

  for (size_t i = 0; i < damaged.size(); ++i) {
    platform::Clock::SetCurrent(std::make_unique<platform::FakeClock>(
        DateTime::FromCivil(2026, 3, 4, 5, 6, static_cast<int>(i))));
    Storage::WriteAllBytes(savePath(), damaged[i]);
    PlayerData::ResetForTest();
    profile().gold = 5;
    EXPECT_EQ(profile().Load(), PlayerData::LoadOutcome::Loaded) << "case " << i;
    EXPECT_EQ(profile().gold, 777u) << "case " << i;
    EXPECT_EQ(FileBytes(), good) << "case " << i << ": the backup is saved back";
    const auto aside = harness.dataDir() / ("udde.bad-20260304-05060" + std::to_string(i));
    EXPECT_EQ(Storage::ReadAllBytes(aside), damaged[i]) << "case " << i;
  }

  // Without a backup (and no copy aside that verifies) the next start is a new profile, and the
  // damaged bytes are still on disk.
  for (const auto& entry : std::filesystem::directory_iterator(harness.dataDir()))
    std::filesystem::remove(entry.path());
  Storage::WriteAllBytes(savePath(), damaged[1]);
  PlayerData::ResetForTest();
  profile().Init();
  EXPECT_EQ(profile().gold, 30u);
  EXPECT_EQ(Storage::AsideCopies(savePath()).size(), 1u);
  EXPECT_EQ(Storage::ReadAllBytes(Storage::AsideCopies(savePath()).front()), damaged[1]);
  platform::Clock::SetCurrent(std::make_unique<platform::SystemClock>());
}

// A save file that exists but cannot be read is no missing file: it is kept, the session plays
// a profile in memory, and the player is told once.
TEST_F(SaveFileTest, AnUnreadableSaveIsKeptAndNotOverwritten) {
  std::filesystem::create_directory(savePath());
  std::vector<std::string> told;
  PlayerData::onSaveFailed.Add([&](const std::string& why) { told.push_back(why); });
  std::string logged;
  platform::Debug::SetListener(
      [&](platform::Debug::Level, std::string_view line) { logged += std::string(line) + "\n"; });
  EXPECT_EQ(profile().Load(), PlayerData::LoadOutcome::Unreadable);
  profile().Init();  // the outcome is kept: Init does not try to replace the file
  platform::Debug::SetListener(nullptr);
  EXPECT_NE(logged.find("it is a folder"), std::string::npos) << logged;
  EXPECT_EQ(logged.find("no save file"), std::string::npos) << logged;
  EXPECT_TRUE(profile().initComplete);
  EXPECT_EQ(profile().gold, 30u);
  profile().gold = 99;
  EXPECT_FALSE(profile().Save());
  EXPECT_FALSE(profile().Save());
  EXPECT_TRUE(std::filesystem::is_directory(savePath()));
  EXPECT_EQ(told.size(), 1u) << "told once per session";
  EXPECT_EQ(profile().gold, 99u) << "play goes on in memory";
}

// Positions read from a file are checked before anything indexes with them.
TEST_F(SaveFileTest, OutOfRangePositionsFallBackToZero) {
  WriteFile([](flatbuffers::FlatBufferBuilder& fbb) {
    std::vector<flatbuffers::Offset<QRN::InventoryData>> items{
        QRN::CreateInventoryData(fbb, fbb.CreateString("SHOP801"), 1)};
    const auto inventory = fbb.CreateVector(items);
    QRN::PlayerDataFBBuilder b(fbb);
    b.add_ver(1);
    b.add_inventory(inventory);
    b.add_selected_skin(5);
    b.add_last_daily_reward_count(9);
    return b.Finish();
  });
  ASSERT_EQ(profile().Load(), PlayerData::LoadOutcome::Loaded);
  EXPECT_EQ(profile().SelectedSkin, 0);
  EXPECT_EQ(profile().lastDailyRewardCount, 0);
}

// A failed save keeps the old profile loadable and is reported by the result, once to the
// player; Init with a failing disk still completes, so it makes one player id, not one per call.
TEST_F(SaveFileTest, FailedSavesKeepTheOldProfileAndAreToldOnce) {
  auto& p = profile();
  p.Init();
  p.gold = 100;
  ASSERT_TRUE(p.Save());
  int told = 0;
  PlayerData::onSaveFailed.Add([&](const std::string&) { ++told; });
  p.gold = 200;
  Storage::FailNextRenameForTest();
  EXPECT_FALSE(p.Save());
  Storage::FailNextRenameForTest();
  EXPECT_FALSE(p.Save());
  EXPECT_EQ(told, 1);
  PlayerData::ResetForTest();
  ASSERT_EQ(PlayerData::Instance().Load(), PlayerData::LoadOutcome::Loaded);
  EXPECT_EQ(PlayerData::Instance().gold, 100u);
  for (const auto& entry : std::filesystem::directory_iterator(harness.dataDir()))
    EXPECT_TRUE(entry.path().filename() == "udde" || entry.path().filename() == "udde.bak")
        << "no temporary file is left behind: " << entry.path();

  // A new profile whose first save fails.
  std::filesystem::remove(savePath());
  std::filesystem::remove(PlayerData::BackupPath());
  PlayerData::ResetForTest();
  Storage::FailNextRenameForTest();
  PlayerData::Instance().Init();
  const std::string muid = PlayerData::Instance().Muid;
  EXPECT_TRUE(PlayerData::Instance().initComplete);
  EXPECT_TRUE(PlayerData::Instance().saveFailed());
  PlayerData::Instance().Init();
  EXPECT_EQ(PlayerData::Instance().Muid, muid);
}

// Inside a frame the saves wait for its end: one write of the last state, off the main thread; a
// failed write reaches the log and the player on the main thread once, and the game's end waits
// for what is queued.
TEST_F(SaveFileTest, SavesInAFrameAreOneWriteAtItsEndAndFailuresAreStillTold) {
  auto& p = profile();
  p.Init();
  int writes = 0;
  Storage::SetWriteHookForTest([&](platform::WriteStep step, const std::filesystem::path& target) {
    if (step == platform::WriteStep::Renamed && target.filename() == "udde") ++writes;
    return 0;
  });
  platform::MainThread::Post([&] {
    for (uint32_t gold : {10u, 20u, 30u}) {
      p.gold = gold;
      EXPECT_TRUE(p.Save());
    }
  });
  harness.RunFrame();
  Storage::WaitForWrites();
  EXPECT_EQ(writes, 1);
  PlayerData::ResetForTest();
  ASSERT_EQ(PlayerData::Instance().Load(), PlayerData::LoadOutcome::Loaded);
  EXPECT_EQ(PlayerData::Instance().gold, 30u);

  auto& q = PlayerData::Instance();
  int told = 0;
  std::vector<std::string> errors;
  PlayerData::onSaveFailed.Add([&](const std::string&) { ++told; });
  platform::Debug::SetListener([&](platform::Debug::Level level, std::string_view line) {
    if (level == platform::Debug::Level::Error) errors.emplace_back(line);
  });
  for (int frame = 0; frame < 2; ++frame) {
    platform::MainThread::Post([&] {
      q.gold += 5;
      Storage::FailNextRenameForTest();
      EXPECT_TRUE(q.Save()) << "the outcome is not known inside the frame";
    });
    harness.RunFrame();
    Storage::WaitForWrites();
  }
  platform::Debug::SetListener(nullptr);
  Storage::SetWriteHookForTest(nullptr);
  EXPECT_TRUE(q.saveFailed());
  EXPECT_EQ(told, 1);
  EXPECT_EQ(errors.size(), 2u);
  // The next frame's save succeeds and the file holds the progress kept in memory.
  platform::MainThread::Post([&] { q.Save(); });
  harness.RunFrame();
  Storage::WaitForWrites();
  PlayerData::ResetForTest();
  ASSERT_EQ(PlayerData::Instance().Load(), PlayerData::LoadOutcome::Loaded);
  EXPECT_EQ(PlayerData::Instance().gold, 40u);
}

// Cloud bytes that cannot be read leave the local file and the profile as they were.
TEST_F(SaveFileTest, UnreadableCloudBytesChangeNothing) {
  auto& p = profile();
  p.Init();
  const auto before = FileBytes();
  const std::string text = p.ToString();
  const std::vector<uint8_t> junk{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_FALSE(p.LoadFromByte(junk));
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(p.ToString(), text);
}

// A file is read only with the key it was written with. A wrong key never costs the file: it is
// moved aside, and once the right key is back the profile loads again. Without a valid key
// nothing is read or written.
TEST_F(SaveFileTest, AWrongKeyNeverDestroysTheSave) {
  auto& p = profile();
  p.Init();
  p.gold = 4321;
  ASSERT_TRUE(p.Save());
  const auto before = FileBytes();
  const std::string rightKey = platform::Settings::GetString("save_key");

  platform::Settings::Set("save_key", std::string(64, '7'));
  PlayerData::ResetForTest();
  PlayerData::Instance().Init();
  EXPECT_EQ(PlayerData::Instance().gold, 30u) << "another key's file reads as damaged";
  PlayerData::Instance().gold = 55;
  ASSERT_TRUE(PlayerData::Instance().Save());
  // A second start under the wrong key makes that key's save the backup.
  PlayerData::ResetForTest();
  PlayerData::Instance().Init();
  EXPECT_EQ(PlayerData::Instance().gold, 55u);

  platform::Settings::Set("save_key", rightKey);
  PlayerData::ResetForTest();
  PlayerData::Instance().Init();
  EXPECT_EQ(PlayerData::Instance().gold, 4321u);
  EXPECT_EQ(FileBytes(), before);

  for (const char* bad :
       {"", "12", "zz00000000000000000000000000000000000000000000000000000000000000"}) {
    platform::Settings::Set("save_key", bad);
    PlayerData::ResetForTest();
    EXPECT_EQ(PlayerData::Instance().Load(), PlayerData::LoadOutcome::Unreadable) << bad;
    EXPECT_NO_THROW(PlayerData::Instance().Init()) << bad;
    EXPECT_FALSE(PlayerData::Instance().Save()) << bad;
    EXPECT_EQ(FileBytes(), before) << bad;
  }
}

}  // namespace
