#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/timeline/INotificationReceiver.h"

// Shared behaviour of the run's marker receivers: each marker of type `M` is announced once on
// `onReceive` per run, however many receivers hear it and even when the timeline's graph is
// rebuilt at its time. The list of announced markers is cleared at every run start.
template <class M>
class RunMarkerReceiver : public platform::Component, public platform::INotificationReceiver {
 public:
  static inline platform::Event<const M&> onReceive;
  // Hash codes of the markers already announced in this run.
  static inline std::vector<int> usedNotification;

  void OnNotify(platform::PlayableDirector& /*origin*/,
                const platform::Marker& notification) override {
    Receive(notification);
  }

  // Announces `notification` unless it is of another type or was announced already.
  static void Receive(const platform::Marker& notification) {
    const auto* marker = dynamic_cast<const M*>(&notification);
    if (!marker) return;
    const int hash = marker->GetHashCode();
    if (std::find(usedNotification.begin(), usedNotification.end(), hash) != usedNotification.end())
      return;
    usedNotification.push_back(hash);
    onReceive.Invoke(*marker);
  }

  static void ResetStatics() {
    onReceive.Clear();
    usedNotification.clear();
  }
};
