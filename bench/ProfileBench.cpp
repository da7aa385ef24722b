// Saving and loading the player profile, as every level end, payout and start-up pays it: a
// profile late in the game (every level starred, a stored stroke per level, a long inventory).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "profile/PlayerData.h"
#include "support/Harness.h"

namespace {

constexpr int kLevels = 200;
constexpr int kStrokePoints = 150;

void FillLateGameProfile(PlayerData& p) {
  p.Init();
  for (int i = 0; i < 60; ++i) p.SetInventoryItem("SHOP" + std::to_string(700 + i), 1);
  std::vector<platform::Vector2> stroke;
  for (int i = 0; i < kStrokePoints; ++i)
    stroke.emplace_back(static_cast<float>(i) * 1.5f, static_cast<float>(i % 17) * 3.0f);
  for (int level = 0; level < kLevels; ++level) {
    p.SetStar(level, 1, true);
    p.SetStar(level, 3, true);
    p.SetWeapon(level, stroke, 40.0f);
  }
}

void BM_SaveProfile(benchmark::State& state) {
  testing_support::Harness harness;
  auto& profile = PlayerData::Instance();
  FillLateGameProfile(profile);
  for (auto _ : state) profile.Save();
}
BENCHMARK(BM_SaveProfile)->Unit(benchmark::kMicrosecond);

void BM_LoadProfile(benchmark::State& state) {
  testing_support::Harness harness;
  auto& profile = PlayerData::Instance();
  FillLateGameProfile(profile);
  profile.Save();
  for (auto _ : state) benchmark::DoNotOptimize(profile.Load());
}
BENCHMARK(BM_LoadProfile)->Unit(benchmark::kMicrosecond);

// The in-memory part of a load: unscramble, verify, copy (no file access).
void BM_ReadSaveBytes(benchmark::State& state) {
  testing_support::Harness harness;
  auto& profile = PlayerData::Instance();
  FillLateGameProfile(profile);
  const auto bytes = profile.SaveToByte();
  for (auto _ : state) benchmark::DoNotOptimize(profile.ReadSaveBytes(bytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadSaveBytes)->Unit(benchmark::kMicrosecond);

// Encoding (building and scrambling) the save file of a finished game: every shipped level won
// with three stars and its stroke stored, a few shop items; no file access.
void BM_SaveEncode(benchmark::State& state, int levels, int strokePoints) {
  testing_support::Harness harness;
  auto& p = PlayerData::Instance();
  p.Init();
  for (const char* item : {"prologue", "Hint", "Ticket01", "SHOP701", "SHOP702", "SHOP703"})
    p.SetInventoryItem(item, 1);
  std::vector<platform::Vector2> stroke;
  for (int i = 0; i < strokePoints; ++i)
    stroke.emplace_back(static_cast<float>(i) * 1.5f, static_cast<float>(i % 17) * 3.0f);
  for (int level = 0; level < levels; ++level) {
    for (int star = 1; star <= 3; ++star) p.SetStar(level, star, true);
    p.SetWeapon(level, stroke, 40.0f);
  }
  p.LastOpenStage = levels;
  size_t size = 0;
  for (auto _ : state) {
    auto bytes = p.EncodeSave();
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK_CAPTURE(BM_SaveEncode, finished, 20, 80)->Unit(benchmark::kMicrosecond);

}  // namespace
