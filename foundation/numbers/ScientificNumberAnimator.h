// Counts a text field's shown big number towards a new value over a few frames.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/routine/RoutineRunner.h"
#include "foundation/numbers/ScientificFloat.h"

namespace engine {
class Text;
}

namespace airport {

/// Shows `Value` in a text field through a formatter and counts it towards a new value on a
/// routine hosted by the text field (the routine ends with the text's object). Scaled time.
/// Main thread only; the text field must be alive when the animator is made. Destroying the
/// animator stops its routine without raising UpdateComplete.
class ScientificNumberAnimator {
 public:
  /// The default display: Beautify with 2 decimal places.
  [[nodiscard]] static std::string DefaultFormatter(const ScientificFloat& value);

  /// Raised when a count ends, and by Dispose.
  engine::Event<> UpdateComplete;

  /// Shows `value` in `text` with `formatter` (DefaultFormatter when none).
  ScientificNumberAnimator(engine::Text& text, const ScientificFloat& value, ScientificFloatFormatter formatter = {});
  ~ScientificNumberAnimator();
  ScientificNumberAnimator(const ScientificNumberAnimator&) = delete;
  ScientificNumberAnimator& operator=(const ScientificNumberAnimator&) = delete;

  /// Stores the formatter (DefaultFormatter when none) and shows `Value` with it.
  void SetFormat(ScientificFloatFormatter formatter);
  [[nodiscard]] const ScientificFloat& GetValue() const { return Value; }
  /// Counts `Value` towards `to` over `timer` seconds: each frame adds (to - start) x frame time /
  /// `timer` and shows it; at the end `Value` takes `to`'s prefix and power in place, is shown, and
  /// UpdateComplete is raised, `onComplete` (once) with it. A running count is stopped first; its
  /// `onComplete` stays and runs at the next completion. With `timer` 0 or less it completes now.
  void UpdateValue(const ScientificFloat& to, float timer = 0.5f, std::function<void()> onComplete = {});
  /// Raises UpdateComplete.
  void Dispose();

  /// The text field hosting the routine and showing the value.
  [[nodiscard]] engine::Text* Behaviour() const { return behaviour_.Get(); }
  [[nodiscard]] const ScientificFloatFormatter& Formatter() const { return formatter_; }
  /// Writes `text` into the text field (nothing once it is gone).
  void SetText(const std::string& text) const;

  /// The shown value.
  ScientificFloat Value;

 private:
  static engine::Routine UpdateRoutine(ScientificNumberAnimator* self, ScientificFloat difference, ScientificFloat to,
                                       float timer);
  void Show() const;
  void StopRunning();

  engine::Handle<engine::Text> behaviour_;
  ScientificFloatFormatter formatter_;
  engine::RoutineId updateRoutine_;
};

}  // namespace airport
