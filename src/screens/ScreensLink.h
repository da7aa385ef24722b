#pragma once

#include <functional>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Vector2.h"

class ZorObject;

// Where the screens meet subsystems built apart from them. The level objects fill `targetKind`
// and raise `OnGetStar` (from ZorTargetItem.OnGetStar); the character fills `previewPlay`
// (CharacterControl.PreviewPlay); the payout raises `OnItemPayComplete` (ItemPay). Unset hooks
// do nothing.
struct ScreensLink {
  // The ZorTargetItemType value of a ZorTargetItem or ZorTargetEnemy; -1 for any other object.
  static inline std::function<int(ZorObject*)> targetKind;
  // A star pickup was struck at a world position (x, y), with its ZorTargetItemType value.
  static inline platform::Event<platform::Vector2, int> OnGetStar;
  // Replays the preview run from its start at double speed.
  static inline std::function<void()> previewPlay;
  // A catalogue entry was paid out (its id).
  static inline platform::Event<const std::string&> OnItemPayComplete;

  static void Reset();
};
