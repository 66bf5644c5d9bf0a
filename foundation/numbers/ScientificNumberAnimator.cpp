/*
 * Shows a big number in a text field and counts it to a new value on a routine that the field
 * itself hosts. UpdateValue takes the difference once, subscribes the callback, replaces a running
 * routine and starts UpdateRoutine, which adds a share of the difference per frame and finally
 * sets the exact target. The raw `this` held by the routine is why the destructor has to stop it.
 */
#include "foundation/numbers/ScientificNumberAnimator.h"

#include <memory>
#include <utility>

#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"

namespace airport {

std::string ScientificNumberAnimator::DefaultFormatter(const ScientificFloat& value) {
  return Extensions::Beautify(value, 2);
}

ScientificNumberAnimator::ScientificNumberAnimator(engine::Text& text, const ScientificFloat& value,
                                                   ScientificFloatFormatter formatter)
    : Value(value), behaviour_(&text) {
  SetFormat(std::move(formatter));
}

ScientificNumberAnimator::~ScientificNumberAnimator() { StopRunning(); }

void ScientificNumberAnimator::SetFormat(ScientificFloatFormatter formatter) {
  formatter_ = formatter ? std::move(formatter) : ScientificFloatFormatter(&DefaultFormatter);
  Show();
}

void ScientificNumberAnimator::SetText(const std::string& text) const {
  if (engine::Text* t = behaviour_.Get()) t->SetText(text);
}

void ScientificNumberAnimator::Show() const { SetText(formatter_(Value)); }

void ScientificNumberAnimator::StopRunning() {
  engine::Text* host = behaviour_.Get();
  if (host != nullptr && !updateRoutine_.IsNone()) host->StopCoroutine(updateRoutine_);
  updateRoutine_ = {};
}

void ScientificNumberAnimator::UpdateValue(const ScientificFloat& to, float timer, std::function<void()> onComplete) {
  const ScientificFloat difference = to - Value;
  // One-shot: the handler takes itself off before it calls back.
  auto token = std::make_shared<engine::Connection>();
  *token = UpdateComplete.Add([token, onComplete = std::move(onComplete)] {
    // The handler needs its own connection, which exists only once Add has returned, so both sides
    // share it through the token.
    token->Disconnect();
    if (onComplete) onComplete();
  });
  StopRunning();
  engine::Text* host = behaviour_.Get();
  // The callback is already subscribed at this point, so with the text gone it waits for Dispose.
  if (host == nullptr) return;
  updateRoutine_ = host->StartCoroutine(UpdateRoutine(this, difference, to, timer));
}

void ScientificNumberAnimator::Dispose() { UpdateComplete.Raise(); }

engine::Routine ScientificNumberAnimator::UpdateRoutine(ScientificNumberAnimator* self, ScientificFloat difference,
                                                        ScientificFloat to, float timer) {
  const float total = timer;
  float remaining = timer;
  while (remaining > 0) {
    co_yield engine::NextFrame();
    // The host is alive while its routine runs.
    const float frame = self->behaviour_.Get()->GetWorld().Time().deltaTime;
    remaining -= frame;
    // With a timer of 0.5 a frame of 0.1 adds a fifth of the difference. The last frame may
    // overshoot, which the lines after the loop correct.
    self->Value = self->Value + difference * ScientificFloat(frame / total);
    self->Show();
  }
  // The fields are set one after the other, so a PropertyChanged handler can see the new prefix
  // with the old power.
  self->Value.SetPrefix(to.Prefix());
  self->Value.SetPower(to.Power());
  self->Show();
  // Forgotten before the event, so a count started by a handler is the one that stays known.
  self->updateRoutine_ = {};
  self->UpdateComplete.Raise();
}

}  // namespace airport
