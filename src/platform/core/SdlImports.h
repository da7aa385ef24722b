#pragma once

#include <string>

namespace platform {

// SDL2, SDL_ttf and SDL_image, and GLU, libsodium and FriBidi, are opened at the first call of
// one of their functions rather than at start-up (the way to the main menu, headless, loads none
// of them). A library that cannot be opened then ends the program; code that can go on without
// it opens it first with Open.
class SdlImports {
 public:
  enum class Library { Sdl, Ttf, Image, Glu, Sodium, Fribidi };

  // Opens `library` now unless it is open; false, with the loader's reason, when it cannot.
  static bool Open(Library library, std::string& error);
};

}  // namespace platform
