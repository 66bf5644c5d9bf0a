// The consent-management SDK (consent information, consent form, status) and its simulator.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/sdk/SdkCallLog.h"
#include "engine/sdk/SdkScheduler.h"

namespace engine {

enum class ConsentInformationStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class PrivacyOptionsRequirementStatus { Unknown = 0, NotRequired = 1, Required = 2 };

[[nodiscard]] const char* ConsentInformationStatusName(ConsentInformationStatus s);

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

struct ConsentFormError {
  int errorCode = 0;
  std::string message;
};

/// Receives the error, or none on success. Called on the main thread in the input phase.
using ConsentCallback = std::function<void(const std::optional<ConsentFormError>&)>;

class ConsentSdk {
 public:
  virtual ~ConsentSdk() = default;
  virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentCallback callback) = 0;
  /// Shows the form only when consent is required; the callback's error is none when the form was
  /// dismissed or not needed.
  virtual void LoadAndShowConsentFormIfRequired(ConsentCallback callback) = 0;
  [[nodiscard]] virtual ConsentInformationStatus ConsentStatus() const = 0;
  [[nodiscard]] virtual bool CanRequestAds() const = 0;
  [[nodiscard]] virtual PrivacyOptionsRequirementStatus PrivacyOptionsRequirement() const = 0;
};

/// What the simulated consent SDK does.
struct ConsentScript {
  /// The status the information update finds (before any update the status is Unknown).
  ConsentInformationStatus statusAfterUpdate = ConsentInformationStatus::Required;
  std::optional<ConsentFormError> updateError;
  std::optional<ConsentFormError> formError;
  /// The status once the user has dismissed a shown form.
  ConsentInformationStatus statusAfterForm = ConsentInformationStatus::Obtained;
  PrivacyOptionsRequirementStatus privacyOptions = PrivacyOptionsRequirementStatus::NotRequired;
  double updateSeconds = 0.2;  ///< real time
  double formSeconds = 1.0;    ///< real time the user spends on the form
};

class SimulatedConsent final : public ConsentSdk {
 public:
  SimulatedConsent(SdkCallLog& log, SdkScheduler& scheduler) : log_(log), scheduler_(scheduler) {}
  void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentCallback callback) override;
  void LoadAndShowConsentFormIfRequired(ConsentCallback callback) override;
  [[nodiscard]] ConsentInformationStatus ConsentStatus() const override;
  [[nodiscard]] bool CanRequestAds() const override;
  [[nodiscard]] PrivacyOptionsRequirementStatus PrivacyOptionsRequirement() const override;

  void Script(ConsentScript script) { script_ = std::move(script); }
  /// Sets the status directly (a status kept from an earlier run, for instance).
  void SetStatus(ConsentInformationStatus status) { status_ = status; }
  [[nodiscard]] int FormsShown() const { return formsShown_; }
  void Reset();

 private:
  SdkCallLog& log_;
  SdkScheduler& scheduler_;
  ConsentScript script_;
  ConsentInformationStatus status_ = ConsentInformationStatus::Unknown;
  int formsShown_ = 0;
  std::uint64_t generation_ = 0;
};

}  // namespace engine
