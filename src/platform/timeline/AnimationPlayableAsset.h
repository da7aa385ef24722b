#pragma once

#include <vector>

#include "platform/core/Vector2.h"
#include "platform/timeline/PlayableAsset.h"

namespace platform {

// How a key moves to the next one.
enum class KeyCurve { Linear, Constant, Smooth };

// A key of a float curve (seconds from the clip's start).
struct FloatKey {
  float time = 0;
  float value = 0;
  KeyCurve curve = KeyCurve::Linear;
  template <class V>
  void Reflect(V& v) {
    v.Field("time", time);
    v.Field("value", value);
    v.Field("curve", curve);
  }
};

// A key of a two-component curve.
struct Vector2Key {
  float time = 0;
  Vector2 value;
  KeyCurve curve = KeyCurve::Linear;
  template <class V>
  void Reflect(V& v) {
    v.Field("time", time);
    v.Field("value", value);
    v.Field("curve", curve);
  }
};

// The clip of an animation track: keyed local position (x, y; z is kept), rotation (degrees)
// and scale (x, y) of the bound object. Only the properties with keys are written; before the
// first key and after the last the end values hold.
class AnimationPlayableAsset : public PlayableAsset {
 public:
  std::vector<Vector2Key> position;
  std::vector<FloatKey> rotation;
  std::vector<Vector2Key> scale;

  template <class V>
  void Reflect(V& v) {
    PlayableAsset::Reflect(v);
    v.Field("position", position);
    v.Field("rotation", rotation);
    v.Field("scale", scale);
  }

  void ProcessFrame(Object* binding, double clipTime) override;
  void ResolveAssets(FieldLoadContext& ctx) override;

  // The curves' values at `time` (nothing written for empty curves).
  static Vector2 Sample(const std::vector<Vector2Key>& keys, float time);
  static float Sample(const std::vector<FloatKey>& keys, float time);
};

}  // namespace platform
