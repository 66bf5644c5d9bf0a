// Fixture of the manager-station tests: the staff test level with the hired-staff list and one
// station (a 2 x 2 trigger box, its gauge, a rewarded button and its manager) at StationAt.
#pragma once

#include "characters/staff/manager/EmployeeManagerController.h"
#include "characters/staff/manager/EmployeeManagerStationBehaviour.h"
#include "economy/hiring/EmployeeManager.h"
#include "engine/ui/Image.h"
#include "tests/characters/support/StaffWorld.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport::test {

// Builds one working manager station inside the staff level, so a test can move the player or a
// clerk and watch the gauge and the manager. The staff level is built first by the base
// constructor, then the hired list, then the station with its manager as a child. Station and
// manager come alive together in one activation, followed by one simulation step. The pointers
// refer to objects owned by the world and are valid only as long as it is.
class StationWorld : public StaffWorld {
 public:
  static constexpr engine::Vector3 StationAt{4, 0, 16};

  explicit StationWorld(const std::function<void()>& bindStore) : StaffWorld(bindStore) {
    engine::World& w = world();
    hiring = &w.CreateGameObject("Hiring", &level->GetTransform()).AddComponent<EmployeeManager>();
    engine::GameObject& go = w.CreateGameObject("a1.station.1", &level->GetTransform());
    // Inactive while it is wired, so the id, canvas, gauge and manager are all set before the
    // station becomes active.
    go.SetActive(false);
    go.GetTransform().SetPosition(StationAt);
    auto& zone = go.AddComponent<engine::BoxCollider>();
    zone.SetTrigger(true);
    zone.SetSize({2, 1, 2});
    station = &go.AddComponent<EmployeeManagerStationBehaviour>();
    station->_id = "a1.station.1";
    engine::GameObject& canvas = w.CreateGameObject("Canvas", &go.GetTransform());
    canvas.SetActive(false);
    gauge = &w.CreateGameObject("Gauge", &canvas.GetTransform()).AddComponent<engine::Image>();
    station->_progressCanvasGo = canvas;
    station->_stationProgressImage = gauge;
    w.CreateGameObject("RewardedButton", &go.GetTransform()).AddComponent<RewardedButtonBehaviour>();
    // The manager starts at (4, 0, 17.5), so ManagerToStation measures 1.5 before it has moved.
    manager = &MakeManager(go, StationAt + engine::Vector3{0, 0, 1.5f});
    station->_stationManager = manager;
    go.SetActive(true);
    sim().Step();
  }

  /// A clerk of the check-in kind, started and on the hired list.
  EmployeeController& HireClerk(engine::Vector3 at) {
    // MakeEmployee has already run the clerk's first frame. The kind is set before the clerk is
    // registered, so the hired list receives a clerk whose type is known.
    EmployeeController& clerk = MakeEmployee(at, "Clerk");
    clerk.Initialize(EmployeeType::CheckInEmployee);
    hiring->RegisterEmployee(clerk);
    return clerk;
  }
  [[nodiscard]] float ManagerToStation() const {
    return engine::Vector3::Distance(manager->GetTransform().Position(), StationAt);
  }

  EmployeeManager* hiring = nullptr;
  EmployeeManagerStationBehaviour* station = nullptr;
  EmployeeManagerController* manager = nullptr;
  engine::Image* gauge = nullptr;

 private:
  EmployeeManagerController& MakeManager(engine::GameObject& parent, engine::Vector3 at) {
    engine::World& w = world();
    // Needs no SetActive(false) of its own: the parent station is still inactive here, which holds
    // the manager back until the whole station is switched on.
    engine::GameObject& go = w.CreateGameObject("Manager", &parent.GetTransform());
    go.GetTransform().SetPosition(at);
    go.AddComponent<engine::PathAgent>().SetSpeed(5);
    go.AddComponent<engine::PathRequester>();
    go.AddComponent<engine::DestinationSetter>();
    go.AddComponent<engine::Animator>().SetKeepStateOnDisable(true);
    go.AddComponent<EmployeeManagerAnimationController>();
    go.AddComponent<EmployeeManagerMovementController>();
    go.AddComponent<EmployeeManagerStateController>();
    auto& m = go.AddComponent<EmployeeManagerController>();
    engine::GameObject& triggerObject = w.CreateGameObject("Trigger", &go.GetTransform());
    auto& sphere = triggerObject.AddComponent<engine::SphereCollider>();
    sphere.SetTrigger(true);
    sphere.SetRadius(0.6f);
    triggerObject.AddComponent<EmployeeManagerTrigger>();
    return m;
  }
};

}  // namespace airport::test
