#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How a cloud saved-games request ended; the name of a failure goes to the debug log.
enum class SavedGameStatus { Success, AuthenticationError, BadInputError, InternalError };
std::string_view SavedGameStatusName(SavedGameStatus status);

// The service's description of an opened slot. The game reads only `description`; a slot that
// was never written has an empty one.
struct SavedGameMetadata {
  std::string filename;
  std::string description;
  bool isOpen = false;
};

// The platform's cloud saved games with its sign-in: one account, slots by name, each a byte
// sequence and a description text. Every callback arrives on the main thread, on a later frame.
class CloudSavedGames {
 public:
  using OpenDone = std::function<void(SavedGameStatus, std::optional<SavedGameMetadata>)>;
  using ReadDone = std::function<void(SavedGameStatus, std::vector<uint8_t>)>;

  virtual ~CloudSavedGames() = default;
  // Makes the service the game's cloud and sign-in provider, with its own debug logging off.
  virtual void Activate() = 0;
  // Whether the local player is signed in now.
  virtual bool IsAuthenticated() const = 0;
  // Starts the sign-in; `done` gets whether the player is signed in afterwards.
  virtual void Authenticate(std::function<void(bool)> done) = 0;
  // Opens (or creates) the slot `name`; conflicting versions are resolved by the service.
  virtual void Open(const std::string& name, OpenDone done) = 0;
  // Replaces an opened slot's bytes and description.
  virtual void CommitUpdate(const SavedGameMetadata& slot, const std::string& description,
                            std::vector<uint8_t> bytes, OpenDone done) = 0;
  // The bytes of an opened slot (none for a slot never written).
  virtual void ReadBinaryData(const SavedGameMetadata& slot, ReadDone done) = 0;

  static CloudSavedGames& Current();
  // Installs a service (nullptr brings back the desktop one).
  static void SetCurrent(std::unique_ptr<CloudSavedGames> service);
};

}  // namespace platform
