// The connectivity watch: whether a network is reachable, re-read every second of real time, and a ping.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "engine/net/Reachability.h"
#include "foundation/log/QorLog.h"

namespace airport {

/// Static and main-thread only. Started once by Initialize(); from then on the poll routine reads
/// the world's reachability (the engine::Reachability system, added when the world has none) one
/// frame after the start and then every 1 s of real time, also while the time scale is 0.
///
/// The watch belongs to the world it was started in: once that world has ended, the next use
/// finds it stopped again (no connection, no subscribers), so a new world starts it afresh.
class InternetConnectionController {
 public:
  InternetConnectionController() = delete;

  /// Starts the watch: polls at once, then starts the poll routine on the scheduler under its
  /// generated key. Later calls do nothing.
  static void Initialize();

  /// True when the last polled reachability is anything but not reachable; false before the
  /// first poll.
  [[nodiscard]] static bool HasConnection();

  /// Raised with the new HasConnection each time it changes, inside the poll.
  [[nodiscard]] static engine::StaticEvent<bool>& StatusChanged();

  /// Runs `action` now when HasConnection, else once at the first StatusChanged(true).
  static void DoAfterConnectionAvailable(std::function<void()> action);

  /// Probes the ping host once and reports whether it answered within the time-out
  /// (`pingTimeOverride` milliseconds, PingTimeOutDuration when -1); an answer exactly at the
  /// time-out counts. Runs under the scheduler key "PingRoutine": while one ping is in flight a
  /// second request is refused with the scheduler's warning and its callback is never called.
  static void PingGoogle(std::function<void(bool)> callback, int pingTimeOverride = -1);

  /// Milliseconds a ping may take.
  static inline int PingTimeOutDuration = 100;
  /// The host the ping probes: a public DNS server's IPv4 address.
  static inline std::string PingHost = "8.8.8.8";

  /// The watch's logger ("InternetConnectionController", minimum Info).
  [[nodiscard]] static const QorLog& Log();
  /// Back to a fresh process: no watch, no listeners, the default ping settings.
  static void ResetStatics();

 private:
  static void Poll();

  ENGINE_STATIC_RESET(InternetConnectionController, ResetStatics);
};

}  // namespace airport
