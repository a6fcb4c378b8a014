#include "platform/engine/DrawList.h"

namespace eng {

const DrawItem* DrawList::Find(const std::string& name) const {
  for (const auto& item : items)
    if (item.name == name) return &item;
  return nullptr;
}

std::vector<const DrawItem*> DrawList::OfKind(DrawKind kind) const {
  std::vector<const DrawItem*> out;
  for (const auto& item : items)
    if (item.kind == kind) out.push_back(&item);
  return out;
}

}  // namespace eng
