// Particles: emission, the per-frame step, and reading and writing live particles.

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "support/Harness.h"

using namespace platform;

namespace {

TEST(ParticleSystemTest, EmitStepReadAndWriteBack) {
  testing_support::Harness h;
  auto* ps = h.scene().CreateGameObject("fx")->AddComponent<ParticleSystem>();
  ps->startLifetime = 1;
  ps->startSize = 0.5f;
  ps->maxParticles = 5;
  ps->velocityOverLifetime = true;
  ps->velocityX = {1, 2};
  ps->velocityY = {-0.5f, 0.5f};
  ParticleSystem::EmitParams at;
  at.position = Vector3(2, 3, 0);
  ps->Emit(at, 8);  // capped at maxParticles
  ASSERT_EQ(ps->particleCount(), 5);

  std::vector<Particle> buffer(10);
  ASSERT_EQ(ps->GetParticles(buffer), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(buffer[i].position, Vector3(2, 3, 0));
    EXPECT_FLOAT_EQ(buffer[i].remainingLifetime, 1);
    EXPECT_FLOAT_EQ(buffer[i].startSize, 0.5f);
    EXPECT_GE(buffer[i].animatedVelocity.x, 1);
    EXPECT_LE(buffer[i].animatedVelocity.x, 2);
    EXPECT_GE(buffer[i].animatedVelocity.y, -0.5f);
    EXPECT_LE(buffer[i].animatedVelocity.y, 0.5f);
  }
  ps->Simulate(0.5f);
  ps->GetParticles(buffer);
  EXPECT_FLOAT_EQ(buffer[0].remainingLifetime, 0.5f);
  EXPECT_NEAR(buffer[0].position.x, 2 + 0.5f * buffer[0].animatedVelocity.x, 1e-5f);

  // Written back: one moved, one ended; the ended one is gone after the next step.
  buffer[0].position = {9, 9, 0};
  buffer[1].remainingLifetime = 0;
  ps->SetParticles(buffer, 5);
  ps->Simulate(0);
  ASSERT_EQ(ps->particleCount(), 4);
  ps->GetParticles(buffer);
  EXPECT_EQ(buffer[0].position, Vector3(9, 9, 0));
  // The frame loop steps live systems with game time; a paused game freezes them.
  Time::SetTimeScale(0);
  h.RunFrames(60);
  EXPECT_EQ(ps->particleCount(), 4);
  Time::SetTimeScale(1);
  h.RunFrames(60);
  EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
