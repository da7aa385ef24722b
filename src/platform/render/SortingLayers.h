#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The named sorting layers, back to front. Renderers draw by (layer, order in layer, distance
// from the camera). Unknown names sort with "Default".
class SortingLayers {
 public:
  // Position of the layer from the back; "Default"'s position for unknown names.
  static int Order(std::string_view name);
  static bool Exists(std::string_view name);
  static const std::vector<std::string>& Names();
  // Replaces the list with a JSON array of names (back to front); "Default" is added if missing.
  static void Load(const nlohmann::json& names);
  static void Reset();
};

}  // namespace platform
