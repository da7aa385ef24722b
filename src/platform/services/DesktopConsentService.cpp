/*
 * Answers whether consent is needed from a setting and a remembered acceptance, and shows the form
 * that obtains it. RequestConsentInfoUpdate settles the status, LoadConsentForm hands out a form,
 * and the form's Show leads to the acceptance, which updates the status and is written to disk.
 * The posted lambdas and the form share the Answer object, so they stay valid after the service is
 * gone.
 */
#include "platform/services/DesktopConsentService.h"

#include "platform/assets/AssetStore.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/core/Settings.h"
#include "platform/services/ConsentFormView.h"
#include "platform/storage/Storage.h"

namespace platform {

namespace {

bool Required() { return Settings::GetBool("consent_required", false); }

std::filesystem::path AnswerFile() {
  return Storage::persistentDataPath() / DesktopConsentService::kAnswerFile;
}

// Whether the player accepted the form at an earlier start.
bool Accepted() {
  const auto text = Storage::ReadAllText(AnswerFile());
  // Only the start of the text is compared, so the line break that RememberAccepted writes does
  // not matter.
  return text && text->rfind("accepted", 0) == 0;
}

void RememberAccepted() {
  try {
    Storage::WriteAllText(AnswerFile(), "accepted\n");
  } catch (const IOError& e) {
    // A failed write is only logged: the status stays Obtained for this run, but a later start
    // finds no new answer on disk.
    Debug::LogWarning(std::string("consent answer not kept: ") + e.what());
  }
}

// Puts the form prefab on screen; without it the form counts as dismissed at once.
class DesktopConsentForm final : public ConsentForm {
 public:
  explicit DesktopConsentForm(std::function<void()> accepted) : accepted_(std::move(accepted)) {}

  void Show(std::function<void(std::optional<std::string>)> dismissed) override {
    GameObject* go = nullptr;
    try {
      go = AssetStore::Instance().Instantiate(DesktopConsentService::kFormAddress);
    } catch (const std::exception& e) {
      Debug::LogWarning(std::string("consent form cannot be shown: ") + e.what());
    }
    auto* view = go ? go->GetComponentInChildren<ConsentFormView>(true) : nullptr;
    if (!view) {
      // An instance without the view could never report a dismissal, so it is released again. The
      // acceptance callback is not run on this path, so the status does not change.
      if (go) AssetStore::Instance().ReleaseInstance(go);
      MainThread::Post([dismissed] { dismissed(std::nullopt); });
      return;
    }
    view->onDismissed = [dismissed, accepted = accepted_] {
      // Acceptance comes first, so the status is already Obtained when the caller's callback looks
      // at it.
      accepted();
      dismissed(std::nullopt);
    };
  }

 private:
  std::function<void()> accepted_;
};

}  // namespace

void DesktopConsentService::RequestConsentInfoUpdate(const ConsentRequestParameters&,
                                                     UpdateDone done) {
  MainThread::Post([answer = answer_, done] {
    answer->updated = true;
    // The setting is looked at first: when consent is not required, the answer file is not read
    // and an old acceptance makes no difference.
    answer->status = !Required()  ? ConsentStatus::NotRequired
                     : Accepted() ? ConsentStatus::Obtained
                                  : ConsentStatus::Required;
    done(std::nullopt);
  });
}

bool DesktopConsentService::IsConsentFormAvailable() const {
  // False until the first update has been answered, even when the setting requires consent. It
  // stays true after the player has accepted.
  return answer_->updated && Required();
}

void DesktopConsentService::LoadConsentForm(LoadDone done) {
  MainThread::Post([answer = answer_, done] {
    if (!Required()) {
      done(nullptr, std::string("no consent form for this region"));
      return;
    }
    // Accepting is remembered, so the form is not asked for again at the next start.
    auto accepted = [answer] {
      answer->status = ConsentStatus::Obtained;
      RememberAccepted();
    };
    done(std::make_shared<DesktopConsentForm>(accepted), std::nullopt);
  });
}

}  // namespace platform
