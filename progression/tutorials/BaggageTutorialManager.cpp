/*
 * Teaches baggage in two lessons, collecting and then dropping, each closed by its own flag in
 * PlayerData. The first collected piece ends the first lesson and leads straight into
 * StartDropLesson, which points at the drop point and waits until all baggage is dropped. Start
 * enters the second lesson directly when the saved flags show that only the first was finished.
 */
#include "airport/baggage/BaggageDropPointBehaviour.h"
#include "characters/tickets/BaggageCollectibleBehaviour.h"
#include "engine/core/World.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "progression/tutorials/TutorialManagers.h"

namespace airport {

void BaggageTutorialManager::VisitFields(engine::FieldVisitor& v) {
  TutorialManagerBase::VisitFields(v);
  engine::Field(v, "_baggageDropPoint", _baggageDropPoint);
}

void BaggageTutorialManager::OnEnable() {
  TutorialManagerBase::OnEnable();
  // Once the collect lesson is done there is nothing to listen for, so later pieces cost no
  // callback.
  if (!PlayerData::Instance().BaggageCollectTutorialCompleted())
    _baggageCollected = BaggageCollectibleBehaviour::BaggageCollected.Add(
        *this, [this](BaggageCollectibleBehaviour& /*piece*/, float /*offsetY*/) { OnBaggageCollected(); });
}

void BaggageTutorialManager::OnDisable() {
  TutorialManagerBase::OnDisable();
  _baggageCollected.Disconnect();
  _allDropped.Disconnect();
}

void BaggageTutorialManager::Start() {
  TutorialManagerBase::Start();
  // A game closed between the two lessons goes on with the second.
  const PlayerData& data = PlayerData::Instance();
  if (GameConfig::BaggageCarryEnabled().Value() && data.BaggageCollectTutorialCompleted() &&
      !data.BaggageDropTutorialCompleted())
    StartDropLesson();
}

void BaggageTutorialManager::OnBaggageCollected() {
  PlayerData& data = PlayerData::Instance();
  if (data.BaggageCollectTutorialCompleted()) return;
  // Disconnecting first makes the lesson react to one piece only; saving the flag before the drop
  // lesson lets Start resume there after a restart.
  _baggageCollected.Disconnect();
  data.SetBaggageCollectTutorialCompleted(true);
  AskCameraShot(_baggageDropPoint.Get(), kShotSeconds, true);
  StartDropLesson();
}

void BaggageTutorialManager::StartDropLesson() {
  engine::GameObject* drop = _baggageDropPoint.Get();
  // Without a drop point nothing is subscribed either, so the drop flag stays unset and Start
  // tries the lesson again next time.
  if (drop == nullptr) {
    GetWorld().GetLog().Warning("BaggageTutorialManager '" + GetGameObject().Name() +
                                "': no drop point is set, the drop lesson does not show");
    return;
  }
  EnableIndicators(&drop->GetTransform(), VerticalIndicator.Get(), HorizontalIndicator.Get(), kArrowOffset);
  _dropLesson = true;
  _allDropped = BaggageDropPointBehaviour::AllBaggageDropped.Add(*this, [this] { OnAllBaggageDropped(); });
}

void BaggageTutorialManager::OnAllBaggageDropped() {
  _allDropped.Disconnect();
  DisableIndicators(VerticalIndicator.Get(), HorizontalIndicator.Get());
  _dropLesson = false;
  PlayerData::Instance().SetBaggageDropTutorialCompleted(true);
}

}  // namespace airport
