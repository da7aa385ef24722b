#pragma once

#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Matrix2D.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Graphic.h"

namespace platform {
class GameObject;
class Renderer;
}  // namespace platform

// A still picture of the current level behind the drawing area, so the sword can be aimed: the
// level prefab's own shapes, faded, at the drawing area's scale (the scale the stroke becomes
// the weapon at), seen from the character's hand slot at the height of the run's first strike
// and laid on the drawing hand the way the stroke is laid in the hand slot. A stroke drawn over
// a sketched target is a weapon that passes through that target at that moment. Each object to
// spare (a vase, a guard) carries a "do not strike" mark, a ring with a bar across, drawn
// unfaded over the picture so it reads without relying on colour alone. The prefab is
// built detached from the scene: nothing in it wakes, registers, collides or sounds, and the
// level session never sees it. Off when the setting "ready_level_sketch" is false.
class LevelSketch : public platform::Graphic {
 public:
  // The drawing hand (the SkribeUI's hand when empty).
  platform::Ref<platform::GameObject> hand;
  // How far every colour is faded towards `washColor` (0 to 1), and the picture's opacity.
  platform::Color washColor{0.95f, 0.92f, 0.87f, 1.0f};
  float wash = 0.6f;
  float alpha = 0.85f;
  // The mark on each object to spare: its colour, and its radius and line width in local units.
  platform::Color spareColor{0.86f, 0.16f, 0.12f, 1.0f};
  float spareRadius = 24.0f;
  float spareWidth = 5.0f;

  LevelSketch() { raycastTarget = false; }

  // Whether the setting asks for the sketch (default true).
  static bool Enabled();

  // Builds the picture of level `level` (drops it when the level, its prefab or the character
  // is missing). Called when shown; tests call it directly.
  bool Build(int level);
  void Clear();
  bool built() const { return content_ != nullptr; }
  // The detached level picture (nullptr when not built).
  const platform::GameObject* content() const { return content_.get(); }
  // Level (character's parent) coordinates to this graphic's local units.
  const platform::Matrix2D& levelToLocal() const { return levelToLocal_; }
  // The hand slot at the height of the first strike: level coordinates and angle (degrees).
  platform::Vector2 strikeHand() const { return strikeHand_; }
  float strikeAngle() const { return strikeAngle_; }
  // Level coordinates of the objects to spare, each drawn with a mark.
  const std::vector<platform::Vector2>& spareMarks() const { return spareMarks_; }

  void OnEnable() override;
  void DrawGraphic(platform::DrawContext& context) override;

  template <class V>
  void Reflect(V& v) {
    Graphic::Reflect(v);
    v.Field("hand", hand);
    v.Field("washColor", washColor);
    v.Field("wash", wash);
    v.Field("alpha", alpha);
    v.Field("spareColor", spareColor);
    v.Field("spareRadius", spareRadius);
    v.Field("spareWidth", spareWidth);
  }

 private:
  struct Item {
    platform::Renderer* renderer;
    platform::Matrix2D matrix;  // renderer's local → level coordinates
  };
  std::unique_ptr<platform::GameObject> content_;
  std::vector<Item> items_;
  std::vector<platform::Vector2> spareMarks_;
  platform::Matrix2D levelToLocal_;
  platform::Vector2 strikeHand_;
  float strikeAngle_ = 0.0f;
  int builtLevel_ = -1;
};
