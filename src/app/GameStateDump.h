#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class Scene;
}

namespace app {

// The state line of `--dump-state` and of script `dump` steps: the game flow's fields, plus the
// open popup's and overlays' root paths (`popupPath`, `overlayPaths`), `hints`, `tickets`
// ("Ticket01", "Ticket02"), `level` (the session: `targetsLeft`, `stars`, `isGameOver`,
// `RetryCount`, `UseHint`), `shopTab` (the shop's selected tab while the shop is shown) and `ink` (the ready screen's `TotalInk` and `InkSize`, null while it
// is not shown). Values that do not exist yet are null.
class GameStateDump {
 public:
  static nlohmann::json Json(const platform::Scene* scene);
};

}  // namespace app
