#pragma once

#include <memory>

#include "platform/services/ConsentService.h"

namespace platform {

// Desktop stand-in for the consent service. Consent is required only where the deployment says
// so (setting "consent_required"); then a form is available and showing it puts the prefab
// "consent_form" on screen until the player accepts it (ConsentFormView). The acceptance is
// kept in the data directory (file kAnswerFile): at later starts the status is Obtained and the
// form is only shown when asked for. Answers come on the next frame, as a real service's would.
class DesktopConsentService final : public ConsentService {
 public:
  void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                UpdateDone done) override;
  bool IsConsentFormAvailable() const override;
  void LoadConsentForm(LoadDone done) override;
  ConsentStatus consentStatus() const override { return answer_->status; }

  // The address of the form's prefab.
  static constexpr const char* kFormAddress = "consent_form";
  // The file in the data directory that keeps the acceptance.
  static constexpr const char* kAnswerFile = "consent";

 private:
  struct Answer {
    bool updated = false;
    ConsentStatus status = ConsentStatus::Unknown;
  };
  // Shared with posted answers, which may outlive a replaced service.
  std::shared_ptr<Answer> answer_ = std::make_shared<Answer>();
};

}  // namespace platform
