// Flight: while the plane's flight shows, press the overlay's auto-pilot button when it offers one,
// else steer the plane with the joystick toward its arrow until it lands.
#include <cmath>
#include <optional>
#include <string>

#include "app/autoplay/GoalTable.h"
#include "app/autoplay/LevelView.h"
#include "app/autoplay/Thumb.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "minigames/flight/FlightMode.h"
#include "minigames/flight/PlaneHorizontalIndicatorBehaviour.h"
#include "minigames/flight/PlaneMotionBehaviour.h"
#include "minigames/switching/MiniGameController.h"
#include "ui/hud/AutoPilotButtonElement.h"

namespace airport_app {

namespace {

// Nearer than this to a target well aside, the plane would circle it: it flies straight on first.
constexpr float kTooNearToTurn = 150.0f;
constexpr float kWellAside = 0.5f;      // cosine of the angle between the heading and the arrow
constexpr double kTapAgainAfter = 0.5;  // game seconds before a tap the button did not take is repeated

/// Where a tap presses the overlay's auto-pilot button: shown (the remote switch on), still
/// interactable (not pressed this flight) and not covered; none otherwise.
std::optional<engine::Vector2> AutoPilotTapPoint(engine::World& world) {
  const airport::AutoPilotButtonElement* element = world.FindObjectOfType<airport::AutoPilotButtonElement>();
  const engine::Button* button = element != nullptr ? element->_button.Get() : nullptr;
  if (button == nullptr || !button->GetGameObject().ActiveInHierarchy() || !button->IsInteractable())
    return std::nullopt;
  const engine::EventSystem& events = engine::EventSystem::Of(world);
  const std::optional<engine::Vector2> p = events.ScreenPointOf(button->GetGameObject());
  if (!p || !TapLandsOn(world, *p, button->GetGameObject())) return std::nullopt;
  return p;
}

class FlightGoal final : public GoalRule {
 public:
  bool Find(GoalContext& ctx, Goal& goal) override {
    const airport::MiniGameController* games = airport::MiniGameController::Instance();
    if (games == nullptr || games->currentMiniGameType != airport::MiniGameType::Flight) return false;
    airport::PlaneMotionBehaviour* plane = ctx.World().FindObjectOfType<airport::PlaneMotionBehaviour>();
    if (plane == nullptr || !plane->IsInitialized()) return false;
    // The player stands still in the airport meanwhile: the goal is reached where it stands.
    goal.target = ctx.PlayerPosition();
    goal.object = &plane->GetGameObject();
    goal.name = "flight";
    return true;
  }

  /// The flight is over when the plane's root hides on the return.
  bool ReachedWhenDone(const Pursuit& /*p*/) const override { return true; }

  HoldOutcome Hold(GoalContext& ctx, Pursuit& p, double /*held*/) override {
    const engine::GameObject* go = p.goal.object.Get();
    const auto* plane = go != nullptr ? go->GetComponent<airport::PlaneMotionBehaviour>() : nullptr;
    Thumb& thumb = ctx.GetThumb();
    const airport::PlaneHorizontalIndicatorBehaviour* arrow = plane != nullptr ? plane->Indicator() : nullptr;
    const engine::GameObject* camera = plane != nullptr ? plane->cam.Get() : nullptr;
    // The overlay offers the auto-pilot: one tap hands the plane to it for the rest of the flight.
    if (plane != nullptr && plane->FlightMode == airport::FlightMode::Manual && ctx.Now() >= _nextTap) {
      if (const std::optional<engine::Vector2> tap = AutoPilotTapPoint(ctx.World())) {
        // A finger still on the stick is lifted first; the tap comes at the next tick.
        if (thumb.Pressed()) {
          thumb.Lift();
          return HoldOutcome::Stay;
        }
        engine::EventSystem::Of(ctx.World()).Tap(*tap);
        _nextTap = ctx.Now() + kTapAgainAfter;
        ctx.Trace("autoplay: " + std::to_string(static_cast<long long>(ctx.Now())) + " s flight: auto-pilot pressed");
        return HoldOutcome::Stay;
      }
    }
    // Handed to the auto-pilot (by its button or over the airport), the plane steers itself.
    if (arrow == nullptr || camera == nullptr || arrow->Target() == nullptr ||
        plane->FlightMode == airport::FlightMode::Auto) {
      thumb.Lift();
      return HoldOutcome::Stay;
    }
    const engine::Transform& t = plane->GetTransform();
    const engine::Vector3 toward = arrow->GetTransform().Forward();
    const float ahead = engine::Vector3::Dot(toward, t.Forward());
    const float aside = engine::Vector3::Dot(toward, t.Right());
    // How far the point over the target is, along the sphere, as the arrow aims.
    const engine::Transform& target = arrow->Target()->GetTransform();
    engine::Vector3 w =
        target.Position() +
        target.Up() * (plane->FLightHeight() - airport::PlaneHorizontalIndicatorBehaviour::PointRadius) - t.Position();
    w = w - t.Up() * engine::Vector3::Dot(w, t.Up());
    if (ahead < kWellAside && w.Magnitude() < kTooNearToTurn) {
      thumb.Lift();
      return HoldOutcome::Stay;
    }
    // The stick points along the screen toward where the plane should head: the arrow's way, or,
    // with the target behind, hard over to its side.
    const engine::Vector3 heading = ahead >= 0.0f ? toward : t.Right() * (aside >= 0.0f ? 1.0f : -1.0f);
    const engine::Transform& c = camera->GetTransform();
    thumb.Drag(ctx.Player(),
               engine::Vector2{engine::Vector3::Dot(heading, c.Right()), engine::Vector3::Dot(heading, c.Up())});
    return HoldOutcome::Stay;
  }

  void End(GoalContext& ctx, const Pursuit& /*p*/, bool /*reached*/) override {
    ctx.GetThumb().Lift();
    _nextTap = 0;
  }

 private:
  double _nextTap = 0;  ///< a tap the button did not take is tried again from then
};

}  // namespace

std::unique_ptr<GoalRule> MakeFlightGoal() { return std::make_unique<FlightGoal>(); }

}  // namespace airport_app
