#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What the consent service reports about the player's advertising consent. Only `Required`
// changes what the game does.
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

// Parameters of a consent-information update.
struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  // Pretend the device is in the European Economic Area (applied to the test devices only).
  bool debugGeographyEea = false;
  std::vector<std::string> testDeviceHashedIds;
};

// A consent form ready to be shown; `dismissed` gets an error text, or nothing when the player
// closed it normally.
class ConsentForm {
 public:
  virtual ~ConsentForm() = default;
  virtual void Show(std::function<void(std::optional<std::string> error)> dismissed) = 0;
};

// The platform's advertising-consent service. Every callback arrives on the main thread.
class ConsentService {
 public:
  using UpdateDone = std::function<void(std::optional<std::string> error)>;
  using LoadDone =
      std::function<void(std::shared_ptr<ConsentForm> form, std::optional<std::string> error)>;

  virtual ~ConsentService() = default;
  virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                        UpdateDone done) = 0;
  // Whether a form can be loaded (known after an update).
  virtual bool IsConsentFormAvailable() const = 0;
  virtual void LoadConsentForm(LoadDone done) = 0;
  virtual ConsentStatus consentStatus() const = 0;

  // The installed service (the desktop one unless another was installed).
  static ConsentService& Current();
  // Installs a service (nullptr brings back the desktop one).
  static void SetCurrent(std::unique_ptr<ConsentService> service);
};

}  // namespace platform
