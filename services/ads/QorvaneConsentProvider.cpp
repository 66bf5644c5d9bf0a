// The consent flow over the consent-management SDK and the saved consent in the plain preferences.
#include "services/ads/QorvaneConsentProvider.h"

#include <exception>
#include <string>

#include "engine/sdk/ConsentSdk.h"
#include "services/ads/AdSdks.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/RemoteValueText.h"

namespace airport {

// Each case returns, so the last line is reached only by a number outside the enum, such as one
// made by a cast, and that reads Unknown too.
std::string_view ConsentStatusName(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown: return "Unknown";
    case ConsentStatus::Consented: return "Consented";
    case ConsentStatus::Rejected: return "Rejected";
  }
  return "Unknown";
}

// Fills the template's two places by position. Both marks must be in the template, because replace
// throws std::out_of_range when find comes back with npos. The message goes in last, so braces
// inside it are not searched again: code 7 and message "{0}" keep the message as it is.
std::string ConsentException::Format(std::int32_t code, std::string_view message) {
  std::string text(ConsentErrorTemplate);
  const std::string codeText = std::to_string(code);
  text.replace(text.find("{0}"), 3, codeText);
  text.replace(text.find("{1}"), 3, message);
  return text;
}

const QorLog& QorvaneConsentProvider::Log() {
  static const QorLog log("QorvaneConsentProvider", DebugLevels::Debug);
  return log;
}

// The number is matched case by case and not cast, so no value outside the three names leaves
// here. With the key absent, the default 0 takes the first case.
ConsentStatus QorvaneConsentProvider::Status() {
  const std::int32_t stored = GmPreferences::GetInt(ConsentStatusPrefsKey, 0);
  switch (stored) {
    case 0: return ConsentStatus::Unknown;
    case 1: return ConsentStatus::Consented;
    case -1: return ConsentStatus::Rejected;
    default: break;
  }
  Log().Warning("Saved consent holds " + std::to_string(stored) + ", which is no consent; it counts as unknown.",
                "Status");
  return ConsentStatus::Unknown;
}

void QorvaneConsentProvider::SetStatus(ConsentStatus status) {
  // An earlier answer is kept: with 1 saved, SetStatus(Unknown) leaves the 1 in place, so this
  // call cannot clear the consent.
  if (status == ConsentStatus::Unknown) return;
  (void)GmPreferences::SetInt(ConsentStatusPrefsKey, static_cast<std::int32_t>(status));
}

bool QorvaneConsentProvider::IsConsentRequired() {
  engine::ConsentSdk* sdk = AdSdks::Consent();
  const engine::ConsentInformationStatus status =
      sdk != nullptr ? sdk->ConsentStatus() : engine::ConsentInformationStatus::Unknown;
  Log().Info(std::string("Consent Status ") + engine::ConsentInformationStatusName(status), "IsConsentRequired");
  // Testing against the two settled statuses makes every other one, Unknown included, ask for
  // consent.
  return status != engine::ConsentInformationStatus::Obtained &&
         status != engine::ConsentInformationStatus::NotRequired;
}

namespace {

// Last step of the flow. An error ends the task before the SDK is read, and a set error is the
// only sign of failure the SDK gives here.
void OnFormDone(const std::shared_ptr<ConsentTask>& task, const std::optional<engine::ConsentFormError>& error) {
  if (error) {
    task->Fail(ConsentException(error->errorCode, error->message));
    return;
  }
  // Looked up again and not carried over from the request, since the form may be answered much
  // later, when the world and its SDK can be gone.
  engine::ConsentSdk* sdk = AdSdks::Consent();
  if (sdk == nullptr) {
    task->Fail(std::string("the consent SDK went away during the flow"));
    return;
  }
  const engine::ConsentInformationStatus status = sdk->ConsentStatus();
  const bool given =
      status == engine::ConsentInformationStatus::Obtained || status == engine::ConsentInformationStatus::NotRequired;
  // The result is the SDK's status after the form, not the user's choice as such: NotRequired
  // gives true even if no form was shown. Nothing is saved here; that takes SetStatus.
  task->Complete(given);
  const engine::PrivacyOptionsRequirementStatus privacy = sdk->PrivacyOptionsRequirement();
  const char* privacyName = privacy == engine::PrivacyOptionsRequirementStatus::Required      ? "Required"
                            : privacy == engine::PrivacyOptionsRequirementStatus::NotRequired ? "NotRequired"
                                                                                              : "Unknown";
  QorvaneConsentProvider::Log().Info(std::string("Consent form loaded and shown successfully. \n") +
                                         "Consent status: " + engine::ConsentInformationStatusName(status) + " \n" +
                                         "Can request ads " +
                                         std::string(RemoteValueText::FormatBool(sdk->CanRequestAds())) + " \n " +
                                         "Privacy option status " + privacyName,
                                     "");
}

// Middle step: only an update without an error goes on to the form, and the task stays open until
// OnFormDone settles it.
void OnUpdateDone(const std::shared_ptr<ConsentTask>& task, const std::optional<engine::ConsentFormError>& error) {
  if (error) {
    task->Fail(ConsentException(error->errorCode, error->message));
    return;
  }
  engine::ConsentSdk* sdk = AdSdks::Consent();
  if (sdk == nullptr) {
    task->Fail(std::string("the consent SDK went away during the flow"));
    return;
  }
  sdk->LoadAndShowConsentFormIfRequired([task](const std::optional<engine::ConsentFormError>& formError) {
    // An exception becomes a failed task here, so it does not pass into the SDK that made the call
    // and the waiting code still gets an answer.
    try {
      OnFormDone(task, formError);
    } catch (const std::exception& e) {
      task->Fail(std::string(e.what()));
    }
  });
}

}  // namespace

// Returns at once with a task that the SDK's callbacks settle later; without an SDK the task has
// already failed when the caller gets it.
std::shared_ptr<ConsentTask> QorvaneConsentProvider::RequestConsent() {
  auto task = std::make_shared<ConsentTask>();
  engine::ConsentSdk* sdk = AdSdks::Consent();
  if (sdk == nullptr) {
    task->Fail(std::string("no consent SDK"));
    return task;
  }
  engine::ConsentRequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  // The callback holds the shared task, which keeps it alive until the SDK answers even if the
  // caller drops its own pointer.
  sdk->RequestConsentInfoUpdate(parameters, [task](const std::optional<engine::ConsentFormError>& error) {
    try {
      OnUpdateDone(task, error);
    } catch (const std::exception& e) {
      task->Fail(std::string(e.what()));
    }
  });
  return task;
}

}  // namespace airport
