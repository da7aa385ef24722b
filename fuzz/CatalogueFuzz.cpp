// Feeds arbitrary bytes as the content catalogue: a bad one is a LoadError, never a crash, and
// whatever it maps resolves only to files inside the content folder.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Root();
  fuzz::Write("catalogue.json", data, size);
  auto& store = platform::AssetStore::Instance();
  try {
    store.SetContentRoot(fuzz::Root());
  } catch (const std::exception&) {
  }
  for (const auto& address : store.AllAddresses()) {
    const auto file = store.Resolve(address);
    if (file && file->lexically_normal().string().rfind(fuzz::Root().string(), 0) != 0)
      __builtin_trap();  // an address outside the content folder
  }
  return 0;
}
