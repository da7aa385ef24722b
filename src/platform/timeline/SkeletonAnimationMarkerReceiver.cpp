/*
 * Turns a timeline marker into a gesture: the notification is filtered by type, and the animation
 * starts on the SkeletonAnimation of the receiver's own object.
 */
#include "platform/timeline/SkeletonAnimationMarkerReceiver.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/timeline/SkeletonAnimationMarker.h"
#include "platform/timeline/TimelineTypeRegistry.h"

namespace platform {

PLATFORM_REGISTER_COMPONENT(SkeletonAnimationMarkerReceiver);
PLATFORM_REGISTER_MARKER(SkeletonAnimationMarker);

void SkeletonAnimationMarkerReceiver::OnNotify(PlayableDirector& /*origin*/,
                                               const Marker& notification) {
  auto* marker = dynamic_cast<const SkeletonAnimationMarker*>(&notification);
  if (!marker) return;
  auto* figure = gameObject().GetComponent<SkeletonAnimation>();
  if (!figure || !figure->state()) return;
  auto entry = figure->SetAnimation(marker->track, marker->animationName, marker->loop);
  if (!entry || marker->loop || marker->track == 0) return;
  AnimationState* state = figure->state();
  const int track = marker->track;
  TrackEntry* self = entry.get();
  // If another animation holds the track when this one completes, it must not be cleared, so the
  // callback compares identities. The self pointer is only compared, never dereferenced.
  entry->complete.Add([state, track, self](TrackEntry&) {
    if (state->GetCurrent(track) == self) state->ClearTrack(track);
  });
}

}  // namespace platform
