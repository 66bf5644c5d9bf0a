/*
 * Decides once, on waking, whether the daily ticket is on offer, and shows its button and the
 * store badge if so. The button writes the collected flag and time; this code reads them and
 * clears the flag after the wait.
 */
#include "progression/rewards/DailyTicketManager.h"

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "progression/rewards/DailyTicketButtonElement.h"
#include "ui/hud/StorePopUpButtonElement.h"

namespace airport {

void DailyTicketManager::Awake() {
  if (!GameConfig::DailyTicketEnabled()) return;
  engine::World& world = GetWorld();
  if (!PlayerStats::HasStat("DailyFreeTicketCollected")) {
    world.GetLog().Warning("DailyTicketManager: the saved statistics are not loaded; the daily ticket waits");
    return;
  }
  _dailyTicketButtonElement = world.FindObjectOfType<DailyTicketButtonElement>(true);
  _storePopUpButtonElement = world.FindObjectOfType<StorePopUpButtonElement>(true);

  PlayerData& data = PlayerData::Instance();
  // 23 hours give 23 * 3600 = 82800 seconds, which are then scaled to the clock's ticks.
  const auto wait = static_cast<engine::Ticks>(kCollectAgainAfterHours * 3600) * engine::DateTime::kTicksPerSecond;
  // The comparison is strict: tickets collected at 10:00 UTC are free again just after 09:00 UTC
  // the next day, at the next waking.
  if (data.DailyFreeTicketCollected() && world.Clock().UtcNow() > data.DailyFreeTicketCollectedDateTime().ticks + wait)
    data.SetDailyFreeTicketCollected(false);
  if (data.DailyFreeTicketCollected()) return;
  if (DailyTicketButtonElement* button = _dailyTicketButtonElement.Get()) {
    button->GetGameObject().SetActive(true);
    button->InitializeText();
  }
  if (StorePopUpButtonElement* store = _storePopUpButtonElement.Get()) store->ToggleDailyTicketNotification(true);
}

}  // namespace airport
