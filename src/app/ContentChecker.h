#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

namespace app {

// The designer's content check: loads the level table and every level's prefab, timeline, hint
// sword, background and tutorials, and the string tables of every shipped locale, checks that
// every text the screens show has a string key, and lists each problem with the file (relative
// to the content folder) and the JSON path inside it.
class ContentChecker {
 public:
  struct Problem {
    std::string file;
    std::string path;  // a JSON pointer into the file ("" for the whole file)
    std::string message;
    std::string ToString() const;
  };

  // Every button is at least this many reference units wide and high, with at least
  // kButtonGap units between any two buttons shown together.
  static constexpr float kMinButtonSize = 88.0f;
  static constexpr float kButtonGap = 16.0f;

  // A level needs at least this many failure tips.
  static constexpr int kMinTips = 3;

  // The scene the game starts on.
  static constexpr const char* kStartScene = "Start";

  // Checks the content the asset store is set up on. Never throws; problems are collected.
  std::vector<Problem> Run();

 private:
  struct PrefabFacts;

  void CheckLocales();
  void CheckCatalogue();
  void CheckShopList();
  void CheckStartScene();
  // The shapes of one collider component; true for a polygon whose path 0 is a usable outline.
  bool CheckShape(const nlohmann::json& comp, const std::string& type, const std::string& file,
                  const std::string& at);
  // Every visible text of the screens, popups and levels comes from the string tables.
  void CheckScreenTexts();
  void WalkTexts(const nlohmann::json& node, const std::string& file, const std::string& at);
  // Every button of the screens, popups and cells is large enough to touch and stands apart
  // from the buttons shown with it.
  void CheckTouchTargets();
  void CheckLevel(const nlohmann::json& record, const std::string& file, const std::string& at);
  void CheckReference(const nlohmann::json& record, const char* key, const std::string& file,
                      const std::string& at, bool required, bool build);
  bool CheckPrefab(const std::string& address, PrefabFacts& facts);
  void WalkPrefab(const nlohmann::json& node, const std::string& file, const std::string& at,
                  PrefabFacts& facts, int depth);
  void CheckTimeline(const std::string& address, const PrefabFacts& facts);
  void CheckHint(const std::string& address, const std::string& tableFile, const std::string& at);
  void CheckKey(const std::string& key, const std::string& file, const std::string& at);
  std::string FileOf(const std::string& address) const;
  // The document at the address, or null after reporting why it cannot be read.
  std::shared_ptr<const nlohmann::json> LoadOrReport(const std::string& address);
  void Report(std::string file, std::string path, std::string message);

  std::vector<Problem> problems_;
  // Usable polygon outlines seen so far by WalkPrefab.
  int outlines_ = 0;
  std::vector<std::string> localeCodes_;
  // Keys of each locale, in the order of localeCodes_.
  std::vector<std::set<std::string>> localeKeys_;
};

}  // namespace app
