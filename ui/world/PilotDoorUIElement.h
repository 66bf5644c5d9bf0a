// The world text over a gate's pilot door: boarding count, flight ready, in flight and the flight's countdown.
#pragma once

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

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
  /// "BOARDING...\n" + boarded + "/" + quota; the door back to its colour, the flight marker hidden.
  void SetBoardingText(std::int32_t current, std::int32_t total);
  /// "FLIGHT READY!" with a green door and the flight marker shown.
  void SetFlightReady();
  /// "IN FLIGHT!"
  void SetInFlight();
  /// Counts a hired pilot's flight down in whole seconds of game time, from `seconds` - 1 to 0,
  /// written as the number + "s"; the countdown text hides at 0. A second call runs beside the first.
  void StartTimer(float seconds);

  /// The main text as written last (empty before the first write).
  [[nodiscard]] const std::string& DoorText() const;
  /// The countdown as written last, and whether it shows.
  [[nodiscard]] const std::string& TimerText() const;
  [[nodiscard]] bool IsTimerShown() const;

  void OnEnable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  static constexpr engine::Color FlightReadyColor{0.30f, 0.85f, 0.35f, 1};

  engine::Handle<engine::Text> pilotDoorText;
  engine::Handle<engine::Text> pilotDoorTimerTMP;
  engine::Handle<engine::SpriteRenderer> _doorSpriteRenderer;
  engine::Handle<engine::GameObject> _flightText;

 private:
  void WriteDoorText(std::string text);
  static engine::Routine TimerRoutine(engine::Handle<PilotDoorUIElement> self, float seconds);

  engine::Color _defaultDoorColor = engine::Color::White();
  bool _defaultColorTaken = false;
};

}  // namespace airport
