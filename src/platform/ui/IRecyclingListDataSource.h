#pragma once

namespace platform {

class GameObject;

// What a RecyclingListView asks of the code that owns the data: how many items there are, and
// to show item `index` in a cell (called whenever a cell comes into view for an index).
class IRecyclingListDataSource {
 public:
  virtual ~IRecyclingListDataSource() = default;
  virtual int GetItemCount() = 0;
  virtual void SetCell(GameObject& cell, int index) = 0;
};

}  // namespace platform
