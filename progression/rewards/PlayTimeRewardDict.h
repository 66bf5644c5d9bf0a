// The play-time rewards in their order: key (1 .. N) to the reward's asset.
#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "foundation/collections/SerializableDictionary.h"
#include "progression/rewards/PlayTimeRewardSO.h"

namespace airport {

/// An entry without an asset is skipped when a next key exists.
class PlayTimeRewardDict final : public SerializableDictionary<std::int32_t, engine::Handle<PlayTimeRewardSO>> {};

}  // namespace airport
