/*
 * Keeps the player's profile in memory and moves it to and from one scrambled FlatBuffers file.
 * Init loads the shop catalogue and then the save, falling back to the backup, to copies moved
 * aside and finally to a new profile. Changes are made in memory and reach the disk through Save,
 * which may put the write off to the end of a batch or frame. When the key is bad or the file on
 * disk cannot be dealt with, saving is blocked for the session so that file survives.
 */
#include "profile/PlayerData.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/assets/AssetStore.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/RandomId.h"
#include "platform/core/Settings.h"
#include "platform/core/StaticReset.h"
#include "platform/storage/Storage.h"
#include "profile/AccessibilitySettings.h"
#include "profile/GoldUpdater.h"

platform::Event<> PlayerData::onInit;
platform::Event<> PlayerData::onSkinChange;
platform::Event<const std::string&> PlayerData::onSaveFailed;

namespace {

constexpr const char* kMuidAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr size_t kMuidLength = 21;
// The daily reward calendar has seven cells, 0 to 6.
constexpr uint8_t kCalendarDays = 7;

// A function-local static is built on first use, so the holder is ready for a caller that runs
// during static initialisation.
std::unique_ptr<PlayerData>& Holder() {
  static std::unique_ptr<PlayerData> instance;
  return instance;
}

void ResetPlayerData() {
  Holder().reset();
  PlayerData::onInit.Clear();
  PlayerData::onSkinChange.Clear();
  PlayerData::onStageChanged.Clear();
  PlayerData::onSaveFailed.Clear();
}
PLATFORM_STATIC_RESET(ResetPlayerData);

std::string GenerateMuid() { return platform::RandomId::Generate(kMuidLength, kMuidAlphabet); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The 32 key bytes from the "save_key" setting (64 hexadecimal digits).
bool ReadKey(std::array<uint8_t, 32>& key) {
  std::string text;
  try {
    text = platform::Settings::GetString("save_key");
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("save file key: ") + e.what());
    return false;
  }
  // The length is checked first, so the loop can read two digits for each key byte without running
  // past the text.
  if (text.size() != key.size() * 2) {
    platform::Debug::LogError(
        "save file key: setting 'save_key' must be 64 hexadecimal digits; the profile will not "
        "be read or written");
    return false;
  }
  for (size_t i = 0; i < key.size(); ++i) {
    const int hi = HexDigit(text[2 * i]);
    const int lo = HexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) {
      platform::Debug::LogError(
          "save file key: setting 'save_key' must be 64 hexadecimal digits; the profile will not "
          "be read or written");
      return false;
    }
    // Two digits make one byte, high digit first: "1f" gives 1 * 16 + 15 = 31. A bad digit further
    // on leaves the key half filled, so the key may be used only when this function returned true.
    key[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return true;
}

// XOR with the repeating key, in place, a word at a time; its own inverse.
void Scramble(std::span<uint8_t> bytes, const std::array<uint8_t, 32>& key) {
  // Copying through memcpy avoids unaligned access, and byte order does not matter because key and
  // data are loaded the same way.
  uint64_t words[4];
  std::memcpy(words, key.data(), sizeof words);
  size_t i = 0;
  for (; i + 32 <= bytes.size(); i += 32)
    for (int w = 0; w < 4; ++w) {
      uint64_t v;
      std::memcpy(&v, bytes.data() + i + 8 * w, 8);
      v ^= words[w];
      std::memcpy(bytes.data() + i + 8 * w, &v, 8);
    }
  // The rest starts at a multiple of 32, so the key lines up again: of 70 bytes, 64 go through the
  // blocks above and the last 6 use key[0] to key[5].
  for (; i < bytes.size(); ++i) bytes[i] ^= key[i % key.size()];
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

// A bad key does not stop construction. The profile then works in memory, and keyValid_ makes
// Save, Load and ReadSaveBytes refuse.
PlayerData::PlayerData() : IsPush(true), IsBgm(true), IsSfx(true) { keyValid_ = ReadKey(key); }

PlayerData& PlayerData::Instance() {
  auto& holder = Holder();
  // This only constructs the object; the saved values arrive with Init.
  if (!holder) holder.reset(new PlayerData());
  return *holder;
}

// Tells whether a profile exists without creating one. Deferred callbacks ask this first, so that
// a save finishing after a reset does not bring an empty profile to life.
bool PlayerData::CheckInstance() { return Holder() != nullptr; }

void PlayerData::ResetForTest() { ResetPlayerData(); }

std::string PlayerData::SavePath() {
  return (platform::Storage::persistentDataPath() / kFileName).string();
}

std::string PlayerData::BackupPath() { return SavePath() + ".bak"; }

void PlayerData::Init() {
  if (initComplete) return;
  auto catalogue = platform::AssetStore::Instance().LoadAssetAsync<ShopDataList>("shoplist");
  shopDataList = catalogue->WaitForCompletion();
  if (!shopDataList) {
    // The profile still works without a catalogue; the shop then lists nothing.
    platform::Debug::LogError("shop catalogue 'shoplist' could not be loaded: " +
                              catalogue->error());
    // An empty list stands in, so shopDataList is not null after Init.
    shopDataList = std::make_shared<ShopDataList>();
  }
  if (const int stale =
          platform::Storage::RemoveStaleTempFiles(platform::Storage::persistentDataPath()))
    platform::Debug::Log("removed " + std::to_string(stale) +
                         " temporary file(s) left by an interrupted save");
  switch (Load()) {
    case LoadOutcome::Loaded:
      break;
    case LoadOutcome::Absent:
      MakeNewProfile();
      // Writes the new profile at once, so its generated id is the one found at the next start.
      Save();
      break;
    case LoadOutcome::Unreadable:
      // The file on disk is kept for a later start; this session plays a new profile in memory.
      MakeNewProfile();
      // Load has filled savesBlockedWhy_, which makes later calls of Save refuse. Reporting it
      // here tells the player at the start instead of at the first change.
      NoteSaveFailure(savesBlockedWhy_);
      break;
  }
  // Comes after the switch because the balance is settled only then, whether loaded or new.
  GoldUpdater::UpdateGold(gold);
  // The accessibility switches sit beside the save, in their own file.
  AccessibilitySettings::Instance().Load();
  // Marked before the event so a listener that calls Init again finds it done.
  initComplete = true;
  onInit.Invoke();
}

void PlayerData::MakeNewProfile() {
  Muid = GenerateMuid();
  gold = 30;
  InkSize = 50;
  SelectedSkin = 0;
  SelectedBg = 0;
  DailyBonusTime = -1;
  DailyBonusStep = 0;
  LastOpenStage = 0;
  IsPush = IsBgm = IsSfx = true;
  Language = DeviceSystemLanguage();
  lastDailyRewardCount = 0;
  lastVipShow = lastVipReward = lastDailyReward = lastDailyRewardx2 = platform::DateTime();
  lastDailyHint = lastDailyHintSale = lastShop200 = platform::DateTime();
  hasPackageMotion = false;
  afterFirstGold = 0;
  weaponList.clear();
  levelStarDataList.clear();
  inventory.clear();
  // This entry has to come first: SelectedSkin is a position in the inventory, and the 0 set above
  // points at it.
  inventory.emplace_back("SHOP801", 1);
  inventory.emplace_back("Hint", 3);
}

// ---- inventory ----

InventoryItem* PlayerData::GetInventoryItem(std::string_view id) {
  for (auto& item : inventory)
    if (item.Id == id) return &item;
  return nullptr;
}

int PlayerData::GetInventoryItemIdx(std::string_view id) const {
  for (size_t i = 0; i < inventory.size(); ++i)
    if (inventory[i].Id == id) return static_cast<int>(i);
  return -1;
}

InventoryItem& PlayerData::AddInventoryItem(std::string_view id) {
  // Appends without looking for an existing entry. With a duplicate id the lookups above would
  // find only the first, so callers check beforehand, as SetInventoryItem does.
  return inventory.emplace_back(std::string(id), 0);
}

InventoryItem& PlayerData::SetInventoryItem(std::string_view id, int32_t count) {
  InventoryItem* item = GetInventoryItem(id);
  if (!item) item = &AddInventoryItem(id);
  // The count is added, not assigned: with 3 hints held, a count of 2 gives 5 and a count of -1
  // gives 2. A new entry starts at 0, so it ends up with the count itself.
  item->Count += count;
  return *item;
}

void PlayerData::SetSelectedSkil(int32_t idx) {
  // Choosing the current skin again raises no event. A real change is not saved here; that is left
  // to the caller.
  if (idx == SelectedSkin) return;
  SelectedSkin = idx;
  onSkinChange.Invoke();
}

// ---- stars and first-time flags ----

QRN::LevelStarDataT* PlayerData::FindLevelStarData(int32_t level) {
  for (auto& entry : levelStarDataList)
    if (entry.Level == level) return &entry;
  return nullptr;
}

const QRN::LevelStarDataT* PlayerData::FindLevelStarData(int32_t level) const {
  // Casting const away shares one search between both overloads; the search changes nothing and
  // the result goes out as const again.
  return const_cast<PlayerData*>(this)->FindLevelStarData(level);
}

std::array<bool, 8> PlayerData::GetStar(int32_t level) const {
  std::array<bool, 8> stars{};
  if (const auto* entry = FindLevelStarData(level)) {
    // Stars is a signed byte, so it is made unsigned before shifting, or the eighth star would
    // make it negative. The array counts from 0: a value of 5 (binary 101) sets stars[0] and
    // stars[2].
    const auto bits = static_cast<uint8_t>(entry->Stars);
    for (int i = 0; i < 8; ++i) stars[i] = (bits >> i) & 1;
  }
  return stars;
}

bool PlayerData::GetStar(int32_t level, int idx) const {
  // Here stars count from 1, unlike the array form, so idx 3 tests bit 2. An index outside 1 to 8
  // reads as not earned.
  if (idx < 1 || idx > 8) return false;
  const auto* entry = FindLevelStarData(level);
  return entry && ((static_cast<uint8_t>(entry->Stars) >> (idx - 1)) & 1);
}

void PlayerData::SetStar(int32_t level, int idx, bool isGet) {
  if (idx < 1 || idx > 8) return;
  const auto bit = static_cast<uint8_t>(1u << (idx - 1));
  // With bits 1 held, setting idx 3 (bit value 4) gives 5, and clearing it gives 1 again. Clearing
  // a star of a level that has no entry creates none.
  if (auto* entry = FindLevelStarData(level)) {
    const auto bits = static_cast<uint8_t>(entry->Stars);
    entry->Stars = static_cast<int8_t>(isGet ? bits | bit : bits & ~bit);
  } else if (isGet) {
    levelStarDataList.push_back(QRN::LevelStarDataT{level, static_cast<int8_t>(bit)});
  }
}

void PlayerData::SetStar(int32_t level, const std::array<bool, 8>& stars) {
  uint8_t bits = 0;
  for (int i = 0; i < 8; ++i)
    if (stars[i]) bits |= static_cast<uint8_t>(1u << i);
  if (auto* entry = FindLevelStarData(level))
    entry->Stars = static_cast<int8_t>(static_cast<uint8_t>(entry->Stars) | bits);
  else
    levelStarDataList.push_back(QRN::LevelStarDataT{level, static_cast<int8_t>(bits)});
}

std::string PlayerData::GetStarString(int32_t level) const {
  std::string text = "000";
  // Each earned star puts its own digit in its place: stars 1 and 3 give "103", none gives "000".
  // Stars 4 to 8 do not show.
  for (int i = 0; i < 3; ++i)
    if (GetStar(level, i + 1)) text[i] = static_cast<char>('1' + i);
  return text;
}

QRN::LevelStarDataT& PlayerData::GetClearData(int32_t level) {
  // Asking for a level without an entry creates one with default values and saves it, so this is
  // more than a read. FindLevelStarData looks without creating.
  if (auto* entry = FindLevelStarData(level)) return *entry;
  auto& entry = levelStarDataList.emplace_back(QRN::LevelStarDataT{level});
  Save();
  return entry;
}

QRN::LevelStarDataT& PlayerData::SetClearData(int32_t level, bool clearFirst, bool startFirst,
                                              bool totalFirst) {
  // An existing entry is changed in memory only, and its stars are kept; only the creation of an
  // entry below asks for a save.
  if (auto* entry = FindLevelStarData(level)) {
    entry->IsClearFirst = clearFirst;
    entry->IsStartFirst = startFirst;
    entry->IsTotalFirst = totalFirst;
    return *entry;
  }
  // The flags are passed in the order total, clear, start, which differs from the parameters. All
  // three are bool, so a swap would still compile.
  auto& entry = levelStarDataList.emplace_back(
      QRN::LevelStarDataT{level, 0, totalFirst, clearFirst, startFirst});
  Save();
  return entry;
}

// ---- weapons ----

QRN::WeaponT* PlayerData::GetWeapon(int32_t level) {
  for (auto& weapon : weaponList)
    if (weapon.level == level) return &weapon;
  return nullptr;
}

void PlayerData::SetWeapon(int32_t level, std::span<const platform::Vector2> vertices,
                           float inkSize) {
  QRN::WeaponT* weapon = GetWeapon(level);
  // A level has one weapon: drawing again overwrites its ink size and path instead of adding a
  // second entry.
  if (!weapon) weapon = &weaponList.emplace_back();
  weapon->ink_size = inkSize;
  weapon->level = level;
  weapon->path.clear();
  weapon->path.reserve(vertices.size());
  for (const auto& v : vertices) weapon->path.push_back(QRN::Vec2T{v.x, v.y});
}

// ---- the save file ----

std::vector<uint8_t> PlayerData::BuildSaveBytes() const {
  const auto bytes = EncodeSave();
  // EncodeSave returns a view into the scratch builder that the next encoding overwrites, so the
  // bytes are copied for a caller that keeps them.
  return {bytes.begin(), bytes.end()};
}

std::span<const uint8_t> PlayerData::EncodeSave() const {
  // Defaults are left out (the builder's normal behaviour), so an unchanged ink size, bonus
  // time, switch off or date at tick 0 takes no room; slots 22 and 23 are never written.
  // The builder and the lists are kept between saves, so a save allocates nothing once warm.
  SaveScratch& s = *saveScratch_;
  flatbuffers::FlatBufferBuilder& fbb = s.builder;
  fbb.Clear();
  const auto muid = fbb.CreateString(Muid);
  s.items.clear();
  for (const auto& item : inventory)
    s.items.push_back(QRN::CreateInventoryData(fbb, fbb.CreateString(item.Id), item.Count));
  const auto inventoryVector = fbb.CreateVector(s.items);
  const auto language = fbb.CreateString(SystemLanguageName(Language));
  s.stars.clear();
  for (const auto& entry : levelStarDataList) s.stars.push_back(flatbuffers::Pack(entry));
  const auto starVector = fbb.CreateVectorOfStructs(s.stars);
  s.weapons.clear();
  for (const auto& weapon : weaponList) {
    // The path list is reused from weapon to weapon, which works because CreateVectorOfStructs
    // copies the points into the buffer before the next round clears it.
    s.path.clear();
    for (const auto& p : weapon.path) s.path.push_back(flatbuffers::Pack(p));
    s.weapons.push_back(
        QRN::CreateWeapon(fbb, weapon.level, fbb.CreateVectorOfStructs(s.path), weapon.ink_size));
  }
  const auto weaponVector = fbb.CreateVector(s.weapons);

  // Strings, vectors and nested tables had to be finished before this point: FlatBuffers does not
  // allow creating them while a table is being built, so a new field of that kind belongs above.
  QRN::PlayerDataFBBuilder b(fbb);
  b.add_muid(muid);
  b.add_gold(gold);
  b.add_ink_size(InkSize);
  b.add_selected_skin(SelectedSkin);
  b.add_selected_bg(SelectedBg);
  b.add_daily_bonus_time(DailyBonusTime);
  b.add_daily_bonus_step(DailyBonusStep);
  b.add_last_open_stage(LastOpenStage);
  b.add_inventory(inventoryVector);
  b.add_is_local_push(IsPush);
  b.add_is_bgm(IsBgm);
  b.add_is_sfx(IsSfx);
  // ReadSaveBytes takes version 0 as a first-generation file and then replaces the switches,
  // language and id.
  b.add_ver(Ver);
  b.add_language(language);
  b.add_last_vip_show(lastVipShow.ticks);
  b.add_last_vip_reward(lastVipReward.ticks);
  b.add_last_daily_reward(lastDailyReward.ticks);
  b.add_last_daily_reward_count(lastDailyRewardCount);
  b.add_last_daily_hint(lastDailyHint.ticks);
  b.add_last_daily_hint_sale(lastDailyHintSale.ticks);
  b.add_after_first_gold(afterFirstGold);
  b.add_level_star_data_list(starVector);
  b.add_last_shop200(lastShop200.ticks);
  b.add_last_daily_rewardx2(lastDailyRewardx2.ticks);
  b.add_has_package_motion(hasPackageMotion);
  b.add_weapon_list(weaponVector);
  fbb.Finish(b.Finish());
  const std::span<uint8_t> bytes(fbb.GetBufferPointer(), fbb.GetSize());
  // Scrambled in place inside the builder's buffer, so the result can be written out but no longer
  // read as FlatBuffers data, and it must be used before the next encoding.
  Scramble(bytes, key);
  return bytes;
}

void PlayerData::NoteSaveFailure(const std::string& why) {
  platform::Debug::LogError("progress not saved: " + why);
  // The event is raised for the first failure only, so the player is not told again at each
  // attempt; later failures still reach the log.
  if (saveFailed_) return;
  saveFailed_ = true;
  onSaveFailed.Invoke(why);
}

PlayerData::SaveBatch::~SaveBatch() {
  // Only the outermost batch saves, and only if Save was called meanwhile. With two nested batches
  // the inner one brings the depth from 2 to 1 and leaves; the outer one reaches 0 and writes
  // once.
  if (--profile_.batchDepth_ > 0 || !profile_.batchedSave_) return;
  profile_.batchedSave_ = false;
  profile_.Save();
}

bool PlayerData::Save() {
  // The order of the checks matters: an open batch only notes the wish, so a bad key or a block is
  // reported when the batch ends. True therefore means accepted, not yet on disk; that holds for
  // the frame case below as well.
  if (batchDepth_ > 0) {
    batchedSave_ = true;
    return true;
  }
  if (!keyValid_) {
    NoteSaveFailure("setting 'save_key' is not a valid key");
    return false;
  }
  if (!savesBlockedWhy_.empty()) {
    NoteSaveFailure(savesBlockedWhy_);
    return false;
  }
  // Inside a frame the save waits for the frame's end, so a frame writes the profile once
  // however many changes it made, and the writer thread does the disk work.
  if (platform::Engine* engine = platform::Engine::Current(); engine && engine->inFrame()) {
    // The flag keeps further saves of the same frame from queuing a second callback.
    if (!saveHeld_) {
      saveHeld_ = true;
      engine->AtEndOfFrame([] {
        if (CheckInstance()) Instance().FlushSave();
      });
    }
    return true;
  }
  // This write covers a save held for the frame's end.
  saveHeld_ = false;
  try {
    platform::Storage::WriteAllBytes(SavePath(), BuildSaveBytes());
    return true;
  } catch (const std::exception& e) {
    NoteSaveFailure(e.what());
    return false;
  }
}

void PlayerData::FlushSave() {
  // A direct write in the meantime has cleared the flag, and then nothing is left to do.
  if (!saveHeld_) return;
  saveHeld_ = false;
  // Saving may have been turned off since (a load found a file it cannot read).
  if (!keyValid_ || !savesBlockedWhy_.empty()) return;
  // The profile is encoded now and not when the save was asked for, so changes made later in the
  // frame are included. The writer gets its own copy because the scratch buffer is reused by the
  // next save.
  const auto bytes = EncodeSave();
  platform::Storage::WriteAllBytesLater(
      SavePath(), std::vector<uint8_t>(bytes.begin(), bytes.end()), [](const std::string& why) {
        if (CheckInstance()) Instance().NoteSaveFailure(why);
      });
}

std::vector<uint8_t> PlayerData::SaveToByte() {
  // Saving comes first so that a profile whose saving is refused is not handed out either; the
  // caller has to catch the exception.
  if (!Save()) throw std::runtime_error("the profile could not be saved");
  return BuildSaveBytes();
}

PlayerData::ReadResult PlayerData::ReadSaveBytes(std::span<const uint8_t> bytes) {
  if (!keyValid_ || bytes.empty()) return ReadResult::Unreadable;
  // Works on a copy, since unscrambling is done in place and callers such as Load still need the
  // original bytes afterwards.
  std::vector<uint8_t> buffer(bytes.begin(), bytes.end());
  Scramble(buffer, key);
  flatbuffers::Verifier verifier(buffer.data(), buffer.size());
  // Verification checks that the offsets stay inside the buffer, which the accessors below rely
  // on. No field has been touched yet, so an Unreadable result leaves the profile as it was;
  // LoadRecovered depends on that when it tries one candidate after another.
  if (!QRN::VerifyPlayerDataFBBuffer(verifier)) return ReadResult::Unreadable;
  const QRN::PlayerDataFB* fb = QRN::GetPlayerDataFB(buffer.data());

  Muid = fb->muid() ? fb->muid()->str() : std::string();
  gold = fb->gold();
  InkSize = fb->ink_size();
  SelectedSkin = fb->selected_skin();
  SelectedBg = fb->selected_bg();
  DailyBonusTime = fb->daily_bonus_time();
  DailyBonusStep = fb->daily_bonus_step();
  LastOpenStage = fb->last_open_stage();
  lastDailyReward = platform::DateTime(fb->last_daily_reward());
  lastDailyRewardx2 = platform::DateTime(fb->last_daily_rewardx2());
  lastDailyRewardCount = fb->last_daily_reward_count();
  lastVipShow = platform::DateTime(fb->last_vip_show());
  lastVipReward = platform::DateTime(fb->last_vip_reward());
  lastDailyHint = platform::DateTime(fb->last_daily_hint());
  lastDailyHintSale = platform::DateTime(fb->last_daily_hint_sale());
  afterFirstGold = fb->after_first_gold();
  lastShop200 = platform::DateTime(fb->last_shop200());
  hasPackageMotion = fb->has_package_motion();

  const bool firstGeneration = fb->ver() == 0;
  if (!firstGeneration) {
    IsPush = fb->is_local_push();
    IsBgm = fb->is_bgm();
    IsSfx = fb->is_sfx();
    const auto named =
        fb->language() ? ParseSystemLanguage(fb->language()->string_view()) : std::nullopt;
    // A language that is missing or not recognised falls back to the device's.
    Language = named.value_or(DeviceSystemLanguage());
  } else {
    // A first-generation file had no switches, language or trustworthy id.
    IsPush = IsBgm = IsSfx = true;
    Muid = GenerateMuid();
    Language = DeviceSystemLanguage();
  }

  // The lists are emptied first, because loading into a profile already in use would otherwise
  // append to the old entries. A list absent from the file stays empty.
  inventory.clear();
  if (const auto* items = fb->inventory())
    for (const auto* item : *items)
      inventory.emplace_back(item->id() ? item->id()->str() : std::string(), item->count());
  levelStarDataList.clear();
  if (const auto* stars = fb->level_star_data_list())
    for (const auto* entry : *stars) levelStarDataList.push_back(flatbuffers::UnPack(*entry));
  weaponList.clear();
  if (const auto* weapons = fb->weapon_list())
    for (const auto* weapon : *weapons) {
      auto& out = weaponList.emplace_back();
      weapon->UnPackTo(&out);
    }

  // Positions read from the file are checked before anything indexes with them.
  if (SelectedSkin < 0 || static_cast<size_t>(SelectedSkin) >= inventory.size()) {
    if (SelectedSkin != 0 || !inventory.empty())
      platform::Debug::LogWarning("save file: selected skin " + std::to_string(SelectedSkin) +
                                  " is outside the inventory; using 0");
    SelectedSkin = 0;
  }
  // Positions 0 to 6 are kept; 7 or more starts the calendar again at 0.
  if (lastDailyRewardCount >= kCalendarDays) {
    platform::Debug::LogWarning("save file: daily reward position " +
                                std::to_string(lastDailyRewardCount) +
                                " is outside the calendar; using 0");
    lastDailyRewardCount = 0;
  }
  return firstGeneration ? ReadResult::FirstGeneration : ReadResult::Current;
}

PlayerData::LoadOutcome PlayerData::Load() {
  if (!keyValid_) {
    savesBlockedWhy_ = "setting 'save_key' is not a valid key";
    platform::Debug::LogError("save file not read: " + savesBlockedWhy_);
    return LoadOutcome::Unreadable;
  }
  const std::string path = SavePath();
  const platform::ReadResult file = platform::Storage::Read(path);
  // Unreadable means the file is there but could not be read, so it may still be good. Saving is
  // blocked rather than risking a write over it.
  if (file.unreadable()) {
    savesBlockedWhy_ = "the save file " + path + " cannot be read (" + file.reason + ")";
    platform::Debug::LogError(savesBlockedWhy_ +
                              "; it is kept as it is and this session is not saved");
    return LoadOutcome::Unreadable;
  }
  if (file.absent()) {
    platform::Debug::Log("no save file at " + path);
    // A missing file may still have a backup or a copy moved aside, so Absent is returned only
    // when none of those can be read either. The empty argument says that nothing was moved just
    // now.
    return LoadRecovered("") ? LoadOutcome::Loaded : LoadOutcome::Absent;
  }
  const ReadResult result = ReadSaveBytes(file.bytes);
  if (result == ReadResult::FirstGeneration) {
    // Written back at once in the current form, because the id was generated while reading and
    // another load of the old file would generate a different one.
    Save();
    return LoadOutcome::Loaded;
  }
  if (result == ReadResult::Current) {
    // A verified save becomes the backup the next damaged one falls back to.
    const auto backup = platform::Storage::ReadAllBytes(BackupPath());
    // Compared first, so a start with an unchanged save does not rewrite the backup. A failed
    // write costs only the backup, and the load still counts.
    if (!backup || *backup != file.bytes) {
      try {
        platform::Storage::WriteAllBytes(BackupPath(), file.bytes);
      } catch (const std::exception& e) {
        platform::Debug::LogWarning(std::string("save file backup not written: ") + e.what());
      }
    }
    return LoadOutcome::Loaded;
  }
  // Damaged, or written with another key: moved aside, never overwritten.
  std::string why;
  const auto aside = platform::Storage::MoveAside(path, &why);
  // The path must be free before recovery, since LoadRecovered saves to it. If the damaged file
  // cannot be moved, saving is blocked so that it is not overwritten.
  if (!aside) {
    savesBlockedWhy_ =
        "the save file " + path + " fails verification and cannot be moved aside (" + why + ")";
    platform::Debug::LogError(savesBlockedWhy_ +
                              "; it is kept as it is and this session is not saved");
    return LoadOutcome::Unreadable;
  }
  const std::string what = "save file " + path + " cannot be read (" +
                           std::to_string(file.bytes.size()) +
                           " bytes fail verification); kept as " + aside->string();
  platform::Debug::LogError(what);
  return LoadRecovered(aside->string()) ? LoadOutcome::Loaded : LoadOutcome::Absent;
}

bool PlayerData::LoadRecovered(const std::string& justMoved) {
  // At most this many copies moved aside are tried, newest first.
  constexpr size_t kAsideTried = 20;
  std::vector<std::string> candidates{BackupPath()};
  for (const auto& copy : platform::Storage::AsideCopies(SavePath())) {
    // The list already holds the backup, so stopping above 20 allows the backup and 20 copies, 21
    // candidates in all. The copy just moved is left out because it has already failed.
    if (candidates.size() > kAsideTried) break;
    if (copy.string() != justMoved) candidates.push_back(copy.string());
  }
  for (const auto& candidate : candidates) {
    const platform::ReadResult copy = platform::Storage::Read(candidate);
    // The check is also the load: a readable candidate has filled this profile when ReadSaveBytes
    // returns, and a bad one has left it unchanged.
    if (!copy.ok() || ReadSaveBytes(copy.bytes) == ReadResult::Unreadable) continue;
    platform::Debug::LogWarning("profile restored from " + candidate);
    // Puts the restored profile back under the normal path, so the next start finds it there.
    Save();
    return true;
  }
  return false;
}

bool PlayerData::LoadFromByte(std::span<const uint8_t> bytes) {
  // Check the bytes on a scratch profile first, so bad bytes cost neither the file nor the
  // profile in memory.
  PlayerData probe;
  // The scratch profile takes over this object's key, so it accepts just what the real load below
  // will accept.
  probe.key = key;
  probe.keyValid_ = keyValid_;
  if (probe.ReadSaveBytes(bytes) == ReadResult::Unreadable) {
    platform::Debug::LogError("received save data cannot be read (" + std::to_string(bytes.size()) +
                              " bytes); nothing was replaced");
    return false;
  }
  try {
    platform::Storage::WriteAllBytes(SavePath(), bytes.data(), bytes.size());
  } catch (const std::exception& e) {
    NoteSaveFailure(e.what());
    return false;
  }
  // Goes through the normal load instead of copying the scratch profile, so the file and the
  // memory agree and the backup and first-generation steps are applied as well.
  return Load() == LoadOutcome::Loaded;
}

std::optional<PlayerData::SaveSummary> PlayerData::PeekSaveBytes(
    std::span<const uint8_t> bytes) const {
  // The bytes are read in full into a throwaway profile, so looking at a save changes neither this
  // profile nor the disk.
  PlayerData probe;
  probe.key = key;
  probe.keyValid_ = keyValid_;
  if (probe.ReadSaveBytes(bytes) == ReadResult::Unreadable) return std::nullopt;
  return probe.Summary();
}

// Builds a readable dump with one "label : value" line for each field and an indented line for
// each inventory entry. Star entries and weapons are not part of it.
std::string PlayerData::ToString() const {
  std::string text;
  auto line = [&](std::string_view label, const std::string& value) {
    text.append(label).append(" : ").append(value).append("\n");
  };
  line("Muid", Muid);
  line("Gold", std::to_string(gold));
  line("InkSize", std::to_string(InkSize));
  line("SelectedSkin", std::to_string(SelectedSkin));
  line("SelectedBg", std::to_string(SelectedBg));
  line("DailyBonusTime", std::to_string(DailyBonusTime));
  line("DailyBonusStep", std::to_string(DailyBonusStep));
  line("LastOpenStage", std::to_string(LastOpenStage));
  line("lastVipShow", lastVipShow.ToString());
  line("lastVipReward", lastVipReward.ToString());
  line("lastDailyReward", lastDailyReward.ToString());
  line("lastDailyRewardx2", lastDailyRewardx2.ToString());
  line("lastDailyRewardCount", std::to_string(lastDailyRewardCount));
  line("lastDailyHint", lastDailyHint.ToString());
  line("lastDailyHintSale", lastDailyHintSale.ToString());
  line("lastShop200", lastShop200.ToString());
  line("afterFirstGold", std::to_string(afterFirstGold));
  line("hasPackageMotion", BoolText(hasPackageMotion));
  line("PUSH", BoolText(IsPush));
  line("BGM", BoolText(IsBgm));
  line("SFX", BoolText(IsSfx));
  line("Version", std::to_string(Ver));
  line("Language", std::string(SystemLanguageName(Language)));
  text.append("inventory : \n");
  for (const auto& item : inventory)
    text.append("    ")
        .append(item.Id)
        .append(" : ")
        .append(std::to_string(item.Count))
        .append("\n");
  return text;
}

void InitProfile() {
  try {
    // An exception before Init marks itself complete leaves it open, so a later call runs the
    // whole start again.
    PlayerData::Instance().Init();
  } catch (const std::exception& e) {
    // The game goes on with the profile in memory; the next save tries the file again.
    platform::Debug::LogError(std::string("the profile could not be written: ") + e.what());
  }
}

void SaveProfile() {
  try {
    // The result is not passed on: a refused or failed save reaches the player through
    // onSaveFailed.
    PlayerData::Instance().Save();
  } catch (const std::exception& e) {
    // The flow goes on; the change stays in memory and goes into the next save.
    platform::Debug::LogError(std::string("saving the profile failed: ") + e.what());
  }
}
