#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Vector2.h"
#include "platform/physics/RaycastHit2D.h"

class b2Body;
class b2World;

namespace platform {

class Collider2D;
class Rigidbody2D;

// The 2D physics world of an engine: each fixed step pushes moved transforms of kinematic and
// static bodies (and teleported dynamic ones) to the simulation, steps it by the fixed step,
// writes dynamic poses back to their transforms, then delivers OnCollisionEnter2D and
// OnTriggerEnter2D for every collider pair that began touching in that step (once per pair,
// to the components of each collider's object and of its body's object).
//
// Kinematic bodies with full kinematic contacts also touch static and kinematic bodies (the
// simulation itself only pairs bodies when one is dynamic).
//
// Settings come from the content address "physics" (a JSON object, every member optional):
//   "layers":   ["Default", "TransparentFX", ...]   layer names by index (read at start-up)
//   "gravity":  [x, y]                                world units per second², default (0, -9.81)
//   "collision_matrix": {"ignore": [["LayerA", "LayerB"], ["LayerC", "*"]]}
//               pairs of layers that never touch; "*" stands for every layer. All other pairs
//               touch. Unknown layer names are logged and skipped.
class PhysicsWorld2D final : public EngineSystem {
 public:
  PhysicsWorld2D();
  ~PhysicsWorld2D() override;

  // The current engine's world (nullptr without an engine).
  static PhysicsWorld2D* Current();

  void OnFixedStep() override;
  // Advances the simulation by `seconds` and delivers the contact messages.
  void Step(float seconds);
  // Brings bodies and shapes up to date with the scene (queries do this themselves).
  void SyncTransforms();

  Vector2 gravity() const;
  void setGravity(Vector2 gravity);
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  // Bits of the layers that `layer` touches.
  uint32_t GetLayerCollisionMask(int layer) const;
  // Reads gravity and the collision matrix from a settings object as documented above.
  void LoadSettings(const nlohmann::json& settings);

  // The nearest shape on a layer in `layerMask` along the ray (distance in world units).
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask,
                       bool hitTriggers, bool hitFromInside);
  // A collider on a layer in `layerMask` containing the point.
  Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask, bool hitTriggers);

  int bodyCount() const;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  class Filter;
  struct PairKey {
    uint64_t low, high;
    bool operator==(const PairKey&) const = default;
  };
  struct PairHash {
    size_t operator()(const PairKey& k) const { return k.low * 1000003u ^ k.high; }
  };
  struct Touch;

  b2World& world() { return *world_; }
  bool LayersCollide(int a, int b) const {
    return (matrix_[static_cast<size_t>(a & 31)] >> (b & 31)) & 1u;
  }
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);
  void RefilterAll();
  void CollectTouches(std::vector<Touch>& touches);
  // Wakes the dynamic bodies that a moved static body may now touch.
  void WakeAround(b2Body& body);
  void Deliver(const std::vector<Touch>& started);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Filter> filter_;
  std::array<uint32_t, 32> matrix_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  // Bumped whenever a body appears or goes away, so colliders look for their body again.
  uint64_t bodyVersion_ = 1;
  std::unordered_set<PairKey, PairHash> touching_;
  // Kept between steps so a step reuses their room.
  std::vector<Touch> touches_, started_;
  std::unordered_set<PairKey, PairHash> nowTouching_;
  std::unordered_map<PairKey, size_t, PairHash> touchIndex_;
};

}  // namespace platform
