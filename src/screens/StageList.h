#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/IRecyclingListDataSource.h"

struct LevelData;

namespace platform {
class RecyclingListView;
}

// The flat stage list: one stage button per level, in level order. Also holds the furthest
// unlocked level as every stage button shows it.
class StageList : public platform::Component, public platform::IRecyclingListDataSource {
 public:
  // The furthest unlocked level index as the lists show it (shared by every stage button).
  static int lastOpenStage;

  // The level table: loaded from `stageDataAddress` on creation unless already set.
  std::shared_ptr<const LevelData> stageData;
  std::string stageDataAddress = "LevelData";
  int stageCount = 0;
  // The list view that carries the buttons (the object's own when empty).
  platform::Ref<platform::RecyclingListView> listView;

  int GetItemCount() override { return stageCount; }
  void SetCell(platform::GameObject& cell, int index) override;

  void Awake() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("stageData", stageDataAddress);
    v.Field("listView", listView);
  }

  static void ResetStatics();
};
