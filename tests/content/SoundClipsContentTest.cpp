// The shipped sound clips: every one fades out inside its clip (a voice cut off by the clip's
// end clicks), and the music loop is long enough not to wear on the player.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Clip {
  int rate = 0;
  std::vector<int16_t> samples;  // mono 16-bit
};

// The samples of a mono 16-bit PCM WAV file (empty on anything else).
Clip Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  Clip clip;
  auto u32 = [&](size_t at) {
    uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF") return clip;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id(bytes.data() + at, 4);
    const uint32_t size = u32(at + 4);
    if (id == "fmt ") clip.rate = static_cast<int>(u32(at + 12));
    if (id == "data" && at + 8 + size <= bytes.size()) {
      clip.samples.resize(size / 2);
      std::memcpy(clip.samples.data(), bytes.data() + at + 8, clip.samples.size() * 2);
    }
    at += 8 + size + (size & 1);
  }
  return clip;
}

TEST(SoundClipsContentTest, EveryClipEndsInSilenceAndTheMusicLoopsForHalfAMinute) {
  const std::filesystem::path dir = std::filesystem::path(INKBLADE_CONTENT_DIR) / "sounds";
  int clips = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".wav") continue;
    ++clips;
    const Clip clip = Read(entry.path());
    const std::string name = entry.path().filename().string();
    ASSERT_GT(clip.samples.size(), 64u) << name;
    int peak = 1;
    for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    int tail = 0;
    for (size_t i = clip.samples.size() - 16; i < clip.samples.size(); ++i)
      tail = std::max(tail, std::abs(static_cast<int>(clip.samples[i])));
    EXPECT_LT(tail * 50, peak) << name << " is still sounding at its last samples";
    if (name == "music_loop.wav") {
      EXPECT_GE(clip.samples.size(), static_cast<size_t>(clip.rate) * 30) << name;
    }
  }
  EXPECT_GT(clips, 10);
}

}  // namespace
