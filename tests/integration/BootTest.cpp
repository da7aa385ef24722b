#include <gtest/gtest.h>

#include <cstdlib>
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
