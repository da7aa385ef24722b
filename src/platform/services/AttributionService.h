#pragma once

#include <memory>
#include <string>

namespace platform {

// One paid advertisement impression for the attribution service.
struct AdRevenue {
  std::string adPlatform;
  // ISO 4217 code of the currency the revenue is in.
  std::string currency;
  // Revenue in whole currency units.
  double revenue = 0;
  std::string networkName;
};

// The attribution SDK: ad revenue reports, fire-and-forget.
class AttributionService {
 public:
  virtual ~AttributionService() = default;
  virtual void ReportAdRevenue(const AdRevenue& revenue) = 0;

  // The installed service (the desktop one unless another was installed).
  static AttributionService& Current();
  // Installs a service (nullptr brings back the desktop one).
  static void SetCurrent(std::unique_ptr<AttributionService> service);
};

}  // namespace platform
