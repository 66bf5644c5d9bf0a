/*
 * Wraps a panel's opening and closing in a pause of the interstitial pacing, which is skipped when
 * no InterstitialManager exists.
 */
#include "ui/hud/LoadingPanel.h"

#include <utility>

#include "progression/pacing/InterstitialManager.h"

namespace airport {

void LoadingPanel::Open(std::shared_ptr<ContentParams> params) {
  PanelView::Open(std::move(params));
  // Cleared after the base has opened, so no earlier result survives.
  IsSuccess = false;
  if (InterstitialManager* pacing = InterstitialManager::Instance()) pacing->Pause();
}

void LoadingPanel::Close() {
  PanelView::Close();
  if (InterstitialManager* pacing = InterstitialManager::Instance()) pacing->Resume(kResumeDelay);
}

}  // namespace airport
