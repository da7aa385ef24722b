/*
 * Plays keyed curves onto the transform of the bound GameObject. Each evaluation finds the pair of
 * keys around the clip time, turns the time into a fraction and blends the two values. The search
 * relies on keys in time order, which is checked after the clip is read.
 */
#include "platform/timeline/AnimationPlayableAsset.h"

#include "platform/assets/FieldLoadContext.h"
#include "platform/core/GameObject.h"
#include "platform/timeline/TimelineTypeRegistry.h"

PLATFORM_ENUM_NAMES(platform::KeyCurve, "linear", "constant", "smooth");

namespace platform {

PLATFORM_REGISTER_PLAYABLE_ASSET(AnimationPlayableAsset);

namespace {

// Leaves in `i` the last key at or before `t` and returns how far to blend towards the next one;
// the curve of key `i` shapes the span. Keys at 1 s and 3 s with t = 1.5 give 0.25 linear, 0.25 *
// 0.25 * 2.5 = 0.15625 smooth and 0 constant.
template <class Key>
float Fraction(const std::vector<Key>& keys, float t, size_t& i) {
  i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
  if (i + 1 >= keys.size()) return 0;
  const Key& a = keys[i];
  const Key& b = keys[i + 1];
  const float span = b.time - a.time;
  float f = span > 0 ? (t - a.time) / span : 1.0f;
  if (f < 0) f = 0;
  switch (a.curve) {
    case KeyCurve::Constant:
      return 0;
    case KeyCurve::Smooth:
      return f * f * (3 - 2 * f);
    case KeyCurve::Linear:
      return f;
  }
  return f;
}

// Equal times pass: inside a curve they make a jump, since Fraction moves on to the last of them.
template <class Key>
void CheckOrder(const std::vector<Key>& keys, const char* name, FieldLoadContext& ctx) {
  for (size_t i = 1; i < keys.size(); ++i)
    if (keys[i].time < keys[i - 1].time)
      ctx.Fail(std::string(name) + " keys must be in time order");
}

}  // namespace

Vector2 AnimationPlayableAsset::Sample(const std::vector<Vector2Key>& keys, float time) {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  size_t i = 0;
  const float f = Fraction(keys, time, i);
  if (i + 1 >= keys.size()) return keys.back().value;
  return Vector2::Lerp(keys[i].value, keys[i + 1].value, f);
}

float AnimationPlayableAsset::Sample(const std::vector<FloatKey>& keys, float time) {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  size_t i = 0;
  const float f = Fraction(keys, time, i);
  if (i + 1 >= keys.size()) return keys.back().value;
  return keys[i].value + (keys[i + 1].value - keys[i].value) * f;
}

// A binding that is null or not a GameObject changes nothing. The curves carry only x and y, so z
// is read back and written unchanged.
void AnimationPlayableAsset::ProcessFrame(Object* binding, double clipTime) {
  auto* go = dynamic_cast<GameObject*>(binding);
  if (!go) return;
  Transform& t = go->transform();
  const float time = static_cast<float>(clipTime);
  if (!position.empty()) {
    const Vector2 p = Sample(position, time);
    t.setLocalPosition({p.x, p.y, t.localPosition().z});
  }
  if (!rotation.empty()) t.setLocalRotation(Sample(rotation, time));
  if (!scale.empty()) {
    const Vector2 s = Sample(scale, time);
    t.setLocalScale({s.x, s.y, t.localScale().z});
  }
}

void AnimationPlayableAsset::ResolveAssets(FieldLoadContext& ctx) {
  CheckOrder(position, "position", ctx);
  CheckOrder(rotation, "rotation", ctx);
  CheckOrder(scale, "scale", ctx);
}

}  // namespace platform
