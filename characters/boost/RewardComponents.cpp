#include "characters/boost/RewardComponents.h"

#include "characters/boost/RewardedProfitBehaviour.h"
#include "characters/offline/PassiveRevenueController.h"

namespace airport {

void RegisterRewardComponents(engine::ComponentRegistry& registry) {
  registry.Register<RewardedProfitBehaviour>();
  registry.Register<PassiveRevenueController>();
}

}  // namespace airport
