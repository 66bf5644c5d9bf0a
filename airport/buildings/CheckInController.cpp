/*
 * Serves a building's passenger queue with one coroutine, ServeToNextStage, shared by the check-in
 * desk and the security lane. A round takes the front passenger, waits for the worker and for room
 * in the next stage, drops tickets, frees the queue slot and hands the passenger to the pipeline.
 * The two controllers differ in the rest between passengers and in StartServing and EndServing,
 * which move the baggage. Building and passenger can both disappear during a yield, so they are
 * looked up again after waits.
 */
#include "airport/buildings/CheckInController.h"

#include "airport/baggage/BaggageBehaviour.h"
#include "airport/buildings/StageServing.h"
#include "airport/buildings/XRayAnimationBehaviour.h"
#include "airport/stages/BuildingManager.h"
#include "airport/stages/PipelineManager.h"
#include "airport/stages/QueueManager.h"
#include "characters/passengers/PassengerController.h"
#include "characters/passengers/TakenPassenger.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "foundation/routines/CoroutineController.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "progression/missions/QuestPropagation.h"
#include "ui/camera/CameraManager.h"
#include "ui/feedback/HapticController.h"

namespace airport {

namespace {
constexpr double kSecurityRest = 1.0;
constexpr int kTicketsPerPassenger = 2;
constexpr std::int32_t kBaggageTutorialStep = 10;  // baggage is thrown onto the pile above this step
}  // namespace

// A length of zero or less becomes a wait for the next frame, so a polling loop still yields on
// every turn. Ten frames of 0.02 s give a poll of 0.2 s, while a frame time of 0 at the call takes
// the next-frame branch.
engine::TimedWait PollWait(float seconds) {
  return seconds > 0.0f ? engine::WaitForSeconds(seconds) : engine::NextFrame();
}

// The result goes through `front`, which must outlive the wait; the caller keeps it as a local of
// its own suspended coroutine. It stays null when the building is gone. A missing queue or one
// without a ready front member just means another poll.
engine::Routine WaitForFrontOfQueue(engine::Handle<BuildingControllerBase> building, float pollSeconds,
                                    PassengerController** front) {
  *front = nullptr;
  while (true) {
    const BuildingControllerBase* b = building.Get();
    if (b == nullptr) co_return;
    const QueueManager* queue = b->GetQueueManager();
    PassengerController* member = nullptr;
    if (queue != nullptr && queue->TryGetFrontOfQueueMember(member)) {
      *front = member;
      co_return;
    }
    co_yield PollWait(pollSeconds);
  }
}

engine::Routine ServeToNextStage(engine::Handle<BuildingControllerBase> self, double restSeconds) {
  BuildingControllerBase* b = self.Get();
  if (b == nullptr) co_return;
  // Measured once for the life of the routine, so later changes in frame rate do not alter the
  // polling interval.
  const float poll = BuildingControllerBase::PollSeconds();
  while (true) {
    b = self.Get();
    if (b == nullptr) co_return;
    // Tested only at the top of a round. Clearing the flag while a passenger is awaited or served
    // still lets that round finish.
    if (!b->ShouldStageProcessRoutineContinue) {
      co_yield engine::WaitForSeconds(1.0);
      co_return;
    }
    // 2. The arrived front of the queue.
    PassengerController* front = nullptr;
    co_yield WaitForFrontOfQueue(self, poll, &front);
    if (front == nullptr || (b = self.Get()) == nullptr) co_return;
    const TakenPassenger taken(front);
    b->CurrentProcessingPassenger = front;
    // 3. Until it stands in its slot.
    while (taken.Get() != nullptr && taken.Get()->CurrentProcessStatus() != ProcessStatus::InQueue)
      co_yield PollWait(poll);
    // A vanished passenger only ends this round and the loop turns to the next one, whereas a
    // vanished building ends the routine. The later pairs of checks follow the same rule.
    if (taken.Get() == nullptr) continue;
    taken.Get()->SetCurrentProcessStatus(ProcessStatus::InProcess);
    // Runs before the worker's wait so that the baggage and scanner movement plays during it.
    b->StartServing(*taken.Get());
    // 5. The worker's wait.
    co_yield engine::WaitForSeconds(self.Get() != nullptr ? self.Get()->ChosenProcessWait() : 0.0f);
    // 6. Until the building is worked; 7. then until the next stage has room, the worker no
    // longer asked for: a passenger served and held by a full next stage goes on when a slot frees.
    while ((b = self.Get()) != nullptr && taken.Get() != nullptr && !b->IsWorked()) co_yield PollWait(poll);
    while ((b = self.Get()) != nullptr && taken.Get() != nullptr) {
      PipelineManager* pipeline = PipelineManager::Instance();
      // Looked up again at each poll. No pipeline or no next stage counts as a full one, so the
      // passenger is held here.
      BuildingManager* next = pipeline != nullptr ? pipeline->GetPassengerNextStage(*taken.Get()) : nullptr;
      if (next != nullptr && next->IsTherePlaceInStandingArea()) break;
      co_yield PollWait(poll);
    }
    if (self.Get() == nullptr) co_return;
    if (taken.Get() == nullptr) continue;
    b = self.Get();
    // 8. Two tickets into the pile.
    b->SpawnTickets(taken.Get()->GetTransform().Position(), kTicketsPerPassenger);
    // 11. The baggage goes back to its passenger (or onto the baggage pile).
    b->EndServing(*taken.Get());
    if (b->IsPlayerOnProcessing) HapticController::StartMediumHaptic();
    // 12. Until the front slot is freed.
    while ((b = self.Get()) != nullptr && taken.Get() != nullptr) {
      QueueManager* queue = b->GetQueueManager();
      // Tickets and baggage are dealt with before this loop, so a slot that takes several polls to
      // free does not pay the passenger twice.
      if (queue != nullptr && queue->TryDequeue()) break;
      co_yield PollWait(poll);
    }
    if (self.Get() == nullptr) co_return;
    if (taken.Get() == nullptr) continue;
    b = self.Get();
    if (QuestPropagation::PassengerProgressPropagation.HasSubscribers())
      QuestPropagation::PassengerProgressPropagation.Raise(b->GetBuildingType());
    b->CurrentProcessingPassenger = nullptr;
    if (PipelineManager* pipeline = PipelineManager::Instance()) pipeline->TransferPassengerToNextStage(*taken.Get());
    if (b->IsPlayerOnProcessing) b->PlayPassengerProcessSound();
    // With a rest of 0, as at the desk, there is no yield here and the next round starts at once.
    if (restSeconds > 0) co_yield engine::WaitForSeconds(restSeconds);
  }
}

void CheckInController::Start() {
  CoroutineController::StartCoroutine(ServeToNextStage(this, 0.0), ProcessRoutineKey());
}

void CheckInController::Dispose() {
  BuildingControllerBase::Dispose();
  engine::Debug::Log("Stopping Routine with key " + ProcessRoutineKey());
}

void CheckInController::StartServing(PassengerController& passenger) {
  BaggageBehaviour* baggage = passenger.Baggage();
  const engine::GameObject* drop = _baggageDropPoint.Get();
  if (baggage != nullptr && drop != nullptr) baggage->OnCheckIn(drop->GetTransform().Position());
}

void CheckInController::EndServing(PassengerController& passenger) {
  if (PlayerData::Instance().TutorialStep() <= FollowTutorialLastStep && !_hasFollowTutorialEnded) {
    // Set before the camera is looked up, so the desk's one chance is used up even when the scene
    // has no camera manager.
    _hasFollowTutorialEnded = true;
    if (CameraManager* camera = CameraManager::Instance())
      camera->SetTutorialVCamTarget(&passenger.GetTransform(), FollowTutorialSeconds, true);
  }
  if (BaggageBehaviour* baggage = passenger.Baggage()) baggage->ResetBaggage();
}

void CheckInController::VisitFields(engine::FieldVisitor& v) {
  BuildingControllerBase::VisitFields(v);
  engine::Field(v, "_baggageDropPoint", _baggageDropPoint);
}

void SecurityController::Awake() {
  BuildingControllerBase::Awake();
  _isBaggageCarryEnabled = GameConfig::BaggageCarryEnabled();
  _xRayAnimationBehaviour = GetGameObject().GetComponentInChildren<XRayAnimationBehaviour>(true);
}

void SecurityController::StartServing(PassengerController& passenger) {
  // The scanner pulses for a passenger without baggage too; only the slide below needs the baggage
  // and both belt ends.
  if (XRayAnimationBehaviour* scanner = _xRayAnimationBehaviour.Get()) scanner->Animate();
  BaggageBehaviour* baggage = passenger.Baggage();
  const engine::GameObject* start = _baggageStartPoint.Get();
  const engine::GameObject* end = _baggageEndPoint.Get();
  if (baggage != nullptr && start != nullptr && end != nullptr)
    baggage->OnSecurity(start->GetTransform().Position(), end->GetTransform().Position(), ChosenProcessWait());
}

void SecurityController::EndServing(PassengerController& passenger) {
  BaggageBehaviour* baggage = passenger.Baggage();
  if (baggage == nullptr) return;
  // The comparison is strict: at step 10 the baggage still returns to its passenger, from step 11
  // it can go to the pile.
  if (_isBaggageCarryEnabled && PlayerData::Instance().TutorialStep() > kBaggageTutorialStep)
    ThrowToBaggageBulk(*baggage);
  else
    baggage->ResetBaggage();
}

void SecurityController::ThrowToBaggageBulk(BaggageBehaviour& baggage) {
  // Hidden whether or not a pile is set. The position is still read from the inactive object
  // afterwards.
  baggage.GetGameObject().SetActive(false);
  if (CollectibleBulkBehaviour* pile = _baggageBulk.Get())
    pile->PutCollectibleToBulk(baggage.GetTransform().Position(), true);
}

void SecurityController::VisitFields(engine::FieldVisitor& v) {
  BuildingControllerBase::VisitFields(v);
  engine::Field(v, "_baggageStartPoint", _baggageStartPoint);
  engine::Field(v, "_baggageEndPoint", _baggageEndPoint);
  engine::Field(v, "_baggageBulk", _baggageBulk);
}

void SecurityController::Start() {
  // The lane does not start at all with the flag cleared, while the desk starts its routine, which
  // then ends itself after one second.
  if (!ShouldStageProcessRoutineContinue) return;
  CoroutineController::StartCoroutine(ServeToNextStage(this, kSecurityRest), ProcessRoutineKey());
}

void SecurityController::Dispose() { BuildingControllerBase::Dispose(); }

}  // namespace airport
