#pragma once

#include <string>

namespace platform {

class TrackAsset;

// A point on a timeline that notifies the receivers on the objects its track is bound to when
// playback passes its time. Game markers derive from it, add their own fields to Reflect and
// are registered by name with PLATFORM_REGISTER_MARKER so timeline data can author them.
class Marker {
 public:
  Marker();
  virtual ~Marker() = default;

  // Seconds from the timeline's start.
  double time = 0;
  // The notification identifier receivers may check ("" when not authored).
  std::string notificationId;

  template <class V>
  void Reflect(V& v) {
    v.Field("time", time);
    v.Field("notification", notificationId);
  }

  // Unique for each marker of the process and stable for its life, so listeners can remember
  // which markers they have already handled (also across graph rebuilds).
  int GetHashCode() const { return hash_; }
  // The registered type name of this marker.
  const std::string& typeName() const { return typeName_; }
  // The track that holds it (nullptr for markers of the timeline itself).
  const TrackAsset* parent() const { return parent_; }

 private:
  template <class Base>
  friend class TimelineTypeRegistry;
  friend class TimelineAsset;
  int hash_;
  std::string typeName_;
  const TrackAsset* parent_ = nullptr;
};

}  // namespace platform
