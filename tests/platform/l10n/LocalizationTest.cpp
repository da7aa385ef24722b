/*
 * Checks pattern filling, locale switching, the remembered choice of locale and the fallback for
 * missing texts. Localization is used through static calls, so its state is shared, and each test
 * works on it through the fixture's own Harness. Reset stands in for a restart: it drops what is
 * loaded, and the next query chooses the locale again from the saved pick or the settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Settings.h"
#include "platform/l10n/Localization.h"
#include "platform/storage/Storage.h"
#include "platform/ui/FontLibrary.h"
#include "support/Harness.h"

namespace {

using platform::Localization;

class LocalizationTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the harness is set up before the body and
  // torn down after it.
  testing_support::Harness h;
};

TEST_F(LocalizationTest, FormatFillsArgumentsVariablesAndEscapes) {
  // The variable yields text, yet a pattern may add to it or subtract from it: "23" with +1 gives
  // 24, with -3 gives 20.
  Localization::RegisterVariable("testLevel", [] { return std::string("23"); });
  struct Case {
    const char* pattern;
    std::vector<std::string> args;
    const char* expected;
  };
  // An argument index past the end becomes empty text, while an unknown name or an unclosed brace
  // stays as written. Doubled braces give a single one.
  const Case cases[] = {
      {"EPISODE {0}", {"12"}, "EPISODE 12"},
      {"{1} of {0}", {"3", "1"}, "1 of 3"},
      {"missing {2}", {"a"}, "missing "},
      {"level {testLevel}", {}, "level 23"},
      {"level {testLevel+1}", {}, "level 24"},
      {"level {testLevel-3}", {}, "level 20"},
      {"{{literal}} {0}", {"x"}, "{literal} x"},
      {"unknown {nobody} stays", {}, "unknown {nobody} stays"},
      {"unclosed {0", {"x"}, "unclosed {0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Localization::Format(c.pattern, c.args), c.expected);
}

TEST_F(LocalizationTest, SelectingALocaleSwitchesTextsFontAndTellsListeners) {
  EXPECT_EQ(Localization::SelectedLocaleCode(), "en");
  EXPECT_EQ(Localization::GetString("ETC_32", {"7"}), "LEVEL 7");
  std::vector<std::string> heard;
  // Receives the code of the new locale; the list also shows how often the event fired.
  Localization::OnSelectedLocaleChanged.Add(
      [&](const std::string& code) { heard.push_back(code); });

  Localization::SetSelectedLocale("ko");
  EXPECT_EQ(Localization::SelectedLocaleCode(), "ko");
  EXPECT_EQ(Localization::GetString("ETC_32", {"7"}), "레벨 7");
  EXPECT_EQ(platform::FontLibrary::defaultFont(), "hangul");

  Localization::SetSelectedLocale("ko");     // already selected: no event
  Localization::SetSelectedLocale("xx-YY");  // not offered: ignored
  EXPECT_EQ(Localization::SelectedLocaleCode(), "ko");
  // Checked before the switch back to "en", which is a real change and would add a second entry.
  EXPECT_EQ(heard, std::vector<std::string>{"ko"});

  Localization::SetSelectedLocale("en");
  EXPECT_EQ(platform::FontLibrary::defaultFont(), "latin");
}

TEST_F(LocalizationTest, ThePickedLocaleIsWhereTheNextStartOpens) {
  platform::Settings::Set("locale", "fa");
  // Makes the changed setting count, since the locale in use was chosen before it was written.
  Localization::Reset();
  EXPECT_EQ(Localization::SelectedLocaleCode(), "fa") << "no pick yet: the settings' locale";
  // This pick is saved, so after the next Reset it wins over "fa" from the settings.
  Localization::SetSelectedLocale("ko");
  // The next start: the tables and the selection are loaded afresh.
  Localization::Reset();
  EXPECT_EQ(Localization::SelectedLocaleCode(), "ko");
  EXPECT_EQ(platform::FontLibrary::defaultFont(), "hangul");
  EXPECT_EQ(Localization::GetString("ETC_32", {"7"}), "레벨 7");

  // A pick that is no longer offered falls back to the settings' locale.
  platform::Storage::WriteAllText(h.dataDir() / "locale", "xx-YY\n");
  // The saved file now names a locale that is not offered, so the choice passes on to "fa".
  Localization::Reset();
  EXPECT_EQ(Localization::SelectedLocaleCode(), "fa");
}

TEST_F(LocalizationTest, AMissingTextFallsBackToTheDefaultLocaleThenToTheKey) {
  Localization::SetSelectedLocale("fa");
  // Persian has its own episode title; a tip missing from the Persian screen table is found in
  // the Persian level table before any English fallback.
  EXPECT_EQ(Localization::GetString("MAIN_01", {"2"}), "قسمت 2");
  // Ruling out the English text and the bare key proves that a Persian text was found without
  // tying the test to its wording.
  EXPECT_NE(Localization::GetString("TIP_USE_HINT"), "Stuck? A hint shows a sword that works.");
  EXPECT_NE(Localization::GetString("TIP_USE_HINT"), "TIP_USE_HINT");
  // The key itself is the last resort, so only HasString can tell a missing text from a real one.
  EXPECT_EQ(Localization::GetString("NO_SUCH_KEY"), "NO_SUCH_KEY");
  EXPECT_FALSE(Localization::HasString("NO_SUCH_KEY"));
  EXPECT_TRUE(Localization::HasString("MAIN_01"));
}

}  // namespace
