#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// The 32 named object layers (physics and camera culling are keyed on them).
class Layers {
 public:
  static constexpr int kCount = 32;
  // -1 if no layer has this name.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  // A mask with the bits of the named layers set (unknown names are skipped).
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  // Reads a JSON array of up to 32 names (index = layer).
  static void Load(const nlohmann::json& names);
  static void Reset();
};

}  // namespace platform
