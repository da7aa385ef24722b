#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/assets/AssetStore.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ShapeRenderer.h"
#include "play/LevelManager.h"
#include "play/ShapeCues.h"
#include "profile/AccessibilitySettings.h"
#include "support/Harness.h"
#include "support/RunFixture.h"

namespace {

using platform::GameObject;
using platform::ShapeKind;

// The outline shape of each marked object of a shipped level, by object name.
std::map<std::string, ShapeKind> Marks(GameObject& level) {
  std::map<std::string, ShapeKind> out;
  for (auto* shape : level.GetComponentsInChildren<platform::ShapeRenderer>(true)) {
    auto* go = &shape->gameObject();
    if (go->name() != "OutlineDark" || !go->parent() ||
        go->parent()->name() != ShapeCues::kMarkName)
      continue;
    out.emplace(go->parent()->parent()->name(), shape->shape);
  }
  return out;
}

// Targets, protected objects and villains each get their own outline; stars get none, and a
// mark pushes nothing (no collider).
TEST(ShapeCuesTest, EachKindOfObjectGetsItsOwnShape) {
  testing_support::Harness h;
  auto& store = platform::AssetStore::Instance();
  GameObject* apple = store.Instantiate("Level_E1_01");
  GameObject* guarded = store.Instantiate("Level_E1_03");
  const int colliders =
      static_cast<int>(guarded->GetComponentsInChildren<platform::Collider2D>(true).size());

  EXPECT_EQ(ShapeCues::Mark(*apple), 1);
  EXPECT_EQ(ShapeCues::Mark(*guarded), 4);
  EXPECT_EQ(Marks(*apple), (std::map<std::string, ShapeKind>{{"Apple", ShapeKind::Circle}}));
  EXPECT_EQ(Marks(*guarded),
            (std::map<std::string, ShapeKind>{{"Enemy 1", ShapeKind::Polygon},
                                              {"Vase", ShapeKind::RoundedRectangle},
                                              {"Vase High", ShapeKind::RoundedRectangle},
                                              {"Guard 1", ShapeKind::RoundedRectangle}}));
  EXPECT_EQ(static_cast<int>(guarded->GetComponentsInChildren<platform::Collider2D>(true).size()),
            colliders);
  EXPECT_EQ(ShapeCues::Mark(*guarded), 0) << "marked once";
}

// The run marks its level only with the switch on.
TEST(ShapeCuesTest, ARunMarksItsLevelWhenTheSwitchIsOn) {
  for (const bool on : {false, true}) {
    testing_support::RunWorld w;
    AccessibilitySettings::Instance().shapeCues = on;
    w.StartRun(1);  // a level with a villain
    w.h.RunFrame();
    ASSERT_NE(LevelManager::levelContent.get(), nullptr);
    EXPECT_EQ(!Marks(*LevelManager::levelContent).empty(), on);
  }
}

}  // namespace
