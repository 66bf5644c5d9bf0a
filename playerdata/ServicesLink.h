// Answers what the services SDK asks about the player, from the player data.
#pragma once

namespace airport {

/// Makes the services' GameSignals::PlayerLevel answer PlayerData's level, or the first level (1)
/// until the statistics are initialised. The program and the test runs call it when they bind
/// the store; UnlinkServicesFromPlayerData undoes it.
void LinkServicesToPlayerData();
void UnlinkServicesFromPlayerData();

}  // namespace airport
