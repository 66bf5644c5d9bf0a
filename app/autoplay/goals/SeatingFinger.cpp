#include "app/autoplay/goals/SeatingFinger.h"

#include <cmath>

#include "app/autoplay/GoalRule.h"
#include "app/autoplay/Thumb.h"
#include "characters/input/InputController.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "minigames/ragdoll/RagdollMiniGameManager.h"
#include "minigames/ragdoll/RagdollPassengerController.h"
#include "minigames/ragdoll/RagdollPassengerGenerator.h"
#include "minigames/ragdoll/VehicleSeatBehaviour.h"
#include "minigames/ragdoll/VehicleSeatManager.h"
#include "minigames/switching/MiniGameController.h"

namespace airport_app {

namespace {

constexpr double kPickWait = 0.5;   // a press that held nothing is lifted after this long (real time)
constexpr double kCarryWait = 3.0;  // a carry is let go after this long, over a seat or not
constexpr float kOverSeat = 0.15f;  // the held body this close to the seat's centre hangs over it
constexpr float kRisen = 4.5f;      // and this high has finished rising

/// The passenger waiting to be picked up, if any.
airport::RagdollPassengerController* WaitingPassenger() {
  const airport::RagdollPassengerGenerator* generator = airport::RagdollPassengerGenerator::Instance();
  if (generator == nullptr) return nullptr;
  for (const auto& handle : generator->RagdollPassengers())
    if (airport::RagdollPassengerController* p = handle.Get();
        p != nullptr && !p->IsSeated() && !p->IsPickedUp() && !p->IsResetting())
      return p;
  return nullptr;
}

/// The seat the passenger asks for when one is free, else the first free seat.
airport::VehicleSeatBehaviour* ChooseSeat(const airport::RagdollPassengerController& passenger) {
  const airport::VehicleSeatManager* seats = airport::VehicleSeatManager::Instance();
  if (seats == nullptr) return nullptr;
  for (airport::VehicleSeatBehaviour* seat : seats->GetAvailableSeats())
    if (seat->IsPassengerAvailableToSeat(passenger.RagdollPassengerSeatType)) return seat;
  return seats->GetFirstAvailableSeat();
}

}  // namespace

bool SeatingFinger::SeatScreenPoint(engine::Vector2& point) const {
  const airport::VehicleSeatBehaviour* seat = _seat.Get();
  const engine::Camera* camera = engine::Camera::Main(_world);
  if (seat == nullptr || camera == nullptr) return false;
  // The drag ray meets the seat's top; the passenger hangs 1 unit to the side of that point.
  const engine::Collider* collider = seat->GetGameObject().GetComponent<engine::Collider>();
  const engine::Vector3 centre = seat->GetTransform().Position();
  const float top = collider != nullptr ? collider->GetBounds().Max().y : centre.y;
  const engine::Vector3 s = camera->WorldToScreenPoint(
      engine::Vector3{centre.x - airport::RagdollMiniGameManager::_targetPosOffset, top, centre.z});
  if (s.z <= 0) return false;
  point = engine::Vector2{s.x, s.y};
  return true;
}

void SeatingFinger::Release() {
  engine::EventSystem::Of(_world).Release();
  _step = Step::Idle;
  _passenger = {};
  _seat = {};
}

void SeatingFinger::Reset() {
  if (_step != Step::Idle) Release();
  _seen = {};
}

void SeatingFinger::Tick() {
  const airport::RagdollMiniGameManager* manager = airport::RagdollMiniGameManager::Instance();
  const engine::Camera* camera = engine::Camera::Main(_world);
  if (manager == nullptr || camera == nullptr) return;
  const double now = _world.Time().unscaledTime;
  engine::EventSystem& events = engine::EventSystem::Of(_world);
  switch (_step) {
    case Step::Idle: {
      if (manager->HasPickedUpPassenger()) return;
      airport::RagdollPassengerController* passenger = WaitingPassenger();
      // A new passenger chooses its ask in its first frame: it is pressed on a tick later.
      if (passenger == nullptr || _seen.Get() != passenger) {
        _seen = passenger != nullptr ? engine::Handle<airport::RagdollPassengerController>(*passenger) : nullptr;
        return;
      }
      airport::VehicleSeatBehaviour* seat = ChooseSeat(*passenger);
      if (seat == nullptr) return;
      const engine::Vector3 s =
          camera->WorldToScreenPoint(passenger->GetTransform().Position() + engine::Vector3{0, 1, 0});
      const engine::Vector2 press{s.x, s.y};
      // Only a press that reaches the touch area (no button over it) picks up.
      const airport::InputController* input = airport::InputController::Instance();
      if (s.z <= 0 || input == nullptr || events.Raycast(press).gameObject.Get() != &input->GetGameObject()) return;
      events.PointerDown(press);
      _passenger = *passenger;
      _seat = *seat;
      _step = Step::Pressed;
      _since = now;
      return;
    }
    case Step::Pressed: {
      if (!manager->HasPickedUpPassenger()) {
        if (now - _since > kPickWait) Release();
        return;
      }
      engine::Vector2 point;
      if (!SeatScreenPoint(point)) {
        Release();
        return;
      }
      events.PointerMove(point);
      _step = Step::Dragging;
      _since = now;
      return;
    }
    case Step::Dragging: {
      const airport::RagdollPassengerController* passenger = _passenger.Get();
      const airport::VehicleSeatBehaviour* seat = _seat.Get();
      if (passenger == nullptr || seat == nullptr || !passenger->IsPickedUp()) {
        Release();
        return;
      }
      engine::Vector2 point;
      if (SeatScreenPoint(point)) events.PointerMove(point);
      const engine::Vector3 body = passenger->HeldBody().Position();
      const engine::Vector3 centre = seat->GetTransform().Position();
      const float off = std::hypot(body.x - centre.x, body.z - centre.z);
      if ((off < kOverSeat && body.y > kRisen) || now - _since > kCarryWait) {
        if (off < kOverSeat) ++_carried;
        Release();
      }
      return;
    }
  }
}

bool SeatingPlay::Play(GoalContext& ctx) {
  const airport::MiniGameController* games = airport::MiniGameController::Instance();
  if (games == nullptr || (!games->IsSwitching() && games->currentMiniGameType == airport::MiniGameType::AirPort)) {
    Reset();
    return false;
  }
  if (!games->IsSwitching() && games->currentMiniGameType == airport::MiniGameType::Ragdoll) {
    ctx.GetThumb().Lift();
    if (!_finger || &ctx.World() != _world) {
      _world = &ctx.World();
      _finger.emplace(ctx.World());
    }
    _finger->Tick();
  }
  return true;
}

void SeatingPlay::Reset() {
  if (_finger) _finger->Reset();
}

}  // namespace airport_app
