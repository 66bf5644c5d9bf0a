// What one button of an upgrade popup shows: its pictures, its name, its level prefix and its track.
#pragma once

#include <string>

#include "economy/upgrades/UpgradeType.h"
#include "engine/core/FieldVisitor.h"

namespace airport {

/// A plain record set in the level content, one per button of a popup, in the buttons' order.
/// The pictures are sprite names.
struct PopUpButtonData {
  std::string ButtonImage;
  std::string UpgradeImage;
  std::string UpgradeName;
  std::string ValuePrefix;
  ::airport::UpgradeType UpgradeType = ::airport::UpgradeType::None;

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "ButtonImage", ButtonImage);
    engine::Field(v, "UpgradeImage", UpgradeImage);
    engine::Field(v, "UpgradeName", UpgradeName);
    engine::Field(v, "ValuePrefix", ValuePrefix);
    engine::Field(v, "UpgradeType", UpgradeType);
  }
};

}  // namespace airport
