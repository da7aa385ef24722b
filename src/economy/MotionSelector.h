#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/WeightedRandom.h"
#include "platform/skeleton/AnimationReferenceAsset.h"

// The character's two motion pools: idle motions (one replaces the idle placeholder clip of every
// run) and win motions (played when a level is won). The built-in motions are always there;
// motions bought in the shop join them and are three times as likely as each built-in one.
class MotionSelector {
 public:
  using AnimRef = std::shared_ptr<const platform::AnimationReferenceAsset>;

  // The idle motions known to the game: 0–4 built in, 5–9 sold in the shop.
  static inline std::array<AnimRef, 10> animRefs{};
  // The idle pool; an entry may be empty (a bought motion no known animation matches).
  static inline std::vector<AnimRef> idleList;
  // The win pool, as skeleton animation names.
  static inline std::vector<std::string> winList;
  // Draw a position in the matching pool.
  static inline std::optional<platform::WeightedRandom<int>> idle_selector;
  static inline std::optional<platform::WeightedRandom<int>> win_selector;
  static inline bool initComplete = false;

  // The asset keys of `animRefs`, by position.
  static const std::array<const char*, 10>& AnimRefKeys();
  // The built-in win motion.
  static constexpr const char* kBuiltInWin = "basic/win_01";

  // Loads the ten idle references (blocking), then builds the pools.
  static void Init();
  // Rebuilds both pools and their selectors from the profile's inventory and the catalogue.
  static void Update();
  // One reference from the idle pool; empty when the drawn entry is empty or before Init.
  static AnimRef SelectMotionIdle();
  // One animation name from the win pool ("basic/win_01" before Init).
  static std::string SelectMotionWin();
  // The entry of `animRefs` whose animation is named `name`, or empty.
  static AnimRef FindAnim(const std::string& name);

  static void Reset();
};
