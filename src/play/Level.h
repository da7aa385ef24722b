#pragma once

#include <string>
#include <vector>

#include "platform/assets/AssetReference.h"

// One record of the level table: what a level instantiates, plays and shows. Every field is
// authored data.
struct Level {
  // The whole level content (walls, floor, targets, enemies, protected objects, devices, stars),
  // instantiated beside the character at run start.
  platform::AssetReference levelPrefab;
  // The scripted run; its output tracks are bound by name.
  platform::AssetReference timeline;
  // The hint sword is the asset "Prefab_Sword/" + hintKey + ".prefab".
  std::string hintKey;
  // The background behind the level; empty for none.
  platform::AssetReference bg;
  // The episode the level belongs to.
  int episodeIdx = 0;
  // Targets of each kind, indexed by target kind value.
  std::vector<int> targetObjCount;
  // Failure tips (string keys); the failure screen cycles through them.
  std::vector<std::string> tips;
  // Tutorial overlays offered on the ready screen and on the failure screen.
  platform::AssetReference tutorial;
  platform::AssetReference tutorial_fail;

  // The address of this level's hint sword.
  std::string HintAddress() const { return "Prefab_Sword/" + hintKey + ".prefab"; }

  template <class V>
  void Reflect(V& v) {
    v.Field("levelPrefab", levelPrefab);
    v.Field("timeline", timeline);
    v.Field("hintKey", hintKey);
    v.Field("bg", bg);
    v.Field("episodeIdx", episodeIdx);
    v.Field("targetObjCount", targetObjCount);
    v.Field("tips", tips);
    v.Field("tutorial", tutorial);
    v.Field("tutorial_fail", tutorial_fail);
  }
};
