// Where the camera looks for hire, upgrade and drive missions, by mission stage.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "foundation/collections/SerializableDictionary.h"
#include "progression/missions/MissionStageType.h"

namespace airport {

class HireOfficeTransformDict final
    : public SerializableDictionary<MissionStageType, engine::Handle<engine::GameObject>> {};

}  // namespace airport
