// Command-line options of the presentation layer.

#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

TEST(OptionsTest, SceneAndScreenshotTakeValues) {
  std::string error;
  const char* ok[] = {"inkblade",     "--scene",    "demo_render",
                      "--screenshot", "/tmp/a.png", "--headless"};
  auto o = app::Options::Parse(6, ok, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->scene, "demo_render");
  EXPECT_EQ(o->screenshot, "/tmp/a.png");
  EXPECT_TRUE(o->headless);
  const char* missing[] = {"inkblade", "--screenshot"};
  EXPECT_FALSE(app::Options::Parse(2, missing, error));
  EXPECT_NE(error.find("--screenshot"), std::string::npos);
  EXPECT_NE(app::Options::Usage().find("--screenshot FILE"), std::string::npos);
}

}  // namespace
