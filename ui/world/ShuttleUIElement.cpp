/*
 * Shows a shuttle's state in one text and the countdown of its use in another. The state setters
 * do nothing without a main text; the boarding and ready setters also reactivate its object if it
 * was switched off. The countdown runs as a coroutine that finds the element again through a
 * handle after each wait, and it neither reads nor changes the main text.
 */
#include "ui/world/ShuttleUIElement.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace airport {

namespace {
const std::string kNoText;

// The cast to an integer drops the decimals std::to_string would print for a float: 4.0 becomes
// "4s", not "4.000000s".
std::string InUseText(float remaining) {
  return "VEHICLE IN USE!\n" + std::to_string(static_cast<long long>(std::floor(remaining))) + "s";
}
}  // namespace

void ShuttleUIElement::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "shuttleText", shuttleText);
  engine::Field(v, "textAnimationUtility", textAnimationUtility);
  engine::Field(v, "shuttleTimerTMP", shuttleTimerTMP);
}

void ShuttleUIElement::OnEnable() { Initialize(); }

void ShuttleUIElement::Initialize() {
  if (shuttleText.Get() == nullptr) shuttleText = GetGameObject().GetComponent<engine::Text>();
}

void ShuttleUIElement::WriteShuttleText(std::string text) {
  if (engine::Text* t = shuttleText.Get()) t->SetText(std::move(text));
}

void ShuttleUIElement::ShowText() {
  if (engine::Text* t = shuttleText.Get(); t != nullptr && !t->GetGameObject().ActiveSelf())
    t->GetGameObject().SetActive(true);
}

void ShuttleUIElement::SetBoardingText(std::int32_t currentQuota, std::int32_t totalQuota) {
  if (shuttleText.Get() == nullptr) return;
  ShowText();
  if (TextAnimationUtility* pulse = textAnimationUtility.Get()) pulse->StopAnimation();
  WriteShuttleText("BOARDING...\n" + std::to_string(currentQuota) + "/" + std::to_string(totalQuota));
}

void ShuttleUIElement::SetShuttleReady() {
  if (shuttleText.Get() == nullptr) return;
  ShowText();
  if (TextAnimationUtility* pulse = textAnimationUtility.Get()) pulse->StartAnimation();
  WriteShuttleText("READY!");
}

// Unlike the boarding and ready setters this doesn't call ShowText, so a main text whose object is
// inactive stays hidden.
void ShuttleUIElement::SetInTravel() {
  if (shuttleText.Get() == nullptr) return;
  if (TextAnimationUtility* pulse = textAnimationUtility.Get()) pulse->StartAnimation();
  WriteShuttleText("IN TRAVEL!");
}

// Changes the words only; the pulse stays as the last state setter left it.
void ShuttleUIElement::SetInUseShuttleText() {
  if (shuttleText.Get() == nullptr) return;
  WriteShuttleText({});
}

void ShuttleUIElement::StartTimer(float time) {
  // Leaves before StopCoroutine, so a call on an inactive element doesn't touch the stored
  // countdown.
  if (!GetGameObject().ActiveInHierarchy()) return;
  StopCoroutine(_timer);
  _timer = StartCoroutine(TimerRoutine(this, time));
}

engine::Routine ShuttleUIElement::TimerRoutine(engine::Handle<ShuttleUIElement> self, float time) {
  // For 5.7 this gives 5: 5s is shown first, then five one-second waits lead down to 0s, which is
  // hidden in the same step. A time from 0 to below 1 skips the loop and hides at once.
  float remaining = std::floor(time);
  if (ShuttleUIElement* e = self.Get())
    if (engine::Text* t = e->shuttleTimerTMP.Get()) {
      t->GetGameObject().SetActive(true);
      t->SetText(InUseText(remaining));
    }
  while (remaining > 0) {
    co_yield engine::WaitForSeconds(1.0);
    remaining -= 1.0f;
    ShuttleUIElement* e = self.Get();
    // The element can disappear during the wait; ending here spares the remaining waits.
    if (e == nullptr) co_return;
    if (engine::Text* t = e->shuttleTimerTMP.Get()) t->SetText(InUseText(remaining));
  }
  if (ShuttleUIElement* e = self.Get())
    if (engine::Text* t = e->shuttleTimerTMP.Get()) t->GetGameObject().SetActive(false);
}

const std::string& ShuttleUIElement::ShuttleText() const {
  const engine::Text* t = shuttleText.Get();
  return t != nullptr ? t->GetText() : kNoText;
}

const std::string& ShuttleUIElement::TimerText() const {
  const engine::Text* t = shuttleTimerTMP.Get();
  return t != nullptr ? t->GetText() : kNoText;
}

bool ShuttleUIElement::IsTimerShown() const {
  const engine::Text* t = shuttleTimerTMP.Get();
  return t != nullptr && t->GetGameObject().ActiveSelf();
}

}  // namespace airport
