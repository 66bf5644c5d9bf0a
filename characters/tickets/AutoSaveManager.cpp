/*
 * Keeps the ticket balance in one static integer and copies it, with the piles and building
 * records of the level, into the player data. Loading, gains and payments pass through one setter,
 * which reports a rise to the quests; the public gain, spend and set calls then save and redraw
 * the stack. Gathering follows the first frame or a level start, and the first gather also starts
 * the repeating save. Until a gather has filled the lists, a save writes the balance alone.
 */
#include "characters/tickets/AutoSaveManager.h"

#include <cstdlib>

#include "airport/game/InGameController.h"
#include "airport/game/LevelBehaviour.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "characters/tickets/TicketStackBehaviour.h"
#include "economy/records/BuildingInformation.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/helpers/MathHelper.h"
#include "playerdata/PlayerData.h"
#include "progression/missions/QuestPropagation.h"

namespace airport {
namespace {

constexpr float kGatherDelay = 0.25f;
constexpr double kAutoSaveInterval = 1.0;

// Widening to 64 bits first keeps the lowest input valid: -2147483648 gives 2147483648, which an
// int32 cannot hold.
std::int64_t Magnitude(std::int32_t value) { return std::llabs(static_cast<long long>(value)); }

void RedrawTicketStack() {
  if (TicketStackBehaviour* stack = TicketStackBehaviour::Find()) stack->Restore();
}

}  // namespace

void AutoSaveManager::SetCollectedTicketAmount(std::int32_t value) {
  if (value > _collectedTicketAmount && QuestPropagation::TicketCollectedPropagation.HasSubscribers()) {
    // Subtracted in 64 bits because a rise from a far negative balance can exceed the int32 range;
    // the clamp then fits it to the event's argument.
    const std::int64_t difference = static_cast<std::int64_t>(value) - _collectedTicketAmount;
    QuestPropagation::TicketCollectedPropagation.Raise(MathHelper::ClampToInt32(static_cast<double>(difference)));
  }
  _collectedTicketAmount = value;
}

void AutoSaveManager::AddToBalance(std::int64_t delta) {
  SetCollectedTicketAmount(MathHelper::SaturatingAdd(_collectedTicketAmount, delta));
}

void AutoSaveManager::GainAndSave(std::int32_t gainAmount) {
  AddToBalance(Magnitude(gainAmount));
  SaveAllData();
  RedrawTicketStack();
  TicketStackBehaviour::InvokeTicketAnimationEnded();
}

bool AutoSaveManager::SpendAndSave(std::int32_t spendAmount) {
  const std::int64_t price = Magnitude(spendAmount);
  // A price equal to the balance is accepted: 50 tickets pay a price of 50 and leave 0.
  if (_collectedTicketAmount < price) return false;
  AddToBalance(-price);
  SaveAllData();
  RedrawTicketStack();
  return true;
}

void AutoSaveManager::SetAndSave(std::int32_t setAmount) {
  SetCollectedTicketAmount(MathHelper::ClampToInt32(static_cast<double>(Magnitude(setAmount))));
  SaveAllData();
  RedrawTicketStack();
  TicketStackBehaviour::InvokeTicketAnimationEnded();
}

void AutoSaveManager::SaveAllData() {
  AutoSaveManager* manager = Instance();
  const bool gathered = manager != nullptr && manager->_bulksGathered;
  // True selects the piles and false the building records, so the balance is written between the
  // two.
  if (gathered) manager->SaveGatheredData(true);
  SaveCollectedTicketData();
  if (gathered) manager->SaveGatheredData(false);
}

void AutoSaveManager::SaveCollectedTicketData() {
  PlayerData& data = PlayerData::Instance();
  // Only the stored copy is raised to 0; a negative balance stays negative in memory.
  const std::int32_t stored = _collectedTicketAmount < 0 ? 0 : _collectedTicketAmount;
  if (data.GetCollectedTicketAmount() != stored) data.SetCollectedTicketAmount(stored);
}

void AutoSaveManager::SaveGatheredData(bool piles) {
  if (piles) {
    // Handles of piles that no longer exist resolve to null and are passed over until the next
    // gather rebuilds the list.
    for (const auto& bulk : _collectibleBulks)
      if (CollectibleBulkBehaviour* b = bulk.Get()) b->AutoSave();
  } else {
    for (const auto& building : _buildings)
      if (BuildingInformation* info = building.Get()) info->AutoSave();
  }
}

void AutoSaveManager::ResetStatics() {
  // Assigned directly and not through the setter, so no quest event is raised.
  _collectedTicketAmount = 0;
  Initialized.Clear();
}

void AutoSaveManager::Start() {
  SetCollectedTicketAmount(PlayerData::Instance().GetCollectedTicketAmount());
  // The balance is loaded before this point, so a listener of Initialized can already read it.
  if (!_isInitialized) {
    _isInitialized = true;
    Initialized.Raise();
  }
  GatherSoon();
}

void AutoSaveManager::GatherSoon() {
  engine::Handle<AutoSaveManager> self(this);
  engine::TweenSystem::Of(GetWorld()).DelayedCall(kGatherDelay, [self] {
    AutoSaveManager* manager = self.Get();
    if (manager == nullptr) return;
    manager->GatherLevelData();
    // The routine is started once; later gathers find the flag set and only refresh the lists that
    // the running routine saves.
    if (!manager->_autoSaveRunning && manager->GetGameObject().ActiveInHierarchy()) {
      manager->_autoSaveCoroutine = manager->StartCoroutine(AutoSaveRoutine(self));
      manager->_autoSaveRunning = true;
    }
  });
}

void AutoSaveManager::OnEnable() {
  engine::Handle<AutoSaveManager> self(this);
  _levelStarted = LevelBehaviour::Started.Add(*this, [self] {
    if (AutoSaveManager* manager = self.Get()) manager->GatherSoon();
  });
  // Disposing a level kills every tween, gains in flight included: the piles keep those pieces
  // in their saved counts, written here before the level's objects go.
  _levelDisposed = InGameController::LevelDisposed.Add(*this, [self] {
    if (const AutoSaveManager* manager = self.Get(); manager != nullptr && manager->_isInitialized) SaveAllData();
  });
}

void AutoSaveManager::GatherLevelData() {
  // The level object current now; with none (a test scene) the manager's own tree.
  const engine::GameObject* root = &GetGameObject();
  const InGameController* game = GetWorld().FindObjectOfType<InGameController>();
  // When the game controller has no current level, a level found in the world is tried before the
  // manager's own tree.
  if (const LevelBehaviour* level = game != nullptr ? game->CurrentLevel.Get() : nullptr)
    root = &level->GetGameObject();
  else if (const LevelBehaviour* any = GetWorld().FindObjectOfType<LevelBehaviour>())
    root = &any->GetGameObject();
  // The gather runs again for each level start, so without clearing, the entries of earlier
  // gathers would pile up.
  _collectibleBulks.clear();
  _buildings.clear();
  for (CollectibleBulkBehaviour* bulk : root->GetComponentsInChildren<CollectibleBulkBehaviour>(true))
    _collectibleBulks.emplace_back(bulk);
  for (BuildingInformation* info : root->GetComponentsInChildren<BuildingInformation>(true))
    _buildings.emplace_back(info);
  _bulksGathered = true;
}

engine::Routine AutoSaveManager::AutoSaveRoutine(engine::Handle<AutoSaveManager> self) {
  while (self.Get() != nullptr) {
    co_yield engine::WaitForSeconds(kAutoSaveInterval);
    // Checked again after the wait, since the manager can disappear while the routine sleeps.
    if (self.Get() == nullptr) co_return;
    SaveAllData();
  }
}

void AutoSaveManager::OnDisable() {
  _levelStarted = engine::ScopedConnection();
  _levelDisposed = engine::ScopedConnection();
  if (_autoSaveRunning) {
    StopCoroutine(_autoSaveCoroutine);
    // Cleared so that a later gather can start the routine again.
    _autoSaveRunning = false;
  }
  // A manager that goes before its first frame (the main scene's level making way for the airport
  // played last) never loaded the balance: what it holds is no one's progress.
  if (_isInitialized) SaveAllData();
}

void AutoSaveManager::OnApplicationQuit() {
  if (_isInitialized) SaveAllData();
}

}  // namespace airport
