#pragma once

// Layer schema/ of the game: app -> screens -> flow -> play -> economy -> services -> profile ->
// schema -> platform. It uses only the folders below it (platform)
// and never profile, services, economy, play, flow, screens, app; the build holds this order.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "schema/ShopData.h"

// The shop catalogue ("shoplist" in the asset store): every entry in designer order, which is
// also the order the screens list them in.
class ShopDataList {
 public:
  std::vector<ShopData> shopDatas;

  // The first entry whose Id equals `shopId` exactly, or nullptr.
  const ShopData* FindShopData(std::string_view shopId) const;

  // Reads the catalogue JSON ({"shopDatas": [ … ]}). Throws platform::LoadError naming `file`
  // and the place of the fault (unknown fields, wrong types, fewer values than keys).
  static std::shared_ptr<ShopDataList> FromJson(const nlohmann::json& json,
                                                const std::string& file);

  template <class V>
  void Reflect(V& v) {
    v.Field("shopDatas", shopDatas);
  }
};
