/*
 * Picks a random set of drop-off points from a borrowed list and hands them out one at a time.
 * GetNewList sets the wanted size and calls Include, which filters by priority and fills the
 * active list through AddToActiveList. OrderUsing then sorts that list for the visit, and GetFirst
 * and RemoveFirst consume it from the front.
 */
#include "minigames/flight/ActiveDropOffList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "foundation/helpers/ListExtensions.h"
#include "minigames/flight/DropOffPointBehaviour.h"

namespace airport {

using PointList = std::vector<engine::Handle<DropOffPointBehaviour>>;

// Keeps a pointer to the caller's list, which must therefore outlive this object.
ActiveDropOffList::ActiveDropOffList(PointList& allPoints, engine::GameObject* airport)
    : _allPoints(&allPoints), _airportTransform(airport) {}

ActiveDropOffList& ActiveDropOffList::GetNewList(int i) {
  _activeList.clear();
  ListExtensions::Shuffle(*_allPoints);
  // A negative request becomes 0, since converting it directly to an unsigned size would give a
  // huge target.
  _targetSize = static_cast<std::size_t>(std::max(i, 0));
  return Include(i, PriorityType::Medium);
}

// Starts the choice over, dropping what was chosen before. The target size still comes from the
// last GetNewList: after GetNewList(5), an Include(3, High) that finds only 2 points asks for 5 -
// 2 = 3 more from the full list, whatever their priority.
ActiveDropOffList& ActiveDropOffList::Include(int count, PriorityType priorityType) {
  ListExtensions::Shuffle(*_allPoints);
  _activeList.clear();
  PointList kept;
  const auto keep = [&](auto predicate) {
    for (const auto& p : *_allPoints)
      if (p.Get() != nullptr && predicate(p->PointDatum().Priority)) kept.push_back(p);
  };
  switch (priorityType) {
    case PriorityType::Low: keep([](int priority) { return priority < 10; }); break;
    // Medium does not filter: it takes the whole list, including priorities below 10 and from 20
    // up.
    case PriorityType::Medium: kept = *_allPoints; break;
    case PriorityType::High: keep([](int priority) { return priority >= 20; }); break;
  }
  AddToActiveList(kept, count);
  if (_activeList.size() < _targetSize)
    AddToActiveList(*_allPoints, static_cast<int>(_targetSize - _activeList.size()));
  return *this;
}

bool ActiveDropOffList::IsChosen(const DropOffPointBehaviour* point) const {
  return std::any_of(_activeList.begin(), _activeList.end(), [point](const auto& p) { return p.Get() == point; });
}

// Takes its list by value, so the shuffle here does not disturb the caller's copy. Points already
// chosen are left out, which keeps the top-up pass in Include from adding one twice.
void ActiveDropOffList::AddToActiveList(PointList allPointsOfPriority, int count) {
  ListExtensions::Shuffle(allPointsOfPriority);
  const auto inPool = [&](const DropOffPointBehaviour* p) { return p != nullptr && !IsChosen(p); };
  std::vector<DropOffPointBehaviour*> c;
  // The pool test comes first because it rejects null handles before the datum is read. A distance
  // key of -150 passes, while exactly 100 does not.
  for (const auto& h : allPointsOfPriority)
    if (inPool(h.Get()) && std::fabs(h->PointDatum().Distance) > MinSpacing) c.push_back(h.Get());
  if (c.empty()) return;
  _activeList.emplace_back(c[0]);
  for (int k = 0; k < count - 1; ++k) {
    if (static_cast<std::size_t>(k) >= c.size()) return;
    const engine::Vector3 from = c[static_cast<std::size_t>(k)]->GetTransform().Position();
    std::vector<DropOffPointBehaviour*> next;
    for (DropOffPointBehaviour* p : c) {
      const bool far = engine::Vector3::Distance(p->GetTransform().Position(), from) > MinSpacing;
      const bool pooled = std::any_of(allPointsOfPriority.begin(), allPointsOfPriority.end(),
                                      [p](const auto& h) { return h.Get() == p; });
      if (far && pooled && inPool(p) && std::find(next.begin(), next.end(), p) == next.end()) next.push_back(p);
    }
    c = std::move(next);
    ListExtensions::Shuffle(c);
    if (c.empty()) return;
    _activeList.emplace_back(c[0]);
  }
}

// Sorts by ascending key. Priority is negated so that 20 comes before 10. For distance keys -300
// and 150, the Distance order puts 150 first, while an order type without its own case uses the
// signed value and puts -300 first.
ActiveDropOffList& ActiveDropOffList::OrderUsing(OrderType orderType) {
  const auto key = [orderType](const engine::Handle<DropOffPointBehaviour>& h) {
    const DropOffPointDatum& d = h->PointDatum();
    switch (orderType) {
      case OrderType::Priority: return -static_cast<float>(d.Priority);
      case OrderType::Distance: return std::fabs(d.Distance);
    }
    return d.Distance;
  };
  // Copied before the sort overwrites the order of choice. The sort is stable, so points with
  // equal keys stay in that order.
  _choiceOrder = _activeList;
  std::stable_sort(_activeList.begin(), _activeList.end(),
                   [&key](const auto& a, const auto& b) { return key(a) < key(b); });
  return *this;
}

void ActiveDropOffList::ToggleAll(bool status) {
  for (const auto& p : _activeList)
    if (p.Get() != nullptr) p->GetGameObject().SetActive(status);
}

// Gives null for an empty list and also when the front point no longer exists, so null alone does
// not mean the visit is over.
DropOffPointBehaviour* ActiveDropOffList::GetFirst() const {
  return _activeList.empty() ? nullptr : _activeList.front().Get();
}

engine::GameObject* ActiveDropOffList::GetFirstTransform() const {
  DropOffPointBehaviour* first = GetFirst();
  return first != nullptr ? &first->GetGameObject() : nullptr;
}

void ActiveDropOffList::RemoveFirst() {
  if (!_activeList.empty()) _activeList.erase(_activeList.begin());
}

}  // namespace airport
