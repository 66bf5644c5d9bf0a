// Session and impression reporting: stopwatch triggers, aggregation, the two report modes, confirmations.
#include "services/reports/QorGmSessionReporting.h"

#include <algorithm>
#include <limits>
#include <unordered_set>
#include <utility>

#include "engine/core/DateTime.h"
#include "engine/core/World.h"
#include "engine/json/JsonRecord.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/routines/CoroutineWorker.h"
#include "foundation/routines/WeakSelf.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmControllerBase.h"
#include "services/gm/QorGmIDFAController.h"
#include "services/gm/RemoteValueText.h"
#include "services/reports/GmPost.h"
#include "services/reports/PlayerProgress.h"

namespace airport {

namespace {

// Turns play time and ad activity into reports that survive a restart. Stopwatch stops and ad
// views first go into GmPreferences, and ReportSession then picks the mode. Legacy mode posts
// running totals and clears them. Impression mode moves the stored total and impressions into a
// queued record, posts the whole queue, and after a 200 trades the records for keys that a second
// routine confirms. The stored texts are the hand-over between these steps, so each step writes
// its result before the next one reads it. _isSessionDataUpdateInProgress keeps two queue reports
// from overlapping, and the interval routine is restarted once a queue is accepted.
constexpr std::string_view kIntervalKind = "QorGmSessionReporting.SendSessionDataInInterval";

bool IsLegacy() { return QorGm::GameSettings().LegacyMarketingEnabled(); }

// Copies the pieces between commas and drops empty ones: "7_1000,,7_1001" gives two keys, and an
// empty text gives none. The keys are own strings, so the result stays valid when the text passed
// in was a temporary.
std::vector<std::string> SplitKeys(std::string_view text) {
  std::vector<std::string> keys;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
    if (end > start) keys.emplace_back(text.substr(start, end - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return keys;
}

// Inverse of SplitKeys for keys that hold no comma, which is true of the id_seconds form made by
// NewRecordKey. An empty list gives an empty text, which NotifyServerWithKeys takes as nothing to
// confirm.
std::string JoinKeys(const std::vector<std::string>& keys) {
  std::string text;
  for (const std::string& k : keys) {
    if (!text.empty()) text += ',';
    text += k;
  }
  return text;
}

/// The stored queue; an unreadable text is logged and read as empty.
SentSessionDataContainer ReadQueue(const QorLog& log) {
  SentSessionDataContainer queue;
  const std::string text = QorGmSessionReporting::SentSessionDataText();
  engine::JsonReadResult read = engine::FromJson(text, queue);
  if (!read) {
    log.Error("Stored session data can NOT be read: " + read.problem);
    // Drops whatever the failed read may have left in the list, so no half-read record is posted.
    // The stored text itself stays until a later report writes the queue again.
    queue.impressionDataList.clear();
  }
  return queue;
}

}  // namespace

// The constructor is private, so the object is made with new here. Construct must run after the
// shared_ptr owns the object, because weak_from_this gives an empty pointer before that and the
// handlers made from it would do nothing.
std::shared_ptr<QorGmSessionReporting> QorGmSessionReporting::Create() {
  std::shared_ptr<QorGmSessionReporting> self(new QorGmSessionReporting());
  self->Construct();
  return self;
}

// The interval routine is found by its kind alone, not by instance, and is ended here instead of
// waiting out its next wake-up.
QorGmSessionReporting::~QorGmSessionReporting() { StopInterval(); }

void QorGmSessionReporting::Construct() {
  // The handlers hold a weak pointer. A shared one would keep the reporter alive through its own
  // subscriptions, and the destructor would not run.
  std::weak_ptr<QorGmSessionReporting> weak = weak_from_this();
  promptHandler_ = QorGmIDFAController::IDFANativeUiAuthorizationInitiated.Add(
      engine::World::CurrentOwner(), [weak](bool atStart, bool, int) {
        // Only the start of the prompt stops the clock, and nothing is reported here: the elapsed
        // time stays on the stopwatch until the next report.
        if (auto self = weak.lock(); self && atStart) self->_stopwatch.Stop();
      });
  authorizationHandler_ = QorGmIDFAController::AuthorizationStatusChanged.Add(engine::World::CurrentOwner(),
                                                                              [weak](IDFAAuthorizationStatus) {
                                                                                // The time before the prompt is kept:
                                                                                // the stopwatch goes on from where it
                                                                                // stopped.
                                                                                if (auto self = weak.lock())
                                                                                  self->_stopwatch.Start();
                                                                              });
  QorGmControllerBase::DoAfterInitialized(WhileAlive(weak, [](QorGmSessionReporting& self) { self.OnGateOpened(); }));
  QorGm::DoAfterInitialized(WhileAlive(weak, [](QorGmSessionReporting& self) { self.OnHandshake(); }));
}

void QorGmSessionReporting::OnGateOpened() {
  std::weak_ptr<QorGmSessionReporting> weak = weak_from_this();
  pauseHandler_ = QorGmControllerBase::PauseStateChanged.Add(
      engine::World::CurrentOwner(),
      WhileAlive(weak, [](QorGmSessionReporting& self, bool paused) { self.OnPause(paused); }));
  focusHandler_ = QorGmControllerBase::FocusStateChanged.Add(
      engine::World::CurrentOwner(),
      WhileAlive(weak, [](QorGmSessionReporting& self, bool hasFocus) { self.OnFocus(hasFocus); }));
  // Play time counts from here even if the handshake has not happened. ReportSession stores such
  // time and returns, so it goes out with a later report.
  _stopwatch.Start();
}

void QorGmSessionReporting::OnHandshake() {
  // Legacy mode has no queue and no interval routine. Its reports come from pause, focus loss and
  // ad starts.
  if (IsLegacy()) return;
  if (!SentSessionDataText().empty()) {
    // Sends what an earlier run left behind: queued records, and a stored total or impressions
    // that had not become a record yet. Passing false adds no time and lets the routine go on with
    // a total of 0.
    ReportSession(0, false);
  } else if (!UpdatedSessionDataKeyString().empty()) {
    NotifyServerWithKeys();
  }
  StartInterval();
}

// ---- stored values ----

std::int32_t QorGmSessionReporting::Duration() { return GmPreferences::GetInt(DurationKey, 0); }
void QorGmSessionReporting::SetDuration(std::int32_t seconds) { GmPreferences::SetInt(DurationKey, seconds); }
std::string QorGmSessionReporting::RawImpressionData() {
  return GmPreferences::GetString(RawImpressionDataKey, NoImpressions);
}
std::string QorGmSessionReporting::SentSessionDataText() {
  return GmPreferences::GetString(SentSessionDataKey, NoImpressions);
}
std::string QorGmSessionReporting::UpdatedSessionDataKeyString() {
  return GmPreferences::GetString(UpdatedSessionDataKeysKey, "");
}

// ---- play time ----

void QorGmSessionReporting::OnPause(bool paused) {
  // OnAdStarted has already stopped and reported the time. Reacting to a resume here would restart
  // the stopwatch while the ad is still open.
  if (_isAdOnProgress) return;
  HandleTimerAndReportSession(paused);
}

void QorGmSessionReporting::OnFocus(bool hasFocus) {
  if (_isAdOnProgress) return;
  HandleTimerAndReportSession(!hasFocus);
}

void QorGmSessionReporting::OnAdStarted() {
  _isAdOnProgress = true;
  // Goes straight to the timer, because OnPause and OnFocus return early once the flag is set.
  HandleTimerAndReportSession(true);
}

void QorGmSessionReporting::OnAdFinished() {
  _isAdOnProgress = false;
  HandleTimerAndReportSession(false);
}

void QorGmSessionReporting::HandleTimerAndReportSession(bool shouldStop) {
  if (shouldStop) {
    // Pause and focus loss can both arrive for one interruption. The second finds the stopwatch
    // stopped and returns, so the same seconds are not added twice.
    if (!_stopwatch.IsRunning()) return;
    _stopwatch.Stop();
    // Halves round to the even second: 12.5 s is reported as 12 and 13.5 s as 14.
    ReportSession(RoundHalfToEven(static_cast<float>(_stopwatch.ElapsedSeconds())), true);
    return;
  }
  if (_stopwatch.IsRunning()) return;
  // Restart instead of Start: the elapsed seconds were added to the stored total at the stop, so
  // counting must begin at zero.
  _stopwatch.Restart();
}

// ---- ad views and impressions ----

void QorGmSessionReporting::SaveAdWatched(AdFormat adFormat) {
  std::string unit;
  switch (adFormat) {
    case AdFormat::Banner:
      ++_bannerCountInCurrentSession;
      unit = "banner";
      break;
    case AdFormat::RewardedVideo:
      ++_rewardedCountInCurrentSession;
      unit = "rewarded_video";
      break;
    case AdFormat::Interstitial:
      ++_interstitialCountInCurrentSession;
      unit = "interstitial";
      break;
    default:
      _log.Error("Enter a valid AdFormat! Current AdFormat: " + std::string(AdFormatExtensions::Name(adFormat)));
      return;
  }
  ImpressionData view;
  // Bare views of one format share an aggregation key, so three banner views become one entry with
  // c 3. They carry no revenue.
  view.n = "NaN";
  view.f = std::move(unit);
  view.c = 1;
  view.r = 0;
  SaveAdWatched(view);
  _log.Debug("Ad Watch is count");
}

// Merges by aggregation key, so the list grows with the number of different keys and not with the
// number of views. An entry with c 2 and r 150 that receives c 1 and r 80 becomes c 3 and r 230.
void QorGmSessionReporting::SaveAdWatched(const ImpressionData& impressionData) {
  const std::string key = impressionData.AggregationKey();
  auto it = std::find_if(_impressionDataCollection.begin(), _impressionDataCollection.end(),
                         [&key](const ImpressionData& e) { return e.AggregationKey() == key; });
  if (it != _impressionDataCollection.end()) {
    it->c += impressionData.c;
    it->r += impressionData.r;
  } else {
    _impressionDataCollection.push_back(impressionData);
  }
  // The whole list is rewritten at each call because the impression report reads the stored text,
  // not this vector. The two must change together, also when they are cleared.
  ImpressionDataContainer container;
  container.impressionDataList = _impressionDataCollection;
  GmPreferences::SetString(RawImpressionDataKey, engine::ToJson(container));
}

void QorGmSessionReporting::UpdateEstimatedAdRevenue(double revenue, AdFormat adFormat) {
  if (!IsLegacy()) {
    _log.Debug("Can not update estimated ad revenues because legacy marketing is not enabled!");
    return;
  }
  switch (adFormat) {
    case AdFormat::RewardedVideo: _estimatedRewardedRevenue += revenue; break;
    case AdFormat::Interstitial: _estimatedInterstitialRevenue += revenue; break;
    case AdFormat::Banner: _estimatedBannerRevenue += revenue; break;
    default: break;
  }
  _log.Debug("Updated estimated ad revenue for " + std::string(AdFormatExtensions::Name(adFormat)) + " by " +
             RemoteValueText::FormatDouble(revenue));
}

std::string QorGmSessionReporting::ImpressionsJson() const {
  if (_impressionDataCollection.empty()) return std::string(NoImpressions);
  ImpressionDataContainer container;
  container.impressionDataList = _impressionDataCollection;
  return engine::ToJson(container);
}

// ---- reporting ----

void QorGmSessionReporting::ReportSession(int duration, bool updateDuration) {
  if (updateDuration) {
    // The sum is made in 64 bits and clamped before it is stored: 2147483640 plus 30 would
    // overflow 32 bits and is stored as 2147483647. A negative sum becomes 0.
    const std::int64_t total = std::int64_t{Duration()} + duration;
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    SetDuration(static_cast<std::int32_t>(std::clamp<std::int64_t>(total, 0, hi)));
  }
  // The time is already stored at this point, so leaving here, or at the busy check below, delays
  // it to a later report without losing it.
  if (!QorGm::IsInitialized()) return;
  if (IsLegacy()) {
    SendLegacy();
    return;
  }
  if (_isSessionDataUpdateInProgress) {
    _log.Warning("Task Is Already Running!");
    return;
  }
  // Set before the routine is handed over, so a second call is refused even if the routine has not
  // taken its first step. The routine clears it when it ends.
  _isSessionDataUpdateInProgress = true;
  CoroutineWorker* worker = CoroutineWorker::Instance();
  if (worker == nullptr) {
    // No routine will run to clear the flag, and left set it would block later reports.
    _isSessionDataUpdateInProgress = false;
    return;
  }
  worker->Run(ReportSessionForImpressionBasedMarketing(weak_from_this(), updateDuration)
                  .WithKind("QorGmSessionReporting.ReportSessionForImpressionBasedMarketing"));
}

// Resets memory and stored values together. A total left in storage would be added to the next
// report and counted again.
void QorGmSessionReporting::ClearLegacyCounts() {
  _rewardedCountInCurrentSession = 0;
  _interstitialCountInCurrentSession = 0;
  _bannerCountInCurrentSession = 0;
  _estimatedBannerRevenue = 0;
  _estimatedInterstitialRevenue = 0;
  _estimatedRewardedRevenue = 0;
  _impressionDataCollection.clear();
  GmPreferences::SetString(RawImpressionDataKey, NoImpressions);
  SetDuration(0);
}

void QorGmSessionReporting::SendLegacy() {
  if (!QorGm::IsInitialized()) {
    _log.Warning("Qorvane GM is NOT initialized yet!");
    return;
  }
  const std::int32_t duration = Duration();
  // A total of 0 arises when the first stop comes within half a second, as 0.4 s rounds to 0.
  // Nothing is cleared on this path, so the ad counts wait for the next report.
  if (duration <= 0) {
    _log.Error("Duration can NOT be lower than 1!");
    return;
  }
  // Cuts the fraction toward zero, so 153.9 is sent as 153, and limits the value to the 32-bit
  // range. NaN is handled first because std::clamp would hand it through and converting it to an
  // integer is undefined.
  const auto whole = [](double v) -> std::int64_t {
    if (!(v == v)) return 0;  // NaN
    constexpr double lo = static_cast<double>(std::numeric_limits<std::int32_t>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int64_t>(std::clamp(v, lo, hi));
  };
  engine::WebForm form = QorGm::CreateRequest();
  form.AddField("playerId", QorGm::PlayerId());
  form.AddField("duration", std::int64_t{duration});
  form.AddField("rewardedWatched", std::int64_t{_rewardedCountInCurrentSession});
  form.AddField("interstitialWatched", std::int64_t{_interstitialCountInCurrentSession});
  form.AddField("bannerWatched", std::int64_t{_bannerCountInCurrentSession});
  form.AddField("estBannerRevenue", whole(_estimatedBannerRevenue));
  form.AddField("estInterstitialRevenue", whole(_estimatedInterstitialRevenue));
  form.AddField("estRewardedRevenue", whole(_estimatedRewardedRevenue));
  // Sent without waiting: the reply is not read.
  (void)GmPost::Send(GmPost::Post("updateSession", form));
  // Cleared right after the send, whatever the reply will be, so the next legacy report starts
  // from zero.
  ClearLegacyCounts();
}

// Takes server time when it is known and the device clock otherwise. That switch or a changed
// clock can step backwards, so the seconds are forced past the last key: after 1000, a clock
// reading of 1000 or 990 gives 1001.
std::string QorGmSessionReporting::NewRecordKey() {
  engine::Ticks now = 0;
  if (QorGm::FetchServerTimeStatus() == ServerTimeStatus::Initialized) {
    now = QorGm::ServerTimeNow();
  } else if (engine::World* world = engine::World::Current()) {
    now = world->Clock().UtcNow();
  }
  std::int64_t seconds = engine::DateTime::ToUnixSeconds(now);
  // Two records made within one second would share a key, and the server keeps one record per key.
  if (lastKeySeconds_ != 0 && seconds <= lastKeySeconds_) seconds = lastKeySeconds_ + 1;
  lastKeySeconds_ = seconds;
  return std::to_string(QorGm::PlayerId()) + "_" + std::to_string(seconds);
}

engine::Routine QorGmSessionReporting::ReportSessionForImpressionBasedMarketing(
    std::weak_ptr<QorGmSessionReporting> weak, bool updateDuration) {
  std::shared_ptr<QorGmSessionReporting> self = weak.lock();
  if (!self) co_return;
  if (!QorGm::IsInitialized()) {
    self->_log.Warning("Qorvane GM is NOT initialized yet!");
    // Exits that still hold self must clear the flag, otherwise ReportSession would refuse later
    // reports.
    self->_isSessionDataUpdateInProgress = false;
    co_return;
  }
  const std::int32_t duration = Duration();
  // Applies to reports that were meant to add time. Start-up and retry calls pass false, because
  // they may have queued records to send while the total is 0. This return comes before
  // StopInterval, so a running interval goes on.
  if (updateDuration && duration <= 0) {
    self->_log.Warning("Duration can NOT be lower than 1!");
    self->_isSessionDataUpdateInProgress = false;
    co_return;
  }
  // The interval stays off while the post is pending. It starts again in the 200 branch; after a
  // failure the delayed retry takes its place.
  self->StopInterval();
  SentSessionDataContainer queue = ReadQueue(self->_log);
  const std::string raw = RawImpressionData();
  if (duration > 0 || raw != NoImpressions) {
    SentSessionData record;
    // A record of an earlier run may hold the same second.
    const auto taken = [&queue](const std::string& key) {
      return std::any_of(queue.impressionDataList.begin(), queue.impressionDataList.end(),
                         [&key](const SentSessionData& queued) { return queued.k == key; });
    };
    // NewRecordKey moves on by at least one second per call, so the loop ends after at most one
    // pass per queued record plus one. With 7_1000 already queued and the clock at 1000, the
    // second pass yields 7_1001.
    do {
      record.k = self->NewRecordKey();
    } while (taken(record.k));
    record.d = duration;
    record.i = raw;
    self->_log.Debug("NewSessionData: Duration: " + std::to_string(duration) + ", ImpressionData: " + raw + " ");
    queue.impressionDataList.push_back(std::move(record));
    // The record is stored before the raw impressions and the total are cleared. If the app is
    // ended between these writes, the data is still in one of the stored values; the reverse order
    // could lose it.
    GmPreferences::SetString(SentSessionDataKey, engine::ToJson(queue));
    self->_impressionDataCollection.clear();
    GmPreferences::SetString(RawImpressionDataKey, NoImpressions);
    SetDuration(0);
  }
  std::vector<std::string> keys;
  keys.reserve(queue.impressionDataList.size());
  for (const SentSessionData& queued : queue.impressionDataList) keys.push_back(queued.k);
  if (keys.empty()) {
    self->_isSessionDataUpdateInProgress = false;
    co_return;
  }

  // The queue holds records of earlier failed posts as well as the new one. If a 42 s record
  // failed and 15 s were stored since, both records go out in this post.
  const std::string sessionData = engine::ToJson(queue);
  self->_log.Debug("Sending Session Data:\n" + sessionData);
  engine::WebForm form = QorGm::CreateRequest();
  form.AddField("playerId", QorGm::PlayerId());
  form.AddField("sessionData", sessionData);
  form.AddField("mediation", std::int64_t{2});
  std::shared_ptr<engine::WebRequest> request = GmPost::Post("updateSessionData", form);
  request->timeout = 10;
  co_yield Unheld(self, GmPost::Send(request));
  // The reporter may have been destroyed during the wait. The queue is already stored, so a later
  // run can send it.
  if (!self) co_return;

  if (request->ResponseCode() == 200) {
    const std::unordered_set<std::string> sent(keys.begin(), keys.end());
    // The local queue still matches the stored one, because the progress flag kept other reports
    // from changing it during the wait.
    std::erase_if(queue.impressionDataList, [&sent](const SentSessionData& r) { return sent.contains(r.k); });
    GmPreferences::SetString(SentSessionDataKey,
                             queue.impressionDataList.empty() ? std::string(NoImpressions) : engine::ToJson(queue));
    std::string stored = UpdatedSessionDataKeyString();
    // Appends to keys whose confirmation has not succeeded yet; replacing the text would drop
    // them.
    if (!stored.empty()) stored += ',';
    stored += JoinKeys(keys);
    GmPreferences::SetString(UpdatedSessionDataKeysKey, stored);
    // Must follow the write above, since the confirmation reads its keys from the stored text.
    self->NotifyServerWithKeys();
    self->StartInterval();
    self->_isSessionDataUpdateInProgress = false;
    co_return;
  }
  self->_log.Warning("ReportSessionForNewMarketing FAILED!\nresponseCode: " + std::to_string(request->ResponseCode()) +
                     "\nerror: " + request->Error() + "\ntext: " + GmPost::Shorten(request->Text()));
  // The stored queue is untouched, so the retry sends the same records under the same keys. False
  // matters here: this duration is already inside a record and must not be added to the total
  // again.
  CoroutineController::DoAfterGivenTime(
      _retryInterval, WhileAlive(weak, [duration](QorGmSessionReporting& p) { p.ReportSession(duration, false); }),
      _retrySessionDataKey, false);
  self->_isSessionDataUpdateInProgress = false;
}

// ---- confirmation ----

void QorGmSessionReporting::NotifyServerWithKeys() {
  if (UpdatedSessionDataKeyString().empty()) {
    _log.Warning("No keys to notify server!", "NotifyServer");
    return;
  }
  CoroutineController::StartCoroutine(
      NotifyServerRoutine(weak_from_this()).WithKind("QorGmSessionReporting.NotifyServerRoutine"));
}

engine::Routine QorGmSessionReporting::NotifyServerRoutine(std::weak_ptr<QorGmSessionReporting> weak) {
  std::shared_ptr<QorGmSessionReporting> self = weak.lock();
  if (!self) co_return;
  if (!QorGm::IsInitialized()) {
    self->_log.Warning("Qorvane GM is NOT initialized yet!");
    co_return;
  }
  // A snapshot of what this request confirms. More keys can be appended to the stored text while
  // the request is under way.
  const std::string keys = UpdatedSessionDataKeyString();
  self->_log.Debug("Sending UpdateSessionDataSuccess with: " + keys);
  engine::WebForm form = QorGm::CreateRequest();
  form.AddField("keys", keys);
  std::shared_ptr<engine::WebRequest> request = GmPost::Post("updateSessionDataSuccess", form);
  request->timeout = 10;
  co_yield Unheld(self, GmPost::Send(request));
  if (!self) co_return;

  if (request->ResponseCode() == 200) {
    self->_log.Debug("UpdateSessionDataSuccess successful");
    const std::vector<std::string> sentList = SplitKeys(keys);
    const std::unordered_set<std::string> sent(sentList.begin(), sentList.end());
    // Reads the stored text again and removes just the confirmed keys. If 7_1000 was sent and the
    // text is now "7_1000,7_1040", then 7_1040 stays for a later confirmation.
    std::vector<std::string> remaining = SplitKeys(UpdatedSessionDataKeyString());
    std::erase_if(remaining, [&sent](const std::string& k) { return sent.contains(k); });
    GmPreferences::SetString(UpdatedSessionDataKeysKey, JoinKeys(remaining));
    co_return;
  }
  self->_log.Warning("NotifyServer FAILED!\nresponseCode: " + std::to_string(request->ResponseCode()) +
                     "\nerror: " + request->Error() + "\ntext: " + GmPost::Shorten(request->Text()));
  // The keys remain stored, and the retry reads them afresh, so keys added in the meantime go with
  // it.
  CoroutineController::DoAfterGivenTime(_retryInterval,
                                        WhileAlive(weak, [](QorGmSessionReporting& p) { p.NotifyServerWithKeys(); }),
                                        _retrySessionSuccessDataKey, false);
}

// ---- the interval ----

bool QorGmSessionReporting::IsIntervalRunning() const { return CoroutineController::IsCoroutineRunning(kIntervalKind); }

void QorGmSessionReporting::StopInterval() {
  if (CoroutineController::IsCoroutineRunning(kIntervalKind)) CoroutineController::StopCoroutine(kIntervalKind);
}

void QorGmSessionReporting::StartInterval() {
  // Ends a routine that is still waiting, so two of them never report side by side and the full
  // wait begins anew.
  StopInterval();
  CoroutineController::StartCoroutine(SendSessionDataInInterval(weak_from_this()).WithKind(kIntervalKind));
}

engine::Routine QorGmSessionReporting::SendSessionDataInInterval(std::weak_ptr<QorGmSessionReporting> weak) {
  while (true) {
    co_yield engine::WaitForSeconds(_sendSessionDataInterval);
    // Locked after the wait and released at the end of each pass, so the routine does not keep the
    // reporter alive while it sleeps.
    std::shared_ptr<QorGmSessionReporting> self = weak.lock();
    if (!self) co_return;
    self->_log.Debug("Interval arrived. Send Session Data!");
    self->_stopwatch.Stop();
    const int elapsed = RoundHalfToEven(static_cast<float>(self->_stopwatch.ElapsedSeconds()));
    self->ReportSession(elapsed, true);
    // The elapsed seconds are now in the stored total, even if the report could not leave, so the
    // next stretch starts from zero.
    self->_stopwatch.Restart();
  }
}

}  // namespace airport
