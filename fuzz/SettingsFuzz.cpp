// Feeds arbitrary bytes as the settings file: a bad one is a SettingsError, never a crash. The
// same bytes after a secret key's opening ({"save_key": "<key>...) must never bring the key into
// the error text.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzContent.h"

namespace {

constexpr const char* kSecret = "c0ffee5ecc0ffee5ecc0ffee5ecc0ffee5ecc0ffee5ecc0ffee5ecc0ffee5ec";

void Load(const std::filesystem::path& file, bool secret) {
  try {
    platform::Settings::LoadFile(file);
    for (const char* key : {"save_key", "bundle_id", "telemetry_base_url"})
      (void)platform::Settings::GetString(key);
    (void)platform::Settings::GetStringList("test_devices");
    (void)platform::Settings::GetBool("consent_required");
  } catch (const platform::SettingsError& e) {
    if (secret &&
        std::string(e.what()).find(std::string(kSecret).substr(0, 16)) != std::string::npos)
      __builtin_trap();  // the secret is in the message
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Load(fuzz::Write("settings.json", data, size), false);
  const std::string text(reinterpret_cast<const char*>(data), size);
  fuzz::WriteText("secret.json", std::string("{\"save_key\": \"") + kSecret + text);
  Load(fuzz::Root() / "secret.json", true);
  return 0;
}
