/*
 * Wires the accessibility page's buttons to AccessibilitySettings and swaps the page with the
 * settings panel. Awake connects the buttons; a setting button changes the shared settings and
 * then redraws through ShowSwitches, so the marks follow the stored values. Opening the page takes
 * over MainManager::pressBack, and closing it hands the saved handler back.
 */
#include "screens/AccessibilityPanel.h"

#include <string>

#include "flow/MainManager.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/AccessibilitySettings.h"

PLATFORM_REGISTER_COMPONENT(AccessibilityPanel);

void AccessibilityPanel::Awake() {
  // An unassigned button is skipped, so a layout may leave one out.
  auto connect = [this](platform::Ref<platform::Button>& button, auto handler) {
    if (button) button->onClick.Add([this, handler] { handler(this); });
  };
  connect(btnOpen, [](AccessibilityPanel* self) { self->OpenPage(); });
  connect(btnBack, [](AccessibilityPanel* self) { self->ClosePage(); });
  // Builds a handler from a member pointer, so the text size's step to its next value shares the
  // switches' change-and-redraw path.
  auto toggle = [](void (AccessibilitySettings::*flip)()) {
    return [flip](AccessibilityPanel* self) {
      (AccessibilitySettings::Instance().*flip)();
      self->ShowSwitches();
    };
  };
  connect(btnLeftHanded, toggle(&AccessibilitySettings::ToggleLeftHanded));
  connect(btnShapeCues, toggle(&AccessibilitySettings::ToggleShapeCues));
  connect(btnTextSize, toggle(&AccessibilitySettings::NextTextScale));
  connect(btnReducedMotion, toggle(&AccessibilitySettings::ToggleReducedMotion));
}

void AccessibilityPanel::OnEnable() {
  // The popup always opens on the settings panel.
  settingsBack_ = nullptr;
  if (accessPanel) accessPanel->SetActive(false);
  if (mainPanel) mainPanel->SetActive(true);
  ShowSwitches();
}

bool AccessibilityPanel::pageOpen() const { return accessPanel && accessPanel->activeSelf(); }

void AccessibilityPanel::OpenPage() {
  if (mainPanel) mainPanel->SetActive(false);
  if (accessPanel) accessPanel->SetActive(true);
  ShowSwitches();
  // The back key leaves the page first; the settings' own back (closing the popup) comes after.
  if (!settingsBack_) settingsBack_ = MainManager::pressBack;
  // The check above keeps a second OpenPage from saving this page's own handler as the settings'
  // one.
  MainManager::pressBack = [this] { ClosePage(); };
}

void AccessibilityPanel::ClosePage() {
  if (accessPanel) accessPanel->SetActive(false);
  if (mainPanel) mainPanel->SetActive(true);
  if (settingsBack_) MainManager::pressBack = std::move(settingsBack_);
  // A moved-from std::function is left in an unspecified state; clearing it lets the next OpenPage
  // save the handler afresh.
  settingsBack_ = nullptr;
}

void AccessibilityPanel::ShowSwitches() {
  const auto& settings = AccessibilitySettings::Instance();
  auto show = [this](platform::Image* image, bool on) {
    const size_t i = on ? 0 : 1;
    // A missing mark or look leaves the image as it was.
    if (!image || i >= looks.size() || !looks[i]) return;
    image->SetSprite(looks[i]->currentSprite());
    image->color = looks[i]->color;
  };
  show(imageLeftHanded.get(), settings.leftHanded);
  show(imageShapeCues.get(), settings.shapeCues);
  show(imageReducedMotion.get(), settings.reducedMotion);
  if (textSizeValue) textSizeValue->SetText(std::to_string(settings.textScale) + "%");
}
