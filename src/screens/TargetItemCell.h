#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class Image;
class Text;
}  // namespace platform

// One counter of the in-game HUD: the icon of a target kind and "removed/total".
class TargetItemCell : public platform::Component {
 public:
  platform::Ref<platform::Image> icon;
  platform::Ref<platform::Text> valueText;
  // Targets of the kind in the level.
  int max = 0;
  // ZorTargetItemType value.
  int targetType = 0;
  // Triggers "number" and "clear".
  platform::Ref<platform::Animator> animator;
  // Targets of the kind removed so far.
  int clear = 0;

  // Counts `max` targets of kind `kind`, showing `image`'s picture.
  void Setup(int kind, const platform::Image* image, int max);
  // One more target of the kind removed.
  void UpdateCount();

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("icon", icon);
    v.Field("valueText", valueText);
    v.Field("animator", animator);
  }
};
