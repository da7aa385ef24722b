#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services/ConsentService.h"

namespace platform {

// Test stand-in for the consent service: keeps every request and its callback, and answers only
// when the test says so (or at once when `answerAtOnce` is set).
class RecordingConsentService final : public ConsentService {
 public:
  class Form final : public ConsentForm {
   public:
    explicit Form(RecordingConsentService& owner) : owner_(owner) {}
    void Show(std::function<void(std::optional<std::string>)> dismissed) override;

   private:
    RecordingConsentService& owner_;
  };

  void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                UpdateDone done) override;
  bool IsConsentFormAvailable() const override { return formAvailable; }
  void LoadConsentForm(LoadDone done) override;
  ConsentStatus consentStatus() const override { return status; }

  // Answers the oldest pending update / form load / shown form.
  void AnswerUpdate(std::optional<std::string> error = std::nullopt);
  void AnswerLoad(std::optional<std::string> error = std::nullopt);
  void Dismiss(std::optional<std::string> error = std::nullopt);

  // What the service reports.
  bool formAvailable = false;
  ConsentStatus status = ConsentStatus::NotRequired;
  // Answer every request without error as soon as it is made.
  bool answerAtOnce = false;

  std::vector<ConsentRequestParameters> updates;
  int loads = 0;
  int shows = 0;
  std::vector<UpdateDone> pendingUpdates;
  std::vector<LoadDone> pendingLoads;
  std::vector<std::function<void(std::optional<std::string>)>> pendingShows;
};

}  // namespace platform
