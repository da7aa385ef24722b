/*
 * Runs the consent flow: Init requests an update and loads a form if one is available, and Show or
 * ShowRequired presents it, doing nothing until a form has been loaded. `isLoading` is true while
 * a step is under way and is cleared where that step's chain ends, on success or error. Callbacks
 * that need the manager get it through Instance().
 */
#include "services/ConsentManager.h"

#include "platform/core/Debug.h"
#include "platform/core/Settings.h"
#include "platform/core/StaticReset.h"

// Starts true, so code that waits on it before Init does not take the flow for finished.
bool ConsentManager::isLoading = true;

namespace {

std::unique_ptr<ConsentManager>& Held() {
  static std::unique_ptr<ConsentManager> manager;
  return manager;
}

void ResetConsentManagerStatics() { ConsentManager::ResetForTest(); }
PLATFORM_STATIC_RESET(ResetConsentManagerStatics);

}  // namespace

ConsentManager& ConsentManager::Instance() {
  auto& held = Held();
  if (!held) held.reset(new ConsentManager());
  return *held;
}

void ConsentManager::ResetForTest() {
  Held().reset();
  isLoading = true;
}

void ConsentManager::Init() {
  isLoading = true;
  platform::ConsentRequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  // The service applies the debug geography to the listed test devices only.
  parameters.debugGeographyEea = platform::Settings::GetBool("consent_debug_geography_eea", true);
  parameters.testDeviceHashedIds = platform::Settings::GetStringList("test_devices");
  platform::ConsentService::Current().RequestConsentInfoUpdate(
      parameters, [](std::optional<std::string> error) {
        if (error) {
          isLoading = false;
          platform::Debug::LogWarning("consent update failed: " + *error);
          return;
        }
        // With a form available, `isLoading` stays true until LoadForm's callback clears it.
        if (platform::ConsentService::Current().IsConsentFormAvailable())
          Instance().LoadForm();
        else
          isLoading = false;
      });
}

void ConsentManager::LoadForm() {
  platform::ConsentService::Current().LoadConsentForm(
      [](std::shared_ptr<platform::ConsentForm> form, std::optional<std::string> error) {
        if (error) {
          isLoading = false;
          platform::Debug::LogWarning("consent form load failed: " + *error);
          return;
        }
        // Stored before the flag is cleared, so code that sees `isLoading` false after a
        // successful load finds the form in place.
        Instance()._consentForm = std::move(form);
        isLoading = false;
      });
}

// Sets the flag first and clears it at once when consent is not required, as no callback would
// follow to do it.
void ConsentManager::ShowRequired() {
  if (!_consentForm) return;
  isLoading = true;
  if (platform::ConsentService::Current().consentStatus() == platform::ConsentStatus::Required)
    ShowForm();
  else
    isLoading = false;
}

void ConsentManager::Show() {
  if (!_consentForm) return;
  isLoading = true;
  ShowForm();
}

// The caller has already set `isLoading`. It stays true while the form is on screen and through
// the reload that follows, unless showing fails.
void ConsentManager::ShowForm() {
  // Keep the form alive while it is on screen, even if a fresh one replaces it.
  auto form = _consentForm;
  form->Show([form](std::optional<std::string> error) {
    if (error) {
      isLoading = false;
      platform::Debug::LogWarning("consent form failed: " + *error);
      return;
    }
    // A shown form is used up: load a fresh one so the privacy button keeps working.
    Instance().LoadForm();
  });
}
