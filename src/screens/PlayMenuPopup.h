#pragma once

#include <vector>

#include "economy/ParticleOrder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "play/LevelManager.h"
#include "play/ZorTargetItemType.h"

namespace platform {
class Button;
class Image;
}  // namespace platform

class TargetItemCell;
class ZorObject;

// The in-game HUD: one counter per kind of target still to strike, the level's three star
// slots filled by flying stars, and the pause, retry and (in a preview run) back buttons.
class PlayMenuPopup : public platform::Component {
 public:
  platform::Ref<platform::Button> btnPreviewBack;
  platform::Ref<platform::Button> btnRetry;
  platform::Ref<platform::Button> btnPause;
  // The icon of each target kind, by ZorTargetItemType value; a kind without icon gets no counter.
  std::vector<platform::Ref<platform::Image>> targetIcons;
  // Parent of the counters, placed left to right in creation order, centred on it.
  platform::Ref<platform::GameObject> root;
  // Layout units between the centres of consecutive counters.
  float counterSpacing = 150.0f;
  // The counter template (kept inactive).
  platform::Ref<TargetItemCell> itemTemplate;
  // The star slots, first to third.
  std::vector<platform::Ref<platform::Image>> stars;
  // A filled and an empty star (their pictures are copied into the slots).
  platform::Ref<platform::Image> star_on, star_off;

  std::vector<platform::Ref<TargetItemCell>> targetItemList;
  int currStarIdx = 0;
  int starParticleIdx = 0;
  // Flying stars not yet arrived; the level end waits for 0.
  // The level session's count of stars in flight (LevelManager.waitingStar).
  static inline int& waitingStar = LevelManager::waitingStar;

  void OnLevelInit();
  // Makes the counters of a run with these target counts (by kind), in place of any shown.
  void BuildCounters(const std::vector<int>& counts);
  void OnTargetRemoved(ZorObject* target);
  // A star pickup was struck at a world position: one star flies to the next free slot.
  void GetStar(platform::Vector2 position, ZorTargetItemType kind);
  void OnStarArrived(ParticleOrder order);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("btnPreviewBack", btnPreviewBack);
    v.Field("btnRetry", btnRetry);
    v.Field("btnPause", btnPause);
    v.Field("targetIcons", targetIcons);
    v.Field("root", root);
    v.Field("counterSpacing", counterSpacing);
    v.Field("itemTemplate", itemTemplate);
    v.Field("stars", stars);
    v.Field("star_on", star_on);
    v.Field("star_off", star_off);
  }

  static void ResetStatics() { waitingStar = 0; }

 private:
  void ShowStar(int slot, bool on);
  void ClearCounters();
  // The kinds of these target counts that get a counter (a count and an icon), in kind order.
  std::vector<size_t> CountedKinds(const std::vector<int>& counts) const;
  // Adds the counter of `count` targets of `kind`, the next of `shown` counters left to right.
  void AddCounter(size_t kind, int count, size_t shown);
  // On the ready screen (the HUD woken ahead, unseen), makes the coming run's counters over the
  // next frames, so that the run's first frame finds them made.
  platform::Coroutine BuildCountersAhead();
  // The counts the counters were made ahead for; empty once a run has used them.
  std::vector<int> builtAheadFor_;
  platform::ListenerId initListener_ = 0, removedListener_ = 0, arrivedListener_ = 0,
                       starListener_ = 0;
};
