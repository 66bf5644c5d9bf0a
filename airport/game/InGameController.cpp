/*
 * Runs the life of the playable level: choosing it at the first start, initialising it, ending it,
 * disposing of it and replacing it when the player travels. Each of these steps is spread over
 * delayed calls, and the flags for a running dispose or zone change keep them from overlapping. An
 * empty CurrentLevel means that the next initialisation makes a copy for CurrentZone. Travel goes
 * through the screen fade, Dispose, one frame of waiting and LoadZone, and it updates CurrentZone
 * last. A finished level instead passes through the end-of-level routine and its panel to
 * GameEnded.
 */
#include "airport/game/InGameController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "airport/buildings/BuildingControllerBase.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "playerdata/PlayerData.h"
#include "progression/pacing/InterstitialManager.h"
#include "progression/tutorials/TutorialController.h"
#include "ui/feedback/CrossfadeBehaviour.h"
#include "ui/hud/InGamePanel.h"
#include "ui/navigation/ContentParams.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/Nav.h"

namespace airport {

namespace {
// The start delay is shorter than the dispose delay, so a start requested together with a dispose
// falls due while the dispose is still running. InitializeCurrentLevel relies on disposing_ to
// notice this.
constexpr float kInitializeDelay = 0.2f;
constexpr float kDisposeDelay = 0.5f;
constexpr double kEndOfLevelWait = 1.0;

void Later(engine::World& world, float seconds, std::function<void()> fn) {
  engine::TweenSystem::Of(world).DelayedCall(seconds, std::move(fn));
}
}  // namespace

void InGameController::VisitFields(engine::FieldVisitor& v) {
  SingletonBehaviour::VisitFields(v);
  engine::Field(v, "_levelList", _levelList);
  engine::Field(v, "CurrentZone", CurrentZone);
  engine::Field(v, "_defaultLevel", _defaultLevel);
}

void InGameController::OnAwake() {
  CurrentLevel = _defaultLevel;
  // The new guid sets the routine key of this instance apart from that of any other.
  endOfLevelKey_ = "EndOfLevel" + GetWorld().NewGuid();
}

void InGameController::Initialize(std::function<void()> callback) {
  // The choice is made at once and not after the delay, so an unwanted default level is destroyed
  // before InitializeCurrentLevel makes the copy that replaces it.
  ChooseStartLevel();
  engine::Handle<InGameController> self(this);
  Later(GetWorld(), kInitializeDelay, [self, callback = std::move(callback)]() mutable {
    if (InGameController* game = self.Get()) game->InitializeCurrentLevel(std::move(callback));
  });
}

void InGameController::ChooseStartLevel() {
  if (startChosen_) return;
  // Set before the outcome is known: the saved airport is consulted once per instance, and later
  // starts use whatever CurrentLevel and CurrentZone then hold.
  startChosen_ = true;
  const std::int32_t saved = PlayerData::Instance().LastOccupiedAirport();
  const std::optional<AirportZone> zone = ZoneOfLastOccupiedAirport(saved);
  if (!zone) {
    GetWorld().GetLog().Warning("InGameController: the last occupied airport " + std::to_string(saved) +
                                " names no airport; playing the default level");
    return;
  }
  // The level in the scene already belongs to the saved airport and is played as it is.
  if (*zone == CurrentZone && CurrentLevel) return;
  // The template is looked up before anything is destroyed, so a missing resource leaves the
  // default level in place.
  if (GetLevelToLoad(*zone) == nullptr) {
    GetWorld().GetLog().Error("InGameController: no level for the last occupied airport " +
                              std::string(ToString(*zone)) + "; playing the default level");
    return;
  }
  // The default level goes now; the saved airport's copy is made once it is gone (two singletons
  // of one kind cannot live side by side).
  if (LevelBehaviour* level = CurrentLevel.Get()) {
    level->Dispose();
    GetWorld().Destroy(level->GetGameObject());
  }
  // With the handle empty, InitializeCurrentLevel instantiates the level of the zone set here.
  CurrentLevel = {};
  CurrentZone = *zone;
}

void InGameController::InitializeCurrentLevel(std::function<void()> callback) {
  // After a finished level the start falls due 0.2 s into a dispose that takes 0.5 s. Going on
  // would initialise the level that is about to be destroyed, so the call is stored and Dispose
  // schedules it once the level is gone. There is a single slot: a later call replaces an earlier
  // one.
  if (disposing_) {
    engine::Handle<InGameController> self(this);
    afterDispose_ = [self, callback = std::move(callback)]() mutable {
      if (InGameController* game = self.Get()) game->InitializeCurrentLevel(std::move(callback));
    };
    return;
  }
  LevelBehaviour* level = CurrentLevel.Get();
  if (level == nullptr) level = InstantiateLevel(CurrentZone);
  // Without a level the panel stays as it is, GameStarted is not raised and the callback does not
  // run.
  if (level == nullptr) {
    GetWorld().GetLog().Error("InGameController: there is no level to play for " + std::string(ToString(CurrentZone)));
    return;
  }
  CurrentLevel = level;
  engine::Handle<InGameController> self(this);
  level->Initialize([self, callback = std::move(callback)] {
    InGameController* game = self.Get();
    if (game == nullptr) return;
    if (PanelManager* panels = Nav::Panel()) panels->ChangePanel(GameContentTypes::InGamePanel);
    game->StartGame();
    if (callback) callback();
  });
}

void InGameController::StartGame() {
  // Replacing the connection keeps one completed level from being handled twice when the game is
  // started again.
  completedConnection_.Disconnect();
  engine::Handle<InGameController> self(this);
  completedConnection_ = LevelBehaviour::Completed.Add(*this, [self](bool success) {
    if (InGameController* game = self.Get()) game->OnLevelCompleted(success);
  });
  GameStarted.Raise();
}

void InGameController::Dispose(std::function<void()> callback) {
  // Hired staff join the dispose here once staff can be hired.
  engine::World& world = GetWorld();
  // The delayed calls of this class run on the same tween system, so this must come before the
  // Later call below; in the opposite order the dispose would cancel its own second half.
  engine::TweenSystem::Of(world).KillAll();
  disposing_ = true;
  LevelDisposed.Raise();
  engine::Handle<InGameController> self(this);
  Later(world, kDisposeDelay, [self, callback = std::move(callback)] {
    InGameController* game = self.Get();
    if (game == nullptr) return;
    engine::World& w = game->GetWorld();
    if (LevelBehaviour* level = game->CurrentLevel.Get()) {
      level->Dispose();
      w.Destroy(level->GetGameObject());
    }
    // Nothing initialises a disposed level again: the next initialisation makes a new copy.
    game->CurrentLevel = {};
    w.UnloadUnusedAssets();
    // Cleared before the callback and the stored start run, since InitializeCurrentLevel would
    // store itself again if the flag were still set.
    game->disposing_ = false;
    if (callback) callback();
    if (game->afterDispose_) {
      // One frame later the destroyed level is gone.
      Later(w, GeneralEngineDataUtility::DeltaTime, std::exchange(game->afterDispose_, {}));
    }
  });
}

void InGameController::ChangeZone(AirportZone zone, std::function<void()> callback) {
  if (zone == CurrentZone) return;
  engine::World& world = GetWorld();
  if (changingZone_) {
    world.GetLog().Warning("InGameController: the change to " + std::string(ToString(zone)) +
                           " is ignored; a change of airport is running");
    return;
  }
  changingZone_ = true;
  engine::Handle<InGameController> self(this);
  // Holds the work that must stay out of sight, so it is handed to the fade and runs directly only
  // when the scene has none.
  auto covered = [self, zone, callback = std::move(callback)]() mutable {
    InGameController* game = self.Get();
    if (game == nullptr) return;
    if (PopupManager* popups = Nav::Popup()) popups->CloseNow();
    game->Dispose([self, zone, callback = std::move(callback)]() mutable {
      if (InGameController* g = self.Get()) g->ChangeZoneAfterDispose(zone, std::move(callback));
    });
  };
  if (CrossfadeBehaviour* fade = CrossfadeBehaviour::Instance()) {
    fade->BeginTransition(std::move(covered));
  } else {
    world.GetLog().Warning("InGameController: no screen fade in the scene; changing the airport unfaded");
    covered();
  }
}

void InGameController::ChangeZoneAfterDispose(AirportZone zone, std::function<void()> callback) {
  BuildingControllerBase::ResetBuildingCounts();
  engine::Handle<InGameController> self(this);
  // The wait of one frame lets the destruction of the old level take effect before LoadZone makes
  // the next one, as two level singletons cannot exist together.
  Later(GetWorld(), GeneralEngineDataUtility::DeltaTime, [self, zone, callback = std::move(callback)]() mutable {
    if (InGameController* game = self.Get()) game->LoadZone(zone, std::move(callback));
  });
}

void InGameController::LoadZone(AirportZone zone, std::function<void()> callback) {
  engine::World& world = GetWorld();
  // Follows the level that is really loaded: the requested zone, or the airport being left after
  // the fallback. This is the value stored as the current and last occupied airport.
  AirportZone target = zone;
  LevelBehaviour* level = InstantiateLevel(zone);
  if (level == nullptr) {
    // The old level is gone and the screen is covered: the player goes back to the airport they left.
    world.GetLog().Error("InGameController: no level for " + std::string(ToString(zone)) + "; staying at " +
                         std::string(ToString(CurrentZone)));
    target = CurrentZone;
    level = InstantiateLevel(CurrentZone);
  }
  if (level == nullptr) {
    world.GetLog().Error("InGameController: no level for " + std::string(ToString(CurrentZone)) + " either");
    // No initialisation follows that could finish the change, so the flag and the fade are
    // released here. The callback does not run, and CurrentZone and the saved airport keep their
    // values.
    changingZone_ = false;
    if (CrossfadeBehaviour* fade = CrossfadeBehaviour::Instance()) fade->EndTransition();
    return;
  }
  CurrentLevel = level;
  engine::Handle<InGameController> self(this);
  level->Initialize([self, target, callback = std::move(callback)] {
    InGameController* game = self.Get();
    if (game == nullptr) return;
    if (InterstitialManager* pacing = InterstitialManager::Instance()) pacing->Resume(0);
    if (InGamePanel* hud = InGamePanel::Instance()) hud->ToggleInteractableElements(true);
    // The player's busy-for-pet flag is cleared here once the player exists.
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->ClearMissingObjectsInPool();
    if (CrossfadeBehaviour* fade = CrossfadeBehaviour::Instance()) fade->EndTransition();
    // LevelBehaviour::Initialize runs this action before it reports the zone change, so the report
    // already reads the new zone here.
    game->CurrentZone = target;
    PlayerData::Instance().SetLastOccupiedAirport(static_cast<std::int32_t>(target));
    // Cleared before the callback, which may therefore start another change of airport itself.
    game->changingZone_ = false;
    if (callback) callback();
  });
}

LevelBehaviour* InGameController::InstantiateLevel(AirportZone zone) {
  LevelBehaviour* original = GetLevelToLoad(zone);
  if (original == nullptr) return nullptr;
  // The resource serves as a template; the copy is what gets initialised and later destroyed, so
  // the same airport can be loaded again.
  engine::GameObject& copy = GetWorld().Instantiate(original->GetGameObject());
  return copy.GetComponent<LevelBehaviour>();
}

LevelBehaviour* InGameController::GetLevelToLoad(AirportZone zone) { return LoadLevel(LevelResourcePath(zone)); }

LevelBehaviour* InGameController::GetLevelToLoad(std::int32_t playerLevel, bool loadFromList) {
  if (loadFromList) {
    if (_levelList.empty()) {
      GetWorld().GetLog().Error("InGameController: the level list is empty");
      return nullptr;
    }
    const auto count = static_cast<std::int32_t>(_levelList.size());
    // Levels count from 1 and wrap round the list. With 5 entries, level 7 gives 6 % 5 = 1, the
    // second entry. Level 0 gives -1, as C++ keeps the sign of the remainder; adding 5 and taking
    // the remainder again makes it 4, the last entry.
    const std::int32_t index = (((playerLevel - 1) % count) + count) % count;
    return LoadLevel("Levels/Level_" + _levelList[static_cast<std::size_t>(index)]);
  }
  return LoadLevel("Levels/Level_" + std::to_string(playerLevel));
}

LevelBehaviour* InGameController::LoadLevel(const std::string& path) {
  engine::World& world = GetWorld();
  engine::GameObject* resource = world.LoadResource(path);
  LevelBehaviour* level = resource != nullptr ? resource->GetComponent<LevelBehaviour>() : nullptr;
  if (resource != nullptr && level == nullptr)
    world.GetLog().Error("InGameController: the resource '" + path + "' holds no level");
  // The load is complete when LoadResource returns, so the loading routine's one step is this.
  world.GetLog().Warning("Loading... 100% complete");
  if (OnLevelLoadComplete.HasSubscribers()) OnLevelLoadComplete.Raise(level);
  return level;
}

void InGameController::OnLevelCompleted(bool success) {
  EndGame(success);
  if (TutorialController* tutorials = TutorialController::Instance()) tutorials->StopActiveTutorial();
}

void InGameController::EndGame(bool success) {
  // A further Completed signal is no longer heard until StartGame subscribes again, so it cannot
  // start a second end-of-level routine.
  completedConnection_.Disconnect();
  CoroutineController::StartCoroutine(EndOfLevelRoutine(success), endOfLevelKey_);
}

engine::Routine InGameController::EndOfLevelRoutine(bool success) {
  co_yield engine::WaitForSeconds(kEndOfLevelWait);
  // The routine is static and holds no controller, so after the wait it takes the world that is
  // current by then and stops when there is none.
  engine::World* world = engine::World::Current();
  if (world == nullptr) co_return;
  world->GetLog().Info("GameoverPanel");
  const int earned = world->Rng().Range(100, 200);
  // The routine does not raise GameEnded itself. The panel receives this action, and running it is
  // what makes GameController dispose of the level and start the next one.
  auto params = std::make_shared<GameOverPanelParams>(success, earned, [success] { GameEnded.Raise(success); });
  if (PanelManager* panels = Nav::Panel()) panels->ChangePanel(std::move(params));
}

void InGameController::ResetStatics() {
  // LevelLoaded and OnLevelLoadComplete belong to the instance, not the class, so they are not
  // cleared here.
  LevelDisposed.Clear();
  GameStarted.Clear();
  GameEnded.Clear();
}

}  // namespace airport
