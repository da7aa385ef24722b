#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/assets/LoadError.h"

namespace platform {

class GameObject;

// Where a prefab is being read (for messages) and the object references still to resolve once
// the whole tree exists.
class FieldLoadContext {
 public:
  FieldLoadContext(std::string file, GameObject* root) : file_(std::move(file)), root_(root) {}

  const std::string& file() const { return file_; }
  GameObject* root() const { return root_; }
  void setRoot(GameObject* root) { root_ = root; }

  // The JSON pointer of the value being read, e.g. "/children/0/components/1/speed".
  const std::string& where() const { return where_; }
  void Push(const std::string& key) { stack_.push_back(where_.size()); where_ += "/" + key; }
  void Pop() {
    where_.resize(stack_.back());
    stack_.pop_back();
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw LoadError(file_ + ": " + (where_.empty() ? std::string("/") : where_) + ": " + what);
  }

  // Resolvers run after the tree is built; each may call Fail.
  void Defer(std::function<void()> resolve) { deferred_.push_back(std::move(resolve)); }
  void ResolveDeferred() {
    auto pending = std::move(deferred_);
    deferred_.clear();
    for (auto& r : pending) r();
  }

 private:
  std::string file_;
  GameObject* root_;
  std::string where_;
  std::vector<size_t> stack_;
  std::vector<std::function<void()>> deferred_;
};

}  // namespace platform
