// Whether the device has a network, and of which kind; scriptable for tests.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/EngineSystem.h"

namespace engine {

enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

/// Settings of the reachability system; adjust the defaults.
struct ReachabilityDef {
  /// A reading of the interfaces is reused for this long (seconds of the machine's monotonic
  /// clock, whatever the game clock does), so frequent asks cost no system call.
  double refreshSeconds = 1.0;
  /// Reads the interfaces (null: ReadMachineReachability).
  std::function<NetworkReachability()> probe;
  /// Monotonic seconds (null: MonotonicSeconds).
  std::function<double()> monotonicSeconds;
};

/// A world system (`world.AddSystem<Reachability>()`). Without a script it answers from the
/// machine's network interfaces, read again when the last reading is `refreshSeconds` old: an
/// interface that is up with an address and is not loopback means reachable; a mobile-data
/// interface (wwan*, rmnet*, ppp*, ccmni*) counts as carrier data when no other interface is up.
/// It tells nothing about the internet beyond.
class Reachability final : public EngineSystem {
 public:
  explicit Reachability(ReachabilityDef def = {});

  [[nodiscard]] NetworkReachability Current() const;

  /// From now on Current() answers `value` (tests, headless runs).
  void Script(NetworkReachability value) { scripted_ = value; }
  /// Back to reading the machine's interfaces.
  void ClearScript() { scripted_.reset(); }
  [[nodiscard]] bool IsScripted() const { return scripted_.has_value(); }

 private:
  ReachabilityDef def_;
  std::optional<NetworkReachability> scripted_;
  mutable std::optional<NetworkReachability> reading_;
  mutable double readAt_ = 0;
};

/// The machine's interfaces, read now.
[[nodiscard]] NetworkReachability ReadMachineReachability();

}  // namespace engine
