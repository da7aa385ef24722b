#include "app/TreeDump.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "app/ScriptedInput.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "schema/ShopData.h"
#include "screens/ShopItemCell.h"

namespace app {

namespace {

// The registered name, else the C++ name (components made only in code are not registered).
std::string TypeNameOf(const platform::Component& c) {
  if (!c.TypeName().empty()) return c.TypeName();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : typeid(c).name();
}

// Tenths of a reference pixel are plenty and keep the lines short.
double Round(float v) { return std::round(double(v) * 10.0) / 10.0; }

// A shop cell's entry, how it is obtained, its gold price and whether it can be taken now
// ("available"), waits for its period to end ("waiting", with the countdown) or is locked (an
// advertisement that is not ready, an entry that is not sold).
nlohmann::ordered_json ShopCell(const ShopItemCell& cell) {
  nlohmann::ordered_json s;
  s["id"] = cell.shopID;
  const ShopData* data = cell.currentData;
  const auto& names = platform::EnumNames<ShopCostType>::names;
  const auto type = data ? static_cast<size_t>(data->CostType) : names.size();
  s["costType"] = type < names.size() ? nlohmann::ordered_json(std::string(names[type]))
                                      : nlohmann::ordered_json(nullptr);
  const bool gold =
      data && (data->CostType == ShopCostType::Gold || data->CostType == ShopCostType::GoldDay);
  s["price"] = gold ? nlohmann::ordered_json(static_cast<long long>(std::round(data->cost)))
                    : nlohmann::ordered_json(nullptr);
  const bool waiting = cell.goFreeDay && cell.goFreeDay->activeSelf();
  const bool open = cell.btn && cell.btn->IsInteractable();
  s["state"] = waiting ? "waiting" : open ? "available" : "locked";
  if (waiting && cell.textFreeDay) s["countdown"] = cell.textFreeDay->GetText();
  return s;
}

void Walk(const platform::GameObject& object, std::vector<nlohmann::ordered_json>& out) {
  if (!object.activeInHierarchy() || object.IsDestroying()) return;
  out.push_back(TreeDump::Entry(object));
  for (auto& child : object.children()) Walk(*child, out);
}

}  // namespace

nlohmann::ordered_json TreeDump::Entry(const platform::GameObject& object) {
  nlohmann::ordered_json e;
  e["path"] = object.path();
  e["components"] = nlohmann::ordered_json::array();
  for (auto& c : object.components())
    if (!c->IsDestroying()) e["components"].push_back(TypeNameOf(*c));
  if (auto* text = object.GetComponent<platform::Text>()) e["text"] = text->GetText();
  if (auto* button = object.GetComponent<platform::Button>())
    e["interactable"] = button->IsInteractable();
  if (auto* cell = object.GetComponent<ShopItemCell>()) e["shop"] = ShopCell(*cell);
  const platform::Vector2 c = ScriptedInput::ReferenceCenterOf(object);
  e["screen"] = {Round(c.x), Round(c.y)};
  return e;
}

std::vector<nlohmann::ordered_json> TreeDump::Lines(
    const platform::Scene& scene, const std::vector<platform::GameObject*>& levelRoots) {
  std::vector<nlohmann::ordered_json> out;
  // Canvases nested in another canvas are walked with their outer one.
  std::vector<const platform::GameObject*> roots;
  for (auto* canvas : scene.FindObjectsOfType<platform::Canvas>())
    if (canvas->isRootCanvas()) roots.push_back(&canvas->gameObject());
  for (auto* level : levelRoots)
    if (level) roots.push_back(level);
  for (auto* root : roots) Walk(*root, out);
  return out;
}

}  // namespace app
