#pragma once

#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
}  // namespace platform

class ShopData;

// One skin of the character grid: a live preview of the character in the skin (idle when not
// owned, walking when owned, running when worn), its price or its state, and the tap that buys
// it or, once owned, puts it on.
class ShopSkinItem : public platform::Component {
 public:
  platform::Ref<platform::SkeletonGraphic> preview;
  platform::Ref<platform::Text> cost_gold;
  platform::Ref<platform::GameObject> goCostGold, goPackage, goSelect, goUsed;
  // Advertisement progress towards an AD skin ("(2/5)"), and its badge.
  platform::Ref<platform::Text> cost_ad;
  platform::Ref<platform::GameObject> goCostAD;
  platform::Ref<platform::Image> bgImage;
  // Background colours: [0] worn, [1] owned, [2] not owned.
  std::vector<platform::Color> colorType;
  platform::Ref<platform::Button> btn;

  const ShopData* currentData = nullptr;
  bool isOwned = false;
  bool isUsed = false;
  // Position in the character grid, from 0.
  int currentId = 0;
  // Grid position of the worn skin, as last seen by a cell.
  static int usedIdx;
  // The click guard of all skin cells.
  static bool isClicked;

  // `shopData` nullptr keeps the current entry; `listId` below 0 keeps the grid position.
  void ConfigureCell(const ShopData* shopData, int listId);
  void ItemUpdate(const std::string& id);
  void OnADReward(const std::string& id);
  // A skin earned with advertisements can be tapped only while one is ready.
  void CheckAD();
  void OnClick();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("preview", preview);
    v.Field("cost_gold", cost_gold);
    v.Field("goCostGold", goCostGold);
    v.Field("goPackage", goPackage);
    v.Field("goSelect", goSelect);
    v.Field("goUsed", goUsed);
    v.Field("cost_ad", cost_ad);
    v.Field("goCostAD", goCostAD);
    v.Field("bgImage", bgImage);
    v.Field("colorType", colorType);
    v.Field("btn", btn);
  }

  static void ResetStatics();
  // Waits 100 ms of real time, then releases the skin cells' click guard.

 private:
  platform::ListenerId payListener_ = 0, adStatusListener_ = 0, adRewardListener_ = 0;
};
