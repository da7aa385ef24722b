#pragma once

// Layer profile/ of the game: app -> screens -> flow -> play -> economy -> services -> profile ->
// schema -> platform. It uses only the folders below it (schema, platform)
// and never services, economy, play, flow, screens, app; the build holds this order.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/core/Vector2.h"
#include "profile/InventoryItem.h"
#include "profile/SystemLanguage.h"
#include "schema/PlayerData_generated.h"
#include "schema/ShopDataList.h"

// The single in-memory record of everything the game remembers about the player. Screens read
// and change its fields directly; Save writes it to the save file "udde" in the persistent data
// directory at the moments the callers choose. Lists are only appended to, so a reference to an
// entry stays valid until the next Load replaces the lists.
class PlayerData {
 public:
  // The save file's version.
  static constexpr int32_t Ver = 1;
  // The save file's name inside the persistent data directory.
  static constexpr const char* kFileName = "udde";

  // The profile, created on first use (switches on, key from the "save_key" setting).
  static PlayerData& Instance();
  // True once the profile has been created (whether or not Init has run).
  static bool CheckInstance();
  // Raised at the end of the first Init.
  static platform::Event<> onInit;
  // Raised by SetSelectedSkil when the selection changes.
  static platform::Event<> onSkinChange;
  // Raised by whoever raises LastOpenStage (the level end, the next-level action), with the new
  // value; the stage select follows it.
  static inline platform::Event<int> onStageChanged;
  // Raised the first time in a session that the profile cannot be saved (with the reason), so
  // the player can be told once; the game plays on with the profile in memory.
  static platform::Event<const std::string&> onSaveFailed;

  // Loads the catalogue and the save file (or makes and saves a new profile); only the first
  // call in a process has an effect. Never throws: a profile that cannot be saved plays on in
  // memory (see onSaveFailed). Removes temporary files that dead writers left behind.
  void Init();

  uint32_t Gold() const { return gold; }
  void Gold(uint32_t value) { gold = value; }

  // The first entry with exactly this id, or nullptr.
  InventoryItem* GetInventoryItem(std::string_view id);
  // The list position of that entry, or -1.
  int GetInventoryItemIdx(std::string_view id) const;
  // Appends a new entry with count 0 (no check for an existing one).
  InventoryItem& AddInventoryItem(std::string_view id);
  // Get-or-create, then adds `count` to the entry's count. Does not save.
  InventoryItem& SetInventoryItem(std::string_view id, int32_t count);
  // Stores the selection and raises onSkinChange when it differs from SelectedSkin.
  void SetSelectedSkil(int32_t idx);

  // The level's stars as 8 flags (bit i → element i); all false without an entry.
  std::array<bool, 8> GetStar(int32_t level) const;
  // Star `idx` (counted from 1) of the level.
  bool GetStar(int32_t level, int idx) const;
  // Sets or clears star `idx` (from 1); creates an entry only when setting. Does not save.
  void SetStar(int32_t level, int idx, bool isGet);
  // Adds the set flags to the level's stars (never removes one); creates the entry. Does not
  // save.
  void SetStar(int32_t level, const std::array<bool, 8>& stars);
  // "123" with "0" in place of each missing star; "000" without an entry.
  std::string GetStarString(int32_t level) const;
  // The level's entry; a new one is appended and saved at once.
  QRN::LevelStarDataT& GetClearData(int32_t level);
  // Sets the three flags; a new entry is appended and saved at once, an existing one is not
  // saved.
  QRN::LevelStarDataT& SetClearData(int32_t level, bool clearFirst, bool startFirst,
                                    bool totalFirst);
  // The level's stored stroke, or nullptr.
  QRN::WeaponT* GetWeapon(int32_t level);
  // Stores the stroke of a won run for the level (replacing any earlier one). Does not save.
  void SetWeapon(int32_t level, std::span<const platform::Vector2> vertices, float inkSize);

  // Writes the whole profile to the save file (atomically). False, with a log line and the
  // once-per-session onSaveFailed, when it is not written (a write error, or saving is off for
  // this session because the save file on disk could not be read). Never throws. Inside a frame
  // the save is held for the frame's end and written by the storage's writer thread; a write
  // error then reaches the log line and onSaveFailed on the main thread a frame later.
  bool Save();
  // Queues the save held for the frame's end now (the frame's end and the game's end call it).
  void FlushSave();

  // Holds back the profile's saves while it lives and makes one at its end if any was asked
  // for, so something else (the level's result record) can be written first.
  class SaveBatch {
   public:
    explicit SaveBatch(PlayerData& profile) : profile_(profile) { ++profile_.batchDepth_; }
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

   private:
    PlayerData& profile_;
  };

  // What Load found.
  enum class LoadOutcome {
    Absent,      // no save to load (none, or a damaged one moved aside and nothing to recover)
    Unreadable,  // the save file exists but cannot be read; it is kept and saving is off
    Loaded,      // the profile came from the save file, its backup or a copy moved aside
  };
  // Replaces the persisted fields from the save file. A file that fails verification is moved
  // aside ("udde.bad-<local time>") before anything can replace it; the profile then comes from
  // the backup ("udde.bak", refreshed whenever the save file verifies) or from the newest copy
  // moved aside that verifies (a save written with another key loads again once that key is
  // back), and is saved again. A file that cannot be read at all stays untouched and turns saving
  // off for the session. A first-generation file is migrated and rewritten.
  LoadOutcome Load();
  // The save file's bytes exactly as they would be stored (scrambled), built without touching
  // the file.
  // The bytes stay valid until the next save or encoding.
  std::span<const uint8_t> EncodeSave() const;
  // Saves, then returns the save file's bytes exactly as stored (scrambled). Throws
  // std::runtime_error when the save is not written.
  std::vector<uint8_t> SaveToByte();
  // Makes `bytes` the save file and loads it. Bytes that cannot be read change neither the file
  // nor the profile; returns whether the profile was loaded.
  bool LoadFromByte(std::span<const uint8_t> bytes);
  // What a save buffer holds, for telling the player what a load would bring.
  struct SaveSummary {
    // The furthest unlocked level, counted from 1.
    int32_t level = 1;
    uint32_t gold = 0;
  };
  // The summary of this profile in memory.
  SaveSummary Summary() const { return {LastOpenStage + 1, gold}; }
  // The summary of a scrambled save buffer, read without touching the file or this profile;
  // nothing when the bytes do not unscramble and verify.
  std::optional<SaveSummary> PeekSaveBytes(std::span<const uint8_t> bytes) const;
  // A debug dump of the profile, one "label : value" line per field.
  std::string ToString() const;

  // How a scrambled save buffer was read.
  enum class ReadResult { Unreadable, Current, FirstGeneration };
  // Unscrambles, verifies and copies a save buffer into the profile without touching the file;
  // a first-generation buffer is migrated in memory (Load then rewrites the file).
  ReadResult ReadSaveBytes(std::span<const uint8_t> bytes);

  // The save file's path, and its backup's.
  static std::string SavePath();
  static std::string BackupPath();
  // False once this session found a save file it could not read (saves would replace it).
  bool savingAllowed() const { return savesBlockedWhy_.empty(); }
  // Whether a save failed in this session, and whether the player has been told.
  bool saveFailed() const { return saveFailed_; }
  bool saveFailureShown = false;

  // The player's anonymous identifier: 21 characters of digits and capital letters.
  std::string Muid;
  uint32_t gold = 0;
  // Stored ink allowance, carried through load and save.
  uint8_t InkSize = 0;
  // Position in `inventory` of the skin the character wears.
  int32_t SelectedSkin = 0;
  int32_t SelectedBg = 0;
  int64_t DailyBonusTime = 0;
  uint8_t DailyBonusStep = 0;
  // Zero-based index of the furthest unlocked level.
  int32_t LastOpenStage = 0;
  bool IsPush = false;
  bool IsBgm = false;
  bool IsSfx = false;
  bool hasPackageMotion = false;
  platform::DateTime lastVipShow;
  platform::DateTime lastVipReward;
  platform::DateTime lastDailyReward;
  platform::DateTime lastDailyRewardx2;
  // Position in the daily reward calendar, 0 to 6.
  uint8_t lastDailyRewardCount = 0;
  platform::DateTime lastDailyHint;
  platform::DateTime lastDailyHintSale;
  platform::DateTime lastShop200;
  // 1: the next gold spend reports the one-time event and sets it to 2.
  uint8_t afterFirstGold = 0;
  // The device's language when the profile was created.
  SystemLanguage Language = SystemLanguage::Unknown;
  std::deque<InventoryItem> inventory;
  std::deque<QRN::LevelStarDataT> levelStarDataList;
  std::deque<QRN::WeaponT> weaponList;
  // The shop catalogue, loaded by Init; never saved.
  std::shared_ptr<const ShopDataList> shopDataList;
  // The save file's scrambling key (the "save_key" setting); never saved.
  std::array<uint8_t, 32> key{};
  bool initComplete = false;

  static void ResetForTest();

 private:
  PlayerData();
  void MakeNewProfile();
  std::vector<uint8_t> BuildSaveBytes() const;
  QRN::LevelStarDataT* FindLevelStarData(int32_t level);
  const QRN::LevelStarDataT* FindLevelStarData(int32_t level) const;

  bool LoadRecovered(const std::string& why);
  void NoteSaveFailure(const std::string& why);

  // What encoding a save reuses from one save to the next.
  struct SaveScratch {
    flatbuffers::FlatBufferBuilder builder{16 * 1024};
    std::vector<flatbuffers::Offset<QRN::InventoryData>> items;
    std::vector<QRN::LevelStarData> stars;
    std::vector<QRN::Vec2> path;
    std::vector<flatbuffers::Offset<QRN::Weapon>> weapons;
  };
  std::unique_ptr<SaveScratch> saveScratch_ = std::make_unique<SaveScratch>();

  // False when the "save_key" setting is not 64 hexadecimal digits; nothing is read or written.
  bool keyValid_ = false;
  // Why saving is off for this session; empty while it is allowed.
  std::string savesBlockedWhy_;
  bool saveFailed_ = false;
  int batchDepth_ = 0;
  bool batchedSave_ = false;
  // A save was asked for in this frame and waits for its end.
  bool saveHeld_ = false;
};

// Initialises the profile once per process; a save file that cannot be written is logged.
void InitProfile();
// Saves the profile; a failed write is logged and the game goes on with the profile in memory.
void SaveProfile();
