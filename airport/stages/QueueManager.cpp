/*
 * Runs a line of slots that passengers join at the back and leave from the front. TryEnqueue fills
 * the last slot and sends the passenger walking; on arrival the slot becomes Occupied and
 * OrderQueue moves members up into gaps ahead of them. TryDequeue frees the front and reorders at
 * once, while a routine repeats the ordering every second to catch members lost or arrived in
 * between. Awake must have built the slots before any of this.
 */
#include "airport/stages/QueueManager.h"

#include "airport/stages/LinePointHandler.h"
#include "characters/passengers/PassengerController.h"
#include "characters/passengers/PassengerMovementController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "foundation/routines/CoroutineController.h"

namespace airport {

// Copies only the base and the routine switch; the copy's own Awake sets up its slots, point
// handler link and routine key.
QueueManager::QueueManager(const QueueManager& other)
    : Place(other), _shouldCheckQueueOrderRoutineContinue(other._shouldCheckQueueOrderRoutineContinue) {}

void QueueManager::Awake() {
  // The GUID gives each queue its own key; a shared one would make Start see another queue's
  // routine as running and skip its own.
  _checkQueueOrderRoutineKey = "_checkQueueOrderRoutineKey" + GetWorld().NewGuid();
  Initialize();
  _availabilityList.assign(static_cast<std::size_t>(Capacity > 0 ? Capacity : 0), true);
  _queuePlaceInformations.clear();
  for (int i = 0; i < Capacity; ++i) _queuePlaceInformations.emplace_back(i, true, nullptr);
  if (Capacity < 1)
    engine::Debug::LogError("QueueManager '" + GetGameObject().Name() + "': Capacity must be at least 1");
}

void QueueManager::Start() {
  if (!CoroutineController::IsCoroutineRunning(_checkQueueOrderRoutineKey))
    CoroutineController::StartCoroutine(CheckQueueOrderRoutine(this), _checkQueueOrderRoutineKey);
}

void QueueManager::Initialize() {
  _linePointHandler = GetGameObject().GetComponent<LinePointHandler>();
  if (_linePointHandler == nullptr) {
    engine::Debug::LogError("QueueManager '" + GetGameObject().Name() + "': no LinePointHandler on the object");
    return;
  }
  _linePointHandler->Initialize(Capacity);
}

// Holds a handle instead of the queue itself and resolves it again after every wait, so the
// routine ends once the queue is gone.
engine::Routine QueueManager::CheckQueueOrderRoutine(engine::Handle<QueueManager> self) {
  while (QueueManager* queue = self.Get()) {
    if (!queue->_shouldCheckQueueOrderRoutineContinue) co_return;
    queue->OrderQueue();
    co_yield engine::WaitForSeconds(1.0);
  }
}

// Only the last slot is tested, so a gap further forward does not help while the back is taken.
bool QueueManager::TryEnqueue(PassengerController* passenger) {
  if (passenger == nullptr || !IsLastIndexAvailable()) return false;
  QueuePlaceInformation& back = _queuePlaceInformations.back();
  back.FillPlace(passenger);
  WalkMemberTo(back, true);
  return true;
}

// The callback captures the slot's index and a copy of its member, not a reference to the slot,
// because by arrival the slot may hold someone else.
void QueueManager::WalkMemberTo(QueuePlaceInformation& slot, bool compactOnArrival) {
  PassengerController* member = slot.Member.GetInAnyLife();
  if (member == nullptr) return;
  auto* movement = member->GetPassengerMovementController();
  if (movement == nullptr) return;
  const int index = slot.Index;
  engine::Handle<QueueManager> self = this;
  const TakenPassenger walker = slot.Member;
  movement->MoveToPointWithCallback(GetWorldPointOfIndex(index), [self, walker, index, compactOnArrival] {
    QueueManager* queue = self.Get();
    if (queue == nullptr) return;
    QueuePlaceInformation* arrived = queue->GetQueuePlaceInformation(index);
    // The slot may have been given up meanwhile (the member was pooled and came back).
    if (arrived == nullptr || arrived->Member != walker) return;
    arrived->SetState(QueuePlaceState::Occupied);
    // Asked for only by a newcomer's walk; a member moved up by OrderQueue waits for a later
    // ordering to advance again.
    if (compactOnArrival) queue->OrderQueue();
  });
}

bool QueueManager::IsLost(const QueuePlaceInformation& slot) {
  if (slot.IsIndexAvailable) return false;
  return slot.Member.Get() == nullptr;
}

// A back slot whose member is gone counts as free, so a newcomer need not wait for
// ReleaseLostMembers.
bool QueueManager::IsLastIndexAvailable() const {
  if (_queuePlaceInformations.empty()) return false;
  const QueuePlaceInformation& back = _queuePlaceInformations.back();
  return (back.IsIndexAvailable && back.CurrentState == QueuePlaceState::Empty) || IsLost(back);
}

// Being taken is not enough: the state must also be Occupied, which WalkMemberTo sets on arrival.
bool QueueManager::IsFirstIndexOccupied() const {
  if (_queuePlaceInformations.empty()) return false;
  const QueuePlaceInformation& front = _queuePlaceInformations.front();
  return !front.IsIndexAvailable && front.CurrentState == QueuePlaceState::Occupied && !IsLost(front);
}

// On false, `passenger` keeps the caller's value.
bool QueueManager::TryGetFrontOfQueueMember(PassengerController*& passenger) const {
  if (!IsFirstIndexOccupied()) return false;
  PassengerController* member = _queuePlaceInformations.front().Member.Get();
  if (member == nullptr) return false;
  passenger = member;
  return true;
}

bool QueueManager::TryDequeue() {
  if (!IsFirstIndexOccupied()) return false;
  _queuePlaceInformations.front().FreePlace();
  OrderQueue();
  return true;
}

std::optional<IndexVector3Pair> QueueManager::GetFirstAvailableIndex() const {
  for (std::size_t i = 0; i < _availabilityList.size(); ++i) {
    if (_availabilityList[i])
      return IndexVector3Pair(static_cast<int>(i), GetWorldPointOfIndex(static_cast<int>(i)), nullptr);
  }
  return std::nullopt;
}

int QueueManager::GetCurrentQueueMemberCount() const {
  int count = 0;
  for (bool free : _availabilityList)
    if (!free) ++count;
  return count;
}

engine::Vector3 QueueManager::GetWorldPointOfIndex(int index) const {
  if (_linePointHandler != nullptr) return _linePointHandler->GetWorldPoint(index);
  return GetTransform().TransformPoint(engine::Vector3{0, 0, -static_cast<float>(index)});
}

QueuePlaceInformation* QueueManager::GetFirstQueuePlaceInformation() {
  return _queuePlaceInformations.empty() ? nullptr : &_queuePlaceInformations.front();
}

QueuePlaceInformation* QueueManager::GetLastQueuePlaceInformation() {
  return _queuePlaceInformations.empty() ? nullptr : &_queuePlaceInformations.back();
}

QueuePlaceInformation* QueueManager::GetQueuePlaceInformation(int index) {
  for (auto& slot : _queuePlaceInformations)
    if (slot.Index == index) return &slot;
  return nullptr;
}

// Awake numbers the slots in ascending order, so the first match is the closest one behind
// `index`.
QueuePlaceInformation* QueueManager::GetNearestFilledQueuePlaceInformation(int index) {
  for (auto& slot : _queuePlaceInformations)
    if (slot.Index > index && !slot.IsIndexAvailable && slot.CurrentState == QueuePlaceState::Occupied) return &slot;
  return nullptr;
}

void QueueManager::ReleaseLostMembers() {
  for (auto& slot : _queuePlaceInformations)
    if (IsLost(slot)) slot.FreePlace();
}

// One pass moves members into the gaps known at its start; slots freed on the way wait for the
// next pass. With 0 empty and 1, 2 and 3 occupied, the member of 1 goes to 0 and the others stay;
// the next pass fills 1 from 2.
void QueueManager::OrderQueue() {
  ReleaseLostMembers();
  _nearestFilledQueuePlaceInformation = nullptr;
  _emptyIndexes.clear();
  for (const auto& slot : _queuePlaceInformations)
    if (slot.IsIndexAvailable && slot.CurrentState == QueuePlaceState::Empty) _emptyIndexes.push_back(slot.Index);
  for (int empty : _emptyIndexes) {
    _nearestFilledQueuePlaceInformation = GetNearestFilledQueuePlaceInformation(empty);
    if (_nearestFilledQueuePlaceInformation == nullptr) continue;
    QueuePlaceInformation* target = GetQueuePlaceInformation(empty);
    if (target == nullptr) continue;
    // The member is handed forward before its old slot is freed; the other order could lose it.
    target->FillPlace(_nearestFilledQueuePlaceInformation->Member);
    _nearestFilledQueuePlaceInformation->FreePlace();
    WalkMemberTo(*target, false);
  }
  _nearestFilledQueuePlaceInformation = nullptr;
}

void QueueManager::VisitFields(engine::FieldVisitor& v) {
  Place::VisitFields(v);
  engine::Field(v, "Capacity", Capacity);
}

}  // namespace airport
