// A list of numbered slots, each free or taken: base of standing areas, waiting areas and queues.
#pragma once

#include <optional>
#include <vector>

#include "airport/stages/IndexVector3Pair.h"
#include "engine/core/Component.h"

namespace airport {

/// Slot flags change only through ToggleAvailability. Out-of-range indices are ignored (set) and
/// read as taken (get), so a stale slot record never breaks a place.
class Place : public engine::Component {
 public:
  /// The number of slots: set in content for a queue, computed when an area is created.
  int Capacity = 0;

  [[nodiscard]] bool IsThereAvailablePlace() const;
  [[nodiscard]] bool IsThereAnyPassenger() const;
  /// `status` true = free.
  void ToggleAvailability(int index, bool status);
  [[nodiscard]] bool IsIndexAvailable(int index) const;
  /// The slot a passenger is handed next, or none.
  [[nodiscard]] virtual std::optional<IndexVector3Pair> GetFirstAvailableIndex() const = 0;

  [[nodiscard]] const std::vector<bool>& AvailabilityList() const { return _availabilityList; }

 protected:
  Place() = default;
  Place(const Place&) = default;

  std::vector<bool> _availabilityList;
};

}  // namespace airport
