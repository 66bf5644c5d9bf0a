// Fixture of the staff tests: the player's test level with a code-made upgrade controller of the
// check-in kind, the pooled slap hand and members of staff made like the content's templates.
#pragma once

#include <map>
#include <optional>

#include "characters/feedback/FaceBehaviour.h"
#include "characters/feedback/SlapBehaviour.h"
#include "characters/staff/EmployeeAnimationController.h"
#include "characters/staff/EmployeeController.h"
#include "characters/staff/EmployeeModelController.h"
#include "characters/staff/EmployeeMovementController.h"
#include "characters/staff/EmployeeStateController.h"
#include "economy/upgrades/UpgradeController.h"
#include "tests/characters/support/PlayerWorld.h"

namespace airport::test {

/// An upgrade controller of the check-in kind whose track values a test sets.
class TestCheckInUpgrades final : public UpgradeController {
  ENGINE_COMPONENT(TestCheckInUpgrades, "Tests.CheckInUpgradeController")

 public:
  TestCheckInUpgrades() = default;
  TestCheckInUpgrades(const TestCheckInUpgrades& other) : UpgradeController(other), values(other.values) {}
  [[nodiscard]] std::optional<float> GetUpgradeValue(UpgradeType type) const override {
    const auto it = values.find(type);
    return it != values.end() ? std::optional<float>(it->second) : std::nullopt;
  }
  std::map<UpgradeType, float> values{{UpgradeType::WorkerSpeed, 0.5f}, {UpgradeType::Stamina, 60.0f}};
};

class StaffWorld : public PlayerWorld {
 public:
  StaffWorld() {
    engine::World& w = world();
    upgrades = &w.CreateGameObject("CheckInUpgrades", &level->GetTransform()).AddComponent<TestCheckInUpgrades>();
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

  TestCheckInUpgrades* upgrades = nullptr;
};

}  // namespace airport::test
