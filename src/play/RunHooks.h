#pragma once

#include <functional>

// Where the character run reaches parts of the game built apart from it. Each slot is empty
// until its owner fills it in; the comment names the owner. Unset slots fall back as stated.
struct RunHooks {
  // Star pickups whose flying star has not reached the HUD yet (PlayMenuPopup.waitingStar).
  // Unset: 0.
  static inline std::function<int()> waitingStar;

  static int WaitingStar() { return waitingStar ? waitingStar() : 0; }
  static void Reset();
};
