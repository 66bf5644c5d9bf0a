// Answers what the services SDK asks about the player, from the player data.
#include "playerdata/ServicesLink.h"

#include <cstdint>

#include "playerdata/PlayerData.h"
#include "playerdata/StatKeys.h"
#include "playerdata/stats/PlayerStats.h"
#include "services/GameSignals.h"

namespace airport {

void LinkServicesToPlayerData() {
  GameSignals::AnswerPlayerLevel([] {
    return PlayerStats::HasStat(StatKeys::PlayerLevel) ? PlayerData::Instance().PlayerLevel() : std::int32_t{1};
  });
}

void UnlinkServicesFromPlayerData() { GameSignals::AnswerPlayerLevel(nullptr); }

}  // namespace airport
