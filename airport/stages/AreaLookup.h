// The lookup both area managers share: the earliest activated area with a free slot wins.
#pragma once

#include <optional>
#include <vector>

#include "airport/stages/IndexVector3Pair.h"
#include "engine/core/Handle.h"

namespace airport::detail {

template <class Area>
Area* FirstAreaWithRoom(const std::vector<engine::Handle<Area>>& areas) {
  for (const auto& handle : areas) {
    Area* area = handle.Get();
    if (area != nullptr && area->IsActivated && area->IsThereAvailablePlace()) return area;
  }
  return nullptr;
}

/// `availableArea` is written only on success.
template <class Area>
std::optional<IndexVector3Pair> FirstPlaceInAreas(const std::vector<engine::Handle<Area>>& areas,
                                                  Area*& availableArea) {
  Area* area = FirstAreaWithRoom(areas);
  if (area == nullptr) return std::nullopt;
  availableArea = area;
  return area->GetFirstAvailableIndex();
}

template <class Area>
bool AnyAreaWithPassenger(const std::vector<engine::Handle<Area>>& areas) {
  for (const auto& handle : areas) {
    Area* area = handle.Get();
    if (area != nullptr && area->IsActivated && area->IsThereAnyPassenger()) return true;
  }
  return false;
}

}  // namespace airport::detail
