// One screen of the crash reports' navigation trail.
#pragma once

#include <cstdint>
#include <string>

namespace airport {

/// A value record: the content type opened and its sequence number.
struct NavigationScreenInfo {
  std::string Name;
  std::uint64_t Index = 0;

  friend bool operator==(const NavigationScreenInfo&, const NavigationScreenInfo&) = default;
};

}  // namespace airport
