// Turns every listed emoji holder toward the camera, every fifth frame.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

class EmotionalBehaviour;

class EmotionalManager final : public SingletonBehaviour<EmotionalManager> {
  ENGINE_COMPONENT(EmotionalManager, "EmotionalManager")

 public:
  EmotionalManager() = default;
  EmotionalManager(const EmotionalManager& other) : SingletonBehaviour(other), _invokeFrame(other._invokeFrame) {}

  /// Listed once; a holder already listed is not added again.
  void AddEmotionalBehaviour(EmotionalBehaviour* emotionalBehaviour);
  void RemoveEmotionalBehaviour(EmotionalBehaviour* emotionalBehaviour);
  [[nodiscard]] std::size_t Count() const { return _emotionalBehaviours.size(); }

  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void OnAwake() override {}

 private:
  std::vector<engine::Handle<EmotionalBehaviour>> _emotionalBehaviours;
  int _invokeCounter = 0;
  int _invokeFrame = 5;
};

}  // namespace airport
