#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "play/StrokeSpace.h"
#include "play/WeaponBuilder.h"
#include "play/WeaponLine.h"

namespace platform {
class Animator;
class Camera;
class GameObject;
class LineRenderer;
class PolygonCollider2D;
class UILineRenderer;
}  // namespace platform
class DrawingAreaHost;

// The drawing area of the ready screen. It follows the finger every frame, samples it into the
// stroke, charges each segment against the ready screen's ink budget, watches whether the stroke
// passes through the hand, and when the finger is lifted either builds the weapon from the stroke
// and starts the level, or wipes the stroke and refills the ink. Behind the stroke it shows the
// hint sword and the previous weapon of the level.
//
// Stroke space and the other spaces a stroke point passes through are drawn in StrokeSpace.h.
class SkribeUI : public platform::Component,
                 public platform::IPointerDownHandler,
                 public platform::IPointerUpHandler,
                 public platform::IPointerEnterHandler,
                 public platform::IPointerExitHandler {
 public:
  // UI world → stroke space and back; hand frame → weapon line (StrokeSpace.h).
  static constexpr float kStrokeScale = stroke_space::kStrokeScale;
  static constexpr float kInverseStrokeScale = stroke_space::kInverseStrokeScale;
  static constexpr float kLineScale = stroke_space::kLineScale;
  // Width of the weapon's line and its simplification tolerance, line units (WeaponBuilder).
  static constexpr float kLineWidth = WeaponBuilder::kLineWidth;
  static constexpr float kWeaponTolerance = WeaponBuilder::kWeaponTolerance;
  // Simplification tolerance of the hint outline, stroke space.
  static constexpr float kHintTolerance = 0.05f;
  // UI-world distance from the hand within which the stroke counts as passing through it.
  static constexpr float kHandRadius = 0.5f;
  // Least ink a stroke must use to be judged.
  static constexpr float kMinInk = 5.0f;
  // The sound played when the stroke reaches the hand.
  static constexpr int kHandSound = 19;

  // Raised when a stroke was built into the weapon (the level starts) and when a stroke missed
  // the hand (the player is told); the flow listens.
  static inline platform::Event<> OnStrokeAccepted;
  static inline platform::Event<> OnStrokeMissedHand;

  // Shows the stroke being drawn; disabled while there is none.
  platform::Ref<platform::UILineRenderer> strokeGraphic;
  // Shows the hint outline.
  platform::Ref<platform::UILineRenderer> hintGraphic;
  // Shows the previous weapon's outline.
  platform::Ref<platform::UILineRenderer> historyGraphic;
  // The material given to the weapon's line.
  std::string swordMaterial = "sword";
  // The hand picture; its position is the weapon's grip.
  platform::Ref<platform::GameObject> hand;
  // The hand picture's animator (triggers "action" and "off").
  platform::Ref<platform::Animator> handAnimator;
  // The screen around the area (the ready screen): the budget, the buttons, the colours. Found
  // among the area's parents when not set.
  platform::Ref<platform::Component> readyPopup;
  // `readyPopup` as the screen around the area, or nullptr.
  DrawingAreaHost* host() const;

  // The stroke in stroke space, in drawing order.
  std::vector<platform::Vector2> m_Points;
  // Where the finger was, in reference coordinates, each time it added a point to the stroke, in
  // order: fed back one per frame as finger positions, they draw the same stroke again (samples
  // that added nothing are left out, as they changed nothing). Wiped with the stroke.
  std::vector<platform::Vector2> fingerTrail;
  // The finger trail of the last stroke built into a weapon (kept past the drawing area, for
  // watching the attempt again and for its solution code).
  static inline std::vector<platform::Vector2> lastAcceptedTrail;
  // The camera of the object named "UI Camera", found at creation.
  platform::Ref<platform::Camera> uiCam;
  bool touchDown = false;
  bool touchUpOnce = false;
  bool touchDownOnce = false;
  bool touchEnter = false;
  // UI-world pointer position at the last sampled point (kept from stroke to stroke).
  platform::Vector2 lastPos;
  // UI-world position of the hand, taken at creation.
  platform::Vector2 handPos;
  // −(world x and y of the stroke graphic) ÷ (its world x-scale), taken at creation.
  float offsetX = 0.0f;
  float offsetY = 0.0f;
  // The current stroke has passed through the hand.
  bool handTriggered = false;
  int touchCount = 0;
  int touchEnterCount = 0;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void OnPointerDown(platform::PointerEventData& eventData) override;
  void OnPointerUp(platform::PointerEventData& eventData) override;
  void OnPointerEnter(platform::PointerEventData& eventData) override;
  void OnPointerExit(platform::PointerEventData& eventData) override;

  // Wipes the stroke (and the hand's reaction to it).
  void Reset();
  // Loads the level's hint sword and shows its outline; sets the session's hint ink.
  void LoadHint();
  // The outline of the level's hint sword in stroke space, in drawing order; empty when the
  // sword has no usable line, none (with a warning) when the level or its sword is missing.
  std::optional<std::vector<platform::Vector2>> HintOutline() const;
  // Shows the stored weapon of this level, else the last failed weapon.
  void LoadHistorySuccess();
  // Shows the last weapon of this attempt series once the level has been retried.
  void LoadHistory();
  // Builds the weapon from the stroke in the hand slot and records it (WeaponBuilder). False,
  // with nothing built or recorded, when the stroke's outline encloses no area.
  bool Copy();
  // Shows the stroke in the weapon preview.
  void Copy2();
  // Sets the collider's single path to the outline of the line; false when there is none.
  static bool Composite(platform::LineRenderer& line, platform::PolygonCollider2D& collider);
  // Stores the last weapon in the player's profile and saves (after a won run).
  static void SaveWeaponSuccess();

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("strokeGraphic", strokeGraphic);
    v.Field("hintGraphic", hintGraphic);
    v.Field("historyGraphic", historyGraphic);
    v.Field("swordMaterial", swordMaterial);
    v.Field("hand", hand);
    v.Field("handAnimator", handAnimator);
    v.Field("readyPopup", readyPopup);
  }

 private:
  enum class Finish { Accepted, MissedHand, Rejected };
  // Judges the stroke: accept it, or reject it (with the not-hand notice when it missed).
  Finish FinishStroke();
  // Rejects silently: buttons back, stroke wiped, budget full.
  void Refill();
  void AddPoint(platform::Vector2 p);
  // The points shown by the stroke graphic (the stroke's points while it is drawn).
  const std::vector<platform::Vector2>& StrokePoints() const;

  // The hand picture's frame the stroke is carried into (the UI world when there is none).
  platform::Matrix2D HandFrame() const;

  bool historyShown_ = false;
  // The stroke carried into the weapon line as it is drawn (WeaponLine).
  WeaponLine line_;
};
