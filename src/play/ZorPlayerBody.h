#pragma once

#include "play/ZorObject.h"

// The character's body collider: an enemy or an enemy weapon touching it kills the character.
class ZorPlayerBody : public ZorObject {
 public:
  void TriggerEnter(const platform::Collider2D& other) override;
};
