#pragma once

#include <vector>

#include "economy/ParticleOrder.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/render/Particle.h"

namespace platform {
class Camera;
}

namespace platform {
class ParticleSystem;
class Transform;
}  // namespace platform

// One fly-in emitter: bursts of small sprites (coins, tickets, hints, stars) that fly freely for
// a moment, then are drawn into a target (the gold display or a star slot) and vanish there.
// The first sprite of a burst to arrive raises OnTargetArrived. The seven emitters register in
// ParticleOrder order on their first frame.
class ParticleFly : public platform::Component {
 public:
  // Most sprites the per-frame update handles.
  static constexpr int kMaxParticles = 1000;

  platform::Ref<platform::ParticleSystem> particle;
  // Registration index, which is also this emitter's ParticleOrder.
  int spriteIdx = -1;
  // Largest step towards the target per frame, emitter-local units (1.5 for the stars).
  float speedRatio = 1.0f;
  // Fraction of a sprite's lifetime it flies freely before the attraction starts.
  float m_DelayRate = 0.3f;
  // The computed sprite size, world units.
  float particlaSize = 0.0f;
  // Where the current burst flies to (world space).
  platform::Vector3 target;
  // From the start of a burst until its first sprite arrives.
  bool isReadyFire = false;
  std::vector<platform::Particle> m_Particles;
  int numParticlesAlive = 0;

  static std::vector<ParticleFly*> instance;
  static int instanceCount;
  // The emitter whose burst reached its target first (its registration index).
  static platform::Event<ParticleOrder> OnTargetArrived;
  // The camera of the interface effects (the flow gives it the main scene's).
  static inline platform::Ref<platform::Camera> effectsCamera;

  // A burst of `count` sprites from `pos` (a world position on the interface plane) to `target`;
  // one sprite every 10 ms. False (and nothing flies) without a registered emitter.
  static bool EmitAsync(ParticleOrder order, int count, platform::Vector3 pos,
                        const platform::Transform& target);
  // A burst from a position of the game world (seen by the main camera); with a busy emitter the
  // next one or the one after it is used. False without a registered emitter.
  static bool EmitWorldAsync(ParticleOrder order, int count, platform::Vector3 pos,
                             const platform::Transform& target);
  // The sprite size of emitter `index` on a screen of `width` × `height` pixels.
  static float SizeFor(int index, float width, float height);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("particle", particle);
    v.Field("speedRatio", speedRatio);
    v.Field("m_DelayRate", m_DelayRate);
  }

  static void ResetStatics();

 private:
  void Register();
  void Unregister();
  platform::ParticleSystem* system() const;
  platform::Coroutine EmitRoutine(int count, platform::Vector3 worldPos);
  bool registered_ = false;
  bool started_ = false;
};
