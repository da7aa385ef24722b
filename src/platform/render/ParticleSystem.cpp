/*
 * Emits, moves and draws particles held by value in one vector. Each frame the stepper calls
 * Simulate on the active systems; Simulate emits what the rate has earned, moves the particles and
 * erases the expired ones. Draw only reads the particles, choosing a sheet frame from their age or
 * a plain shape when there is no texture. Emission takes its random numbers from the system's own
 * generator, so the order of the draws determines the results.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/assets/ComponentReflection.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/DrawContext.h"
#include "platform/render/TextureCache.h"

PLATFORM_ENUM_NAMES(platform::ParticleSimulationSpace, "Local", "World");
PLATFORM_ENUM_NAMES(platform::ParticleShape, "Disc", "Star");

namespace platform {

PLATFORM_REGISTER_COMPONENT(ParticleSystem);

namespace {

// Steps every live particle system after Update and coroutines, with the frame's game time.
class ParticleStepper final : public EngineSystem {
 public:
  explicit ParticleStepper(Engine& engine) : engine_(engine) {}
  void OnAnimate() override {
    const float dt = Time::deltaTime();
    // The scene is searched anew each frame, so there is no list of systems to keep in step with
    // creation and destruction.
    for (ParticleSystem* ps : engine_.scene().FindObjectsOfType<ParticleSystem>())
      if (ps->isActiveAndEnabled()) ps->Simulate(dt);
  }

 private:
  Engine& engine_;
};

// The constant exists so that its initialiser performs the registration at program start; nothing
// reads it.
[[maybe_unused]] const bool registered = EngineSystemRegistry::Register(
    60, [](Engine& engine) { return std::make_unique<ParticleStepper>(engine); });

}  // namespace

float ParticleSystem::Random01() {
  // xorshift32: deterministic per system, which keeps headless runs repeatable.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
  return (rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Awake() {
  // Mixing in the instance id gives systems different sequences from the same starting constant.
  rng_ ^= static_cast<uint32_t>(GetInstanceID() * 2654435761u);
  // Xorshift maps zero to zero, so a zero state would return 0 forever.
  if (rng_ == 0) rng_ = 1;
  if (playOnAwake) playing_ = true;
}

void ParticleSystem::Emit(int count) { Emit(EmitParams{}, count); }

void ParticleSystem::Emit(const EmitParams& params, int count) {
  // Emission stops silently at maxParticles; the remaining requests are dropped, not queued.
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
    Particle p;
    if (params.position) {
      p.position = *params.position;
    } else if (simulationSpace == ParticleSimulationSpace::World) {
      // A local-space particle without a given position stays at the default one, as Draw then
      // leaves the context's transform in place.
      p.position = transform().position();
    }
    if (params.velocity) {
      p.velocity = *params.velocity;
    } else if (startSpeed != 0) {
      const float a = 2 * std::numbers::pi_v<float> * Random01();
      p.velocity = {std::cos(a) * startSpeed, std::sin(a) * startSpeed, 0};
    }
    if (velocityOverLifetime)
      p.animatedVelocity = {velocityX.x + (velocityX.y - velocityX.x) * Random01(),
                            velocityY.x + (velocityY.y - velocityY.x) * Random01(), velocityZ};
    p.startLifetime = p.remainingLifetime = params.startLifetime.value_or(startLifetime);
    p.startSize = params.startSize.value_or(startSize);
    p.startColor = params.startColor.value_or(startColor);
    p.startFrame = startFrame;
    p.randomSeed = rng_;
    particles_.push_back(p);
  }
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
  const size_t n = std::min(out.size(), particles_.size());
  std::copy_n(particles_.begin(), n, out.begin());
  return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles, int count) {
  count = std::clamp(count, 0, static_cast<int>(particles.size()));
  particles_.assign(particles.begin(), particles.begin() + count);
}

void ParticleSystem::Simulate(float seconds) {
  if (playing_ && rateOverTime > 0) {
    // The fraction carries over, so slow rates still emit: at 10 per second, steps of 0.25 s earn
    // 2.5 each and emit 2, then 3.
    rateAccumulator_ += rateOverTime * seconds;
    const int n = static_cast<int>(rateAccumulator_);
    rateAccumulator_ -= n;
    Emit(n);
  }
  const float gravity = -9.81f * gravityModifier;
  // Particles emitted just above are included, so they age and move by the full step at once.
  for (auto& p : particles_) {
    p.remainingLifetime -= seconds;
    // Velocity changes before position: with gravityModifier 1 and a 0.1 s step, a resting
    // particle reaches -0.981 and moves -0.0981. The animated velocity stays apart and is not
    // accelerated.
    p.velocity.y += gravity * seconds;
    p.position = p.position + (p.velocity + p.animatedVelocity) * seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
}

void ParticleSystem::Draw(DrawContext& context) {
  if (particles_.empty()) return;
  if (simulationSpace == ParticleSimulationSpace::World) context.SetTransform(Matrix2D{});
  if (!sprite.empty() && loaded_ != sprite.address()) {
    texture_ = TextureCache::Load(sprite.address());
    // The address is recorded whatever Load returned, so it is requested again only after the
    // address changes, not on each Draw.
    loaded_ = sprite.address();
  }
  const int frames = std::max(1, tilesX) * std::max(1, tilesY);
  for (const auto& p : particles_) {
    const float half = p.startSize * 0.5f;
    const Vector2 c = p.position;
    if (!texture_) {
      if (shape == ParticleShape::Star) {
        Vector2 star[10];
        for (int k = 0; k < 10; ++k) {
          // Ten points 36 degrees apart, starting at +y, alternate between the outer and the inner
          // radius to form five tips.
          const float a = std::numbers::pi_v<float> * (0.5f + 0.2f * static_cast<float>(k));
          const float r = k % 2 == 0 ? half : half * 0.45f;
          star[k] = c + Vector2{std::cos(a), std::sin(a)} * r;
        }
        context.FillPolygon(star, p.startColor);
      } else {
        context.FillCircle(c, half, p.startColor);
      }
      continue;
    }
    const float age = p.startLifetime > 0 ? 1 - p.remainingLifetime / p.startLifetime : 0;
    float f = p.startFrame + frameOverTime * age;
    // Taking the fraction wraps the animation round the sheet, for negative values too.
    f -= std::floor(f);
    // With 4 x 2 tiles, f = 0.7 gives frame 5, column 1 of row 1, and uv from (0.25, 0.5) to (0.5,
    // 1). The min guards against f rounding up to 1.
    const int frame = std::min(frames - 1, static_cast<int>(f * frames));
    const int tx = frame % std::max(1, tilesX), ty = frame / std::max(1, tilesX);
    const Vector2 uv0{float(tx) / std::max(1, tilesX), float(ty) / std::max(1, tilesY)};
    const Vector2 uv1{float(tx + 1) / std::max(1, tilesX), float(ty + 1) / std::max(1, tilesY)};
    context.DrawTexture(*texture_, c - Vector2{half, half}, c + Vector2{half, half}, p.startColor,
                        uv0, uv1);
  }
}

}  // namespace platform
