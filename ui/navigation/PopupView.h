// Base of every popup's view: the close button and the scale-in and scale-out animations.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "ui/navigation/ContentBase.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace airport {

/// Opening scales the view from 0.3 to 1 in 0.3 s (OutBack), closing from 1 to 0.3 in 0.2 s
/// (InBack), both on real time, so popups animate while the time scale is 0. The close button and
/// its elements are hidden from the start of the opening until it completes and again from the
/// start of the closing; the view's other buttons stay live.
class PopupView : public ContentBase {
  ENGINE_COMPONENT(PopupView, "PopupView")

 public:
  PopupView() = default;
  PopupView(const PopupView& other);

  static constexpr float kSmallScale = 0.3f;
  static constexpr float kOpeningSeconds = 0.3f;
  static constexpr float kClosingSeconds = 0.2f;

  /// Optional.
  engine::Handle<engine::Button> CloseButton;
  /// Shown and hidden together with the close button.
  std::vector<engine::Handle<engine::GameObject>> _closeButtonElements;

  /// Called by the popup manager: Open (the screen fills itself in), then the opening animation.
  virtual bool OpenPopup(std::shared_ptr<PopupParams> params);
  /// Shows the popup again with the params it last held.
  virtual bool RestorePopup(std::shared_ptr<void> args);
  /// Activation only; the params stay as they were.
  virtual void Restore(std::shared_ptr<void> args);
  /// The animated close.
  virtual void ClosePopup();
  /// Closes at once, without the animation.
  virtual void ClosePopupNow();
  /// Only while the close button shows: asks the popup manager to close the active popup.
  virtual void CloseButtonClicked();
  virtual void OpeningAnimation();
  virtual void ClosingAnimation();
  /// Hides the close button, then the closing animation.
  void Close() override;
  /// Drops the close callback.
  void CleanCloseCallback() { CloseCallback = nullptr; }

  /// The close button's object is active (hidden through the animations).
  [[nodiscard]] bool CloseButtonShown() const;

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void SetCloseButtonVisibility(bool visible);

 private:
  engine::ScopedConnection _closeClick;
};

}  // namespace airport
