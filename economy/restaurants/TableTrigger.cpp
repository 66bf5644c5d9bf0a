/*
 * Turns presence in a table's zone into cleaning progress. The trigger callbacks and
 * CleanerEntered and CleanerLeft keep the guest list and the current player and cleaner up to
 * date; they start nothing themselves. CleanRoutine, launched in Start, reads that state: it waits
 * for a guest, then for a dirty table, fills the ring step by step and finally calls Clean on the
 * table. Awake must run before Start, since it makes the routine's key and finds the table.
 */
#include "economy/restaurants/TableTrigger.h"

#include <algorithm>

#include "airport/game/InGameController.h"
#include "characters/player/PlayerController.h"
#include "characters/triggers/CharacterTrigger.h"
#include "economy/restaurants/TableCleaner.h"
#include "economy/restaurants/TableController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/routines/CoroutineController.h"

namespace airport {

namespace {
constexpr double kDirtyCheck = 1.0;  // scaled seconds between two looks at a clean table
constexpr double kStep = 0.1;        // scaled seconds per fill step
constexpr float kStepAmount = 0.05f;

TableCleaner* CleanerOf(const engine::Collider& collider) {
  return collider.GetGameObject().GetComponentInParent<TableCleaner>(true);
}
}  // namespace

void TableTrigger::Awake() {
  // The fresh id keeps the keys of different zones apart, so stopping one zone's routine leaves
  // the others running.
  _tableCleanRoutineKey = "_tableCleanRoutineKey" + GetWorld().NewGuid();
  _table = GetGameObject().GetComponentInParent<TableController>(true);
  ShowCanvas(false);
}

void TableTrigger::Start() { CoroutineController::StartCoroutine(CleanRoutine(this), _tableCleanRoutineKey); }

void TableTrigger::OnEnable() {
  engine::Handle<TableTrigger> self = this;
  _levelDisposed = InGameController::LevelDisposed.Add(*this, [self] {
    if (TableTrigger* t = self.Get()) t->Dispose();
  });
}

void TableTrigger::OnDisable() { _levelDisposed.Disconnect(); }

void TableTrigger::Dispose() {
  if (CoroutineController::IsCoroutineRunning(_tableCleanRoutineKey))
    CoroutineController::StopCoroutine(_tableCleanRoutineKey);
}

void TableTrigger::ShowCanvas(bool shown) const {
  if (engine::GameObject* canvas = _canvas.Get()) canvas->SetActive(shown);
}

void TableTrigger::OnTriggerEnter(engine::Collider& other) {
  // The player is tested first and returns, so one collider is never counted both as player and as
  // cleaner.
  if (PlayerTrigger* player = PlayerTriggerOf(other)) {
    PlayerController* controller = player->GetPlayerController();
    if (controller == nullptr) return;
    // A null cleaner marks the player's entry. A repeated enter event finds it and adds no second
    // one, so the list does not grow.
    const bool present = std::ranges::any_of(
        _tableGuests, [controller](const Guest& g) { return g.cleaner == nullptr && g.character.Get() == controller; });
    if (!present) _tableGuests.push_back(Guest{controller, nullptr});
    _activatorPlayer = controller;
    return;
  }
  if (TableCleaner* cleaner = CleanerOf(other)) CleanerEntered(*cleaner);
}

void TableTrigger::OnTriggerExit(engine::Collider& other) {
  if (PlayerTrigger* player = PlayerTriggerOf(other)) {
    PlayerController* controller = player->GetPlayerController();
    _activatorPlayer = nullptr;
    std::erase_if(_tableGuests,
                  [controller](const Guest& g) { return g.cleaner == nullptr && g.character.Get() == controller; });
    return;
  }
  if (TableCleaner* cleaner = CleanerOf(other)) CleanerLeft(*cleaner);
}

void TableTrigger::CleanerEntered(TableCleaner& cleaner) {
  // A cleaner can be reported both by this zone's callback and by its own trigger; the second
  // report is ignored.
  if (std::ranges::any_of(_tableGuests, [&cleaner](const Guest& g) { return g.cleaner == &cleaner; })) return;
  _tableGuests.push_back(Guest{cleaner.CleanerCharacter(), &cleaner});
  _activatorCleaner = &cleaner;
}

// If the current cleaner leaves, the earliest one still inside takes over. Say A enters, then B: B
// is current, and when B leaves A becomes current. If A leaves first, B simply stays.
void TableTrigger::CleanerLeft(TableCleaner& cleaner) {
  if (_activatorCleaner == &cleaner) _activatorCleaner = nullptr;
  std::erase_if(_tableGuests, [&cleaner](const Guest& g) { return g.cleaner == &cleaner; });
  if (_activatorCleaner != nullptr) return;
  for (const Guest& g : _tableGuests)
    if (g.cleaner != nullptr) {
      _activatorCleaner = g.cleaner;
      return;
    }
}

engine::Routine TableTrigger::CleanRoutine(engine::Handle<TableTrigger> self) {
  while (self.Get() != nullptr) {
    // Someone in the zone, then a dirty table.
    while (self.Get() != nullptr && !self.Get()->HasGuests()) co_yield engine::NextFrame();
    while (self.Get() != nullptr && (self.Get()->_table == nullptr || !self.Get()->_table->IsTableDirty()))
      co_yield engine::WaitForSeconds(kDirtyCheck);
    TableTrigger* z = self.Get();
    if (z == nullptr) co_return;
    if (engine::Image* fill = z->_fillImg.Get()) fill->SetFillAmount(0);
    z->ShowCanvas(true);
    // Each round starts from zero. If the guests left while the routine was waiting for dirt, the
    // fill loop is skipped and this zero keeps Clean from being called.
    z->_activationAmount = 0;
    while ((z = self.Get()) != nullptr && z->HasGuests()) {
      const bool playerIn = z->_activatorPlayer.Get() != nullptr;
      // A player in the zone overrides the cleaner's fatigue. The pause must yield before
      // continuing, or the loop would spin without giving up the frame; the amount is left as it
      // was.
      if (z->_activatorCleaner != nullptr && z->_activatorCleaner->IsCleanerFatigued() && !playerIn) {
        co_yield engine::WaitForSeconds(kStep);
        continue;
      }
      z->_activationAmount += kStepAmount;
      // The previous step's tween is stopped before a new one runs from the ring's present fill to
      // the new amount, so two tweens never drive the same image.
      z->_fillTween.Kill();
      if (engine::Image* fill = z->_fillImg.Get()) {
        engine::Handle<engine::Image> img = fill;
        z->_fillTween = engine::TweenSystem::Of(z->GetWorld())
                            .To<float>(
                                *fill, [img] { return img.Get() != nullptr ? img.Get()->FillAmount() : 0.0f; },
                                [img](float f) {
                                  if (engine::Image* i = img.Get()) i->SetFillAmount(f);
                                },
                                z->_activationAmount, static_cast<float>(kStep));
      }
      co_yield engine::WaitForSeconds(kStep);
      if ((z = self.Get()) == nullptr) co_return;
      // Tested after the wait, which gives the last tween its 0.1 s to fill the ring before the
      // canvas is hidden.
      if (z->_activationAmount >= 1.0f) break;
    }
    if ((z = self.Get()) == nullptr) co_return;
    z->ShowCanvas(false);
    // Whoever is still in the zone when the ring is full cleans the table.
    if ((z->_activatorPlayer.Get() != nullptr || z->_activatorCleaner != nullptr) && z->_activationAmount >= 1.0f &&
        z->_table != nullptr)
      z->_table->Clean();
    co_yield engine::NextFrame();
  }
}

void TableTrigger::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_fillImg", _fillImg);
  engine::Field(v, "_canvas", _canvas);
}

}  // namespace airport
