// The headless autoplay through the real screens: one report line per level, the pictures of
// each ready screen and result, and each finished level's record sent before the program ends.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/BinaryRun.h"
#include "support/Harness.h"
#ifdef INKBLADE_HAVE_HTTPLIB
#include "support/TestHttpServer.h"
#endif

namespace {

using testing_support::BinaryResult;
using testing_support::RunBinary;

class AutoplayTest : public ::testing::Test {
 protected:
  AutoplayTest() { testing_support::SaveSettledProfile(); }

  // Settings like the shipped ones with the telemetry address changed.
  std::string SettingsWithTelemetry(const std::string& baseUrl) {
    std::ifstream in(std::string(INKBLADE_CONTENT_DIR) + "/settings.json");
    auto settings = nlohmann::json::parse(in);
    settings["telemetry_base_url"] = baseUrl;
    const auto file = (h.dataDir() / "settings.json").string();
    std::ofstream(file) << settings.dump();
    return file;
  }

  BinaryResult Autoplay(const std::string& args) {
    return RunBinary("--headless --autoplay --data-dir " + h.dataDir().string() + " " + args);
  }

  testing_support::Harness h;
};

// Every level on a first start, from the prologue to the last result (what `make play` runs
// without a display): each is won with its hint sword and pictured.
TEST_F(AutoplayTest, TheWholeGameIsPlayedThroughWonAndPictured) {
  const auto fresh = h.dataDir() / "fresh";
  const auto shots = h.dataDir() / "shots";
  const BinaryResult r = RunBinary("--headless --autoplay --data-dir " + fresh.string() +
                                   " --screenshot-dir " + shots.string());
  EXPECT_EQ(r.status, 0);
  ASSERT_GE(r.lines.size(), 20u);
  for (size_t i = 0; i < r.lines.size(); ++i) {
    const auto& line = r.lines[i];
    const int n = static_cast<int>(i) + 1;
    EXPECT_EQ(line["level"], n);
    EXPECT_EQ(line["success"], true) << line;
    EXPECT_EQ(line["reason"], "win");
    EXPECT_EQ(line["targetsLeft"], 0);
    char name[32];
    for (const char* what : {"ready", "result"}) {
      std::snprintf(name, sizeof name, "level%03d_%s.png", n, what);
      std::error_code ec;
      EXPECT_GT(std::filesystem::file_size(shots / name, ec), 1000u) << name;
    }
  }
}

// A first start (the profile still in its prologue) reaches any level of a range: the prologue
// ends on the first level's ready screen and the autoplay goes from there to the one asked for.
// A range beyond the table is refused before anything is played.
TEST_F(AutoplayTest, AnyLevelIsReachedFromAFirstStartAndARangeBeyondTheTableIsRefused) {
  const auto fresh = h.dataDir() / "fresh";
  const BinaryResult r =
      RunBinary("--headless --autoplay --levels 3-3 --data-dir " + fresh.string());
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_EQ(r.lines[0]["level"], 3) << r.lines[0];
  EXPECT_EQ(r.lines[0]["success"], true) << r.lines[0];

  const BinaryResult beyond = Autoplay("--levels 20-99");
  EXPECT_EQ(beyond.status, 2);
  EXPECT_TRUE(beyond.lines.empty());
}

#ifdef INKBLADE_HAVE_HTTPLIB
TEST_F(AutoplayTest, EachFinishedLevelIsRecordedAtTheTelemetryServerBeforeTheEnd) {
  testing_support::TestHttpServer server;
  const BinaryResult r =
      Autoplay("--levels 1-2 --settings " + SettingsWithTelemetry(server.baseUrl()));
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.lines.size(), 2u);
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const auto record = nlohmann::json::parse(requests[i].body);
    EXPECT_EQ(record["level"], std::to_string(i + 1));
    EXPECT_EQ(record["sueccessyn"], "Y");
  }
}
#endif

}  // namespace
