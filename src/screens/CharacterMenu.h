#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class RectTransform;
}  // namespace platform

class ShopSkinItem;

// The character screen: a grid of every skin of the catalogue, three to a row, each cell a live
// preview of the character in that skin. Putting a skin on re-dresses the character and moves
// the "in use" mark.
class CharacterMenu : public platform::Component {
 public:
  // The scrolling rectangle the cells go into, and the cell copied for each skin (kept hidden).
  platform::Ref<platform::RectTransform> Contents;
  platform::Ref<ShopSkinItem> itemTemplate;

  std::vector<platform::Ref<ShopSkinItem>> itemList;
  platform::Ref<ShopSkinItem> usedItem;
  static platform::Ref<CharacterMenu> instance;

  // Grid layout: a cell's anchored position and the rows' height.
  static constexpr float kColumnStep = 230, kFirstColumn = -230;
  static constexpr float kRowStep = -270, kFirstRow = -150;
  static constexpr float kRowHeight = 275;

  // Reconfigures every skin cell of a live character menu (after a cloud load).
  static void RefreshSkin();
  void OnSkinChange();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("Contents", Contents);
    v.Field("itemTemplate", itemTemplate);
  }

  static void ResetStatics();

 private:
  void BuildGrid();
  platform::ListenerId skinListener_ = 0, replacedListener_ = 0;
};
