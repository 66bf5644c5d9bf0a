#include "progression/ProgressionComponents.h"

#include "progression/pacing/InterstitialManager.h"
#include "progression/rewards/RewardedTokenManager.h"
#include "progression/tutorials/TutorialController.h"
#include "progression/tutorials/TutorialManagers.h"

namespace airport {

void RegisterProgressionComponents(engine::ComponentRegistry& registry) {
  registry.Register<InterstitialManager>();
  registry.Register<RewardedTokenManager>();
  registry.Register<TutorialController>();
  registry.Register<MainTutorialManager>();
  registry.Register<ShopTutorialManager>();
  registry.Register<VIPTutorialManager>();
  registry.Register<CateringTutorialManager>();
}

}  // namespace airport
