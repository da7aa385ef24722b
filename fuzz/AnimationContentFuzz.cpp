// Feeds arbitrary bytes as skeleton and timeline JSON to their loaders: bad data must end in a
// LoadError (or a JSON parse error), never a crash; data that loads must pose and play.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/assets/LoadError.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/timeline/TimelineAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false);
  if (j.is_discarded()) return 0;
  try {
    auto skeleton = platform::SkeletonData::FromJson(j, "fuzz.json");
    platform::Skeleton pose(skeleton);
    platform::AnimationState state(skeleton);
    for (auto& a : skeleton->animations) {
      state.SetAnimation(0, a.name, true);
      state.Update(0.37f);
      state.Apply(pose);
      pose.UpdateWorldTransform();
    }
  } catch (const platform::LoadError&) {
  }
  try {
    auto timeline = platform::TimelineAsset::FromJson(j, "fuzz.json");
    for (auto& t : timeline->tracks) (void)t->ClipAt(timeline->duration() / 2);
  } catch (const platform::LoadError&) {
  }
  return 0;
}
