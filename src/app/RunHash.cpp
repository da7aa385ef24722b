#include "app/RunHash.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "play/ShapeCues.h"

namespace app {

void RunHash::Add(std::string_view text) {
  for (unsigned char c : text) hash_ = (hash_ ^ c) * 1099511628211ull;
  hash_ = (hash_ ^ 0xFFu) * 1099511628211ull;  // a separator, so "ab"+"c" differs from "a"+"bc"
}

void RunHash::Add(float value) {
  // Adding 0 turns −0 into +0: both print alike. The text is printf's "%.4f" cut to 31
  // characters, as it always was (to_chars with a precision prints as printf does in the C
  // locale, without printf's cost; any float fits the buffer).
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(value) + 0.0,
                                 std::chars_format::fixed, 4)
                       .ptr;
  const std::string_view printed(text, std::min<size_t>(static_cast<size_t>(end - text), 31));
  if (printed == "-0.0000")
    Add(std::string_view("0.0000"));
  else
    Add(printed);
}

void RunHash::Add(int value) { Add(std::string_view(std::to_string(value))); }

void RunHash::Add(const platform::Transform& transform) {
  const auto p = transform.position();
  Add(p.x);
  Add(p.y);
  Add(transform.rotation());
}

void RunHash::AddTree(const platform::GameObject& root) {
  std::vector<Pose> poses;
  CollectTree(root, poses);
  Add(poses);
}

void RunHash::CollectTree(const platform::GameObject& root, std::vector<Pose>& out) {
  if (!root.activeInHierarchy() || root.IsDestroying()) return;
  if (root.GetComponent<platform::VirtualCamera>()) return;
  // The shape cues are a picture over the level, on for some players only: a run hashes alike
  // with them on and off, so a record replays to its hash whatever the replaying player chose.
  if (root.name() == ShapeCues::kMarkName) return;
  const auto p = root.transform().position();
  out.push_back({root.name(), p.x, p.y, root.transform().rotation()});
  for (const auto& child : root.children()) CollectTree(*child, out);
}

void RunHash::Add(const std::vector<Pose>& poses) {
  for (const Pose& pose : poses) {
    Add(pose.name);
    Add(pose.x);
    Add(pose.y);
    Add(pose.rotation);
  }
}

std::string_view RunHash::hex() {
  std::snprintf(hex_, sizeof hex_, "%016llx", static_cast<unsigned long long>(hash_));
  return hex_;
}

}  // namespace app
