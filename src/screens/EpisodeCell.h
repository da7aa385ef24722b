#pragma once

#include <memory>
#include <vector>

#include "platform/assets/AssetOperation.h"
#include "platform/assets/AssetReference.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

class StageCell;

// One episode card: its title, ten stage buttons and a decoration loaded per episode; or, for
// the top card, the coming-soon content.
class EpisodeCell : public platform::Component {
 public:
  platform::Ref<platform::Text> epsodeNum;
  std::vector<platform::Ref<StageCell>> stageCell;
  // -1 until configured.
  int episodeIdx = -1;
  platform::Ref<platform::GameObject> decoRoot;
  platform::Ref<platform::GameObject> root;
  platform::Ref<platform::GameObject> commingsoon;
  // The decoration shown now.
  platform::Ref<platform::GameObject> decoGo;
  // The most recent decoration load; an older one finishing later is discarded.
  std::shared_ptr<platform::AssetOperation<platform::Ref<platform::GameObject>>> lastHandle;

  // Shows episode `index` with decoration `deco`, or the coming-soon card when `soon`.
  void ConfigureCell(int index, const platform::AssetReference& deco, bool soon);

  void OnDestroy() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("epsodeNum", epsodeNum);
    v.Field("stageCell", stageCell);
    v.Field("decoRoot", decoRoot);
    v.Field("root", root);
    v.Field("commingsoon", commingsoon);
  }

 private:
  void ReleaseDeco();
};
