/*
 * Runs an airport on the flight map as a small cycle around the count stored in PlayerData. Update
 * shows or hides the name label by the plane's distance, and the plane's entry stops it and
 * registers the buy popup. The popup's callback leads to OnCompletePopup, which refreshes the
 * label and sets the plane moving again. `_isTriggered` guards the cycle from entry until shortly
 * after the popup ends, so one visit opens one popup.
 */
#include "economy/airports/AirportBuyTrigger.h"

#include <memory>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/devoptions/DevOptions.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "minigames/flight/PlaneMotionBehaviour.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "ui/navigation/Nav.h"
#include "ui/popups/BuyAirportPopupParams.h"

namespace airport {

// Copies the configured fields alone. The open flag, label state and plane handles start at their
// defaults, so a copy of an airport whose popup is open is not itself open.
AirportBuyTrigger::AirportBuyTrigger(const AirportBuyTrigger& other)
    : engine::Component(other),
      _airPortText(other._airPortText),
      _airportText(other._airportText),
      _adsRequiredCount(other._adsRequiredCount),
      _airportId(other._airportId),
      _airportName(other._airportName) {}

void AirportBuyTrigger::Awake() {
  if (!GameConfig::WorldAirportsEnabled().Value()) GetGameObject().SetActive(false);
}

void AirportBuyTrigger::OnEnable() { _isTriggered = false; }

// An airport with no entry counts as 0, so the lookup's result can be ignored.
std::int32_t AirportBuyTrigger::StoredCount() const {
  std::int32_t count = 0;
  (void)PlayerData::Instance().NewAirPortList()->TryGetValue(_airportId, count);
  return count;
}

void AirportBuyTrigger::Start() {
  const auto list = PlayerData::Instance().NewAirPortList();
  // Adds the entry only when it is absent, which keeps progress already stored for this airport.
  if (!list->ContainsKey(_airportId)) list->Add(_airportId, 0);
  _completionRate = StoredCount();
  SetAirPortText();
  _plane = GetWorld().FindObjectOfType<PlaneMotionBehaviour>(true);
}

// With 5 required, a stored 4 keeps the airport's name on the label and lets the popup open; 5
// turns the text to "Coming Soon" and blocks it.
bool AirportBuyTrigger::CheckCompletionRate() const { return StoredCount() == _adsRequiredCount; }

void AirportBuyTrigger::SetAirPortText() {
  if (engine::TextMesh* label = _airPortText.Get())
    label->SetText(CheckCompletionRate() ? "Coming Soon" : _airportName);
}

float AirportBuyTrigger::GetDistance(engine::Vector3 position) const {
  return (GetTransform().Position() - position).Magnitude();
}

void AirportBuyTrigger::ToggleText(bool isActive) {
  engine::TextMesh* label = _airPortText.Get();
  // Update calls this every frame. Without the comparison the tween would be killed and started
  // again each time and the label would hardly change size.
  if (label == nullptr || isActive == _labelShown) return;
  _labelShown = isActive;
  engine::Transform& t = label->GetTransform();
  // Ends a grow or shrink still running on the label, so two tweens never pull its scale in
  // opposite directions.
  engine::TweenSystem::Of(GetWorld()).Kill(t);
  if (isActive) {
    // The object has to be active before it grows; when shrinking, it is switched off after the
    // tween has finished.
    label->GetGameObject().SetActive(true);
    engine::TweenScale(t, 1.0f, LabelSeconds).SetEase(engine::Ease::OutCubic);
    return;
  }
  // A handle, not a pointer, because the label can be destroyed during the 0.2 s the tween takes.
  engine::Handle<engine::TextMesh> handle(label);
  engine::TweenScale(t, 0.0f, LabelSeconds).SetEase(engine::Ease::OutCubic).OnComplete([handle] {
    if (engine::TextMesh* l = handle.Get()) l->GetGameObject().SetActive(false);
  });
}

void AirportBuyTrigger::Update() {
  // The limit itself is outside: at 199 units the label shows, at 200 it hides.
  if (const PlaneMotionBehaviour* plane = _plane.Get())
    ToggleText(GetDistance(plane->GetTransform().Position()) < LabelDistance);
  if constexpr (engine::kDevelopmentBuild) {
    if (engine::EventSystem::Of(GetWorld()).GetKeyDown(engine::Key::P)) {
      PlayerData::Instance().NewAirPortList()->Set(_airportId, 0);
      _completionRate = 0;
      SetAirPortText();
    }
  }
}

void AirportBuyTrigger::OnTriggerEnter(engine::Collider& other) {
  PlaneMotionBehaviour* plane = other.GetGameObject().GetComponentInParent<PlaneMotionBehaviour>(true);
  if (plane == nullptr || _isTriggered || CheckCompletionRate()) return;
  // Set before the event and the popup, so another of the plane's colliders entering now is turned
  // away.
  _isTriggered = true;
  if (PopUpTriggered.HasSubscribers()) PopUpTriggered.Raise(true);
  auto params = std::make_shared<BuyAirportPopupParams>();
  params->AirportId = _airportId;
  params->AdsRequiredCount = _adsRequiredCount;
  params->PortName = _airportName;
  // The popup can outlive this trigger; the callback then finds an empty handle and does nothing.
  engine::Handle<AirportBuyTrigger> self(this);
  params->OnCompleted = [self](bool completed) {
    if (AirportBuyTrigger* t = self.Get()) t->OnCompletePopup(completed);
  };
  if (PopupManager* popups = Nav::Popup()) popups->Register(params);
  // Kept for OnCompletePopup, which has to restart the same plane that was stopped here.
  _planeMotionBehaviour = plane;
  _planeDefaultSpeed = plane->ForwardSpeed();
  plane->SetForwardSpeed(0);
}

void AirportBuyTrigger::OnCompletePopup(bool completed) {
  (void)completed;  // bought, watched or closed: the count read again says which
  engine::Handle<AirportBuyTrigger> self(this);
  // The plane moves again at once while the flag stays up for 0.1 s more, so a contact in that
  // time does not reopen the popup.
  engine::TweenSystem::Of(GetWorld()).DelayedCall(ReopenDelay, [self] {
    if (AirportBuyTrigger* t = self.Get()) t->_isTriggered = false;
  });
  _completionRate = StoredCount();
  SetAirPortText();
  if (PopUpTriggered.HasSubscribers()) PopUpTriggered.Raise(false);
  if (PlaneMotionBehaviour* plane = _planeMotionBehaviour.Get())
    plane->SetForwardSpeed(PlaneMotionBehaviour::CruisingSpeed);
}

// Visits the same five fields that the copy constructor copies; a new configured field belongs in
// both.
void AirportBuyTrigger::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_airPortText", _airPortText);
  engine::Field(v, "_airportText", _airportText);
  engine::Field(v, "_adsRequiredCount", _adsRequiredCount);
  engine::Field(v, "_airportId", _airportId);
  engine::Field(v, "_airportName", _airportName);
}

}  // namespace airport
