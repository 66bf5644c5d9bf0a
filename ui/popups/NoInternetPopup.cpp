/*
 * Shows an offline notice that freezes game time while it is open. Awake saves the spinner's
 * starting scale and rotation, Open connects the OK button, hides the spinner and takes the time
 * hold, and a press of OK either closes the popup or runs one spinner cycle that ends by offering
 * the button again. _trying marks a running cycle, and StopSpinner clears it together with both
 * tweens. The online click, OnClosed and OnDisable each release the hold.
 */
#include "ui/popups/NoInternetPopup.h"

#include <cmath>
#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/connectivity/InternetConnectionController.h"
#include "foundation/time/TimeScaleArbiter.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/Nav.h"

namespace airport {

namespace {

// fmod keeps the sign of its input, so a negative remainder is moved up by one turn: -90 becomes
// 270, while 725 becomes 5.
float Degrees360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  return d;
}

}  // namespace

// Copies the three handles only. The click connection, the tweens, _trying and the saved scale and
// rotation start from their defaults, so a copy takes its own values in Awake.
NoInternetPopup::NoInternetPopup(const NoInternetPopup& other)
    : PopupView(other),
      _okButton(other._okButton),
      _loadingTransform(other._loadingTransform),
      _loadingIconTransform(other._loadingIconTransform) {}

engine::Transform* NoInternetPopup::Loading() const {
  engine::RectTransform* rect = _loadingTransform.Get();
  return rect != nullptr ? &rect->GetTransform() : nullptr;
}

engine::Transform* NoInternetPopup::LoadingIcon() const {
  engine::RectTransform* rect = _loadingIconTransform.Get();
  return rect != nullptr ? &rect->GetTransform() : nullptr;
}

void NoInternetPopup::Awake() {
  // Has to be read before Open sets the scale to zero, because the growing tween uses it as its
  // target. Without a loading transform it stays {1, 1, 1}.
  if (const engine::Transform* loading = Loading()) _initialLoadingScale = loading->LocalScale();
  if (const engine::Transform* icon = LoadingIcon()) {
    const engine::Vector3 e = icon->LocalEulerAngles();
    _initialLoadingIconRotation = {Degrees360(e.x), Degrees360(e.y), Degrees360(e.z)};
  }
}

void NoInternetPopup::Open(std::shared_ptr<ContentParams> params) {
  PopupView::Open(std::move(params));
  // Kills tweens left from an earlier showing first, so they cannot overwrite the scale and
  // rotation set below.
  StopSpinner();
  if (engine::Button* ok = _okButton.Get()) {
    _okClick = ok->OnClick.Add(*this, &NoInternetPopup::OnOkayButtonClicked);
    ok->SetInteractable(true);
  }
  if (engine::Transform* loading = Loading()) loading->SetLocalScale({0, 0, 0});
  if (engine::Transform* icon = LoadingIcon()) icon->SetLocalEulerAngles(_initialLoadingIconRotation);
  TimeScaleArbiter::Hold(kHoldReason);
}

void NoInternetPopup::OnOkayButtonClicked() {
  if (_trying) return;
  if (InternetConnectionController::HasConnection()) {
    LetGo();
    // The manager closes the popup only while this view is its active one; otherwise the view
    // closes itself.
    if (PopupManager* popups = Nav::Popup(); popups != nullptr && popups->ActiveView() == this) {
      popups->Close(GameContentTypes::NoInternetPopUp);
    } else {
      ClosePopup();
    }
    return;
  }
  _trying = true;
  engine::Button* ok = _okButton.Get();
  if (ok != nullptr) ok->SetInteractable(false);
  // Each loop adds 360 degrees in 1 s at an even speed, so the icon makes about two turns in the
  // 0.5 + 1 + 0.5 s cycle. The real clock is needed because this popup holds game time.
  if (engine::Transform* icon = LoadingIcon()) {
    _spin = engine::TweenLocalRotate(*icon, {0, 0, 360}, kTurnSeconds, engine::RotateMode::LocalAxisAdd)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1)
                .SetClock(engine::TweenClock::Real);
  }
  engine::Transform* loading = Loading();
  // With nothing to scale, no completion callback would ever turn the button on again, so the
  // attempt is undone here.
  if (loading == nullptr) {
    StopSpinner();
    if (ok != nullptr) ok->SetInteractable(true);
    return;
  }
  // The callbacks hold a handle, not this, because the popup can be gone before a tween completes.
  engine::Handle<NoInternetPopup> self(this);
  _scale = engine::TweenScale(*loading, _initialLoadingScale, kGrowSeconds)
               .SetClock(engine::TweenClock::Real)
               .OnComplete([self] {
                 NoInternetPopup* popup = self.Get();
                 if (popup == nullptr) return;
                 engine::Transform* shrinking = popup->Loading();
                 if (shrinking == nullptr) return;
                 // Stored in _scale as well, so StopSpinner can also kill the shrinking half.
                 popup->_scale = engine::TweenScale(*shrinking, 0.0f, kShrinkSeconds)
                                     .SetDelay(kHoldSeconds)
                                     .SetClock(engine::TweenClock::Real)
                                     .OnComplete([self] {
                                       NoInternetPopup* done = self.Get();
                                       if (done == nullptr) return;
                                       done->StopSpinner();
                                       if (engine::Button* button = done->_okButton.Get())
                                         button->SetInteractable(true);
                                     });
               });
}

void NoInternetPopup::StopSpinner() {
  _spin.Kill();
  _scale.Kill();
  _trying = false;
}

// Can run more than once for one Hold: an online click calls it, and OnClosed calls it again.
void NoInternetPopup::LetGo() { TimeScaleArbiter::Release(kHoldReason); }

void NoInternetPopup::OnClosed() {
  PopupView::OnClosed();
  _okClick.Disconnect();
  StopSpinner();
  LetGo();
}

void NoInternetPopup::OnDisable() {
  // Deactivated without a close (the main scene or the popup torn down): the game must not stay
  // frozen.
  StopSpinner();
  LetGo();
}

void NoInternetPopup::VisitFields(engine::FieldVisitor& v) {
  PopupView::VisitFields(v);
  engine::Field(v, "_okButton", _okButton);
  engine::Field(v, "_loadingTransform", _loadingTransform);
  engine::Field(v, "_loadingIconTransform", _loadingIconTransform);
}

}  // namespace airport
