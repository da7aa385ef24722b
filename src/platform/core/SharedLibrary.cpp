/*
 * Wraps dlopen and dlsym so that failures come back as text in the error argument.
 */
#include "platform/core/SharedLibrary.h"

#include <dlfcn.h>

namespace platform {

bool SharedLibrary::Open(std::initializer_list<const char*> names, std::string& error) {
  if (handle_) return true;
  error.clear();
  for (const char* name : names) {
    // RTLD_NOW resolves the library's undefined functions here, so a missing one fails Open rather
    // than a later call.
    handle_ = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle_) return true;
    if (const char* why = ::dlerror()) error = why;
  }
  if (error.empty()) error = "no library name to open";
  return false;
}

void* SharedLibrary::Find(const char* symbol, std::string& error) const {
  if (!handle_) {
    error = "the library is not open";
    return nullptr;
  }
  ::dlerror();
  // The dlerror call above clears any older message.
  void* address = ::dlsym(handle_, symbol);
  if (!address) {
    const char* why = ::dlerror();
    error = why ? why : std::string("no symbol ") + symbol;
  }
  return address;
}

}  // namespace platform
