/*
 * Checks the game's content as the asset store offers it and collects the faults it finds as
 * problems, each with a file, a JSON pointer and a message, instead of stopping at the first. A
 * run begins with checks over the whole store (addresses, locales, shop, start scene, texts,
 * buttons) and then follows each record of the level table to its hint, prefab and timeline. The
 * locale check has to come before the text and level checks, because it fills the key sets in
 * which string keys are looked up. A level's prefab is walked into a set of facts, against which
 * the level's target counts and the timeline's track names are then compared. Raw JSON supplies
 * the pointers, while building prefabs and loading typed assets turns the loaders' exceptions into
 * problems.
 */
#include "app/ContentChecker.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/assets/AssetStore.h"
#include "platform/assets/PrefabBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/physics/ShapeCheck.h"
#include "platform/render/Screen.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "play/Level.h"
#include "play/ZorTargetItemType.h"
#include "schema/ShopDataList.h"

namespace app {

namespace {

using nlohmann::json;

constexpr const char* kLevelTable = "LevelData";
constexpr const char* kLocales = "texts/locales";
// Addresses under this prefix hold string tables or the locale list, so the walks over screens and
// buttons pass over them.
constexpr const char* kTextsPrefix = "texts/";
// Addresses of the developer demos, which the game never shows.
constexpr const char* kDemoPrefix = "demo";
// Nested prefab instances deeper than this are taken for a cycle.
constexpr int kMaxNesting = 16;

// Track names the character binds itself (the rest of a timeline binds objects of the level).
constexpr const char* kSpineTrack = "Spine Animation State Track";
constexpr const char* kAnimationTrack = "Animation Track";
// What follows one of these prefixes names the object: the track "Enemy SAT 2" binds to the object
// "Enemy 2".
constexpr const char* kEnemySkeletonPrefix = "Enemy SAT ";
constexpr const char* kEnemyFlipPrefix = "Enemy SFT ";
constexpr const char* kEnemyObjectPrefix = "Enemy AT ";

// Component fields that name an asset address in level content.
constexpr const char* kAddressFields[] = {"particle", "skeletonData"};

// compare() cuts the length off at the end of `s`, so a text shorter than the prefix is merely
// unequal.
bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// Adds one step to a JSON pointer. An empty `at` stands for the document's root, so the first step
// gives "/components".
std::string Pointer(const std::string& at, const std::string& key) { return at + "/" + key; }
std::string Pointer(const std::string& at, size_t index) {
  return at + "/" + std::to_string(index);
}

// The kind value of a target's authored "targetType" (a name or a number); -1 when unreadable.
int KindOf(const json& value) {
  // A number is passed on without a range check; WalkPrefab refuses what lies outside 1 to MAX -
  // 1.
  if (value.is_number_integer()) return value.get<int>();
  if (!value.is_string()) return -1;
  const auto& names = platform::EnumNames<ZorTargetItemType>::names;
  // The names are taken to stand in enum order, so the index of a name is its value.
  for (size_t i = 0; i < names.size(); ++i)
    if (value.get<std::string>() == names[i]) return static_cast<int>(i);
  return -1;
}

// Whether a text holds a word: a letter of any script. Numbers, signs and spaces ("100", "%",
// "+5") are written by code or need no translation.
bool HasLetter(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    // Plain char may be signed; a UTF-8 lead byte would then be negative and fail the comparisons
    // below.
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    if (c < 0xC0) continue;  // ASCII or a continuation byte
    // A multi-byte character: letters unless punctuation, arrows, symbols (U+2000-U+2BFF).
    char32_t cp = c >= 0xF0 ? c & 0x07 : c >= 0xE0 ? c & 0x0F : c & 0x1F;
    // Each continuation byte adds six bits: 0xC3 0xA9 starts as 3 and becomes (3 << 6) | 0x29 =
    // 0xE9, a letter. `i` stays where it is, since the outer loop skips continuation bytes by
    // itself.
    for (size_t k = i + 1; k < text.size() && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80;
         ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[k]) & 0x3F);
    // Starting at U+00C0 leaves out Latin-1 signs such as U+00A9. U+00D7 and U+00F7 are the
    // multiplication and division signs, which stand among the accented letters.
    if (!(cp >= 0x2000 && cp <= 0x2BFF) && cp >= 0xC0 && cp != 0xD7 && cp != 0xF7) return true;
  }
  return false;
}

}  // namespace

// What a level prefab holds, gathered from its JSON (nested prefab instances included).
struct ContentChecker::PrefabFacts {
  // The level prefab's own file. Nested prefabs add to the same facts without changing it.
  std::string file;
  // Number of targets by kind, indexed by the kind's value. Star kinds stay at 0 here, because
  // WalkPrefab puts them into `stars`.
  std::vector<int> targets = std::vector<int>(static_cast<size_t>(ZorTargetItemType::MAX), 0);
  // Kinds of the star pickups found. As a set it also shows a star placed twice: the second insert
  // fails.
  std::set<int> stars;
  // Object name → component types on it.
  std::map<std::string, std::set<std::string>> objects;
};

// A problem of a whole file has an empty path and reads "file: message"; otherwise the pointer
// stands between them, as in "file:/levelData/0/bg: message".
std::string ContentChecker::Problem::ToString() const {
  return file + (path.empty() ? "" : ":" + path) + ": " + message;
}

// Only records the problem. A caller that cannot go on after it has to return by itself.
void ContentChecker::Report(std::string file, std::string path, std::string message) {
  problems_.push_back({std::move(file), std::move(path), std::move(message)});
}

// An address that does not resolve comes back unchanged, so the problem still says what was asked
// for. A resolved one is given relative to the content root, with forward slashes on every
// platform.
std::string ContentChecker::FileOf(const std::string& address) const {
  auto& store = platform::AssetStore::Instance();
  auto file = store.Resolve(address);
  if (!file) return address;
  return std::filesystem::relative(*file, store.contentRoot()).generic_string();
}

// Returns the problems in the order of the checks. A missing or broken level table ends the run
// early, but what the earlier checks found is still returned.
std::vector<ContentChecker::Problem> ContentChecker::Run() {
  problems_.clear();
  auto& store = platform::AssetStore::Instance();
  CheckCatalogue();
  // Has to run before CheckScreenTexts and CheckLevel: both reach CheckKey, which reads the key
  // sets filled here.
  CheckLocales();
  CheckShopList();
  CheckStartScene();
  CheckScreenTexts();
  CheckTouchTargets();
  if (!store.Exists(kLevelTable)) {
    Report("catalogue.json", "", std::string("no level table at address '") + kLevelTable + "'");
    return problems_;
  }
  const std::string file = FileOf(kLevelTable);
  const auto table = LoadOrReport(kLevelTable);
  if (!table) return problems_;
  const auto it = table->find("levelData");
  if (it == table->end() || !it->is_array() || it->empty()) {
    Report(file, "/levelData", "the level table lists no levels");
    return problems_;
  }
  // The index goes into the pointer, so a fault in the third record is reported below
  // /levelData/2.
  for (size_t i = 0; i < it->size(); ++i) CheckLevel((*it)[i], file, Pointer("/levelData", i));
  return problems_;
}

// The store finds the duplicates itself. Each is reported against the later file, and the message
// names the first one.
void ContentChecker::CheckCatalogue() {
  for (const auto& duplicate : platform::AssetStore::Instance().DuplicateAddresses())
    Report(duplicate.laterFile, "/addresses/" + duplicate.address,
           "address '" + duplicate.address + "' is also given by " + duplicate.firstFile);
}

void ContentChecker::CheckShopList() {
  auto& store = platform::AssetStore::Instance();
  if (!store.Exists("shoplist")) {
    Report("catalogue.json", "", "no shop list at address 'shoplist'");
    return;
  }
  // Loading the list as a ShopDataList, not as plain JSON, brings out errors in its fields too;
  // the exception's text becomes the message.
  try {
    const auto list = store.Load<ShopDataList>("shoplist");
    if (!list || list->shopDatas.empty()) Report(FileOf("shoplist"), "", "the shop lists nothing");
  } catch (const std::exception& e) {
    Report(FileOf("shoplist"), "", e.what());
  }
}

// LoadOrReport is called for its report alone and the document is dropped: here the scene only has
// to exist and load as JSON.
void ContentChecker::CheckStartScene() {
  auto& store = platform::AssetStore::Instance();
  if (!store.Exists(kStartScene)) {
    Report("catalogue.json", "", std::string("no start scene at address '") + kStartScene + "'");
    return;
  }
  (void)LoadOrReport(kStartScene);
}

// Checks the dimensions of one collider. Returns true only for a polygon whose first path has at
// least three points, all of them good. WalkPrefab counts these for the enemy blade rule, so a box
// or a circle gives false even when nothing is wrong with it.
bool ContentChecker::CheckShape(const json& comp, const std::string& type, const std::string& file,
                                const std::string& at) {
  const float limit = platform::ShapeCheck::kMaxCoordinate;
  // get<double>() throws on a value of another type, such as a string, so is_number() has to be
  // asked first.
  auto inRange = [&](const json& v) {
    return v.is_number() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) <= limit;
  };
  if (type == "BoxCollider2D") {
    // A size that is left out is not reported; one that is given must be two positive numbers
    // within the limit.
    const auto size = comp.find("size");
    if (size != comp.end() &&
        (!size->is_array() || size->size() != 2 || !inRange((*size)[0]) || !inRange((*size)[1]) ||
         (*size)[0].get<double>() <= 0 || (*size)[1].get<double>() <= 0))
      Report(file, Pointer(at, "size"), "a box needs a positive width and height");
    return false;
  }
  if (type == "CircleCollider2D") {
    const auto radius = comp.find("radius");
    if (radius != comp.end() && (!inRange(*radius) || radius->get<double>() <= 0))
      Report(file, Pointer(at, "radius"), "a circle needs a positive radius");
    return false;
  }
  if (type != "PolygonCollider2D") return false;
  const auto paths = comp.find("paths");
  // A polygon without a list of paths is not reported here; it just does not count as an outline.
  if (paths == comp.end() || !paths->is_array()) return false;
  bool outline = false;
  for (size_t i = 0; i < paths->size(); ++i) {
    const auto& path = (*paths)[i];
    if (!path.is_array()) continue;
    // A path of fewer than three points is no problem in itself, it only cannot be an outline. Its
    // points are checked all the same.
    bool good = path.size() >= 3;
    for (size_t k = 0; k < path.size(); ++k) {
      const auto& point = path[k];
      if (point.is_array() && point.size() == 2 && inRange(point[0]) && inRange(point[1])) continue;
      good = false;
      Report(file, Pointer(Pointer(Pointer(at, "paths"), i), k),
             "a path point must be two numbers within +-" + std::to_string(int(limit)));
    }
    // Only the first path decides the result. The later ones are still searched for bad points.
    if (i == 0) outline = good;
  }
  return outline;
}

// Fills localeCodes_ and localeKeys_, which share their index: localeKeys_[i] holds the keys of
// localeCodes_[i], merged from all of that locale's tables. When no locale has been read, CheckKey
// has nothing to compare with and reports no key.
void ContentChecker::CheckLocales() {
  auto& store = platform::AssetStore::Instance();
  if (!store.Exists(kLocales)) {
    Report("catalogue.json", "", std::string("no locale list at address '") + kLocales + "'");
    return;
  }
  const auto list = LoadOrReport(kLocales);
  if (!list) return;
  const auto locales = list->find("locales");
  if (locales == list->end() || !locales->is_array() || locales->empty()) {
    Report(FileOf(kLocales), "/locales", "no locale is offered");
    return;
  }
  for (const auto& l : *locales)
    if (l.is_object() && l.contains("code") && l["code"].is_string())
      localeCodes_.push_back(l["code"].get<std::string>());
  // Sized once the codes are known, since the loop below reaches each key set by the position of
  // its code.
  localeKeys_.assign(localeCodes_.size(), {});

  // Tables are the addresses "texts/<table>/<code>".
  std::set<std::string> tables;
  for (const auto& address : store.AllAddresses()) {
    if (!StartsWith(address, kTextsPrefix) || address == kLocales) continue;
    // The code is what follows the last slash: "texts/ui/en" gives the table "texts/ui" and the
    // code "en". In "texts/en" the last slash is at index 5, so the address names no table and is
    // skipped.
    const auto slash = address.rfind('/');
    if (slash == std::string::npos || slash < 6) continue;
    const std::string table = address.substr(0, slash);
    std::string code = address.substr(slash + 1);
    // An address may end in the file's extension: "en.json" is cut to "en". A bare ".json" is left
    // alone, as it has no more than the five characters to cut.
    if (code.size() > 5 && code.substr(code.size() - 5) == ".json") code.resize(code.size() - 5);
    const auto c = std::find(localeCodes_.begin(), localeCodes_.end(), code);
    // A table whose code is not in the locale list is passed over, so its contents are not
    // checked.
    if (c == localeCodes_.end()) continue;
    tables.insert(table);
    try {
      const auto doc = store.LoadJson(address);
      if (!doc->is_object()) {
        Report(FileOf(address), "", "a string table must be an object of key → text");
        continue;
      }
      for (const auto& [key, value] : doc->items()) {
        // A key with a bad value is not added to the set, so it also counts as missing from this
        // locale if another locale has it and no other table of this one supplies it.
        if (!value.is_string())
          Report(FileOf(address), "/" + key, "the text must be a string");
        else
          localeKeys_[static_cast<size_t>(c - localeCodes_.begin())].insert(key);
      }
    } catch (const std::exception& e) {
      Report(FileOf(address), "", e.what());
    }
  }
  // Every key of any locale must be in every locale.
  std::set<std::string> all;
  // No locale serves as the reference. A key found in a single locale is reported for each of the
  // others, and the table it stands in makes no difference.
  for (const auto& keys : localeKeys_) all.insert(keys.begin(), keys.end());
  for (size_t i = 0; i < localeCodes_.size(); ++i)
    for (const auto& key : all)
      if (!localeKeys_[i].count(key))
        Report(FileOf(kLocales), "/locales/" + std::to_string(i),
               "locale '" + localeCodes_[i] + "' has no text for key '" + key + "'");
  (void)tables;
}

// Works on the JSON as authored, so each problem can point at the component itself. Nested prefab
// instances are not followed: their files are read when their own addresses come up.
void ContentChecker::CheckScreenTexts() {
  auto& store = platform::AssetStore::Instance();
  std::set<std::string> seen;  // files named by several addresses are read once
  for (const auto& address : store.AllAddresses()) {
    if (StartsWith(address, kTextsPrefix) || StartsWith(address, kDemoPrefix)) continue;
    const auto path = store.Resolve(address);
    // insert() stands last in the condition, so only JSON files are remembered; `.second` is false
    // for a file that has already been read.
    if (!path || path->extension() != ".json" || !seen.insert(path->string()).second) continue;
    std::shared_ptr<const json> doc;
    try {
      doc = store.LoadJson(address);
    } catch (const std::exception&) {
      continue;  // what cannot be read is reported where it is used
    }
    if (!doc->is_object()) continue;
    const std::string file = FileOf(address);
    // A scene lists its objects under "roots", whereas a prefab is one object with components or
    // children. JSON with none of the three is taken for data and passed over.
    if (const auto roots = doc->find("roots"); roots != doc->end() && roots->is_array()) {
      for (size_t i = 0; i < roots->size(); ++i) WalkTexts((*roots)[i], file, Pointer("/roots", i));
    } else if (doc->contains("components") || doc->contains("children")) {
      WalkTexts(*doc, file, "");
    }
  }
}

// Checks one object and then its children. A LocalizedText has its key looked up; an object
// without one must not show words in a Text.
void ContentChecker::WalkTexts(const json& node, const std::string& file, const std::string& at) {
  if (!node.is_object()) return;
  if (const auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
    bool keyed = false;
    for (size_t i = 0; i < comps->size(); ++i) {
      const auto& comp = (*comps)[i];
      if (!comp.is_object() || comp.value("type", std::string()) != "LocalizedText") continue;
      // An empty key is filled in by code (a level's tip).
      keyed = true;
      const auto key = comp.find("key");
      if (key != comp.end() && key->is_string() && !key->get<std::string>().empty())
        CheckKey(key->get<std::string>(), file,
                 Pointer(Pointer(Pointer(at, "components"), i), "key"));
    }
    // This needs a pass of its own: a LocalizedText may stand after the Text it serves, so `keyed`
    // is settled only when all components have been seen.
    for (size_t i = 0; i < comps->size() && !keyed; ++i) {
      const auto& comp = (*comps)[i];
      if (!comp.is_object() || comp.value("type", std::string()) != "Text") continue;
      const auto text = comp.find("text");
      if (text == comp.end() || !text->is_string()) continue;
      // The letters of markup tags must not count as words, so only what Strip leaves is looked
      // at.
      const std::string shown = platform::RichText::Strip(text->get<std::string>());
      if (HasLetter(shown))
        Report(file, Pointer(Pointer(Pointer(at, "components"), i), "text"),
               "the text '" + shown +
                   "' has no string key (give the object a LocalizedText, or leave the text "
                   "empty when code writes it)");
    }
  }
  if (const auto children = node.find("children"); children != node.end() && children->is_array())
    for (size_t i = 0; i < children->size(); ++i)
      WalkTexts((*children)[i], file, Pointer(Pointer(at, "children"), i));
}

namespace {

// A rectangle in reference canvas units (y up).
struct Box {
  // Kept in order, x0 <= x1 and y0 <= y1. Frame::Map sorts the corners, and GapBetween relies on
  // it.
  float x0, y0, x1, y1;
  bool Contains(const Box& o) const { return x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1; }
};

// How far apart two rectangles are: negative when they overlap, the straight distance between
// their nearest corners when they are apart on both axes.
float GapBetween(const Box& a, const Box& b) {
  // One of the two differences is the gap, whichever box comes first: with a from 0 to 10 and b
  // from 14 to 20, dx = max(14 - 10, 0 - 20) = 4. A negative result is the depth of the overlap on
  // that axis.
  const float dx = std::max(b.x0 - a.x1, a.x0 - b.x1);
  const float dy = std::max(b.y0 - a.y1, a.y0 - b.y1);
  // The value nearer to zero is the shallower overlap: -3 and -8 give -3.
  if (dx < 0 && dy < 0) return std::max(dx, dy);
  // Apart on both axes, 3 and 4 give a distance of 5.
  if (dx > 0 && dy > 0) return std::hypot(dx, dy);
  // Here the boxes are not apart on both axes, so the larger value is the gap: dx = 12 and dy = -5
  // give 12, and boxes that share an edge give 0.
  return std::max(dx, dy);
}

// One button as CheckTouchTargets compares it. Only buttons with equal `hiddenBy` and equal
// `screen` are taken to be on show together and measured against each other.
struct FoundButton {
  std::string pointer;  // into the file, counting children as built
  std::string path;     // the object's path from the root
  Box box;
  // The objects above it (itself included) authored inactive: buttons are shown together when
  // the same ones are shown.
  std::string hiddenBy;
  std::string screen;  // the canvas holding it: the buttons of one canvas are shown together
};

// Lays out a built (detached) tree the way RectTransform does and lists its buttons. The frame of
// an object maps its local units (relative to its pivot) to canvas units: a scale and an origin.
struct Frame {
  float sx = 1, sy = 1, ox = 0, oy = 0;
  Box Map(const platform::UIRect& r) const {
    // A local x maps to ox + x * sx: with sx = 0.5 and ox = 360, a rectangle from -100 to 100
    // covers 310 to 410.
    const float ax = ox + r.x * sx, bx = ox + (r.x + r.width) * sx;
    const float ay = oy + r.y * sy, by = oy + (r.y + r.height) * sy;
    // A negative scale mirrors the object and swaps its ends, so they are sorted again.
    return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
  }
};

// Walks the tree depth first and appends its buttons to `out`. `hiddenBy` and `screen` are passed
// by value, so what one branch adds does not reach its siblings. `childKey` is the JSON array
// holding this object's children: "roots" for a scene's holder, "children" anywhere below.
void CollectButtons(const platform::GameObject& go, const platform::UIRect& parentRect,
                    const Frame& parentFrame, std::string hiddenBy, const std::string& pointer,
                    const std::string& path, const char* childKey, std::string screen,
                    std::vector<FoundButton>& out) {
  // Two buttons under the same inactive popup get the same text here and are still compared, while
  // a button outside the popup gets another text and is not.
  if (!go.activeSelf()) hiddenBy += path + ";";
  platform::UIRect rect = parentRect;
  Frame frame = parentFrame;
  const auto* rt = go.GetComponent<platform::RectTransform>();
  if (const auto* canvas = go.GetComponent<platform::Canvas>()) {
    // A canvas is laid out on its reference screen.
    const float w = canvas->referenceWidth, h = canvas->referenceHeight;
    // The parent's layout is ignored. The rectangle is centred on the origin and the frame moves
    // that origin by half the size, so canvas units run from 0 to w and from 0 to h.
    rect = {-w * 0.5f, -h * 0.5f, w, h};
    frame = Frame{1, 1, w * 0.5f, h * 0.5f};
  } else if (rt) {
    const platform::UIRect& p = parentRect;
    // Anchors are fractions of the parent's rectangle, and sizeDelta is added to the span between
    // them: in a parent 720 wide, anchors 0 and 1 with a sizeDelta of -40 give a width of 680.
    const float minX = p.x + rt->anchorMin.x * p.width, maxX = p.x + rt->anchorMax.x * p.width;
    const float minY = p.y + rt->anchorMin.y * p.height, maxY = p.y + rt->anchorMax.y * p.height;
    const float w = maxX - minX + rt->sizeDelta.x, h = maxY - minY + rt->sizeDelta.y;
    // Where the pivot stands in the parent's units: its share of the way between the anchors,
    // moved by anchoredPosition. When both anchors are equal the pivot's share adds nothing.
    const float px = minX + (maxX - minX) * rt->pivot.x + rt->anchoredPosition.x;
    const float py = minY + (maxY - minY) * rt->pivot.y + rt->anchoredPosition.y;
    const auto scale = go.transform().localScale();
    // The object's own scale acts on its contents but not on where its pivot stands, so px and py
    // are multiplied by the parent's scale alone.
    frame = Frame{parentFrame.sx * scale.x, parentFrame.sy * scale.y,
                  parentFrame.ox + px * parentFrame.sx, parentFrame.oy + py * parentFrame.sy};
    // In local units the pivot is at 0: a pivot of 0.5 and a width of 680 give -340 to 340.
    rect = {-rt->pivot.x * w, -rt->pivot.y * h, w, h};
  }
  // An object without a RectTransform keeps its parent's rectangle, so a Button on it has no size
  // of its own to measure and is not listed.
  if (rt && go.GetComponent<platform::Button>())
    out.push_back({pointer, path, frame.Map(rect), hiddenBy, screen});
  // Each child of a canvas is a screen of its own (the main menu, the shop, the run's HUD),
  // shown in turn.
  const bool canvas = go.GetComponent<platform::Canvas>() != nullptr;
  const auto& children = go.children();
  for (size_t i = 0; i < children.size(); ++i) {
    // A scene's holder comes in with an empty path, so the paths of its roots start without a
    // slash.
    const std::string childPath =
        path.empty() ? children[i]->name() : path + "/" + children[i]->name();
    // `screen` changes only directly below a canvas; whatever lies deeper inherits it until
    // another canvas is met.
    CollectButtons(*children[i], rect, frame, hiddenBy, Pointer(Pointer(pointer, childKey), i),
                   childPath, "children", canvas ? childPath : screen, out);
  }
}

}  // namespace

// Builds each scene and prefab, because a button's size depends on its anchors, its parents and
// nested prefabs. Each button must measure at least kMinButtonSize both ways, and buttons shown
// together must keep kButtonGap between them.
void ContentChecker::CheckTouchTargets() {
  auto& store = platform::AssetStore::Instance();
  std::set<std::string> seen;
  // Handed to the builder as its way to get a nested prefab by address.
  const auto nested = [&store](const std::string& a) { return store.BuildPrefab(a); };
  for (const auto& address : store.AllAddresses()) {
    if (StartsWith(address, kTextsPrefix) || StartsWith(address, kDemoPrefix)) continue;
    const auto path = store.Resolve(address);
    if (!path || path->extension() != ".json" || !seen.insert(path->string()).second) continue;
    std::unique_ptr<platform::GameObject> tree;
    try {
      const auto doc = store.LoadJson(address);
      if (!doc->is_object()) continue;
      if (doc->contains("roots"))
        tree = platform::PrefabBuilder::BuildScene(*doc, path->string(), nested);
      else if (doc->contains("components") || doc->contains("children"))
        tree = platform::PrefabBuilder::Build(*doc, path->string(), nested);
    } catch (const std::exception&) {
      continue;  // what cannot be built is reported where it is used
    }
    // A JSON object that is neither a scene nor a prefab leaves the tree empty.
    if (!tree) continue;
    std::vector<FoundButton> buttons;
    const bool scene = store.LoadJson(address)->contains("roots");
    // A prefab's root is laid out on the reference screen, like a popup in the popup canvas.
    constexpr float kWidth = platform::Screen::kReferenceWidth;
    constexpr float kHeight = platform::Screen::kReferenceHeight;
    const platform::UIRect screen{-kWidth * 0.5f, -kHeight * 0.5f, kWidth, kHeight};
    const Frame centre{1, 1, kWidth * 0.5f, kHeight * 0.5f};
    // A scene's holder is no object of the file: its children are the roots.
    CollectButtons(*tree, screen, centre, "", "", scene ? "" : tree->name(),
                   scene ? "roots" : "children", "", buttons);
    const std::string file = FileOf(address);
    // Rounds for the messages only; the comparisons use the unrounded values.
    auto units = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    // Sums of floats can fall a hair short of the exact size or gap. A shortfall within this slack
    // still passes.
    constexpr float kSlack = 0.01f;
    for (size_t i = 0; i < buttons.size(); ++i) {
      const auto& a = buttons[i];
      const float w = a.box.x1 - a.box.x0, h = a.box.y1 - a.box.y0;
      if (w + kSlack < kMinButtonSize || h + kSlack < kMinButtonSize)
        Report(file, a.pointer,
               a.path + " is " + units(w) + " x " + units(h) + " units; a button needs " +
                   units(kMinButtonSize) + " x " + units(kMinButtonSize) + " to be touched");
      // Starting at i + 1 measures each pair once; the problem points at the button that comes
      // first in the tree.
      for (size_t k = i + 1; k < buttons.size(); ++k) {
        const auto& b = buttons[k];
        if (b.hiddenBy != a.hiddenBy || b.screen != a.screen) continue;
        // Two buttons on the same spot are one place shown in turn (pause or back from the
        // preview), never together.
        const float dx = (a.box.x0 + a.box.x1) - (b.box.x0 + b.box.x1);
        const float dy = (a.box.y0 + a.box.y1) - (b.box.y0 + b.box.y1);
        // dx and dy compare sums of opposite edges, which are twice the centres, so the limit of 1
        // means centres less than half a unit apart.
        if (std::fabs(dx) < 1.0f && std::fabs(dy) < 1.0f) continue;
        const float gap = GapBetween(a.box, b.box);
        if (gap + kSlack >= kButtonGap) continue;
        // Only a negative gap is worded as an overlap. Buttons that share an edge are 0 units
        // apart.
        Report(file, a.pointer,
               gap < 0 ? a.path + " overlaps the button " + b.path
                       : a.path + " is " + units(gap) + " units from the button " + b.path +
                             "; buttons need " + units(kButtonGap) + " between them");
      }
    }
  }
}

// Reports once for each locale that lacks the key, so a key unknown everywhere gives as many
// problems as there are locales.
void ContentChecker::CheckKey(const std::string& key, const std::string& file,
                              const std::string& at) {
  for (size_t i = 0; i < localeCodes_.size(); ++i)
    if (!localeKeys_[i].count(key))
      Report(file, at, "string key '" + key + "' has no text in locale '" + localeCodes_[i] + "'");
}

// `required` decides only whether an absent, null or empty reference is a problem; a wrong one is
// reported either way. `build` is false for the level prefab and the timeline, since CheckPrefab
// and CheckTimeline load those later.
void ContentChecker::CheckReference(const json& record, const char* key, const std::string& file,
                                    const std::string& at, bool required, bool build) {
  const auto it = record.find(key);
  if (it == record.end() || it->is_null() || (it->is_string() && it->get<std::string>().empty())) {
    if (required) Report(file, Pointer(at, key), std::string("the level names no ") + key);
    return;
  }
  if (!it->is_string()) {
    Report(file, Pointer(at, key), "expected an asset address");
    return;
  }
  auto& store = platform::AssetStore::Instance();
  const std::string address = it->get<std::string>();
  if (!store.Exists(address)) {
    Report(file, Pointer(at, key), "dangling reference '" + address + "'");
    return;
  }
  // Backgrounds and tutorial overlays are prefabs: building one catches its bad fields.
  if (build) try {
      store.BuildPrefab(address);
    } catch (const std::exception& e) {
      // The fault lies inside the referenced prefab, so its own file is named and not the level
      // table.
      Report(FileOf(address), "", e.what());
    }
}

// Checks one record and goes on after most problems, so that one run shows many. The counts and
// the timeline need the prefab's facts, though, so a prefab that is missing or cannot be built
// ends the check there.
void ContentChecker::CheckLevel(const json& record, const std::string& file,
                                const std::string& at) {
  if (!record.is_object()) {
    Report(file, at, "a level record must be an object");
    return;
  }
  auto& store = platform::AssetStore::Instance();
  CheckReference(record, "levelPrefab", file, at, true, false);
  CheckReference(record, "timeline", file, at, true, false);
  CheckReference(record, "bg", file, at, true, true);
  CheckReference(record, "tutorial", file, at, false, true);
  CheckReference(record, "tutorial_fail", file, at, false, true);

  // contains() has to come first: operator[] on a const object requires the key to be there.
  if (!record.contains("episodeIdx") || !record["episodeIdx"].is_number_integer() ||
      record["episodeIdx"].get<int>() < 0)
    Report(file, Pointer(at, "episodeIdx"), "the level needs an episode number from 0");

  // Tips: at least three, each with a text in every locale.
  const auto tips = record.find("tips");
  if (tips == record.end() || !tips->is_array() || static_cast<int>(tips->size()) < kMinTips) {
    Report(file, Pointer(at, "tips"),
           "a level needs at least " + std::to_string(kMinTips) + " failure tips");
  }
  // The tips that are there get checked even when there are too few of them.
  if (tips != record.end() && tips->is_array())
    for (size_t i = 0; i < tips->size(); ++i) {
      const auto where = Pointer(Pointer(at, "tips"), i);
      if (!(*tips)[i].is_string())
        Report(file, where, "a tip is a string key");
      else
        CheckKey((*tips)[i].get<std::string>(), file, where);
    }

  // The hint sword.
  const auto hint = record.find("hintKey");
  if (hint == record.end() || !hint->is_string() || hint->get<std::string>().empty()) {
    Report(file, Pointer(at, "hintKey"), "the level names no hint sword");
  } else {
    // A Level with only its key set is enough to ask for the address, so the rule that turns a key
    // into an address stays in Level.
    Level level;
    level.hintKey = hint->get<std::string>();
    CheckHint(level.HintAddress(), file, Pointer(at, "hintKey"));
  }

  // The prefab's targets against the counts, then the timeline's bindings against the prefab.
  PrefabFacts facts;
  // A missing field or one that is no string becomes an empty name. CheckReference has already
  // reported it.
  const auto prefab = record.value("levelPrefab", json()).is_string()
                          ? record["levelPrefab"].get<std::string>()
                          : std::string();
  if (prefab.empty() || !store.Exists(prefab) || !CheckPrefab(prefab, facts)) return;

  std::vector<int> counts;
  const auto c = record.find("targetObjCount");
  // An entry that is no whole number becomes -1, which no count in the prefab equals, so it is
  // reported below. Dropping it would shift the kinds after it.
  if (c != record.end() && c->is_array())
    for (const auto& n : *c) counts.push_back(n.is_number_integer() ? n.get<int>() : -1);
  // A list that stops short counts as 0 for the remaining kinds. Entries beyond the known kinds
  // are kept and must be 0, as the prefab can hold none of them.
  counts.resize(std::max(counts.size(), facts.targets.size()), 0);
  const auto& names = platform::EnumNames<ZorTargetItemType>::names;
  for (size_t kind = 0; kind < counts.size(); ++kind) {
    if (IsStarKind(static_cast<ZorTargetItemType>(kind)) || kind == 0) {
      if (kind < facts.targets.size() && counts[kind] != 0)
        Report(file, Pointer(Pointer(at, "targetObjCount"), kind),
               std::string("stars and kind None are not counted targets"));
      continue;
    }
    const int inPrefab = kind < facts.targets.size() ? facts.targets[kind] : 0;
    if (counts[kind] != inPrefab)
      Report(file, Pointer(Pointer(at, "targetObjCount"), kind),
             std::string("counts ") + std::to_string(counts[kind]) + " of " +
                 (kind < names.size() ? names[kind] : "kind " + std::to_string(kind)) +
                 " but the prefab " + facts.file + " holds " + std::to_string(inPrefab));
  }
  // Summed from the prefab, because counts of 0 that agree with an empty prefab pass the
  // comparison above. The loop starts at 1 to leave out kind None.
  int total = 0;
  for (size_t kind = 1; kind < facts.targets.size(); ++kind)
    if (!IsStarKind(static_cast<ZorTargetItemType>(kind))) total += facts.targets[kind];
  if (total == 0) Report(facts.file, "", "the level holds no target");
  for (auto star :
       {ZorTargetItemType::STAR_1, ZorTargetItemType::STAR_2, ZorTargetItemType::STAR_3})
    if (!facts.stars.count(static_cast<int>(star)))
      Report(facts.file, "",
             std::string("the level has no star pickup ") + names[static_cast<size_t>(star)]);

  const auto timeline = record.value("timeline", json()).is_string()
                            ? record["timeline"].get<std::string>()
                            : std::string();
  if (!timeline.empty() && store.Exists(timeline)) CheckTimeline(timeline, facts);
}

// False means the prefab could not be built. The facts then hold only the file's name and must not
// be compared with anything.
bool ContentChecker::CheckPrefab(const std::string& address, PrefabFacts& facts) {
  auto& store = platform::AssetStore::Instance();
  facts.file = FileOf(address);
  try {
    // Building it catches unknown components, bad fields and references inside the prefab.
    store.BuildPrefab(address);
  } catch (const std::exception& e) {
    Report(facts.file, "", e.what());
    return false;
  }
  WalkPrefab(*store.LoadJson(address), facts.file, "", facts, 0);
  return true;
}

// Gathers the facts of one object and of everything below it. `file` and `at` change to the nested
// file when a nested prefab is entered, while `facts` is shared by the whole level. `depth` counts
// nested prefabs, not children.
void ContentChecker::WalkPrefab(const json& node, const std::string& file, const std::string& at,
                                PrefabFacts& facts, int depth) {
  auto& store = platform::AssetStore::Instance();
  if (!node.is_object()) return;
  if (const auto nested = node.find("prefab"); nested != node.end() && nested->is_string()) {
    // A nested address that does not exist is passed over here; building the prefab is what
    // reports it.
    if (depth < kMaxNesting && store.Exists(nested->get<std::string>())) {
      const auto& address = nested->get<std::string>();
      // A copy, since the loaded document is const and the instance's name has to replace that of
      // the prefab's root: timeline tracks look objects up by that name.
      json merged = *store.LoadJson(address);
      if (node.contains("name")) merged["name"] = node["name"];
      WalkPrefab(merged, FileOf(address), "", facts, depth + 1);
    }
  }
  // An instance of a nested prefab goes through the rest as well, so components and children
  // written beside "prefab" are also counted.
  const std::string name = node.value("name", std::string());
  // operator[] makes an entry even for an object without components, so a track that needs only
  // the object finds it. Objects of the same name share one set of types.
  auto& types = facts.objects[name];
  bool enemyBlade = false;
  // outlines_ is a running count over all objects, so the difference from this value tells whether
  // the components and children read below added an outline.
  const int outlinesBefore = outlines_;
  if (const auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
    for (size_t i = 0; i < comps->size(); ++i) {
      const auto& comp = (*comps)[i];
      if (!comp.is_object()) continue;
      const std::string type = comp.value("type", std::string());
      types.insert(type);
      const std::string where = Pointer(Pointer(at, "components"), i);
      if (type == "ZorEnemy") enemyBlade = true;
      if (CheckShape(comp, type, file, where)) ++outlines_;
      for (const char* field : kAddressFields) {
        const auto f = comp.find(field);
        if (f != comp.end() && f->is_string() && !f->get<std::string>().empty() &&
            !store.Exists(f->get<std::string>()))
          Report(file, Pointer(where, field), "dangling reference '" + f->get<std::string>() + "'");
      }
      if (type == "ZorTargetItem" || type == "ZorTargetEnemy") {
        // A missing targetType is read as 0 and an unreadable one as -1; the check below refuses
        // both.
        const int kind = KindOf(comp.value("targetType", json(0)));
        if (kind <= 0 || kind >= static_cast<int>(ZorTargetItemType::MAX)) {
          Report(file, Pointer(where, "targetType"), "a target needs a kind");
        } else if (IsStarKind(static_cast<ZorTargetItemType>(kind))) {
          if (!facts.stars.insert(kind).second)
            Report(file, Pointer(where, "targetType"), "the same star kind appears twice");
        } else {
          // The kind is from 1 to MAX - 1 here, so the index stays inside `targets`, which has MAX
          // entries.
          ++facts.targets[static_cast<size_t>(kind)];
        }
      }
    }
  }
  if (const auto children = node.find("children"); children != node.end() && children->is_array())
    for (size_t i = 0; i < children->size(); ++i)
      WalkPrefab((*children)[i], file, Pointer(Pointer(at, "children"), i), facts, depth);
  // The blade sweeps between the ends of its outline; without one there is nothing to hit with.
  if (enemyBlade && outlines_ == outlinesBefore)
    Report(file, at,
           "an enemy blade needs a PolygonCollider2D (on it or below it) whose first path has 3 "
           "or more points");
}

// Null means the failure has already been reported, so a caller only has to return and adds no
// report of its own.
std::shared_ptr<const json> ContentChecker::LoadOrReport(const std::string& address) {
  try {
    return platform::AssetStore::Instance().LoadJson(address);
  } catch (const std::exception& e) {
    Report(FileOf(address), "", e.what());
    return nullptr;
  }
}

// Tracks and prefab objects are matched by name alone, so renaming an object in the prefab shows
// up here as a track that binds to nothing.
void ContentChecker::CheckTimeline(const std::string& address, const PrefabFacts& facts) {
  auto& store = platform::AssetStore::Instance();
  const std::string file = FileOf(address);
  const auto doc = LoadOrReport(address);
  if (!doc) return;
  // What the game's loader refuses (a negative duration, unknown fields) is a problem here too.
  try {
    store.Load<platform::TimelineAsset>(address);
  } catch (const std::exception& e) {
    // The check goes on after this, because the raw document can still be read track by track.
    Report(file, "", e.what());
  }
  const auto tracks = doc->find("tracks");
  if (tracks == doc->end() || !tracks->is_array()) {
    Report(file, "/tracks", "a timeline needs its tracks");
    return;
  }
  bool makes = false;
  for (size_t i = 0; i < tracks->size(); ++i) {
    const auto& track = (*tracks)[i];
    const std::string at = Pointer("/tracks", i);
    const std::string name = track.value("name", std::string());
    const std::string type = track.value("type", std::string());
    // Checks the object a track stands for. "Enemy SAT 2" loses its prefix of 10 characters and
    // leaves "2", so "Enemy 2" must be in the prefab and carry a ZorTargetEnemy. With a null
    // `component` the object alone is enough.
    auto needs = [&](const std::string& prefix, const char* component) {
      const std::string object = "Enemy " + name.substr(prefix.size());
      const auto it = facts.objects.find(object);
      if (it == facts.objects.end())
        Report(
            file, Pointer(at, "name"),
            "track '" + name + "' binds to no object: " + facts.file + " has no '" + object + "'");
      else if (component && !it->second.count(component))
        Report(
            file, Pointer(at, "name"),
            "track '" + name + "' needs a " + component + " on '" + object + "' in " + facts.file);
    };
    // Marker tracks are told by their type before the names are looked at, so they may have any
    // name.
    if (type == "Marker") {
      if (const auto markers = track.find("markers"); markers != track.end() && markers->is_array())
        for (const auto& m : *markers)
          if (m.value("type", std::string()) == "WeaponMakeMarker") makes = true;
    } else if (name == kSpineTrack || name == kAnimationTrack) {
    } else if (StartsWith(name, kEnemySkeletonPrefix)) {
      needs(kEnemySkeletonPrefix, "ZorTargetEnemy");
    } else if (StartsWith(name, kEnemyFlipPrefix)) {
      needs(kEnemyFlipPrefix, nullptr);
    } else if (StartsWith(name, kEnemyObjectPrefix)) {
      needs(kEnemyObjectPrefix, nullptr);
    } else {
      Report(file, Pointer(at, "name"), "track '" + name + "' binds to no object");
    }
    // Animation references named by clips.
    if (const auto clips = track.find("clips"); clips != track.end() && clips->is_array())
      for (size_t k = 0; k < clips->size(); ++k) {
        const auto& clip = (*clips)[k];
        const auto asset = clip.find("asset");
        // A clip without an asset object, or whose asset names no animation, is no problem; only
        // an address that is given gets looked up.
        if (asset == clip.end() || !asset->is_object()) continue;
        const auto ref = asset->find("animationReference");
        if (ref != asset->end() && ref->is_string() && !store.Exists(ref->get<std::string>()))
          Report(file,
                 Pointer(Pointer(Pointer(Pointer(at, "clips"), k), "asset"), "animationReference"),
                 "dangling reference '" + ref->get<std::string>() + "'");
      }
  }
  if (!makes) Report(file, "/tracks", "no WeaponMakeMarker: the character never holds the sword");
}

// Judges the first child named "weapon" by its first LineRenderer. A missing hint is a fault of
// the level table and is reported there; faults inside the hint are reported against its own file.
void ContentChecker::CheckHint(const std::string& address, const std::string& tableFile,
                               const std::string& at) {
  auto& store = platform::AssetStore::Instance();
  if (!store.Exists(address)) {
    Report(tableFile, at, "dangling reference: no hint sword '" + address + "'");
    return;
  }
  const std::string file = FileOf(address);
  const auto doc = LoadOrReport(address);
  if (!doc) return;
  const auto children = doc->find("children");
  if (children != doc->end() && children->is_array())
    for (size_t i = 0; i < children->size(); ++i) {
      const auto& child = (*children)[i];
      if (!child.is_object() || child.value("name", std::string()) != "weapon") continue;
      const auto comps = child.find("components");
      if (comps != child.end() && comps->is_array())
        for (size_t k = 0; k < comps->size(); ++k) {
          const auto& comp = (*comps)[k];
          if (comp.value("type", std::string()) != "LineRenderer") continue;
          const auto points = comp.find("positions");
          if (points == comp.end() || !points->is_array() || points->size() < 2)
            Report(file,
                   Pointer(Pointer(Pointer(Pointer("/children", i), "components"), k), "positions"),
                   "the hint's line needs at least two points");
          // Returns whether or not the line was good, so the report below is reached only when the
          // child has no LineRenderer.
          return;
        }
      Report(file, Pointer("/children", i), "the hint's \"weapon\" child has no LineRenderer");
      return;
    }
  // Reached when there is no list of children or none of them is named "weapon"; a weapon without
  // a line has already returned above.
  Report(file, "/children", "the hint sword has no child \"weapon\" holding its line");
}

}  // namespace app
