/*
 * Loads the shop catalogue from JSON and finds entries by id; a static initializer registers
 * FromJson with the asset store as the loader for ShopDataList.
 */
#include "schema/ShopDataList.h"

#include "platform/assets/AssetStore.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/assets/FieldLoadContext.h"

namespace {

[[maybe_unused]] const bool registered =
    platform::AssetStore::RegisterLoader<ShopDataList>(&ShopDataList::FromJson);

}  // namespace

const ShopData* ShopDataList::FindShopData(std::string_view shopId) const {
  // The result points into shopDatas, so it is valid only while this list lives unchanged.
  for (const auto& data : shopDatas)
    if (data.Id == shopId) return &data;
  return nullptr;
}

std::shared_ptr<ShopDataList> ShopDataList::FromJson(const nlohmann::json& json,
                                                     const std::string& file) {
  platform::FieldLoadContext ctx(file, nullptr);
  auto list = std::make_shared<ShopDataList>();
  platform::reflection::ReadValue(json, *list, ctx);
  for (size_t i = 0; i < list->shopDatas.size(); ++i) {
    const auto& data = list->shopDatas[i];
    // The payout reads one value per key; a shorter value list would read past its end.
    if (data.item_value.size() < data.item_key.size()) {
      // The field name and index locate the faulty entry in the error, with index 3 meaning the
      // fourth.
      ctx.Push("shopDatas");
      ctx.Push(std::to_string(i));
      ctx.Fail("entry '" + data.Id + "' has fewer item_value than item_key elements");
    }
  }
  return list;
}
