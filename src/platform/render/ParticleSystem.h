#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/assets/AssetReference.h"
#include "platform/core/Color.h"
#include "platform/render/Particle.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"

namespace platform {

enum class ParticleSimulationSpace { Local, World };
// What a particle without a sprite sheet is drawn as.
enum class ParticleShape { Disc, Star };

// A small particle system: particles are emitted on request (and optionally at a rate), move
// with their velocity, gravity and a per-particle "velocity over lifetime", and die when their
// lifetime runs out. Each is drawn as a square of its size showing one frame of a sprite sheet
// (or, without a sheet, a disc or a five-pointed star of its colour). Game code may read the live
// particles, change them and write them back.
class ParticleSystem : public Renderer {
 public:
  // Seconds.
  float startLifetime = 1.0f;
  // Units per second along a random direction (0: particles start at rest).
  float startSpeed = 0.0f;
  // World units.
  float startSize = 0.2f;
  ParticleShape shape = ParticleShape::Disc;
  Color startColor = Color::White();
  // Multiplies world gravity (0, -9.81).
  float gravityModifier = 0.0f;
  int maxParticles = 1000;
  // Particles per second while playing (0: only explicit Emit calls).
  float rateOverTime = 0.0f;
  bool playOnAwake = true;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;

  // Velocity over lifetime: random between min and max per particle on x and y, fixed on z.
  bool velocityOverLifetime = false;
  Vector2 velocityX{0, 0};
  Vector2 velocityY{0, 0};
  float velocityZ = 0;

  // Sprite sheet: tiles across and down; the frame is `startFrame` (a fraction of the frame
  // count) advanced by `frameOverTime` sheets per lifetime (0 freezes it).
  AssetReference sprite;
  int tilesX = 1;
  int tilesY = 1;
  float startFrame = 0;
  float frameOverTime = 0;

  struct EmitParams {
    std::optional<Vector3> position;
    std::optional<Vector3> velocity;
    std::optional<float> startSize;
    std::optional<float> startLifetime;
    std::optional<Color> startColor;
  };

  void Emit(int count);
  void Emit(const EmitParams& params, int count);
  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }
  void Clear() { particles_.clear(); }
  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Copies up to out.size() live particles; returns how many.
  int GetParticles(std::span<Particle> out) const;
  // Replaces the live particles by the first `count` of `particles` (dead ones are removed at
  // the next step).
  void SetParticles(std::span<const Particle> particles, int count);
  void SetParticles(std::span<const Particle> particles) {
    SetParticles(particles, static_cast<int>(particles.size()));
  }
  // A picture set from code instead of by address.
  void SetTexture(std::shared_ptr<const Texture2D> texture) { texture_ = std::move(texture); }

  // Advances the particles by `seconds` (the frame loop calls it with the frame's game time).
  void Simulate(float seconds);

  void Awake() override;
  void Draw(DrawContext& context) override;

  template <class V>
  void Reflect(V& v) {
    Renderer::Reflect(v);
    v.Field("startLifetime", startLifetime);
    v.Field("startSpeed", startSpeed);
    v.Field("startSize", startSize);
    v.Field("startColor", startColor);
    v.Field("shape", shape);
    v.Field("gravityModifier", gravityModifier);
    v.Field("maxParticles", maxParticles);
    v.Field("rateOverTime", rateOverTime);
    v.Field("playOnAwake", playOnAwake);
    v.Field("simulationSpace", simulationSpace);
    v.Field("velocityOverLifetime", velocityOverLifetime);
    v.Field("velocityX", velocityX);
    v.Field("velocityY", velocityY);
    v.Field("velocityZ", velocityZ);
    v.Field("sprite", sprite);
    v.Field("tilesX", tilesX);
    v.Field("tilesY", tilesY);
    v.Field("startFrame", startFrame);
    v.Field("frameOverTime", frameOverTime);
  }

 private:
  float Random01();
  std::vector<Particle> particles_;
  std::shared_ptr<const Texture2D> texture_;
  std::string loaded_;
  bool playing_ = false;
  float rateAccumulator_ = 0;
  uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace platform
