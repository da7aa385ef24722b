#pragma once

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Vector2.h"

namespace platform {
class GameObject;
class LineRenderer;
class PolygonCollider2D;
class Transform;
}  // namespace platform
class WeaponLine;

// Builds the player's weapon from an accepted stroke: the root "weapon_root" with its kinematic
// body and weapon behaviour, the blade line "weapon" (the stroke carried into the hand's frame,
// see StrokeSpace.h) with a collider of its outline, placed in the hand slot; then the inactive
// template the run re-makes it from. The drawing area's Copy and Composite call it.
class WeaponBuilder {
 public:
  struct Stroke {
    // Stroke-space points, in drawing order (at least 2); `drawn`, when set, stands for them
    // without a copy.
    std::vector<platform::Vector2> points;
    const std::vector<platform::Vector2>* drawn = nullptr;
    // The stroke as the drawing area carried it into the line while it was drawn; taken instead
    // of carrying the points again when it was fed exactly these points, offsets and hand frame.
    WeaponLine* line = nullptr;
    // The drawing area's stroke-space offset.
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    // The hand picture whose frame sets the weapon's grip and size (none: the UI world).
    const platform::Transform* hand = nullptr;
    // Ink units the stroke used; sets the body's mass.
    float usedInk = 0.0f;
    // The stroke passed through the hand.
    bool handTriggered = false;
    std::string material;

    const std::vector<platform::Vector2>& Points() const { return drawn ? *drawn : points; }
  };

  // Width of the blade line, line units.
  static constexpr float kLineWidth = 0.05f;
  // Simplification tolerance of the blade line, line units.
  static constexpr float kWeaponTolerance = 0.005f;

  // The weapon root in the hand slot, or nullptr (nothing kept, a warning logged) when the
  // stroke's outline encloses no area. On success the session records the stroke and
  // OnWeaponBuilt is raised.
  static platform::GameObject* Build(const Stroke& stroke);
  // Sets the collider's single path to the outline of the line; false when there is none.
  static bool Composite(platform::LineRenderer& line, platform::PolygonCollider2D& collider);

  // A weapon was built: the ink it used, the weapon in the hand slot and the inactive template.
  // The character takes them.
  static inline platform::Event<float, platform::GameObject*, platform::GameObject*> OnWeaponBuilt;
};
