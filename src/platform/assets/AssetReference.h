#pragma once

#include <string>

namespace platform {

// An authored reference to an asset by address; empty when nothing is named.
class AssetReference {
 public:
  AssetReference() = default;
  explicit AssetReference(std::string address) : address_(std::move(address)) {}

  const std::string& address() const { return address_; }
  // True when an address is named (whether it exists is the store's business).
  bool RuntimeKeyIsValid() const { return !address_.empty(); }
  bool empty() const { return address_.empty(); }

  bool operator==(const AssetReference&) const = default;

 private:
  std::string address_;
};

}  // namespace platform
