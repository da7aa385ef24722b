/*
 * Turns addresses into shared clips through one map, so later loads of an address return the same
 * object until Reset empties the map. Clips still held by callers outlive that.
 */
#include "platform/audio/AudioClip.h"

#include <map>

#include "platform/assets/AssetStore.h"
#include "platform/core/Debug.h"
#include "platform/core/StaticReset.h"

namespace platform {

namespace {

std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
  return cache;
}

void ResetClips() { AudioClip::Reset(); }

}  // namespace

PLATFORM_STATIC_RESET(ResetClips);

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view address) {
  if (address.empty()) return nullptr;
  auto& cache = Cache();
  if (auto it = cache.find(address); it != cache.end()) return it->second;
  std::shared_ptr<const AudioClip> clip;
  if (auto file = AssetStore::Instance().Resolve(address))
    clip = std::make_shared<const AudioClip>(std::string(address), *file);
  else
    Debug::LogWarning("no sound at address '" + std::string(address) + "'");
  // A miss is stored as a null pointer too, so an unknown address is resolved and warned about
  // once and stays missing until Reset.
  cache.emplace(std::string(address), clip);
  return clip;
}

void AudioClip::Reset() { Cache().clear(); }

}  // namespace platform
