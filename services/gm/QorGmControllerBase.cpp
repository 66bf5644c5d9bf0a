// The game-management controller: creation, start, the gate, app notices and the quality resolution.
#include "services/gm/QorGmControllerBase.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "foundation/connectivity/InternetConnectionController.h"
#include "foundation/routines/CoroutineController.h"
#include "services/gm/GmPlatform.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmConfig.h"
#include "services/gm/QorGmIDFAController.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "services/gm/QorGmServerSettings.h"
#include "services/gm/RemoteValueText.h"
#include "services/quality/QorGmLiveTune.h"

namespace airport {

namespace {
// Drives the game-management client from the engine's lifecycle: OnAwake constructs the client,
// Start configures it and begins the handshake, and the gate then releases the actions queued
// through DoAfterInitialized. Pause, focus and quit notices go out as static events, and a quality
// level from the live tuner becomes a screen resolution. The gate flag and the events are static,
// so they stay as they are until the instance that ran OnAwake is destroyed. OnAwake has to come
// before Start, which works through the client's static functions.
constexpr std::string_view kCustomBuildForcedKey = "IsCustomBuildNumberUsageForced";
constexpr std::string_view kCustomBuildNumberKey = "CustomBuildNumber";

// Keeps the text after the last dot, so "Qorvane.Gm.QorGmController" gives "QorGmController"; a
// name without a dot comes back whole.
std::string ShortName(std::string_view fullName) {
  const std::size_t dot = fullName.rfind('.');
  return std::string(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
}
}  // namespace

QorGmControllerBase::QorGmControllerBase()
    : IdfaAuthenticationOnInitialize_(std::make_unique<RemoteBool>("idfaAuthenticationOnInitialize", true)),
      log_(std::make_unique<QorLog>("QorGmControllerBase", DebugLevels::Debug)) {}

// Copies the base and the configuration values only. The remote switch and the log sit in
// unique_ptr members and are made anew; the run ownership, initial size and tuner subscription
// start at their defaults, so a copy owns nothing until its own OnAwake.
QorGmControllerBase::QorGmControllerBase(const QorGmControllerBase& other)
    : SingletonBehaviour<QorGmControllerBase>(other),
      _gameId(other._gameId),
      _secretKey(other._secretKey),
      _gameSettings(other._gameSettings),
      IdfaAuthenticationOnInitialize_(std::make_unique<RemoteBool>("idfaAuthenticationOnInitialize", true)),
      log_(std::make_unique<QorLog>("QorGmControllerBase", DebugLevels::Debug)) {}

QorGmControllerBase::~QorGmControllerBase() = default;

// Only the scene record is visited; _gameId and _secretKey are left out and get their values in
// ApplyServerSettings.
void QorGmControllerBase::VisitFields(engine::FieldVisitor& v) {
  SingletonBehaviour<QorGmControllerBase>::VisitFields(v);
  engine::Field(v, "_gameSettings", _gameSettings);
}

void QorGmControllerBase::OnAwake() {
  // Set here and not in the constructor, so an instance whose OnAwake never ran leaves the static
  // state alone in OnDestroy.
  ownsRun_ = true;
  GetWorld().DontDestroyOnLoad(GetGameObject());
  // Until the routine below clears this, pause and focus notices are logged but not raised, and a
  // pause does not record the last active time.
  _firstFrame = true;
  log_ = std::make_unique<QorLog>(ShortName(TypeName()), DebugLevels::Debug);
  // The routine can run after this object is gone, so it holds a handle and checks it instead of
  // capturing the pointer.
  engine::Handle<QorGmControllerBase> self(this);
  CoroutineController::DoAfterFixedUpdate([self] {
    if (QorGmControllerBase* c = self.Get()) {
      c->_firstFrame = false;
      c->Log().Debug("First frame finished!");
    }
  });
  InternetConnectionController::Initialize();
  QorGmIDFAController::Initialize();

  std::string appStoreId;
  switch (GmPlatform::Platform()) {
    case GmPlatform::Kind::Android:
    case GmPlatform::Kind::Other:  // the desktop development host answers like Android
      appStoreId = GmPlatform::PackageIdentifier();
      break;
    case GmPlatform::Kind::IPhone: appStoreId = _gameSettings.AppStoreId; break;
  }
  QorGmGameSettings settings;
  settings.appStoreId = appStoreId;
  settings.legacyMarketingEnabled = _gameSettings.LegacyMarketingEnabled;
  settings.PersistentProgressEnabled = _gameSettings.PersistentProgressEnabled;
  // The local ends with this method; what matters is running its constructor, after which the
  // client is reached through QorGm's static functions.
  [[maybe_unused]] QorGm client(std::move(settings));
  if (QorGmLiveTune* liveTune = QorGm::LiveTune()) {
    engine::Handle<QorGmControllerBase> controller(this);
    // The connection is kept as a member so that OnDestroy can end the subscription.
    qualityApplied_ = liveTune->QualitySettingsApplied.Add([controller](int qualitySetting) {
      if (QorGmControllerBase* c = controller.Get()) c->OnQualitySettingsApplied(qualitySetting);
    });
  }
}

// Without settings, _gameId and _secretKey keep their earlier values and the base URL is not
// touched.
void QorGmControllerBase::ApplyServerSettings(const QorGmServerSettings* settings) {
  if (settings == nullptr) return;
  _gameId = settings->gameId;
  _secretKey = settings->secretKey;
  QorGm::SetQorGmBaseUrl(settings->baseUrl);
}

void QorGmControllerBase::Start() {
  Log().Debug("Initializing");
  const auto* serverSettings = GetWorld().GetSystem<QorGmServerSettingsSystem>();
  ApplyServerSettings(serverSettings != nullptr ? &serverSettings->Settings() : nullptr);
  auto config = std::make_shared<QorGmConfig>(_gameId, _secretKey);
  // Registered before Initialize and InitializeOffline, so the gate's opener is in place whichever
  // of them leads to the delivery.
  QorGm::RemoteSettings().DoAfterInitialized([] { SetIsInitialized(true); });
  QorGm::Initialize(config);
  if (!QorGm::CanAttemptHandshake() && !QorGm::RemoteSettings().HasDelivered()) {
    // The client refused to start (no server or a game id of 0): nothing else would open the
    // gate, so the cached settings (or none) are delivered now, as after a failed handshake.
    QorGm::RemoteSettings().InitializeOffline();
  }
  engine::Handle<QorGmControllerBase> self(this);
  // With the gate already open, StartContinuation runs inside this call; otherwise it waits for
  // Initialized.
  DoAfterInitialized([self] {
    if (QorGmControllerBase* c = self.Get()) c->StartContinuation();
  });
}

void QorGmControllerBase::StartContinuation() {
  if (IdfaAuthenticationOnInitialize()) QorGmIDFAController::TryToInitiateAuthorization(true, true, {});
  std::optional<bool> required = IsUpdateRequired();
  // No answer counts as no update required, so a start without an initialized client does not
  // raise UpdateRequired.
  if (required.value_or(false)) {
    Log().Warning("Min Client Version requirement does NOT satisfied!");
    UpdateRequired.Raise();
  }
}

void QorGmControllerBase::DoAfterInitialized(std::function<void()> action) {
  if (!action) return;
  if (IsInitialized()) {
    action();
    return;
  }
  // The handler must disconnect itself, but its connection exists only once Add has returned. The
  // shared object is therefore captured empty and filled by the assignment.
  auto connection = std::make_shared<engine::Connection>();
  *connection = Initialized.Add(engine::World::CurrentOwner(), [connection, action = std::move(action)] {
    // Disconnecting before the action runs keeps a further raise, even one caused by the action,
    // from running it twice.
    connection->Disconnect();
    // SetIsInitialized raises the event for a change in either direction, so the flag is checked
    // here.
    if (IsInitialized()) action();
  });
}

void QorGmControllerBase::SetIsInitialized(bool value) {
  if (_isInitialized == value) return;
  // Stored before the raise, because the waiting handlers read the flag.
  _isInitialized = value;
  Initialized.Raise();
}

std::optional<bool> QorGmControllerBase::IsUpdateRequired() const {
  if (!QorGm::IsInitialized() || QorGm::Config() == nullptr) {
    Log().Warning("Qorvane GM is not initialized yet!");
    return std::nullopt;
  }
  const float client = QorGm::Config()->ClientVersion();
  const float minimum = QorGm::GameSettings().MinClientVersion();
  Log().Debug("ClientVersion: " + RemoteValueText::FormatFloat(client));
  Log().Debug("MinClientVersion: " + RemoteValueText::FormatFloat(minimum));
  // Strictly above: with a minimum of 1.5, client 1.4 needs an update and client 1.5 does not.
  return minimum > client;
}

bool QorGmControllerBase::IsCustomBuildNumberUsageForced() { return GmPreferences::GetInt(kCustomBuildForcedKey) == 1; }
void QorGmControllerBase::SetIsCustomBuildNumberUsageForced(bool value) {
  GmPreferences::SetInt(kCustomBuildForcedKey, value ? 1 : 0);
}
float QorGmControllerBase::CustomBuildNumber() { return GmPreferences::GetFloat(kCustomBuildNumberKey, 0); }
void QorGmControllerBase::SetCustomBuildNumber(float value) { GmPreferences::SetFloat(kCustomBuildNumberKey, value); }

void QorGmControllerBase::OnApplicationPause(bool paused) {
  Log().Debug(std::string("OnApplicationPause: ") + (paused ? "True" : "False"));
  if (paused && !_firstFrame && QorGm::Config() != nullptr)
    QorGm::Config()->SetLastActiveAt(GetWorld().Clock().UtcNow());
  if (_firstFrame) {
    Log().Debug("On first frame. Will not fire Pause event.");
    return;
  }
  PauseStateChanged.Raise(paused);
}

void QorGmControllerBase::OnApplicationFocus(bool hasFocus) {
  Log().Debug(std::string("OnApplicationFocus: ") + (hasFocus ? "True" : "False"));
  if (_firstFrame) {
    Log().Debug("On first frame. Will not fire Focus event.");
    return;
  }
  FocusStateChanged.Raise(hasFocus);
}

void QorGmControllerBase::OnApplicationQuit() {
  // Unlike a pause, quitting is not held back by the first frame; the time is recorded before the
  // handlers run.
  if (QorGm::Config() != nullptr) QorGm::Config()->SetLastActiveAt(GetWorld().Clock().UtcNow());
  ApplicationQuit.Raise();
}

void QorGmControllerBase::OnDestroy() {
  qualityApplied_.Disconnect();
  // An instance that never took over the run must not wipe the state of the one still in use.
  if (!ownsRun_) return;
  QorGm::ResetStatics();
  QorGmIDFAController::ResetStatics();
  ResetStatics();
}

void QorGmControllerBase::OnQualitySettingsApplied(int qualitySetting) {
  // A positive size from the tuner wins. Otherwise the screen is read once and kept, because
  // reading it again after a change would scale a scaled size: at level 1, 1080 would become 540
  // and then 270.
  if (const QorGmLiveTune* liveTune = QorGm::LiveTune(); liveTune != nullptr && liveTune->InitialWidth() > 0) {
    initialWidth_ = liveTune->InitialWidth();
    initialHeight_ = liveTune->InitialHeight();
  } else if (initialWidth_ == 0) {
    // The tuner's initial size: the screen as it was when quality was first applied.
    engine::RenderSystem& render = engine::RenderSystem::Of(GetWorld());
    initialWidth_ = render.ScreenWidth();
    initialHeight_ = render.ScreenHeight();
  }
  ApplyQualityResolution(qualitySetting, initialWidth_, initialHeight_);
}

void QorGmControllerBase::ApplyQualityResolution(int qualitySetting, int initialWidth, int initialHeight) {
  // Level 10 gives 18 / 18 = 1, the full size, and level 1 gives 9 / 18 = 0.5.
  const float multiplier = static_cast<float>(qualitySetting + 8) / 18.0f;
  Log().Debug(
      "QualitySetting: " + std::to_string(qualitySetting) + "Multiplier: " + RemoteValueText::FormatFloat(multiplier),
      "ApplyQualitySettings");
  // Half-way products round to even under the default rounding mode.
  const int width = static_cast<int>(std::nearbyint(multiplier * static_cast<float>(initialWidth)));
  // At level 1 a height of 1921 gives 960.5 and becomes 960, while 1923 gives 961.5 and becomes
  // 962.
  const int height = static_cast<int>(std::nearbyint(multiplier * static_cast<float>(initialHeight)));
  engine::RenderSystem::Of(GetWorld()).SetResolution(width, height, true);
  Log().Debug("Resolution is set. W: " + std::to_string(width) + ", H: " + std::to_string(height));
  // Compared with the initial size, so level 10, whose multiplier is 1, raises no event.
  if (width != initialWidth || height != initialHeight) {
    Log().Debug("Resolution is changed!");
    ResolutionChanged.Raise(width, height);
  }
}

void QorGmControllerBase::ResetStatics() {
  // Written directly, since SetIsInitialized would raise Initialized to handlers that are about to
  // be cleared.
  _isInitialized = false;
  Initialized.Clear();
  PauseStateChanged.Clear();
  FocusStateChanged.Clear();
  ApplicationQuit.Clear();
  UpdateRequired.Clear();
  ResolutionChanged.Clear();
}

}  // namespace airport
