#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// Names one listener of an Event so it can be removed again.
using ListenerId = uint64_t;

// A typed event: listeners are called in the order they were added. Adding or removing
// listeners while the event is being raised is safe: a listener removed during dispatch is not
// called afterwards, one added during dispatch is called from the next raise on.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  ListenerId Add(Listener listener) {
    const ListenerId id = nextId_++;
    entries_->push_back({id, std::make_shared<Listener>(std::move(listener))});
    return id;
  }
  void Remove(ListenerId id) {
    for (auto& e : *entries_)
      if (e.id == id) e.fn.reset();
    if (raising_ == 0) Compact();
  }
  void Clear() {
    for (auto& e : *entries_) e.fn.reset();
    if (raising_ == 0) Compact();
  }
  size_t count() const {
    size_t n = 0;
    for (auto& e : *entries_) n += e.fn != nullptr;
    return n;
  }
  bool empty() const { return count() == 0; }

  void Invoke(Args... args) {
    // Keep the entry list alive even if the event's owner is cleared by a listener.
    auto entries = entries_;
    ++raising_;
    const size_t n = entries->size();
    for (size_t i = 0; i < n; ++i) {
      std::shared_ptr<Listener> fn = (*entries)[i].fn;
      if (fn) (*fn)(args...);
    }
    --raising_;
    if (raising_ == 0) Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Entry {
    ListenerId id;
    std::shared_ptr<Listener> fn;
  };
  void Compact() {
    std::erase_if(*entries_, [](const Entry& e) { return !e.fn; });
  }

  std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
  ListenerId nextId_ = 1;
  int raising_ = 0;
};

}  // namespace platform
