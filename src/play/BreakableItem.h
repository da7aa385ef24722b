#pragma once

#include "platform/assets/AssetReference.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Component.h"

// A simple breakable: the player's weapon breaks it, and breaking one of kind PROTECT ends the
// level in failure. It reacts to its trigger contacts directly, so also in a preview run, and
// never counts as a target.
class BreakableItem : public platform::Component {
 public:
  enum class ItemType { TARGET = 0, PROTECT = 1 };

  // Effect spawned when it breaks (none when empty).
  platform::AssetReference particle;
  ItemType itemType = ItemType::TARGET;

  void OnTriggerEnter2D(const platform::Collider2D& other) override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("particle", particle);
    v.Field("itemType", itemType);
  }
};

PLATFORM_ENUM_NAMES(BreakableItem::ItemType, "TARGET", "PROTECT");
