// The build's own description, shown on the developer page.
#pragma once

namespace airport {

struct JenkinsBuffer {
  static constexpr const char* ItemName = "Skyvale-Android";
  static constexpr const char* BuildNumber = "76";
  static constexpr const char* BuildParameters =
      "Is Debug Mode: false,Is Log Mode: false,Is Local Mode: false,Is App Bundle: True";
};

}  // namespace airport
