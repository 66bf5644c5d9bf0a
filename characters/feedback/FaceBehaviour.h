// The two faces of a staff model: happy while working, sleepy while fatigued.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace airport {

class FaceBehaviour final : public engine::Component {
  ENGINE_COMPONENT(FaceBehaviour, "FaceBehaviour")

 public:
  using Face = std::vector<engine::Handle<engine::GameObject>>;

  /// Hides every object of the shown face, shows every object of `faceElements` and keeps it shown.
  void SwitchFace(const Face& faceElements);
  void SwitchToHappyFace() { SwitchFace(_happyFace); }
  void SwitchToSleepyFace() { SwitchFace(_sleepyFace); }
  [[nodiscard]] const Face& CurrentFaceElements() const { return _currentFaceElements; }

  void Awake() override { _currentFaceElements = _happyFace; }
  void VisitFields(engine::FieldVisitor& v) override;

  Face _happyFace;
  Face _sleepyFace;

 private:
  Face _currentFaceElements;
};

}  // namespace airport
