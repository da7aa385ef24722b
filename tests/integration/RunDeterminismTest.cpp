// The same stroke on the same level gives the same run: the same hits in the same order and the
// same final poses, compared through a hash with a golden value.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "play/ZorObject.h"
#include "support/RunFixture.h"

namespace {

using testing_support::RunWorld;

class Fnv1a {
 public:
  void Add(const std::string& s) {
    for (unsigned char c : s) hash_ = (hash_ ^ c) * 1099511628211ull;
  }
  // Four decimals: enough to tell runs apart, and one rounding away from build differences.
  void Add(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f;", static_cast<double>(v));
    Add(std::string(text));
  }
  void Add(const platform::Transform& t) {
    const auto p = t.position();
    Add(p.x);
    Add(p.y);
    Add(t.rotation());
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

struct RunRecord {
  std::vector<std::string> hits;
  bool success = false;
  uint64_t hash = 0;
  int frames = 0;  // from the start to the verdict
};

// Plays the charging-enemy level with a 0.9-unit blade from stroke to verdict, plus two seconds;
// `speed` is the run's play speed from its start (a speed ticket).
RunRecord PlayOnce(float speed = 1) {
  RunWorld w;
  w.GiveWeaponTemplate(0.9f);
  RunRecord r;
  LevelManager::OnRemoved.Add(
      [&](ZorObject* obj) { r.hits.push_back(obj ? obj->gameObject().name() : "?"); });
  w.StartRun(2);
  if (speed != 1) w.character->SetSpeed(speed);
  EXPECT_TRUE(w.h.RunUntil(
      [&] {
        ++r.frames;
        return w.popup() != Popup::None;
      },
      2000));
  r.success = w.popup() == Popup::ResultSuccess;
  w.h.RunSeconds(2);

  Fnv1a f;
  for (auto& hit : r.hits) f.Add(hit);
  f.Add(r.success ? "won" : "lost");
  f.Add(w.character->transform());
  if (auto* enemy = w.character->currentLevel->FindChild("Enemy 1")) f.Add(enemy->transform());
  for (auto& child : w.character->weaponRoot->children()) f.Add(child->transform());
  for (auto& bone : w.character->spineBody->skeleton()->bones()) {
    f.Add(bone.world.a);
    f.Add(bone.world.b);
    f.Add(bone.world.tx);
    f.Add(bone.world.ty);
  }
  r.hash = f.value();
  return r;
}

TEST(RunDeterminismTest, SameStrokeSameLevelSameRun) {
  const RunRecord first = PlayOnce();
  const RunRecord second = PlayOnce();
  EXPECT_EQ(first.hits, second.hits);
  EXPECT_EQ(first.hash, second.hash);
  // The blade meets the charging enemy before it reaches the character.
  EXPECT_EQ(first.hits, std::vector<std::string>{"Enemy 1"});
  EXPECT_TRUE(first.success);
  EXPECT_EQ(first.hash, 1617383933422425340ull) << "the run changed: hits, verdict or poses";
}

TEST(RunDeterminismTest, ARunAtDoubleSpeedIsFasterAndTheSameEachTime) {
  const RunRecord normal = PlayOnce();
  const RunRecord first = PlayOnce(2);
  const RunRecord second = PlayOnce(2);
  EXPECT_EQ(first.hits, second.hits);
  EXPECT_EQ(first.hash, second.hash);
  EXPECT_EQ(first.frames, second.frames);
  EXPECT_TRUE(first.success);
  EXPECT_LT(first.frames, normal.frames * 3 / 4) << "the verdict comes sooner";
}

}  // namespace
