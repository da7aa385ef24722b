/*
 * Checks the language list against the shipped locales and follows a change of language through
 * the open screens. The tests reach the list through the menu and settings buttons, then read each
 * entry's label, font and background. A tap on an entry changes the selected locale, and the
 * highlight, the menu behind the popup and popups opened later must all follow it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/l10n/Localization.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/LanguageItem.h"
#include "screens/LanguagePopup.h"
#include "screens/ScreensFixture.h"

namespace screens_test {
namespace {

using platform::Localization;

class LanguagePopupTest : public ScreensFixture {
 protected:
  // Main menu → SET → LANGUAGE, through the buttons.
  void OpenLanguages() {
    Boot();
    Tap(canvas(0)->FindChild("BtnSetting"));
    Tap("Panel/BtnLanguage");
    ASSERT_EQ(popupName(), "Language");
  }
  // Gives null for a code without an entry, so the test can name the missing locale and not crash.
  LanguageItem* Item(const std::string& code) {
    auto* go = popupGo()->FindChild("Panel/Item_" + code);
    return go ? go->GetComponent<LanguageItem>() : nullptr;
  }
  std::string MenuText(const std::string& path) {
    return canvas(0)->FindChild(path)->GetComponent<platform::Text>()->GetText();
  }
};

TEST_F(LanguagePopupTest, EveryShippedLocaleHasOneEntryNamedInItsOwnScriptWithAFontForIt) {
  OpenLanguages();
  std::set<std::string> listed;
  for (auto* item : popupGo()->GetComponentsInChildren<LanguageItem>(true)) {
    // insert reports false in second when the code is already in the set, which catches a locale
    // listed twice.
    EXPECT_TRUE(listed.insert(item->locale).second) << "twice: " << item->locale;
    ASSERT_TRUE(item->imgBg && item->selectBtn && item->label) << item->locale;
  }
  // Equal counts, no doubles and an entry found for each locale below mean that the list matches
  // the shipped locales exactly.
  ASSERT_EQ(listed.size(), Localization::AvailableLocales().size());
  for (const auto& locale : Localization::AvailableLocales()) {
    SCOPED_TRACE(locale.code);
    LanguageItem* item = Item(locale.code);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->label->GetText(), locale.name);
    EXPECT_EQ(item->label->font, locale.font);
    EXPECT_TRUE(platform::FontLibrary::HasGlyphs(item->label->font, locale.name))
        << "no boxes in place of letters";
  }
}

TEST_F(LanguagePopupTest, TheHighlightFollowsTheSelectionAndTheScreensChangeLanguage) {
  // Set before the screens start, so the menu comes up in Korean and its label can be kept for the
  // comparison after the change.
  Localization::SetSelectedLocale("ko");
  OpenLanguages();
  const auto highlight = popupGo()->GetComponent<LanguagePopup>()->selectedColor;
  EXPECT_EQ(highlight, (platform::Color{1.0f, 0.8509805f, 0.2509804f, 1.0f}));
  EXPECT_EQ(Item("ko")->imgBg->color, highlight);
  EXPECT_EQ(Item("en")->imgBg->color, platform::Color::White());
  const std::string korean = MenuText("BtnPlay/Label");

  Tap("Panel/Item_en");
  EXPECT_EQ(Localization::SelectedLocaleCode(), "en");
  EXPECT_EQ(Item("en")->imgBg->color, highlight);
  EXPECT_EQ(Item("ko")->imgBg->color, platform::Color::White());
  EXPECT_EQ(popupGo()->GetComponent<LanguagePopup>()->lastSelected.get(), Item("en"));
  EXPECT_EQ(MenuText("BtnPlay/Label"), Localization::GetString("MENU_PLAY"));
  // Guards against a lookup that gives the same text in both languages, with which the line above
  // would pass without any change.
  EXPECT_NE(MenuText("BtnPlay/Label"), korean);

  main().BackKey();  // back to the settings, which name the new language
  ASSERT_EQ(popupName(), "Setting");
  EXPECT_EQ(
      popupGo()->FindChild("Panel/BtnLanguage/Label")->GetComponent<platform::Text>()->GetText(),
      "English");
  Tap("Panel/BtnLanguage");
  Tap("Panel/BtnClose");  // the list's close goes back to the settings too
  EXPECT_EQ(popupName(), "Setting");

  // The stage list's episode label reads in the new language.
  main().ClosePopup();
  main().OpenPopup(Popup::StageList);
  h.RunFrames(2);
  const std::string episode = Localization::GetString("MAIN_01", {"1"});
  // Pins the real English text, so the search below cannot succeed on an untranslated key.
  ASSERT_EQ(episode, "EPISODE 1");
  bool shown = false;
  for (auto* text : popupGo()->GetComponentsInChildren<platform::Text>())
    shown = shown || text->GetText() == episode;
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace screens_test
