/*
 * Watches network reachability from a repeating routine and times single pings on request.
 * Initialize() ties the shared state to the current world's scheduler host and starts the routine;
 * each Poll() then compares the new reading with the stored one and raises the event when
 * connectivity flips. Most entry points reach the state through State(), which first drops
 * whatever an ended world left behind. Pings run as a separate routine that races the reply
 * against a skip timer and reports through a callback.
 */
#include "foundation/connectivity/InternetConnectionController.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/World.h"
#include "engine/net/Ping.h"
#include "engine/routine/Routine.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/routines/CoroutineWorker.h"

namespace airport {
namespace {

constexpr const char* kPingRoutineKey = "PingRoutine";
constexpr const char* kPingSkipTimerKey = "PingSkipTimer";

struct WatchState {
  bool hasConnection = false;
  engine::NetworkReachability internetReachability = engine::NetworkReachability::NotReachable;
  bool isInitialized = false;
  engine::StaticEvent<bool> statusChanged;
  // The scheduler's host in the world the watch was started in; gone once that world ends.
  engine::Handle<CoroutineWorker> host;
  QorLog log{"InternetConnectionController", DebugLevels::Info};
};

// Bare access without the ended-world check; used where a reset is not wanted, such as logging.
WatchState& RawState() {
  static WatchState state;
  return state;
}

// The state, reset when the world it was started in has ended.
WatchState& State() {
  WatchState& s = RawState();
  // An initialized watch with an empty host means its world has ended. Before Initialize() the
  // host is empty too, but the flag is false, so early subscribers are kept.
  if (s.isInitialized && !s.host) {
    s.hasConnection = false;
    s.internetReachability = engine::NetworkReachability::NotReachable;
    s.isInitialized = false;
    s.statusChanged.Clear();
  }
  return s;
}

template <class S>
S& SystemOf(engine::World& world) {
  if (S* s = world.GetSystem<S>()) return *s;
  return world.AddSystem<S>();
}

// The callable is taken by value because the coroutine frame outlives the call that creates it.
engine::Routine CheckInternetConnection(std::function<void()> poll) {
  for (;;) {
    poll();
    co_yield engine::WaitForSecondsRealtime(1.0);
  }
}

// The predicate shares ownership of the ping and the flag, so both stay valid for as long as the
// wait may test them.
std::function<bool()> PingOver(std::shared_ptr<engine::Ping> ping, std::shared_ptr<bool> skip) {
  return [ping = std::move(ping), skip = std::move(skip)] { return ping->IsDone() || *skip; };
}

std::function<void()> SetFlag(std::shared_ptr<bool> flag) {
  return [flag = std::move(flag)] { *flag = true; };
}

// Text and callback are by value because the caller's arguments may be gone when the routine
// resumes. When no world runs, before or after the wait, it ends without calling the callback.
engine::Routine PingRoutine(std::function<void(bool)> callback, int pingTimeOverride, std::string host) {
  const QorLog& log = InternetConnectionController::Log();
  engine::World* world = engine::World::Current();
  if (world == nullptr) co_return;
  const int timeOut = pingTimeOverride != -1 ? pingTimeOverride : InternetConnectionController::PingTimeOutDuration;
  // The stopwatch reads the world's real clock.
  const double startedAt = world->Time().unscaledTime;
  std::shared_ptr<engine::Ping> ping = SystemOf<engine::PingService>(*world).Start(std::move(host));
  // The world may end during the wait, so the pointer is dropped here and looked up again
  // afterwards.
  world = nullptr;  // not kept across the wait
  log.Debug("Ping started");
  auto skip = std::make_shared<bool>(false);
  // Milliseconds become seconds: a time-out of 100 waits 0.1. The timer only sets the flag, which
  // ends the wait below even if no reply comes.
  CoroutineController::DoAfterGivenTime(timeOut / 1000.0, SetFlag(skip), kPingSkipTimerKey);
  co_yield engine::WaitUntil(PingOver(ping, skip));

  world = engine::World::Current();
  if (world == nullptr) co_return;
  // Used for the closing log line only; the verdict rests on the ping's own time.
  const double watchMs = (world->Time().unscaledTime - startedAt) * 1000.0;
  if (ping->IsDone()) {
    log.Debug("Ping completed.");
    log.Debug("Ping time: " + std::to_string(ping->Time()));
    // A finished ping can still fail: with a time-out of 100, a time of 100 passes, while 101 or a
    // negative time does not.
    const bool inTime = ping->Time() >= 0 && ping->Time() <= timeOut;
    if (!inTime) log.Warning("Rateus Timeout. ping.time:" + std::to_string(ping->Time()));
    // The reply can arrive before the timer fires; stopping it keeps it from outliving this ping
    // under the shared key.
    if (CoroutineController::IsCoroutineRunning(kPingSkipTimerKey))
      CoroutineController::StopCoroutine(kPingSkipTimerKey);
    if (callback) callback(inTime);
  } else {
    log.Warning(*skip ? "Ping failed." : "Unknown state.");
    if (callback) callback(false);
  }
  log.Debug("Watch time: " + std::to_string(static_cast<long long>(watchMs)));
}

}  // namespace

const QorLog& InternetConnectionController::Log() { return RawState().log; }

void InternetConnectionController::ResetStatics() {
  WatchState& s = RawState();
  s.hasConnection = false;
  s.internetReachability = engine::NetworkReachability::NotReachable;
  s.isInitialized = false;
  s.statusChanged.Clear();
  s.host = nullptr;
  PingTimeOutDuration = 100;
  PingHost = "8.8.8.8";
}

bool InternetConnectionController::HasConnection() { return State().hasConnection; }

// Going through State() clears an ended world's listeners before the caller adds a new one.
engine::StaticEvent<bool>& InternetConnectionController::StatusChanged() { return State().statusChanged; }

void InternetConnectionController::Initialize() {
  WatchState& s = State();
  if (s.isInitialized) return;
  engine::World* world = engine::World::Current();
  CoroutineWorker* worker = CoroutineWorker::Instance();
  if (world == nullptr || worker == nullptr) {
    // The initialized flag is still false here, so a later call can start the watch once a world
    // runs.
    engine::Debug::LogError("InternetConnectionController: no world runs; the connectivity watch is not started.");
    return;
  }
  s.isInitialized = true;
  // Must be set before Poll(): State() would take an initialized watch with an empty host for an
  // ended one and reset it.
  s.host = worker;
  (void)SystemOf<engine::Reachability>(*world);
  // Fills in HasConnection() before Initialize() returns; listeners added earlier can already be
  // called from here.
  Poll();
  CoroutineController::StartCoroutine(CheckInternetConnection(&InternetConnectionController::Poll)
                                          .WithKind("InternetConnectionController.CheckInternetConnection"));
}

void InternetConnectionController::Poll() {
  WatchState& s = State();
  engine::World* world = engine::World::Current();
  if (!s.isInitialized || world == nullptr) return;
  const engine::NetworkReachability now = SystemOf<engine::Reachability>(*world).Current();
  if (now == s.internetReachability) return;
  // Stored even when connectivity stays the same, so a change from one reachable kind to another
  // is recorded without raising the event.
  s.internetReachability = now;
  const bool connected = now != engine::NetworkReachability::NotReachable;
  if (connected == s.hasConnection) return;
  // Updated before the event, so handlers that ask HasConnection() see the new value.
  s.hasConnection = connected;
  s.statusChanged.Raise(connected);
}

void InternetConnectionController::DoAfterConnectionAvailable(std::function<void()> action) {
  if (!action) return;
  if (HasConnection()) {
    action();
    return;
  }
  // One-shot: the handler takes itself off before running the action, so the action runs once
  // even if the connection drops and comes back, or the action itself changes the status.
  auto connection = std::make_shared<engine::Connection>();
  // Held through a shared pointer so that emptying it inside the handler is seen by every copy of
  // the handler.
  auto pending = std::make_shared<std::function<void()>>(std::move(action));
  *connection = StatusChanged().Add(engine::World::CurrentOwner(), [connection, pending](bool connected) {
    if (!connected || !*pending) return;
    // Moved to a local first, so the action survives if disconnecting frees the handler's
    // captures.
    std::function<void()> run = std::move(*pending);
    *pending = nullptr;
    connection->Disconnect();
    run();
  });
}

// The host text is copied at the request, so changing PingHost later does not affect a ping
// already asked for.
void InternetConnectionController::PingGoogle(std::function<void(bool)> callback, int pingTimeOverride) {
  CoroutineController::StartCoroutine(
      PingRoutine(std::move(callback), pingTimeOverride, PingHost).WithKind("InternetConnectionController.PingRoutine"),
      kPingRoutineKey, false);
}

}  // namespace airport
