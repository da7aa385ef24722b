#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Loading authored data failed; the message names the file and the place inside it.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform
