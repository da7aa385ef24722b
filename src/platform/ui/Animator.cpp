/*
 * Runs state machines that animate a game object and its children. An engine system calls Update
 * in the fixed step or the frame, depending on the animator's mode; Update loads the controller if
 * needed, advances the state's clock, follows transitions and then writes the state's curves to
 * their targets. Triggers wait in a list until a transition consumes them, ResetTrigger removes
 * them or the controller is replaced. Offset curves add to recorded base values rather than to the
 * current pose, so repeated updates do not accumulate.
 */
#include "platform/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/AssetStore.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

PLATFORM_ENUM_NAMES(platform::AnimatorUpdateMode, "Normal", "AnimatePhysics", "UnscaledTime");

namespace platform {

PLATFORM_REGISTER_COMPONENT(Animator);

namespace {

// Advances every active animator: those that move bodies at the end of each fixed step, the
// others after Update and coroutines.
class AnimatorStepper final : public EngineSystem {
 public:
  explicit AnimatorStepper(Engine& engine) : engine_(engine) {}
  void OnFixedAnimate() override {
    for (Animator* a : engine_.scene().FindObjectsOfType<Animator>())
      if (a->isActiveAndEnabled() && a->updateMode == AnimatorUpdateMode::AnimatePhysics)
        a->Update(Time::fixedDeltaTime());
  }
  void OnAnimate() override {
    for (Animator* a : engine_.scene().FindObjectsOfType<Animator>()) {
      if (!a->isActiveAndEnabled() || a->updateMode == AnimatorUpdateMode::AnimatePhysics) continue;
      a->Update(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                                  : Time::deltaTime());
    }
  }

 private:
  Engine& engine_;
};

[[maybe_unused]] const bool registered = EngineSystemRegistry::Register(
    40, [](Engine& engine) { return std::make_unique<AnimatorStepper>(engine); });

// GetCurrentStateName returns a reference, so its answer for no state must be an object that
// outlives the call.
const std::string kNoState;

}  // namespace

void Animator::Awake() { EnsureLoaded(); }

// Loads through the store without adopting the result, so no state is entered until EnsureLoaded
// runs.
void Animator::PreloadAssets() {
  if (controller.empty() || loaded_ == controller.address()) return;
  try {
    AssetStore::Instance().Load<AnimatorController>(controller.address());
  } catch (const std::exception&) {
    // Waking reports it.
  }
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  controller_ = std::move(c);
  // Recording the authored address makes EnsureLoaded see it as already handled; otherwise the
  // next call would replace a controller set from code.
  loaded_ = controller.address();
  triggers_.clear();
  state_ = -1;
  if (controller_) Enter(controller_->FindState(controller_->defaultState), 0);
}

void Animator::EnsureLoaded() {
  if (controller.empty() || loaded_ == controller.address()) return;
  // Marked before loading, so a failing address is logged once and not retried on every Update.
  // Changing the address triggers a new attempt.
  loaded_ = controller.address();
  try {
    SetController(AssetStore::Instance().Load<AnimatorController>(controller.address()));
  } catch (const std::exception& e) {
    Debug::LogError(std::string("animator controller: ") + e.what());
    controller_.reset();
  }
}

void Animator::SetTrigger(std::string_view trigger) {
  EnsureLoaded();
  // Triggers the controller does not use are dropped, and setting one twice before it is consumed
  // still causes a single transition.
  if (!controller_ || !controller_->UsesTrigger(trigger) || IsTriggerSet(trigger)) return;
  triggers_.emplace_back(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) {
  std::erase_if(triggers_, [&](const std::string& t) { return t == trigger; });
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
  return std::find(triggers_.begin(), triggers_.end(), trigger) != triggers_.end();
}

void Animator::Play(std::string_view state, float normalizedTime) {
  EnsureLoaded();
  if (!controller_) return;
  const int index = controller_->FindState(state);
  if (index < 0) {
    Debug::LogWarning("animator on '" + gameObject().name() + "' has no state '" +
                      std::string(state) + "'");
    return;
  }
  // The normalized time becomes seconds: 0.5 in a 2 s state enters it at 1 s.
  Enter(index, normalizedTime * controller_->states[index].duration);
}

const std::string& Animator::GetCurrentStateName(int /*layer*/) const {
  if (!controller_ || state_ < 0) return kNoState;
  return controller_->states[state_].name;
}

float Animator::normalizedTime() const {
  if (!controller_ || state_ < 0) return 0;
  const float d = controller_->states[state_].duration;
  // The clock of a non-looping state with no successor runs on past its end, so 3 s into a 2 s
  // state gives 1.5. A state without length counts as finished.
  return d > 0 ? time_ / d : 1;
}

void Animator::Enter(int state, float time) {
  state_ = state;
  time_ = std::max(0.0f, time);
}

void Animator::Update(float deltaTime) {
  EnsureLoaded();
  if (!controller_ || state_ < 0) return;
  time_ += std::max(0.0f, deltaTime) * speed * controller_->states[state_].speed;
  // A bounded number of hops: zero-length states may chain, a cycle of them must not hang.
  for (int hop = 0; hop < 32; ++hop) {
    const auto& current = controller_->states[state_];
    bool moved = false;
    // Transitions are tried in list order and the first match wins; an empty or "*" source matches
    // every state. They come before the end-of-state step, so a set trigger beats the automatic
    // successor.
    for (const auto& t : controller_->transitions) {
      if (!t.from.empty() && t.from != "*" && t.from != current.name) continue;
      if (!IsTriggerSet(t.trigger)) continue;
      // Consumed before the next hop, so one trigger cannot drive two transitions in a row.
      ResetTrigger(t.trigger);
      Enter(controller_->FindState(t.to), 0);
      moved = true;
      break;
    }
    // The reference to the current state still names the one just left, so the pass restarts to
    // read the new one.
    if (moved) continue;
    if (current.loop) {
      // Wrapping keeps the overshoot: 2.3 s in a 1 s loop becomes 0.3 s. A looping state never
      // moves on to its successor by itself.
      if (current.duration > 0) time_ = std::fmod(time_, current.duration);
      break;
    }
    if (!current.next.empty() && time_ >= current.duration) {
      // The overshoot passes to the successor: leaving a 1 s state at 1.25 s enters the next at
      // 0.25 s, and another hop follows if that is already past its end.
      const float carry = time_ - current.duration;
      Enter(controller_->FindState(current.next), carry);
      continue;
    }
    break;
  }
  ApplyPose();
}

Animator::Base& Animator::BaseFor(GameObject& object) {
  // Base values are captured once, at the first scale or offset curve to reach the object, and
  // reused afterwards. Movement from elsewhere after that is not picked up.
  for (auto& b : bases_)
    if (b.object.get() == &object) return b;
  Base b;
  b.object = &object;
  b.position = object.transform().localPosition();
  b.scale = object.transform().localScale();
  b.rotation = object.transform().localRotation();
  if (auto* rt = object.GetComponent<RectTransform>()) {
    b.hasRect = true;
    b.anchored = rt->anchoredPosition;
  }
  bases_.push_back(b);
  return bases_.back();
}

void Animator::ApplyPose() {
  const auto& state = controller_->states[state_];
  // A finished state holds its last frame: 1.25 s in a 1 s state samples at 1 s.
  const float t = std::min(time_, state.duration > 0 ? state.duration : time_);
  for (const auto& curve : state.curves) ApplyCurve(curve, t);
}

void Animator::ApplyCurve(const AnimatorController::Curve& curve, float time) {
  GameObject* target = gameObject().FindChild(curve.target);
  if (!target) return;
  float v[4] = {0, 0, 0, 0};
  curve.Evaluate(time, v);
  auto setColor = [&](auto apply) {
    for (auto* g : target->GetComponents<Graphic>()) apply(g->color);
    if (auto* s = target->GetComponent<ShapeRenderer>()) apply(s->color);
    if (auto* s = target->GetComponent<SpriteRenderer>()) apply(s->color);
  };
  switch (curve.property) {
    case AnimatedProperty::Scale: {
      Base& b = BaseFor(*target);
      // Curves carry x and y only, so the depth scale comes from the recorded base.
      target->transform().setLocalScale({v[0], v[1], b.scale.z});
      break;
    }
    case AnimatedProperty::Alpha:
      // A canvas group takes the alpha alone; the object's own colours change only when there is
      // no group.
      if (auto* group = target->GetComponent<CanvasGroup>())
        group->alpha = v[0];
      else
        setColor([&](Color& c) { c.a = v[0]; });
      break;
    case AnimatedProperty::Color:
      // This overwrites alpha too, so on an object without a group the later of an alpha and a
      // colour curve decides it.
      setColor([&](Color& c) { c = {v[0], v[1], v[2], v[3]}; });
      break;
    case AnimatedProperty::Offset: {
      Base& b = BaseFor(*target);
      // With a base anchor of (10, 20), an offset of (0, 5) gives (10, 25) on every update.
      if (b.hasRect) {
        if (auto* rt = target->GetComponent<RectTransform>())
          rt->SetAnchoredPosition(b.anchored + Vector2{v[0], v[1]});
      } else {
        target->transform().setLocalPosition(
            {b.position.x + v[0], b.position.y + v[1], b.position.z});
      }
      break;
    }
    case AnimatedProperty::Rotation:
      target->transform().setLocalRotation(v[0]);
      break;
    case AnimatedProperty::Active:
      // The animator's own object is left alone, because once inactive it would no longer be
      // updated and could not switch itself back on.
      if (target != &gameObject()) target->SetActive(v[0] >= 0.5f);
      break;
  }
}

}  // namespace platform
