// Answers what the services SDK asks about the player, from the player data.
#include "playerdata/ServicesLink.h"

#include "playerdata/PlayerData.h"
#include "services/GameSignals.h"

namespace airport {

void LinkServicesToPlayerData() {
  GameSignals::AnswerPlayerLevel([] { return PlayerData::Instance().PlayerLevel(); });
}

void UnlinkServicesFromPlayerData() { GameSignals::AnswerPlayerLevel(nullptr); }

}  // namespace airport
