#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace app {

// A 64-bit FNV-1a digest of how a run ended, for telling runs apart and for checking that the
// same stroke on the same level replays the same way. Numbers go in with four decimals: enough
// to tell runs apart, and one rounding away from tiny differences between builds.
class RunHash {
 public:
  void Add(std::string_view text);
  void Add(float value);
  void Add(int value);
  // World position and rotation.
  void Add(const platform::Transform& transform);
  // The object's name and pose and those of its active descendants, in child order. Virtual
  // cameras and the shape cues' marks are left out: they are there for the picture and decide
  // nothing.
  void AddTree(const platform::GameObject& root);

  // An object's name and world pose, as AddTree adds them.
  struct Pose {
    std::string name;
    float x = 0, y = 0, rotation = 0;
  };
  // What AddTree would add, read now and added later by Add(poses): reading the poses is cheap,
  // printing their numbers is not.
  static void CollectTree(const platform::GameObject& root, std::vector<Pose>& out);
  void Add(const std::vector<Pose>& poses);

  uint64_t value() const { return hash_; }
  // Sixteen lower-case hex digits.
  std::string_view hex();

 private:
  uint64_t hash_ = 14695981039346656037ull;
  char hex_[17] = {};
};

}  // namespace app
