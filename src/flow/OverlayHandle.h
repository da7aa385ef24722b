#pragma once

#include <memory>
#include <string>

#include "platform/assets/AssetOperation.h"
#include "platform/assets/AssetReference.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The handle of one overlay instance, started through the asset store. It is valid from the
// start of the load while the instance exists; the overlay releasing itself, or a failed load,
// makes it invalid again.
class OverlayHandle {
 public:
  // Starts instantiating `asset` under `parent` (completes on a later frame).
  void Start(const platform::AssetReference& asset, platform::GameObject* parent);
  bool IsValid() const;
  // The live instance, or nullptr (also while loading).
  platform::GameObject* instance() const;
  // Releases the instance through the asset store (destroying it if the store refuses) and
  // forgets the handle; a load still under way is dropped when it completes.
  void Release();

 private:
  std::shared_ptr<platform::AssetOperation<platform::Ref<platform::GameObject>>> op_;
};
