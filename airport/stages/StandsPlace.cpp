/*
 * Turns the placed stands into numbered slots and finds the first free one. Awake must sort before
 * slots are handed out, because a slot's number is its stand's index.
 */
#include "airport/stages/StandsPlace.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"

namespace airport {

void StandsPlace::Awake() {
  Capacity = static_cast<int>(_stands.size());
  _availabilityList.assign(_stands.size(), true);
  // Sitting is 0 and Standing 1, so Standing A, Sitting B, Standing C becomes B, A, C.
  std::stable_sort(_stands.begin(), _stands.end(), [](const auto& a, const auto& b) {
    // A stand lost from the content sorts last; its slot is never handed out.
    const int ta = a ? static_cast<int>(a->GetStandingType()) : 2;
    const int tb = b ? static_cast<int>(b->GetStandingType()) : 2;
    return ta < tb;
  });
}

std::optional<IndexVector3Pair> StandsPlace::GetFirstAvailableIndex() const {
  // Both sizes bound the loop, since SetStands can change one list without the other.
  for (std::size_t i = 0; i < _availabilityList.size() && i < _stands.size(); ++i) {
    if (!_availabilityList[i]) continue;
    StandingBehaviour* stand = _stands[i].Get();
    if (stand == nullptr) continue;
    return IndexVector3Pair(static_cast<int>(i), stand->StandingPoint(), &stand->GetTransform());
  }
  return std::nullopt;
}

void StandsPlace::VisitFields(engine::FieldVisitor& v) {
  Place::VisitFields(v);
  engine::Field(v, "_stands", _stands);
  engine::Field(v, "IsActivated", IsActivated);
}

}  // namespace airport
