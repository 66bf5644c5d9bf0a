#include "characters/offline/PassiveRevenueController.h"

#include <cmath>

#include "airport/game/InGameController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/CollectibleManager.h"
#include "economy/records/AirportDataRecorder.h"
#include "economy/records/RemoteTunables.h"
#include "engine/core/DateTime.h"
#include "engine/core/World.h"
#include "foundation/helpers/MathHelper.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "ui/navigation/Nav.h"

namespace airport {
namespace {

constexpr float kServeSeconds = 3.5f;
constexpr std::int32_t kMaxIdle = 3600;
constexpr std::int32_t kMaxModifier = 10000;
constexpr std::int32_t kMinTimer = 60;
constexpr std::int32_t kMaxTimer = 30 * 24 * 3600;
constexpr std::int64_t kRewardedBonusPercent = 50;

engine::Ticks LocalNow() {
  engine::World* world = engine::World::Current();
  return world != nullptr ? world->Clock().LocalNow() : engine::DateTime::kMinTicks;
}

double SecondsBetween(engine::Ticks from, engine::Ticks to) {
  return static_cast<double>(to - from) / static_cast<double>(engine::DateTime::kTicksPerSecond);
}

bool HasOpenedBuilding(const std::string& airportId) {
  const auto records = PlayerData::Instance().AirportMetadata();
  for (int i = 0; i < records->Count(); ++i) {
    const AirportMetadata& r = (*records)[i];
    if ((airportId.empty() || r.airportId == airportId) && r.numberOfOpenedBuilding > 0) return true;
  }
  return false;
}

/// The airport's saved record; one is made for an airport without (not yet active, not collected,
/// dated now), so that what is marked on it is saved and a collection outlives the run.
AirportPassiveRewardData SavedRecord(const std::string& airportId) {
  const auto list = PlayerData::Instance().AirportPassiveRewardData();
  for (int i = 0; i < list->Count(); ++i)
    if ((*list)[i].AirportId == airportId) return (*list)[i];
  AirportPassiveRewardData made{airportId, false, false, LocalNow()};
  list->Add(made);
  return made;
}

}  // namespace

std::int32_t PassiveRevenueController::IncomeAirportTimer() {
  return RemoteTunables::SaneInt(GameConfig::IncomeAirportTimer(), kMinTimer, kMaxTimer);
}

float PassiveRevenueController::CalculatePassiveRevenue(const std::string& pAirportId) {
  if (pAirportId.empty()) return -1.0f;
  const float idle = static_cast<float>(RemoteTunables::SaneInt(GameConfig::PassengerIdleDuration(), 0, kMaxIdle));
  const float modifier =
      static_cast<float>(RemoteTunables::SaneInt(GameConfig::PassiveIncomeModifier(), 0, kMaxModifier));
  const float timer = static_cast<float>(IncomeAirportTimer());
  const float ticketValue = static_cast<float>(CollectibleManager::TicketValue);
  float sum = 0.0f;
  const auto records = PlayerData::Instance().AirportMetadata();
  for (int i = 0; i < records->Count(); ++i) {
    const AirportMetadata& r = (*records)[i];
    if (r.airportId != pAirportId) continue;
    const float opened = static_cast<float>(r.numberOfOpenedBuilding < 0 ? 0 : r.numberOfOpenedBuilding);
    sum += 2.0f * opened * ticketValue / (idle + kServeSeconds) * (modifier / 100.0f) * timer;
  }
  return sum;
}

double PassiveRevenueController::CalculateTimeDifference() {
  const engine::Ticks exit = PlayerData::Instance().DateOfExitGame().ticks;
  if (exit == engine::DateTime::kMinTicks) return 0.0;
  const double away = SecondsBetween(exit, LocalNow());
  return away > 0.0 ? away : 0.0;
}

void PassiveRevenueController::Start() {
  // The switch is read when the game starts: the remote settings may come after this start.
  _gameStarted = InGameController::GameStarted.Add(*this, &PassiveRevenueController::OpenWelcomeBackPopUp);
}

void PassiveRevenueController::OpenWelcomeBackPopUp() {
  if (!GameConfig::NewAirportsEnabled()) return;
  if (PlayerData::Instance().DateOfExitGame().ticks == engine::DateTime::kMinTicks) return;
  // Away for no time at all, or the clock was set back: there is nothing to welcome back to.
  if (CalculateTimeDifference() <= 0.0) return;
  if (!HasOpenedBuilding({})) return;
  PopupManager* popups = Nav::Popup();
  if (popups == nullptr) return;
  popups->CloseNow();
  popups->Register(WelcomeBackPopUp, NavigationType::Queue);
}

AirportIncomeRow PassiveRevenueController::AirportRow(const std::string& airportId) {
  if (airportId.empty() || !GameConfig::NewAirportsEnabled()) return AirportIncomeRow{airportId};
  return RefreshRow(airportId);
}

AirportIncomeRow PassiveRevenueController::RefreshRow(const std::string& airportId) {
  AirportPassiveRewardData record = SavedRecord(airportId);
  const engine::Ticks now = LocalNow();
  if (!record.IsAirportActive) {
    record.IsAirportActive = HasOpenedBuilding(airportId);
    AirportDataRecorder::UpdateAirportPassiveRewardData(record, false, now);
  }
  // A collection dated after now means the clock was set back: it counts as made now, so the
  // wait is one period at most and no period is paid for the time the clock went back.
  if (record.IsTicketCollected && record.LastTick > now)
    AirportDataRecorder::UpdateAirportPassiveRewardData(record, true, now);
  const double window = static_cast<double>(IncomeAirportTimer());
  const double elapsed = SecondsBetween(record.LastTick, now);
  if (record.IsTicketCollected && elapsed >= window)
    AirportDataRecorder::UpdateAirportPassiveRewardData(record, false, record.LastTick);

  AirportIncomeRow row;
  row.airportId = airportId;
  row.isActive = record.IsAirportActive;
  row.isCollected = record.IsTicketCollected;
  if (!row.isActive) return row;
  const double amount = MathHelper::RoundHalfToEven(static_cast<double>(CalculatePassiveRevenue(airportId)));
  row.amount = MathHelper::ClampToInt32(amount < 0.0 ? 0.0 : amount);
  const std::int64_t rewarded =
      static_cast<std::int64_t>(row.amount) + static_cast<std::int64_t>(row.amount) * kRewardedBonusPercent / 100;
  row.rewardedAmount = MathHelper::ClampToInt32(static_cast<double>(rewarded));
  if (row.isCollected) row.secondsLeft = window - (elapsed > 0.0 ? elapsed : 0.0);
  std::int64_t total = 0;
  std::int64_t opened = 0;
  const auto records = PlayerData::Instance().AirportMetadata();
  for (int i = 0; i < records->Count(); ++i) {
    const AirportMetadata& r = (*records)[i];
    if (r.airportId != airportId) continue;
    total += r.numberOfTotalBuilding;
    opened += r.numberOfOpenedBuilding;
  }
  row.completion = total > 0 ? static_cast<float>(static_cast<double>(opened) / static_cast<double>(total)) : 0.0f;
  return row;
}

std::vector<AirportIncomeRow> PassiveRevenueController::WelcomeBackData() {
  std::vector<AirportIncomeRow> rows;
  if (!GameConfig::NewAirportsEnabled()) return rows;
  for (const auto& entry : AirportDataRecorder::_airportMap) rows.push_back(RefreshRow(std::string(entry.id)));
  return rows;
}

std::int32_t PassiveRevenueController::CollectAirportMoney(const std::string& airportId, bool rewarded) {
  if (airportId.empty() || !GameConfig::NewAirportsEnabled()) return 0;
  const AirportIncomeRow row = RefreshRow(airportId);
  if (!row.isActive || row.isCollected) return 0;
  const std::int32_t pay = rewarded ? row.rewardedAmount : row.amount;
  // Marked first and saved with the payment in one pass: a run that ends between the two neither
  // pays twice nor loses the collection.
  AirportPassiveRewardData record = SavedRecord(airportId);
  AirportDataRecorder::UpdateAirportPassiveRewardData(record, true, LocalNow());
  // The piece path pays whole ticket values; the remainder below one value follows, so the
  // amount shown is the amount paid.
  CollectibleManager* collect = CollectibleManager::Instance();
  if (collect != nullptr) {
    collect->OnChestPopUpTicketCollected(pay);
    const std::int32_t value = CollectibleManager::TicketValue > 0 ? CollectibleManager::TicketValue : 1;
    if (const std::int32_t remainder = pay % value; remainder > 0) AutoSaveManager::GainAndSave(remainder);
  } else {
    AutoSaveManager::GainAndSave(pay);
  }
  (void)PlayerStats::SaveDirtyStats();
  return pay;
}

}  // namespace airport
