// Simulated consent: an update that finds the scripted status, a form that obtains it.
#include "engine/sdk/ConsentSdk.h"

namespace engine {

// Plays a consent flow from a script: an information update sets the status, and a form, shown
// only while the status is Required, moves it on. Both steps finish in scheduler callbacks that
// change the status before calling back, so a caller can query it at once. The update has to
// finish before the form is requested, since the form decision uses the status at the time of the
// call. A reset silences callbacks still waiting.
const char* ConsentInformationStatusName(ConsentInformationStatus s) {
  switch (s) {
    case ConsentInformationStatus::Unknown: return "Unknown";
    case ConsentInformationStatus::NotRequired: return "NotRequired";
    case ConsentInformationStatus::Required: return "Required";
    case ConsentInformationStatus::Obtained: return "Obtained";
  }
  return "Unknown";
}

namespace {
std::vector<std::string> ErrorArgs(const std::optional<ConsentFormError>& e) {
  // Success is logged as none; an error with code 3 and message offline gives the two arguments 3
  // and offline.
  if (!e) return {"none"};
  return {SdkArg(e->errorCode), e->message};
}
}  // namespace

void SimulatedConsent::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentCallback callback) {
  log_.Record("consent", "requestConsentInfoUpdate", {SdkArg(parameters.tagForUnderAgeOfConsent)});
  scheduler_.After(script_.updateSeconds, [this, gen = generation_, callback = std::move(callback)] {
    if (gen != generation_) return;
    std::optional<ConsentFormError> error = script_.updateError;
    // A failed update keeps the earlier status, so consent already Obtained remains so.
    if (!error) status_ = script_.statusAfterUpdate;
    log_.Record("consent", "onConsentInfoUpdated", ErrorArgs(error));
    if (callback) callback(error);
  });
}

void SimulatedConsent::LoadAndShowConsentFormIfRequired(ConsentCallback callback) {
  log_.Record("consent", "loadAndShowConsentFormIfRequired");
  // Decided now and captured, so a status change during the wait does not alter this run. Required
  // without a form error waits formSeconds; otherwise the wait is 0.
  bool show = status_ == ConsentInformationStatus::Required && !script_.formError;
  // Counted when the form opens, not when it is dismissed.
  if (show) ++formsShown_;
  double wait = show ? script_.formSeconds : 0.0;
  scheduler_.After(wait, [this, show, gen = generation_, callback = std::move(callback)] {
    if (gen != generation_) return;
    std::optional<ConsentFormError> error = script_.formError;
    if (show) status_ = script_.statusAfterForm;
    log_.Record("consent", "onConsentFormDismissed", ErrorArgs(error));
    if (callback) callback(error);
  });
}

ConsentInformationStatus SimulatedConsent::ConsentStatus() const { return status_; }

// Unknown and Required both refuse, so ads stay blocked until an update or a form settles the
// status.
bool SimulatedConsent::CanRequestAds() const {
  return status_ == ConsentInformationStatus::Obtained || status_ == ConsentInformationStatus::NotRequired;
}

PrivacyOptionsRequirementStatus SimulatedConsent::PrivacyOptionsRequirement() const {
  // The scripted answer stays hidden until the status is known.
  return status_ == ConsentInformationStatus::Unknown ? PrivacyOptionsRequirementStatus::Unknown
                                                      : script_.privacyOptions;
}

void SimulatedConsent::Reset() {
  ++generation_;
  script_ = {};
  status_ = ConsentInformationStatus::Unknown;
  formsShown_ = 0;
}

}  // namespace engine
