#include "flow/FrontEnd.h"

#include "flow/MainManager.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Debug.h"
#include "platform/services/NotificationPermission.h"
#include "platform/ui/Animator.h"
#include "profile/PlayerData.h"
#include "services/AnalyticsEventManager.h"
#include "services/ConsentManager.h"

PLATFORM_REGISTER_COMPONENT(FrontEnd);

void FrontEnd::Awake() {
  ConsentManager::Instance().Init();
  InitProfile();
  AnalyticsEventManager::InitAnalytics();

  auto op =
      platform::AssetStore::Instance().InstantiateAsync(FrontLogo.address(), canvasRoot.get());
  platform::Ref<FrontEnd> self(this);
  op->Completed.Add([self](auto& done) {
    platform::GameObject* logo = done.Result().get();
    if (!logo) {
      // The logo is required content: without it the boot cannot go on.
      platform::Debug::LogError("the start logo failed to load: " + done.error());
      return;
    }
    if (FrontEnd* me = self.get())
      me->frontAnimator = logo->GetComponentInChildren<platform::Animator>(true);
  });
}

void FrontEnd::Update() {
  if (!frontAnimator) return;
  if (frontAnimator->GetCurrentStateName(0) != kLogoEnd) return;
  frontAnimator.reset();
  StartCoroutine(OnGameStart());
}

// Each wait checks once per frame; a wait whose condition is already met costs no frame, so a
// consent step that finished early lets the whole continuation run in one frame.
platform::Coroutine FrontEnd::OnGameStart() {
  auto loading = [] { return ConsentManager::isLoading; };
  if (loading()) co_await platform::Wait::While(loading);
  ConsentManager::Instance().ShowRequired();
  if (loading()) co_await platform::Wait::While(loading);
  co_await RequestNotificationPermission();
}

platform::Coroutine FrontEnd::RequestNotificationPermission() {
  platform::NotificationPermission::Current().Request();
  auto pending = [] {
    return platform::NotificationPermission::Current().status() ==
           platform::PermissionStatus::Pending;
  };
  if (pending()) co_await platform::Wait::While(pending);
  platform::SceneManager::LoadScene(kMainScene);
  MainLoaded();
}
