/*
 * Feeds the airport with passengers on a timer. Start looks up the stage managers, colours the
 * passenger material and, past the early tutorial, starts one keyed routine; each round of it
 * takes a normal passenger for check-in and then may take a VIP for the shuttles. The continue
 * flag and the coroutine key together tell whether generation runs, so StartGeneration and
 * StopGeneration check both. GenerateOnePassenger works outside this loop and leaves registration
 * to its caller.
 */
#include "airport/generation/PassengerGenerator.h"

#include "airport/game/EnvironmentController.h"
#include "airport/game/InGameController.h"
#include "airport/game/LevelBehaviour.h"
#include "airport/stages/BuildingManager.h"
#include "airport/stages/ShutterManager.h"
#include "airport/wings/VIPController.h"
#include "characters/passengers/PassengerController.h"
#include "characters/passengers/PassengerMovementController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "foundation/routines/CoroutineController.h"
#include "minigames/vip/ShuttleController.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"

namespace airport {

namespace {
constexpr double kPauseWait = 1.0;
constexpr int kTutorialStepOfGeneration = 2;  // generation starts by itself above this step
// Seconds between passengers that the level content may set.
constexpr float kMinFrequency = 0.1f;
constexpr float kMaxFrequency = 600.0f;
constexpr float kVipChanceDelay = 1.0f;
constexpr float kVipChancePerStop = 6.0f;
}  // namespace

void PassengerGenerator::OnAwake() {
  // The guid gives each generator its own key, so stopping one does not stop the routine of
  // another. StartGeneration refuses to run while the key is still empty.
  _generatePassengerRoutineKey = "_generatePassengerRoutineKey" + GetWorld().NewGuid();
  _totalProbability = BaseVipProbability;
}

void PassengerGenerator::OnEnable() {
  engine::Handle<PassengerGenerator> self = this;
  _levelDisposed = InGameController::LevelDisposed.Add(*this, [self] {
    if (PassengerGenerator* g = self.Get()) g->Dispose();
  });
}

void PassengerGenerator::OnDisable() { _levelDisposed.Disconnect(); }

void PassengerGenerator::FindCheckInManager() {
  // Below the level the generator belongs to, else below its own top object.
  const engine::GameObject* root = nullptr;
  if (const LevelBehaviour* level = GetGameObject().GetComponentInParent<LevelBehaviour>(true))
    root = &level->GetGameObject();
  if (root == nullptr) {
    const engine::Transform* top = &GetTransform();
    while (top->Parent() != nullptr) top = top->Parent();
    root = &top->GetGameObject();
  }
  _checkInManager = root->GetComponentInChildren<CheckInManager>(false);
  _shuttleManager = root->GetComponentInChildren<ShutterManager>(true);
  _vipController = root->GetComponentInChildren<VIPController>(true);
}

void PassengerGenerator::Start() {
  // The managers are looked up first because both the VIP chance and the start of generation below
  // read them.
  FindCheckInManager();
  const EnvironmentController* environment = EnvironmentController::Instance();
  // Either switch is enough, but the airport itself must also have the VIP mechanic. Otherwise the
  // chance stays at its base value.
  if ((GameConfig::VipEnabled().Value() || GameConfig::NewAirportsEnabled().Value()) && environment != nullptr &&
      environment->HasMechanic(EnvironmentMechanics::Vip)) {
    engine::Handle<PassengerGenerator> self = this;
    engine::TweenSystem::Of(GetWorld()).DelayedCall(kVipChanceDelay, [self] {
      if (PassengerGenerator* g = self.Get()) g->CalculateVipProbability();
    });
  }
  const std::int32_t last = PlayerData::Instance().LastOccupiedAirport();
  // A stored 0 is read as Zone1; any other number is cast to the zone as it stands.
  ColorPassengers(last == 0 ? AirportZone::Zone1 : static_cast<AirportZone>(last));
  if (PlayerData::Instance().TutorialStep() > kTutorialStepOfGeneration) StartGeneration();
}

void PassengerGenerator::ColorPassengers(AirportZone zone) {
  if (_passengerMaterial.empty()) return;
  std::shared_ptr<engine::Material> material = engine::RenderSystem::Of(GetWorld()).SharedMaterial(_passengerMaterial);
  // Zone1 and any other value: the first airport's look.
  float offset = -0.18f;
  engine::Color emission{0.9150943f, 0.4989959f, 0.0f, 1.0f};
  // The start values above are already those of Zone1, so its case changes nothing and an unlisted
  // value gets the same look. Zone3, for example, ends with an offset of -0.4 and black emission.
  switch (zone) {
    case AirportZone::Zone4: offset = -0.25f, emission = engine::Color::Black(); break;
    case AirportZone::Zone2: offset = -0.15f, emission = engine::Color::Black(); break;
    case AirportZone::Zone3: offset = -0.4f, emission = engine::Color::Black(); break;
    case AirportZone::Zone1: break;
  }
  material->SetTextureScale(MainTexture, engine::Vector2{1, 1});
  material->SetTextureOffset(MainTexture, engine::Vector2{offset, 0});
  material->SetFloat(UseEmission, 0.0f);
  material->SetColor(EmissionColor, emission);
}

void PassengerGenerator::StartGeneration() {
  if (_generatePassengerRoutineKey.empty() || CoroutineController::IsCoroutineRunning(_generatePassengerRoutineKey) ||
      _shouldGeneratePassengerRoutineContinue)
    return;
  // The lookup is repeated here for a call that comes before Start or before a check-in manager
  // could be found.
  if (_checkInManager.Get() == nullptr) FindCheckInManager();
  // Without a check-in manager the passengers taken have no stage to join: generation starts
  // nothing (the level content lacks its first stage).
  if (_checkInManager.Get() == nullptr) {
    engine::Debug::LogError("FIRE IN THE HOLEEEE!!! CHECK IN MANAGER CAN NOT BE NULL");
    return;
  }
  if (_passengerPrefab.Get() == nullptr)
    engine::Debug::LogWarning("PassengerGenerator '" + GetGameObject().Name() +
                              "': fill in the passenger template (_passengerPrefab)");
  // The flag has to be set before the routine starts, because the routine ends at its first test
  // when the flag is false.
  _shouldGeneratePassengerRoutineContinue = true;
  CoroutineController::StartCoroutine(GeneratePassengerRoutine(this), _generatePassengerRoutineKey);
}

void PassengerGenerator::StopGeneration() {
  if (!CoroutineController::IsCoroutineRunning(_generatePassengerRoutineKey) ||
      !_shouldGeneratePassengerRoutineContinue)
    return;
  // Clearing the flag as well as stopping the routine is what lets a later StartGeneration pass
  // its first test.
  _shouldGeneratePassengerRoutineContinue = false;
  CoroutineController::StopCoroutine(_generatePassengerRoutineKey);
}

void PassengerGenerator::Dispose() {
  if (CoroutineController::IsCoroutineRunning(_generatePassengerRoutineKey))
    CoroutineController::StopCoroutine(_generatePassengerRoutineKey);
}

PassengerController* PassengerGenerator::TakeNormalPassenger() {
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  if (pool == nullptr) return nullptr;
  engine::GameObject* go = pool->SpawnObject(ObjectName::NormalPassenger, GenerationPoint(),
                                             engine::Quaternion::Identity(), &GetTransform());
  PassengerController* passenger = go != nullptr ? go->GetComponent<PassengerController>() : nullptr;
  // Null covers both an empty answer from the pool and an object without a passenger part, so
  // callers have one case to test.
  if (passenger == nullptr) return nullptr;
  // The object may come from the pool after earlier use, so its movement part is set to the spawn
  // point and its walkable mask is taken anew from the player data.
  if (auto* movement = passenger->GetPassengerMovementController()) movement->Warp(GenerationPoint());
  passenger->SetTagsBitMask(PlayerData::Instance().TraversibleBitMask());
  go->SetName(GetWorld().NewGuid());
  return passenger;
}

void PassengerGenerator::CalculateVipProbability() {
  const ShutterManager* shuttles = _shuttleManager.Get();
  if (shuttles == nullptr) return;
  int opened = 0;
  // Only stops that still exist and are activated count. The result is a snapshot: a stop opened
  // later raises the chance only when this method is called again.
  for (const auto& h : shuttles->ShuttleControllers())
    if (const ShuttleController* stop = h.Get(); stop != nullptr && stop->IsActivated) ++opened;
  // Three activated stops add 18 to the base value, which is then read as a percentage by the roll
  // in the routine.
  _totalProbability = BaseVipProbability + kVipChancePerStop * static_cast<float>(opened);
}

bool PassengerGenerator::CanGenerateVip() const {
  const VIPController* vip = _vipController.Get();
  // Both parts are required: the VIP building must be activated, and the shutter manager must
  // exist because the routine registers its VIPs there.
  return _shuttleManager.Get() != nullptr && vip != nullptr && vip->IsActivated;
}

PassengerController* PassengerGenerator::TakeVipPassenger(const char* namePrefix) {
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  if (pool == nullptr) return nullptr;
  // The upper bound is exclusive, so the draw is 0 or 1 and the two VIP kinds are equally likely.
  const ObjectName kind = GetWorld().Rng().Range(0, 2) == 0 ? ObjectName::VIPPassenger : ObjectName::VIPHabibiPassenger;
  engine::GameObject* go =
      pool->SpawnObject(kind, VipGenerationPoint(), engine::Quaternion::Identity(), &GetTransform());
  PassengerController* passenger = go != nullptr ? go->GetComponent<PassengerController>() : nullptr;
  if (passenger == nullptr) return nullptr;
  if (auto* movement = passenger->GetPassengerMovementController()) movement->Warp(VipGenerationPoint());
  passenger->SetTagsBitMask(PlayerData::Instance().TraversibleBitMask());
  go->SetName(namePrefix + GetWorld().NewGuid());
  return passenger;
}

PassengerController* PassengerGenerator::GenerateOnePassenger(engine::Vector3 spawnPoint, bool isVIP) {
  (void)spawnPoint;  // the passenger is placed at the generator's point for its kind
  // A VIP that is not allowed or cannot be taken from the pool is replaced by a normal passenger,
  // so null is left for the case where that fails too.
  if (isVIP && CanGenerateVip())
    if (PassengerController* vip = TakeVipPassenger("VIPGenerateOnePassenger")) return vip;
  return TakeNormalPassenger();
}

engine::Routine PassengerGenerator::GeneratePassengerRoutine(engine::Handle<PassengerGenerator> self) {
  PassengerGenerator* g = self.Get();
  if (g == nullptr) co_return;
  float frequency = g->_generationFrequency;
  // Written as a negated range so that NaN, which fails both comparisons, is caught as well. A
  // value of 0.05 becomes 6 s, while 0.1 is kept. The frequency is read once, so a change during
  // the run has no effect on this routine.
  if (!(frequency >= kMinFrequency && frequency <= kMaxFrequency)) {
    engine::Debug::LogWarning("PassengerGenerator: _generationFrequency out of range; 6 s are used");
    frequency = 6.0f;
  }
  if (!g->_shouldGeneratePassengerRoutineContinue) co_return;
  // While paused, the routine looks at the pause flag once per second, so the next passenger can
  // come up to about a second after the pause ends.
  while (true) {
    while ((g = self.Get()) != nullptr && g->_isGPRPaused) co_yield engine::WaitForSeconds(kPauseWait);
    if (g == nullptr) co_return;
    PassengerController* passenger = g->TakeNormalPassenger();
    if (passenger != nullptr && PassengerGenerated.HasSubscribers()) PassengerGenerated.Raise();
    // The passenger joins check-in one frame after it was taken. The handle covers the case that
    // it is destroyed in between; it is then simply not registered.
    const engine::Handle<PassengerController> handle = passenger;
    co_yield engine::NextFrame();
    g = self.Get();
    if (g == nullptr) co_return;
    if (PassengerController* p = handle.Get()) {
      if (CheckInManager* checkIn = g->_checkInManager.Get()) checkIn->RegisterPassenger(*p);
    }
    co_yield engine::WaitForSeconds(frequency);
    g = self.Get();
    if (g == nullptr) co_return;
    // The roll is a whole number from 0 to 99. With a total of 18, the rolls 0 to 17 pass, which
    // is 18 percent; a total of 100 or more passes each time. The VIP comes in addition to the
    // normal passenger of this round.
    const int roll = g->GetWorld().Rng().Range(0, 100);
    if (static_cast<float>(roll) < g->_totalProbability && !g->_isGVIPPRPaused && g->CanGenerateVip()) {
      // VIPs are registered with the shutter manager and not with check-in.
      if (PassengerController* vip = g->TakeVipPassenger("VIPGeneratePassengerRoutine"))
        if (ShutterManager* shuttles = g->_shuttleManager.Get()) shuttles->RegisterPassenger(*vip);
    }
    // Tested at the end of the round as well, so a cleared flag ends the routine before another
    // passenger is taken.
    if (!g->_shouldGeneratePassengerRoutineContinue) co_return;
  }
}

void PassengerGenerator::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_passengerPrefab", _passengerPrefab);
  engine::Field(v, "_generationPoint", _generationPoint);
  engine::Field(v, "_vipGenerationPoint", _vipGenerationPoint);
  engine::Field(v, "_returnPoint", _returnPoint);
  engine::Field(v, "_generationFrequency", _generationFrequency);
  engine::Field(v, "_passengerMaterial", _passengerMaterial);
}

}  // namespace airport
