// The game in a real window under a virtual X display: it opens, reaches the main menu, and a
// picture of the window shows it (not a blank frame).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/render/Texture2D.h"
#include "profile/PlayerData.h"
#include "support/BinaryRun.h"
#include "support/Harness.h"

namespace {

TEST(WindowTest, TheWindowOpensOnTheMainMenuAndItsPictureIsNotBlank) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run is missing (Debian: apt-get install xvfb xauth); the window test "
                    "needs a virtual display";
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

}  // namespace
