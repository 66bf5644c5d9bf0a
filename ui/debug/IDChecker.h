// Warns of a building id saved twice among the activated buildings.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace airport {

/// In a developer build, when it starts: every id found more than once among the saved activated
/// buildings is logged as an error (" ID Plagiarism!\nConflict Id: " + id). A release build does
/// nothing.
class IDChecker final : public engine::Component {
  ENGINE_COMPONENT(IDChecker, "IDChecker")

 public:
  void Start() override;
  /// The ids found more than once, each once, in first-seen order.
  [[nodiscard]] static std::vector<std::string> Conflicts(const std::vector<std::string>& ids);
};

}  // namespace airport
