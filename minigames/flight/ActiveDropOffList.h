// The drop-off points one flight visits, chosen at random under spacing rules and ordered for the visit.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "minigames/flight/OrderType.h"
#include "minigames/flight/PriorityType.h"

namespace airport {

class DropOffPointBehaviour;

class ActiveDropOffList {
 public:
  /// Points whose distance key is this near to 0, and points this near to a chosen one, are passed over.
  static constexpr float MinSpacing = 100.0f;

  /// `allPoints` is the manager's own list: the choice shuffles it in place.
  ActiveDropOffList(std::vector<engine::Handle<DropOffPointBehaviour>>& allPoints, engine::GameObject* airport);

  ActiveDropOffList& GetNewList(int i);
  ActiveDropOffList& Include(int count, PriorityType priorityType);
  ActiveDropOffList& OrderUsing(OrderType orderType);
  void AddToActiveList(std::vector<engine::Handle<DropOffPointBehaviour>> allPointsOfPriority, int count);
  void ToggleAll(bool status);
  [[nodiscard]] DropOffPointBehaviour* GetFirst() const;
  [[nodiscard]] engine::GameObject* GetFirstTransform() const;
  void RemoveFirst();
  [[nodiscard]] const std::vector<engine::Handle<DropOffPointBehaviour>>& Active() const { return _activeList; }
  /// The chosen points in the order they were chosen, before the visiting order.
  [[nodiscard]] const std::vector<engine::Handle<DropOffPointBehaviour>>& ChoiceOrder() const { return _choiceOrder; }

 private:
  [[nodiscard]] bool IsChosen(const DropOffPointBehaviour* point) const;

  std::vector<engine::Handle<DropOffPointBehaviour>> _activeList;
  std::vector<engine::Handle<DropOffPointBehaviour>> _choiceOrder;
  std::size_t _targetSize = 0;
  std::vector<engine::Handle<DropOffPointBehaviour>>* _allPoints;
  engine::Handle<engine::GameObject> _airportTransform;
};

}  // namespace airport
