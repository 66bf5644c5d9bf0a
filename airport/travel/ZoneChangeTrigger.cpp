/*
 * Turns the player's stay on a pad into one change of airport. The trigger callbacks only record
 * who stands there and switch the HUD, ad pacing and pet flag; FixedUpdate moves the gauge from
 * that record and calls ChangeZone when it is full. ChangeZone stops and shrinks the player, then
 * passes the zone change to the helicopter to run after its flight. Start may close the pad
 * through its manager before any of this happens.
 */
#include "airport/travel/ZoneChangeTrigger.h"

#include <algorithm>

#include "airport/game/InGameController.h"
#include "airport/stages/PipelineManager.h"
#include "airport/travel/HelicopterController.h"
#include "characters/player/PlayerController.h"
#include "characters/player/PlayerModelController.h"
#include "characters/player/PlayerMovementController.h"
#include "characters/triggers/CharacterTrigger.h"
#include "economy/airports/ZoneChangeTriggerManager.h"
#include "economy/records/RemoteTunables.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "playerdata/GameConfig.h"
#include "progression/pacing/InterstitialManager.h"
#include "ui/hud/InGamePanel.h"
#include "ui/navigation/Nav.h"

namespace airport {

float ZoneChangeTrigger::Fill() const {
  const engine::Image* fill = _fillImage.Get();
  return fill != nullptr ? fill->FillAmount() : 0.0f;
}

void ZoneChangeTrigger::OnEnable() { _isActivated = false; }

void ZoneChangeTrigger::Start() {
  PipelineManager* pipeline = PipelineManager::Instance();
  // With no building counted the share is 0: the pad stays closed.
  const float share = pipeline != nullptr ? pipeline->CalculateAirportUnlockedPercentage() : 0.0f;
  const std::int32_t threshold = RemoteTunables::SaneInt(GameConfig::AirportUnlockThreshold(), 0, 100);
  // The comparison is strict, so a share equal to the threshold keeps the pad open: with a
  // threshold of 80, 79.5 closes it and 80 does not. The switch for new airports closes it
  // whatever the share.
  if (share < static_cast<float>(threshold) || !GameConfig::NewAirportsEnabled().Value()) {
    // A pad with no manager above it is left as it is.
    if (ZoneChangeTriggerManager* manager = GetGameObject().GetComponentInParent<ZoneChangeTriggerManager>(true))
      manager->ClosedHeli(GetGameObject());
  }
}

// What is switched here must be switched back in OnTriggerExit: the top-left HUD, the interstitial
// pacing and the pet flag. The trigger is kept because ChangeZone runs later, from a physics step,
// and reaches the player through it.
void ZoneChangeTrigger::OnTriggerEnter(engine::Collider& other) {
  PlayerTrigger* trigger = PlayerTriggerOf(other);
  if (trigger == nullptr) return;
  if (PopupManager* popups = Nav::Popup()) popups->CloseNow();
  if (InGamePanel* hud = InGamePanel::Instance()) hud->TopLeftToggleUIInteractable(false);
  if (InterstitialManager* pacing = InterstitialManager::Instance()) pacing->Pause();
  if (PlayerController* player = trigger->GetPlayerController()) player->IsBusyForPet = true;
  _playerIsInTrigger = true;
  _playerTrigger = trigger;
}

// Leaving only makes the gauge drain. It does not clear `_isActivated`, so a departure already
// begun goes on.
void ZoneChangeTrigger::OnTriggerExit(engine::Collider& other) {
  PlayerTrigger* trigger = PlayerTriggerOf(other);
  if (trigger == nullptr) return;
  if (InGamePanel* hud = InGamePanel::Instance()) hud->TopLeftToggleUIInteractable(true);
  if (InterstitialManager* pacing = InterstitialManager::Instance()) pacing->Resume(0);
  if (PlayerController* player = trigger->GetPlayerController()) player->IsBusyForPet = false;
  _playerTrigger = nullptr;
  _playerIsInTrigger = false;
}

void ZoneChangeTrigger::FixedUpdate() {
  engine::Image* fill = _fillImage.Get();
  if (fill == nullptr) return;
  const float delta = GeneralEngineDataUtility::DeltaTime;
  // With a frame time of 1/60 s each step adds about 0.017, so an empty gauge needs about 60
  // steps. The clamp stops a long stay from banking more than 1 and a long absence from going
  // below 0.
  fill->SetFillAmount(std::clamp(fill->FillAmount() + (_playerIsInTrigger ? delta : -delta), 0.0f, 1.0f));
  // The gauge stays at 1 while the player remains, so without the flag every further step would
  // start another departure.
  if (fill->FillAmount() >= 1.0f && !_isActivated) ChangeZone();
}

// The test for a departure under way is in FixedUpdate, not here: a direct caller must check
// IsActivated first.
void ZoneChangeTrigger::ChangeZone() {
  _isActivated = true;
  // The adopted pet would jump into the helicopter here; the pet is not in this build.
  const PlayerTrigger* trigger = _playerTrigger.Get();
  // With no player on the pad the trigger is null, and the departure goes ahead without the stop
  // and the shrink.
  if (PlayerController* player = trigger != nullptr ? trigger->GetPlayerController() : nullptr) {
    if (PlayerMovementController* movement = player->GetPlayerMovementController()) movement->SetSpeed(0, 0);
    PlayerModelController* model = player->GetPlayerModelController();
    engine::Transform& shrunk = model != nullptr ? model->GetTransform() : player->GetTransform();
    engine::TweenScale(shrunk, 0.0f, ShrinkSeconds);
  }
  // The zone is copied so that the callback, run seconds later, does not depend on this pad still
  // existing.
  const AirportZone zone = _zoneToSwitch;
  auto travel = [zone] {
    if (InGameController* game = InGameController::Instance()) game->ChangeZone(zone);
  };
  // Without a helicopter the change is asked for at once, before the 0.2 s shrink can play out.
  if (HelicopterController* heli = _heli.Get())
    heli->FlyAway(travel);
  else
    travel();
}

void ZoneChangeTrigger::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_zoneToSwitch", _zoneToSwitch);
  engine::Field(v, "_fillImage", _fillImage);
  engine::Field(v, "_heli", _heli);
}

void ZoneChangeTrigger::CheckContent(engine::ContentCheck& check) const {
  // FixedUpdate returns early without the gauge, so such a pad would never start a departure by
  // itself.
  if (_fillImage.Get() == nullptr) check.Fail(*this, "a travel pad has its gauge", "_fillImage is not set");
}

}  // namespace airport
