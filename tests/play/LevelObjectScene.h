#pragma once

// A small level world for the level-object tests: no gravity, one fixed step per frame, the
// level content root "Level", a hand slot "Hand", and the sounds and level ends recorded.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/AssetStore.h"
#include "platform/assets/PrefabBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/LevelManager.h"
#include "play/WeaponMakeMarkerReceiver.h"
#include "play/WeaponThrowMarkerReceiver.h"
#include "services/SoundManager.h"
#include "support/Harness.h"

namespace objects_test {

using nlohmann::json;

// A square path of half-size `half` centred on (cx, cy).
inline json Square(float half, float cx = 0, float cy = 0) {
  return json::array({json::array({cx - half, cy - half}), json::array({cx + half, cy - half}),
                      json::array({cx + half, cy + half}), json::array({cx - half, cy + half})});
}

// A weapon-like body: a root with its rigid body and `component` (its "rigid" field naming the
// root), and a child "blade" tagged `bladeTag` carrying the polygon collider `path`.
inline json Blade(json component, bool held, const std::string& bladeTag,
                  json path = Square(0.5f)) {
  component["rigid"] = "";
  return {{"name", "blade_root"},
          {"components", json::array({{{"type", "Rigidbody2D"},
                                       {"bodyType", held ? "Kinematic" : "Dynamic"},
                                       {"useFullKinematicContacts", true},
                                       {"gravityScale", 0}},
                                      component})},
          {"children",
           json::array({{{"name", "blade"},
                         {"tag", bladeTag},
                         {"components", json::array({{{"type", "PolygonCollider2D"},
                                                      {"paths", json::array({path})}}})}}})}};
}

// A static box tagged `tag` (its name is the tag too).
inline json Solid(const std::string& tag, float x, float y, bool trigger = false,
                  json components = json::array()) {
  components.push_back({{"type", "BoxCollider2D"}, {"size", {1, 1}}, {"isTrigger", trigger}});
  return {{"name", tag}, {"tag", tag}, {"position", {x, y}}, {"components", components}};
}

// A kinematic body tagged `tag` that touches static and kinematic objects (like a held weapon).
inline json Toucher(const std::string& tag, float x, float y) {
  return {{"name", tag},
          {"tag", tag},
          {"position", {x, y}},
          {"components", json::array({{{"type", "Rigidbody2D"},
                                       {"bodyType", "Kinematic"},
                                       {"useFullKinematicContacts", true}},
                                      {{"type", "BoxCollider2D"}, {"size", {1, 1}}}})}};
}

// Raises a weapon-throw marker as the run's timeline would.
inline void Throw(int id, float angle = 45, float power = 7.5f, float spin = 15) {
  WeaponThrowMarker marker;
  marker.Id = id;
  marker.Angle = angle;
  marker.Power = power;
  marker.Spin = spin;
  WeaponThrowMarkerReceiver::onReceive.Invoke(marker);
}

// Raises a weapon-make marker as the run's timeline would.
inline void Make(int id) {
  WeaponMakeMarker marker;
  marker.Id = id;
  WeaponMakeMarkerReceiver::onReceive.Invoke(marker);
}

struct LevelEnd {
  bool isSuccess;
  bool killed;
};

class World {
 public:
  testing_support::Harness h;
  platform::GameObject* level = nullptr;
  platform::GameObject* hand = nullptr;
  std::vector<int> sounds;
  std::vector<LevelEnd> ends;

  World() {
    h.frameSeconds = 0.02;
    platform::Physics2D::setGravity({0, 0});
    level = h.scene().CreateGameObject("Level");
    hand = h.scene().CreateGameObject("Hand");
    LevelManager::levelContent = level;
    SoundManager::OnEffect.Add([this](int id) { sounds.push_back(id); });
    LevelManager::OnGameOver = [this](bool success) {
      ends.push_back({success, LevelManager::isKilled});
    };
  }

  platform::GameObject* Build(const json& prefab, platform::GameObject* parent = nullptr) {
    auto tree = platform::PrefabBuilder::Build(prefab, "test prefab", [](const std::string& a) {
      return platform::AssetStore::Instance().BuildPrefab(a);
    });
    return h.scene().Attach(std::move(tree), parent);
  }

  // Frames of exactly one physics step each.
  void Step(int frames = 1) { h.RunFrames(frames); }

  // Latches the level end as an earlier reason would.
  void EndLevel() {
    LevelManager::GameOver(false, false);
    ends.clear();
  }

  // Objects named `name` directly under `parent` (the scene roots when null).
  int CountChildren(platform::GameObject* parent, const std::string& name) {
    int n = 0;
    if (parent) {
      for (auto& c : parent->children()) n += c->name() == name;
    } else {
      for (auto& r : h.scene().roots()) n += r->name() == name;
    }
    return n;
  }
};

}  // namespace objects_test
