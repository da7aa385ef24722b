/*
 * Runs the cloud save and load as chains of callbacks: sign in, open the slot, then look at it,
 * read it or commit new bytes to it. The steps share nothing but the static callbacks, which the
 * caller sets before starting. Replacing the local profile is a separate, synchronous step that
 * checks the bytes, keeps a copy of the old file and only then loads, so a refused step leaves the
 * old save where it was.
 */
#include "profile/GpgsManager.h"

#include <cstdio>

#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/StaticReset.h"
#include "platform/storage/Storage.h"
#include "profile/PlayerData.h"

namespace {

void ResetGpgsStatics() { GpgsManager::ResetStatics(); }
PLATFORM_STATIC_RESET(ResetGpgsStatics);

platform::CloudSavedGames& Cloud() { return platform::CloudSavedGames::Current(); }

void Fail() {
  // The callback is copied before it is called, so a handler that sets new callbacks for the next
  // flow does not destroy the function it is running in.
  if (auto fail = GpgsManager::OnSaveWorkFail) fail();
}

// "yyyy-MM-dd HH:mm:ss" of the local wall clock.
std::string NowText() { return platform::Clock::Current().Now().ToString(); }

}  // namespace

void GpgsManager::ResetStatics() {
  isInit = false;
  OnSaveWorkSuccess = nullptr;
  OnSaveWorkFail = nullptr;
  OnLoadCheck = nullptr;
  OnProfileReplaced.Clear();
}

void GpgsManager::Init() {
  if (isInit) return;
  Cloud().Activate();
  isInit = true;
}

void GpgsManager::Login(std::function<void(bool)> onComplete) {
  if (Cloud().IsAuthenticated()) {
    onComplete(true);
    return;
  }
  Cloud().Authenticate(std::move(onComplete));
}

void GpgsManager::SaveGame() {
  Login([](bool signedIn) {
    if (!signedIn) return Fail();
    Cloud().Open(kSlotName, [](platform::SavedGameStatus status,
                               std::optional<platform::SavedGameMetadata> slot) {
      // Success without a slot counts as a failure too, because the commit below needs the slot.
      if (status != platform::SavedGameStatus::Success || !slot) {
        platform::Debug::LogWarning("Error opening game: " +
                                    std::string(platform::SavedGameStatusName(status)));
        return Fail();
      }
      std::vector<uint8_t> bytes;
      try {
        // The bytes are made only now, after sign-in and opening, so changes made while waiting
        // are included. SaveToByte throws when the profile refuses to save, and the catch turns
        // that into the flow's failure callback.
        bytes = PlayerData::Instance().SaveToByte();
      } catch (const std::exception& e) {
        platform::Debug::LogWarning(std::string("cloud save not made: ") + e.what());
        return Fail();
      }
      // The description must not be empty: LoadGame takes a slot without one as never written.
      Cloud().CommitUpdate(
          *slot, "Saved Game at " + NowText(), std::move(bytes),
          [](platform::SavedGameStatus status, std::optional<platform::SavedGameMetadata> slot) {
            if (status != platform::SavedGameStatus::Success) {
              platform::Debug::LogWarning("Error saving game: " +
                                          std::string(platform::SavedGameStatusName(status)));
              return Fail();
            }
            if (auto success = OnSaveWorkSuccess) success(std::nullopt, slot);
          });
    });
  });
}

void GpgsManager::LoadGame() {
  Login([](bool signedIn) {
    if (!signedIn) return Fail();
    Cloud().Open(kSlotName, [](platform::SavedGameStatus status,
                               std::optional<platform::SavedGameMetadata> slot) {
      // A failed sign-in ends in OnSaveWorkFail, but from here on the answer goes through
      // OnLoadCheck, where a failed opening looks the same as an empty slot.
      auto check = OnLoadCheck;
      if (status != platform::SavedGameStatus::Success || !slot) {
        platform::Debug::LogWarning("Error opening game: " +
                                    std::string(platform::SavedGameStatusName(status)));
        if (check) check(std::nullopt);
        return;
      }
      // A slot that was never written has no description.
      const bool written = !slot->description.empty() && slot->description != "(null)";
      if (check) check(written ? slot : std::nullopt);
    });
  });
}

void GpgsManager::LoadGame(const platform::SavedGameMetadata& slot) {
  Cloud().ReadBinaryData(slot, [](platform::SavedGameStatus status, std::vector<uint8_t> bytes) {
    if (status != platform::SavedGameStatus::Success) {
      platform::Debug::LogWarning("Error reading game: " +
                                  std::string(platform::SavedGameStatusName(status)));
      return Fail();
    }
    if (auto success = OnSaveWorkSuccess) success(std::move(bytes), std::nullopt);
  });
}

std::optional<std::filesystem::path> GpgsManager::KeepLocalSave(std::string& why) {
  const platform::ReadResult local = platform::Storage::Read(PlayerData::SavePath());
  // An absent save is no obstacle, while one that exists but cannot be read stops the replacement,
  // since overwriting it would lose it without a copy.
  if (local.absent()) return std::filesystem::path();
  if (local.unreadable()) {
    why = "the local save cannot be read (" + local.reason + ")";
    return std::nullopt;
  }
  const platform::DateTime now = platform::Clock::Current().Now();
  char stamp[32];
  // 5 March 2024, 14:07:09 gives "20240305-140709": fixed widths, so the names sort by time.
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(),
                now.Day(), now.Hour(), now.Minute(), now.Second());
  const auto folder = platform::Storage::persistentDataPath();
  std::filesystem::path kept = folder / (std::string(kKeptPrefix) + stamp);
  // Two loads within one second keep both copies.
  for (int n = 2; platform::Storage::Exists(kept); ++n)
    kept = folder / (std::string(kKeptPrefix) + stamp + "-" + std::to_string(n));
  try {
    platform::Storage::WriteAllBytes(kept, local.bytes);
  } catch (const std::exception& e) {
    why = std::string("the local save cannot be kept: ") + e.what();
    return std::nullopt;
  }
  return kept;
}

bool GpgsManager::ReplaceLocalSave(std::span<const uint8_t> bytes) {
  auto& profile = PlayerData::Instance();
  // Checked before the copy is made, so unreadable bytes do not leave a needless copy in the data
  // directory.
  if (!profile.PeekSaveBytes(bytes)) {
    platform::Debug::LogError("cloud save data cannot be read (" + std::to_string(bytes.size()) +
                              " bytes); nothing was replaced");
    return false;
  }
  std::string why;
  const auto kept = KeepLocalSave(why);
  if (!kept) {
    platform::Debug::LogError("cloud save not loaded: " + why);
    return false;
  }
  if (!kept->empty()) platform::Debug::Log("local save kept as " + kept->string());
  if (!profile.LoadFromByte(bytes)) return false;
  // Raised last, so listeners that rebuild their lists already read the new profile.
  OnProfileReplaced.Invoke();
  return true;
}
