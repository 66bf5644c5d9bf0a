/*
 * Answers free-or-taken questions by searching the flag list, where true means free; an empty list
 * has neither a free slot nor a passenger.
 */
#include "airport/stages/Place.h"

#include <algorithm>

namespace airport {

bool Place::IsThereAvailablePlace() const {
  return std::find(_availabilityList.begin(), _availabilityList.end(), true) != _availabilityList.end();
}

bool Place::IsThereAnyPassenger() const {
  return std::find(_availabilityList.begin(), _availabilityList.end(), false) != _availabilityList.end();
}

void Place::ToggleAvailability(int index, bool status) {
  // The sign is tested before the cast, which would turn a negative index into a huge one.
  if (index < 0 || static_cast<std::size_t>(index) >= _availabilityList.size()) return;
  _availabilityList[static_cast<std::size_t>(index)] = status;
}

bool Place::IsIndexAvailable(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= _availabilityList.size()) return false;
  return _availabilityList[static_cast<std::size_t>(index)];
}

}  // namespace airport
