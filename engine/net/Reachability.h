// Whether the device has a network, and of which kind; scriptable for tests.
#pragma once

#include <optional>

#include "engine/core/EngineSystem.h"

namespace engine {

enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

/// A world system (`world.AddSystem<Reachability>()`). Without a script it reads this machine's
/// network interfaces at each call: an interface that is up with an address and is not loopback
/// means reachable; a mobile-data interface (wwan*, rmnet*, ppp*, ccmni*) counts as carrier data
/// when no other interface is up. It tells nothing about the internet beyond.
class Reachability final : public EngineSystem {
 public:
  [[nodiscard]] NetworkReachability Current() const;

  /// From now on Current() answers `value` (tests, headless runs).
  void Script(NetworkReachability value) { scripted_ = value; }
  /// Back to reading the machine's interfaces.
  void ClearScript() { scripted_.reset(); }
  [[nodiscard]] bool IsScripted() const { return scripted_.has_value(); }

 private:
  std::optional<NetworkReachability> scripted_;
};

/// The machine's interfaces, read now.
[[nodiscard]] NetworkReachability ReadMachineReachability();

}  // namespace engine
