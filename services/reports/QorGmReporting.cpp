// The reporting facade: session calls handed on, and the attribution, push, test and advertiser-id reports.
#include "services/reports/QorGmReporting.h"

#include <utility>

#include "foundation/routines/CoroutineController.h"
#include "foundation/routines/WeakSelf.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmConfig.h"
#include "services/gm/QorGmControllerBase.h"
#include "services/gm/QorGmHelper.h"
#include "services/gm/RemoteValueText.h"
#include "services/reports/GmPost.h"

namespace airport {

namespace {

/// The request head and the player id.
engine::WebForm PlayerRequest() {
  // Built afresh for each attempt, so a retry carries the request head and player id of that
  // moment. The four routines call it only after their IsInitialized check.
  engine::WebForm form = QorGm::CreateRequest();
  form.AddField("playerId", QorGm::PlayerId());
  return form;
}

// Shared by the attribution, push, test and advertiser-id posts, so a change to the timeout here
// changes all four. The caller keeps the returned pointer across the send and reads the response
// from it.
std::shared_ptr<engine::WebRequest> AttributePost(std::string_view endpoint, const engine::WebForm& form) {
  std::shared_ptr<engine::WebRequest> request = GmPost::Post(endpoint, form);
  request->timeout = 10;
  return request;
}

std::string Failure(std::string_view what, const engine::WebRequest& request) {
  return std::string(what) + "\nresponseCode: " + std::to_string(request.ResponseCode()) +
         "\nerror: " + request.Error() + "\ntext: " + GmPost::Shorten(request.Text());
}

/// The reply's value of `key` as text, when present and not null.
std::optional<std::string> ReplyText(const std::optional<engine::JsonValue>& reply, std::string_view key) {
  // A missing reply, a missing key and a value with no text all come back as nullopt, so callers
  // can leave a stored setting alone with a single test.
  if (!reply) return std::nullopt;
  const engine::JsonValue* value = engine::JsonMember(*reply, key);
  return value != nullptr ? RemoteValueText::TextOf(*value) : std::nullopt;
}

}  // namespace

// Two steps, because Construct calls weak_from_this, which yields an empty pointer until a
// shared_ptr owns the object.
std::shared_ptr<QorGmReporting> QorGmReporting::Create() {
  std::shared_ptr<QorGmReporting> self(new QorGmReporting());
  self->Construct();
  return self;
}

void QorGmReporting::Construct() {
  // The session calls below use this pointer without a null check. That holds because
  // QorGm::Reporting() returns null until Create, and so this assignment, has finished.
  _qorGmSessionReporting = QorGmSessionReporting::Create();
  // The handlers capture a weak pointer, so a subscription does not keep this object alive after
  // the client drops its services.
  std::weak_ptr<QorGmReporting> weak = weak_from_this();
  advertisingIdHandler_ = QorGmConfig::AdvertisingIdReceived.Add(
      engine::World::CurrentOwner(), WhileAlive(weak, [](QorGmReporting& self) { self.OnAdvertisingIdReceived(); }));
  // A status settled before construction adds no handler; in that case the id is reported only
  // through OnAdvertisingIdReceived.
  if (QorGmIDFAController::AuthorizationStatus() == IDFAAuthorizationStatus::NotDetermined) {
    authorizationHandler_ = QorGmIDFAController::AuthorizationStatusChanged.Add(
        engine::World::CurrentOwner(), WhileAlive(weak, [](QorGmReporting& self, IDFAAuthorizationStatus status) {
          self.OnAuthorizationStatusChanged(status);
        }));
  }
}

// ---- sessions ----

void QorGmReporting::AdStarted() { _qorGmSessionReporting->OnAdStarted(); }
void QorGmReporting::AdFinished() { _qorGmSessionReporting->OnAdFinished(); }
void QorGmReporting::SaveAdWatched(AdFormat adFormat) { _qorGmSessionReporting->SaveAdWatched(adFormat); }
void QorGmReporting::SaveAdWatched(const ImpressionData& impressionData) {
  _qorGmSessionReporting->SaveAdWatched(impressionData);
}
void QorGmReporting::UpdateEstimatedAdRevenue(double revenue, AdFormat adFormat) {
  _qorGmSessionReporting->UpdateEstimatedAdRevenue(revenue, adFormat);
}

// ---- attribution ----

void QorGmReporting::UpdatePlayerAttribution() {
  CoroutineController::StartCoroutine(
      UpdatePlayerAttributionCoroutine(weak_from_this()).WithKind("QorGmReporting.UpdatePlayerAttributionCoroutine"));
}

// One attempt at reporting the attribution. The three checks before the post end it with a warning
// and schedule nothing, so the caller must ask again; only an attempt that was sent and not
// accepted schedules another.
engine::Routine QorGmReporting::UpdatePlayerAttributionCoroutine(std::weak_ptr<QorGmReporting> weak) {
  std::shared_ptr<QorGmReporting> self = weak.lock();
  if (!self) co_return;
  QorGmConfig* config = QorGm::Config();
  if (!QorGm::IsInitialized() || config == nullptr) {
    self->Log_.Warning("Qorvane GM is NOT initialized yet!");
    co_return;
  }
  const std::string conversionData = config->ConversionData();
  if (conversionData.empty()) {
    self->Log_.Warning("Conversion Data is EMPTY!");
    co_return;
  }
  if (config->IsAttributionUpdated()) {
    self->Log_.Warning("Player Attribution data is ALREADY updated!");
    co_return;
  }
  engine::WebForm form = PlayerRequest();
  form.AddField("conversionData", conversionData);
  std::shared_ptr<engine::WebRequest> request = AttributePost("updatePlayerAppsFlyerAttributes", form);
  self->Log_.Debug("Sending UpdatePlayerAppsFlyerAttributes request");
  // The object can go away during the wait, so self is tested again before it is used. The request
  // stays readable because this routine holds its own pointer to it.
  co_yield Unheld(self, GmPost::Send(request));
  if (!self) co_return;

  std::optional<engine::JsonValue> reply;
  // GetServerResult stands first so that the body is parsed whatever the response code is.
  // Acceptance needs both: a reply judged good that arrives with code 500 still counts as failed.
  const bool accepted = QorGmHelper::GetServerResult(request->Text(), reply) && request->ResponseCode() == 200;
  // Stored before the outcome is examined, so a failed attempt also replaces the parameters kept
  // from an earlier one.
  _appsFlyerAttributionParameters = reply;
  // Fetched again because the client may have changed its config during the wait. Without a config
  // even an accepted reply goes down the failure path, since there is nowhere to record it.
  config = QorGm::Config();
  if (accepted && config != nullptr) {
    config->SetIsAttributionUpdated(true);
    // Each field is written only when the reply has text for it. A reply with just refSource and
    // refCampaign leaves the stored ad group and creative as they were.
    if (auto v = ReplyText(reply, "refSource")) config->SetRefSource(*v);
    if (auto v = ReplyText(reply, "refCampaign")) config->SetRefCampaign(*v);
    if (auto v = ReplyText(reply, "refAdGroup")) config->SetRefAdGroup(*v);
    if (auto v = ReplyText(reply, "refCreative")) config->SetRefCreative(*v);
    self->Log_.Debug("Player Attribution data is updated successfully:\nRefSource:" + config->RefSource() +
                     "\nRefCampaign:" + config->RefCampaign() + "\nRefAdGroup:" + config->RefAdGroup() +
                     "\nRefCreative:" + config->RefCreative());
    co_return;
  }
  self->Log_.Error(Failure("UpdatePlayerAppsFlyerAttribution FAILED!", *request));
  // Goes back through UpdatePlayerAttribution, so every check runs again and a retry ends quietly
  // if another attempt has set the updated flag meanwhile. The number of retries is not limited.
  CoroutineController::DoAfterGivenTime(_retryInterval,
                                        WhileAlive(weak, [](QorGmReporting& p) { p.UpdatePlayerAttribution(); }));
}

// ---- push token ----

void QorGmReporting::UpdatePushToken(std::string pushToken, std::optional<std::string> pushServiceId) {
  std::weak_ptr<QorGmReporting> weak = weak_from_this();
  // The wait may outlast the caller, so the token and service id are moved into the closure rather
  // than referenced. Each start of the routine then gets its own copies.
  QorGm::DoAfterInitialized([weak, pushToken = std::move(pushToken), pushServiceId = std::move(pushServiceId)] {
    if (!weak.lock()) return;
    CoroutineController::StartCoroutine(
        UpdatePushTokenRoutine(weak, pushToken, pushServiceId).WithKind("QorGmReporting.UpdatePushTokenRoutine"));
  });
}

engine::Routine QorGmReporting::UpdatePushTokenRoutine(std::weak_ptr<QorGmReporting> weak, std::string pushToken,
                                                       std::optional<std::string> pushServiceId) {
  std::shared_ptr<QorGmReporting> self = weak.lock();
  if (!self) co_return;
  if (pushToken.empty()) {
    self->Log_.Error("Push token can NOT be empty");
    co_return;
  }
  QorGmConfig* config = QorGm::Config();
  // The flag says that a token was accepted, not which one, so while it is set a different token
  // is turned away as well.
  if (config != nullptr && config->IsPushTokenSent()) {
    self->Log_.Warning("PushToken is ALREADY updated!", "UpdatePushTokenRoutine");
    co_return;
  }
  if (!QorGm::IsInitialized() || config == nullptr) {
    self->Log_.Warning("Qorvane GM is NOT initialized yet!", "UpdatePushTokenRoutine");
    co_return;
  }
  engine::WebForm form = PlayerRequest();
  form.AddField("pushToken", pushToken);
  std::shared_ptr<engine::WebRequest> request = AttributePost("updatePlayerPushAttributes", form);
  co_yield Unheld(self, GmPost::Send(request));
  if (!self) co_return;

  std::optional<engine::JsonValue> reply;
  const bool accepted = QorGmHelper::GetServerResult(request->Text(), reply) && request->ResponseCode() == 200;
  config = QorGm::Config();
  if (accepted && config != nullptr) {
    config->SetIsPushTokenSent(true);
    self->Log_.Debug("Push Token is updated successfully");
    co_return;
  }
  self->Log_.Error(Failure("Push Attributes Update FAILED!", *request));
  // Retries through UpdatePushToken, which waits for initialization again before starting a
  // routine with the same arguments.
  CoroutineController::DoAfterGivenTime(_retryInterval, WhileAlive(weak, [pushToken, pushServiceId](QorGmReporting& p) {
                                          p.UpdatePushToken(pushToken, pushServiceId);
                                        }));
}

// ---- test membership ----

void QorGmReporting::UpdateAbTestAttributes(int abTestId, int abTestGroup, std::function<void(bool success)> callback) {
  CoroutineController::StartCoroutine(
      UpdateAbTestAttributesCoroutine(weak_from_this(), abTestId, abTestGroup, std::move(callback))
          .WithKind("QorGmReporting.UpdateAbTestAttributesCoroutine"));
}

// Makes a single attempt with no retry. The callback runs only once a send has ended; when the
// object is gone at the start or the client is not initialized, the routine finishes without
// calling it.
engine::Routine QorGmReporting::UpdateAbTestAttributesCoroutine(std::weak_ptr<QorGmReporting> weak, int abTestId,
                                                                int abTestGroup, std::function<void(bool)> callback) {
  std::shared_ptr<QorGmReporting> self = weak.lock();
  if (!self) co_return;
  if (!QorGm::IsInitialized()) {
    self->Log_.Warning("Qorvane GM is NOT initialized yet!", "UpdateAbTestAttributesCoroutine");
    co_return;
  }
  engine::WebForm form = PlayerRequest();
  form.AddField("abTestId", std::int64_t{abTestId});
  form.AddField("abTestGroup", std::int64_t{abTestGroup});
  std::shared_ptr<engine::WebRequest> request = AttributePost("updatePlayerAbTestAttributes", form);
  self->Log_.Debug("Sending updatePlayerAbTestAttributes request");
  co_yield Unheld(self, GmPost::Send(request));
  // The response code alone decides here; the body is not parsed as it is for attribution and
  // push.
  const bool success = request->ResponseCode() == 200;
  // Only the logging needs the object. The callback still receives the result if the reporting was
  // dropped during the wait.
  if (self) {
    if (success) {
      self->Log_.Debug("AB Test Attributes is updated successfully");
    } else {
      self->Log_.Error("AB Test update FAILED!");
    }
  }
  // Calling an empty std::function throws, so a caller may pass none.
  if (callback) callback(success);
}

// ---- advertiser id ----

void QorGmReporting::OnAdvertisingIdReceived() {
  // The first-session flag is read only after the controller has initialized. Passing false keeps
  // the already-sent check in force for this path.
  std::weak_ptr<QorGmReporting> weak = weak_from_this();
  QorGmControllerBase::DoAfterInitialized([weak] {
    auto self = weak.lock();
    if (!self) return;
    QorGmConfig* config = QorGm::Config();
    if (config != nullptr && config->IsFirstSession()) {
      self->UpdatePlayerAdvertisingId(false);
    } else {
      self->Log_.Debug("Not First Session, Skip Advertiser Id Update");
    }
  });
}

void QorGmReporting::OnAuthorizationStatusChanged(IDFAAuthorizationStatus status) {
  // Disconnecting first makes this a one-time handler: the first change ends the subscription even
  // when it is a refusal.
  authorizationHandler_.Disconnect();
  // Passing true sends the id even if one was already recorded as sent, for instance before the
  // player gave consent.
  if (status == IDFAAuthorizationStatus::Authorized) UpdatePlayerAdvertisingId(true);
}

void QorGmReporting::UpdatePlayerAdvertisingId(bool skipAdvertisingIdUpdated) {
  CoroutineController::StartCoroutine(ReportAdvertisingIdCoroutine(weak_from_this(), skipAdvertisingIdUpdated)
                                          .WithKind("QorGmReporting.ReportAdvertisingIdCoroutine"));
}

engine::Routine QorGmReporting::ReportAdvertisingIdCoroutine(std::weak_ptr<QorGmReporting> weak,
                                                             bool skipAdvertisingIdUpdated) {
  std::shared_ptr<QorGmReporting> self = weak.lock();
  if (!self) co_return;
  QorGmConfig* config = QorGm::Config();
  const std::string advertisingId = config != nullptr ? config->AdvertisingId() : std::string();
  // Nothing to report for an empty or opted-out id, so the routine ends without a log line or
  // retry. A null config gives an empty id and leaves here too, which is why config can be used
  // unchecked below.
  if (advertisingId.empty() || advertisingId == QorGmConfig::OptedOutAdvertisingId) co_return;
  if (!QorGm::IsInitialized()) {
    self->Log_.Warning("Qorvane GM is NOT initialized yet!", "ReportAdvertisingIdCoroutine");
    // Unlike the attribution and test routines, this one queues itself for after initialization.
    // The id is read again then, so a later opt-out is respected.
    QorGm::DoAfterInitialized(WhileAlive(weak, [skipAdvertisingIdUpdated](QorGmReporting& p) {
      p.UpdatePlayerAdvertisingId(skipAdvertisingIdUpdated);
    }));
    co_return;
  }
  if (!skipAdvertisingIdUpdated && config->IsAdvertisingIdUpdated()) {
    self->Log_.Info("Advertising Id is ALREADY Sent!");
    co_return;
  }
  engine::WebForm form = PlayerRequest();
  form.AddField("advertiserId", advertisingId);
  std::shared_ptr<engine::WebRequest> request = AttributePost("updatePlayerAdvertiserId", form);
  self->Log_.Debug("Sending updatePlayerAdvertiserId request");
  co_yield Unheld(self, GmPost::Send(request));
  if (!self) co_return;
  config = QorGm::Config();
  // As with the test report, code 200 is enough and the body is ignored. The config is fetched
  // again after the wait and may be null, which leads to a retry.
  if (request->ResponseCode() == 200 && config != nullptr) {
    config->SetIsAdvertisingIdUpdated(true);
    self->Log_.Debug("Player Advertising Id is updated successfully");
    co_return;
  }
  self->Log_.Error("Player Advertising Id could NOT be updated! Retrying...");
  // The retry keeps the same argument. With false it stops if another attempt has succeeded
  // meanwhile; with true it sends regardless of that flag.
  CoroutineController::DoAfterGivenTime(_retryInterval, WhileAlive(weak, [skipAdvertisingIdUpdated](QorGmReporting& p) {
                                          p.UpdatePlayerAdvertisingId(skipAdvertisingIdUpdated);
                                        }));
}

}  // namespace airport
