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
class CateringTutorialManager final : public engine::Component {
  ENGINE_COMPONENT(CateringTutorialManager, "CateringTutorialManager")
};

}  // namespace airport
