// The game in a real window under a virtual X display: it opens, reaches the main menu, and a
// picture of the window shows it (not a blank frame).

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "platform/render/Texture2D.h"
#include "profile/PlayerData.h"
#include "support/Harness.h"

namespace {

bool HaveXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }
constexpr const char* kNoXvfb =
    "xvfb-run is missing (Debian: apt-get install xvfb xauth); the window test needs a virtual "
    "display";

// A player past the prologue whose start-up popups are not due, so the menu is in view.
void SettledProfile() {
  auto& profile = PlayerData::Instance();
  profile.Init();
  profile.SetInventoryItem("prologue", 1);
  profile.lastDailyReward = platform::DateTime::FromCivil(2200, 1, 1, 0, 0, 0);
  profile.lastVipShow = platform::DateTime::FromCivil(2200, 1, 1, 0, 0, 0);
  profile.Save();
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The virtual display's screen as Xvfb keeps it in its frame-buffer file (X window dump format:
// a header of big-endian 32-bit fields, a colour map, then the rows of 32-bit pixels).
struct ScreenDump {
  int width = 0, height = 0, bytesPerLine = 0;
  bool lsbFirst = true;
  std::string data;
  size_t pixels = 0;

  static std::optional<ScreenDump> Parse(std::string bytes) {
    auto field = [&](int i) {
      const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 4 * i;
      return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    };
    if (bytes.size() < 100) return std::nullopt;
    ScreenDump d;
    d.width = int(field(4));
    d.height = int(field(5));
    d.lsbFirst = field(7) == 0;
    const uint32_t bitsPerPixel = field(11);
    d.bytesPerLine = int(field(12));
    d.pixels = field(0) + 12u * field(19);
    if (bitsPerPixel != 32 || d.pixels + size_t(d.bytesPerLine) * d.height > bytes.size())
      return std::nullopt;
    d.data = std::move(bytes);
    return d;
  }
  // Red, green and blue of a pixel (a 24-bit TrueColor screen: 0x00RRGGBB).
  std::array<int, 3> At(int x, int y) const {
    const auto* p = reinterpret_cast<const unsigned char*>(data.data()) + pixels +
                    size_t(y) * bytesPerLine + 4 * size_t(x);
    const uint32_t v = lsbFirst ? p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24)
                                : (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
    return {int((v >> 16) & 0xff), int((v >> 8) & 0xff), int(v & 0xff)};
  }
};

TEST(WindowTest, TheWindowOpensOnTheMainMenuAndItsPictureIsNotBlank) {
  if (!HaveXvfb()) GTEST_SKIP() << kNoXvfb;
  testing_support::Harness h;
  SettledProfile();

  const std::string shot = (h.dataDir() / "window.png").string();
  // The X client and driver libraries keep a few allocations past exit, which a leak-checking
  // build would report as the game's; the headless tests check the game's own memory.
  const std::string cmd =
      "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" SDL_AUDIODRIVER=dummy xvfb-run -a -s "
      "'-screen 0 1024x1400x24' " +
      std::string(INKBLADE_BINARY) + " --data-dir " + h.dataDir().string() +
      " --frames 240 --dump-state --screenshot " + shot + " 2>" +
      (h.dataDir() / "log.txt").string();
  FILE* pipe = popen(cmd.c_str(), "r");
  ASSERT_TRUE(pipe);
  std::string out;
  char buffer[4096];
  while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  const auto state = nlohmann::json::parse(out, nullptr, false);
  ASSERT_TRUE(state.is_object()) << out;
  EXPECT_EQ(state["state"], "Main");

  auto image = platform::Texture2D::LoadFile(shot);
  ASSERT_TRUE(image) << "no picture at " << shot;
  EXPECT_EQ(image->width(), 720);
  EXPECT_EQ(image->height(), 1280);
  // A menu has a background, buttons and text: many colours, not one.
  std::set<uint32_t> colours;
  for (int y = 0; y < image->height(); y += 8)
    for (int x = 0; x < image->width(); x += 8) colours.insert(image->GetPixelRGBA8(x, y));
  EXPECT_GT(colours.size(), 8u);
  // The window log says a window (not the headless fallback) drew the frames.
  std::FILE* log = std::fopen((h.dataDir() / "log.txt").c_str(), "r");
  ASSERT_TRUE(log);
  std::string text;
  while (fgets(buffer, sizeof buffer, log)) text += buffer;
  std::fclose(log);
  EXPECT_NE(text.find("window: "), std::string::npos) << text;
  EXPECT_EQ(text.find("running headless"), std::string::npos) << text;
}

TEST(WindowTest, ALandscapeWindowShowsTheWholePortraitFrameBetweenBars) {
  if (!HaveXvfb()) GTEST_SKIP() << kNoXvfb;
  testing_support::Harness h;
  SettledProfile();
  // The window fills a landscape screen; while the game runs, the screen's frame buffer is
  // copied now and then, keeping the two latest copies (the very last may show the window
  // already closed).
  const auto fb = h.dataDir() / "fb";
  std::filesystem::create_directories(fb);
  const auto shot = h.dataDir() / "frame.png";
  const auto earlier = h.dataDir() / "screen_earlier.xwd";
  const std::string game = std::string(INKBLADE_BINARY) + " --window 1280x720 --data-dir " +
                           h.dataDir().string() + " --frames 240 --screenshot " + shot.string() +
                           " 2>" + (h.dataDir() / "log.txt").string() + " >/dev/null";
  const std::string loop = game + " & pid=$!; while kill -0 $pid 2>/dev/null; do cp " +
                           (h.dataDir() / "screen_last.xwd").string() + " " + earlier.string() +
                           " 2>/dev/null; cp " + (fb / "Xvfb_screen0").string() + " " +
                           (h.dataDir() / "screen_last.xwd").string() +
                           " 2>/dev/null; sleep 0.25; done; wait $pid";
  const std::string cmd =
      "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" SDL_AUDIODRIVER=dummy xvfb-run -a -s "
      "'-screen 0 1280x720x24 -fbdir " +
      fb.string() + "' sh -c '" + loop + "'";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(h.dataDir() / "log.txt");
  auto frame = platform::Texture2D::LoadFile(shot);
  ASSERT_TRUE(frame) << "no picture at " << shot;
  auto screen = ScreenDump::Parse(ReadFile(earlier));
  ASSERT_TRUE(screen) << "no readable copy of the screen";
  ASSERT_EQ(screen->width, 1280);
  ASSERT_EQ(screen->height, 720);

  // 720 x 1280 scaled by 720 / 1280 is 405 x 720, centred: bars left of x 437 and right of 843.
  for (int y = 0; y < 720; y += 12)
    for (int x : {0, 200, 430, 850, 1000, 1279}) {
      const auto c = screen->At(x, y);
      ASSERT_LT(c[0] + c[1] + c[2], 30) << "not a black bar at " << x << "," << y;
    }
  // Between the bars, the whole frame: its mean colour in each of 9 x 16 cells matches the
  // same cell of the game's own picture (a few cells may differ where something moves).
  int cells = 0, matching = 0;
  for (int row = 0; row < 16; ++row)
    for (int col = 0; col < 9; ++col) {
      std::array<long, 3> a{}, b{};
      for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
          const uint32_t p = frame->GetPixelRGBA8(col * 80 + x, row * 80 + y);
          a[0] += (p >> 24) & 0xff, a[1] += (p >> 16) & 0xff, a[2] += (p >> 8) & 0xff;
        }
      for (int y = 0; y < 45; ++y)
        for (int x = 0; x < 45; ++x) {
          const auto c = screen->At(int(437.5 + col * 45 + x), row * 45 + y);
          for (int k = 0; k < 3; ++k) b[k] += c[k];
        }
      int worst = 0;
      for (int k = 0; k < 3; ++k) worst = std::max(worst, int(std::abs(a[k] / 6400 - b[k] / 2025)));
      ++cells;
      if (worst <= 24) ++matching;
    }
  EXPECT_GE(matching, cells * 9 / 10) << matching << " of " << cells << " cells match";
}

}  // namespace
