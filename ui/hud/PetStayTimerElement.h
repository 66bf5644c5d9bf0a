// The heads-up display's pet stay timer: the time left of a temporary pet's stay, as a ring and as minutes:seconds.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace airport {

class PetStaySource;

/// Started by the pet, it draws every physics step from the pet's remaining stay t: the ring's fill
/// t × 0.72 / T + 0.14 (T the full stay, "temporaryPetDuration"), the text minutes + ":" + seconds
/// without leading zeros (125.6 s: "2:5"). At 0 s or less the ring empties and the element hides
/// its object. A pet that is gone counts as a stay that is over.
class PetStayTimerElement final : public engine::Component {
  ENGINE_COMPONENT(PetStayTimerElement, "PetStayTimerElement")

 public:
  /// Remembers the pet, starts the timer and draws at once.
  void SetRemainTime(PetStaySource& petBehaviour);
  /// The text for `seconds` left: whole minutes, ":", whole seconds of the minute.
  [[nodiscard]] static std::string FormatRemainTime(float seconds);

  [[nodiscard]] bool IsRunning() const { return _onTimer; }
  [[nodiscard]] float CurrentTime() const { return _currentTime; }
  [[nodiscard]] float Fill() const { return _fill; }
  [[nodiscard]] const std::string& TimerText() const { return _text; }

  void VisitFields(engine::FieldVisitor& v) override;
  void FixedUpdate() override;

  engine::Handle<engine::Text> _timerText;
  engine::Handle<engine::Image> _fillRemainImage;

 private:
  void Draw();

  float _currentTime = 0;
  float _remainTime = 1;
  bool _onTimer = false;
  float _fill = 0;
  std::string _text;
  engine::Handle<PetStaySource> _petBehaviour;
};

}  // namespace airport
