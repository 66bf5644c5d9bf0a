/*
 * Sells a building step by step: the closed zone's activation starts a payment routine, and each
 * step moves tickets from the balance to the building's record. The record changes at once, while
 * the label and the opening wait for the flying ticket to land, through a callback that carries
 * the amount then left. `_activationRoutine` marks a payment that can be stopped,
 * `_spendingTicket` whether the spending has been announced. Awake must resolve the zone before
 * OnEnable subscribes to it. TryBuy is a separate path that pays the rest in a single call.
 */
#include "characters/buyzones/BuildingContainer.h"

#include <algorithm>
#include <string>

#include "airport/buildings/BuildingControllerBase.h"
#include "characters/buyzones/ActivationZoneBehaviour.h"
#include "characters/input/InputController.h"
#include "characters/player/PlayerController.h"
#include "characters/player/PlayerModelController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/CollectibleManager.h"
#include "characters/tickets/TicketStackBehaviour.h"
#include "economy/records/BuildingInformation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "ui/feedback/HapticController.h"
#include "ui/hud/BuildingUIElement.h"
#include "ui/hud/InGamePanel.h"

namespace airport {

namespace {

// The container is the routine's owner: the routine ends with it.
engine::Routine PaymentRoutine(BuildingContainer* container, std::int32_t multiplier, float stepTime);

}  // namespace

struct BuildingContainerSteps {
  static bool GoesOn(const BuildingContainer& c) { return c.PaymentGoesOn(); }
  static void Pause(BuildingContainer& c) {
    // The flag makes a long press end the spending once instead of raising the event every frame.
    if (c._spendingTicket) c.EndSpending();
  }
  static bool Pay(BuildingContainer& c, std::int32_t multiplier, float stepTime) {
    return c.PayStep(multiplier, stepTime);
  }
};

namespace {

engine::Routine PaymentRoutine(BuildingContainer* container, std::int32_t multiplier, float stepTime) {
  // Checked before every wait: an empty balance or a closed spend gate ends the routine for good,
  // unlike steering, which only pauses it.
  while (BuildingContainerSteps::GoesOn(*container)) {
    // Every wait is a routine step, so a step never comes before the next frame.
    co_yield engine::WaitForSeconds(stepTime);
    if (InputController::IsPressed) {
      // Steering pauses the payment; it goes on by itself once the finger is lifted.
      BuildingContainerSteps::Pause(*container);
      co_yield engine::NextFrame();
      continue;
    }
    // A step the balance or the spend gate refuses changes nothing: the purchase stalls.
    if (!BuildingContainerSteps::Pay(*container, multiplier, stepTime)) break;
  }
  if (AutoSaveManager::CollectedTicketAmount() <= 0) BuildingContainer::OnTicketSpentComplete.Raise();
}

}  // namespace

// Dearer buildings pay more per step, which keeps the number of steps down. At a ticket value of
// 1, a price of 199 pays 2 at a time in 100 steps, and a price of 200 pays 3 at a time in 67, the
// last one being 2.
std::int32_t BuildingContainer::MultiplierFor(std::int32_t price) {
  if (price >= 400) return 6;
  if (price >= 200) return 3;
  if (price < 100) return 1;
  return 2;
}

BuildingControllerBase* BuildingContainer::Building() const { return _building.Get(); }
BuildingInformation* BuildingContainer::GetBuildingInformation() const { return _information.Get(); }

void BuildingContainer::Awake() {
  engine::GameObject& go = GetGameObject();
  _building = go.GetComponentInParent<BuildingControllerBase>(true);
  _information = go.GetComponent<BuildingInformation>();
  _buildingUIElement = go.GetComponent<BuildingUIElement>();
  // A zone set on the container wins; the building's own closed zone is only the fallback.
  if (_closedActivationZoneBehaviour.Get() == nullptr && _building.Get() != nullptr)
    if (engine::GameObject* zone = _building.Get()->_closedBuildingActivationZone.Get())
      _closedActivationZoneBehaviour = zone->GetComponent<ActivationZoneBehaviour>();
}

void BuildingContainer::OnEnable() {
  ActivationZoneBehaviour* zone = _closedActivationZoneBehaviour.Get();
  if (zone == nullptr) return;
  engine::Handle<BuildingContainer> self(this);
  _zoneActivated = zone->ZoneActivatedPropagation.Add(*this, [self] {
    if (BuildingContainer* c = self.Get()) c->StartSpendTicketRoutine();
  });
  _zoneExit = zone->ZoneTriggerExit.Add(*this, [self](CharacterControllerBase* character) {
    if (BuildingContainer* c = self.Get()) c->StopSpendTicketRoutine(character);
  });
}

void BuildingContainer::OnDisable() {
  _zoneActivated = engine::ScopedConnection();
  _zoneExit = engine::ScopedConnection();
}

void BuildingContainer::Start() {
  BuildingControllerBase* building = _building.Get();
  if (building == nullptr) {
    engine::Debug::LogError("BuildingContainer '" + GetGameObject().Name() + "': no building on the object");
    return;
  }
  BuildingInformation* info = _information.Get();
  if (info == nullptr) {
    // Without a record nothing can be paid, so the building starts closed.
    building->Initialize(false);
    return;
  }
  info->Initialize();
  if (!info->IsAvailable) UpdateLabel(info->RemainCost());
  building->Initialize(info->IsAvailable);
}

void BuildingContainer::UpdateLabel(std::int32_t remain) {
  BuildingUIElement* label = _buildingUIElement.Get();
  const BuildingInformation* info = _information.Get();
  if (label == nullptr || info == nullptr) return;
  label->SetText(std::to_string(remain));
  const std::int32_t price = info->Cost();
  // A price of 200 with 50 left fills 150 / 200 = 0.75; a price of 0 would divide by zero and
  // counts as full.
  label->SetFill(price > 0 ? static_cast<float>(price - remain) / static_cast<float>(price) : 1.0f);
}

void BuildingContainer::StartSpendTicketRoutine() {
  const BuildingInformation* info = _information.Get();
  const BuildingControllerBase* building = _building.Get();
  if (info == nullptr || building == nullptr || building->IsActivated) return;
  const std::int32_t price = info->Cost();
  // Also protects the division below from a price of 0.
  if (price <= 0 || info->RemainCost() <= 0) return;
  // A second routine beside the first would pay twice as fast, so the earlier one is stopped.
  if (!_activationRoutine.IsNone()) StopCoroutine(_activationRoutine);
  // A price of 200 gives 5 ms, shorter than a frame at 60 per second, so the frame rate sets the
  // real pace.
  const float stepTime = 1.0f / static_cast<float>(price);
  _activationRoutine = StartCoroutine(PaymentRoutine(this, MultiplierFor(price), stepTime));
}

bool BuildingContainer::PaymentGoesOn() const {
  const BuildingInformation* info = _information.Get();
  const CollectibleManager* collect = CollectibleManager::Instance();
  return info != nullptr && info->RemainCost() > 0 && AutoSaveManager::CollectedTicketAmount() > 0 &&
         collect != nullptr && collect->IsReadyToSpend;
}

bool BuildingContainer::PayStep(std::int32_t multiplier, float stepTime) {
  BuildingInformation* info = _information.Get();
  CollectibleManager* collect = CollectibleManager::Instance();
  if (info == nullptr || collect == nullptr) return false;
  std::int32_t amount = multiplier * CollectibleManager::TicketValue;
  // The smallest limit wins: with a step of 6, a balance of 4 and 10 left to pay, 4 are taken and
  // the remaining 6 is what this ticket's landing will show.
  amount = std::min({amount, AutoSaveManager::CollectedTicketAmount(), info->RemainCost()});
  if (amount <= 0) return false;
  // Worked out before the record changes and captured by value, so tickets landing later each show
  // their own step's amount.
  const std::int32_t remain = info->RemainCost() - amount;
  engine::Handle<BuildingContainer> self(this);
  auto landed = [self, remain] {
    BuildingContainer* c = self.Get();
    if (c == nullptr) return;
    c->UpdateLabel(remain);
    if (remain <= 0) c->ActivateBuilding();
  };
  engine::GameObject* target = _closedActivationZoneBehaviour.Get() != nullptr
                                   ? &_closedActivationZoneBehaviour.Get()->GetGameObject()
                                   : &GetGameObject();
  // The balance goes first: a payment that does not go through changes nothing and stalls.
  if (!collect->SpendTicket(target, landed, stepTime, amount, multiplier)) return false;
  // Haptic and event start with the first payment that succeeds, and again with the first one
  // after a pause.
  if (!_spendingTicket) {
    _spendingTicket = true;
    HapticController::StartCustomEndlessHaptic(engine::HapticPreset::MediumImpact, kSpendHapticInterval);
    OnTicketSpent.Raise();
  }
  if (AutoSaveManager::CollectedTicketAmount() <= 0) HapticController::StopCustomEndlessHaptic();
  info->ChangeTicketsSpent(amount);
  if (remain <= 0) {
    AutoSaveManager::SaveAllData();
    // A paid building always opens: should no ticket be on the stack to carry the last step, it
    // opens when a ticket would have landed.
    const TicketStackBehaviour* stack = TicketStackBehaviour::Find();
    if (stack == nullptr || !stack->CanDecrease() || stack->CurrentStackIndex() < 0)
      engine::TweenSystem::Of(GetWorld()).DelayedCall(2 * TicketStackBehaviour::kVacuumTweenDur, [self] {
        BuildingContainer* c = self.Get();
        // The building may have been opened another way during the delay.
        if (c != nullptr && c->_building.Get() != nullptr && !c->_building.Get()->IsActivated) c->ActivateBuilding();
      });
  }
  return true;
}

void BuildingContainer::EndSpending() {
  _spendingTicket = false;
  HapticController::StopCustomEndlessHaptic();
  OnTicketSpentComplete.Raise();
}

void BuildingContainer::StopSpendTicketRoutine(CharacterControllerBase* character) {
  (void)character;
  if (_activationRoutine.IsNone()) return;
  StopCoroutine(_activationRoutine);
  // Clearing the id makes a further call return early, so this path ends the spending once.
  _activationRoutine = engine::RoutineId{};
  EndSpending();
}

// Runs when the last ticket lands or from PayStep's delayed call. Listeners of OnBuildingActivated
// are told before the building itself is activated, those of
// BuildingActivationSucceededPropagation after it.
void BuildingContainer::ActivateBuilding() {
  OnBuildingActivated.Raise();
  HapticController::StartHardHaptic();
  // `_activationRoutine` is still set here even if the routine has ended by itself, so this call
  // also ends the haptic and clears the spending flag.
  StopSpendTicketRoutine(nullptr);
  if (BuildingControllerBase* building = _building.Get()) building->ActivateBuilding();
  CheckUnlockedSpriteMovement();
  BuildingActivationSucceededPropagation.Raise();
}

// The sprite is optional and needs all three references; the unlock event is raised without it as
// long as there is a building. `_unlocked` limits both to once per container.
void BuildingContainer::CheckUnlockedSpriteMovement() {
  if (_unlocked) return;
  _unlocked = true;
  const PlayerController* player = PlayerController::Find();
  const PlayerModelController* model = player != nullptr ? player->GetPlayerModelController() : nullptr;
  engine::GameObject* sprite = model != nullptr ? model->UnlockAreaSpriteRef() : nullptr;
  engine::GameObject* spawn = model != nullptr ? model->UnlockAreaSpawnPoint() : nullptr;
  engine::GameObject* fall = model != nullptr ? model->UnlockAreaFallPoint() : nullptr;
  if (sprite != nullptr && spawn != nullptr && fall != nullptr) {
    engine::Transform& parent = _closedActivationZoneBehaviour.Get() != nullptr
                                    ? _closedActivationZoneBehaviour.Get()->GetTransform()
                                    : GetTransform();
    engine::GameObject& copy =
        GetWorld().Instantiate(*sprite, spawn->GetTransform().Position(), engine::Quaternion::Identity(), &parent);
    // Handles, because both callbacks run later, when any of these objects may be gone.
    engine::Handle<engine::GameObject> flying(&copy);
    engine::Handle<engine::GameObject> fallPoint(fall);
    engine::Handle<BuildingContainer> self(this);
    engine::TweenMove(copy.GetTransform(), fall->GetTransform().Position(), kSpriteFall)
        .OnComplete([flying, fallPoint, self] {
          BuildingContainer* c = self.Get();
          if (c == nullptr) return;
          engine::TweenSystem::Of(c->GetWorld()).DelayedCall(kSpriteWait, [flying, fallPoint] {
            engine::GameObject* go = flying.Get();
            if (go == nullptr) return;
            const engine::GameObject* at = fallPoint.Get();
            // Read before the sprite is destroyed; should the fall point be gone, the sprite's own
            // position serves.
            const engine::Vector3 point = (at != nullptr ? at : go)->GetTransform().Position();
            go->GetWorld().Destroy(*go);
            // The display flies its own sprite on from there into the unlocked-area counter.
            if (InGamePanel* hud = InGamePanel::Instance()) hud->MoveUnlockedAreaSprite(point);
          });
        });
  }
  if (BuildingControllerBase* building = _building.Get()) OnAreaUnlocked.Raise(*building);
}

// With a price of 200 and 150 already paid it spends 50; with nothing left it opens the building
// without spending. It starts no routine or haptic and raises no area-unlocked event, and a
// refused spend returns false with the record unchanged.
bool BuildingContainer::TryBuy() {
  BuildingControllerBase* building = _building.Get();
  BuildingInformation* info = _information.Get();
  if (building == nullptr || info == nullptr || building->IsActivated) return false;
  const std::int32_t remain = info->RemainCost();
  if (remain > 0) {
    CollectibleManager* collect = CollectibleManager::Instance();
    if (collect == nullptr || !collect->SpendTicket(remain)) return false;
    info->ChangeTicketsSpent(remain);
  }
  UpdateLabel(0);
  building->ActivateBuilding();
  BuildingActivationSucceededPropagation.Raise();
  return true;
}

void BuildingContainer::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_closedActivationZoneBehaviour", _closedActivationZoneBehaviour);
}

}  // namespace airport
