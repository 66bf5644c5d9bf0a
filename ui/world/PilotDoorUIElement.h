// The world text over a gate's pilot door: boarding count, flight ready, in flight and the flight's countdown.
#pragma once

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "foundation/uihelpers/TextAnimationUtility.h"

namespace engine {
class SpriteRenderer;
class Text;
}  // namespace engine

namespace airport {

/// Only displays: the gate and the pilot manager call it. The writes of the main text do nothing
/// while no text is held (it is taken from the element's own object when enabled).
class PilotDoorUIElement final : public engine::Component {
  ENGINE_COMPONENT(PilotDoorUIElement, "PilotDoorUIElement")

 public:
  PilotDoorUIElement() = default;
  PilotDoorUIElement(const PilotDoorUIElement& other);

  /// Takes the text of its own object when none is held (the gate is bought).
  void Initialize();
  /// "BOARDING...\n" + boarded + "/" + quota, not pulsing; the door back to its colour, the flight
  /// marker hidden.
  void SetBoardingText(std::int32_t current, std::int32_t total);
  /// "FLIGHT READY!", pulsing, with a green door and the flight marker shown.
  void SetFlightReady();
  /// "IN FLIGHT!", pulsing; the door back to its colour, the flight marker hidden.
  void SetInFlight();
  /// Counts a hired pilot's flight down in whole seconds of game time, from `seconds` - 1 to 0,
  /// written as the number + "s"; the countdown text hides at 0 (at once for 1 s or less). A second
  /// call replaces the countdown under way.
  void StartTimer(float seconds);

  /// The main text as written last (empty before the first write).
  [[nodiscard]] const std::string& DoorText() const;
  /// The countdown as written last, and whether it shows.
  [[nodiscard]] const std::string& TimerText() const;
  [[nodiscard]] bool IsTimerShown() const;

  void OnEnable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  static constexpr engine::Color FlightReadyColor{0, 1, 0, 1};

  engine::Handle<engine::Text> pilotDoorText;
  /// Pulses the main text while the flight is ready or under way (content, optional).
  engine::Handle<TextAnimationUtility> textAnimationUtility;
  engine::Handle<engine::Text> pilotDoorTimerTMP;
  engine::Handle<engine::SpriteRenderer> _doorSpriteRenderer;
  engine::Handle<engine::GameObject> _flightText;

 private:
  void WriteDoorText(std::string text);
  void Pulse(bool on);
  void RestoreDoorColor();
  static engine::Routine TimerRoutine(engine::Handle<PilotDoorUIElement> self, float seconds);

  engine::Color _defaultDoorColor = engine::Color::White();
  bool _defaultColorTaken = false;
  engine::RoutineId _timer;
};

}  // namespace airport
