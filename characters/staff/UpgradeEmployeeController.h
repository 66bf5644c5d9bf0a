// The standing or sitting staff figure placed as decoration in an upgrade room.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"

namespace airport {

/// Not a character: nothing walks it or puts it to work. When it starts it takes the animator among
/// its children and, for a sitting figure, plays "Sitting" at once; a standing one keeps the
/// animator's own pose.
class UpgradeEmployeeController final : public engine::Component {
  ENGINE_COMPONENT(UpgradeEmployeeController, "UpgradeEmployeeController")

 public:
  UpgradeEmployeeController() = default;
  UpgradeEmployeeController(const UpgradeEmployeeController& other)
      : engine::Component(other), _sittingEmployee(other._sittingEmployee) {}

  [[nodiscard]] engine::Animator* GetAnimator() const { return _animator.Get(); }

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "_sittingEmployee", _sittingEmployee); }

  /// Content: the figure sits.
  bool _sittingEmployee = false;

 private:
  engine::Handle<engine::Animator> _animator;
};

}  // namespace airport
