/*
 * Runs the tracking pre-prompt from opening to decision while keeping the ad banner out of sight.
 * Open counts the showing, subscribes to the authorization status, starts or arms the banner
 * hiding and starts the glow; Close undoes these and brings the banner back if one was seen. Allow
 * leaves the view open until a status change closes it, whereas Later asks for the close directly
 * and then runs the services' callback. _lastBannerVisibility carries the banner's state from Open
 * or the ad events through to Close.
 */
#include "ui/templates/IDFAAuthorizationOverlay.h"

#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ads/QorAdController.h"
#include "services/analytics/AnalyticsParameters.h"
#include "services/analytics/QorAnalyticsController.h"
#include "services/attribution/QorGMAppsFlyerController.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmConfig.h"

namespace airport {

namespace {

// These exact spellings go into the analytics and attribution values, so changing them changes the
// reported data.
const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

IDFAAuthorizationOverlay::IDFAAuthorizationOverlay()
    : _headerString(std::make_unique<RemoteString>("idfaAuthorizationHeader", kHeaderDefault)),
      _descriptionString(std::make_unique<RemoteString>("idfaAuthorizationDesc", kDescriptionDefault)) {}

// The remote strings are held by unique_ptr and can't be copied, so the copy builds its own from
// the same keys. Parameters, tween, banner state and connections start at their defaults.
IDFAAuthorizationOverlay::IDFAAuthorizationOverlay(const IDFAAuthorizationOverlay& other)
    : OverlayView(other),
      _headerText(other._headerText),
      _descriptionText(other._descriptionText),
      _laterButton(other._laterButton),
      _allowButton(other._allowButton),
      _glowImage(other._glowImage),
      _headerString(std::make_unique<RemoteString>("idfaAuthorizationHeader", kHeaderDefault)),
      _descriptionString(std::make_unique<RemoteString>("idfaAuthorizationDesc", kDescriptionDefault)) {}

void IDFAAuthorizationOverlay::Awake() {
  // Taken before the first fade changes the alpha; Open and StopGlow both work from this colour.
  if (const engine::Image* glow = _glowImage.Get()) _initialGlowColor = glow->GetColor();
  // Listened to once for the life of the view: an opening never adds a second handler.
  if (engine::Button* later = _laterButton.Get())
    _laterClick = later->OnClick.Add(*this, &IDFAAuthorizationOverlay::LaterClicked);
  if (engine::Button* allow = _allowButton.Get())
    _allowClick = allow->OnClick.Add(*this, &IDFAAuthorizationOverlay::AllowClicked);
}

std::int32_t IDFAAuthorizationOverlay::TotalShowCount() { return GmPreferences::GetInt(_totalShowCountKey, 0); }

void IDFAAuthorizationOverlay::Open(std::shared_ptr<ContentParams> params) {
  // The cast makes its own shared pointer, so params is still whole when it is moved into the base
  // Open below.
  if (auto own = std::dynamic_pointer_cast<IDFAAuthorizationOverlayParams>(params)) _params = std::move(own);
  (void)GmPreferences::SetInt(_totalShowCountKey, TotalShowCount() + 1);
  _statusChanged = QorGmIDFAController::AuthorizationStatusChanged.Add(
      *this, &IDFAAuthorizationOverlay::OnAuthorizationStatusChanged);
  QorAdController* ads = QorAdController::Instance();
  _lastBannerVisibility = ads != nullptr && ads->IsBannerVisible();
  if (_lastBannerVisibility) {
    StartBannerHiding();
  } else {
    // With no banner in sight, either its appearance or a filled banner request starts the hiding.
    // Each handler drops only its own connection, so both may fire during one opening.
    _bannerVisibility = QorAdController::BannerVisibilityStateChanged.Add(
        *this, &IDFAAuthorizationOverlay::OnBannerVisibilityStateChanged);
    _adRequestResult = QorAdController::AdRequestResult.Add(*this, &IDFAAuthorizationOverlay::OnAdRequestResult);
  }
  OverlayView::Open(std::move(params));
  // A decision in an earlier opening left the buttons disabled.
  SetButtonsInteractable(true);
  if (engine::Text* header = _headerText.Get()) header->SetText(_headerString->Value());
  if (engine::Text* description = _descriptionText.Get()) description->SetText(_descriptionString->Value());
  if (engine::Image* glow = _glowImage.Get()) {
    _glowTween.Kill();
    // The tween's callbacks hold a handle instead of the raw pointer, since an endless tween can
    // outlive the image.
    engine::Handle<engine::Image> image(glow);
    engine::Color faded = _initialGlowColor;
    faded.a = 0;
    _glowTween = engine::TweenColor(
                     *glow, [image] { return image.Get() != nullptr ? image->GetColor() : engine::Color{}; },
                     [image](engine::Color c) {
                       if (engine::Image* target = image.Get()) target->SetColor(c);
                     },
                     faded, kGlowSeconds)
                     .SetLoops(-1, engine::LoopType::Yoyo);
  }
}

// Static, with a handle taken by value: the coroutine may resume after the overlay is gone, so the
// handle is tested after each wait. The first hide comes one interval after the start, and
// repeating it also catches a banner shown again later.
engine::Routine IDFAAuthorizationOverlay::ToggleBannerVisibility(engine::Handle<IDFAAuthorizationOverlay> self) {
  while (true) {
    co_yield engine::WaitForSeconds(kBannerHideInterval);
    if (self.Get() == nullptr) co_return;
    if (QorAdController* ads = QorAdController::Instance()) ads->ToggleBannerVisibility(false);
  }
}

void IDFAAuthorizationOverlay::StartBannerHiding() {
  // Ends a running loop first, so that two banner events in one opening leave a single coroutine.
  StopBannerHiding();
  _toggleBannerEnumerator = StartCoroutine(ToggleBannerVisibility(engine::Handle<IDFAAuthorizationOverlay>(this)));
}

void IDFAAuthorizationOverlay::StopBannerHiding() {
  if (!_toggleBannerEnumerator.IsNone()) StopCoroutine(_toggleBannerEnumerator);
  // IsHidingBanner reads this id, so it must be cleared along with the stop.
  _toggleBannerEnumerator = {};
}

void IDFAAuthorizationOverlay::OnBannerVisibilityStateChanged(bool visible) {
  Log.Debug(std::string("****** OnBannerVisibilityStateChanged: ") + TrueFalse(visible));
  if (!visible) return;
  _bannerVisibility.Disconnect();
  _lastBannerVisibility = true;
  StartBannerHiding();
}

void IDFAAuthorizationOverlay::OnAdRequestResult(AdFormat format, AdNetworkResult result) {
  if (format != AdFormat::Banner || result != AdNetworkResult::Fill) return;
  _adRequestResult.Disconnect();
  _lastBannerVisibility = true;
  StartBannerHiding();
}

void IDFAAuthorizationOverlay::SetButtonsInteractable(bool interactable) {
  if (engine::Button* later = _laterButton.Get()) later->SetInteractable(interactable);
  if (engine::Button* allow = _allowButton.Get()) allow->SetInteractable(interactable);
}

void IDFAAuthorizationOverlay::StopGlow() {
  _glowTween.Kill();
  if (engine::Image* glow = _glowImage.Get()) {
    engine::Color c = _initialGlowColor;
    // Whatever point the fade had reached, the glow ends fully opaque.
    c.a = 1;
    glow->SetColor(c);
  }
}

void IDFAAuthorizationOverlay::AllowClicked() {
  StopGlow();
  // Blocks a second decision while the answer to the request is pending.
  SetButtonsInteractable(false);
  Report("Allow");
  QorGmIDFAController::RequestAuthorization(_params != nullptr && _params->OpenedAtStart,
                                            _params != nullptr && _params->IsInitial);
}

void IDFAAuthorizationOverlay::LaterClicked() {
  SetButtonsInteractable(false);
  Report("Later");
  CloseOverlay();
  QorGmIDFAController::ExecuteCallback();
}

void IDFAAuthorizationOverlay::OnAuthorizationStatusChanged(IDFAAuthorizationStatus status) {
  (void)status;
  CloseOverlay();
}

// The connections and the hiding loop go before the banner is shown again; a loop still running
// would hide it within 0.1 s.
void IDFAAuthorizationOverlay::Close() {
  _statusChanged.Disconnect();
  _bannerVisibility.Disconnect();
  _adRequestResult.Disconnect();
  StopBannerHiding();
  OverlayView::Close();
  StopGlow();
  if (_lastBannerVisibility) {
    if (QorAdController* ads = QorAdController::Instance()) ads->ToggleBannerVisibility(true);
  }
}

// The lambda may run after the overlay is destroyed, so it captures the decision and flags by
// value and uses the handle just for logging. Without parameters both flags count as false.
void IDFAAuthorizationOverlay::Report(const std::string& decision) {
  const bool atStart = _params != nullptr && _params->OpenedAtStart;
  const bool initial = _params != nullptr && _params->IsInitial;
  engine::Handle<IDFAAuthorizationOverlay> self(this);
  QorGm::DoAfterInitialized([self, decision, atStart, initial] {
    const QorGmConfig* config = QorGm::Config();
    const std::int32_t abTestId = config != nullptr ? config->AbTestId : 0;
    const std::int32_t abTestGroup = config != nullptr ? config->AbTestGroup : 0;
    // Read when the lambda runs, not when the button is clicked. Open has already added the
    // current showing, so a first showing with 0 stored gives 1.
    const std::int32_t count = TotalShowCount();
    const std::string line = "ATTCustomOverlay event Reported!\nAbTestId: " + std::to_string(abTestId) +
                             "\nAbTestGroup: " + std::to_string(abTestGroup) + "\nResult: " + decision +
                             "\nAtStart: " + TrueFalse(atStart) + "\nIsInitial: " + TrueFalse(initial) +
                             "\nShowCount: " + std::to_string(count);
    if (IDFAAuthorizationOverlay* overlay = self.Get()) overlay->Log.Debug(line);
    AnalyticsParameters parameters;
    // Analytics gets the ids and the count as numbers and the flags as text; the attribution map
    // below takes strings throughout.
    parameters["AbTestId"] = engine::JsonValue(abTestId);
    parameters["AbTestGroup"] = engine::JsonValue(abTestGroup);
    parameters["Result"] = engine::JsonValue(decision);
    parameters["AtStart"] = engine::JsonValue(TrueFalse(atStart));
    parameters["IsInitial"] = engine::JsonValue(TrueFalse(initial));
    parameters["Count"] = engine::JsonValue(count);
    QorAnalyticsController::Report("ATTCustomOverlay", std::nullopt, parameters);
    if (IDFAAuthorizationOverlay* overlay = self.Get()) overlay->Log.Debug(line);
    if (QorGMAppsFlyerController* attribution = QorGMAppsFlyerController::InstanceIfAny()) {
      engine::SdkStringMap values;
      values["AbTestId"] = std::to_string(abTestId);
      values["AbTestGroup"] = std::to_string(abTestGroup);
      values["Result"] = decision;
      values["AtStart"] = TrueFalse(atStart);
      values["IsInitial"] = TrueFalse(initial);
      values["Count"] = std::to_string(count);
      attribution->Report("ATTCustomOverlay", values);
    }
  });
}

void IDFAAuthorizationOverlay::VisitFields(engine::FieldVisitor& v) {
  OverlayView::VisitFields(v);
  engine::Field(v, "_headerText", _headerText);
  engine::Field(v, "_descriptionText", _descriptionText);
  engine::Field(v, "_laterButton", _laterButton);
  engine::Field(v, "_allowButton", _allowButton);
  engine::Field(v, "_glowImage", _glowImage);
}

}  // namespace airport
