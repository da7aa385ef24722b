#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// A sound file (WAV or OGG) known by its asset address. Backends decode it on first play.
class AudioClip {
 public:
  AudioClip(std::string name, std::filesystem::path file)
      : name_(std::move(name)), file_(std::move(file)) {}

  const std::string& name() const { return name_; }
  const std::filesystem::path& file() const { return file_; }

  // The clip at `address` (cached); nullptr with a warning when the catalogue has no such file.
  static std::shared_ptr<const AudioClip> Load(std::string_view address);
  static void Reset();

 private:
  std::string name_;
  std::filesystem::path file_;
};

}  // namespace platform
