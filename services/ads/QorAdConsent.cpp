// The consent gate of the ads wrapper: when the ads may start and which consent the mediation SDK gets.
#include <string>

#include "engine/sdk/AdsMediationSdk.h"
#include "foundation/connectivity/InternetConnectionController.h"
#include "services/ads/QorAd.h"
#include "services/ads/QorvaneConsentProvider.h"
#include "services/gm/QorGm.h"
#include "services/gm/RemoteValueText.h"

namespace airport {

// Settles the user's ad consent and hands the answer to the mediation SDK. When the provider does
// not require consent, a stored answer is applied at once; otherwise the decision waits for the
// remote parameters, whose country code leads to the popup, to automatic consent or to no answer.
// Paths that reach an answer end in SetConsent, which informs the SDK, may save the answer and
// then runs the callback. The callback is therefore stored before anything else here, since
// SetConsent can run within this very call.
void QorAd::HandleConsent(std::function<void()> callback) {
  _consentCallback = std::move(callback);
  if (!QorvaneConsentProvider::IsConsentRequired()) {
    switch (QorvaneConsentProvider::Status()) {
      case ConsentStatus::Rejected:
        Log.Debug("User does not have consent.", "HandleConsent");
        SetConsent(false, true);
        return;
      case ConsentStatus::Consented:
        Log.Debug("User already has consent.", "HandleConsent");
        SetConsent(true, true);
        return;
      case ConsentStatus::Unknown: Log.Debug("Handling the consent.", "HandleConsent"); break;
    }
  }
  engine::Handle<QorAd> self(this);
  QorGm::DoAfterInitialized([self](const engine::JsonValue& parameters, const QorGmGameSettings& settings) {
    if (QorAd* ad = self.Get()) ad->HandleConsentInternal(parameters, settings);
  });
}

void QorAd::HandleConsentInternal(const engine::JsonValue& parameters, const QorGmGameSettings& settings) {
  (void)settings;
  Log.Debug("Internal consent handle process.", "HandleConsentInternal");
  // Once this flag is set, parameters that arrive late change nothing: no popup, no SetConsent, no
  // callback.
  if (_isInitialized) return;
  if (const engine::JsonValue* country = engine::JsonMember(parameters, "countryCode")) {
    // A value that is not text counts as absent.
    const std::string value = country->is_string() ? country->get_ref<const std::string&>() : std::string();
    Log.Debug("Player regions is " + value);
    // Tested before the country text, so required consent leads to the popup even when the code is
    // "US".
    if (QorvaneConsentProvider::IsConsentRequired()) {
      Log.Debug("Player is in Europe, triggering consent popup.", "HandleConsentInternal");
      TriggerConsentPopup();
      return;
    }
    // The match is exact. "US" without CCPA.AutoConsent returns with no answer and the callback
    // does not run; "CA", or a number read as empty text, goes to the other branch and gets saved
    // consent.
    if (country->is_string() && value == "US") {
      Log.Debug("Player is in US", "HandleConsentInternal");
      if (!CCPA.AutoConsent) return;
      Log.Debug("Auto consent for US triggered.", "HandleConsentInternal");
    } else {
      Log.Debug("Player is not in US, nor in Europe, skipping consent.", "HandleConsentInternal");
    }
    SetConsent(true, true);
    return;
  }
  // Reached only without a "countryCode" member. GDPR.AutoConsent is enough alone, while
  // CCPA.AutoConsent also needs a connection.
  if (GDPR.AutoConsent || (CCPA.AutoConsent && InternetConnectionController::HasConnection())) SetConsent(true, true);
}

void QorAd::TriggerConsentPopup() {
  Log.Debug("Triggering consent popup.", "TriggerConsentPopup");
  Log.Debug("Triggering consent request event.", "TriggerConsentPopup");
  RequestConsent();
}

void QorAd::RequestConsent() {
  Log.Info("Requesting consent.", "RequestConsent");
  std::shared_ptr<ConsentTask> task = QorvaneConsentProvider::RequestConsent();
  engine::Handle<QorAd> self(this);
  task->OnDone([self](const ConsentTask& done) {
    QorAd* ad = self.Get();
    if (ad == nullptr) return;
    switch (done.GetState()) {
      case ConsentTask::State::Completed:
        ad->Log.Info(
            "Consent requested and resulted with " + std::string(RemoteValueText::FormatBool(done.Result())) + ".",
            "RequestConsent");
        ad->SetConsent(done.Result(), true);
        return;
      case ConsentTask::State::FailedWithConsentError:
        ad->Log.Warning("Consent request failed.", "RequestConsent");
        if (done.Exception()) ad->Log.Debug(done.Exception()->what(), "RequestConsent");
        // No answer from the user is no consent: the ads start without it, and nothing is saved,
        // so the next run asks again.
        ad->SetConsent(false, false);
        return;
      // Unlike the case above, SetConsent is not called, so the SDK, the saved status and the
      // callback are all left untouched.
      case ConsentTask::State::Failed:
        ad->Log.Warning("Consent request could not run: " + done.Failure(), "RequestConsent");
        return;
      case ConsentTask::State::Pending: return;
    }
  });
}

void QorAd::SetConsent(bool value, bool save) {
  Log.Debug("Set Consent: " + std::string(RemoteValueText::FormatBool(value)), "SetConsent");
  engine::AdsMediationSdk& sdk = Sdk();
  sdk.SetConsent(value);
  // Without consent the user has not agreed to the sale of their data either.
  sdk.SetMetaData("do_not_sell", value ? "false" : "true");
  if (save) QorvaneConsentProvider::SetStatus(value ? ConsentStatus::Consented : ConsentStatus::Rejected);
  // The callback is kept after the call, so a later SetConsent, for example through
  // QorAdController::SetContent, runs it again. It comes last so that whatever it starts finds the
  // SDK already informed.
  if (_consentCallback) {
    // A copy: the step may store a new one while it runs.
    std::function<void()> callback = _consentCallback;
    callback();
  }
}

}  // namespace airport
