#pragma once

namespace platform {

class Marker;
class PlayableDirector;

// Implemented by components that want to hear the markers of the timelines bound to their
// object: `class MyReceiver : public Component, public INotificationReceiver`. Called after the
// director has evaluated the frame, once per marker passed, with the marker itself so game
// marker types can be told apart with dynamic_cast and their fields read.
class INotificationReceiver {
 public:
  virtual ~INotificationReceiver() = default;
  virtual void OnNotify(PlayableDirector& origin, const Marker& notification) = 0;
};

}  // namespace platform
