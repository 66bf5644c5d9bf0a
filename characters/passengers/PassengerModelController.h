// A passenger's model: its three baggage pieces and the outfit drawn once per pooled object.
#pragma once

#include <string>
#include <vector>

#include "airport/baggage/BaggageBehaviour.h"
#include "characters/base/CharacterModelController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace airport {

/// When created, unless `_dontInitializeOutfit`: a draw o in [0, 100): o >= 90 shows `_outfit2`;
/// 80 <= o < 90 shows `_outfit1` and gives `_skin` the mesh of `_skinWithShorts`; else nothing.
class PassengerModelController final : public CharacterModelController {
  ENGINE_COMPONENT(PassengerModelController, "PassengerModelController")

 public:
  PassengerModelController() = default;
  PassengerModelController(const PassengerModelController& other) = default;

  void InitializeOutfit();
  void EnableOutfit(const std::vector<engine::Handle<engine::GameObject>>& outfit);
  [[nodiscard]] BaggageBehaviour* Briefcase() const { return _briefcase.Get(); }
  [[nodiscard]] BaggageBehaviour* Bag() const { return _bag.Get(); }
  [[nodiscard]] BaggageBehaviour* Suitcase() const { return _suitcase.Get(); }

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<BaggageBehaviour> _briefcase;
  engine::Handle<BaggageBehaviour> _bag;
  engine::Handle<BaggageBehaviour> _suitcase;
  std::vector<engine::Handle<engine::GameObject>> _outfit1;
  std::vector<engine::Handle<engine::GameObject>> _outfit2;
  engine::Handle<engine::SkinnedMeshRenderer> _skin;
  engine::Handle<engine::SkinnedMeshRenderer> _skinWithShorts;
  bool _dontInitializeOutfit = false;
};

}  // namespace airport
