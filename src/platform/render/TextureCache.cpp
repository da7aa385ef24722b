/*
 * Loads images by asset address and keeps each result in one process-wide map, so repeated
 * requests share a single read-only texture until the map is cleared.
 */
#include "platform/render/TextureCache.h"

#include <map>
#include <string>

#include "platform/assets/AssetStore.h"
#include "platform/core/Debug.h"
#include "platform/core/StaticReset.h"

namespace platform {

namespace {

// The std::less<> comparator lets find take a string_view without building a std::string.
std::map<std::string, std::shared_ptr<const Texture2D>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const Texture2D>, std::less<>> cache;
  return cache;
}

void ResetCache() { TextureCache::Reset(); }

}  // namespace

PLATFORM_STATIC_RESET(ResetCache);

std::shared_ptr<const Texture2D> TextureCache::Load(std::string_view address) {
  if (address.empty()) return nullptr;
  auto& cache = Cache();
  if (auto it = cache.find(address); it != cache.end()) return it->second;
  std::shared_ptr<const Texture2D> texture;
  if (auto file = AssetStore::Instance().Resolve(address)) {
    if (auto loaded = Texture2D::LoadFile(*file))
      texture = std::make_shared<const Texture2D>(std::move(*loaded));
    else
      Debug::LogWarning("image '" + std::string(address) + "' could not be decoded");
  } else {
    Debug::LogWarning("no image at address '" + std::string(address) + "'");
  }
  // Failures are stored as nullptr too, so a second request for a bad address stops at the lookup
  // and neither retries nor warns.
  cache.emplace(std::string(address), texture);
  return texture;
}

void TextureCache::Reset() { Cache().clear(); }

}  // namespace platform
