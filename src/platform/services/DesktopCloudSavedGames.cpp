/*
 * Keeps saved game slots as pairs of files in a configured folder and answers each request through
 * a callback posted to the main thread. Authenticate must succeed first: it fills the shared State
 * with the folder, and the other calls answer AuthenticationError until it has. The usual path is
 * then Open, which yields metadata marked open, followed by ReadBinaryData or CommitUpdate with
 * that metadata. The posted lambdas hold the State and not the service, so they can run after the
 * service is destroyed.
 */
#include "platform/services/DesktopCloudSavedGames.h"

#include <algorithm>
#include <system_error>

#include "platform/core/Debug.h"
#include "platform/core/MainThread.h"
#include "platform/core/Settings.h"
#include "platform/storage/Storage.h"

namespace platform {

namespace {

// A slot name that is safe as a file name: 1 to 64 letters, digits, '-' or '_'.
bool ValidSlotName(const std::string& name) {
  // The length is counted in bytes. "Save_1" passes; "", "a/b", ".." and names with non-ASCII
  // letters do not, so a name cannot lead out of the folder.
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
  });
}

std::filesystem::path DataFile(const std::filesystem::path& folder, const std::string& name) {
  return folder / (name + ".data");
}

std::filesystem::path DescriptionFile(const std::filesystem::path& folder,
                                      const std::string& name) {
  return folder / (name + ".description");
}

// The configured folder, or empty with the reason in `why`.
std::filesystem::path ConfiguredFolder(std::string& why) {
  const std::filesystem::path folder = Settings::GetString("cloud_dir", "");
  // An empty path is the failure value for callers too, so each failing exit below also sets
  // `why`.
  if (folder.empty()) {
    why = "no cloud folder is set (setting 'cloud_dir')";
    return {};
  }
  if (!folder.is_absolute()) {
    why = "the cloud folder (setting 'cloud_dir') is not an absolute path";
    return {};
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The second check catches a path that exists but is not a folder. It reuses `ec`, so the
  // message is the system's when either call failed and "not a folder" otherwise.
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    why = "the cloud folder cannot be used (" + (ec ? ec.message() : "not a folder") + ")";
    return {};
  }
  return folder;
}

}  // namespace

DesktopCloudSavedGames::DesktopCloudSavedGames(SignInQuestion question)
    : question_(std::move(question)) {}

void DesktopCloudSavedGames::Activate() {}

void DesktopCloudSavedGames::Authenticate(std::function<void(bool)> done) {
  MainThread::Post([state = state_, question = question_, done] {
    std::string why;
    const auto folder = ConfiguredFolder(why);
    if (folder.empty()) {
      Debug::LogWarning("cloud sign-in failed: " + why);
    } else if (question && !question()) {
      why = "refused";
      Debug::LogWarning("cloud sign-in refused");
    }
    // An empty `why` means success, so each way to fail must set it. A failed attempt also ends an
    // earlier sign-in and clears its folder.
    state->signedIn = why.empty();
    state->folder = state->signedIn ? folder : std::filesystem::path();
    done(state->signedIn);
  });
}

void DesktopCloudSavedGames::Open(const std::string& name, OpenDone done) {
  MainThread::Post([state = state_, name, done] {
    // Checked when the posted call runs, not when Open is called, so an Authenticate posted just
    // before, if it runs first, already counts.
    if (!state->signedIn) return done(SavedGameStatus::AuthenticationError, std::nullopt);
    if (!ValidSlotName(name)) return done(SavedGameStatus::BadInputError, std::nullopt);
    const ReadResult text = Storage::Read(DescriptionFile(state->folder, name));
    if (text.unreadable()) {
      Debug::LogWarning("cloud slot description cannot be read: " + text.reason);
      return done(SavedGameStatus::InternalError, std::nullopt);
    }
    // The slot is marked open here; CommitUpdate and ReadBinaryData refuse metadata that is not.
    SavedGameMetadata slot{name, "", true};
    // The file may have been written by something else, so the limit is applied on reading too: of
    // 1500 bytes the first 1024 are kept.
    const size_t size = std::min(text.bytes.size(), kMaxDescriptionBytes);
    slot.description.assign(text.bytes.begin(), text.bytes.begin() + static_cast<long>(size));
    done(SavedGameStatus::Success, slot);
  });
}

void DesktopCloudSavedGames::CommitUpdate(const SavedGameMetadata& slot,
                                          const std::string& description,
                                          std::vector<uint8_t> bytes, OpenDone done) {
  MainThread::Post([state = state_, slot, description, bytes = std::move(bytes), done] {
    if (!state->signedIn) return done(SavedGameStatus::AuthenticationError, std::nullopt);
    // The name is checked again because the metadata comes back from the caller and is about to
    // form a path. Exactly 16777216 bytes (16 << 20) are still accepted, one more is not;
    // ReadBinaryData has the same limit, so what is written here can be read back.
    if (!slot.isOpen || !ValidSlotName(slot.filename) || bytes.size() > kMaxSlotBytes)
      return done(SavedGameStatus::BadInputError, std::nullopt);
    try {
      // The bytes first: a description only ever names bytes that are complete.
      Storage::WriteAllBytes(DataFile(state->folder, slot.filename), bytes);
      Storage::WriteAllText(DescriptionFile(state->folder, slot.filename),
                            description.substr(0, kMaxDescriptionBytes));
    } catch (const std::exception& e) {
      Debug::LogWarning(std::string("cloud slot not written: ") + e.what());
      return done(SavedGameStatus::InternalError, std::nullopt);
    }
    SavedGameMetadata written = slot;
    // Reports the description as stored, cut to the same length, so the caller sees what a later
    // Open would give.
    written.description = description.substr(0, kMaxDescriptionBytes);
    done(SavedGameStatus::Success, written);
  });
}

void DesktopCloudSavedGames::ReadBinaryData(const SavedGameMetadata& slot, ReadDone done) {
  MainThread::Post([state = state_, slot, done] {
    if (!state->signedIn) return done(SavedGameStatus::AuthenticationError, {});
    if (!slot.isOpen || !ValidSlotName(slot.filename))
      return done(SavedGameStatus::BadInputError, {});
    const auto file = DataFile(state->folder, slot.filename);
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // The size is looked up first so that an oversized file is not loaded into memory. When the
    // lookup itself fails, for example because the file does not exist, Storage::Read below
    // decides the outcome.
    if (!ec && size > kMaxSlotBytes) {
      Debug::LogWarning("cloud slot is larger than " + std::to_string(kMaxSlotBytes) + " bytes");
      return done(SavedGameStatus::InternalError, {});
    }
    ReadResult data = Storage::Read(file);
    if (data.unreadable()) {
      Debug::LogWarning("cloud slot cannot be read: " + data.reason);
      return done(SavedGameStatus::InternalError, {});
    }
    done(SavedGameStatus::Success, std::move(data.bytes));
  });
}

}  // namespace platform
