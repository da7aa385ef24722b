// The inkblade executable: parses the command line and hands over to the app layer.

#include <iostream>

#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = app::Options::Parse(argc, argv, error);
  if (!options) {
    std::cerr << "inkblade: " << error << "\n";
    return 2;
  }
  return app::App::Run(*options);
}
