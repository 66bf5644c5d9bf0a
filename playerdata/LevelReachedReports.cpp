// Level-reached milestones: nothing is remembered, a level set twice is reported twice.
#include "playerdata/LevelReachedReports.h"

#include "services/analytics/QorFirebaseController.h"
#include "services/attribution/QorGMAppsFlyerController.h"
#include "services/social/QorFacebookController.h"

namespace airport::LevelReachedReports {

void ReportLevelReached(std::int32_t level) {
  QorFirebaseController::SendLevelReachedEvent(level);
  QorFacebookController::SendLevelReachedEvent(level);
  // The attribution connector is optional: when no instance exists, the two reports above have
  // still gone out and this one is dropped, not kept for later.
  if (QorGMAppsFlyerController* attribution = QorGMAppsFlyerController::Instance())
    attribution->SendLevelReachedEvent(level);
}

void BeforePlayerLevelWrite(std::int32_t storedLevel) {
  // Level 1 is reported when it is left: a write of 2 over a stored 1 reports 1 here and 2 after
  // the write.
  if (storedLevel == 1) ReportLevelReached(1);
}

void AfterPlayerLevelWrite(std::int32_t value) {
  if (IsReportedLevel(value)) ReportLevelReached(value);
}

}  // namespace airport::LevelReachedReports
