#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {

class Text;

// Keeps a Text showing the localised string of `key` (from `table`, or any table when empty)
// in the selected locale: when shown, whenever the locale changes, and when the key or the
// arguments are changed from code.
class LocalizedText : public Component {
 public:
  std::string table;
  std::string key;
  std::vector<std::string> arguments;
  // The text to fill; the object's own Text when empty.
  Ref<Text> text;

  void SetEntry(std::string entryKey);
  void SetArguments(std::vector<std::string> args);
  void RefreshString();

  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("table", table);
    v.Field("key", key);
    v.Field("arguments", arguments);
    v.Field("text", text);
  }

 private:
  ListenerId listener_ = 0;
};

}  // namespace platform
