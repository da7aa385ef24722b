#pragma once

// The spaces a stroke point passes through, from the finger to the blade in the character's hand:
//
//   pointer      screen pixels of the finger
//     | the UI camera's ScreenToWorldPoint
//   UI world     the UI camera's world units
//     | × kStrokeScale + (offsetX, offsetY) of the drawing area
//   stroke       the stroke graphic's local frame: stored (history, hint, saved weapon), shown
//     |          under the finger, and charged as ink (InkBudget::kInkUnitLength per ink unit)
//     | − offset, × kInverseStrokeScale (back to UI world), then the hand picture's worldToLocal
//   hand         the hand picture's local frame: the grip is its origin
//     | × kLineScale
//   weapon line  the blade line's local points under the weapon root
//     | the weapon root in the object tagged "WeaponSlot" (rotated −90°: the drawing's up is the
//     | slot's +x), which follows the character's hand bone
//   world        the level's physics and rendering
//
// With the hand at scale 1 in the canvas, a full-width stroke of 720 canvas units becomes a line
// of about 1.4 units.
namespace stroke_space {

// UI-world units → stroke-space units, and back.
inline constexpr float kStrokeScale = 128.0f;
inline constexpr float kInverseStrokeScale = 0.0078125f;
// Hand-frame units → weapon-line units.
inline constexpr float kLineScale = 0.001953125f;

}  // namespace stroke_space
