#pragma once

#include <memory>
#include <string_view>

#include "platform/render/Texture2D.h"

namespace platform {

// Images loaded by asset address (PNG files named in the catalogue), kept for the process.
class TextureCache {
 public:
  // The image at `address`; nullptr (and one warning per address) when it is missing or bad.
  static std::shared_ptr<const Texture2D> Load(std::string_view address);
  static void Reset();
};

}  // namespace platform
