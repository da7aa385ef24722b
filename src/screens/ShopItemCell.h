#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

class ShopData;

// The purchase button of one catalogue entry: what it gives, what it costs, and the flow of its
// cost type (free, rewarded advertisement, gold, and their once-per-period forms with a
// countdown). A payout of its own entry flies the reward to the gold display and plays sound 3.
class ShopItemCell : public platform::Component {
 public:
  // Seconds of game time between two refreshes of a running countdown.
  static constexpr double kCountdownStepSeconds = 0.5;
  // Seconds of real time during which further clicks on any shop cell are ignored.
  static constexpr double kClickGuardSeconds = 0.1;
  static constexpr int kPaySound = 3;

  // The entry id, set in the editor.
  std::string shopID;
  // The catalogue entry with that id, or nullptr.
  const ShopData* currentData = nullptr;
  // Optional labels: "x " + the first value, the price, "+" + the bonus text.
  platform::Ref<platform::Text> reward, cost, bonus;
  platform::Ref<platform::Button> btn;
  // The countdown group and its label, shown while a once-per-period entry waits.
  platform::Ref<platform::GameObject> goFreeDay;
  platform::Ref<platform::Text> textFreeDay;
  // The countdown must be restarted when the cell is shown again.
  bool needEnableUpdate = false;
  // The cell has been configured once.
  bool isStart = false;

  // A click on some shop cell is being handled (shared by all cells).
  static bool isClicked;

  // Refreshes the cell from `shopData` (always the cell's own entry).
  void ConfigureCell(const ShopData* shopData);
  // The rewarded-advertisement readiness changed.
  void CheckAD(bool adReady);
  void OnClick();
  // A rewarded advertisement for entry `id` was watched to the end.
  void OnADReward(const std::string& id);
  void OnItemPayComplete(const std::string& id);

  // When a once-per-period entry can be taken again: from its stamp for the entries with a
  // period, the minimum date (always available) for any other.
  static platform::DateTime AvailableAt(const std::string& id);
  // "hh:mm:ss" of a positive span in whole seconds; at most 23:59:59 (days are not shown).
  static std::string FormatRemaining(double seconds);
  // Fly-in sprite count of item `key` worth `amount`: coins amount / 30 within 10..50, tickets
  // and hints the amount within 1..10; 0 for keys without an effect.
  static int ParticleCount(const std::string& key, long long amount);
  // Whether the countdown is running.
  bool IsCountingDown() const { return countdown_.running(); }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("shopID", shopID);
    v.Field("reward", reward);
    v.Field("cost", cost);
    v.Field("bonus", bonus);
    v.Field("btn", btn);
    v.Field("goFreeDay", goFreeDay);
    v.Field("textFreeDay", textFreeDay);
  }

  static void ResetStatics();

 private:
  platform::Coroutine Countdown();
  static platform::Coroutine ReleaseClickGuard();
  void PayWithGold();
  void FlyReward();
  bool AdReady() const;
  void SetInteractable(bool value);

  platform::CoroutineHandle countdown_;
  platform::ListenerId clickListener_ = 0, payListener_ = 0;
  platform::ListenerId adStatusListener_ = 0, adRewardListener_ = 0;
};
