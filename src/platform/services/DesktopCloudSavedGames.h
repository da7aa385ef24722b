#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/services/CloudSavedGames.h"

namespace platform {

// Desktop cloud saved games: a folder named by the setting "cloud_dir" (an absolute path, for
// example a folder a sync tool shares between machines) stands for the player's account. Slot
// `name` is the file "<name>.data" with its description in "<name>.description"; slot names are
// the game's own and must be letters, digits, '-' or '_'. Nothing read from the folder is ever
// used to build a path. Signing in succeeds when the folder is set, absolute and can be created,
// and the sign-in question (a test's refusal) is answered yes. Answers come on the next frame.
class DesktopCloudSavedGames final : public CloudSavedGames {
 public:
  // Asked at each sign-in; nullptr answers yes.
  using SignInQuestion = std::function<bool()>;
  explicit DesktopCloudSavedGames(SignInQuestion question = nullptr);

  void Activate() override;
  bool IsAuthenticated() const override { return state_->signedIn; }
  void Authenticate(std::function<void(bool)> done) override;
  void Open(const std::string& name, OpenDone done) override;
  void CommitUpdate(const SavedGameMetadata& slot, const std::string& description,
                    std::vector<uint8_t> bytes, OpenDone done) override;
  void ReadBinaryData(const SavedGameMetadata& slot, ReadDone done) override;

  // The largest slot this provider reads, bytes; a larger file is an error, not a read.
  static constexpr size_t kMaxSlotBytes = 16u << 20;
  // The longest description kept, bytes.
  static constexpr size_t kMaxDescriptionBytes = 1024;

 private:
  struct State {
    bool signedIn = false;
    std::filesystem::path folder;
  };
  SignInQuestion question_;
  // Shared with posted answers, which may outlive a replaced service.
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform
