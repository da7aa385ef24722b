#pragma once

#include <string>
#include <vector>

#include "platform/assets/AssetReference.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "play/ZorObject.h"
#include "play/ZorTargetItemType.h"

namespace platform {
class Animator;
}
class ZorProtect;

// A target the weapon must strike (an apple, a candle…), registered with the level session
// while active, or a star pickup, which is no target: striking it sets the run's star. A star
// already owned hides itself when it becomes active.
class ZorTargetItem : public ZorObject {
 public:
  ZorTargetItemType targetType = ZorTargetItemType::None;
  // Effect spawned when it breaks (none when empty).
  platform::AssetReference particle;
  // Plays the break with `trigger`; without one the item simply disappears.
  platform::Ref<platform::Animator> animator;
  std::string trigger;
  // Protected objects that become harmless once this item is struck.
  std::vector<platform::Ref<ZorProtect>> disableProtect;
  // Struck (run-time).
  bool isHit = false;

  // A star pickup was struck at this world position.
  static inline platform::Event<platform::Vector2, ZorTargetItemType> OnGetStar;

  bool IsStar() const { return IsStarKind(targetType); }

  // The sound the pieces of a struck kind add over the hit's pop: a juicy splat for fruit, a
  // snuff for a candle; -1 for none.
  static constexpr int kFruitSound = 21;
  static constexpr int kCandleSound = 20;
  static int KindSound(ZorTargetItemType type);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void TriggerEnter(const platform::Collider2D& other) override;
  // Breaks the item and counts it (a target) or collects it (a star).
  void OnHit();
  // Plays the break without counting: the protected object owning it was destroyed.
  void ParentDestroy() override;

  static void Reset();

  template <class V>
  void Reflect(V& v) {
    ZorObject::Reflect(v);
    v.Field("targetType", targetType);
    v.Field("particle", particle);
    v.Field("animator", animator);
    v.Field("trigger", trigger);
    v.Field("disableProtect", disableProtect);
  }

 private:
  void DisableOwnCollider();
  // The direction of the striking weapon's segment nearest this item (world).
  platform::Vector2 BladeDirection(const platform::Collider2D& other) const;
  platform::Vector2 bladeDirection_{1, 0};
};
