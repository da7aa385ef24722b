#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}  // namespace platform

// The label beside an entry's picture: what the entry gives, one line per item key, in the
// selected language (refreshed when the language changes while shown).
class ShopRewardText : public platform::Component {
 public:
  // The catalogue entry described.
  std::string shopID;
  platform::Ref<platform::Text> rewardText;

  // The entry's contents as localised lines: gold and hint amounts, the win-motion, idle-motion
  // and (coloured) skin labels; other keys give an empty line. "no data" for an unknown id.
  static std::string GetShopRewardString(const std::string& shopID);

  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("shopID", shopID);
    v.Field("rewardText", rewardText);
  }

 private:
  void Refresh();
  platform::ListenerId localeListener_ = 0;
};
