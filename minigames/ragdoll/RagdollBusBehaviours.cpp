#include "minigames/ragdoll/RagdollBusBehaviours.h"

#include <cmath>
#include <cstdint>

#include "airport/game/InGameController.h"
#include "characters/player/PlayerController.h"
#include "characters/triggers/CharacterTrigger.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/Image.h"
#include "foundation/routines/CoroutineController.h"
#include "minigames/switching/MiniGameController.h"
#include "minigames/switching/RagdollMiniGame.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "progression/pacing/InterstitialManager.h"
#include "ui/feedback/HapticController.h"
#include "ui/hud/InGamePanel.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/OverlayManager.h"
#include "ui/navigation/PopupManager.h"
#include "ui/world/BusDoorUIElement.h"

namespace airport {

namespace {

float Interval() { return static_cast<float>(GameConfig::BusInterval().Value()); }

}  // namespace

void RagdollBusBehaviours::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_fillImg", _fillImg);
  engine::Field(v, "_busDoorCanvas", _busDoorCanvas);
  engine::Field(v, "_busDoorUIElement", _busDoorUIElement);
}

BusDoorUIElement* RagdollBusBehaviours::GetBusDoorUIElement() const { return _busDoorUIElement.Get(); }

void RagdollBusBehaviours::Awake() {
  _busDoorCollider = GetGameObject().GetComponent<engine::BoxCollider>();
  if (_busDoorUIElement.Get() == nullptr)
    _busDoorUIElement = GetGameObject().GetComponentInChildren<BusDoorUIElement>(true);
}

void RagdollBusBehaviours::OnEnable() {
  engine::Handle<RagdollBusBehaviours> self(this);
  _levelDisposed = InGameController::LevelDisposed.Add(*this, [self] {
    if (RagdollBusBehaviours* door = self.Get()) door->Dispose();
  });
  _seatingEnded = RagdollMiniGame::RagdollMiniGameEndedPropagation.Add(*this, [self] {
    if (RagdollBusBehaviours* door = self.Get()) door->OnDoorRemainReset();
  });
}

void RagdollBusBehaviours::OnDisable() {
  _levelDisposed.Disconnect();
  _seatingEnded.Disconnect();
}

void RagdollBusBehaviours::Start() {
  GetRemainData();
  _busDoorRemainRoutineKey = "_busDoorRemainRoutineKey" + GetWorld().NewGuid();
  _busDoorTriggerActivationRoutineKey = "_busDoorTriggerActivationRoutineKey" + GetWorld().NewGuid();
  ShowGauge(false);
  StartDoorRemain();
}

void RagdollBusBehaviours::GetRemainData() {
  PlayerData& data = PlayerData::Instance();
  const float interval = Interval();
  const float saved = data.RemainRagdollBusTimeBySecond();
  if (saved < interval) {
    _busDoorRemain = saved;
    return;
  }
  _busDoorRemain = interval;
  data.SetRemainRagdollBusTimeBySecond(interval);
}

void RagdollBusBehaviours::StartDoorRemain() {
  SetBusDoorCollider(false);
  if (BusDoorUIElement* sign = _busDoorUIElement.Get()) sign->ResetBusDoor();
  if (_busDoorRemainRoutineKey.empty()) return;  // before the first frame: the start runs it
  StopKeyed(_busDoorRemainRoutineKey);
  CoroutineController::StartCoroutine(BusDoorRemainRoutine(this), _busDoorRemainRoutineKey);
}

void RagdollBusBehaviours::OnDoorRemainReset() {
  PlayerData::Instance().SetRemainRagdollBusTimeBySecond(Interval());
  StartDoorRemain();
}

void RagdollBusBehaviours::SetBusDoorCollider(bool setActive) {
  if (engine::BoxCollider* zone = _busDoorCollider.Get()) zone->SetEnabled(setActive);
}

bool RagdollBusBehaviours::IsDoorReady() const {
  const engine::BoxCollider* zone = _busDoorCollider.Get();
  return zone != nullptr && zone->IsEnabled();
}

void RagdollBusBehaviours::Dispose() {
  ShowGauge(false);
  SetFill(1);
  StopAllCoroutines();
  StopKeyed(_busDoorRemainRoutineKey);
  StopKeyed(_busDoorTriggerActivationRoutineKey);
}

void RagdollBusBehaviours::StopKeyed(const std::string& key) {
  if (!key.empty() && CoroutineController::IsCoroutineRunning(key)) CoroutineController::StopCoroutine(key);
}

bool RagdollBusBehaviours::IsActivationRunning() const {
  return !_busDoorTriggerActivationRoutineKey.empty() &&
         CoroutineController::IsCoroutineRunning(_busDoorTriggerActivationRoutineKey);
}

bool RagdollBusBehaviours::IsCountdownRunning() const {
  return !_busDoorRemainRoutineKey.empty() && CoroutineController::IsCoroutineRunning(_busDoorRemainRoutineKey);
}

bool RagdollBusBehaviours::IsGaugeShown() const {
  const engine::GameObject* canvas = _busDoorCanvas.Get();
  return canvas != nullptr && canvas->ActiveSelf();
}

void RagdollBusBehaviours::ShowGauge(bool shown) {
  if (engine::GameObject* canvas = _busDoorCanvas.Get()) canvas->SetActive(shown);
}

float RagdollBusBehaviours::Fill() const {
  const engine::Image* fill = _fillImg.Get();
  return fill != nullptr ? fill->FillAmount() : 0.0f;
}

void RagdollBusBehaviours::SetFill(float fill) {
  if (engine::Image* image = _fillImg.Get()) {
    engine::TweenSystem::Of(GetWorld()).Kill(*image);
    image->SetFillAmount(fill);
  }
}

void RagdollBusBehaviours::OnTriggerEnter(engine::Collider& other) {
  PlayerTrigger* trigger = PlayerTriggerOf(other);
  if (trigger == nullptr) return;
  if (PopupManager* popups = Nav::Popup()) popups->CloseNow();
  if (OverlayManager* overlays = Nav::Overlay()) overlays->Close();
  if (InGamePanel* hud = InGamePanel::Instance()) hud->TopLeftToggleUIInteractable(false);
  HapticController::StartMediumHaptic();
  if (PlayerController* player = trigger->GetPlayerController()) player->IsBusyForPet = true;
  if (InterstitialManager* pacing = InterstitialManager::Instance()) pacing->Pause();
  SetFill(1);
  if (!IsActivationRunning() && !_busDoorTriggerActivationRoutineKey.empty())
    CoroutineController::StartCoroutine(BusDoorTriggerActivationRoutine(this), _busDoorTriggerActivationRoutineKey);
}

void RagdollBusBehaviours::OnTriggerExit(engine::Collider& other) {
  PlayerTrigger* trigger = PlayerTriggerOf(other);
  if (trigger == nullptr) return;
  ShowGauge(false);
  if (InGamePanel* hud = InGamePanel::Instance()) hud->TopLeftToggleUIInteractable(true);
  if (PlayerController* player = trigger->GetPlayerController()) player->IsBusyForPet = false;
  if (InterstitialManager* pacing = InterstitialManager::Instance()) pacing->Resume(0);
  SetFill(1);
  StopKeyed(_busDoorTriggerActivationRoutineKey);
}

engine::Routine RagdollBusBehaviours::BusDoorRemainRoutine(engine::Handle<RagdollBusBehaviours> self) {
  RagdollBusBehaviours* door = self.Get();
  if (door == nullptr) co_return;
  door->GetRemainData();
  BusDoorUIElement* sign = door->_busDoorUIElement.Get();
  if (sign != nullptr) sign->SetBusDoorText(true);
  auto timer = static_cast<std::int32_t>(std::floor(door->_busDoorRemain)) - 1;
  if (sign != nullptr) sign->WriteBusDoorText(timer);
  while (timer > 0) {
    co_yield engine::WaitForSeconds(1.0);
    if ((door = self.Get()) == nullptr) co_return;
    --timer;
    if ((sign = door->_busDoorUIElement.Get()) != nullptr) sign->WriteBusDoorText(timer);
    PlayerData::Instance().SetRemainRagdollBusTimeBySecond(static_cast<float>(timer));
  }
  if ((sign = door->_busDoorUIElement.Get()) != nullptr) {
    sign->SetBusDoorText(false);
    sign->SetBusReady();
  }
  door->SetBusDoorCollider(true);
}

engine::Routine RagdollBusBehaviours::BusDoorTriggerActivationRoutine(engine::Handle<RagdollBusBehaviours> self) {
  RagdollBusBehaviours* door = self.Get();
  if (door == nullptr) co_return;
  door->SetFill(0);
  door->ShowGauge(true);
  // In single precision the amount passes 1 (1.0000001) after 19 additions: 20 steps, 2 s.
  float amount = FillStep;
  while (true) {
    door = self.Get();
    if (door == nullptr) co_return;
    if (engine::Image* image = door->_fillImg.Get()) {
      engine::TweenSystem::Of(door->GetWorld()).Kill(*image);
      engine::Handle<engine::Image> fill(image);
      engine::TweenFloat(
          *image, [fill] { return fill.Get() != nullptr ? fill.Get()->FillAmount() : 0.0f; },
          [fill](float f) {
            if (engine::Image* i = fill.Get()) i->SetFillAmount(f);
          },
          amount, static_cast<float>(StepSeconds));
    }
    co_yield engine::WaitForSeconds(StepSeconds);
    if (amount >= 1.0f) break;
    amount += FillStep;
  }
  if ((door = self.Get()) == nullptr) co_return;
  HapticController::StartMediumHaptic();
  if (MiniGameController* miniGames = MiniGameController::Instance())
    miniGames->SwitchMiniGame(MiniGameType::Ragdoll, VehicleEnvironment::Bus, std::string());
  door->ShowGauge(false);
}

}  // namespace airport
