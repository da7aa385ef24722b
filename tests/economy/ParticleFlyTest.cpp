/*
 * Exercises the bursts of coins and stars that fly to a target, and the gold label that waits for
 * them. A burst goes out through an emitter chosen by its order, and its first landing raises
 * OnTargetArrived, on which the gold display takes over the new balance from the profile. The size
 * test needs no scene; the others boot the full screens fixture. Emitters are reached through a
 * static array that holds just the active ones, so an index can come to mean another emitter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "economy/DisplayGold.h"
#include "economy/ParticleFly.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "profile/GoldUpdater.h"
#include "screens/ScreensFixture.h"

namespace screens_test {
namespace {

// The emitter index picks a factor (0.94 for 0, 1.1 for 1 and 3, 0.5 for 4 and 6) that scales a
// base size. The base is 0.78125 in the portrait cases; for 1280x720 it is 5.625 / 720 * 100,
// which is 0.78125 again.
TEST(ParticleFlySizeTest, SpriteSizesFollowTheScreen) {
  struct Case {
    int index;
    float width, height, size;
  };
  const float portrait = 0.78125f;
  const Case cases[] = {
      {0, 720, 1280, portrait * 0.94f},
      {0, 1080, 2400, portrait * 0.94f},
      {0, 600, 800, portrait * 0.94f},
      {1, 720, 1280, portrait * 1.1f},
      {3, 720, 1280, portrait * 1.1f},
      {4, 720, 1280, portrait * 0.5f},
      {6, 1440, 2560, portrait * 0.5f},
      // Landscape: 5.625 / (r * 1280) * 100 with r = height / width.
      {0, 1280, 720, 5.625f / (0.5625f * 1280) * 100 * 0.94f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ParticleFly::SizeFor(c.index, c.width, c.height), c.size, 1e-5f)
        << c.index << " on " << c.width << "x" << c.height;
}

class ParticleFlyTest : public ScreensFixture {
 protected:
  void SetUp() override {
    Boot();
    h.RunFrame();
  }
  // Takes a position in the array of active emitters, which equals the sprite index only while all
  // seven are active.
  ParticleFly* Fly(int i) { return ParticleFly::instance[static_cast<size_t>(i)]; }
  platform::ParticleSystem* Particles(int i) {
    return Fly(i)->gameObject().GetComponent<platform::ParticleSystem>();
  }
  platform::GameObject* GoldDisplay() { return main().canvasScene[0]->FindChild("DisplayGold"); }
  std::string GoldText() {
    return GoldDisplay()->FindChild("Value")->GetComponent<platform::Text>()->text;
  }
};

TEST_F(ParticleFlyTest, TheSevenEmittersRegisterInOrderWithTheirLooks) {
  ASSERT_EQ(ParticleFly::instanceCount, 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(Fly(i)->spriteIdx, i);
    EXPECT_EQ(Fly(i)->gameObject().name(), "Fly" + std::to_string(i));
    EXPECT_FLOAT_EQ(Particles(i)->startFrame, i * 0.25f);
    // Particles start at half the computed size; for emitter 0 that is 0.78125 * 0.94 * 0.5, about
    // 0.367.
    EXPECT_FLOAT_EQ(Particles(i)->startSize, Fly(i)->particlaSize * 0.5f);
  }
  EXPECT_FLOAT_EQ(Particles(0)->startSize, 0.78125f * 0.94f * 0.5f);
  EXPECT_FLOAT_EQ(Fly(0)->speedRatio, 1.0f);
  EXPECT_FLOAT_EQ(Fly(4)->speedRatio, 1.5f);
  EXPECT_TRUE(Particles(5)->velocityOverLifetime);

  // Switching an emitter off closes the gap in the array: the count drops to 6 and emitter 3 moves
  // to index 2.
  Fly(2)->gameObject().SetActive(false);
  EXPECT_EQ(ParticleFly::instanceCount, 6);
  EXPECT_EQ(Fly(2)->spriteIdx, 3);
}

TEST_F(ParticleFlyTest, GoldLabelChangesWhenTheFirstCoinLandsNotBefore) {
  profile().gold = 200;
  GoldUpdater::UpdateGold(200);
  EXPECT_EQ(GoldText(), "200");
  std::vector<ParticleOrder> arrivals;
  ParticleFly::OnTargetArrived.Add([&](ParticleOrder o) { arrivals.push_back(o); });

  // A payout of 300 gold: the balance changes, the label waits for the coins.
  profile().gold = 500;
  // From a cell below the display, on the interface plane.
  platform::Vector3 from = GoldDisplay()->transform().position();
  // The distance gives the coins a flight to make, so the checks after 0.1 s run before the first
  // landing.
  from.y -= 4;
  ASSERT_TRUE(ParticleFly::EmitAsync(ParticleOrder::GOLD, 10, from, GoldDisplay()->transform()));
  h.RunSeconds(0.1);
  EXPECT_EQ(Particles(0)->particleCount(), 10) << "ten coins over about 100 ms";
  EXPECT_EQ(GoldText(), "200");
  EXPECT_TRUE(arrivals.empty());

  // Bounded at 300 frames, so a burst that never lands fails the test instead of hanging it.
  ASSERT_TRUE(h.RunUntil([&] { return !arrivals.empty(); }, 300));
  EXPECT_EQ(arrivals, std::vector<ParticleOrder>{ParticleOrder::GOLD});
  EXPECT_EQ(GoldText(), "500");
  auto* flash = GoldDisplay()->FindChild("Flash")->GetComponent<platform::Text>();
  // The flash shows the change since the last shown balance, 500 - 200.
  EXPECT_EQ(flash->text, "+300");
  EXPECT_EQ(GoldUpdater::lastGold, 500u);

  // Leaves time for the other nine coins to land, which must not raise further arrivals.
  h.RunSeconds(2);
  EXPECT_EQ(arrivals.size(), 1u) << "one arrival per burst";
  EXPECT_EQ(Particles(0)->particleCount(), 0) << "every coin was drawn in and removed";
}

// Stars share emitters 4 to 6, and a busy one is passed over. No frame runs between the calls, so
// the first three stars occupy 4, 5 and 6 and the fourth joins the third in emitter 6.
TEST_F(ParticleFlyTest, TwoStarsInQuickSuccessionUseTwoEmitters) {
  auto& target = main().canvasScene[0]->transform();
  ASSERT_TRUE(ParticleFly::EmitWorldAsync(ParticleOrder::STAR, 1, {1, 1, 0}, target));
  ASSERT_TRUE(ParticleFly::EmitWorldAsync(ParticleOrder::STAR, 1, {-1, 1, 0}, target));
  EXPECT_EQ(Particles(4)->particleCount(), 1);
  EXPECT_EQ(Particles(5)->particleCount(), 1);
  EXPECT_EQ(Particles(6)->particleCount(), 0);
  ASSERT_TRUE(ParticleFly::EmitWorldAsync(ParticleOrder::STAR, 1, {0, 0, 0}, target));
  ASSERT_TRUE(ParticleFly::EmitWorldAsync(ParticleOrder::STAR, 1, {0, 0, 0}, target));
  EXPECT_EQ(Particles(6)->particleCount(), 2) << "with all three busy the third takes the rest";
}

TEST_F(ParticleFlyTest, OtherArrivalsLeaveTheGoldLabelAlone) {
  profile().gold = 40;
  GoldUpdater::UpdateGold(40);
  // The balance changes without UpdateGold, so the label lags at 40 until a GOLD arrival makes it
  // read the profile.
  profile().gold = 90;
  ParticleFly::OnTargetArrived.Invoke(ParticleOrder::HINT);
  EXPECT_EQ(GoldText(), "40");
  ParticleFly::OnTargetArrived.Invoke(ParticleOrder::GOLD);
  EXPECT_EQ(GoldText(), "90");
}

TEST_F(ParticleFlyTest, AHiddenGoldDisplayIsLeftAloneAndCatchesUpWhenShown) {
  profile().gold = 100;
  GoldUpdater::UpdateGold(100);
  // While inactive the display ignores both the update and the use event; on activation it reads
  // the current balance of 60.
  GoldDisplay()->SetActive(false);
  profile().gold = 60;
  GoldUpdater::UpdateGold(60);
  GoldUpdater::OnGoldUse.Invoke(40);
  EXPECT_EQ(GoldText(), "100");
  GoldDisplay()->SetActive(true);
  EXPECT_EQ(GoldText(), "60");
  // The event carries the amount spent as a positive number, and the flash adds the minus sign.
  GoldUpdater::OnGoldUse.Invoke(10);
  EXPECT_EQ(GoldDisplay()->FindChild("Flash")->GetComponent<platform::Text>()->text, "-10");
}

}  // namespace
}  // namespace screens_test
