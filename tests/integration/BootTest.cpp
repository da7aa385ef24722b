#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// The shipped executable boots the start scene headless and exits cleanly.
TEST(BootTest, HeadlessRunOfTenFramesExitsZero) {
  const std::string dir = testing::TempDir() + "inkblade-boot";
  const std::string cmd = std::string(INKBLADE_BINARY) + " --headless --frames 10 --data-dir " +
                          dir + " > /dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST(BootTest, BadCommandLineAndBadSettingsFailWithTheirStatus) {
  const std::string bin = INKBLADE_BINARY;
  EXPECT_EQ(WEXITSTATUS(std::system((bin + " --frames many > /dev/null 2>&1").c_str())), 2);
  EXPECT_EQ(
      WEXITSTATUS(std::system(
          (bin + " --headless --frames 1 --settings /nonexistent.json > /dev/null 2>&1").c_str())),
      1);
}

// A headless start never draws, so it loads none of SDL's libraries (nor the fifty-odd behind
// them, most of the start-up's loading time once): they open with the first window, font or
// picture; nor GLU, libsodium or FriBidi, which open with the first polygon cut, random
// identifier or right-to-left text. The loader's own report lists every library the process loads,
// linked or opened.
TEST(BootTest, HeadlessStartToTheMainMenuLoadsNoSdlLibrary) {
  const std::string dir = testing::TempDir() + "inkblade-boot-libraries";
  std::filesystem::create_directories(dir);
  const std::string script = dir + "/main.json";
  std::ofstream(script) << R"([{"until": {"state": "Main"}, "max": 1200}])";
  const std::string cmd = "LD_DEBUG=files " + std::string(INKBLADE_BINARY) +
                          " --headless --data-dir " + dir + "/data --script " + script +
                          " 2>&1 >/dev/null";
  FILE* pipe = popen(cmd.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string report;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) report.append(buffer, n);
  const int raw = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << report.substr(0, 2000);
  ASSERT_NE(report.find("file=libbox2d"), std::string::npos) << "no loader report";
  for (const char* library : {"libSDL2-2.0", "libSDL2_ttf", "libSDL2_image", "libSDL2_mixer",
                              "libGLU", "libOpenGL", "libsodium", "libfribidi"})
    EXPECT_EQ(report.find(library), std::string::npos) << library << " was loaded";
}
