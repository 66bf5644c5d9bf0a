/*
 * Starts two static services, the social connector first, and leaves repeated calls for them to
 * handle.
 */
#include "services/analytics/AnalyticsStartup.h"

#include "services/review/QorRateUsController.h"
#include "services/social/QorFacebookController.h"

namespace airport::AnalyticsStartup {

void AfterFirstSceneLoad() {
  QorFacebookController::Initialize();
  QorRateUsController::Initialize();
}

}  // namespace airport::AnalyticsStartup
