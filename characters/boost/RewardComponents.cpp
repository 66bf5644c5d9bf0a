/*
 * Makes the reward components known to the registry by type; the tip box takes two entries, one
 * for its controller and one for its trigger.
 */
#include "characters/boost/RewardComponents.h"

#include "characters/boost/RewardedProfitBehaviour.h"
#include "characters/offline/PassiveRevenueController.h"
#include "characters/tipbox/TipBoxController.h"

namespace airport {

void RegisterRewardComponents(engine::ComponentRegistry& registry) {
  registry.Register<RewardedProfitBehaviour>();
  registry.Register<PassiveRevenueController>();
  registry.Register<TipBoxController>();
  registry.Register<TipTriggerBehaviour>();
}

}  // namespace airport
