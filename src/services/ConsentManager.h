#pragma once

#include <memory>

#include "platform/services/ConsentService.h"

// Obtains the player's advertising-consent state at boot, keeps a loaded consent form, shows it
// when consent is required and lets the settings screen reopen it. The boot waits while
// `isLoading` is set.
class ConsentManager {
 public:
  // The single manager, created on first use.
  static ConsentManager& Instance();

  // Starts the consent-information update.
  void Init();
  // Shows the form when one is loaded and consent is required.
  void ShowRequired();
  // Shows the form whenever one is loaded (the privacy button).
  void Show();
  // True when a form is loaded.
  bool canShow() const { return _consentForm != nullptr; }

  // A request, form load or form display is under way. True from program start until the first
  // update has finished.
  static bool isLoading;

  std::shared_ptr<platform::ConsentForm> _consentForm;

  static void ResetForTest();

 private:
  ConsentManager() = default;
  void LoadForm();
  void ShowForm();
};
