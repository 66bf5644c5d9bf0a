// The world text over a VIP shuttle stop: boarding count, ready, and the countdown of a trip under way.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "foundation/uihelpers/TextAnimationUtility.h"

namespace engine {
class Text;
}  // namespace engine

namespace airport {

/// Only displays: the shuttle stop calls it. The writes of the main text do nothing while no text
/// is held (it is taken from the element's own object when enabled).
class ShuttleUIElement final : public engine::Component {
  ENGINE_COMPONENT(ShuttleUIElement, "ShuttleUIElement")

 public:
  /// Takes the text of its own object when none is held.
  void Initialize();
  /// "BOARDING...\n" + boarded + "/" + quota, not pulsing; the text shown.
  void SetBoardingText(std::int32_t currentQuota, std::int32_t totalQuota);
  /// "READY!", pulsing; the text shown.
  void SetShuttleReady();
  /// "IN TRAVEL!", pulsing.
  void SetInTravel();
  /// An empty text while the shuttle is on its trip.
  void SetInUseShuttleText();
  /// Counts a trip down in whole seconds of game time, from the whole seconds of `time` to 0,
  /// written "VEHICLE IN USE!\n" + the number + "s"; the countdown text hides at 0. A second call
  /// replaces the countdown under way.
  void StartTimer(float time);

  /// The main text and the countdown as written last, and whether the countdown shows.
  [[nodiscard]] const std::string& ShuttleText() const;
  [[nodiscard]] const std::string& TimerText() const;
  [[nodiscard]] bool IsTimerShown() const;

  void OnEnable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::Text> shuttleText;
  engine::Handle<TextAnimationUtility> textAnimationUtility;
  engine::Handle<engine::Text> shuttleTimerTMP;

 private:
  void WriteShuttleText(std::string text);
  void ShowText();
  static engine::Routine TimerRoutine(engine::Handle<ShuttleUIElement> self, float time);

  engine::RoutineId _timer;
};

}  // namespace airport
