#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/AssetStore.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/assets/ParseAhead.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneApi.h"
#include "platform/core/Time.h"
#include "support/Harness.h"

namespace {

using platform::AssetStore;
using platform::GameObject;
using platform::LoadError;
using platform::Ref;

enum class Mood { Calm, Angry };

}  // namespace

PLATFORM_ENUM_NAMES(Mood, "Calm", "Angry");

namespace {

struct Stop {
  float at = 0;
  platform::Color tint;
  template <class V>
  void Reflect(V& v) {
    v.Field("at", at);
    v.Field("tint", tint);
  }
};

// A component using every kind of authored field.
class Sample : public platform::Component {
 public:
  int count = 0;
  float speed = 0;
  std::string label;
  Mood mood = Mood::Calm;
  platform::Vector2 offset;
  std::vector<Stop> stops;
  Ref<GameObject> target;
  Ref<Sample> peer;
  platform::AssetReference effect;
  template <class V>
  void Reflect(V& v) {
    v.Field("count", count);
    v.Field("speed", speed);
    v.Field("label", label);
    v.Field("mood", mood);
    v.Field("offset", offset);
    v.Field("stops", stops);
    v.Field("target", target);
    v.Field("peer", peer);
    v.Field("effect", effect);
  }
};
PLATFORM_REGISTER_COMPONENT(Sample);

// Remembers the frame it was made in.
class BuiltAt : public platform::Component {
 public:
  int64_t frame = platform::Time::frameCount();
  template <class V>
  void Reflect(V&) {}
};
PLATFORM_REGISTER_COMPONENT(BuiltAt);

// A content folder made for one test.
class ContentFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("inkblade-prefab-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_ / "prefabs");
    Write("catalogue.json", R"({"addresses": {"physics": "physics.json"},
                               "folders": {"Prefab/": "prefabs/"}})");
    Write("physics.json", R"({"layers": ["Default", "", "", "", "", "UI", "Weapon"]})");
    Write("settings.json", "{}");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }
  testing_support::Harness::Config Config() const {
    testing_support::Harness::Config c;
    c.content = dir_;
    return c;
  }
  std::filesystem::path dir_;
};

using PrefabTest = ContentFixture;

// Two catalogue files giving one address: once the later file silently won; now it is a load
// error naming both files.
TEST_F(PrefabTest, AnAddressGivenByTwoCatalogueFilesIsALoadError) {
  std::filesystem::create_directories(dir_ / "catalogue.d");
  Write("catalogue.d/a.json", R"({"addresses": {"popup": "a.json"}})");
  Write("catalogue.d/b.json", R"({"addresses": {"popup": "b.json"}})");
  try {
    AssetStore::Instance().SetContentRoot(dir_);
    FAIL() << "expected a LoadError";
  } catch (const LoadError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("catalogue.d/a.json"), std::string::npos) << what;
    EXPECT_NE(what.find("catalogue.d/b.json"), std::string::npos) << what;
  }
  ASSERT_EQ(AssetStore::Instance().DuplicateAddresses().size(), 1u);
  EXPECT_EQ(AssetStore::Instance().Resolve("popup"), std::nullopt) << "a.json does not exist";
}

TEST_F(PrefabTest, ReadsEveryFieldKindAndResolvesPathsInsideThePrefab) {
  Write("prefabs/hero.json", R"({
    "name": "Hero", "layer": "Weapon", "tag": "Player", "position": [1, 2], "rotation": 30,
    "components": [{"type": "Sample", "count": 3, "speed": 1.5, "label": "hi", "mood": "Angry",
                    "offset": [4, 5], "stops": [{"at": 0.5, "tint": "#FF000080"}],
                    "target": "Body/Hand", "peer": "Body", "effect": "eff_wall_hit"}],
    "children": [{"name": "Body", "components": [{"type": "Sample"}],
                  "children": [{"name": "Hand", "active": false}]}]
  })");
  testing_support::Harness h(Config());
  GameObject* hero = AssetStore::Instance().Instantiate("Prefab/hero");
  auto* s = hero->GetComponent<Sample>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(hero->layer(), 6);
  EXPECT_EQ(hero->tag(), "Player");
  EXPECT_FLOAT_EQ(hero->transform().localRotation(), 30);
  EXPECT_EQ(s->count, 3);
  EXPECT_EQ(s->mood, Mood::Angry);
  EXPECT_EQ(s->offset, (platform::Vector2{4, 5}));
  ASSERT_EQ(s->stops.size(), 1u);
  EXPECT_NEAR(s->stops[0].tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(s->target.get(), hero->FindChild("Body/Hand"));
  EXPECT_EQ(s->peer.get(), hero->FindChild("Body")->GetComponent<Sample>());
  EXPECT_EQ(s->effect.address(), "eff_wall_hit");
  EXPECT_FALSE(hero->FindChild("Body/Hand")->activeSelf());
}

TEST_F(PrefabTest, InstantiateCopiesFieldsAndRemapsReferencesIntoTheCopy) {
  Write("prefabs/pair.json", R"({"name": "Pair",
    "components": [{"type": "Sample", "count": 9, "target": "B", "peer": "B"}],
    "children": [{"name": "B", "components": [{"type": "Sample", "label": "b"}]}]})");
  testing_support::Harness h(Config());
  GameObject* outside = h.scene().CreateGameObject("outside");
  GameObject* original = AssetStore::Instance().Instantiate("Prefab/pair");
  original->GetComponent<Sample>()->target = outside;  // a reference leaving the subtree
  original->FindChild("B")->GetComponent<Sample>()->target = original;

  GameObject* copy = platform::Instantiate(*original);
  auto* s = copy->GetComponent<Sample>();
  EXPECT_EQ(s->count, 9);
  EXPECT_EQ(s->target.get(), outside);  // outside the copied subtree: kept
  EXPECT_EQ(s->peer.get(), copy->FindChild("B")->GetComponent<Sample>());
  EXPECT_EQ(copy->FindChild("B")->GetComponent<Sample>()->target.get(), copy);
  EXPECT_EQ(copy->FindChild("B")->GetComponent<Sample>()->label, "b");
}

struct BadPrefab {
  const char* label;
  const char* json;
  const char* message;  // part of the error text
};

// A prefab whose children nest `depth` deep.
std::string NestedPrefab(int depth) {
  std::string json;
  for (int i = 0; i < depth; ++i) json += R"({"children": [)";
  json += "{}";
  for (int i = 0; i < depth; ++i) json += "]}";
  return json;
}
const std::string kDeepPrefab = NestedPrefab(100'000);

class BadPrefabTest : public ContentFixture, public ::testing::WithParamInterface<BadPrefab> {};

TEST_P(BadPrefabTest, FailsWithFileAndPathAndLeavesNothingInTheScene) {
  Write("prefabs/bad.json", GetParam().json);
  testing_support::Harness h(Config());
  try {
    AssetStore::Instance().Instantiate("Prefab/bad");
    FAIL() << "expected a LoadError";
  } catch (const LoadError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
    if (std::string(GetParam().label) != "BadJson") {
      EXPECT_NE(what.find("bad.json"), std::string::npos) << what;
    }
  }
  EXPECT_TRUE(h.scene().roots().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadPrefabTest,
    ::testing::Values(
        BadPrefab{"UnknownField", R"({"components": [{"type": "Sample", "sped": 1}]})",
                  "/components/0: unknown field 'sped'"},
        BadPrefab{"WrongType",
                  R"({"children": [{"components": [{"type": "Sample", "count": "x"}]}]})",
                  "/children/0/components/0/count: expected a whole number"},
        BadPrefab{"UnknownType", R"({"components": [{"type": "Nope"}]})",
                  "unknown component type 'Nope'"},
        BadPrefab{"DanglingReference", R"({"components": [{"type": "Sample", "target": "Gone"}]})",
                  "no object at path 'Gone'"},
        BadPrefab{"UnknownEnumName", R"({"components": [{"type": "Sample", "mood": "Sad"}]})",
                  "unknown value 'Sad'"},
        BadPrefab{"UnknownLayer", R"({"layer": "Nowhere"})", "unknown layer 'Nowhere'"},
        BadPrefab{"BadJson", R"({"name": )", "bad JSON"},
        BadPrefab{"NestedTooDeep", kDeepPrefab.c_str(), "nested deeper than"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PrefabTest, AsyncInstantiateCompletesOnALaterFrameOrWhenWaitedFor) {
  Write("prefabs/a.json", R"({"name": "A"})");
  testing_support::Harness h(Config());
  auto& store = AssetStore::Instance();
  auto later = store.InstantiateAsync("Prefab/a");
  int completions = 0;
  later->Completed.Add([&](auto&) { ++completions; });
  EXPECT_FALSE(later->IsDone());
  h.RunFrame();
  EXPECT_TRUE(later->Succeeded());
  EXPECT_EQ(completions, 1);

  auto now = store.InstantiateAsync("Prefab/a");
  EXPECT_TRUE(now->WaitForCompletion());
  auto missing = store.InstantiateAsync("Prefab/none");
  h.RunFrame();
  EXPECT_TRUE(missing->IsDone());
  EXPECT_FALSE(missing->Succeeded());
  EXPECT_NE(missing->error().find("Prefab/none"), std::string::npos);

  // Release works for what the store made and is refused for anything else.
  GameObject* made = later->Result().get();
  GameObject* own = h.scene().CreateGameObject("own");
  EXPECT_FALSE(store.ReleaseInstance(own));
  EXPECT_TRUE(store.ReleaseInstance(made));
  h.RunFrame();
  EXPECT_FALSE(later->Result());
  EXPECT_NE(h.scene().Find("own"), nullptr);
}

TEST_F(PrefabTest, NestedPrefabsAndAddressesStayInsideTheContentFolder) {
  Write("prefabs/inner.json",
        R"({"name": "Inner", "components": [{"type": "Sample", "count": 2}]})");
  Write("prefabs/outer.json", R"({"name": "Outer", "children": [{"prefab": "Prefab/inner",
                                  "name": "Renamed", "position": [3, 0]}]})");
  Write("secret.json", "{}");
  testing_support::Harness h(Config());
  GameObject* outer = AssetStore::Instance().Instantiate("Prefab/outer");
  GameObject* inner = outer->FindChild("Renamed");
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->GetComponent<Sample>()->count, 2);
  EXPECT_FLOAT_EQ(inner->transform().localPosition().x, 3);
  EXPECT_TRUE(AssetStore::Instance().Exists("Prefab/../secret"));  // still inside the content
  EXPECT_FALSE(AssetStore::Instance().Exists("Prefab/../../../../../../etc/hostname"));
  EXPECT_FALSE(AssetStore::Instance().Exists("Prefab//etc/passwd"));
}

}  // namespace

namespace {

// Documents parsed ahead on the parsing thread are what later loads get, nested prefabs
// included; a document that does not parse is still reported by the load that needs it; a new
// content folder never sees the old folder's documents.
TEST_F(PrefabTest, DocumentsParsedAheadServeLaterLoadsAndNeverOutliveTheirFolder) {
  Write("prefabs/inner.json",
        R"({"name": "Inner", "components": [{"type": "Sample", "count": 2}]})");
  Write("prefabs/outer.json", R"({"name": "Outer", "children": [{"prefab": "Prefab/inner"}]})");
  Write("prefabs/broken.json", R"({"name": )");
  testing_support::Harness h(Config());
  auto& store = AssetStore::Instance();
  platform::ParseAhead({"Prefab/inner", "Prefab/outer", "Prefab/broken", "Prefab/missing"});
  // Queued in order: once the last good one is in, the files are no longer needed.
  ASSERT_EQ((*store.LoadJson("Prefab/outer"))["name"], "Outer");
  std::filesystem::remove(dir_ / "prefabs/inner.json");
  EXPECT_EQ((*store.LoadJson("Prefab/inner"))["name"], "Inner");
  Write("prefabs/inner.json", R"({"name": "Inner"})");  // instantiating names the file
  GameObject* outer = store.Instantiate("Prefab/outer");
  ASSERT_EQ(outer->children().size(), 1u);
  EXPECT_EQ(outer->children()[0]->GetComponent<Sample>()->count, 2);
  EXPECT_THROW(store.LoadJson("Prefab/broken"), LoadError);
  EXPECT_THROW(store.LoadJson("Prefab/missing"), LoadError);

  // A nested prefab is found and parsed ahead too; a new folder starts from its own files.
  Write("prefabs/inner.json", R"({"name": "Inner 2"})");
  Write("prefabs/outer.json", R"({"name": "Outer 2", "children": [{"prefab": "Prefab/inner"}]})");
  store.SetContentRoot(dir_);
  platform::ParseAhead({"Prefab/outer"});
  EXPECT_EQ((*store.LoadJson("Prefab/outer"))["name"], "Outer 2");
  EXPECT_EQ((*store.LoadJson("Prefab/inner"))["name"], "Inner 2");
}

}  // namespace

namespace {

// A prefab built ahead is built in the frame it is due (not before), used by one instantiation
// and then built again on demand; one instantiated before it was due is not built afterwards; a
// prefab that does not build is left to the instantiation, which reports it.
TEST_F(PrefabTest, APrefabBuiltAheadIsBuiltWhenDueAndUsedOnce) {
  Write("prefabs/box.json", R"({"name": "Box", "components": [{"type": "BuiltAt"}]})");
  Write("prefabs/broken.json", R"({"name": "Broken", "components": [{"type": "Nothing"}]})");
  testing_support::Harness h(Config());
  auto& store = AssetStore::Instance();
  auto builtAt = [&] { return store.Instantiate("Prefab/box")->GetComponent<BuiltAt>()->frame; };

  const int64_t asked = platform::Time::frameCount();
  store.BuildAhead("Prefab/box", 3);
  store.BuildAhead("Prefab/box", 1);  // already waiting: no second build
  h.RunFrames(2);
  EXPECT_FALSE(store.BuiltAhead("Prefab/box"));
  h.RunFrames(3);
  EXPECT_TRUE(store.BuiltAhead("Prefab/box"));
  EXPECT_EQ(builtAt(), asked + 3);
  EXPECT_FALSE(store.BuiltAhead("Prefab/box"));
  EXPECT_EQ(builtAt(), platform::Time::frameCount()) << "used once";

  store.BuildAhead("Prefab/box", 2);
  EXPECT_EQ(builtAt(), platform::Time::frameCount());
  h.RunFrames(4);
  EXPECT_FALSE(store.BuiltAhead("Prefab/box")) << "instantiated before it was due";

  store.BuildAhead("Prefab/broken");
  h.RunFrames(2);
  EXPECT_FALSE(store.BuiltAhead("Prefab/broken"));
  EXPECT_THROW(store.Instantiate("Prefab/broken"), LoadError);
}

// The path of an object below a root ("" for none).
std::string PathBelow(const GameObject& root, const GameObject* object) {
  std::string path;
  for (; object && object != &root; object = object->parent()) path = "/" + object->name() + path;
  return object ? path : "";
}

// The parts of two trees a build decides: names, activity, positions, components, children in
// order, and where references land (as paths from each tree's root).
void ExpectSameTree(const GameObject& rootA, const GameObject& rootB) {
  auto same = [&](auto& self, const GameObject& a, const GameObject& b) -> void {
    SCOPED_TRACE(PathBelow(rootA, &a));
    ASSERT_EQ(a.name(), b.name());
    EXPECT_EQ(a.activeSelf(), b.activeSelf());
    EXPECT_EQ(a.transform().localPosition(), b.transform().localPosition());
    ASSERT_EQ(a.components().size(), b.components().size());
    for (size_t i = 0; i < a.components().size(); ++i)
      EXPECT_EQ(typeid(*a.components()[i]), typeid(*b.components()[i]));
    if (const auto* sa = a.GetComponent<Sample>()) {
      const auto* sb = b.GetComponent<Sample>();
      EXPECT_EQ(sa->count, sb->count);
      EXPECT_EQ(PathBelow(rootA, sa->target.get()), PathBelow(rootB, sb->target.get()));
      EXPECT_EQ(PathBelow(rootA, sa->peer ? &sa->peer->gameObject() : nullptr),
                PathBelow(rootB, sb->peer ? &sb->peer->gameObject() : nullptr));
    }
    ASSERT_EQ(a.children().size(), b.children().size());
    for (size_t i = 0; i < a.children().size(); ++i) self(self, *a.children()[i], *b.children()[i]);
  };
  same(same, rootA, rootB);
}

// A large tree built ahead is made over several frames, and is the tree a build in one go makes
// (references resolved, a nested prefab inside); one asked for while it is part-made is finished
// then and there, the same tree again, and not made a second time; one that fails part-way is
// left to Instantiate, which reports it.
TEST_F(PrefabTest, ALargeTreeBuiltAheadIsMadeOverFramesAndIsTheTreeOfABuildInOneGo) {
  auto wide = [](const std::string& name, const std::string& broken) {
    std::string rows;
    for (int i = 0; i < 30; ++i)
      rows += std::string(i ? "," : "") + R"({"name": "Row)" + std::to_string(i) +
              R"(", "position": [)" + std::to_string(i) +
              R"(, 0], "components": [{"type": "BuiltAt"}, {"type": "Sample", "count": )" +
              std::to_string(i) + R"(, "peer": "Row29/Leaf"}],
                 "children": [{"name": "Leaf", "active": false, "components": [{"type": "Sample"}]}]})";
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "Sample", "target": "Row29/Leaf", "peer": "Row0"}],
               "children": [)" +
           rows + R"(, {"name": "Nested", "prefab": "Prefab/inner"})" + broken + "]}";
  };
  Write("prefabs/inner.json", R"({"name": "Inner", "children": [{"name": "Deep"}]})");
  Write("prefabs/wide.json", wide("Wide", ""));
  Write("prefabs/wide-broken.json", wide("WideBroken", R"(, {"components": [{"type": "Nope"}]})"));
  testing_support::Harness h(Config());
  auto& store = AssetStore::Instance();
  const std::unique_ptr<GameObject> reference = store.BuildPrefab("Prefab/wide");

  const int64_t asked = platform::Time::frameCount();
  store.BuildAhead("Prefab/wide", 1);
  h.RunFrames(2);
  EXPECT_FALSE(store.BuiltAhead("Prefab/wide")) << "a frame makes only a part of it";
  ASSERT_TRUE(h.RunUntil([&] { return store.BuiltAhead("Prefab/wide"); }, 30));
  GameObject* ahead = store.Instantiate("Prefab/wide");
  ExpectSameTree(*reference, *ahead);
  EXPECT_EQ(ahead->GetComponent<Sample>()->target.get(), ahead->FindChild("Row29/Leaf"));
  EXPECT_EQ(ahead->FindChild("Row3")->GetComponent<Sample>()->peer.get(),
            ahead->FindChild("Row29/Leaf")->GetComponent<Sample>());
  EXPECT_NE(ahead->FindChild("Nested/Deep"), nullptr);
  const int64_t first = ahead->FindChild("Row0")->GetComponent<BuiltAt>()->frame;
  const int64_t last = ahead->FindChild("Row29")->GetComponent<BuiltAt>()->frame;
  EXPECT_EQ(first, asked + 1);
  EXPECT_GT(last, first) << "made over more than one frame";

  store.BuildAhead("Prefab/wide", 1);
  h.RunFrames(2);
  ASSERT_FALSE(store.BuiltAhead("Prefab/wide"));
  GameObject* early = store.Instantiate("Prefab/wide");
  ExpectSameTree(*reference, *early);
  EXPECT_EQ(early->GetComponent<Sample>()->target.get(), early->FindChild("Row29/Leaf"));
  EXPECT_EQ(early->FindChild("Row29")->GetComponent<BuiltAt>()->frame, platform::Time::frameCount())
      << "the rest made at once";
  h.RunFrames(30);
  EXPECT_FALSE(store.BuiltAhead("Prefab/wide")) << "the part-made tree was the one taken";

  store.BuildAhead("Prefab/wide-broken", 1);
  h.RunFrames(30);
  EXPECT_FALSE(store.BuiltAhead("Prefab/wide-broken"));
  try {
    store.Instantiate("Prefab/wide-broken");
    FAIL() << "expected a LoadError";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("/children/31/components/0: unknown component type"),
              std::string::npos)
        << e.what();
  }
}

// The documents an object tree parsed ahead names in its fields (an animator's states, a
// sprite) are parsed ahead too, so its objects' first frame reads no file.
TEST_F(PrefabTest, DocumentsAPrefabNamesAreParsedAheadWithIt) {
  Write("prefabs/holder.json", R"({"name": "Holder", "components": [
          {"type": "Sample", "label": "Prefab/look"}, {"type": "Sample", "label": "Prefab/last"}]})");
  Write("prefabs/look.json", R"({"shade": 1})");
  Write("prefabs/last.json", R"({"shade": 2})");
  testing_support::Harness h(Config());
  auto& store = AssetStore::Instance();
  platform::ParseAhead({"Prefab/holder"});
  ASSERT_EQ((*store.LoadJson("Prefab/holder"))["name"], "Holder");
  // Parsed in the order named: once the last is in, the first one's file is no longer needed.
  ASSERT_EQ((*store.LoadJson("Prefab/last"))["shade"], 2);
  std::filesystem::remove(dir_ / "prefabs/look.json");
  EXPECT_EQ((*store.LoadJson("Prefab/look"))["shade"], 1);
}

// The prefabs a scene's load reads have what they name parsed ahead only once the scene's first
// frame begins: during the load their objects read what they need themselves, and the thread
// would only take the processor from them.
TEST_F(PrefabTest, WhatAScenesPrefabsNameIsParsedAheadAfterTheLoad) {
  Write("prefabs/scene.json", R"({"roots": [{"prefab": "Prefab/holder"}]})");
  Write("prefabs/holder.json",
        R"({"name": "Holder", "components": [{"type": "Sample", "label": "Prefab/look"}]})");
  Write("prefabs/look.json", R"({"shade": 1})");
  testing_support::Harness h(Config());
  auto& store = AssetStore::Instance();
  // Returns once the thread has parsed all it had queued, and what that work queued in turn
  // (the thread takes its work in order).
  int syncs = 0;
  const auto settle = [&] {
    for (int pass = 0; pass < 2; ++pass) {
      const std::string name = "sync" + std::to_string(syncs++);
      Write("prefabs/" + name + ".json", "{}");
      platform::ParseAhead({"Prefab/" + name});
      store.LoadJson("Prefab/" + name);
    }
  };
  store.InstantiateScene("Prefab/scene");
  ASSERT_NE(h.scene().FindObjectOfType<Sample>(), nullptr);
  settle();
  Write("prefabs/look.json", R"({"shade": 10})");
  h.RunFrame();
  settle();
  std::filesystem::remove(dir_ / "prefabs/look.json");
  EXPECT_EQ((*store.LoadJson("Prefab/look"))["shade"], 10)
      << "parsed during the scene's load, or not parsed ahead after it";
}

// A typed asset that keeps what its loader was given.
struct FileNote {
  std::string name, file;
};
[[maybe_unused]] const bool fileNoteLoader =
    AssetStore::RegisterLoader<FileNote>([](const nlohmann::json& j, const std::string& file) {
      return std::make_shared<FileNote>(FileNote{j.value("name", ""), file});
    });

// A document in the cache still builds and loads once its file is gone (it is kept with the
// file it was read from, which once was looked up again and crashed on the missing file); an
// address whose file is gone before it was ever read is a load error.
TEST_F(PrefabTest, CachedDocumentsServeBuildsAndLoadsAfterTheirFileIsGone) {
  Write("prefabs/inner.json",
        R"({"name": "Inner", "components": [{"type": "Sample", "count": 2}]})");
  Write("prefabs/outer.json", R"({"name": "Outer", "children": [{"prefab": "Prefab/inner"}]})");
  Write("prefabs/never.json", R"({"name": "Never"})");
  testing_support::Harness h(Config());
  auto& store = AssetStore::Instance();
  ASSERT_NE(store.Instantiate("Prefab/outer"), nullptr);
  for (const char* file : {"prefabs/inner.json", "prefabs/outer.json", "prefabs/never.json"})
    std::filesystem::remove(dir_ / file);

  GameObject* again = store.Instantiate("Prefab/outer");
  ASSERT_EQ(again->children().size(), 1u);
  EXPECT_EQ(again->children()[0]->GetComponent<Sample>()->count, 2);
  EXPECT_NE(store.BuildPrefab("Prefab/inner"), nullptr);
  const auto note = store.Load<FileNote>("Prefab/outer");
  EXPECT_EQ(note->name, "Outer");
  EXPECT_EQ(std::filesystem::path(note->file), dir_ / "prefabs/outer.json");

  EXPECT_THROW(store.Instantiate("Prefab/never"), LoadError);
  EXPECT_THROW(store.Load<FileNote>("Prefab/never"), LoadError);
}

}  // namespace
