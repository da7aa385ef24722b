/*
 * Gives level objects their shared contact entry points and helpers. The physics callbacks pass
 * contacts on to CollsionEnter and TriggerEnter, which subclasses override, except in preview,
 * where contacts are ignored.
 */
#include "play/ZorObject.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/assets/AssetStore.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider2D.h"
#include "play/LevelManager.h"
#include "play/ZorTags.h"

using platform::GameObject;
using platform::Vector2;

void ZorObject::OnCollisionEnter2D(const platform::Collision2D& collision) {
  if (!LevelManager::isPreview) CollsionEnter(collision);
}

void ZorObject::OnTriggerEnter2D(const platform::Collider2D& other) {
  if (!LevelManager::isPreview) TriggerEnter(other);
}

Vector2 ZorObject::rotateVector2(Vector2 vec, float angle) {
  // The constants are the single-precision degree and pi values the level data was tuned with.
  const float a = (std::atan2(vec.y, vec.x) * 57.295776f + angle) * 3.1415927f / 180.0f;
  // Only the direction of vec counts, not its length: (1,0) and (3,0) turned by 90 both give about
  // (0,1).
  return Vector2(std::cos(a), std::sin(a)).normalized();
}

bool ZorObject::HasTag(const platform::Collider2D& other, std::initializer_list<const char*> tags) {
  const GameObject& object = other.gameObject();
  for (const char* tag : tags)
    if (object.CompareTag(tag)) return true;
  return false;
}

void ZorObject::SpawnEffect(const platform::AssetReference& particle, GameObject& object) {
  if (particle.empty()) return;
  try {
    GameObject* effect =
        platform::AssetStore::Instance().Instantiate(particle.address(), object.parent());
    if (effect) effect->transform().setPosition(object.transform().position());
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("effect '") + particle.address() +
                              "' could not be spawned: " + e.what());
  }
}

void ZorObject::ReleaseToLevel(GameObject& object) {
  object.SetParent(LevelManager::levelContent.get(), true);
}

void ZorObject::MakeIgnored(GameObject& object) {
  object.setTag(ZorTags::EnemyIgnore);
  // The tag changes in any case; a negative index means the layer name is unknown, and the object
  // then keeps its layer.
  if (const int layer = platform::Layers::NameToLayer(ZorTags::EnemyIgnore); layer >= 0)
    object.setLayer(layer);
}
