/*
 * Keeps one list of layer names for the whole program, in which a name's index is its sorting
 * position. Lookups search that list, while loading and resetting replace it whole, so positions
 * obtained earlier may no longer hold afterwards.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/StaticReset.h"

namespace platform {

namespace {

std::vector<std::string> DefaultNames() {
  return {"Background", "Default", "Level", "Player", "Foreground", "Effect", "UI"};
}

std::vector<std::string>& NameList() {
  static std::vector<std::string> names = DefaultNames();
  return names;
}

void ResetLayers() { SortingLayers::Reset(); }

}  // namespace

PLATFORM_STATIC_RESET(ResetLayers);

int SortingLayers::Order(std::string_view name) {
  auto& names = NameList();
  auto it = std::find(names.begin(), names.end(), name);
  // This second search finds an entry because both the built-in list and Load keep "Default" in
  // the list.
  if (it == names.end()) it = std::find(names.begin(), names.end(), "Default");
  return static_cast<int>(it - names.begin());
}

bool SortingLayers::Exists(std::string_view name) {
  auto& names = NameList();
  return std::find(names.begin(), names.end(), name) != names.end();
}

const std::vector<std::string>& SortingLayers::Names() { return NameList(); }

void SortingLayers::Load(const nlohmann::json& names) {
  std::vector<std::string> list;
  if (names.is_array())
    for (auto& n : names)
      if (n.is_string()) list.push_back(n.get<std::string>());
  // Inserting at the front shifts the rest: ["A", "B"] becomes Default 0, A 1, B 2.
  if (std::find(list.begin(), list.end(), "Default") == list.end())
    list.insert(list.begin(), "Default");
  NameList() = std::move(list);
}

void SortingLayers::Reset() { NameList() = DefaultNames(); }

}  // namespace platform
