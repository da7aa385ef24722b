/*
 * Sends bursts of sprites to a target and raises an event on arrival. Emitters join a shared list
 * at Start and leave it when disabled; a ParticleOrder value is a position in that list. The
 * static emit calls pick an emitter, store the target on it and start a coroutine that releases
 * the sprites over time, while Update steers the live ones. An emitter has one target and one
 * armed flag, so a new burst also redirects sprites still in flight from an earlier one.
 */
#include "economy/ParticleFly.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"

PLATFORM_REGISTER_COMPONENT(ParticleFly);

std::vector<ParticleFly*> ParticleFly::instance;
int ParticleFly::instanceCount = 0;
platform::Event<ParticleOrder> ParticleFly::OnTargetArrived;

namespace {

constexpr double kEmitStepSeconds = 0.01;

void ResetParticleFlyStatics() { ParticleFly::ResetStatics(); }
PLATFORM_STATIC_RESET(ResetParticleFlyStatics);

platform::Vector3 MoveTowards(platform::Vector3 from, platform::Vector3 to, float maxStep) {
  const platform::Vector3 d{to.x - from.x, to.y - from.y, to.z - from.z};
  const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Returning the goal itself within the last step prevents overshooting and keeps a zero length
  // out of the division.
  if (len <= maxStep || len == 0.0f) return to;
  const float s = maxStep / len;
  return {from.x + d.x * s, from.y + d.y * s, from.z + d.z * s};
}

float Distance(platform::Vector3 a, platform::Vector3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

ParticleFly* Emitter(int index) {
  if (index < 0 || index >= static_cast<int>(ParticleFly::instance.size())) return nullptr;
  return ParticleFly::instance[static_cast<size_t>(index)];
}

}  // namespace

void ParticleFly::ResetStatics() {
  instance.clear();
  instanceCount = 0;
  OnTargetArrived.Clear();
  effectsCamera.reset();
}

platform::ParticleSystem* ParticleFly::system() const {
  return particle ? particle.get() : gameObject().GetComponent<platform::ParticleSystem>();
}

// On a portrait or square screen the ratio cancels out and base is 562.5 / 720 = 0.78125, so index
// 2 gets about 0.86, index 5 about 0.39 and index 0 about 0.73.
float ParticleFly::SizeFor(int index, float width, float height) {
  const float r = height / width, a = width / height;
  const float base = r < a ? 5.625f / (r * 1280.0f) * 100.0f : (a * 5.625f) / (a * 720.0f) * 100.0f;
  if (index >= 1 && index <= 3) return base * 1.1f;
  if (index >= 4 && index <= 6) return base * 0.5f;
  return base * 0.94f;
}

void ParticleFly::Register() {
  if (registered_) return;
  registered_ = true;
  // The count and the list grow and shrink together, so the count before the push is this
  // emitter's position. The order in which emitters register therefore decides which ParticleOrder
  // value reaches which of them.
  spriteIdx = instanceCount;
  instance.push_back(this);
  instanceCount += 1;
}

void ParticleFly::Unregister() {
  if (!registered_) return;
  registered_ = false;
  std::erase(instance, this);
  instanceCount -= 1;
}

void ParticleFly::Start() {
  started_ = true;
  Register();
  platform::ParticleSystem* ps = system();
  const float size = SizeFor(spriteIdx, static_cast<float>(platform::Screen::width()),
                             static_cast<float>(platform::Screen::height()));
  if (spriteIdx >= 4 && spriteIdx <= 6) {
    speedRatio = 1.5f;
    if (ps) {
      ps->velocityOverLifetime = true;
      ps->velocityX = {1.0f, 2.0f};
      ps->velocityY = {-0.5f, 0.5f};
      ps->velocityZ = 0.0f;
    }
  }
  particlaSize = size;
  if (ps) {
    ps->startSize = size * 0.5f;
    ps->frameOverTime = 0.0f;
    ps->startFrame = static_cast<float>(spriteIdx) * 0.25f;
  }
}

void ParticleFly::OnEnable() {
  // Before Start has run this does nothing, which leaves the first registration to Start; later
  // enables register again here.
  if (started_) Register();
}

void ParticleFly::OnDisable() { Unregister(); }

bool ParticleFly::EmitAsync(ParticleOrder order, int count, platform::Vector3 pos,
                            const platform::Transform& to) {
  ParticleFly* fly = Emitter(static_cast<int>(order));
  if (!fly) return false;
  // The position is taken once, so the burst does not follow a target that moves afterwards.
  fly->target = to.position();
  fly->isReadyFire = true;
  fly->StartCoroutine(fly->EmitRoutine(count, pos));
  return true;
}

bool ParticleFly::EmitWorldAsync(ParticleOrder order, int count, platform::Vector3 pos,
                                 const platform::Transform& to) {
  // Game-world point → screen → the interface effects camera's world.
  platform::Vector3 p = pos;
  const platform::Camera* world = platform::Camera::main();
  const platform::Camera* fx = effectsCamera.get();
  // Without both cameras the point is used unconverted.
  if (world && fx) {
    const platform::Vector3 screen = world->WorldToScreenPoint(pos);
    p = fx->ScreenToWorldPoint(screen);
  }
  const int first = static_cast<int>(order);
  auto idle = [](ParticleFly* f) {
    const platform::ParticleSystem* ps = f ? f->system() : nullptr;
    return ps && ps->particleCount() == 0;
  };
  // The requested emitter is used if idle, then the next one if idle, then the third even when
  // busy. For order 1 with 1 and 2 both emitting, the burst goes to 3; if there is no third, it
  // stays with the first. The arrival event carries the index of the emitter used, not the order
  // asked for.
  ParticleFly* fly = Emitter(first);
  if (!idle(fly)) {
    ParticleFly* second = Emitter(first + 1);
    ParticleFly* third = Emitter(first + 2);
    if (idle(second))
      fly = second;
    else if (third)
      fly = third;
  }
  if (!fly) return false;
  fly->target = to.position();
  fly->StartCoroutine(fly->EmitRoutine(count, p));
  fly->isReadyFire = true;
  return true;
}

platform::Coroutine ParticleFly::EmitRoutine(int count, platform::Vector3 worldPos) {
  // One sprite every 10 ms of real time: a frame longer than that emits every sprite now due,
  // so a burst takes about count × 10 ms whatever the frame rate.
  const double start = platform::Time::realtimeSinceStartup();
  int emitted = 0;
  while (emitted < count) {
    platform::ParticleSystem* ps = system();
    if (!ps) co_return;
    const double elapsed = platform::Time::realtimeSinceStartup() - start;
    // The first sprite is due at once: at 0 ms one is due, at 25 ms 2 + 1 = 3, capped at the
    // count. The small addend keeps a quotient just below a whole number from losing a sprite.
    const int due = std::min(count, static_cast<int>(elapsed / kEmitStepSeconds + 1e-6) + 1);
    platform::ParticleSystem::EmitParams params;
    params.position = ps->transform().InverseTransformPoint(worldPos);
    if (due > emitted) {
      ps->Emit(params, due - emitted);
      emitted = due;
    }
    if (emitted < count) co_await platform::Wait::NextFrame();
  }
}

void ParticleFly::Update() {
  platform::ParticleSystem* ps = system();
  if (!ps || ps->particleCount() == 0) return;
  m_Particles.resize(static_cast<size_t>(std::min(ps->particleCount(), kMaxParticles)));
  numParticlesAlive = ps->GetParticles(m_Particles);
  const platform::Vector3 t = ps->transform().InverseTransformPoint(target);
  for (int i = 0; i < numParticlesAlive; ++i) {
    platform::Particle& p = m_Particles[static_cast<size_t>(i)];
    if (p.remainingLifetime > 0 && Distance(p.position, t) < 0.01f) {
      p.remainingLifetime = 0;
      // Only the sprite in the first slot raises the event, and clearing the flag limits it to
      // once until the next emit call arms it again.
      if (i == 0 && isReadyFire) {
        isReadyFire = false;
        OnTargetArrived.Invoke(static_cast<ParticleOrder>(spriteIdx));
      }
      continue;
    }
    const float life = p.startLifetime;
    // Sprites drift freely for the delay share of their life, then the pull grows to full strength
    // at its end. With a life of 1 s, a delay rate of 0.4 and 0.3 s remaining, elapsed is 0.3 of d
    // = 0.6, so k = 0.5 and the goal lies halfway to the target.
    const float elapsed = std::max(0.0f, life - p.remainingLifetime - life * m_DelayRate);
    if (elapsed <= 0) continue;
    // Once drawn in, a sprite moves by the attraction alone: its own velocity, applied by the
    // particle step after this update, would otherwise keep it off the target for good.
    p.velocity = {0, 0, 0};
    p.animatedVelocity = {0, 0, 0};
    const float d = life - life * m_DelayRate;
    const float k = d > 0 ? std::clamp(elapsed / d, 0.0f, 1.0f) : 1.0f;
    const platform::Vector3 goal{p.position.x + (t.x - p.position.x) * k,
                                 p.position.y + (t.y - p.position.y) * k, t.z};
    // Starting on the target's z leaves only x and y to close, and speedRatio caps the distance
    // covered in one update.
    p.position = MoveTowards({p.position.x, p.position.y, t.z}, goal, speedRatio);
  }
  ps->SetParticles(m_Particles, numParticlesAlive);
}
