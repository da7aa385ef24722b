#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace platform {

class Graphic;

enum class ButtonTransition { None, ColorTint, Animation };

// A clickable UI object: raises `onClick` when a pointer goes down and up on it while it is
// interactable (its own switch and every canvas group above). Its look follows its state by
// tinting `targetGraphic` or by setting the triggers "Normal", "Pressed", "Highlighted" and
// "Disabled" on the object's animator. A button that is not interactable still takes pointer
// hits (so nothing behind it is clicked) but does nothing with them.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
 public:
  bool interactable = true;
  ButtonTransition transition = ButtonTransition::ColorTint;
  // The graphic tinted (and hit); the object's own graphic when empty.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  std::string normalTrigger = "Normal";
  std::string highlightedTrigger = "Highlighted";
  std::string pressedTrigger = "Pressed";
  std::string disabledTrigger = "Disabled";

  Event<> onClick;

  // Own switch, enabled and active, and allowed by the canvas groups above.
  bool IsInteractable() const;
  void SetInteractable(bool value);
  Graphic* graphic() const;

  void OnEnable() override;
  void Update() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("interactable", interactable);
    v.Field("transition", transition);
    v.Field("targetGraphic", targetGraphic);
    v.Field("normalColor", normalColor);
    v.Field("highlightedColor", highlightedColor);
    v.Field("pressedColor", pressedColor);
    v.Field("disabledColor", disabledColor);
    v.Field("normalTrigger", normalTrigger);
    v.Field("highlightedTrigger", highlightedTrigger);
    v.Field("pressedTrigger", pressedTrigger);
    v.Field("disabledTrigger", disabledTrigger);
  }

 private:
  enum class Look { None, Normal, Highlighted, Pressed, Disabled };
  Look CurrentLook() const;
  void ShowLook(bool force);
  Look shown_ = Look::None;
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace platform
