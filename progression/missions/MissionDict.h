// The mission chain's steps as content sets them: step number to its record.
#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "foundation/collections/SerializableDictionary.h"
#include "progression/missions/MissionData.h"

namespace airport {

/// Steps count from 1; an entry without a record is skipped by the chain.
class MissionDict final : public SerializableDictionary<std::int32_t, engine::Handle<MissionData>> {};

}  // namespace airport
