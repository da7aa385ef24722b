/*
 * Keeps one table of layer names, indexed by layer number, and answers lookups and bit masks from
 * it. Defaults fills it at static initialisation, and again on Reset and before each Load, so
 * names from an earlier load never linger.
 */
#include "platform/core/Layers.h"

#include <nlohmann/json.hpp>

#include "platform/core/StaticReset.h"

namespace platform {

namespace {

std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names;
  return names;
}

void Defaults() {
  auto& n = Names();
  n.fill("");
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
}

[[maybe_unused]] const bool defaultsSet = (Defaults(), true);
PLATFORM_STATIC_RESET(Defaults);

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match one.
  if (name.empty()) return -1;
  const auto& n = Names();
  for (int i = 0; i < kCount; ++i)
    if (n[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string none;
  if (layer < 0 || layer >= kCount) return none;
  return Names()[static_cast<size_t>(layer)];
}

// Unknown names add no bit; with the defaults, "Default" and "UI" give 1 | 32 = 33.
uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto name : names)
    if (int l = NameToLayer(name); l >= 0) mask |= 1u << l;
  return mask;
}

void Layers::Load(const nlohmann::json& names) {
  Defaults();
  if (!names.is_array()) return;
  for (size_t i = 0; i < names.size() && i < kCount; ++i)
    if (names[i].is_string()) Names()[i] = names[i].get<std::string>();
}

void Layers::Reset() { Defaults(); }

}  // namespace platform
