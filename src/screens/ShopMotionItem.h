#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class SkeletonGraphic;
class Text;
}  // namespace platform

class ShopData;

// One win or idle motion of the shop's motion grid: a live preview of the character playing the
// motion, its price, its advertisement progress or its bundle, and the tap that obtains it.
// Owned motions show "received" and no longer react.
class ShopMotionItem : public platform::Component {
 public:
  platform::Ref<platform::SkeletonGraphic> preview;
  platform::Ref<platform::Text> cost_gold, cost_ad;
  platform::Ref<platform::GameObject> goCostGold, goCostAD, goCostPackage, goReceived;
  platform::Ref<platform::GameObject> typeWin, typeReady;
  platform::Ref<platform::Button> btn;
  platform::Ref<platform::CanvasGroup> canvasGroup;

  const ShopData* currentData = nullptr;
  bool isOwned = false;
  // The click guard of all motion cells.
  static bool isClicked;

  void ConfigureCell(const ShopData* shopData);
  void ItemUpdate(const std::string& id);
  void OnADReward(const std::string& id);
  // Advertisement cells can be tapped only while an advertisement is ready.
  void CheckAD(bool ready);
  void OnClick();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("preview", preview);
    v.Field("cost_gold", cost_gold);
    v.Field("cost_ad", cost_ad);
    v.Field("goCostGold", goCostGold);
    v.Field("goCostAD", goCostAD);
    v.Field("goCostPackage", goCostPackage);
    v.Field("goReceived", goReceived);
    v.Field("typeWin", typeWin);
    v.Field("typeReady", typeReady);
    v.Field("btn", btn);
    v.Field("canvasGroup", canvasGroup);
  }

  static void ResetStatics() { isClicked = false; }

 private:
  platform::ListenerId payListener_ = 0, adStatusListener_ = 0, adRewardListener_ = 0;
};
