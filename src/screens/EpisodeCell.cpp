/*
 * Shows one episode as a card: a decoration loaded in the background, and either the coming-soon
 * panel or the episode's number and stage cells. ConfigureCell may run again before a load ends,
 * so lastHandle names the load that still counts, and the results of older ones are released on
 * arrival.
 */
#include "screens/EpisodeCell.h"

#include "platform/assets/AssetStore.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/SceneApi.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/Text.h"
#include "screens/Extensions.h"
#include "screens/StageCell.h"

PLATFORM_REGISTER_COMPONENT(EpisodeCell);

namespace {
void ReleaseOrDestroy(platform::GameObject* go) {
  // An object the store does not release is destroyed directly.
  if (go && !platform::AssetStore::Instance().ReleaseInstance(go)) platform::Destroy(go);
}
}  // namespace

void EpisodeCell::ReleaseDeco() {
  ReleaseOrDestroy(decoGo.get());
  decoGo.reset();
}

void EpisodeCell::OnDestroy() { lastHandle.reset(); }

void EpisodeCell::ConfigureCell(int index, const platform::AssetReference& deco, bool soon) {
  ReleaseDeco();
  lastHandle.reset();
  if (deco.RuntimeKeyIsValid()) {
    auto op = platform::AssetStore::Instance().InstantiateAsync(deco.address(), decoRoot.get());
    // Set before the callback is attached, because the callback compares its own load with it.
    lastHandle = op;
    platform::Ref<EpisodeCell> self(this);
    auto* raw = op.get();
    op->Completed.Add([self, raw](auto& done) {
      platform::GameObject* go = done.Result().get();
      EpisodeCell* me = self.get();
      // The card was reconfigured (or destroyed) while this loaded: not its decoration.
      if (!me || me->lastHandle.get() != raw) {
        if (done.Succeeded()) ReleaseOrDestroy(go);
        return;
      }
      if (done.Succeeded() && go) me->decoGo = go;
    });
  }
  // A coming-soon card returns early and keeps its former number and stage cells; its decoration
  // is still requested.
  if (soon) {
    if (commingsoon && !commingsoon->activeSelf()) {
      commingsoon->SetActive(true);
      if (root) root->SetActive(false);
    }
    return;
  }
  if (root && !root->activeSelf()) {
    root->SetActive(true);
    if (commingsoon) commingsoon->SetActive(false);
  }
  episodeIdx = index;
  if (epsodeNum)
    epsodeNum->SetText(
        platform::Localization::GetString("MAIN_01", {Extensions::DigitText(index + 1)}));
  // Each episode starts ten stages after the last: with index 2, cell 0 gets stage 20 and cell 9
  // gets 29.
  for (size_t i = 0; i < stageCell.size(); ++i)
    if (StageCell* cell = stageCell[i].get())
      cell->ConfigureCell(static_cast<int>(i) + 10 * episodeIdx);
}
