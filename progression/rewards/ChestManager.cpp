/*
 * Runs the bag's drop schedule as a coroutine that lives from OnEnable until Dispose. Each cycle
 * waits until no bag shows, waits the interval, asks SetChest for a drop and counts the duration
 * down before closing the bag. SetChest joins the first visible stand with the current price and
 * hands both to ChestBehaviour, which does the moving. The routine learns that a bag is gone only
 * by polling its visibility. CheckContent separately verifies the scene wiring this relies on.
 */
#include "progression/rewards/ChestManager.h"

#include <cmath>
#include <string>

#include "airport/game/InGameController.h"
#include "economy/pricing/AirportCostCalculator.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "playerdata/GameConfig.h"
#include "progression/rewards/ChestZoneBehaviour.h"
#include "progression/rewards/ScreenDetectionBehaviour.h"

namespace airport {

namespace {

constexpr double kStep = 1.0;
constexpr float kTolerance = 1e-3f;
// A tunable below one second would make the schedule spin; a day is far beyond any sane value.
constexpr std::int32_t kMaxSeconds = 24 * 3600;

// Both ends are allowed: 1 and 86400 pass, while 0 or 86401 logs a warning and gives the fallback.
std::int32_t SaneSeconds(std::int32_t value, std::int32_t fallback, const char* name, engine::World& world) {
  if (value >= 1 && value <= kMaxSeconds) return value;
  world.GetLog().Warning(std::string("ChestManager: ") + name + " " + std::to_string(value) + " is out of 1.." +
                         std::to_string(kMaxSeconds) + "; using " + std::to_string(fallback));
  return fallback;
}

}  // namespace

// Copies the settings but not the countdown, routine or level subscription; a copy starts its own
// schedule when it is enabled.
ChestManager::ChestManager(const ChestManager& other)
    : SingletonBehaviour(other),
      chestBehaviour(other.chestBehaviour),
      _chestStandingPoints(other._chestStandingPoints),
      _ticketBagInterval(other._ticketBagInterval),
      _ticketBagDuration(other._ticketBagDuration),
      _shouldChestRoutineContinue(other._shouldChestRoutineContinue) {}

void ChestManager::OnEnable() {
  engine::World& world = GetWorld();
  // The configured values replace whatever the content stored in these two fields, on every
  // enable.
  _ticketBagInterval = SaneSeconds(GameConfig::TicketBagInterval(), 60, "ticketBagInterval", world);
  _ticketBagDuration = SaneSeconds(GameConfig::TicketBagDuration(), 45, "ticketBagDuration", world);
  if (!GameConfig::DropBaggageEnabled()) return;
  engine::Handle<ChestManager> self(this);
  _levelDisposed = InGameController::LevelDisposed.Add(*this, [self] {
    if (ChestManager* manager = self.Get()) manager->Dispose();
  });
  // The interval is passed by value, so changing _ticketBagInterval later does not affect a
  // running routine; the duration is read anew for each bag.
  _routine = StartCoroutine(ChestRoutine(self, _ticketBagInterval));
  _routineStarted = true;
}

void ChestManager::OnDisable() {
  _levelDisposed.Disconnect();
  Dispose();
}

void ChestManager::Dispose() {
  // The level's dispose and a later disable can both arrive here; the flag makes the second call
  // do nothing. A bag already on its stand is left as it is.
  if (!_routineStarted) return;
  _routineStarted = false;
  StopCoroutine(_routine);
}

bool ChestManager::IsScheduleRunning() const { return _routineStarted; }

// An unset bag counts as not visible, so it never holds up the routine.
bool ChestManager::BagVisible() const {
  const ChestBehaviour* bag = chestBehaviour.Get();
  return bag != nullptr && bag->ChestVisibility();
}

// Static and given a handle, because the manager can be destroyed while the routine is suspended;
// the handle is resolved again after every yield before the manager is used. With interval 60 and
// duration 45, a cycle waits 60 s, drops, waits 1 + 45 s, closes the bag and waits 1 s more, about
// 107 s in all. The 3 s fall counts towards the bag's time.
engine::Routine ChestManager::ChestRoutine(engine::Handle<ChestManager> self, double interval) {
  const engine::TimedWait second = engine::WaitForSeconds(kStep);
  const engine::TimedWait wait = engine::WaitForSeconds(interval);
  while (true) {
    ChestManager* manager = self.Get();
    // The flag is read only at the start of a cycle, so clearing it lets the current cycle finish
    // first.
    if (manager == nullptr || !manager->_shouldChestRoutineContinue) co_return;
    // Holds back the next interval while a bag is still shrinking or was left standing for its
    // popup.
    while (manager->BagVisible()) {
      co_yield second;
      if ((manager = self.Get()) == nullptr) co_return;
    }
    co_yield wait;
    if ((manager = self.Get()) == nullptr) co_return;
    manager->_countdown = manager->_ticketBagDuration;
    // When no stand is on screen nothing drops, yet the countdown still runs, so the next attempt
    // comes a full cycle later.
    manager->SetChest();
    co_yield second;
    if ((manager = self.Get()) == nullptr) co_return;
    while (manager->_countdown > 0) {
      co_yield second;
      if ((manager = self.Get()) == nullptr) co_return;
      --manager->_countdown;
    }
    // A bag whose popup is open is not taken away here; the wait at the top of the loop then lasts
    // until it has gone.
    if (ChestBehaviour* bag = manager->chestBehaviour.Get();
        bag != nullptr && bag->ChestVisibility() && !bag->IsPopUpActive)
      bag->CloseChestMove();
    co_yield second;
    if ((manager = self.Get()) == nullptr) co_return;
    manager->_countdown = 0;
  }
}

// Returns an empty optional rather than a zero vector, so that SetChest can tell "no stand
// visible" from a stand at the origin.
std::optional<engine::Vector3> ChestManager::VisibleStand() const {
  const ScreenDetectionBehaviour* screen = ScreenDetectionBehaviour::Instance();
  if (screen == nullptr) return std::nullopt;
  for (const engine::Handle<engine::GameObject>& stand : _chestStandingPoints)
    if (const engine::GameObject* go = stand.Get(); go != nullptr && screen->IsTargetVisible(go->GetTransform()))
      return go->GetTransform().Position();
  return std::nullopt;
}

engine::Vector3 ChestManager::GetVisibleChestPos() const { return VisibleStand().value_or(engine::Vector3{}); }

void ChestManager::SetChest() {
  const std::optional<engine::Vector3> stand = VisibleStand();
  ChestBehaviour* bag = chestBehaviour.Get();
  if (!stand || bag == nullptr) return;
  AirportCostCalculator* prices = AirportCostCalculator::Instance();
  // The price is fixed at the moment of the drop; without a calculator the bag still drops, worth
  // 0 tickets.
  const std::int32_t money = prices != nullptr ? prices->GetCalculatedAirportUpdateCost() : 0;
  bag->SetChest(*stand, money);
}

// Reports each problem it finds instead of stopping at the first, so one run can list several bad
// stands.
void ChestManager::CheckContent(engine::ContentCheck& check) const {
  SingletonBehaviour<ChestManager>::CheckContent(check);
  constexpr const char* kBagRule = "the ticket bag has its bag and zone";
  constexpr const char* kStandRule = "ticket-bag stands sit under a parent at the origin";
  const ChestBehaviour* bag = chestBehaviour.Get();
  if (bag == nullptr) {
    check.Fail(*this, kBagRule, "chestBehaviour is not set");
  } else if (bag->_chestZone.Get() == nullptr || bag->_chestZone.Get()->GetComponent<ChestZoneBehaviour>() == nullptr) {
    check.Fail(*bag, kBagRule, "_chestZone is not set or carries no ChestZoneBehaviour");
  }
  if (_chestStandingPoints.empty()) check.Fail(*this, kStandRule, "no stand in _chestStandingPoints");
  for (std::size_t i = 0; i < _chestStandingPoints.size(); ++i) {
    const engine::GameObject* stand = _chestStandingPoints[i].Get();
    if (stand == nullptr) {
      check.Fail(*this, kStandRule, "stand " + std::to_string(i) + " is not set");
      continue;
    }
    const engine::Transform* parent = stand->GetTransform().Parent();
    // A stand without a parent passes, having no parent transform to check.
    if (parent == nullptr) continue;
    const engine::Vector3 at = parent->Position();
    const engine::Vector3 scale = parent->LossyScale();
    // Compares the parent's world values, so an offset from a higher ancestor counts too. The
    // tolerance is applied per axis: x = 0.0005 passes, x = 0.002 fails.
    const bool offset = std::fabs(at.x) > kTolerance || std::fabs(at.y) > kTolerance || std::fabs(at.z) > kTolerance ||
                        engine::Quaternion::Angle(parent->Rotation(), engine::Quaternion::Identity()) > kTolerance ||
                        std::fabs(scale.x - 1) > kTolerance || std::fabs(scale.y - 1) > kTolerance ||
                        std::fabs(scale.z - 1) > kTolerance;
    if (offset) check.Fail(*stand, kStandRule, "the stand's parent is moved, turned or scaled");
  }
}

void ChestManager::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "chestBehaviour", chestBehaviour);
  engine::Field(v, "_chestStandingPoints", _chestStandingPoints);
  engine::Field(v, "_ticketBagInterval", _ticketBagInterval);
  engine::Field(v, "_ticketBagDuration", _ticketBagDuration);
  engine::Field(v, "_shouldChestRoutineContinue", _shouldChestRoutineContinue);
}

}  // namespace airport
