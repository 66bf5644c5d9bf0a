// Base of every overlay's view: the close button and the optional scale animations.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "ui/navigation/ContentBase.h"
#include "ui/navigation/OverlayParams.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace airport {

/// With its params' AnimationEnabled the overlay scales in from 0.3 to 1 in 0.3 s (OutBack) and
/// out to 0.3 in 0.2 s (InBack) on real time; without, it opens and closes at once. The close
/// button is hidden until the opening is over and from the start of the closing.
class OverlayView : public ContentBase {
  ENGINE_COMPONENT(OverlayView, "OverlayView")

 public:
  OverlayView() = default;
  OverlayView(const OverlayView& other);

  /// Optional.
  engine::Handle<engine::Button> CloseButton;
  /// Shown and hidden together with the close button.
  std::vector<engine::Handle<engine::GameObject>> _closeButtonElements;
  /// The params of the current open.
  std::shared_ptr<::airport::OverlayParams> OverlayParams;

  /// Called by the overlay manager: keeps the params, Open (the screen fills itself in), then the
  /// opening animation (or OnOpened at once).
  virtual void OpenOverlay(std::shared_ptr<::airport::OverlayParams> params);
  /// Only while the close button shows: asks the overlay manager to close the active overlay.
  virtual void CloseButtonClicked();
  virtual void SetCloseButtonVisibility(bool visible);
  /// Hides the close button, then closes (animated unless this open turned animation off).
  void Close() override;
  void CloseOverlay() { Close(); }

  [[nodiscard]] bool CloseButtonShown() const;

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  [[nodiscard]] bool Animated() const { return OverlayParams == nullptr || OverlayParams->AnimationEnabled; }
  void CloseAtOnce();

  engine::ScopedConnection _closeClick;
};

}  // namespace airport
