/*
 * Reports a bought upgrade to attribution and analytics under one shared track name, so both
 * services receive the same value.
 */
#include "ui/popups/UpgradeTrackButton.h"

#include <optional>

#include "engine/sdk/AnalyticsSdks.h"
#include "services/analytics/QorAnalyticsController.h"
#include "services/attribution/QorGMAppsFlyerController.h"

namespace airport {

void ReportUpgrade(UpgradeType type) {
  // A type other than the two tracks is still reported, as "None".
  const char* name = type == UpgradeType::WorkerSpeed ? "WorkerSpeed"
                     : type == UpgradeType::Stamina   ? "Stamina"
                                                      : "None";
  // Attribution is optional: without an instance only the analytics report goes out.
  if (QorGMAppsFlyerController* attribution = QorGMAppsFlyerController::InstanceIfAny())
    attribution->Report("Upgrade", engine::SdkStringMap{{"UpgradeType", name}});
  QorAnalyticsController::Report("Upgrade", std::nullopt,
                                 AnalyticsParameters{{"UpgradeType", engine::JsonValue(name)}});
}

}  // namespace airport
