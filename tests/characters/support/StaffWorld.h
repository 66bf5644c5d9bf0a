// Fixture of the staff tests: the player's test level of the first airport with the upgrade
// manager and a check-in upgrade controller, the pooled slap hand, and members of staff made like
// the content's templates.
#pragma once

#include <functional>

#include "airport/game/EnvironmentController.h"
#include "characters/feedback/FaceBehaviour.h"
#include "characters/feedback/SlapBehaviour.h"
#include "characters/staff/EmployeeAnimationController.h"
#include "characters/staff/EmployeeController.h"
#include "characters/staff/EmployeeModelController.h"
#include "characters/staff/EmployeeMovementController.h"
#include "characters/staff/EmployeeStateController.h"
#include "economy/records/AirportDataRecorder.h"
#include "economy/upgrades/UpgradeControllers.h"
#include "economy/upgrades/UpgradeManager.h"
#include "economy/upgrades/UpgradeTracks.h"
#include "tests/characters/support/PlayerWorld.h"

namespace airport::test {

class StaffWorld : public PlayerWorld {
 public:
  /// `bindStore` runs once the world is made (a new world resets every static) and binds the
  /// player's statistics to their store. Check-in tracks: worker speed 0.5 s, stamina 60 s.
  explicit StaffWorld(const std::function<void()>& bindStore) {
    bindStore();
    engine::World& w = world();
    engine::GameObject& env = w.CreateGameObject("Environment", &level->GetTransform());
    env.SetActive(false);
    env.AddComponent<EnvironmentController>()._id = std::string(AirportDataRecorder::_airportMap[0].id);
    env.AddComponent<UpgradeManager>();
    env.SetActive(true);
    engine::GameObject& go = w.CreateGameObject("CheckInUpgrades", &level->GetTransform());
    go.SetActive(false);
    speed = &go.AddComponent<CheckInWorkSpeedUpgrade>();
    speed->_upgradeType = UpgradeType::WorkerSpeed;
    speed->initialValue = 0.5f;
    speed->maxLevel = 10;
    stamina = &go.AddComponent<CheckInStaminaUpgrade>();
    stamina->_upgradeType = UpgradeType::Stamina;
    stamina->initialValue = 60;
    stamina->maxLevel = 10;
    upgrades = &go.AddComponent<CheckInUpgradeController>();
    upgrades->_workSpeedUpgrade = speed;
    upgrades->_staminaUpgrade = stamina;
    go.SetActive(true);
    engine::GameObject& hand = w.CreateTemplate("HandSlap");
    hand.AddComponent<SlapBehaviour>();
    std::vector<ObjectPoolItem> items = pool->Items();
    items.emplace_back(ObjectName::HandSlap, &hand, 0);
    pool->SetItems(std::move(items));
    sim().Step();
  }

  /// A member of staff at `at`, its first frame run: path-agent trio, the four parts, a face with
  /// one object per look, an emoji holder and a trigger sphere of radius 0.5.
  EmployeeController& MakeEmployee(engine::Vector3 at, const char* name = "Employee") {
    engine::World& w = world();
    engine::GameObject& go = w.CreateGameObject(name, &level->GetTransform());
    go.SetActive(false);
    go.GetTransform().SetPosition(at);
    go.AddComponent<engine::PathAgent>().SetSpeed(4);
    go.AddComponent<engine::PathRequester>();
    go.AddComponent<engine::DestinationSetter>();
    go.AddComponent<engine::Animator>().SetKeepStateOnDisable(true);
    go.AddComponent<EmployeeAnimationController>();
    go.AddComponent<EmployeeMovementController>();
    go.AddComponent<EmployeeStateController>();
    auto& employee = go.AddComponent<EmployeeController>();
    engine::GameObject& modelObject = w.CreateGameObject("Model", &go.GetTransform());
    modelObject.AddComponent<EmployeeModelController>();
    auto& face = modelObject.AddComponent<FaceBehaviour>();
    face._happyFace = {w.CreateGameObject("Happy", &modelObject.GetTransform())};
    face._sleepyFace = {w.CreateGameObject("Sleepy", &modelObject.GetTransform())};
    face._sleepyFace[0]->SetActive(false);
    engine::GameObject& holder = w.CreateGameObject("EmotionHolder", &go.GetTransform());
    holder.AddComponent<EmotionalBehaviour>();
    engine::GameObject& triggerObject = w.CreateGameObject("Trigger", &go.GetTransform());
    auto& sphere = triggerObject.AddComponent<engine::SphereCollider>();
    sphere.SetTrigger(true);
    sphere.SetRadius(0.5f);
    triggerObject.AddComponent<EmployeeTrigger>();
    go.SetActive(true);
    sim().Step();
    return employee;
  }

  /// Puts the player at `at` (its trigger follows in the next physics step).
  void MovePlayerTo(engine::Vector3 at) { player->GetTransform().SetPosition(at); }

  /// Hand slaps shown now.
  [[nodiscard]] int ShownSlaps() const { return ActiveCopies(ObjectName::HandSlap); }

  CheckInUpgradeController* upgrades = nullptr;
  CheckInWorkSpeedUpgrade* speed = nullptr;
  CheckInStaminaUpgrade* stamina = nullptr;
};

}  // namespace airport::test
