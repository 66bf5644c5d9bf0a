// The animation, model and state parts of staff and pilots.
#include "airport/buildings/BuildingControllerBase.h"
#include "airport/buildings/WorkingCircleBehaviour.h"
#include "characters/base/CharacterControllerBase.h"
#include "characters/staff/EmployeeAnimationController.h"
#include "characters/staff/EmployeeController.h"
#include "characters/staff/EmployeeModelController.h"
#include "characters/staff/EmployeeStateController.h"
#include "characters/staff/EmployeeStates.h"
#include "characters/staff/PilotParts.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace airport {

namespace {
// Fade, in the animator's time unit, shared by both sleeping poses so standing and seated staff
// fall asleep at the same pace.
constexpr float kSleepFade = 0.1f;
}  // namespace

// The base Awake runs first, so the default idle set here is the one that stays.
void EmployeeAnimationController::Awake() {
  CharacterAnimationController::Awake();
  DefaultIdle = std::string(HappyIdle);
}

void EmployeeAnimationController::PlaySleeping() { SwitchAnimationState(Sleeping, kSleepFade); }
// A seated sleeper uses the plain Sitting state; no separate sleeping clip is asked for, so the
// pose alone does not tell sleep from sitting.
void EmployeeAnimationController::PlaySittingSleeping() { SwitchAnimationState(Sitting, kSleepFade); }

// Hat and skin are independent: a missing hat still lets the mesh change, and an empty skin name
// keeps the current mesh. The call only switches a hat on, so it expects a model that wears none
// yet.
void EmployeeModelController::UpdateModelForRestaurant(RestaurantBubbleType restaurantType) {
  auto wear = [this](const engine::Handle<engine::GameObject>& hat, const std::string& skin) {
    if (engine::GameObject* h = hat.Get()) h->SetActive(true);
    engine::SkinnedMeshRenderer* body = _skinToBeReplaced.Get();
    if (body != nullptr && !skin.empty()) body->SetSharedMesh(skin);
  };
  switch (restaurantType) {
    case RestaurantBubbleType::Burger: wear(_burgerHat, _burgerSkin); break;
    case RestaurantBubbleType::Donut: wear(_donutHat, _donutSkin); break;
    case RestaurantBubbleType::Coffee: break;
  }
}

// The base fields are visited first. The strings are the names the visitor sees, so renaming one
// changes the key, not just a label.
void EmployeeModelController::VisitFields(engine::FieldVisitor& v) {
  CharacterModelController::VisitFields(v);
  engine::Field(v, "_skinToBeReplaced", _skinToBeReplaced);
  engine::Field(v, "_donutHat", _donutHat);
  engine::Field(v, "_donutSkin", _donutSkin);
  engine::Field(v, "_burgerHat", _burgerHat);
  engine::Field(v, "_burgerSkin", _burgerSkin);
}

// The copy constructor leaves `_employee` null, so a copied object finds its own employee here
// instead of pointing at the source's. It stays null when the object has no EmployeeController.
void EmployeeStateController::Awake() {
  CharacterStateController::Awake();
  _employee = GetGameObject().GetComponent<EmployeeController>();
}

// Fills the three state slots inherited from the base, which own the states through unique
// pointers.
void EmployeeStateController::InitializeStates() {
  IdleState = std::make_unique<EmployeeIdleState>();
  MoveState = std::make_unique<EmployeeMoveState>();
  WorkState = std::make_unique<EmployeeWorkState>();
}

void PilotStateController::InitializeStates() {
  IdleState = std::make_unique<PilotIdleState>();
  MoveState = std::make_unique<PilotMoveState>();
  WorkState = std::make_unique<PilotWorkState>();
}

void EmployeeIdleState::EnterState(CharacterStateController& controller) {
  if (controller.ControllerBase == nullptr) return;
  if (auto* animation = controller.ControllerBase->GetCharacterAnimationController()) animation->PlayIdle();
}

// The base state goes first because it works with the ring; switching the ring off before it could
// disturb that step. Without a controller, building or ring, only the base part happens.
void EmployeeWorkState::EnterState(CharacterStateController& controller) {
  CharacterWorkState::EnterState(controller);
  if (controller.ControllerBase == nullptr) return;
  BuildingControllerBase* building = controller.ControllerBase->WorkingBuilding();
  if (building == nullptr) return;
  if (WorkingCircleBehaviour* circle = building->GetWorkingCircleBehaviour()) circle->SetEnabled(false);
}

}  // namespace airport
