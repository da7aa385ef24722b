#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetReference.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/IRecyclingListDataSource.h"
#include "play/Level.h"

struct LevelData;

namespace platform {
class Button;
class RecyclingListView;
}  // namespace platform

// The episode-card list: the oldest episode at the bottom, a coming-soon card on top, opened
// on the card that holds the furthest unlocked level. While shown the back key closes the
// popup.
class EpisodeList : public platform::Component, public platform::IRecyclingListDataSource {
 public:
  // The level table: loaded from `stageDataAddress` on creation unless already set.
  std::shared_ptr<const LevelData> stageData;
  std::string stageDataAddress = "LevelData";
  int episodeCount = 0;
  std::map<int, std::vector<Level>> episodes;
  // Card decorations, by episode index modulo their number.
  std::vector<platform::AssetReference> decos;
  // The list view carrying the cards (the object's own when empty).
  platform::Ref<platform::RecyclingListView> listView;
  // Closes the popup, like the back key.
  platform::Ref<platform::Button> btnClose;

  int GetItemCount() override { return episodeCount; }
  void SetCell(platform::GameObject& cell, int position) override;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("stageData", stageDataAddress);
    v.Field("decos", decos);
    v.Field("listView", listView);
    v.Field("btnClose", btnClose);
  }

 private:
  platform::RecyclingListView* view() const;
  platform::ListenerId builtListener_ = 0;
};
