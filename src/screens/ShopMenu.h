#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class GameObject;
class Image;
class RectTransform;
}  // namespace platform

class ShopData;
class ShopMotionItem;

// The shop screen: three tabs (bundles, gold, backgrounds) of cells laid out in the screen's
// data, and a grid of motion cells built from the catalogue's win and idle entries.
class ShopMenu : public platform::Component {
 public:
  // Grid spacing of the motion cells, layout units.
  static constexpr float kMotionColumnStep = 230.0f;
  static constexpr float kMotionRowStep = 270.0f;
  static constexpr float kMotionTopY = -150.0f;
  // Height the grid's rectangle grows by per row (a little more than the row step).
  static constexpr float kMotionRowHeight = 275.0f;

  // The tab buttons, tab indices 0 (bundles), 1 (gold), 2 (backgrounds).
  platform::Ref<platform::Button> btnPackage, btnGold, btnBackground;
  // The tab buttons' rectangles and background images, by tab index.
  std::vector<platform::Ref<platform::RectTransform>> rect;
  std::vector<platform::Ref<platform::Image>> bg;
  // The tab content roots, by tab index.
  std::vector<platform::Ref<platform::GameObject>> contents;
  // The rectangle holding the motion grid, and the motion cell copied for each entry.
  platform::Ref<platform::RectTransform> motionContents;
  platform::Ref<ShopMotionItem> motionTemplate;
  // The selected tab's background colour (the others are white).
  platform::Color selectedColor{1.0f, 0.9640818f, 0.6273585f, 1.0f};
  // Label advertising the motion bundle; shown until the bundle was granted.
  platform::Ref<platform::GameObject> packageMotionText;
  // The motion cells, in creation order.
  std::vector<platform::Ref<ShopMotionItem>> motionItems;

  static platform::Ref<ShopMenu> instance;

  // Selects tab `i` (0 bundles, 1 gold, 2 backgrounds) of the live shop; anything else, or no
  // shop, does nothing.
  static void SelectTab(int i);
  void SelectPackage() { Select(0); }
  void SelectGold() { Select(1); }
  void SelectBackGround() { Select(2); }
  // Reconfigures the motion cells and the bundle label of the live shop (after the profile was
  // replaced).
  static void UpdateMotion();
  void OnItemPayComplete();
  // The selected tab, -1 before the first selection.
  int selectedTab() const { return selected_; }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("btnPackage", btnPackage);
    v.Field("btnGold", btnGold);
    v.Field("btnBackground", btnBackground);
    v.Field("rect", rect);
    v.Field("bg", bg);
    v.Field("contents", contents);
    v.Field("motionContents", motionContents);
    v.Field("motionTemplate", motionTemplate);
    v.Field("selectedColor", selectedColor);
    v.Field("packageMotionText", packageMotionText);
  }

  static void ResetStatics();

 private:
  void Select(int s);
  void BuildMotionGrid();
  void UpdatePackageText();

  int selected_ = -1;
  platform::ListenerId payListener_ = 0, tabRequestListener_ = 0, replacedListener_ = 0;
  std::vector<std::pair<platform::Ref<platform::Button>, platform::ListenerId>> tabListeners_;
};
