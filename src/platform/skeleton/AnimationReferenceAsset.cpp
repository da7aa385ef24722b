/*
 * Turns the JSON of an animation reference into an object and registers that parser with the asset
 * store. Fields are read first, then unknown keys are rejected, and last the named skeleton is
 * loaded to prove that it has the animation.
 */
#include "platform/skeleton/AnimationReferenceAsset.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/assets/AssetStore.h"
#include "platform/assets/LoadError.h"
#include "platform/skeleton/SkeletonData.h"

namespace platform {

namespace {
[[maybe_unused]] const bool loaderRegistered = AssetStore::RegisterLoader<AnimationReferenceAsset>(
    [](const nlohmann::json& j, const std::string& file) {
      return AnimationReferenceAsset::FromJson(j, file);
    });
}

std::shared_ptr<AnimationReferenceAsset> AnimationReferenceAsset::FromJson(
    const nlohmann::json& j, const std::string& file) {
  auto fail = [&](const std::string& what) -> void { throw LoadError(file + ": " + what); };
  if (!j.is_object()) fail("expected an animation reference object");
  auto out = std::make_shared<AnimationReferenceAsset>();
  auto text = [&](const char* key, std::string& into) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_string()) fail(std::string("/") + key + ": expected a string");
    into = it->get<std::string>();
  };
  text("name", out->name);
  text("skeletonData", out->skeletonData);
  text("animationName", out->animationName);
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "name" && it.key() != "skeletonData" && it.key() != "animationName")
      fail("/" + it.key() + ": unknown field");
  if (out->animationName.empty()) fail("/animationName: an animation name is required");
  // For "anims/idle.json" the stem is "idle"; only the last extension goes, so "idle.ref.json"
  // gives "idle.ref".
  if (out->name.empty()) out->name = std::filesystem::path(file).stem().string();
  if (!out->skeletonData.empty()) {
    // Loading the reference thus loads the skeleton as well, and an exception from that load goes
    // on to the caller. Without an address the animation name is accepted unchecked.
    auto data = AssetStore::Instance().Load<SkeletonData>(out->skeletonData);
    if (!data->FindAnimation(out->animationName))
      fail("/animationName: the skeleton '" + out->skeletonData + "' has no animation '" +
           out->animationName + "'");
  }
  return out;
}

}  // namespace platform
