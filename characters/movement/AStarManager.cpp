/*
 * Holds handles to path agents and destination setters in two lists and drives both from one
 * Update, while a pair of shared templates gives both lists the same rules for null, repeated and
 * destroyed entries.
 */
#include "characters/movement/AStarManager.h"

#include <algorithm>

namespace airport {

namespace {
template <class T>
void AddOnce(std::vector<engine::Handle<T>>& list, T* item) {
  if (item == nullptr) return;
  // Without this scan, a component registered twice would run its UpdateAI twice per frame.
  if (std::find_if(list.begin(), list.end(), [item](const auto& h) { return h.Get() == item; }) != list.end()) return;
  list.emplace_back(item);
}

template <class T>
void RemoveIfListed(std::vector<engine::Handle<T>>& list, T* item) {
  // Also drops the entries of destroyed components, so the lists never grow with dead ones.
  std::erase_if(list, [item](const auto& h) { return h.Get() == nullptr || h.Get() == item; });
}
}  // namespace

void AStarManager::AddAgent(engine::PathAgent* agent) { AddOnce(_agents, agent); }
void AStarManager::AddDestinationSetter(engine::DestinationSetter* setter) { AddOnce(_destinationSetters, setter); }
void AStarManager::RemoveAgent(engine::PathAgent* agent) { RemoveIfListed(_agents, agent); }
void AStarManager::RemoveDestinationSetter(engine::DestinationSetter* setter) {
  RemoveIfListed(_destinationSetters, setter);
}

void AStarManager::Update() {
  // Indexing survives an UpdateAI that registers another agent: growing the vector may reallocate
  // it, which would invalidate the iterators of a range-for.
  for (std::size_t i = 0; i < _agents.size(); ++i)
    if (engine::PathAgent* agent = _agents[i].Get()) agent->UpdateAI();
  for (std::size_t i = 0; i < _destinationSetters.size(); ++i)
    if (engine::DestinationSetter* setter = _destinationSetters[i].Get()) setter->UpdateAI();
}

}  // namespace airport
