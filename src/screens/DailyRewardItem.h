#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class Button;
class Text;
}  // namespace platform

class ShopData;

// One day of the reward calendar: its caption, what it pays, its own claim button and its look
// (animator triggers "rewarded", "today", "tomorrow" and "normal").
class DailyRewardItem : public platform::Component {
 public:
  // Calendar index, 0 to 6 (shown as days 1 to 7).
  int day = 0;
  // The catalogue entry this day pays (category Day).
  std::string shopID;
  platform::Ref<platform::Text> txtDay;
  // Labels for the entry's amounts, "x " and the amount.
  std::vector<platform::Ref<platform::Text>> rewards;
  platform::Ref<platform::Button> btnGet;
  platform::Ref<platform::Animator> anim;

  const ShopData* shopData = nullptr;

  // Claims this day `multiply` times (1 plain, 2 doubled) on the popup's captured date.
  void GetReward(int multiply);
  // Pays the entry and lets its gold, tickets and hints fly to the gold display.
  void ItemPay(int multiply);
  // The look and the claim buttons from the calendar position and the captured date.
  void UpdateItem();
  // A rewarded advertisement for this day's entry was watched: a doubled claim, or, when the day
  // was already claimed plainly, the entry once more.
  void OnADReward(const std::string& id);
  // The amounts of the entry's "Gold", "M_win", "M_idle", "Skin" and "Hint" keys, in key order.
  static std::vector<std::string> GetShopRewardCount(const ShopData* shopData);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("day", day);
    v.Field("shopID", shopID);
    v.Field("txtDay", txtDay);
    v.Field("rewards", rewards);
    v.Field("btnGet", btnGet);
    v.Field("anim", anim);
  }

 private:
  platform::ListenerId adRewardListener_ = 0;
};
