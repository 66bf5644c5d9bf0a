// The level's tutorial managers, referenced by the level's environment.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "progression/tutorials/MainTutorialManager.h"

namespace airport {

class ShopTutorialManager final : public engine::Component {
  ENGINE_COMPONENT(ShopTutorialManager, "ShopTutorialManager")
};
class VIPTutorialManager final : public engine::Component {
  ENGINE_COMPONENT(VIPTutorialManager, "VIPTutorialManager")
};
/// The catering tutorial, in its least form: the truck lesson. StartTruckTutorial shows the
/// tutorial's two arrows (the first vertical and ground arrows among its children) on the truck's
/// cargo pile, the vertical one 1.25 above it; FinishTruckTutorial hides them and saves
/// `PlayerData.TruckTutorialCompleted`.
class CateringTutorialManager final : public engine::Component {
  ENGINE_COMPONENT(CateringTutorialManager, "CateringTutorialManager")

 public:
  static constexpr float kArrowOffset = 1.25f;

  void StartTruckTutorial(engine::Transform& truckBulkTransform);
  void FinishTruckTutorial();
  /// The truck lesson's arrows are out.
  [[nodiscard]] bool IsTruckTutorialShown() const { return _truckTutorialShown; }

 private:
  bool _truckTutorialShown = false;
};

}  // namespace airport
