#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/services/CloudSavedGames.h"

// The game's side of the cloud saved games: one slot "savegame" per player account holding the
// save file's bytes exactly as stored (scrambled). The flows that use it (the settings popup's
// save and load) set the callbacks before they start; starting a flow replaces the callbacks of
// the previous one.
class GpgsManager {
 public:
  static constexpr const char* kSlotName = "savegame";
  // The prefix of the copy of the local save kept before a cloud copy replaces it; the local
  // time follows as YYYYMMDD-HHMMSS.
  static constexpr const char* kKeptPrefix = "udde.before-cloud-";

  // The service has been activated (once per process, on the first save or load).
  static inline bool isInit = false;
  // The current flow's success: the bytes read (load) or nothing (save), and the slot written
  // (save) or nothing (load).
  static inline std::function<void(std::optional<std::vector<uint8_t>>,
                                   std::optional<platform::SavedGameMetadata>)>
      OnSaveWorkSuccess;
  static inline std::function<void()> OnSaveWorkFail;
  // The load flow's look at the slot: the slot, or nothing when there is no cloud copy.
  static inline std::function<void(std::optional<platform::SavedGameMetadata>)> OnLoadCheck;
  // Raised when a cloud copy has replaced the profile, before anything else is refreshed: the
  // screens that keep lists built from the profile (the shop's motions, the character's skins)
  // rebuild their cells.
  static inline platform::Event<> OnProfileReplaced;

  static void Init();
  // Calls `onComplete(true)` at once when the player is signed in, else signs in first.
  static void Login(std::function<void(bool)> onComplete);
  // Signs in, opens the slot and writes the profile's save bytes into it.
  static void SaveGame();
  // Signs in, opens the slot and reports it (or nothing when it was never written, or could not
  // be opened) through OnLoadCheck.
  static void LoadGame();
  // Reads an opened slot's bytes and hands them to OnSaveWorkSuccess.
  static void LoadGame(const platform::SavedGameMetadata& slot);

  // Copies the local save file to kKeptPrefix + local time in the data directory before a cloud
  // copy replaces it. The path of the copy, an empty path when there is no local save, or
  // nothing (with `why`) when it could not be kept.
  static std::optional<std::filesystem::path> KeepLocalSave(std::string& why);
  // Makes `bytes` the local save and the profile after keeping the old file. False, with nothing
  // replaced, when the bytes do not unscramble and verify or the old file cannot be kept.
  static bool ReplaceLocalSave(std::span<const uint8_t> bytes);

  static void ResetStatics();
};
