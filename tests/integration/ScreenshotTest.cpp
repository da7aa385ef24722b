// The executable renders the demo scene headless and writes the last frame as a PNG.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/render/Texture2D.h"

using namespace platform;

namespace {

// Each test starts the executable through std::system and judges it by its exit status; the first
// also decodes the picture and samples pixels, and the second reads the message on stderr. The two
// that write files work in a temporary folder with the process id in its name, so test processes
// running side by side do not share one, and they remove it at the end.
TEST(ScreenshotTest, HeadlessDemoSceneWritesAPortraitPicture) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("inkblade-shot-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto png = dir / "demo.png";
  const std::string command =
      std::string(INKBLADE_BINARY) + " --headless --scene demo_render --frames 3 --data-dir " +
      (dir / "data").string() + " --screenshot " + png.string() + " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  auto image = Texture2D::LoadFile(png);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width(), 720);
  EXPECT_EQ(image->height(), 1280);
  // The sky background of the main camera and the red rectangle of the first row.
  const Color sky = image->GetPixel(360, 1270);
  // The tolerance of 0.02 is about five steps of 255, which leaves room for rounding in the
  // renderer.
  EXPECT_NEAR(sky.r, 0xBF / 255.0f, 0.02f);
  EXPECT_NEAR(sky.b, 0xF2 / 255.0f, 0.02f);
  const Color red = image->GetPixel(104, 307);
  EXPECT_GT(red.r, 0.8f);
  EXPECT_LT(red.g, 0.3f);
  std::filesystem::remove_all(dir);
}

TEST(ScreenshotTest, APictureThatCannotBeWrittenEndsWithStatusOneAndAMessage) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("inkblade-noshot-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto log = dir / "stderr.txt";
  // The picture's folder is a file.
  std::ofstream(dir / "blocker") << "x";
  // A path below a regular file cannot be opened whatever the user's rights are, so the write
  // fails even for root.
  const std::string command =
      std::string(INKBLADE_BINARY) + " --headless --scene demo_render --frames 1 --data-dir " +
      (dir / "data").string() + " --screenshot " + (dir / "blocker" / "shot.png").string() +
      " >/dev/null 2>" + log.string();
  const int status = std::system(command.c_str());
  // -1 means that no child was started, and then there is no exit status to take apart.
  ASSERT_NE(status, -1);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream in(log);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("inkblade: screenshot"), std::string::npos) << text;
  std::filesystem::remove_all(dir);
}

TEST(ScreenshotTest, AMissingSceneFailsToStart) {
  // The output is thrown away, as only the status counts here.
  const std::string command =
      std::string(INKBLADE_BINARY) + " --headless --scene no_such_scene --frames 1 >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_NE(status, -1);
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
