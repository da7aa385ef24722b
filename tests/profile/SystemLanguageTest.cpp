/*
 * Checks three steps from text to a SystemLanguage: names that convert both ways, locale strings
 * that map to a language, and the environment variables that decide the device language. Text that
 * is no language gives different answers by route: ParseSystemLanguage returns nullopt, while the
 * locale functions return SystemLanguage::Unknown. The environment test goes through nested
 * ScopedEnv objects, so a block's settings overlay those of the enclosing scope.
 */
#include <gtest/gtest.h>

#include "profile/SystemLanguage.h"
#include "support/ScopedEnv.h"

namespace {

using testing_support::ScopedEnv;

TEST(SystemLanguageTest, NamesAreSingleWordsThatParseBackIgnoringCase) {
  // Walks the enum by number, so Unknown has to stay the last enumerator; a language placed after
  // it would go untested.
  for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
    const auto language = static_cast<SystemLanguage>(i);
    const std::string name(SystemLanguageName(language));
    ASSERT_FALSE(name.empty());
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
    EXPECT_EQ(name.find_first_of(" _-"), std::string::npos) << name;
    EXPECT_EQ(ParseSystemLanguage(name), language);
    std::string lower = name;
    // The cast to unsigned char matters because std::tolower is undefined for a negative char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(ParseSystemLanguage(lower), language);
  }
  // Failure is nullopt rather than Unknown, because "Unknown" is itself a name that parses back in
  // the loop above.
  EXPECT_EQ(ParseSystemLanguage("Klingon"), std::nullopt);
  EXPECT_EQ(ParseSystemLanguage(""), std::nullopt);
  // The trailing space makes this fail: input is not trimmed before matching.
  EXPECT_EQ(ParseSystemLanguage("Korean "), std::nullopt);
}

TEST(SystemLanguageTest, LocaleNamesMapToLanguages) {
  // For Chinese the region or script decides: bare "zh" and "zh_SG" are simplified, "zh_HK" and
  // "zh-Hant-MO" traditional. "DE_de" shows that case is ignored, and "iw" is the older code for
  // Hebrew.
  struct Case {
    const char* locale;
    SystemLanguage expected;
  } cases[] = {
      {"ko_KR.UTF-8", SystemLanguage::Korean},
      {"en_US.UTF-8", SystemLanguage::English},
      {"en", SystemLanguage::English},
      {"ar_EG", SystemLanguage::Arabic},
      {"fa_IR.UTF-8", SystemLanguage::Persian},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_SG", SystemLanguage::ChineseSimplified},
      {"zh", SystemLanguage::ChineseSimplified},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh_HK", SystemLanguage::ChineseTraditional},
      {"zh-Hant-MO", SystemLanguage::ChineseTraditional},
      {"pt_BR.UTF-8", SystemLanguage::Portuguese},
      {"nb_NO.UTF-8", SystemLanguage::Norwegian},
      {"sr_RS@latin", SystemLanguage::SerboCroatian},
      {"iw_IL", SystemLanguage::Hebrew},
      {"DE_de", SystemLanguage::German},
      {"C", SystemLanguage::Unknown},
      {"C.UTF-8", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
      {"xx_YY", SystemLanguage::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.expected) << c.locale;
}

// LC_ALL wins over LC_MESSAGES, which wins over LANG; empty values are skipped.
TEST(SystemLanguageTest, DeviceLanguageFollowsLocalePrecedence) {
  // Stays in force for the blocks below, which each set both LC_ variables so that the machine's
  // own locale cannot decide the result.
  ScopedEnv lang("LANG", "fr_FR.UTF-8");
  {
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    EXPECT_EQ(DeviceSystemLanguage(), SystemLanguage::French);
  }
  {
    ScopedEnv all("LC_ALL", "");
    ScopedEnv messages("LC_MESSAGES", "ja_JP.UTF-8");
    EXPECT_EQ(DeviceSystemLanguage(), SystemLanguage::Japanese);
  }
  {
    ScopedEnv all("LC_ALL", "ko_KR.UTF-8");
    ScopedEnv messages("LC_MESSAGES", "ja_JP.UTF-8");
    EXPECT_EQ(DeviceSystemLanguage(), SystemLanguage::Korean);
  }
  {
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    // Hides the outer French value, which would otherwise be the answer, as in the first block.
    ScopedEnv none("LANG", nullptr);
    EXPECT_EQ(DeviceSystemLanguage(), SystemLanguage::Unknown);
  }
}

}  // namespace
