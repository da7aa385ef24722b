// Per-frame cost of the animation stage: a run's director driving the character and its
// skeleton pose update with a bone follower, as a level does every frame.

#include <benchmark/benchmark.h>

#include "platform/assets/AssetReference.h"
#include "platform/core/GameObject.h"
#include "platform/skeleton/BoneFollower.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/timeline/PlayableDirector.h"
#include "support/Harness.h"

namespace {

void BM_AnimationFrame(benchmark::State& state) {
  testing_support::Harness h;
  auto timeline = platform::TimelineAsset::Load("Timeline_DemoWalk");
  for (int i = 0; i < state.range(0); ++i) {
    auto* go = h.scene().CreateGameObject("Figure");
    auto* figure = go->AddComponent<platform::SkeletonAnimation>();
    figure->skeletonData = platform::AssetReference("Skeleton_TestCharacter");
    figure->Initialize(true);
    auto* follower = h.scene().CreateGameObject("Slot", go)->AddComponent<platform::BoneFollower>();
    follower->skeletonAnimation = figure;
    follower->boneName = "hand";
    auto* director = go->AddComponent<platform::PlayableDirector>();
    director->setWrapMode(platform::DirectorWrapMode::Loop);
    for (auto& track : timeline->tracks) director->SetGenericBinding(track.get(), go);
    director->Play(timeline);
  }
  for (auto _ : state) h.RunFrame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimationFrame)->Arg(1)->Arg(10);

}  // namespace
