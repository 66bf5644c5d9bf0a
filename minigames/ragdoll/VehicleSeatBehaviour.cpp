/*
 * Maps seat flags to their labels through one shared table, and moves a seat between free and
 * taken. The static lookups read that table, so a bit it doesn't list never shows up in their
 * results. Enabling a seat frees it quietly, while PutPassengerToSeat goes through
 * ToggleSeatAvailability, which stores the state, raises the static event and then pays. The
 * passenger is told and the label hidden after that.
 */
#include "minigames/ragdoll/VehicleSeatBehaviour.h"

#include "characters/tickets/CollectibleManager.h"
#include "engine/core/FieldVisitor.h"
#include "minigames/ragdoll/RagdollPassengerController.h"

namespace airport {

// Built on the first call and shared afterwards. Number 3, for example, becomes "SEAT 3" with the
// flag 1 << 3 = 8.
const std::vector<std::pair<std::string, VehicleSeatType>>& VehicleSeatBehaviour::NameTypePair() {
  static const std::vector<std::pair<std::string, VehicleSeatType>> table = [] {
    std::vector<std::pair<std::string, VehicleSeatType>> t;
    t.emplace_back("None", VehicleSeatType::None);
    for (int n = 1; n <= 24; ++n) {
      std::string label = "SEAT " + std::to_string(n);
      if (n == 19) label += ' ';
      t.emplace_back(std::move(label), static_cast<VehicleSeatType>(1 << n));
    }
    t.emplace_back("Near Window", VehicleSeatType::NearWindow);
    t.emplace_back("Near Corridor", VehicleSeatType::NearCorridor);
    t.emplace_back("TV Seat", VehicleSeatType::TVSeat);
    return t;
  }();
  return table;
}

// b & ~a leaves the bits of b that a lacks. With a = 2 | 8, asking for 8 leaves 0 and matches,
// while asking for 4 leaves 4 and fails.
bool VehicleSeatBehaviour::HasFlag(VehicleSeatType a, VehicleSeatType b) { return (b & ~a) == VehicleSeatType::None; }

std::vector<VehicleSeatType> VehicleSeatBehaviour::GetSeatFlags(VehicleSeatType vehicleSeatType) {
  std::vector<VehicleSeatType> flags;
  for (const auto& [label, flag] : NameTypePair())
    if (HasFlag(vehicleSeatType, flag)) flags.push_back(flag);
  return flags;
}

std::vector<VehicleSeatType> VehicleSeatBehaviour::GetAllPassengerFlags(
    const RagdollPassengerController& passengerController) {
  return GetSeatFlags(passengerController.RagdollPassengerSeatType);
}

// Features outrank seat numbers because their bits are higher: an ask of Three | NearWindow yields
// NearWindow. With no bits set the result stays None.
VehicleSeatType VehicleSeatBehaviour::GetPassengerFlag(const RagdollPassengerController& passengerController) {
  VehicleSeatType largest = VehicleSeatType::None;
  for (VehicleSeatType flag : GetAllPassengerFlags(passengerController))
    if (static_cast<std::int32_t>(flag) > static_cast<std::int32_t>(largest)) largest = flag;
  return largest;
}

std::string VehicleSeatBehaviour::GetFlagName(VehicleSeatType seatType) {
  for (const auto& [label, flag] : NameTypePair())
    if (flag == seatType) return label;
  return {};
}

void VehicleSeatBehaviour::VisitFields(engine::FieldVisitor& v) {
  Component::VisitFields(v);
  engine::Field(v, "_seatPoint", _seatPoint);
  engine::Field(v, "_missionStageType", _missionStageType);
  engine::Field(v, "seatType", seatType);
  engine::Field(v, "_seatBubble", _seatBubble);
}

void VehicleSeatBehaviour::OnEnable() {
  // Written directly instead of through ToggleSeatAvailability, so showing a seat starts no quota
  // check.
  _isSeatAvailable = true;
  if (engine::GameObject* bubble = _seatBubble.Get()) bubble->SetActive(true);
}

void VehicleSeatBehaviour::ToggleSeatAvailability(bool status) {
  _isSeatAvailable = status;
  // The new status is already stored here, so a listener that asks the seat gets the same answer
  // as the event.
  if (SeatStatusChangedPropagation.HasSubscribers()) SeatStatusChangedPropagation.Raise(this, status);
  if (!status)
    if (CollectibleManager* collect = CollectibleManager::Instance()) collect->OnTicketCollectedWithPlane();
}

bool VehicleSeatBehaviour::IsPassengerAvailableToSeat(VehicleSeatType vehicleSeatType) const {
  return HasFlag(seatType, vehicleSeatType);
}

void VehicleSeatBehaviour::PutPassengerToSeat(RagdollPassengerController& passenger) {
  ToggleSeatAvailability(false);
  engine::GameObject* point = _seatPoint.Get();
  // A seat without a seat point uses its own transform as the target.
  passenger.OnSeated(point != nullptr ? &point->GetTransform() : &GetTransform(),
                     IsPassengerAvailableToSeat(passenger.RagdollPassengerSeatType), nullptr);
  if (engine::GameObject* bubble = _seatBubble.Get()) bubble->SetActive(false);
}

}  // namespace airport
