#pragma once

namespace platform {

// Keys the game reads. The back key is Escape: backends map the desktop Escape key and the
// Android back key (key code 4) to it.
enum class KeyCode {
  None,
  Escape,
  Return,
  Space,
  Backspace,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow
};

}  // namespace platform
