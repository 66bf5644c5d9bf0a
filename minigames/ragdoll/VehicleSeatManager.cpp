/*
 * Gathers the seats below its object on awake and answers questions about them by filtering that
 * list anew on each call, so no count can go stale. While enabled it also listens to the seats'
 * static event. A change starts a delayed check, and if no seat is free when the delay ends,
 * VehicleFullPropagation is raised. A seat that has never been shown counts as taken, so it does
 * not hold back the full state.
 */
#include "minigames/ragdoll/VehicleSeatManager.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace airport {

void VehicleSeatManager::VisitFields(engine::FieldVisitor& v) {
  SingletonBehaviour::VisitFields(v);
  engine::Field(v, "_planeSeatBehaviours", _planeSeatBehaviours);
  engine::Field(v, "_busSeatBehaviours", _busSeatBehaviours);
}

void VehicleSeatManager::OnAwake() {
  // Cleared first so that a repeated awake does not list a seat twice.
  _vehicleSeatBehaviours.clear();
  for (VehicleSeatBehaviour* seat : GetGameObject().GetComponentsInChildren<VehicleSeatBehaviour>(true))
    _vehicleSeatBehaviours.emplace_back(*seat);
  if (_vehicleSeatBehaviours.empty()) GetWorld().GetLog().Error("VehicleSeatBehaviour not found!");
}

void VehicleSeatManager::OnEnable() {
  VehicleSeatBehaviour::SeatStatusChangedPropagation.Add(*this, &VehicleSeatManager::CheckVehicleQuota);
}

// The event is static and outlives this object, so the subscription made in OnEnable has to be
// undone here.
void VehicleSeatManager::OnDisable() {
  VehicleSeatBehaviour::SeatStatusChangedPropagation.Remove(*this, &VehicleSeatManager::CheckVehicleQuota);
}

std::vector<VehicleSeatBehaviour*> VehicleSeatManager::GetAvailableSeats() const {
  std::vector<VehicleSeatBehaviour*> seats;
  // Seats keep the order in which they were gathered, which decides what GetFirstAvailableSeat
  // returns. Handles that no longer resolve are skipped.
  for (const auto& handle : _vehicleSeatBehaviours)
    if (VehicleSeatBehaviour* seat = handle.Get(); seat != nullptr && seat->IsSeatAvailable()) seats.push_back(seat);
  return seats;
}

std::vector<VehicleSeatBehaviour*> VehicleSeatManager::GetFilledSeats() const {
  std::vector<VehicleSeatBehaviour*> seats;
  for (const auto& handle : _vehicleSeatBehaviours)
    if (VehicleSeatBehaviour* seat = handle.Get(); seat != nullptr && !seat->IsSeatAvailable()) seats.push_back(seat);
  return seats;
}

VehicleSeatBehaviour* VehicleSeatManager::GetFirstAvailableSeat() const {
  const std::vector<VehicleSeatBehaviour*> seats = GetAvailableSeats();
  return seats.empty() ? nullptr : seats.front();
}

// With no seats in the list this is true as well.
bool VehicleSeatManager::IsVehicleFull() const { return GetAvailableSeats().empty(); }

int VehicleSeatManager::GetNumberOfAvailableSeat() const { return static_cast<int>(GetAvailableSeats().size()); }

// Compares the whole flag value: a seat of Three | NearWindow is not found by asking for Three,
// though HasFlag would accept it.
VehicleSeatBehaviour* VehicleSeatManager::GetFirstAvailableSeatWithType(VehicleSeatType pSeatType) const {
  for (VehicleSeatBehaviour* seat : GetAvailableSeats())
    if (seat->seatType == pSeatType) return seat;
  return nullptr;
}

int VehicleSeatManager::GetNumberOfAvailableSeatWithType(VehicleSeatType pSeatType) const {
  const std::vector<VehicleSeatBehaviour*> seats = GetAvailableSeats();
  return static_cast<int>(
      std::count_if(seats.begin(), seats.end(), [pSeatType](const auto* seat) { return seat->seatType == pSeatType; }));
}

std::vector<VehicleSeatType> VehicleSeatManager::GetAvailableSeatTypes(
    const std::vector<VehicleSeatType>& passengerSeatTypes) const {
  const std::vector<VehicleSeatBehaviour*> seats = GetAvailableSeats();
  std::vector<VehicleSeatType> offered;
  // With one free seat of Three | NearWindow and an ask of {Three, TVSeat}, the result is {Three}:
  // NearWindow is offered but not asked, TVSeat asked but not offered. None counts as offered by
  // any free seat, so it is returned when it is in the ask.
  for (const auto& [label, flag] : VehicleSeatBehaviour::NameTypePair()) {
    const bool onOffer = std::any_of(seats.begin(), seats.end(), [flag = flag](const auto* seat) {
      return VehicleSeatBehaviour::HasFlag(seat->seatType, flag);
    });
    const bool asked =
        std::find(passengerSeatTypes.begin(), passengerSeatTypes.end(), flag) != passengerSeatTypes.end();
    if (onOffer && asked && std::find(offered.begin(), offered.end(), flag) == offered.end()) offered.push_back(flag);
  }
  return offered;
}

// Going through the toggle raises the seat event for each resolved seat, so an enabled manager
// starts a quota check for each of them too.
void VehicleSeatManager::ResetSeats() {
  for (const auto& handle : _planeSeatBehaviours)
    if (VehicleSeatBehaviour* seat = handle.Get()) seat->ToggleSeatAvailability(false);
  for (const auto& handle : _busSeatBehaviours)
    if (VehicleSeatBehaviour* seat = handle.Get()) seat->ToggleSeatAvailability(false);
}

// The seat and the manager are held by handles because either may be gone when the delayed call
// runs.
void VehicleSeatManager::CheckVehicleQuota(VehicleSeatBehaviour* seat, bool /*status*/) {
  const engine::Handle<VehicleSeatBehaviour> changed =
      seat != nullptr ? engine::Handle<VehicleSeatBehaviour>(*seat) : engine::Handle<VehicleSeatBehaviour>();
  const engine::Handle<VehicleSeatManager> self(*this);
  engine::TweenSystem::Of(GetWorld()).DelayedCall(1.0f, [self, changed] {
    VehicleSeatManager* manager = self.Get();
    // Fullness is judged after the delay, not at the change, so a seat freed in the meantime keeps
    // the event from being raised.
    if (manager == nullptr || !manager->IsVehicleFull()) return;
    const auto& seats = manager->_vehicleSeatBehaviours;
    // A change of a seat outside this manager's list is ignored.
    if (std::find(seats.begin(), seats.end(), changed) == seats.end()) return;
    if (VehicleFullPropagation.HasSubscribers()) VehicleFullPropagation.Raise();
  });
}

}  // namespace airport
