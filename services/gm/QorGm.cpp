// The game-management client: construction, handshake and its retries, server clock, store page.
#include "services/gm/QorGm.h"

#include <charconv>
#include <climits>
#include <system_error>
#include <utility>

#include "engine/core/DateTime.h"
#include "engine/core/World.h"
#include "engine/json/JsonRecord.h"
#include "engine/net/UrlPolicy.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebRequest.h"
#include "foundation/connectivity/DateTimeExtensions.h"
#include "foundation/connectivity/InternetConnectionController.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/routines/CoroutineWorker.h"
#include "services/gm/GmPlatform.h"
#include "services/gm/QorGmConfig.h"
#include "services/gm/QorGmHelper.h"
#include "services/gm/QorGmPlayerProperties.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "services/gm/RemoteValueText.h"
#include "services/gm/WaitUntilWithTimeout.h"

namespace airport {

// Runs the handshake with the game-management server and keeps its result in static state.
// Initialize checks the configuration and waits for a connection, InitializeRoutine posts the
// form, and ApplyReply stores the reply and announces it; a failed attempt ends in FailureStep,
// which schedules Initialize again. DoAfterInitialized runs an action at once or queues it for
// that announcement. Server time is kept as a difference from the local clock, set by the
// handshake or by a separate fetch. Constructing a QorGm clears the previous handshake, so it
// belongs before Initialize.
std::unique_ptr<QorGmPlayerProperties> QorGm::playerProperties_;

namespace {

constexpr std::size_t kMaxLoggedReply = 256;

// Limits what a failed reply can add to the log: 300 bytes become the first 256 plus "...", while
// exactly 256 stay unmarked. The cut counts bytes, so it may fall inside a multi-byte character.
std::string Shorten(std::string_view text) {
  std::string out(text.substr(0, kMaxLoggedReply));
  if (text.size() > kMaxLoggedReply) out += "...";
  return out;
}

// The world's clock comes first, so server time follows whatever clock the world uses; the system
// clock serves when no world is current.
engine::Ticks UtcNow() {
  if (engine::World* world = engine::World::Current()) return world->Clock().UtcNow();
  return engine::SystemWallClock().UtcNow();
}

/// The world's web client, added when the world has none.
engine::WebClient* Client() {
  engine::World* world = engine::World::Current();
  if (world == nullptr) return nullptr;
  if (engine::WebClient* client = world->GetSystem<engine::WebClient>()) return client;
  return &world->AddSystem<engine::WebClient>();
}

/// The server-time reply record.
struct ServerDateTime {
  // Kept as text so that FetchServerTimeRoutine can check it strictly before it is used as a
  // number.
  std::string timestamp;
  void VisitFields(engine::FieldVisitor& v) { engine::Field(v, "timestamp", timestamp); }
};

/// A 32-bit reading of a reply value the way the standard conversion does it: integers in range,
/// decimal texts; none for anything else.
std::optional<std::int32_t> ToInt32(const engine::JsonValue* v) {
  // Absent and null both read as 0, so a caller that must tell a missing value from a zero has to
  // test the pointer first, as ApplyReply does for the group.
  if (v == nullptr || v->is_null()) return 0;
  if (v->is_number_integer()) {
    const auto x = v->get<std::int64_t>();
    // Refused and not wrapped around: 2147483647 is accepted, 2147483648 gives none.
    if (x < INT32_MIN || x > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(x);
  }
  if (v->is_string()) return RemoteValueText::ParseInt(v->get_ref<const std::string&>());
  return std::nullopt;
}

}  // namespace

// The state written here is static, so a new object clears what an earlier one received. The
// status is assigned directly and not through SetStatus, so StatusChanged is not raised. The
// configuration, the base address, the server clock and the failed-once flag are kept.
QorGm::QorGm(QorGmGameSettings gameSettings) {
  parameters_.reset();
  playerId_ = 0;
  status_ = InitializationStatus::NotStarted;
  CoroutineController::Reset();
  gameSettings_ = std::move(gameSettings);
  playerProperties_ = std::make_unique<QorGmPlayerProperties>();
  MakeReportServices();
}

const QorLog& QorGm::Log() {
  static const QorLog log("QorGm", DebugLevels::Debug);
  return log;
}

void QorGm::SetStatus(InitializationStatus status) {
  // Setting the same state again raises nothing. The field is written before the event, so a
  // listener that reads the status sees the new one.
  if (status_ == status) return;
  status_ = status;
  StatusChanged.Raise(status);
}

void QorGm::SetFetchServerTimeStatus(ServerTimeStatus status) {
  // Follows the same rule as SetStatus: no event for an unchanged state, and the field first.
  if (fetchServerTimeStatus_ == status) return;
  fetchServerTimeStatus_ = status;
  FetchServerTimeStatusChanged.Raise(status);
}

QorGmRemoteSettings& QorGm::RemoteSettings() {
  // Made on first use and released by ResetStatics, so a returned reference must not be kept
  // across a reset.
  if (!remoteSettings_) remoteSettings_ = std::make_shared<QorGmRemoteSettings>();
  return *remoteSettings_;
}

// Gives the fields that identify the client and the game; callers add their own. Before a
// configuration is set the key is empty and the game id is 0.
engine::WebForm QorGm::CreateRequest() {
  engine::WebForm form;
  form.AddField("clientApiVersion", RemoteValueText::FormatDouble(_clientApiVersion));
  form.AddField("secretKey", config_ ? config_->SecretKey() : std::string());
  form.AddField("gameId", std::int64_t{config_ ? config_->GameId() : 0});
  return form;
}

void QorGm::DoAfterInitialized(std::function<void(const engine::JsonValue&, const QorGmGameSettings&)> action) {
  if (!action) return;
  if (IsInitialized()) {
    // Static, so the reference handed to the action stays valid when no reply is stored.
    static const engine::JsonValue empty = engine::JsonValue::object();
    action(parameters_ ? *parameters_ : empty, gameSettings_);
    return;
  }
  // The handler must disconnect itself, but its connection exists only after Add returns. The
  // shared holder is created first, captured by the handler and filled afterwards.
  auto connection = std::make_shared<engine::Connection>();
  *connection = Initialized.Add(
      engine::World::CurrentOwner(),
      [connection, action = std::move(action)](const engine::JsonValue& reply, const QorGmGameSettings& settings) {
        // Disconnected before the action runs, so another raise from inside the action cannot run
        // it a second time.
        connection->Disconnect();
        action(reply, settings);
      });
}

void QorGm::DoAfterInitialized(std::function<void()> action) {
  // Tested here as well because the lambda below is never empty: a wrapped null action would pass
  // the other overload's test and throw when called.
  if (!action) return;
  DoAfterInitialized([action = std::move(action)](const engine::JsonValue&, const QorGmGameSettings&) { action(); });
}

// The entry for the first attempt and for each retry. A retry passes config_ itself, which works
// because the parameter is a copy of the shared pointer.
void QorGm::Initialize(std::shared_ptr<QorGmConfig> config) {
  if (IsInitialized()) {
    Log().Warning("Already initialized!", "Initialize");
    return;
  }
  config_ = std::move(config);
  // The configuration is already stored at this point, so a refused one stays in config_; the
  // status is left as it was and no retry is scheduled.
  if (!config_ || config_->GameId() == 0) {
    Log().Error("Please change default gameId to a valid value!");
    return;
  }
  if (baseUrl_.empty()) {
    Log().Warning("No game-management server is configured; the client stays offline", "Initialize");
    return;
  }
  // Shown only while offline. The action below then moves the state to Initializing once a
  // connection is there.
  if (!InternetConnectionController::HasConnection()) SetStatus(InitializationStatus::WaitingToConnectInternet);
  InternetConnectionController::DoAfterConnectionAvailable([] {
    Log().Debug("Initialization is started");
    SetStatus(InitializationStatus::Initializing);
    StartHandshake();
  });
}

void QorGm::StartHandshake() {
  CoroutineController::StartCoroutine(InitializeRoutine().WithKind("QorGm.InitializeRoutine"));
}

engine::Routine QorGm::InitializeRoutine() {
  // Checked again because time may have passed since Initialize made the same test, for example
  // while waiting for a connection.
  if (IsInitialized()) {
    Log().Warning("Already initialized!", "InitializeRoutine");
    co_return;
  }
  // A local share keeps this configuration alive across the waits below, even when config_ is
  // replaced or reset meanwhile.
  std::shared_ptr<QorGmConfig> config = config_;
  if (!config) co_return;
  if (GmPlatform::Platform() == GmPlatform::Kind::IPhone) {
    // The advertising id may still be on its way on iOS: wait for it, at most 5 s.
    auto wait = std::make_shared<WaitUntilWithTimeout>([config] { return config->IsAdvertisingIdReceived(); }, 5.0f);
    co_yield std::static_pointer_cast<engine::CustomWait>(wait);
  }

  // Read once, after the wait, so that the log, the form and the sent flag agree on the same
  // value.
  const std::string advertisingId = config->AdvertisingId();
  Log().Debug("Initialize: \nGameId: " + std::to_string(config->GameId()) +
              "\nPlatform: " + std::to_string(config->PlatformId()) +
              // Device and advertising ids stay out of the log: every line reaches the crash reporter.
              "\nDeviceId: " + (config->DeviceId().empty() ? "none" : "set") +
              "\nAdvertisingId: " + (advertisingId.empty() ? "none" : "set") +
              "\nUserAge: " + std::to_string(config->UserAge()) + "\nLang: " + config->Language() +
              "\nDeviceModel: " + config->DeviceModel() + "\nDeviceOs: " + config->DeviceOs());

  engine::WebForm form = CreateRequest();
  form.AddField("platform", std::int64_t{config->PlatformId()});
  form.AddField("environment", std::int64_t{config->Environment()});
  form.AddField("deviceId", config->DeviceId());
  form.AddField("userAge", std::int64_t{config->UserAge()});
  form.AddField("lang", config->Language());
  form.AddField("deviceModel", config->DeviceModel());
  form.AddField("deviceOs", config->DeviceOs());
  form.AddField("clientVersion", RemoteValueText::FormatFloat(config->ClientVersion()));
  form.AddField("locale", config->Locale());
  // Remembered until the reply arrives. An id that turns up while the request is under way was not
  // sent and must not be marked as delivered.
  const bool sentAdvertiserId = !advertisingId.empty();
  if (sentAdvertiserId) form.AddField("advertiserId", advertisingId);

  std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Post(QorGmTrackerUrl() + "/initialize", form);
  request->chunkedTransfer = false;
  request->useHttpContinue = false;
  Log().Debug("Sending INITIALIZATION request to server: " + engine::UrlForLog(QorGmTrackerUrl()));
  request->timeout = FirstTimeoutSeconds;
  // After any failure the attempts use the retry timeout and show the retrying state. The flag is
  // cleared only by ResetStatics, not by a later success.
  if (failedOnce_) {
    SetStatus(InitializationStatus::RetryingToSolveConnectionProblems);
    request->timeout = RetryTimeoutSeconds;
  }

  engine::WebClient* client = Client();
  // Counts as a failed attempt like any other, so a retry is scheduled.
  if (client == nullptr) {
    Log().Warning("Initialization FAILED!\nresponseCode: 0\nerror: no web client in this world\ntext: ");
    FailureStep();
    co_return;
  }
  client->Send(request);
  co_yield engine::WaitFor(std::static_pointer_cast<engine::Awaitable>(request));
  Log().Debug("Received initialization response.");

  std::optional<engine::JsonValue> reply;
  // Evaluated from left to right, so the text is examined only for a successful request with code
  // 200. ApplyReply can still turn a well-formed answer into a failure.
  bool ok = request->Result() == engine::WebRequestResult::Success && request->ResponseCode() == 200 &&
            QorGmHelper::GetServerResult(request->Text(), reply);
  if (ok) ok = ApplyReply(*reply, sentAdvertiserId);
  if (!ok) {
    Log().Warning("Initialization FAILED!\nresponseCode: " + std::to_string(request->ResponseCode()) +
                  "\nerror: " + request->Error() + "\ntext: " + Shorten(request->Text()));
    FailureStep();
    co_return;
  }
  Log().Debug("Initialization to GM server completed! PlayerId: " + std::to_string(playerId_), "InitializeRoutine");
}

// Repeats the configuration and address tests of Initialize, without its tests for a finished
// handshake and for a connection.
bool QorGm::CanAttemptHandshake() { return config_ && config_->GameId() != 0 && !baseUrl_.empty(); }

// Works in two parts: first the tests that can refuse the reply, then the writes. A refusal
// therefore leaves the player id, parameters and configuration untouched for the retry. New tests
// that can refuse belong before the first write.
bool QorGm::ApplyReply(const engine::JsonValue& reply, bool sentAdvertiserId) {
  // A reply that cannot give a player id would leave the client neither initialised nor retrying.
  const engine::JsonValue* playerId = engine::JsonMember(reply, "playerId");
  // Only a non-zero JSON integer passes: 42 is accepted, while 0 and the text "42" are refused.
  if (playerId == nullptr || !playerId->is_number_integer() || playerId->get<std::int64_t>() == 0) {
    Log().Error("Reply holds no usable playerId");
    return false;
  }
  std::optional<std::int32_t> abTestId, abTestGroup;
  // A reply without an A/B id is accepted, and the configuration then keeps its current id and
  // group.
  const bool hasAbTest = engine::JsonMember(reply, "abTestId") != nullptr;
  if (hasAbTest) {
    abTestId = ToInt32(engine::JsonMember(reply, "abTestId"));
    // The group comes with the id: an id without one is a bad A/B value, not group 0.
    const engine::JsonValue* group = engine::JsonMember(reply, "abTestGroup");
    // The pointer is tested because ToInt32 would read a missing group as 0. Id 7 with group "2"
    // gives 7 and 2; id 7 without a group is refused.
    if (group != nullptr) abTestGroup = ToInt32(group);
    if (!abTestId || !abTestGroup) {
      Log().Error("Reply holds an A/B test id or group that is no 32-bit integer");
      return false;
    }
  }

  playerId_ = playerId->get<std::int64_t>();
  parameters_ = reply;
  if (hasAbTest) {
    config_->AbTestId = *abTestId;
    config_->AbTestGroup = *abTestGroup;
  }
  // Marked only when this very request carried the id.
  if (sentAdvertiserId) config_->SetIsAdvertisingIdUpdated(true);

  const engine::JsonValue* gameSettings = engine::JsonMember(reply, GameSettingsKey);
  std::optional<std::string> gameSettingsText = gameSettings ? RemoteValueText::TextOf(*gameSettings) : std::nullopt;
  std::string problem;
  std::optional<QorGmIncomingGameSettings> incoming =
      gameSettingsText ? QorGmIncomingGameSettings::Parse(*gameSettingsText, &problem) : std::nullopt;
  if (incoming) {
    // Settings can be readable and still have a problem to report, in which case they are applied
    // and the problem is logged.
    if (!problem.empty()) Log().Warning("Game settings: " + problem);
    gameSettings_.CopyFrom(*incoming);
  } else {
    // Unreadable settings do not fail the handshake, because the player id is already accepted.
    Log().Warning("Reply holds no readable game settings; the current ones are kept");
  }

  // The time is optional here: without an integer value the clock and its state stay as they are.
  if (const engine::JsonValue* serverTime = engine::JsonMember(reply, ServerTimeKey);
      serverTime != nullptr && serverTime->is_number_integer()) {
    const auto ms = serverTime->get<std::int64_t>();
    // The difference is set before the state, since listeners of the state may call
    // ServerTimeNow() at once.
    SetServerTime(DateTimeExtensions::FromUnixTimestamp(ms));
    SetFetchServerTimeStatus(ServerTimeStatus::Initialized);
  }

  // A copy, so the reference passed to the handlers stays valid even when one of them causes
  // parameters_ to be replaced or reset.
  const engine::JsonValue parameters = *parameters_;
  // Raised before the final state is set, so queued actions run first and listeners of
  // StatusChanged hear Initialized after them.
  Initialized.Raise(parameters, gameSettings_);
  SetStatus(InitializationStatus::Initialized);
  return true;
}

// Schedules the next attempt before it announces Failed. The timer reads config_ when it fires, so
// a configuration replaced in the meantime is the one used, and Initialize tests the connection
// afresh.
void QorGm::FailureStep() {
  failedOnce_ = true;
  CoroutineController::DoAfterGivenTime(RetryIntervalInSeconds, [] { Initialize(config_); });
  SetStatus(InitializationStatus::Failed);
}

// Stores local minus server time, so a positive difference means that the device is ahead. With
// 12:00:05 on the device and 12:00:00 from the server it is 5 s, and at 12:01:05 on the device
// ServerTimeNow() gives 12:01:00.
void QorGm::SetServerTime(engine::Ticks serverUtc) {
  serverTime_ = serverUtc;
  serverClientTimeDiff_ = UtcNow() - serverUtc;
  const double seconds =
      static_cast<double>(serverClientTimeDiff_) / static_cast<double>(engine::DateTime::kTicksPerSecond);
  Log().Info("Server Time is set to " + engine::DateTime::FormatGeneral(UtcNow() - serverClientTimeDiff_) +
             " Time Difference is " + RemoteValueText::FormatDouble(seconds));
}

engine::Ticks QorGm::ServerTimeNow() {
  // The minimum date means that the time is unknown, and callers must test for it. It is also
  // returned during a forced fetch and after a failed one, although an older difference is still
  // stored.
  if (fetchServerTimeStatus_ != ServerTimeStatus::Initialized) return MinUtcDateTime();
  return engine::DateTime::Clamp(UtcNow() - serverClientTimeDiff_);
}

// One fetch runs at a time: while one is under way even a forced call returns. Once the time is
// known only a forced call fetches again; after a failure a plain call is enough.
void QorGm::FetchServerDateTimeAsync(int timeOut, bool forceFetch) {
  if (fetchServerTimeStatus_ == ServerTimeStatus::Initializing) return;
  if (fetchServerTimeStatus_ == ServerTimeStatus::Initialized && !forceFetch) return;
  CoroutineWorker* worker = CoroutineWorker::Instance();
  // Leaves the state unchanged, so a later call can still start the fetch.
  if (worker == nullptr) return;
  // Set before the routine starts, so that a second call is turned away from this point on.
  SetFetchServerTimeStatus(ServerTimeStatus::Initializing);
  worker->Run(FetchServerTimeRoutine(timeOut).WithKind("QorGm.FetchServerTimeRoutine"));
}

// Makes a single attempt and ends in Initialized or Failed; unlike the handshake it schedules no
// retry.
engine::Routine QorGm::FetchServerTimeRoutine(int timeOut) {
  std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(baseUrl_ + "/getServerTime");
  request->SetRequestHeader("Content-Type", "application/json");
  request->timeout = timeOut;
  engine::WebClient* client = Client();
  if (client == nullptr) {
    Log().Error("Failed to connect server time endpoint no web client in this world");
    SetFetchServerTimeStatus(ServerTimeStatus::Failed);
    co_return;
  }
  client->Send(request);
  co_yield engine::WaitFor(std::static_pointer_cast<engine::Awaitable>(request));
  if (request->Result() != engine::WebRequestResult::Success) {
    Log().Error("Failed to connect server time endpoint " + request->Error());
    SetFetchServerTimeStatus(ServerTimeStatus::Failed);
    co_return;
  }
  // The parse result is ignored because a timestamp left empty is refused by the test further
  // down.
  ServerDateTime reply;
  (void)engine::FromJson(request->Text(), reply);
  std::optional<std::int64_t> ms;
  {
    std::int64_t value = 0;
    const std::string& t = reply.timestamp;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The conversion stops at the first character that does not fit, so the end is compared too:
    // "1500" is accepted, while "1500x", "1.5" and empty text are refused.
    if (!t.empty() && ec == std::errc{} && end == t.data() + t.size()) ms = value;
  }
  if (!ms) {
    Log().Error("Failed to parse unix millie seconds while trying to get date time from server!");
    SetFetchServerTimeStatus(ServerTimeStatus::Failed);
    co_return;
  }
  // As in ApplyReply, the difference is in place before the state announces it.
  SetServerTime(DateTimeExtensions::FromUnixTimestamp(*ms));
  SetFetchServerTimeStatus(ServerTimeStatus::Initialized);
}

std::string QorGm::StorePageUrl() {
  // Encoded so that special characters in the id cannot change the structure of the address.
  const std::string id = engine::FormEncode(gameSettings_.appStoreId);
  if (GmPlatform::Platform() == GmPlatform::Kind::Android) {
    return "https://play.google.com/store/apps/details?id=" + id;
  }
  // Used for each platform that is not Android, including Other.
  return "https://apps.apple.com/app/id" + id;
}

void QorGm::OpenStorePage() { GmPlatform::OpenUrl(StorePageUrl()); }

void QorGm::SendPlayerProperty(int id, std::string value) {
  (void)id;
  (void)value;
  if (engine::World* world = engine::World::Current()) {
    world->Post([] { Log().Error("SendPlayerProperty is not ready for production yet, use it on Local mode."); });
  }
}

void QorGm::SendDeviceProperties(std::string deviceName, std::string deviceID) {
  (void)deviceName;
  (void)deviceID;
  if (engine::World* world = engine::World::Current()) {
    world->Post([] {
      Log().Error("Do not use this function, waiting for end-point url and implementation is not ready yet!");
    });
  }
}

// Subscribers are cleared before the fields, and the fields are assigned directly, so the reset
// announces no state change. A static field added to this class has to be reset here too, or its
// value carries over into the next run.
void QorGm::ResetStatics() {
  DropReportServices();
  Initialized.Clear();
  StatusChanged.Clear();
  FetchServerTimeStatusChanged.Clear();
  SentPlayerPropertyToGameMaster.Clear();
  QorGmConfig::AdvertisingIdReceived.Clear();
  QorGmRemoteSettings::ResetStatics();
  remoteSettings_.reset();
  baseUrl_.clear();
  playerId_ = 0;
  status_ = InitializationStatus::NotStarted;
  fetchServerTimeStatus_ = ServerTimeStatus::NotStarted;
  failedOnce_ = false;
  parameters_.reset();
  gameSettings_ = {};
  config_.reset();
  playerProperties_.reset();
  serverClientTimeDiff_ = 0;
  serverTime_ = 0;
  SimulatePlatform = 0;
}

}  // namespace airport
