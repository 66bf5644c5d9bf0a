// The level's tutorial managers, referenced by the level's environment.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace airport {

/// The main tutorial, in its least form: at the first start it fills its ticket pile (whose
/// collection pays the first check-in's price) with kTutorialPieces pieces, and it starts the
/// passengers once a building is open (at start, or when the first one is bought).
class MainTutorialManager final : public engine::Component {
  ENGINE_COMPONENT(MainTutorialManager, "MainTutorialManager")

 public:
  static constexpr int kTutorialPieces = 4;
  /// After the level's piles have restored their saved pieces, real seconds.
  static constexpr float kFillDelay = 0.3f;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "_tutorialBulk", _tutorialBulk); }

  /// The tutorial's ticket pile (an object carrying a CollectibleBulkBehaviour).
  engine::Handle<engine::GameObject> _tutorialBulk;

 private:
  engine::ScopedConnection _buildingActivated;
};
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
