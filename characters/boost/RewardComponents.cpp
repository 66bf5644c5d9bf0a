#include "characters/boost/RewardComponents.h"

#include "characters/boost/RewardedProfitBehaviour.h"

namespace airport {

void RegisterRewardComponents(engine::ComponentRegistry& registry) { registry.Register<RewardedProfitBehaviour>(); }

}  // namespace airport
