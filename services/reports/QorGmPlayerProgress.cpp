// Level-progress reporting: steps, the stored queue, the send routine and its retries.
#include "services/reports/QorGmPlayerProgress.h"

#include <cstdio>
#include <utility>

#include "engine/json/JsonRecord.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/routines/WeakSelf.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmControllerBase.h"
#include "services/gm/QorGmHelper.h"
#include "services/reports/GmPost.h"

namespace airport {

namespace {

// Times the steps of play and delivers the finished ones to the server. A started step sits in the
// non-finalized dictionary with its stopwatch running; StopProgress folds in its time and passes
// it to the finalized queue, where runs with the same name and status merge. SendProgress turns
// the queue into JSON and SendRoutine posts it, one send at a time, while steps finished meanwhile
// gather in a waiting list. A failed send stores the queue and schedules a retry, and Construct
// picks up a stored queue at the next start.
constexpr std::string_view kStatusError =
    "Stop progress could not be initiated. Please send one of the following options as status parameter:\n"
    "- 0: Player failed the level.\n- 1: Player succeeded the level.\n"
    "- 2: Player failed the level, but still increase the player's level in GM.";

}  // namespace

std::shared_ptr<QorGmPlayerProgress> QorGmPlayerProgress::Create(bool isPersistent) {
  std::shared_ptr<QorGmPlayerProgress> self(new QorGmPlayerProgress(isPersistent));
  // Needs the shared_ptr above to exist, because Construct calls weak_from_this.
  self->Construct();
  return self;
}

QorGmPlayerProgress::QorGmPlayerProgress(bool isPersistent) : _isPersistent(isPersistent) {}

void QorGmPlayerProgress::Construct() {
  std::weak_ptr<QorGmPlayerProgress> weak = weak_from_this();
  QorGm::DoAfterInitialized(
      WhileAlive(weak, [](QorGmPlayerProgress& self, const engine::JsonValue&, const QorGmGameSettings& settings) {
        self._isTrackProgressActive = settings.TrackProgress();
      }));
  pauseHandler_ = QorGmControllerBase::PauseStateChanged.Add(
      engine::World::CurrentOwner(),
      WhileAlive(weak, [](QorGmPlayerProgress& self, bool paused) { paused ? self.PauseAll() : self.ResumeAll(); }));
  focusHandler_ = QorGmControllerBase::FocusStateChanged.Add(
      engine::World::CurrentOwner(), WhileAlive(weak, [](QorGmPlayerProgress& self, bool hasFocus) {
        hasFocus ? self.ResumeAll() : self.PauseAll();
      }));

  // Runs again at later starts until the first step with another name sets GameStartKey. Passing
  // this very name skips the branch in StartProgress that would close the step.
  if (!_gameStartTracked()) StartProgress(std::string(GameStartStepName));

  if (GmPreferences::HasKey(PlayerProgressKey)) {
    PlayerProgressDictionary stored;
    // Read into a local first, so a failed read leaves the member dictionary as it was.
    engine::JsonReadResult read = stored.ReadJson(GmPreferences::GetString(PlayerProgressKey));
    if (!read) {
      // The unreadable text stays in the store until a send replaces it; nothing is lost by reading.
      Log_.Error("Stored player progress can NOT be read: " + read.problem);
    } else {
      _finalizedPlayerProgressDictionary = std::move(stored);
      // May run before the client is initialised; SendRoutine then keeps the queue and registers
      // another SendProgress for later.
      SendProgress();
    }
  }

  if (_isPersistent && GmPreferences::HasKey(NonFinalizedPlayerProgressKey)) {
    PlayerProgressDictionary stored;
    engine::JsonReadResult read = stored.ReadJson(GmPreferences::GetString(NonFinalizedPlayerProgressKey));
    if (!read) {
      Log_.Error("Stored running player progress can NOT be read: " + read.problem);
    } else {
      // Restored steps keep their stepDuration but have a stopped stopwatch. They count again once
      // AddRunning or ResumeAll resumes them.
      _nonFinalizedProgressDictionary = std::move(stored);
    }
  }
}

// ---- names and stored numbers ----

std::string QorGmPlayerProgress::LevelStepName(int level) {
  // Three digits are a minimum: 7 gives L007 and 1234 gives L1234. The buffer holds the letter,
  // the longest int and the terminator.
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "L%03d", level);
  return buffer;
}

int QorGmPlayerProgress::_progressLevel() { return GmPreferences::GetInt(ProgressLevel, 1); }

bool QorGmPlayerProgress::_gameStartTracked() { return GmPreferences::GetInt(GameStartKey, 0) == 1; }

// ---- starting ----

void QorGmPlayerProgress::StartProgress(const std::string& stepName) {
  if (stepName.empty()) {
    Log_.Error("Progress can not be started, name is empty or null");
    return;
  }
  // The first real step ends the GameStart step as succeeded. The stored flag makes this happen
  // once, also across restarts.
  if (!_gameStartTracked() && stepName != GameStartStepName) {
    GmPreferences::SetInt(GameStartKey, 1);
    StopProgress(std::string(GameStartStepName), 1);
  }
  PlayerProgress progress(stepName);
  Log_.Debug("Progress Started: " + stepName);
  AddRunning(std::move(progress));
}

void QorGmPlayerProgress::StartProgress() { StartProgress(_progressLevel()); }

void QorGmPlayerProgress::StartProgress(int level) {
  if (level < 1) {
    Log_.Error("Level can NOT be lower than 1!");
    return;
  }
  StartProgress(LevelStepName(level));
}

void QorGmPlayerProgress::StartProgressWithDuration(float duration) {
  StartProgressWithDuration(_progressLevel(), duration);
}

void QorGmPlayerProgress::StartProgressWithDuration(int level, float duration) {
  if (level < 1) {
    Log_.Error("Level can NOT be lower than 1!");
    return;
  }
  if (!_gameStartTracked()) {
    GmPreferences::SetInt(GameStartKey, 1);
    StopProgress(std::string(GameStartStepName), 1);
  }
  StartProgressWithDuration(LevelStepName(level), duration);
}

void QorGmPlayerProgress::StartProgressWithDuration(const std::string& stepName, float duration) {
  PlayerProgress progress(stepName, duration);
  Log_.Debug("Progress Started: " + stepName);
  AddRunning(std::move(progress));
}

void QorGmPlayerProgress::AddRunning(PlayerProgress progress) {
  // Copied because the record is moved into the dictionary under this name below.
  const std::string name = progress.stepName;
  if (const PlayerProgress* running = _nonFinalizedProgressDictionary.Find(name)) {
    // The existing step wins in both modes. A persistent tracker resumes it with the time it has
    // gathered, for example after a restart, and the new record is dropped; otherwise the old one
    // simply stays as it is.
    if (_isPersistent) {
      PlayerProgress resumed = *running;
      resumed.Resume();
      _nonFinalizedProgressDictionary.Set(name, std::move(resumed));
    } else {
      Log_.Warning("Same progress with key: " + name + "is ALREADY being tracked!");
    }
    return;
  }
  _nonFinalizedProgressDictionary.Add(name, std::move(progress));
}

// ---- pausing and resuming ----

bool QorGmPlayerProgress::GetNonFinalizedProgress(const std::string& stepName, PlayerProgress& out) const {
  // The caller gets a copy, so a change such as Pause reaches the dictionary only when the caller
  // writes it back with Set.
  if (_nonFinalizedProgressDictionary.TryGetValue(stepName, out)) return true;
  Log_.Warning("Player progress with key " + stepName + " does NOT exist!", "GetNonFinalizedProgress");
  return false;
}

void QorGmPlayerProgress::PauseProgress(const std::string& stepName) {
  PlayerProgress progress;
  if (!GetNonFinalizedProgress(stepName, progress)) return;
  progress.Pause();
  _nonFinalizedProgressDictionary.Set(stepName, std::move(progress));
}

void QorGmPlayerProgress::PauseProgress() { PauseProgress(_progressLevel()); }

void QorGmPlayerProgress::PauseProgress(int level) {
  if (level < 1) {
    Log_.Warning("Level can NOT be lower than 1!");
    return;
  }
  PauseProgress(LevelStepName(level));
}

void QorGmPlayerProgress::ResumeProgress(const std::string& stepName) {
  PlayerProgress progress;
  if (!GetNonFinalizedProgress(stepName, progress)) return;
  progress.Resume();
  _nonFinalizedProgressDictionary.Set(stepName, std::move(progress));
}

void QorGmPlayerProgress::ResumeProgress() { ResumeProgress(_progressLevel()); }

void QorGmPlayerProgress::ResumeProgress(int level) {
  if (level < 1) {
    Log_.Error("Level can NOT be lower than 1!");
    return;
  }
  ResumeProgress(LevelStepName(level));
}

void QorGmPlayerProgress::PauseAll() {
  // The names are copied first because the loops below write to the dictionary they come from.
  const std::vector<std::string> names(_nonFinalizedProgressDictionary.Keys().begin(),
                                       _nonFinalizedProgressDictionary.Keys().end());
  if (_isPersistent) {
    for (const std::string& name : names) {
      PlayerProgress progress = _nonFinalizedProgressDictionary[name];
      // The stopwatch is not serialised, so its time has to be folded into stepDuration before
      // StoreNonFinalized writes the steps. Otherwise the time since the last fold would be
      // missing after a restart.
      progress.SaveDuration();
      _nonFinalizedProgressDictionary.Set(name, std::move(progress));
    }
    StoreNonFinalized();
  }
  for (const std::string& name : names) {
    PlayerProgress progress = _nonFinalizedProgressDictionary[name];
    progress.Pause();
    _nonFinalizedProgressDictionary.Set(name, std::move(progress));
  }
}

void QorGmPlayerProgress::ResumeAll() {
  const std::vector<std::string> names(_nonFinalizedProgressDictionary.Keys().begin(),
                                       _nonFinalizedProgressDictionary.Keys().end());
  for (const std::string& name : names) {
    PlayerProgress progress = _nonFinalizedProgressDictionary[name];
    // Harmless when the stopwatch already runs, so a pause event and a focus event may both lead
    // here.
    progress.Resume();
    _nonFinalizedProgressDictionary.Set(name, std::move(progress));
  }
}

// ---- stopping ----

void QorGmPlayerProgress::StopProgress(const std::string& stepName, int status) {
  if (status < 0 || status > 2) {
    Log_.Error(kStatusError);
    return;
  }
  PlayerProgress progress;
  if (!GetNonFinalizedProgress(stepName, progress)) {
    Log_.Warning("Player progress with key " + stepName + " does NOT exist!", "StopProgress");
    return;
  }
  Log_.Debug("Progress Stopped.Name:" + stepName + " Status:" + std::to_string(status));
  // Status 2 is reported as a failure, 0, but still raises the stored level below.
  progress.status = status == 1 ? 1 : 0;
  progress.stepCount = 1;
  progress.SaveDuration();
  _nonFinalizedProgressDictionary.Remove(stepName);
  HandToSender(std::move(progress));
  // A capital L anywhere in the name marks a level step, so GameStart does not count. The stored
  // level moves up by one from its own value, 4 to 5 for example, and the calls without a level
  // then use the new one.
  if ((status == 1 || status == 2) && stepName.find('L') != std::string::npos) {
    GmPreferences::SetInt(ProgressLevel, _progressLevel() + 1);
  }
}

void QorGmPlayerProgress::StopProgress(int status) { StopProgress(_progressLevel(), status); }

void QorGmPlayerProgress::StopProgress(int level, int status) {
  if (level < 1) {
    Log_.Error("Level can NOT be lower than 1!");
    return;
  }
  StopProgress(LevelStepName(level), status);
}

// ---- the sender ----

void QorGmPlayerProgress::Merge(PlayerProgressDictionary& dictionary, const PlayerProgress& progress) {
  // The key holds name and status, so successes and failures of a level stay apart as L0011 and
  // L0010. Two successes of 20 and 35 seconds become one record with stepCount 2 and stepDuration
  // 55.
  const std::string key = progress.Key();
  if (const PlayerProgress* queued = dictionary.Find(key)) {
    PlayerProgress merged = *queued;
    merged.stepCount += progress.stepCount;
    merged.stepDuration += progress.stepDuration;
    dictionary.Set(key, std::move(merged));
    return;
  }
  dictionary.Add(key, progress);
}

void QorGmPlayerProgress::HandToSender(PlayerProgress progress) {
  // A successful send clears the whole queue, so a step merged now would be wiped without having
  // been sent. SendRoutine merges the waiting list when it is done.
  if (CoroutineController::IsCoroutineRunning(SendCoroutineKey)) {
    _waitingToBeSentProgressList.push_back(std::move(progress));
    return;
  }
  Merge(_finalizedPlayerProgressDictionary, progress);
  SendProgress();
}

std::string QorGmPlayerProgress::ProgressJson() {
  // The wrapper's text without its member name and outer braces: the bare array.
  std::string text = engine::ToJson(_playerProgressCollection);
  constexpr std::string_view member = "\"ProgressList\":";
  // The first match is the wrapper's own member name, since it opens the text. Removing it leaves
  // braces around the array, and the next line cuts those off.
  if (const std::size_t at = text.find(member); at != std::string::npos) text.erase(at, member.size());
  return text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string("[]");
}

void QorGmPlayerProgress::SendProgress() {
  // The list is rebuilt from the queue on each call, so a retry also carries steps that were
  // merged after the failed send.
  _playerProgressCollection.ProgressList.assign(_finalizedPlayerProgressDictionary.Values().begin(),
                                                _finalizedPlayerProgressDictionary.Values().end());
  if (_playerProgressCollection.ProgressList.empty()) {
    Log_.Warning("PlayerProgressCollection is EMPTY", "SendProgress");
    return;
  }
  CoroutineController::StartCoroutine(
      SendRoutine(weak_from_this(), ProgressJson()).WithKind("QorGmPlayerProgress.SendRoutine"), SendCoroutineKey,
      false);
}

void QorGmPlayerProgress::StoreFinalized() {
  GmPreferences::SetString(PlayerProgressKey, _finalizedPlayerProgressDictionary.ToJson());
}

void QorGmPlayerProgress::StoreNonFinalized() {
  GmPreferences::SetString(NonFinalizedPlayerProgressKey, _nonFinalizedProgressDictionary.ToJson());
}

engine::Routine QorGmPlayerProgress::SendRoutine(std::weak_ptr<QorGmPlayerProgress> weak, std::string progressJson) {
  // The routine is static and owns its JSON text, so neither depends on the tracker living on. If
  // the tracker is gone, there is nothing to do.
  std::shared_ptr<QorGmPlayerProgress> self = weak.lock();
  if (!self) co_return;
  if (!QorGm::IsInitialized()) {
    self->Log_.Warning("QorGm is NOT Initialized yet!");
    // The later send builds its text anew from the queue, so the text of this attempt can be
    // dropped.
    QorGm::DoAfterInitialized(WhileAlive(weak, [](QorGmPlayerProgress& p) { p.SendProgress(); }));
    // Steps finished while this send was starting are stored with the queue: no reply will come
    // to move them, and an offline session may be long.
    for (const PlayerProgress& waiting : self->_waitingToBeSentProgressList)
      Merge(self->_finalizedPlayerProgressDictionary, waiting);
    self->_waitingToBeSentProgressList.clear();
    self->StoreFinalized();
    co_return;
  }
  if (!self->_isTrackProgressActive) {
    self->Log_.Warning("Player Progress is disabled in GM. Please enable it.");
    self->_waitingToBeSentProgressList.clear();
    // Running steps are discarded as well as finished ones, in memory and, for a persistent
    // tracker, in the store.
    self->_nonFinalizedProgressDictionary.Clear();
    self->_finalizedPlayerProgressDictionary.Clear();
    GmPreferences::DeleteKey(PlayerProgressKey);
    if (self->_isPersistent) GmPreferences::DeleteKey(NonFinalizedPlayerProgressKey);
    co_return;
  }

  engine::WebForm form = QorGm::CreateRequest();
  form.AddField("playerId", QorGm::PlayerId());
  form.AddField("progress", std::move(progressJson));
  std::shared_ptr<engine::WebRequest> request = GmPost::Post("updatePlayerProgress", form);
  request->chunkedTransfer = false;
  request->timeout = 30;
  self->Log_.Debug("Sending UpdatePlayerProgress request");
  // The routine holds no strong reference while it waits.
  co_yield Unheld(self, GmPost::Send(request));
  // The tracker may have been destroyed during the wait, so this check must come before any use of
  // its members.
  if (!self) co_return;

  std::optional<engine::JsonValue> reply;
  (void)QorGmHelper::GetServerResult(request->Text(), reply);
  bool failed = !reply.has_value();
  if (!failed) {
    // The reply decides, not the HTTP status. No usable reply or a code of -1 is a failure, while
    // a reply without a code counts as accepted. An accepted reply with a status other than 200
    // only logs a warning.
    if (const engine::JsonValue* code = engine::JsonMember(*reply, QorGmHelper::ServerReturnCodeKey)) {
      const std::optional<std::int32_t> value = GmPost::ToInt32(*code);
      // A code that is no number cannot be trusted as an acceptance: the queue is kept.
      failed = !value || *value == -1;
    }
  }
  const std::string rejected =
      "UpdatePlayerProgress REJECTED! responseCode: " + std::to_string(request->ResponseCode()) +
      " errorCode: " + GmPost::Shorten(request->Text());
  if (failed) {
    self->Log_.Warning(rejected);
    // Lets the unsent steps survive a restart before the retry; Construct loads them from the same
    // key.
    self->StoreFinalized();
    CoroutineController::DoAfterGivenTime(
        RetryInterval, WhileAlive(weak, [](QorGmPlayerProgress& p) { p.SendProgress(); }), RetryCoroutineKey, true);
  } else {
    if (request->ResponseCode() != 200) self->Log_.Warning(rejected);
    // Clearing everything loses no step that finished during the send, because HandToSender put
    // those on the waiting list and not in the queue.
    self->_finalizedPlayerProgressDictionary.Clear();
    GmPreferences::DeleteKey(PlayerProgressKey);
    if (self->_isPersistent) GmPreferences::DeleteKey(NonFinalizedPlayerProgressKey);
  }
  // Must follow the clearing above, which would otherwise remove these unsent steps.
  for (const PlayerProgress& waiting : self->_waitingToBeSentProgressList) {
    self->Log_.Debug("Adding Waiting Progress: " + waiting.Key() + " to Finalized Dictionary");
    Merge(self->_finalizedPlayerProgressDictionary, waiting);
  }
  self->_waitingToBeSentProgressList.clear();
  // After a failure the retry is already scheduled and will take the merged steps along. After a
  // success they need a send of their own, started later because this routine is itself still
  // running under SendCoroutineKey.
  if (!failed && self->_finalizedPlayerProgressDictionary.Count() > 0) {
    CoroutineController::DoAfterFixedUpdate(WhileAlive(weak, [](QorGmPlayerProgress& p) { p.SendProgress(); }));
  }
}

}  // namespace airport
