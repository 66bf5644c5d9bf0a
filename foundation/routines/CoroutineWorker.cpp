#include "foundation/routines/CoroutineWorker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "foundation/routines/CoroutineController.h"

namespace airport {

CoroutineWorker::CoroutineWorker(const CoroutineWorker& other)
    : engine::Component(other), ActiveCoroutines(other.ActiveCoroutines) {}

CoroutineWorker::~CoroutineWorker() {
  if (_instance.RawPointer() != this) return;
  // The registered routines lived on this worker's world, which is going: none of them can end
  // any more, so their keys must not block the next world's starts.
  _instance = nullptr;
  CoroutineController::Reset();
}

CoroutineWorker* CoroutineWorker::Instance() {
  if (CoroutineWorker* live = _instance.Get()) return live;
  engine::World* world = engine::World::Current();
  if (world == nullptr) return nullptr;
  engine::GameObject& go = world->CreateGameObject("_CoroutineWorker");
  CoroutineWorker& worker = go.AddComponent<CoroutineWorker>();
  _instance = &worker;
  world->DontDestroyOnLoad(go);
  return &worker;
}

engine::RoutineId CoroutineWorker::Run(engine::Routine routine) {
  return GetWorld().Routines().Start(std::move(routine));
}

void CoroutineWorker::Awake() {
  started_ = CoroutineController::CoroutineStarted().Add(
      *this, [this](QorCoroutine& c) { ActiveCoroutines.push_back(c.Key()); });
  finished_ = CoroutineController::CoroutineFinished().Add(*this, [this](QorCoroutine& c, bool) {
    auto it = std::find(ActiveCoroutines.begin(), ActiveCoroutines.end(), c.Key());
    if (it != ActiveCoroutines.end()) ActiveCoroutines.erase(it);
  });
}

}  // namespace airport
