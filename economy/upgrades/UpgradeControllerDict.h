// A content-set dictionary from a mission's stage to the upgrade controller of that stage.
#pragma once

#include "economy/upgrades/UpgradeController.h"
#include "engine/core/Handle.h"
#include "foundation/collections/SerializableDictionary.h"
#include "progression/missions/MissionStageType.h"

namespace airport {

/// Keyed by the stage the missions name (CheckIn, Security, Gate, Pilot, Burger, Coffee,
/// ShuttleMiniGame, FreeShop, ClothingStore), not by restaurant or store kind; the upgrade-staff
/// mission finds its controller here.
class UpgradeControllerDict final : public SerializableDictionary<MissionStageType, engine::Handle<UpgradeController>> {
};

}  // namespace airport
