// Feeds arbitrary bytes as a --script file and as a play-level stroke file: bad ones are an
// error text, never a crash or an abort.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzContent.h"
#include "app/PlayLevelRequest.h"
#include "app/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = fuzz::Write("input.json", data, size);
  std::string error;
  (void)app::ScriptRunner::Load(file.string(), error);
  (void)app::PlayLevelRequest::ReadStroke(file.string(), error);
  return 0;
}
