#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/IRecyclingListDataSource.h"

namespace app {

// Fills the demo scene's recycling list: `count` rows labelled "Row N" in the child "Label",
// with alternating colours on the cell's image, and brings row `jumpTo` to the bottom once built.
class DemoListSource : public platform::Component, public platform::IRecyclingListDataSource {
 public:
  int count = 30;
  int jumpTo = 0;

  int GetItemCount() override { return count; }
  void SetCell(platform::GameObject& cell, int index) override;
  void Start() override;

  template <class V>
  void Reflect(V& v) {
    platform::Component::Reflect(v);
    v.Field("count", count);
    v.Field("jumpTo", jumpTo);
  }
};

}  // namespace app
