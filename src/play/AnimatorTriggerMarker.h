#pragma once

#include <string>

#include "platform/timeline/Marker.h"

// Sets the trigger `triggerString` on the animators of every AnimatorTriggerReceiver of `Id`.
class AnimatorTriggerMarker : public platform::Marker {
 public:
  AnimatorTriggerMarker() { notificationId = "method"; }

  int Id = 0;
  std::string triggerString = "action";

  template <class V>
  void Reflect(V& v) {
    platform::Marker::Reflect(v);
    v.Field("Id", Id);
    v.Field("triggerString", triggerString);
  }
};
