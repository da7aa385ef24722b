#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace platform {

// Picks one of several items with probability weight ÷ sum of weights. Seeded, so a run can be
// repeated.
template <class T>
class WeightedRandom {
 public:
  explicit WeightedRandom(uint64_t seed = std::random_device{}()) : engine_(seed) {}

  // Items with a weight of 0 or less are never picked.
  void Add(T item, double weight) {
    if (weight <= 0) return;
    items_.push_back(std::move(item));
    total_ += weight;
    cumulative_.push_back(total_);
  }
  void Clear() {
    items_.clear();
    cumulative_.clear();
    total_ = 0;
  }
  bool empty() const { return items_.empty(); }
  size_t size() const { return items_.size(); }
  double totalWeight() const { return total_; }
  const std::vector<T>& items() const { return items_; }

  // The picked item; the list must not be empty.
  const T& Next() {
    std::uniform_real_distribution<double> dist(0.0, total_);
    const double r = dist(engine_);
    for (size_t i = 0; i < cumulative_.size(); ++i)
      if (r < cumulative_[i]) return items_[i];
    return items_.back();
  }

 private:
  std::mt19937_64 engine_;
  std::vector<T> items_;
  std::vector<double> cumulative_;
  double total_ = 0;
};

}  // namespace platform
