/*
 * Loads an overlay through the asset store and hands it back when released. One shared operation
 * carries the whole state: none means never started or already released, an unfinished one means
 * loading, and a finished one holds the result.
 */
#include "flow/OverlayHandle.h"

#include "platform/assets/AssetStore.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneApi.h"

void OverlayHandle::Start(const platform::AssetReference& asset, platform::GameObject* parent) {
  op_ = platform::AssetStore::Instance().InstantiateAsync(asset.address(), parent);
  const std::string address = asset.address();
  // The callback holds its own copy of the address, so its warning does not depend on the asset
  // reference.
  op_->Completed.Add([address](auto& op) {
    if (!op.Succeeded())
      platform::Debug::LogWarning("overlay '" + address + "' failed to load: " + op.error());
  });
}

bool OverlayHandle::IsValid() const {
  if (!op_) return false;
  // A load under way counts as valid although instance() still returns null.
  if (!op_->IsDone()) return true;
  return op_->Succeeded() && op_->Result();
}

platform::GameObject* OverlayHandle::instance() const {
  return op_ && op_->IsDone() ? op_->Result().get() : nullptr;
}

void OverlayHandle::Release() {
  // Taking the operation out first leaves the handle empty at once, so a second call does nothing.
  auto op = std::move(op_);
  op_.reset();
  if (!op) return;
  if (!op->IsDone()) {
    // Not there yet: release it the moment it arrives.
    op->Completed.Add([](auto& done) {
      if (auto* go = done.Result().get())
        if (!platform::AssetStore::Instance().ReleaseInstance(go)) platform::Destroy(go);
    });
    return;
  }
  if (auto* go = op->Result().get())
    if (!platform::AssetStore::Instance().ReleaseInstance(go)) platform::Destroy(go);
}
