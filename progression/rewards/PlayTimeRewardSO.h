// One play-time reward as content describes it: its kind, texts, picture and skins, with the
// reward's state for the run.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "playerdata/records/PlayTimeRewardData.h"
#include "progression/rewards/PlayTimeRewardType.h"
#include "progression/rewards/SkinDataColor.h"
#include "progression/rewards/SkinDataOutfit.h"

namespace airport {

/// A data record ("Data/PlayTimeRewards/..."), shared by every reference; either skin may be
/// empty. Its state (`PlayTimeRewardData`) is made with the record and lives as long as it.
class PlayTimeRewardSO final : public engine::Component {
  ENGINE_COMPONENT(PlayTimeRewardSO, "PlayTimeRewardSO")

 public:
  PlayTimeRewardSO() = default;
  /// A copy is another asset: its state starts fresh.
  PlayTimeRewardSO(const PlayTimeRewardSO& other)
      : engine::Component(other),
        playTimeRewardType(other.playTimeRewardType),
        name(other.name),
        description(other.description),
        icon(other.icon),
        skinDataOutfit(other.skinDataOutfit),
        skinDataColor(other.skinDataColor) {}

  PlayTimeRewardType playTimeRewardType = PlayTimeRewardType::Skin;
  std::string name;
  std::string description;
  /// The picture the popup shows (a skin reward takes its skin's picture when it becomes current).
  std::string icon;
  engine::Handle<SkinDataOutfit> skinDataOutfit;
  engine::Handle<SkinDataColor> skinDataColor;
  std::shared_ptr<PlayTimeRewardData> playTimeRewardData = std::make_shared<PlayTimeRewardData>();

  void VisitFields(engine::FieldVisitor& v) override {
    engine::Field(v, "playTimeRewardType", playTimeRewardType);
    engine::Field(v, "name", name);
    engine::Field(v, "description", description);
    engine::Field(v, "icon", icon);
    engine::Field(v, "skinDataOutfit", skinDataOutfit);
    engine::Field(v, "skinDataColor", skinDataColor);
  }
};

}  // namespace airport
