/*
 * Runs a popup's preparation and its deadline as two coroutines and does the real opening only
 * once the content is ready. OpenPopup starts both. If the content wins, ContentRoutineFinished
 * stops the timer and shows the popup, first closing the overlay and waiting for its Closed event
 * where one is up. If the timer wins, it goes through ClosePopup, which abandons the preparation.
 * The two coroutine keys and _contentInitialized tell how far an open has come.
 */
#include "ui/navigation/AsyncPopupView.h"

#include <limits>
#include <utility>

#include "engine/core/DateTime.h"
#include "engine/core/World.h"
#include "foundation/routines/CoroutineController.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/OverlayManager.h"
#include "ui/navigation/OverlayParams.h"

namespace airport {

bool AsyncPopupView::OpenPopup(std::shared_ptr<PopupParams> params) {
  _contentInitialized = false;
  _popupOpened = false;
  auto given = std::dynamic_pointer_cast<AsyncPopupParams>(params);
  // Plain params are wrapped with a wait of -1, and null params become a request for this view's
  // own id; both show the loading overlay.
  _popupParams = given != nullptr    ? given
                 : params != nullptr ? std::make_shared<AsyncPopupParams>(*params, -1)
                                     : std::make_shared<AsyncPopupParams>(ContentType);
  Initialize(_popupParams);
  if (!CheckRequiredConditions(given.get())) {
    Close();
    return false;
  }
  if (_popupParams->ShowLoadingOverlay) {
    if (OverlayManager* overlays = Nav::Overlay())
      overlays->Open(std::make_shared<OverlayParams>(_popupParams->LoadingOverlayContentType, false, false, false,
                                                     NavigationType::Stack));
  }
  // A wait of 5 gives now plus 5 * kTicksPerSecond; the cast comes first so that the product is
  // not computed in int. With -1 the deadline is the largest tick value, which the clock never
  // passes. Other negative values give a deadline already past.
  _toBeClosedAt =
      _popupParams->WaitTimeInSeconds == -1
          ? std::numeric_limits<engine::Ticks>::max()
          : Now() + static_cast<engine::Ticks>(_popupParams->WaitTimeInSeconds) * engine::DateTime::kTicksPerSecond;
  // The counter gives each open its own keys, ending in ".1.wait" and then ".2.wait", so stopping
  // one open's routine cannot hit that of another.
  const std::string key = "AsyncPopupView." + ContentType + "." + std::to_string(++_opens);
  _waitTimerCoroutine = key + ".wait";
  _contentInitializationCoroutine = key + ".content";
  CoroutineController::StartCoroutine(WaitTimer(engine::Handle<AsyncPopupView>(this)), _waitTimerCoroutine);
  // The callback holds a handle because the view may be destroyed before the routine ends.
  engine::Handle<AsyncPopupView> self(this);
  CoroutineController::StartCoroutine(InitializeContent(), _contentInitializationCoroutine, false,
                                      [self](bool stopped) {
                                        if (AsyncPopupView* view = self.Get()) view->ContentRoutineFinished(stopped);
                                      });
  return true;
}

bool AsyncPopupView::CheckRequiredConditions(const AsyncPopupParams* params) {
  (void)params;
  return true;
}

engine::Routine AsyncPopupView::InitializeContent() { co_yield engine::NextFrame(); }

engine::Routine AsyncPopupView::WaitTimer(engine::Handle<AsyncPopupView> self) {
  // The view is looked up again after every pause, so the loop ends by itself when the view is
  // gone.
  while (AsyncPopupView* view = self.Get()) {
    if (view->_toBeClosedAt < view->Now()) {
      view->_log.Info("Waiting timer has finished. Closing popup!");
      view->_waitTimerCoroutine.clear();  // ends here; the close must not stop it
      view->ClosePopup();
      co_return;
    }
    co_yield engine::WaitForSecondsRealtime(0.1);
  }
}

void AsyncPopupView::ContentRoutineFinished(bool stopped) {
  // A stopped preparation must not show the popup.
  if (stopped) return;
  _contentInitializationCoroutine.clear();
  if (!_waitTimerCoroutine.empty() && CoroutineController::IsCoroutineRunning(_waitTimerCoroutine))
    CoroutineController::StopCoroutine(_waitTimerCoroutine);
  _waitTimerCoroutine.clear();
  _contentInitialized = true;
  OverlayManager* overlays = Nav::Overlay();
  // Without an active overlay no Closed event would come, so the popup then shows directly.
  if (_popupParams->ShowLoadingOverlay && overlays != nullptr && overlays->ActiveView() != nullptr) {
    // Connected before the close, so that an event raised during Close is not missed.
    _overlayClosed = overlays->Closed.Add(*this, &AsyncPopupView::OverlayClosed);
    overlays->Close();
    return;
  }
  Show();
}

void AsyncPopupView::OverlayClosed(const std::string& contentType) {
  if (_popupParams == nullptr || contentType != _popupParams->LoadingOverlayContentType) return;
  Show();
}

void AsyncPopupView::Show() {
  _overlayClosed.Disconnect();
  // ClosePopup may have run while the overlay was still closing. It clears this flag, and the late
  // overlay event then shows nothing.
  if (!_contentInitialized) return;
  Open(_popupParams);
  SetCloseButtonVisibility(false);
  OpeningAnimation();
}

void AsyncPopupView::StopPreparation() {
  // Walks pointers to the members so that clear() empties the real keys. On a timeout the timer's
  // key is already empty and is skipped.
  for (std::string* key : {&_contentInitializationCoroutine, &_waitTimerCoroutine}) {
    if (!key->empty() && CoroutineController::IsCoroutineRunning(*key)) CoroutineController::StopCoroutine(*key);
    key->clear();
  }
  _overlayClosed.Disconnect();
  if (OverlayManager* overlays = Nav::Overlay(); overlays != nullptr && overlays->ActiveView() != nullptr)
    overlays->Close();
}

void AsyncPopupView::ClosePopup() {
  if (!_contentInitialized) StopPreparation();
  Close();
  _contentInitialized = false;
}

void AsyncPopupView::OnOpened() {
  PopupView::OnOpened();
  _popupOpened = true;
}

void AsyncPopupView::CloseButtonClicked() {
  if (!_popupOpened) return;
  PopupView::CloseButtonClicked();
}

engine::Ticks AsyncPopupView::Now() const { return GetWorld().Clock().UtcNow(); }

}  // namespace airport
