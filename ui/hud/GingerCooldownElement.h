// A fill image on a canvas of its own, for a ginger cooldown the level content may drive.
#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

/// A scene singleton. Its canvas is off from its creation until Initialize; nothing in the game
/// calls it.
class GingerCooldownElement final : public SingletonBehaviour<GingerCooldownElement> {
  ENGINE_COMPONENT(GingerCooldownElement, "GingerCooldownElement")

 public:
  /// Fill 1, canvas on.
  void Initialize(bool isActive);
  /// Canvas off.
  void OnCooldownComplete();
  void OnCooldownUpdate() {}
  void ToggleCanvas(bool isActive);

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::Image> _fillImg;

 protected:
  void OnAwake() override;

 private:
  engine::Handle<engine::Canvas> _canvas;
};

}  // namespace airport
