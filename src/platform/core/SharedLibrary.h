#pragma once

#include <initializer_list>
#include <string>

namespace platform {

// A shared library opened when it is first needed rather than at start-up, so the program does
// not pay for loading what a run may never use. It stays loaded for the rest of the process.
class SharedLibrary {
 public:
  // Opens the first of `names` that loads; false, with the loader's reason in `error`, when none
  // does.
  bool Open(std::initializer_list<const char*> names, std::string& error);
  bool isOpen() const { return handle_ != nullptr; }

  // Sets `out` to the function named `symbol`; false (and `error` set) when it is missing.
  template <class F>
  bool Get(const char* symbol, F*& out, std::string& error) const {
    void* address = Find(symbol, error);
    out = reinterpret_cast<F*>(address);
    return address != nullptr;
  }

 private:
  void* Find(const char* symbol, std::string& error) const;

  void* handle_ = nullptr;
};

}  // namespace platform
