/*
 * Scrolls a long vertical list with a small pool of cells that are refilled as they pass out of
 * view. LateUpdate calls Build until a data source exists; Build makes the content object and the
 * pool, and Refresh then clamps the scroll, places the cells and asks the source to fill those
 * whose index changed. Dragging, jumping and direct scrolling all end in Refresh, and ReloadData
 * goes back through Build.
 */
#include "platform/ui/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/AssetStore.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

PLATFORM_REGISTER_COMPONENT(RecyclingListView);

void RecyclingListView::SetDataSource(IRecyclingListDataSource* source) {
  source_ = source;
  auto* owner = dynamic_cast<Component*>(source);
  sourceOwner_ = owner;
  sourceIsComponent_ = owner != nullptr;
  if (built_) ReloadData();
}

IRecyclingListDataSource* RecyclingListView::source() const {
  // Once a source component is gone its Ref tests empty, while source_ would still hold the old
  // address.
  if (sourceIsComponent_ && !sourceOwner_) return nullptr;
  return source_;
}

RectTransform* RecyclingListView::content() const {
  return content_ ? content_->GetComponent<RectTransform>() : nullptr;
}

float RecyclingListView::viewHeight() const {
  auto* rt = gameObject().GetComponent<RectTransform>();
  return rt ? rt->rect().height : 0;
}

float RecyclingListView::maxScroll() const {
  // Ten cells of 200 with spacing 10 take 2090, as no gap follows the last; a view of 800 leaves
  // 1290 to scroll.
  const float total = count_ * (cellHeight + spacing) - (count_ > 0 ? spacing : 0);
  return std::max(0.0f, total - viewHeight());
}

GameObject* RecyclingListView::MakeCell(GameObject& parent) {
  Scene* scene = gameObject().scene();
  if (!scene) return nullptr;
  GameObject* cell = nullptr;
  try {
    if (cellTemplate)
      cell = scene->Instantiate(*cellTemplate, &parent);
    else if (!cellPrefab.empty())
      cell = AssetStore::Instance().Instantiate(cellPrefab.address(), &parent);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("list cell: ") + e.what());
  }
  if (cell) cell->SetActive(true);
  return cell;
}

void RecyclingListView::Build() {
  IRecyclingListDataSource* src = source();
  if (!src) return;
  if (cellTemplate) cellTemplate->SetActive(false);
  if (!content_) {
    Scene* scene = gameObject().scene();
    GameObject* content = scene->CreateGameObject("Content", &gameObject());
    auto* rt = content->AddComponent<RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    content_ = content;
  }
  count_ = std::max(0, src->GetItemCount());
  // One cell more than fits covers a partly scrolled row: view 800 and step 210 give 4 + 1 = 5.
  // The pool only grows, and Refresh hides spare cells.
  const int pool =
      std::min(count_, static_cast<int>(std::ceil(viewHeight() / (cellHeight + spacing))) + 1);
  while (static_cast<int>(cells_.size()) < pool) {
    GameObject* cell = MakeCell(*content_);
    if (!cell) break;
    if (!cell->GetComponent<RectTransform>()) cell->AddComponent<RectTransform>();
    cells_.push_back({cell, -1});
  }
  // Set before Refresh and onBuilt so that a handler calling JumpToBottom scrolls at once instead
  // of queueing.
  built_ = true;
  Refresh(true);
  onBuilt.Invoke();
  if (pendingJump_ >= 0) {
    const int jump = pendingJump_;
    pendingJump_ = -1;
    JumpToBottom(jump);
  }
}

void RecyclingListView::ReloadData() {
  if (!built_) return;
  IRecyclingListDataSource* src = source();
  count_ = src ? std::max(0, src->GetItemCount()) : 0;
  built_ = false;
  Build();
}

void RecyclingListView::Refresh(bool force) {
  RectTransform* crt = content();
  if (!crt) return;
  scroll_ = std::clamp(scroll_, 0.0f, maxScroll());
  const float step = cellHeight + spacing;
  crt->sizeDelta = {0, count_ * step};
  crt->SetAnchoredPosition({0, scroll_});
  const int first = step > 0 ? static_cast<int>(std::floor(scroll_ / step)) : 0;
  IRecyclingListDataSource* src = source();
  for (size_t i = 0; i < cells_.size(); ++i) {
    GameObject* cell = cells_[i].object.get();
    if (!cell) continue;
    // Each slot keeps the index congruent to it, so scrolling reuses one cell per step.
    const int slots = static_cast<int>(cells_.size());
    // With 5 slots and first 7, slots 2, 3, 4, 0, 1 show items 7 to 11; at first 8 only slot 2
    // changes, from 7 to 12. Adding slots before the second remainder turns a negative one
    // positive.
    int index = first + ((static_cast<int>(i) - first) % slots + slots) % slots;
    if (index >= count_) {
      cell->SetActive(false);
      // Forgetting the index hides the cell from CellForIndex and forces a refill when it comes
      // back.
      cells_[i].index = -1;
      continue;
    }
    cell->SetActive(true);
    auto* rt = cell->GetComponent<RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, cellHeight};
    rt->SetAnchoredPosition({0, -index * step});
    if ((force || cells_[i].index != index) && src) {
      cells_[i].index = index;
      src->SetCell(*cell, index);
    }
  }
  // The sizes above were written straight to the fields, so one pass here lays out the cells and
  // their descendants.
  crt->ApplyLayout();
}

void RecyclingListView::JumpToBottom(int index) {
  if (!built_) {
    pendingJump_ = index;
    return;
  }
  const float step = cellHeight + spacing;
  // Item 3 at step 210 and spacing 10 ends at 830, so a view of 800 scrolls to 30; Refresh raises
  // negative results to 0.
  const float bottom = (index + 1) * step - spacing;
  SetScrollPosition(bottom - viewHeight());
}

void RecyclingListView::SetScrollPosition(float position) {
  scroll_ = position;
  Refresh(false);
}

GameObject* RecyclingListView::CellForIndex(int index) const {
  for (auto& c : cells_)
    if (c.index == index && c.object) return c.object.get();
  return nullptr;
}

void RecyclingListView::LateUpdate() {
  if (!built_) {
    Build();
    return;
  }
  if (!source()) return;
  Refresh(false);
}

void RecyclingListView::OnBeginDrag(PointerEventData&) {}

void RecyclingListView::OnDrag(PointerEventData& e) {
  auto* rt = gameObject().GetComponent<RectTransform>();
  Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  if (!rt || !canvas) return;
  Vector2 a, b;
  const Camera* cam = canvas->rootCanvas()->camera();
  // Both the current and the previous pointer positions are converted before subtracting, so the
  // scroll is in the list's local units and not in pixels.
  if (!RectTransform::ScreenPointToLocalPointInRectangle(*rt, e.position, cam, a) ||
      !RectTransform::ScreenPointToLocalPointInRectangle(*rt, e.position - e.delta, cam, b))
    return;
  SetScrollPosition(scroll_ + (a.y - b.y));
}

void RecyclingListView::OnEndDrag(PointerEventData&) {}

}  // namespace platform
