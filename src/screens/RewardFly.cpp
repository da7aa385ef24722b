/*
 * Turns a granted shop entry into sprite bursts that fly to the gold display. Emit finds the
 * display through the controller's scene, then walks the entry's keys and values in step and
 * starts one burst for each key it knows. With no controller, scene or display, nothing flies.
 */
#include "screens/RewardFly.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "economy/DisplayGold.h"
#include "economy/ParticleFly.h"
#include "flow/MainManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "schema/ShopData.h"

namespace {

// Text that does not start with a number, or a number too large for int, leaves 0; "12x" gives 12.
int Amount(const std::string& text) {
  int n = 0;
  std::from_chars(text.data(), text.data() + text.size(), n);
  return n;
}

// The gold display on screen; the burst flies there.
const platform::Transform* GoldDisplay() {
  MainManager* main = MainManager::instance.get();
  platform::Scene* scene = main ? main->gameObject().scene() : nullptr;
  DisplayGold* display = scene ? scene->FindObjectOfType<DisplayGold>() : nullptr;
  return display ? &display->transform() : nullptr;
}

}  // namespace

void RewardFly::Emit(const ShopData& entry, int multiply, platform::Vector3 from) {
  const platform::Transform* target = GoldDisplay();
  if (!target) return;
  // Keys and values pair by index, so a surplus on either side is ignored.
  const size_t n = std::min(entry.item_key.size(), entry.item_value.size());
  for (size_t i = 0; i < n; ++i) {
    const std::string& key = entry.item_key[i];
    // Gold 300 with multiply 2 gives 600 / 30 = 20 sprites; 90 gives 3, raised to 10.
    const int amount = multiply * Amount(entry.item_value[i]);
    if (key == "Gold")
      ParticleFly::EmitAsync(ParticleOrder::GOLD, std::clamp(amount / 30, 10, 50), from, *target);
    else if (key == "Ticket01")
      ParticleFly::EmitAsync(ParticleOrder::TICKET_15, std::clamp(amount, 1, 10), from, *target);
    else if (key == "Ticket02")
      ParticleFly::EmitAsync(ParticleOrder::TICKET_20, std::clamp(amount, 1, 10), from, *target);
    else if (key == "Hint")
      ParticleFly::EmitAsync(ParticleOrder::HINT, std::clamp(amount, 1, 10), from, *target);
  }
}
