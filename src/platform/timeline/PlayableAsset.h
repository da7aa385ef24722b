#pragma once

#include <string>

namespace platform {

class Object;
class FieldLoadContext;

// What a timeline clip plays. The director calls the hooks while the playhead is inside the
// clip, with the track's resolved binding (nullptr when the track is unbound). Game clip types
// derive from it and are registered with PLATFORM_REGISTER_PLAYABLE_ASSET.
class PlayableAsset {
 public:
  virtual ~PlayableAsset() = default;

  template <class V>
  void Reflect(V& /*v*/) {}

  // The playhead entered the clip; `clipTime` is the seconds already inside it.
  virtual void OnClipStart(Object* /*binding*/, double /*clipTime*/) {}
  // Every evaluation inside the clip (and, on tracks that hold, after it ends).
  virtual void ProcessFrame(Object* /*binding*/, double /*clipTime*/) {}
  // The playhead left the clip (or the graph was torn down).
  virtual void OnClipEnd(Object* /*binding*/) {}
  // After the clip is read: loads the assets it names. Fails through `ctx` on bad data.
  virtual void ResolveAssets(FieldLoadContext& /*ctx*/) {}

  const std::string& typeName() const { return typeName_; }

 private:
  template <class Base>
  friend class TimelineTypeRegistry;
  std::string typeName_;
};

}  // namespace platform
