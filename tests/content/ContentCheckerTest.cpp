/*
 * Runs the content checker on the shipped content, which must have no problem, and on small
 * content folders that are each broken in one way. MiniContent holds a valid folder as JSON
 * values; a case changes one of them, and Check writes the result to a new directory, points the
 * shared AssetStore at it and runs the checker. A case passes when one reported problem has the
 * expected file, JSON path and words. The paths contain list positions, so the order of the
 * children, tracks and components in MiniContent is part of the tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ContentChecker.h"
#include "platform/assets/AssetStore.h"
#include "support/Harness.h"

namespace {

using app::ContentChecker;
using nlohmann::json;

// Puts one problem on each line for failure messages; no problems give an empty string.
std::string Describe(const std::vector<ContentChecker::Problem>& problems) {
  std::string s;
  for (const auto& p : problems) s += p.ToString() + "\n";
  return s;
}

TEST(ContentCheckerTest, TheShippedContentHasNoProblem) {
  testing_support::Harness h;
  // Nothing is passed to the checker: it reads whatever content root the AssetStore has, here the
  // one in place after the Harness is set up.
  const auto problems = ContentChecker().Run();
  EXPECT_TRUE(problems.empty()) << Describe(problems);
}

// A one-level content folder that passes; each case breaks one thing in it.
struct MiniContent {
  // An address maps to a file, and a folder entry maps a whole prefix: Prefab_Sword/s1.prefab is
  // found at swords/s1.prefab.json, so swords need no address of their own.
  json catalogue = {{"addresses",
                     {{"LevelData", "table.json"},
                      {"Level_A", "level.json"},
                      {"Timeline_A", "timeline.json"},
                      {"BG_A", "bg.json"},
                      {"texts/locales", "locales.json"},
                      {"texts/t/en", "en.json"},
                      {"texts/t/ko", "ko.json"},
                      {"shoplist", "shop.json"},
                      {"Start", "start.json"}}},
                    {"folders", {{"Prefab_Sword/", "swords/"}}}};
  // The level's row names the other files by address. In targetObjCount position 1 counts apples,
  // matching the one Apple in the level below, and position 2 counts candles. A list that ends
  // early, as this one does, counts none for the rest.
  json table = {{"levelData",
                 {{{"levelPrefab", "Level_A"},
                   {"timeline", "Timeline_A"},
                   {"hintKey", "s1"},
                   {"bg", "BG_A"},
                   {"episodeIdx", 0},
                   {"targetObjCount", {0, 1}},
                   {"tips", {"T1", "T2", "T3"}}}}}};
  // The target type is always component 0 and the box component 1; the box cases below change
  // components[1] and expect that number in the reported path.
  static json Item(const std::string& name, const std::string& kind) {
    return {{"name", name},
            {"components",
             {{{"type", "ZorTargetItem"}, {"targetType", kind}},
              {{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {0.3, 0.3}}}}}};
  }
  // Cases refer to these children by position: 0 is the apple, 3 the third star and 4 the enemy.
  // Inserting one in the middle would make them break something else. json::array() is written out
  // because empty braces do not make an array.
  json level = {{"name", "Level_A"},
                {"children",
                 {Item("Apple", "Apple"),
                  Item("S1", "STAR_1"),
                  Item("S2", "STAR_2"),
                  Item("S3", "STAR_3"),
                  {{"name", "Enemy 1"}, {"components", json::array()}}}}};
  // The track "Enemy AT 1" drives the object "Enemy 1", matched by number. Track 1 carries the
  // WeaponMakeMarker, of which a timeline needs at least one.
  json timeline = {{"duration", 2},
                   {"tracks",
                    {{{"name", "Animation Track"}, {"type", "Animation"}, {"clips", json::array()}},
                     {{"name", "Markers"},
                      {"type", "Marker"},
                      {"markers", {{{"type", "WeaponMakeMarker"}, {"time", 0.5}}}}},
                     {{"name", "Enemy AT 1"}, {"type", "Animation"}, {"clips", json::array()}}}}};
  // A hint sword needs a child called "weapon" whose line has at least two points; this one has
  // just two.
  json sword = {
      {"name", "s1"},
      {"children",
       {{{"name", "weapon"},
         {"components", {{{"type", "LineRenderer"}, {"positions", {{0, 0}, {0, 1}}}}}}}}}};
  // A number written by code and a keyed text need no key of their own.
  json background = {
      {"name", "BG_A"},
      {"children",
       {{{"name", "Score"}, {"components", {{{"type", "Text"}, {"text", "100%"}}}}},
        {{"name", "Title"},
         {"components",
          {{{"type", "Text"}, {"text", "Hello"}}, {{"type", "LocalizedText"}, {"key", "T1"}}}}}}}};
  json shop = {{"shopDatas",
                {{{"Id", "SHOP001"},
                  {"Name", "Day 1"},
                  {"Category", "Day"},
                  {"CostType", "Reward"},
                  {"cost", 0},
                  {"bonusText", ""},
                  {"item_key", {"Gold"}},
                  {"item_value", {"100"}}}}}};
  json start = {{"name", "Start"}};
  // A fragment that may give addresses of its own.
  json fragment = {{"addresses", json::object()}};
  // The position in this list appears in reports: ko is /locales/1, which is where a key found
  // only in en is reported.
  json locales = {{"default", "en"}, {"locales", {{{"code", "en"}}, {{"code", "ko"}}}}};
  // Both locales carry the same keys. The texts may differ, but a key in only one of them is a
  // problem.
  json en = {{"T1", "a"}, {"T2", "b"}, {"T3", "c"}};
  json ko = {{"T1", "가"}, {"T2", "나"}, {"T3", "다"}};

  void Write(const std::filesystem::path& dir) const {
    // The folders have to exist before the files: an ofstream does not create them, and a failed
    // open here would go unnoticed.
    std::filesystem::create_directories(dir / "swords");
    // The stream is a temporary, so each file is flushed and closed before the next is written and
    // before the checker reads it.
    auto put = [&](const char* file, const json& j) { std::ofstream(dir / file) << j.dump(); };
    put("catalogue.json", catalogue);
    put("table.json", table);
    put("level.json", level);
    put("timeline.json", timeline);
    put("bg.json", background);
    put("shop.json", shop);
    put("start.json", start);
    std::filesystem::create_directories(dir / "catalogue.d");
    put("catalogue.d/more.json", fragment);
    put("swords/s1.prefab.json", sword);
    put("locales.json", locales);
    put("en.json", en);
    put("ko.json", ko);
  }
};

// A UI object with a button: `size` reference units, its centre `at` from the screen's centre.
json UiButton(const std::string& name, json size, json at, bool active = true) {
  // The rectangle is component 0 and the Button component 1. With no anchors given, the position
  // counts from the parent's centre.
  json b = {{"name", name},
            {"components",
             {{{"type", "RectTransform"}, {"sizeDelta", size}, {"anchoredPosition", at}},
              {{"type", "Button"}}}}};
  // Written only for a hidden object; leaving the field out means active.
  if (!active) b["active"] = false;
  return b;
}

// Writes the content, makes it the store's root and returns what the checker finds, in that order,
// as the checker reads through the store. The store stays on this folder afterwards, until the
// next call moves it.
std::vector<ContentChecker::Problem> Check(testing_support::Harness& h, const MiniContent& c) {
  // The counter runs on over all calls, giving content1, content2 and so on, so no case finds
  // files left by another in the same data directory.
  static int n = 0;
  const auto dir = h.dataDir() / ("content" + std::to_string(++n));
  c.Write(dir);
  try {
    platform::AssetStore::Instance().SetContentRoot(dir);
  } catch (const std::exception&) {
    // Duplicate addresses: the store is set up all the same and the checker lists them.
  }
  return ContentChecker().Run();
}

TEST(ContentCheckerTest, EachFaultIsReportedWithItsFileAndPath) {
  testing_support::Harness h;
  {
    // The unbroken folder must be clean first; otherwise a problem found later could come from
    // MiniContent itself and not from the case's change.
    const auto problems = Check(h, MiniContent());
    ASSERT_TRUE(problems.empty()) << Describe(problems);
  }
  // `path` is the JSON pointer inside `file`, left empty when the problem concerns the file as a
  // whole. `words` need only occur somewhere in the message.
  struct Case {
    const char* what;
    std::function<void(MiniContent&)> breakIt;
    std::string file, path, words;
  };
  const Case cases[] = {
      {"dangling level prefab",
       [](MiniContent& c) { c.table["levelData"][0]["levelPrefab"] = "Nope"; }, "table.json",
       "/levelData/0/levelPrefab", "'Nope'"},
      {"dangling background", [](MiniContent& c) { c.table["levelData"][0]["bg"] = "BG_Gone"; },
       "table.json", "/levelData/0/bg", "dangling"},
      {"enemy track without its object", [](MiniContent& c) { c.level["children"].erase(4); },
       "timeline.json", "/tracks/2/name", "'Enemy 1'"},
      {"track binding nothing",
       [](MiniContent& c) {
         // MiniContent has three tracks, so this one becomes number 3. Its name fits no object in
         // the level.
         c.timeline["tracks"].push_back({{"name", "Camera Track"}, {"type", "Animation"}});
       },
       "timeline.json", "/tracks/3/name", "binds to no object"},
      {"too many apples counted",
       [](MiniContent& c) {
         // The table promises two apples while the prefab has one; the report goes to the table's
         // entry and gives the number found.
         c.table["levelData"][0]["targetObjCount"] = {0, 2};
       },
       "table.json", "/levelData/0/targetObjCount/1", "holds 1"},
      {"a candle in the prefab but not counted",
       [](MiniContent& c) { c.level["children"].push_back(MiniContent::Item("C", "Candle")); },
       "table.json", "/levelData/0/targetObjCount/2", "Candle"},
      {"tip missing in one locale", [](MiniContent& c) { c.ko.erase("T2"); }, "table.json",
       "/levelData/0/tips/1", "'ko'"},
      {"only two tips",
       [](MiniContent& c) {
         c.table["levelData"][0]["tips"] = {"T1", "T2"};
       },
       "table.json", "/levelData/0/tips", "at least 3"},
      {"a key in one locale only", [](MiniContent& c) { c.en["EXTRA"] = "x"; }, "locales.json",
       "/locales/1", "'EXTRA'"},
      {"hint without its weapon line",
       [](MiniContent& c) { c.sword["children"][0]["name"] = "blade"; }, "swords/s1.prefab.json",
       "/children", "\"weapon\""},
      {"hint line of one point",
       [](MiniContent& c) {
         c.sword["children"][0]["components"][0]["positions"] = {{0, 0}};
       },
       "swords/s1.prefab.json", "/children/0/components/0/positions", "two points"},
      {"missing hint sword", [](MiniContent& c) { c.table["levelData"][0]["hintKey"] = "s9"; },
       "table.json", "/levelData/0/hintKey", "Prefab_Sword/s9.prefab"},
      {"a star missing", [](MiniContent& c) { c.level["children"].erase(3); }, "level.json", "",
       "STAR_3"},
      {"unknown component in the prefab",
       [](MiniContent& c) {
         // The path is empty because an unknown component type stops the prefab from being built
         // at all.
         c.level["children"][0]["components"].push_back({{"type", "Zork"}});
       },
       "level.json", "", "Zork"},
      {"a background that does not build",
       [](MiniContent& c) {
         // The component type is known but this property is not, and an unknown property is an
         // error rather than being skipped.
         c.background["components"] = {{{"type", "ShapeRenderer"}, {"colour", "#FFFFFF"}}};
       },
       "bg.json", "", "colour"},
      {"no shop list", [](MiniContent& c) { c.catalogue["addresses"].erase("shoplist"); },
       "catalogue.json", "", "'shoplist'"},
      {"a shop list that does not read",
       [](MiniContent& c) { c.shop["shopDatas"][0]["cost"] = "free"; }, "shop.json", "", "cost"},
      {"no start scene", [](MiniContent& c) { c.catalogue["addresses"].erase("Start"); },
       "catalogue.json", "", "'Start'"},
      {"a box of zero width",
       [](MiniContent& c) {
         // One side of zero is enough to fail, even with the other side valid.
         c.level["children"][0]["components"][1]["size"] = {0, 0.3};
       },
       "level.json", "/children/0/components/1/size", "positive"},
      {"a box of negative height",
       [](MiniContent& c) {
         c.level["children"][0]["components"][1]["size"] = {0.3, -1};
       },
       "level.json", "/children/0/components/1/size", "positive"},
      {"a polygon far beyond the world",
       [](MiniContent& c) {
         // Two of the three corners lie too far out; the expected path names the first of them,
         // point 1 of path 0.
         c.level["children"][4]["components"] = {
             {{"type", "PolygonCollider2D"}, {"paths", {{{0, 0}, {1e30, 0}, {0, 1e30}}}}}};
       },
       "level.json", "/children/4/components/0/paths/0/1", "within"},
      {"an enemy blade without paths",
       [](MiniContent& c) {
         // The collider sits on a child, but the report names the object that carries ZorEnemy, so
         // the search for a blade goes down from there.
         c.level["children"][4]["children"] = {
             {{"name", "Sword"},
              {"components", {{{"type", "Rigidbody2D"}}, {{"type", "ZorEnemy"}}}},
              {"children",
               {{{"name", "blade"},
                 {"components", {{{"type", "PolygonCollider2D"}, {"paths", json::array()}}}}}}}}};
       },
       "level.json", "/children/4/children/0", "enemy blade"},
      {"an enemy blade with an empty path",
       [](MiniContent& c) {
         // Here the collider is on the sword itself and its list of paths is not empty, but the
         // one path has no points. Counting paths alone would accept it.
         c.level["children"][4]["children"] = {
             {{"name", "Sword"},
              {"components",
               {{{"type", "Rigidbody2D"}},
                {{"type", "ZorEnemy"}},
                {{"type", "PolygonCollider2D"}, {"paths", {json::array()}}}}}}};
       },
       "level.json", "/children/4/children/0", "enemy blade"},
      {"a negative timeline duration", [](MiniContent& c) { c.timeline["duration"] = -1; },
       "timeline.json", "", "negative"},
      {"an address given by two catalogue files",
       [](MiniContent& c) { c.fragment["addresses"]["BG_A"] = "bg.json"; }, "catalogue.d/more.json",
       "/addresses/BG_A", "catalogue.json"},
      {"a visible text without a string key",
       [](MiniContent& c) {
         // The message shows the text without its markup. The background already has two children,
         // so the new one is at position 2, as in the button cases that follow.
         c.background["children"].push_back(
             {{"name", "Sign"},
              {"components", {{{"type", "Text"}, {"text", "<b>DAILY</b> REWARD"}}}}});
       },
       "bg.json", "/children/2/components/0/text", "'DAILY REWARD' has no string key"},
      {"a text key missing in a locale",
       [](MiniContent& c) { c.background["children"][1]["components"][1]["key"] = "T9"; },
       "bg.json", "/children/1/components/1/key", "'T9'"},
      {"a button too small to touch",
       [](MiniContent& c) {
         // 88 x 60 is too small, while the 100 x 100 buttons of the spacing cases pass on size.
         c.background["children"].push_back(UiButton("Tiny", {88, 60}, {0, 0}));
       },
       "bg.json", "/children/2", "BG_A/Tiny is 88 x 60 units"},
      {"a button shrunk by its scale",
       [](MiniContent& c) {
         auto b = UiButton("Half", {120, 120}, {0, 0});
         // The declared size of 120 would pass; scaled by 0.5 it is 60 x 60, so the checker has to
         // measure what is shown, not what is written.
         b["scale"] = {0.5, 0.5};
         c.background["children"].push_back(b);
       },
       "bg.json", "/children/2", "60 x 60"},
      {"a button inside a small panel's stretch",
       [](MiniContent& c) {
         // The button gives no size of its own: anchored from 0 to 1 with a sizeDelta of 0, it
         // takes the panel's 80 x 300. Its size can be known only by working down from the parent.
         json panel = {{"name", "Panel"},
                       {"components", {{{"type", "RectTransform"}, {"sizeDelta", {80, 300}}}}},
                       {"children",
                        {{{"name", "Fill"},
                          {"components",
                           {{{"type", "RectTransform"},
                             {"anchorMin", {0, 0}},
                             {"anchorMax", {1, 1}},
                             {"sizeDelta", {0, 0}}},
                            {{"type", "Button"}}}}}}}};
         c.background["children"].push_back(panel);
       },
       "bg.json", "/children/2/children/0", "80 x 300"},
      {"two buttons 10 units apart",
       [](MiniContent& c) {
         c.background["children"].push_back(UiButton("A", {100, 100}, {0, 0}));
         // A reaches to x = 50 and B starts at 110 - 50 = 60, which leaves 10 units. The pair is
         // reported once at the first button, with the second named in the message.
         c.background["children"].push_back(UiButton("B", {100, 100}, {110, 0}));
       },
       "bg.json", "/children/2", "10 units from the button BG_A/B"},
      {"two buttons overlapping",
       [](MiniContent& c) {
         c.background["children"].push_back(UiButton("A", {100, 100}, {0, 0}));
         // The centres are 50 and 60 apart, both less than the width of 100, so the buttons share
         // an area of 50 x 40.
         c.background["children"].push_back(UiButton("B", {100, 100}, {50, 60}));
       },
       "bg.json", "/children/2", "overlaps the button BG_A/B"},
      {"two buttons of a hidden tab too close",
       [](MiniContent& c) {
         json tab = UiButton("Tab", {400, 400}, {0, 0}, false);
         // Removing the Button leaves a plain container, so the tab is not measured against the
         // buttons inside it. Its children are active themselves and will be shown together when
         // the tab opens, so the 10 units between them still count although the tab is hidden.
         tab["components"].erase(1);
         tab["children"] = {UiButton("A", {100, 100}, {0, 0}), UiButton("B", {100, 100}, {0, 110})};
         c.background["children"].push_back(tab);
       },
       "bg.json", "/children/2/children/0", "10 units from the button BG_A/Tab/B"},
      {"no sword is ever made",
       [](MiniContent& c) { c.timeline["tracks"][1]["markers"] = json::array(); }, "timeline.json",
       "/tracks", "WeaponMakeMarker"},
  };
  for (const auto& k : cases) {
    // A fresh copy for each case, so that one case's damage never carries over to the next.
    MiniContent c;
    k.breakIt(c);
    const auto problems = Check(h, c);
    // One matching problem is enough. Others are allowed, as a single break can lead to several
    // reports, but file, path and words must all fit the same one.
    bool found = false;
    for (const auto& p : problems)
      found = found || (p.file == k.file && p.path == k.path &&
                        p.message.find(k.words) != std::string::npos);
    EXPECT_TRUE(found) << k.what << "; got:\n" << Describe(problems);
  }
}

// Buttons far enough apart pass; a hidden button (an alternative shown instead of another) is
// measured but not spaced against the buttons it replaces, nor are two buttons on one spot (one
// place shown in turn).
TEST(ContentCheckerTest, ButtonsApartOrShownInTurnPass) {
  testing_support::Harness h;
  MiniContent c;
  c.background["children"].push_back(UiButton("A", {100, 100}, {0, 0}));
  // The gap to A is 116 - 100 = 16 units, which passes where the 10 of the faulty case does not.
  c.background["children"].push_back(UiButton("B", {100, 100}, {116, 0}));
  // Shifted by 12 sideways and 128 down or up from B, so the two overlap in x but have 128 - 100 =
  // 28 units between them in y. A gap along one axis is enough.
  c.background["children"].push_back(UiButton("C", {100, 100}, {116 + 12, 116 + 12}));
  c.background["children"].push_back(UiButton("Sale", {100, 100}, {0, 0}, false));
  // Active and exactly on A's centre, which passes as one place shown in turn. The overlapping
  // pair in the faults above differs in that its centres are apart.
  c.background["children"].push_back(UiButton("Back", {100, 100}, {0, 0}));
  const auto problems = Check(h, c);
  EXPECT_TRUE(problems.empty()) << Describe(problems);
}

}  // namespace
