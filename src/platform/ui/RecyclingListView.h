#pragma once

#include <vector>

#include "platform/assets/AssetReference.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/IRecyclingListDataSource.h"

namespace platform {

class RectTransform;

// A vertically scrolling list that keeps only the cells in view: item 0 is at the top, each
// cell is `cellHeight` canvas units high with `spacing` between cells, and cells leaving the
// view are reused for the items coming in (the data source fills them). Cells are copies of
// `cellTemplate` (an object of the prefab, kept inactive) or of the prefab `cellPrefab`. The
// list builds its cells on the first frame after it has a data source, then raises `onBuilt`.
// Dragging scrolls it.
class RecyclingListView : public Component,
                          public IBeginDragHandler,
                          public IDragHandler,
                          public IEndDragHandler {
 public:
  Ref<GameObject> cellTemplate;
  AssetReference cellPrefab;
  float cellHeight = 200.0f;
  float spacing = 0.0f;

  // The data source must outlive the list or be a component (which the list watches).
  void SetDataSource(IRecyclingListDataSource* source);
  // Asks the data source again for its count and refills every cell.
  void ReloadData();
  bool isBuilt() const { return built_; }
  Event<> onBuilt;

  // Scrolls so that cell `index` sits at the bottom of the view (after the build if not built).
  void JumpToBottom(int index);
  // Canvas units the content is scrolled down from the top, 0 … maxScroll().
  float scrollPosition() const { return scroll_; }
  void SetScrollPosition(float position);
  float maxScroll() const;
  int itemCount() const { return count_; }
  // The cell showing `index`, or nullptr when it is out of view.
  GameObject* CellForIndex(int index) const;
  RectTransform* content() const;

  void LateUpdate() override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("cellTemplate", cellTemplate);
    v.Field("cellPrefab", cellPrefab);
    v.Field("cellHeight", cellHeight);
    v.Field("spacing", spacing);
  }

 private:
  struct Cell {
    Ref<GameObject> object;
    int index = -1;
  };
  IRecyclingListDataSource* source() const;
  void Build();
  void Refresh(bool force);
  float viewHeight() const;
  GameObject* MakeCell(GameObject& parent);

  IRecyclingListDataSource* source_ = nullptr;
  Ref<Component> sourceOwner_;
  bool sourceIsComponent_ = false;
  Ref<GameObject> content_;
  std::vector<Cell> cells_;
  int count_ = 0;
  float scroll_ = 0;
  bool built_ = false;
  int pendingJump_ = -1;
};

}  // namespace platform
