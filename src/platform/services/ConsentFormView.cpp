/*
 * Connects the consent form's accept button to a one-time dismissal that removes the form and then
 * notifies whoever showed it.
 */
#include "platform/services/ConsentFormView.h"

#include "platform/assets/AssetStore.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneApi.h"

namespace platform {

PLATFORM_REGISTER_COMPONENT(ConsentFormView);

void ConsentFormView::OnEnable() {
  if (acceptButton) listener_ = acceptButton->onClick.Add([this] { Accept(); });
}

void ConsentFormView::OnDisable() {
  if (acceptButton) acceptButton->onClick.Remove(listener_);
}

void ConsentFormView::Accept() {
  if (!onDismissed) return;  // already dismissed
  // Taking the callback out first makes a second Accept return early, and the local copy stays
  // usable after the form's removal, which may destroy this component.
  auto done = std::move(onDismissed);
  onDismissed = nullptr;
  GameObject* root = &gameObject();
  while (root->parent()) root = root->parent();
  if (!AssetStore::Instance().ReleaseInstance(root)) Destroy(root);
  if (done) done();
}

}  // namespace platform
