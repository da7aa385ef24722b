#pragma once

// The collider tags (and the layer names "Weapon" and "EnemyIgnore") the contact rules of the
// level objects are keyed on.
namespace ZorTags {
inline constexpr const char* Weapon = "Weapon";
inline constexpr const char* Weapon_s = "Weapon_s";
inline constexpr const char* Enemy = "Enemy";
inline constexpr const char* Enemy_s = "Enemy_s";
inline constexpr const char* Wall = "Wall";
inline constexpr const char* Shield = "Shield";
inline constexpr const char* EnemyIgnore = "EnemyIgnore";
inline constexpr const char* WeaponSlot = "WeaponSlot";
}  // namespace ZorTags
