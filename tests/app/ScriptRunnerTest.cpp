// Scripted play against the shipped main scene: steps, their errors and the state and tree lines.

#include <gtest/gtest.h>

#include <sstream>

#include "app/ScriptRunner.h"
#include "app/TreeDump.h"
#include "flow/MainSceneFixture.h"
#include "platform/ui/Button.h"

namespace {

using nlohmann::json;

// Boots the real main scene and plays JSON scripts on it. Run parses the text, gives the runner a
// context whose hooks count frames and collect screenshot names, then splits the printed output
// into one JSON value per line. gtest builds a new fixture for each test, but within one test
// frames and shots add up over several Run calls while lines holds just the last call's output.
class ScriptRunnerTest : public flow_test::MainSceneFixture {
 protected:
  ScriptRunnerTest() {
    SettledProfile();
    Boot();
  }

  // Runs the script text; returns the exit status and leaves the printed lines in `lines`.
  int Run(const std::string& text) {
    std::string error;
    auto steps = app::ScriptRunner::Parse(text, error);
    EXPECT_TRUE(steps) << error;
    // -1 stands apart from the runner's statuses, so a script that does not parse also fails the
    // caller's own comparison.
    if (!steps) return -1;
    app::ScriptRunner::Context context;
    // The return value tells the runner whether the game is still running. The quit flag is read
    // after the frame, so the frame in which the game quits is still counted.
    context.runFrame = [this] {
      ++frames;
      h.RunFrame();
      return !h.engine().quitRequested();
    };
    // The return type has to be spelt out: without it the lambda would deduce a plain Scene and
    // try to return a copy instead of the live one.
    context.scene = [this]() -> const platform::Scene& { return h.scene(); };
    // An empty string reports success: the menu test below takes a screenshot and still ends with
    // status 0. No picture is written, only the name is kept.
    context.screenshot = [this](const std::string& file) {
      shots.push_back(file);
      return std::string();
    };
    std::ostringstream out;
    // The context holds a pointer to this local stream. The runner is a temporary that ends with
    // the statement below, so the stream outlives it.
    context.out = &out;
    const int status = app::ScriptRunner(std::move(context)).Run(*steps);
    lines.clear();
    std::istringstream in(out.str());
    // Each printed line has to be a complete JSON value, since json::parse throws on anything else
    // and that fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return status;
  }

  int frames = 0;
  std::vector<json> lines;
  std::vector<std::string> shots;
};

// The optional and the error text always disagree here: a script gives steps and an empty error, a
// refusal gives no steps and a message. Empty text is a refusal, not a script of no steps; that is
// "[]".
TEST(ScriptParseTest, OnlyAJsonArrayIsAScript) {
  const struct {
    const char* text;
    bool ok;
  } cases[] = {{"[]", true},
               {R"([{"wait": 1}, {"jump": 2}])", true},  // unknown steps fail when they run
               {R"({"wait": 1})", false},
               {"[{\"wait\": 1}", false},
               {"", false}};
  for (auto& c : cases) {
    std::string error;
    EXPECT_EQ(app::ScriptRunner::Parse(c.text, error).has_value(), c.ok) << c.text;
    EXPECT_EQ(error.empty(), c.ok) << c.text;
  }
}

// An object matches when each field it names matches, at every depth, and the state's other fields
// are ignored: {"level": {"RetryCount": 2}} matches although isGameOver is not mentioned. Lists
// are compared whole, so an empty list does not match ["Vip"]. A field the state lacks does not
// match null either.
TEST(ScriptParseTest, UntilMatchesTheFieldsItNames) {
  const json state = {{"state", "InGame"},
                      {"timeScale", 1.0},
                      {"queued", json::array({"Vip"})},
                      {"level", {{"isGameOver", false}, {"RetryCount", 2}}}};
  const struct {
    json expected;
    bool matches;
  } cases[] = {{{{"state", "InGame"}}, true},
               {{{"state", "Main"}}, false},
               {{{"timeScale", 1}}, true},  // a whole number equals the same float
               {{{"level", {{"RetryCount", 2}}}}, true},
               {{{"level", {{"RetryCount", 2}, {"isGameOver", true}}}}, false},
               {{{"level", 2}}, false},
               {{{"queued", json::array()}}, false},  // lists must be equal
               {{{"missing", nullptr}}, false}};
  for (auto& c : cases)
    EXPECT_EQ(app::ScriptRunner::Matches(state, c.expected), c.matches) << c.expected;
}

// The second tap names the Label inside BtnMain and still switches the tab, so a path may end
// below the button. The dump stands between the two switches, which is why the printed state is
// Shop while the scene ends on Main.
TEST_F(ScriptRunnerTest, TapsAndWaitsDriveTheRealMenu) {
  EXPECT_EQ(Run(R"([{"tap": "Canvas/Canvas_Tab/BtnShop"},
                   {"until": {"state": "Shop"}, "max": 5},
                   {"dump": true},
                   {"tap": "Canvas/Canvas_Tab/BtnMain/Label"},
                   {"until": {"state": "Main"}, "max": 5},
                   {"wait": 3},
                   {"screenshot": "menu.png"}])"),
            0);
  // Seven steps, one line: taps, waits, untils and screenshots print nothing when they succeed.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["state"], "Shop");
  EXPECT_EQ(lines[0]["popupPath"], nullptr);
  EXPECT_EQ(lines[0]["hints"], profile().GetInventoryItem("Hint")->Count);
  // Tickets the player does not own are listed with a count of 0, not left out.
  EXPECT_EQ(lines[0]["tickets"], json({{"Ticket01", 0}, {"Ticket02", 0}}));
  EXPECT_EQ(main().currentState(), State::Main);
  EXPECT_EQ(shots, std::vector<std::string>{"menu.png"});
}

TEST_F(ScriptRunnerTest, TheStateLineNamesThePopupByItsPath) {
  main().OpenPopup(Popup::Setting);
  ASSERT_EQ(Run(R"([{"dump": true}])"), 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["popup"], "Setting");
  // Compared with the live object's own path first; the prefix below then pins that the path
  // starts at the canvas, the form in which a tap names its target.
  EXPECT_EQ(lines[0]["popupPath"], popupGo()->path());
  EXPECT_TRUE(lines[0]["popupPath"].get<std::string>().starts_with("Canvas/PopupCanvas/"));
  EXPECT_EQ(lines[0]["level"]["isGameOver"], false);
  EXPECT_EQ(lines[0]["ink"], nullptr);
}

// All cases share one scene, so none may change it. Switching off the shop button serves the third
// case, and nothing else in the list can open the shop, so the until case has to time out.
TEST_F(ScriptRunnerTest, AStepThatCannotRunPrintsOneErrorLineAndStopsTheScript) {
  main().canvasScene[4]->FindChild("BtnShop")->GetComponent<platform::Button>()->SetInteractable(
      false);
  // One step object holds one command: wait and tap together are refused as unknown, though each
  // alone is valid. Stroke points are counted from 1 in the message, so [3] is point 2.
  const struct {
    const char* step;
    const char* error;
  } cases[] = {
      {R"({"tap": "Canvas/NoSuchThing"})", "no object at Canvas/NoSuchThing"},
      {R"({"tap": "Canvas/Canvas_Shop/Title"})", "Canvas/Canvas_Shop/Title is inactive"},
      {R"({"tap": "Canvas/Canvas_Tab/BtnShop"})", "Canvas/Canvas_Tab/BtnShop is not interactable"},
      {R"({"until": {"state": "Shop"}, "max": 4})", "until: not reached after 4 frames"},
      {R"({"jump": 3})", "unknown step"},
      {R"({"wait": 2, "tap": "Canvas"})", "unknown step"},
      {R"({"key": "home"})", "unknown key"},
      {R"({"wait": -1})", "wait needs a whole number"},
      {R"({"stroke": [[1, 2], [3]]})", "stroke point 2 is not a point"},
      {R"({"tap_at": [1]})", "tap_at needs a point"},
      {R"(7)", "a step must be a JSON object"},
  };
  for (auto& c : cases) {
    // The case sits between a good step and a dump. The good one makes the failing step number 2,
    // as steps count from 1, and the dump would add a second line if the script went on.
    const std::string script = std::string(R"([{"wait": 1}, )") + c.step + R"(, {"dump": true}])";
    EXPECT_EQ(Run(script), app::ScriptRunner::kStepFailed) << c.step;
    ASSERT_EQ(lines.size(), 1u) << c.step;  // the dump after the failed step never ran
    EXPECT_EQ(lines[0]["step"], 2) << c.step;
    // The command is echoed as JSON, so the comparison ignores spacing and key order in the script
    // text.
    EXPECT_EQ(lines[0]["command"], json::parse(c.step));
    EXPECT_NE(lines[0]["error"].get<std::string>().find(c.error), std::string::npos)
        << lines[0]["error"];
  }
  EXPECT_EQ(main().currentState(), State::Main);
}

TEST_F(ScriptRunnerTest, AnUntilThatTimesOutSaysWhatItSaw) {
  frames = 0;
  // The 3 is the exit status of a failed step and only happens to equal max; the frame count is
  // checked on its own below.
  EXPECT_EQ(Run(R"([{"until": {"state": "Shop", "gold": 1}, "max": 3}])"), 3);
  EXPECT_EQ(frames, 3);
  const std::string error = lines.at(0)["error"];
  EXPECT_NE(error.find(R"("state":"Main")"), std::string::npos) << error;
  // Already true: no frame at all.
  frames = 0;
  // With max 0 this can only succeed if the condition is tested before the first frame is run.
  EXPECT_EQ(Run(R"([{"until": {"state": "Main"}, "max": 0}])"), 0);
  EXPECT_EQ(frames, 0);
}

TEST_F(ScriptRunnerTest, TheTreeListsActiveObjectsWithWhatATestNeedsToTapThem) {
  ASSERT_EQ(Run(R"([{"tree": true}])"), 0);
  // Points into lines, so it holds only as long as lines is not refilled by another Run.
  const json* play = nullptr;
  for (auto& line : lines) {
    EXPECT_NE(line["path"], "Canvas/Canvas_Shop") << "inactive objects are left out";
    if (line["path"] == "Canvas/Canvas_Main/BtnPlay") play = &line;
  }
  ASSERT_TRUE(play);
  EXPECT_EQ((*play)["interactable"], true);
  EXPECT_NE(std::find((*play)["components"].begin(), (*play)["components"].end(), "Button"),
            (*play)["components"].end());
  // The label carries the text; tapping at the listed centre hits the button.
  bool labelled = false;
  for (auto& line : lines)
    if (line["path"] == "Canvas/Canvas_Main/BtnPlay/Label")
      labelled = line.contains("text") && !line["text"].get<std::string>().empty();
  EXPECT_TRUE(labelled);
  const auto at = (*play)["screen"];
  // The centre is given in reference coordinates, so it must lie inside 720 x 1280 whatever the
  // window's size.
  EXPECT_GT(at[0].get<double>(), 0);
  EXPECT_LT(at[0].get<double>(), 720);
  EXPECT_GT(at[1].get<double>(), 0);
  EXPECT_LT(at[1].get<double>(), 1280);
}

TEST_F(ScriptRunnerTest, TheGameQuittingMidScriptFailsTheStepsLeft) {
  h.engine().Quit();
  // The wait asks for 2 frames, but the first already reports the quit. Cutting it short is not a
  // failure of the wait: the error belongs to step 2, the first that could not start.
  EXPECT_EQ(Run(R"([{"wait": 2}, {"dump": true}])"), 3);
  EXPECT_EQ(lines.at(0)["step"], 2);
  EXPECT_EQ(lines.at(0)["error"], "the game has quit");
  // A script whose last step ends the game has run completely.
  EXPECT_EQ(Run(R"([{"wait": 1}])"), 0);
}

}  // namespace
