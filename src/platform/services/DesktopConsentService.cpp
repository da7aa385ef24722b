#include "platform/services/DesktopConsentService.h"

#include "platform/assets/AssetStore.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/core/Settings.h"
#include "platform/services/ConsentFormView.h"

namespace platform {

namespace {

bool Required() { return Settings::GetBool("consent_required", false); }

// Puts the form prefab on screen; without it the form counts as dismissed at once.
class DesktopConsentForm final : public ConsentForm {
 public:
  void Show(std::function<void(std::optional<std::string>)> dismissed) override {
    GameObject* go = nullptr;
    try {
      go = AssetStore::Instance().Instantiate(DesktopConsentService::kFormAddress);
    } catch (const std::exception& e) {
      Debug::LogWarning(std::string("consent form cannot be shown: ") + e.what());
    }
    auto* view = go ? go->GetComponentInChildren<ConsentFormView>(true) : nullptr;
    if (!view) {
      if (go) AssetStore::Instance().ReleaseInstance(go);
      MainThread::Post([dismissed] { dismissed(std::nullopt); });
      return;
    }
    view->onDismissed = [dismissed] { dismissed(std::nullopt); };
  }
};

}  // namespace

void DesktopConsentService::RequestConsentInfoUpdate(const ConsentRequestParameters&,
                                                     UpdateDone done) {
  MainThread::Post([answer = answer_, done] {
    answer->updated = true;
    answer->status = Required() ? ConsentStatus::Required : ConsentStatus::NotRequired;
    done(std::nullopt);
  });
}

bool DesktopConsentService::IsConsentFormAvailable() const {
  return answer_->updated && Required();
}

void DesktopConsentService::LoadConsentForm(LoadDone done) {
  MainThread::Post([done] {
    if (!Required()) {
      done(nullptr, std::string("no consent form for this region"));
      return;
    }
    done(std::make_shared<DesktopConsentForm>(), std::nullopt);
  });
}

}  // namespace platform
