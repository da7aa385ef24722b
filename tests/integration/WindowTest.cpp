// The game in a real window under a virtual X display: it opens, reaches the main menu, and a
// picture of the window shows it (not a blank frame).

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "platform/render/FrameFit.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Texture2D.h"
#include "support/BinaryRun.h"
#include "support/Harness.h"

namespace {

bool HaveXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }
constexpr const char* kNoXvfb =
    "xvfb-run is missing (Debian: apt-get install xvfb xauth); the window test needs a virtual "
    "display";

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
  testing_support::SaveSettledProfile();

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

// Checks the black bars of a 1280 x 720 screen showing the game's frame, which stops widening
// at 3:4 (960 x 1280), then counts the 12 x 16 cells between them whose mean colour matches the
// same cell of the game's own picture (a few cells may differ where something moves). Returns
// {cells, matching}; no match when a bar is not black or the picture is not the 3:4 frame.
std::pair<int, int> MatchPortraitFrame(const ScreenDump& screen, const platform::Texture2D& frame) {
  if (frame.width() != 960 || frame.height() != 1280) return {192, 0};
  // 960 x 1280 scaled by 720 / 1280 is 540 x 720, centred: bars left of x 370 and right of 910.
  for (int y = 0; y < 720; y += 12)
    for (int x : {0, 200, 364, 916, 1000, 1279}) {
      const auto c = screen.At(x, y);
      if (c[0] + c[1] + c[2] >= 30) return {192, 0};
    }
  int cells = 0, matching = 0;
  for (int row = 0; row < 16; ++row)
    for (int col = 0; col < 12; ++col) {
      std::array<long, 3> a{}, b{};
      for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
          const uint32_t p = frame.GetPixelRGBA8(col * 80 + x, row * 80 + y);
          a[0] += (p >> 24) & 0xff, a[1] += (p >> 16) & 0xff, a[2] += (p >> 8) & 0xff;
        }
      for (int y = 0; y < 45; ++y)
        for (int x = 0; x < 45; ++x) {
          const auto c = screen.At(370 + col * 45 + x, row * 45 + y);
          for (int k = 0; k < 3; ++k) b[k] += c[k];
        }
      int worst = 0;
      for (int k = 0; k < 3; ++k) worst = std::max(worst, int(std::abs(a[k] / 6400 - b[k] / 2025)));
      ++cells;
      if (worst <= 24) ++matching;
    }
  return {cells, matching};
}

TEST(WindowTest, ALandscapeWindowShowsTheFrameAt3By4BetweenBars) {
  if (!HaveXvfb()) GTEST_SKIP() << kNoXvfb;
  testing_support::Harness h;
  testing_support::SaveSettledProfile();
  // The window fills a landscape screen; while the game runs, the screen's frame buffer is
  // copied now and then into a ring of four copies (the very last may show the window already
  // closed, and under load one may be caught between frames).
  const auto fb = h.dataDir() / "fb";
  std::filesystem::create_directories(fb);
  const auto shot = h.dataDir() / "frame.png";
  const std::string game = std::string(INKBLADE_BINARY) + " --window 1280x720 --data-dir " +
                           h.dataDir().string() + " --frames 240 --screenshot " + shot.string() +
                           " 2>" + (h.dataDir() / "log.txt").string() + " >/dev/null";
  const std::string copies = (h.dataDir() / "screen_").string();
  const std::string loop = game + " & pid=$!; i=0; while kill -0 $pid 2>/dev/null; do cp " +
                           (fb / "Xvfb_screen0").string() + " " + copies +
                           "$i.xwd 2>/dev/null; i=$(( (i + 1) % 4 )); sleep 0.25; done; wait $pid";
  const std::string cmd =
      "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" SDL_AUDIODRIVER=dummy xvfb-run -a -s "
      "'-screen 0 1280x720x24 -fbdir " +
      fb.string() + "' sh -c '" + loop + "'";
  // Under heavy load (the sanitizer suite) a run's copies may all miss a presented frame, so a
  // second run is allowed before the picture is judged.
  int cells = 0, matching = -1;
  for (int attempt = 0; attempt < 2 && (matching < 0 || matching < cells * 9 / 10); ++attempt) {
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(h.dataDir() / "log.txt");
    auto frame = platform::Texture2D::LoadFile(shot);
    ASSERT_TRUE(frame) << "no picture at " << shot;
    // The best of the latest copies.
    for (int i = 0; i < 4; ++i) {
      auto screen = ScreenDump::Parse(ReadFile(copies + std::to_string(i) + ".xwd"));
      if (!screen || screen->width != 1280 || screen->height != 720) continue;
      const auto [n, m] = MatchPortraitFrame(*screen, *frame);
      cells = n;
      matching = std::max(matching, m);
    }
  }
  ASSERT_GE(matching, 0) << "no readable copy of the screen";
  EXPECT_GE(matching, cells * 9 / 10) << matching << " of " << cells << " cells match";
}

// The X test extension, loaded at run time (the library ships with every X installation; its
// headers need not): moves the pointer and presses its buttons as a real mouse would.
struct XTest {
  void* x11 = nullptr;
  void* xtst = nullptr;
  void* (*openDisplay)(const char*) = nullptr;
  int (*closeDisplay)(void*) = nullptr;
  int (*flush)(void*) = nullptr;
  int (*motion)(void*, int, int, int, unsigned long) = nullptr;
  int (*button)(void*, unsigned, int, unsigned long) = nullptr;

  bool Load() {
    x11 = dlopen("libX11.so.6", RTLD_NOW);
    xtst = dlopen("libXtst.so.6", RTLD_NOW);
    if (!x11 || !xtst) return false;
    openDisplay = reinterpret_cast<decltype(openDisplay)>(dlsym(x11, "XOpenDisplay"));
    closeDisplay = reinterpret_cast<decltype(closeDisplay)>(dlsym(x11, "XCloseDisplay"));
    flush = reinterpret_cast<decltype(flush)>(dlsym(x11, "XFlush"));
    motion = reinterpret_cast<decltype(motion)>(dlsym(xtst, "XTestFakeMotionEvent"));
    button = reinterpret_cast<decltype(button)>(dlsym(xtst, "XTestFakeButtonEvent"));
    return openDisplay && closeDisplay && flush && motion && button;
  }
  ~XTest() {
    if (xtst) dlclose(xtst);
    if (x11) dlclose(x11);
  }
};

TEST(WindowTest, AMouseClickHitsTheButtonDrawnUnderItInLandscapeTallAndTabletWindows) {
  if (std::system("command -v Xvfb > /dev/null 2>&1") != 0) GTEST_SKIP() << kNoXvfb;
  XTest xtest;
  if (!xtest.Load()) GTEST_SKIP() << "libX11 or libXtst is missing; the click test needs them";
  testing_support::Harness h;
  testing_support::SaveSettledProfile();
  // A virtual display of its own, so this process can click on it.
  const auto number = h.dataDir() / "display";
  const auto pid = h.dataDir() / "xvfb.pid";
  ASSERT_EQ(std::system(("Xvfb -displayfd 3 -screen 0 1280x1600x24 -nolisten tcp 3>" +
                         number.string() + " >/dev/null 2>&1 & echo $! > " + pid.string())
                            .c_str()),
            0);
  struct StopXvfb {
    std::filesystem::path pid;
    ~StopXvfb() {
      const std::string text = ReadFile(pid);
      if (!text.empty()) kill(std::stoi(text), SIGTERM);
    }
  } stop{pid};
  std::string display;
  for (int i = 0; i < 100 && display.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    display = ReadFile(number);
    while (!display.empty() && (display.back() == '\n' || display.back() == ' '))
      display.pop_back();
  }
  ASSERT_FALSE(display.empty()) << "the virtual display did not start";
  display = ":" + display;
  void* x = xtest.openDisplay(display.c_str());
  ASSERT_TRUE(x) << "cannot reach " << display;

  // Settings with a notch and a home-indicator strip (window pixels), for the tall window.
  const auto notched = h.dataDir() / "notched.json";
  {
    auto settings = nlohmann::json::parse(
        ReadFile(std::string(INKBLADE_SOURCE_DIR) + "/content/settings.json"));
    settings["safe_area_insets"] = {{"top", 90}, {"bottom", 70}};
    std::ofstream(notched) << settings.dump();
  }
  struct Case {
    int w, h;
    std::string settings;
  } cases[] = {
      {1280, 720, ""},  // landscape: the frame stops at 3:4, between bars
      {720, 1560, " --settings " + notched.string()},  // a 9:19.5 phone with a notch
      {900, 1200, ""},                                 // a 3:4 tablet
  };
  for (const Case& c : cases) {
    const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
    SCOPED_TRACE(size);
    // Where the shop tab is in the frame, from the same game headless at the same size.
    const auto tree =
        testing_support::RunBinary("--headless --window " + size + c.settings + " --data-dir " +
                                   h.dataDir().string() + " --frames 120 --dump-tree");
    std::optional<std::pair<double, double>> shop;
    for (const auto& line : tree.lines)
      if (line.is_object() && line.value("path", "") == "Canvas/Canvas_Tab/BtnShop")
        shop = {line["screen"][0].get<double>(), line["screen"][1].get<double>()};
    ASSERT_TRUE(shop) << "no shop tab in the tree";
    const auto frame = platform::FrameFit::For(c.w, c.h);
    const auto box = platform::Letterbox::Fit(frame.width, frame.height, c.w, c.h);
    // The window opens centred on the display's only screen (1280 x 1600).
    const int clickX = (1280 - c.w) / 2 + int(box.x + shop->first * box.scale);
    const int clickY = (1600 - c.h) / 2 + int(box.y + shop->second * box.scale);
    ASSERT_GT(shop->second * box.scale, 0);
    ASSERT_LT(shop->second * box.scale, c.h);

    const auto script = h.dataDir() / "shop.json";
    std::ofstream(script) << R"([{"until": {"state": "Main"}, "max": 1200},
      {"until": {"state": "Shop"}, "max": 900}, {"dump": true}])";
    const std::string cmd = "DISPLAY=" + display +
                            " ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" "
                            "SDL_AUDIODRIVER=dummy " +
                            std::string(INKBLADE_BINARY) + " --window " + size + c.settings +
                            " --data-dir " + h.dataDir().string() + " --script " + script.string() +
                            " 2>" + (h.dataDir() / "log.txt").string();
    std::atomic<bool> done{false};
    std::thread clicker([&] {
      while (!done) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        xtest.motion(x, 0, clickX, clickY, 0);
        xtest.button(x, 1, 1, 0);
        xtest.button(x, 1, 0, 30);
        xtest.flush(x);
      }
    });
    FILE* pipe = popen(cmd.c_str(), "r");
    std::string out;
    char buffer[4096];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int status = pipe ? pclose(pipe) : -1;
    done = true;
    clicker.join();
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 0) << out << ReadFile(h.dataDir() / "log.txt");
    const auto state = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(state.is_object()) << out;
    EXPECT_EQ(state["state"], "Shop");
    // Back to the menu for the next size.
    testing_support::SaveSettledProfile();
  }
  xtest.closeDisplay(x);
}

}  // namespace
