// Scrolls the texture of the conveyor belts.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"

namespace airport {

/// When enabled it takes the belt material, the second shared material of the renderer on the
/// scene's `Palette` object (inactive ones included), and at the end of every frame sets its
/// "_BaseMap" offset to (0, -(game time since start x 0.2 x offsetVec.y)): every belt sharing
/// the material scrolls together. At quit a moved offset is put back to (0, 0).
class ConveyorBeltAnimationController final : public engine::Component {
  ENGINE_COMPONENT(ConveyorBeltAnimationController, "ConveyorBeltAnimationController")

 public:
  static constexpr const char* BaseMap = "_BaseMap";

  /// The belt material in use; null when none was found.
  [[nodiscard]] engine::Material* TargetMaterial() const { return _targetMaterial.get(); }

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnApplicationQuit() override;

  engine::Vector2 offsetVec{0, 1};

 private:
  static engine::Routine Scroll(engine::Component* owner, std::weak_ptr<engine::Material> material, float factor);

  std::shared_ptr<engine::Material> _targetMaterial;
  engine::RoutineId _scroll{};
};

}  // namespace airport
