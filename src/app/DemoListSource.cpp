/*
 * Feeds the RecyclingListView on the same object, building each row from its index alone; text and
 * colour are both overwritten, so nothing from a cell's earlier row remains.
 */
#include "app/DemoListSource.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/Text.h"

namespace app {

PLATFORM_REGISTER_COMPONENT(DemoListSource);

void DemoListSource::Start() {
  if (auto* list = gameObject().GetComponent<platform::RecyclingListView>()) {
    list->SetDataSource(this);
    list->JumpToBottom(jumpTo);
  }
}

void DemoListSource::SetCell(platform::GameObject& cell, int index) {
  // Index 3 gives "Row 4" with a star, since 3 % 3 is 0, and the blue tint of odd indices.
  if (auto* label = cell.FindChild("Label"))
    if (auto* text = label->GetComponent<platform::Text>())
      text->SetText("Row " + std::to_string(index + 1) +
                    (index % 3 == 0 ? " <color=#FF6000>★</color>" : ""));
  if (auto* image = cell.GetComponent<platform::Image>())
    image->color = index % 2 ? platform::Color{0.85f, 0.92f, 1, 1} : platform::Color{1, 1, 1, 1};
}

}  // namespace app
