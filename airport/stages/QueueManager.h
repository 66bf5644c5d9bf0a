// The queue in front of a serving building: slots on a line, joined at the back, served at the front.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "airport/stages/Place.h"
#include "airport/stages/QueuePlaceInformation.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"

namespace airport {

class LinePointHandler;
class PassengerController;

/// Slot 0 is the front, the last slot the back. A passenger joins at the back only while the back
/// slot is free, walks there, and is then moved forward into free slots by the compaction, which
/// runs after every arrival at the back, after every dequeue and every second. Only arrived
/// (Occupied) members are served or moved. A member returned to the pool (or destroyed) before it
/// is served has left the queue: its slot counts as free at once and is cleared at the next
/// compaction, so a queue never blocks on a passenger that left.
/// Members never mark the inherited availability list; only direct ToggleAvailability calls do.
/// Capacity (content) must be at least 1.
class QueueManager final : public Place {
  ENGINE_COMPONENT(QueueManager, "QueueManager")

 public:
  QueueManager() = default;
  QueueManager(const QueueManager& other);

  bool TryEnqueue(PassengerController* passenger);
  [[nodiscard]] bool IsLastIndexAvailable() const;
  /// The arrived front member; `passenger` is left unchanged when there is none.
  bool TryGetFrontOfQueueMember(PassengerController*& passenger) const;
  /// Frees an Occupied front slot and compacts.
  bool TryDequeue();
  [[nodiscard]] bool IsFirstIndexOccupied() const;
  /// The lowest slot free in the availability list, with its point (slot 0 in play).
  [[nodiscard]] std::optional<IndexVector3Pair> GetFirstAvailableIndex() const override;
  [[nodiscard]] int GetCurrentQueueMemberCount() const;
  [[nodiscard]] engine::Vector3 GetWorldPointOfIndex(int index) const;

  [[nodiscard]] QueuePlaceInformation* GetFirstQueuePlaceInformation();
  [[nodiscard]] QueuePlaceInformation* GetLastQueuePlaceInformation();
  [[nodiscard]] QueuePlaceInformation* GetQueuePlaceInformation(int index);
  /// The first slot behind `index` (higher number) that holds an arrived member; null when none.
  [[nodiscard]] QueuePlaceInformation* GetNearestFilledQueuePlaceInformation(int index);
  [[nodiscard]] const std::vector<QueuePlaceInformation>& QueuePlaceInformations() const {
    return _queuePlaceInformations;
  }

  void OrderQueue();
  void Initialize();
  [[nodiscard]] const std::string& CheckQueueOrderRoutineKey() const { return _checkQueueOrderRoutineKey; }

  void Awake() override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  static engine::Routine CheckQueueOrderRoutine(engine::Handle<QueueManager> self);
  /// The slot's member was destroyed or returned to the pool since it took the slot.
  [[nodiscard]] static bool IsLost(const QueuePlaceInformation& slot);
  void ReleaseLostMembers();
  /// Sends the member of `slot` walking to the slot's point; on arrival the slot is Occupied, and
  /// with `compactOnArrival` the queue compacts.
  void WalkMemberTo(QueuePlaceInformation& slot, bool compactOnArrival);

  LinePointHandler* _linePointHandler = nullptr;  ///< on the same object
  std::vector<QueuePlaceInformation> _queuePlaceInformations;
  std::string _checkQueueOrderRoutineKey;
  bool _shouldCheckQueueOrderRoutineContinue = true;
  std::vector<int> _emptyIndexes;
  QueuePlaceInformation* _nearestFilledQueuePlaceInformation = nullptr;
};

}  // namespace airport
