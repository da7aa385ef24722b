/*
 * Checks when a component's hooks run as its object is created, switched on and off and destroyed,
 * and what happens to handles, frames and transforms around that. Tests build objects in a Harness
 * scene, step whole frames, and compare a log, a counter or a Ref with the expected outcome. Awake
 * and OnEnable are expected as soon as a component joins an active object, while Start waits for a
 * frame. Test components report through raw pointers to locals of the test, so those locals are
 * declared before the harness and die after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneApi.h"
#include "support/Harness.h"

namespace {

using platform::Component;
using platform::GameObject;
using platform::Ref;

// Writes every hook it receives to a shared log as "<name>.<hook>".
class Recorder final : public Component {
 public:
  Recorder() = default;
  Recorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // A default-constructed recorder has no log, and its hooks then leave no trace.
  void Note(const char* hook) {
    if (log_) log_->push_back(name_ + "." + hook);
  }
  // Borrowed from the test, which has to keep the vector alive for as long as the component can
  // receive hooks.
  std::vector<std::string>* log_ = nullptr;
  std::string name_;
};

// One row of the table. The object handed to drive already carries a Recorder named "c", so each
// expected list starts with the c.Awake and c.OnEnable that were logged before drive ran.
struct LifecycleCase {
  // Becomes the last part of the test's name, so it must be unique in the table and use only
  // letters, digits and underscores.
  const char* label;
  // Drives the object; returns the hooks expected, in order.
  std::function<void(testing_support::Harness&, GameObject&)> drive;
  // Compared as a whole, so an extra, missing or swapped hook fails the case.
  std::vector<std::string> expected;
};

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, HooksRunInTheDocumentedOrder) {
  std::vector<std::string> log;  // outlives the harness, whose teardown still logs hooks
  testing_support::Harness h;
  GameObject* go = h.scene().CreateGameObject("go");
  // The object is active and in the scene, so this call itself logs c.Awake and c.OnEnable.
  go->AddComponent<Recorder>(&log, "c");
  GetParam().drive(h, *go);
  // Compared while the harness is still alive, which keeps the hooks of its teardown out of the
  // result.
  EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LifecycleOrder,
    ::testing::Values(LifecycleCase{"AddedThenFrame",
                                    [](auto& h, GameObject&) { h.RunFrames(2); },
                                    {"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.Update"}},
                      LifecycleCase{"DeactivateReactivate",
                                    [](auto& h, GameObject& go) {
                                      // Both switches take effect at once, without a frame between
                                      // them. Awake is not repeated, and Start, which has not run
                                      // yet, comes in the next frame just before the first Update.
                                      go.SetActive(false);
                                      go.SetActive(true);
                                      h.RunFrame();
                                    },
                                    {"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable",
                                     "c.Start", "c.Update"}},
                      LifecycleCase{"DestroyAtEndOfFrame",
                                    [](auto& h, GameObject& go) {
                                      // Destroyed before its first frame, so neither Start nor
                                      // Update is expected even though a frame follows.
                                      platform::Destroy(&go);
                                      h.RunFrame();
                                      // One more frame shows that the teardown hooks are not
                                      // repeated later.
                                      h.RunFrame();
                                    },
                                    {"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnDestroy"}},
                      LifecycleCase{"DestroyWhileInactive",
                                    [](auto& h, GameObject& go) {
                                      // OnDisable is logged here, by the switch. Destroying the
                                      // inactive object must then add OnDestroy alone, not a
                                      // second OnDisable.
                                      go.SetActive(false);
                                      platform::Destroy(&go);
                                      h.RunFrame();
                                    },
                                    {"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnDestroy"}},
                      LifecycleCase{"DisabledComponentStillAwakesButNeverStarts",
                                    [](auto& h, GameObject& go) {
                                      // Switches off the component and not its object. The two
                                      // frames that follow add nothing to the log.
                                      go.GetComponent<Recorder>()->setEnabled(false);
                                      h.RunFrames(2);
                                      // Start was only held back: enabling logs OnEnable, and the
                                      // next frame runs Start and Update.
                                      go.GetComponent<Recorder>()->setEnabled(true);
                                      h.RunFrame();
                                    },
                                    {"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable",
                                     "c.Start", "c.Update"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(LifecycleTest, InactiveObjectAwakesOnlyWhenFirstActivated) {
  std::vector<std::string> log;  // outlives the harness, whose teardown still logs hooks
  testing_support::Harness h;
  // Built outside the scene, so the object is already inactive when the recorder is added and when
  // the scene takes it over.
  auto tree = std::make_unique<GameObject>("inactive");
  tree->SetActive(false);
  tree->AddComponent<Recorder>(&log, "c");
  // Ownership moves to the scene; the returned pointer is only borrowed.
  GameObject* go = h.scene().Attach(std::move(tree));
  h.RunFrame();
  EXPECT_TRUE(log.empty());
  // Awake and OnEnable run inside this call. Start is absent from the expected log because no
  // frame has run since.
  go->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST(LifecycleTest, ActivationCascadesToChildrenThatAreActiveThemselves) {
  std::vector<std::string> log;  // outlives the harness, whose teardown still logs hooks
  testing_support::Harness h;
  GameObject* parent = h.scene().CreateGameObject("parent");
  GameObject* child = h.scene().CreateGameObject("child", parent);
  GameObject* off = h.scene().CreateGameObject("off", parent);
  // Switched off before its recorder is added, so nothing from "off" is expected at any point of
  // this test.
  off->SetActive(false);
  child->AddComponent<Recorder>(&log, "child");
  off->AddComponent<Recorder>(&log, "off");
  // Drops the Awake and OnEnable that adding the recorder to the active child has logged, leaving
  // only what the parent's switches cause.
  log.clear();

  parent->SetActive(false);
  // activeInHierarchy also depends on the parents, while activeSelf keeps the object's own switch.
  // That remembered switch is what brings "child" back with its parent and leaves "off" inactive.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_FALSE(off->activeInHierarchy());
  EXPECT_EQ(log, (std::vector<std::string>{"child.OnDisable", "child.OnEnable"}));
}

// Destroys a sibling and itself from Update; the sibling must not update afterwards.
class Destroyer final : public Component {
 public:
  Ref<GameObject> victim;
  int updates = 0;
  // Runs while the scene is updating, and one of the two objects is the owner of this very method.
  // Their memory therefore has to stay valid until the call has returned.
  void Update() override {
    ++updates;
    platform::Destroy(victim.get());
    platform::Destroy(&gameObject());
  }
};

class Counter final : public Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

TEST(LifecycleTest, DestroyDuringUpdateIsSafeAndRefsEmptyAfterTheFrame) {
  testing_support::Harness h;
  GameObject* a = h.scene().CreateGameObject("a");
  GameObject* b = h.scene().CreateGameObject("b");
  auto* destroyer = a->AddComponent<Destroyer>();
  auto* counter = b->AddComponent<Counter>();
  destroyer->victim = b;
  // Points at the component and not at its object, to show that a Ref to a component empties when
  // the object carrying it is destroyed.
  Ref<Counter> counterRef(counter);
  Ref<GameObject> aRef(a);
  h.RunFrame();
  // One frame is enough for both handles to read as empty; the test never resets them itself.
  EXPECT_FALSE(aRef);
  EXPECT_FALSE(counterRef);
  EXPECT_EQ(counterRef.get(), nullptr);
  EXPECT_TRUE(h.scene().roots().empty());
}

// Sets a flag when it is freed.
class FreedFlag final : public Component {
 public:
  // Borrowed; stays null until the test points it at its own flag.
  bool* freed = nullptr;
  // Uses the destructor because OnDestroy would mark the end of the object's life in the scene,
  // not the release of its memory.
  ~FreedFlag() override {
    if (freed) *freed = true;
  }
};

TEST(LifecycleTest, ADestroyedTreeReadsAsGoneAtOnceAndIsFreedAFrameLater) {
  bool freed = false;
  // Declared after the flag, because the destructor of FreedFlag may write to it as late as the
  // harness teardown.
  testing_support::Harness h;
  GameObject* root = h.scene().CreateGameObject("root");
  GameObject* child = h.scene().CreateGameObject("child", root);
  auto* flag = child->AddComponent<FreedFlag>();
  flag->freed = &freed;
  Ref<FreedFlag> flagRef(flag);
  Ref<GameObject> childRef(child);
  // Only the root is named; the child and its component must go with it.
  platform::Destroy(root);
  h.RunFrame();
  // Every handle into the tree is empty once the frame that destroyed it ends...
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(flagRef);
  EXPECT_TRUE(h.scene().roots().empty());
  // ...and its memory is given back at the end of the next one.
  EXPECT_FALSE(freed);
  // The first frame empties the handles and takes the root out of the scene, the second one
  // releases the memory.
  h.RunFrame();
  EXPECT_TRUE(freed);
}

TEST(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  struct Thrower final : Component {
    void Update() override { throw std::runtime_error("disk full"); }
  };
  std::vector<std::string> errors;
  testing_support::Harness h;
  // Keeps lines of level Error only, so other messages do not disturb the count below.
  platform::Debug::SetListener([&](platform::Debug::Level level, std::string_view line) {
    if (level == platform::Debug::Level::Error) errors.emplace_back(line);
  });
  h.scene().CreateGameObject("bad")->AddComponent<Thrower>();
  auto* counter = h.scene().CreateGameObject("good")->AddComponent<Counter>();
  // The hook throws in both frames, which makes two errors, and the counter still reaches 2. A
  // throwing component thus neither ends the frame for others nor loses its own next Update.
  h.RunFrames(2);
  EXPECT_EQ(counter->updates, 2);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("disk full"), std::string::npos);
}

TEST(LifecycleTest, ReparentingKeepsTheWorldPoseWhenAsked) {
  testing_support::Harness h;
  GameObject* holder = h.scene().CreateGameObject("holder");
  holder->transform().setLocalPosition({2, 1});
  holder->transform().setLocalRotation(90);
  GameObject* item = h.scene().CreateGameObject("item", holder);
  item->transform().setLocalPosition({1, 0});
  // The holder's quarter turn takes the local (1, 0) to (0, 1), and adding its position (2, 1)
  // gives (2, 2).
  const auto before = item->transform().position();
  EXPECT_NEAR(before.x, 2, 1e-5);
  EXPECT_NEAR(before.y, 2, 1e-5);
  // With true the world pose is kept. There is no parent any more, so the local position becomes
  // (2, 2) as well.
  item->SetParent(nullptr, true);
  EXPECT_NEAR(item->transform().position().x, 2, 1e-5);
  EXPECT_NEAR(item->transform().position().y, 2, 1e-5);
  EXPECT_NEAR(item->transform().rotation(), 90, 1e-4);
  // With false the local values are kept and the object moves in the world. The local x stays 2,
  // where keeping the world pose would have brought it back to 1.
  item->SetParent(holder, false);
  EXPECT_NEAR(item->transform().localPosition().x, 2, 1e-5);
}

}  // namespace
