#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class Image;
class LocalizedText;
class Text;
}  // namespace platform

// The settings popup: switches for reminders, music and sound effects (stored by the next
// profile save made anywhere), the language list, the privacy policy, the support notice, the
// cloud save and load, and the consent form when the consent service has one.
class SettingPopup : public platform::Component {
 public:
  // The language button's text (the current language's name) and the version text.
  platform::Ref<platform::Text> languageText, versionText;
  platform::Ref<platform::Button> btnPush, btnBgm, btnSfx, btnLanguage, btnTerm, btnCS, btnSave,
      btnLoad, btnPrivacySetting;
  platform::Ref<platform::Image> imagePush, imageBgm, imageSfx;
  // The looks of each switch: index 0 on, index 1 off.
  std::vector<platform::Ref<platform::Image>> iconPush, iconBgm, iconSfx;
  // The row holding the privacy-settings button.
  platform::Ref<platform::GameObject> group5;
  // The player-id text (its string uses the "userID" variable).
  platform::Ref<platform::LocalizedText> useridStringEvent;

  void OnPush();
  void OnBgm();
  void OnSfx();
  void OnLanguage();
  void OnTerm();
  void OnCS();
  void OnSave();
  void OnLoad();
  void OnPrivacySetting();

  void Awake() override;
  void OnEnable() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("languageText", languageText);
    v.Field("versionText", versionText);
    v.Field("btnPush", btnPush);
    v.Field("btnBgm", btnBgm);
    v.Field("btnSfx", btnSfx);
    v.Field("btnLanguage", btnLanguage);
    v.Field("btnTerm", btnTerm);
    v.Field("btnCS", btnCS);
    v.Field("btnSave", btnSave);
    v.Field("btnLoad", btnLoad);
    v.Field("btnPrivacySetting", btnPrivacySetting);
    v.Field("imagePush", imagePush);
    v.Field("imageBgm", imageBgm);
    v.Field("imageSfx", imageSfx);
    v.Field("iconPush", iconPush);
    v.Field("iconBgm", iconBgm);
    v.Field("iconSfx", iconSfx);
    v.Field("group5", group5);
    v.Field("useridStringEvent", useridStringEvent);
  }

  // Makes received cloud bytes the local save and the profile, then shows the loaded profile on
  // every screen without a restart. False (nothing replaced) when the bytes do not verify or the
  // local save cannot be kept first.
  static bool ApplyLoadedProfile(const std::vector<uint8_t>& bytes);

 private:
  void ShowSwitches();
};
