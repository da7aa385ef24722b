// Feeds arbitrary bytes as a string table and as the locale list: texts that do not read are
// logged and left out, never a crash; formatting a text with arguments stays in bounds.

#include <cstddef>
#include <cstdint>

#include "FuzzContent.h"
#include "platform/l10n/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Write("table.json", data, size);
  fuzz::Write("locales.json", data, size);
  fuzz::UseContent({{"texts/locales", "locales.json"}, {"texts/t/en", "table.json"}});
  platform::Localization::Reset();
  for (const auto& locale : platform::Localization::AvailableLocales())
    (void)platform::Localization::FindLocale(locale.code);
  (void)platform::Localization::GetString("t", "T1", {"a", "b"});
  const std::string pattern(reinterpret_cast<const char*>(data), size);
  (void)platform::Localization::Format(pattern, {"x", "y", "z"});
  return 0;
}
