// Reachability from the interface list (getifaddrs), read at most once per refresh interval.
#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <string_view>
#include <utility>

#include "engine/core/WallClock.h"

namespace engine {

// Answers from a scripted value if one is set, otherwise from a cached reading of the network
// interfaces. The constructor fills empty callbacks with the machine's reader and clock, so
// Current can call both unchecked.
Reachability::Reachability(ReachabilityDef def) : def_(std::move(def)) {
  if (!def_.probe) def_.probe = ReadMachineReachability;
  if (!def_.monotonicSeconds) def_.monotonicSeconds = MonotonicSeconds;
}

NetworkReachability Reachability::Current() const {
  if (scripted_) return *scripted_;
  const double now = def_.monotonicSeconds();
  // With a refresh of 1 second, a reading taken at 10.0 is replaced from 11.0 on. A clock that
  // went backwards also forces a new reading.
  if (!reading_ || now - readAt_ >= def_.refreshSeconds || now < readAt_) {
    reading_ = def_.probe();
    readAt_ = now;
  }
  return *reading_;
}

NetworkReachability ReadMachineReachability() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool local = false;
  bool carrier = false;
  for (ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
    // Some interfaces carry no address, so this comes before the family is read.
    if (a->ifa_addr == nullptr) continue;
    int family = a->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    unsigned flags = a->ifa_flags;
    if ((flags & IFF_UP) == 0 || (flags & IFF_RUNNING) == 0 || (flags & IFF_LOOPBACK) != 0) continue;
    std::string_view name = a->ifa_name != nullptr ? a->ifa_name : "";
    bool mobile =
        name.starts_with("wwan") || name.starts_with("rmnet") || name.starts_with("ppp") || name.starts_with("ccmni");
    (mobile ? carrier : local) = true;
  }
  freeifaddrs(list);
  // Any other network wins over mobile data, whatever the list order.
  if (local) return NetworkReachability::ReachableViaLocalAreaNetwork;
  if (carrier) return NetworkReachability::ReachableViaCarrierDataNetwork;
  return NetworkReachability::NotReachable;
}

}  // namespace engine
