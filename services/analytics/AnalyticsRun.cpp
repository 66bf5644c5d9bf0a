// A world system whose end resets the connectors' statics.
#include "services/analytics/AnalyticsRun.h"

#include "engine/core/EngineSystem.h"
#include "engine/core/World.h"
#include "services/analytics/QorAnalyticsController.h"
#include "services/analytics/QorCrashlyticsController.h"
#include "services/analytics/QorFirebaseController.h"
#include "services/revenue/QorvaneRevenueTracker.h"
#include "services/review/QorRateUsController.h"
#include "services/social/QorFacebookController.h"

namespace airport::AnalyticsRun {
namespace {

// Holds no data: its destructor is its whole work, run when the world destroys its systems.
// Copying is barred because the end of a copy would reset the statics while the world still runs.
class RunGuard final : public engine::EngineSystem {
 public:
  RunGuard() = default;
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;
  ~RunGuard() override { ResetAll(); }
};

}  // namespace

void Join() {
  engine::World* world = engine::World::Current();
  // The guard found in the world is the once-per-world mark, so every hub that awakes may call
  // Join freely.
  if (world == nullptr || world->GetSystem<RunGuard>() != nullptr) return;
  world->AddSystem<RunGuard>();
}

// Also callable without a world; the order matters little to the hub, whose own reset only clears
// its events.
void ResetAll() {
  QorAnalyticsController::ResetStatics();
  QorFacebookController::ResetStatics();
  QorFirebaseController::ResetStatics();
  QorCrashlyticsController::ResetStatics();
  QorvaneRevenueTracker::ResetStatics();
  QorRateUsController::ResetStatics();
}

}  // namespace airport::AnalyticsRun
