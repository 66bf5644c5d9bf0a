/*
 * Animates a popup in and out and keeps its close button live only while it is fully open.
 * OpenPopup and RestorePopup differ in how they show the view, then share the same hide-button and
 * scale-in steps. Both closing paths end in ContentBase::Close followed by OnClosed, one after the
 * tween and the other within the call.
 */
#include "ui/navigation/PopupView.h"

#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/PopupManager.h"

namespace airport {

PopupView::PopupView(const PopupView& other)
    : ContentBase(other), CloseButton(other.CloseButton), _closeButtonElements(other._closeButtonElements) {}

bool PopupView::OpenPopup(std::shared_ptr<PopupParams> params) {
  Open(std::move(params));
  SetCloseButtonVisibility(false);
  OpeningAnimation();
  return true;
}

bool PopupView::RestorePopup(std::shared_ptr<void> args) {
  Restore(std::move(args));
  SetCloseButtonVisibility(false);
  OpeningAnimation();
  return true;
}

void PopupView::Restore(std::shared_ptr<void> args) {
  (void)args;
  Activate();
}

void PopupView::OpeningAnimation() {
  engine::Transform& t = GetTransform();
  // A tween left from a close would otherwise go on writing the same scale as the new one.
  engine::TweenSystem::Of(GetWorld()).Kill(t);
  t.SetLocalScale(engine::Vector3{kSmallScale, kSmallScale, kSmallScale});
  engine::Handle<PopupView> self(this);
  engine::TweenScale(t, 1.0f, kOpeningSeconds)
      .SetEase(engine::Ease::OutBack)
      .SetClock(engine::TweenClock::Real)
      .OnComplete([self] {
        // The view may be destroyed before the tween ends, so the callback goes through a handle.
        if (PopupView* view = self.Get()) {
          view->OnOpened();
          view->SetCloseButtonVisibility(true);
        }
      });
}

void PopupView::Close() {
  SetCloseButtonVisibility(false);
  ClosingAnimation();
}

void PopupView::ClosingAnimation() {
  engine::Transform& t = GetTransform();
  engine::TweenSystem::Of(GetWorld()).Kill(t);
  // A close during the opening jumps to full size first, so the tween runs the whole way from 1 to
  // 0.3.
  t.SetLocalScale(engine::Vector3{1, 1, 1});
  engine::Handle<PopupView> self(this);
  engine::TweenScale(t, kSmallScale, kClosingSeconds)
      .SetEase(engine::Ease::InBack)
      .SetClock(engine::TweenClock::Real)
      .OnComplete([self] {
        if (PopupView* view = self.Get()) {
          // The qualified call is needed: a plain Close() would dispatch to the override and start
          // the closing animation again.
          view->ContentBase::Close();
          view->OnClosed();
        }
      });
}

void PopupView::ClosePopup() { Close(); }

void PopupView::ClosePopupNow() {
  SetCloseButtonVisibility(false);
  // Stops a running opening or closing tween from scaling the view after it has closed.
  engine::TweenSystem::Of(GetWorld()).Kill(GetTransform());
  ContentBase::Close();
  OnClosed();
}

void PopupView::CloseButtonClicked() {
  // A popup without a close button also stops here, even when the call comes from the popup
  // manager.
  if (!CloseButtonShown()) return;
  if (PopupManager* popups = Nav::Popup()) popups->Close();
}

bool PopupView::CloseButtonShown() const {
  const engine::Button* button = CloseButton.Get();
  return button != nullptr && button->GetGameObject().ActiveInHierarchy();
}

void PopupView::SetCloseButtonVisibility(bool visible) {
  engine::Button* button = CloseButton.Get();
  // Without a close button the extra elements are left as they are, neither shown nor hidden.
  if (button == nullptr) return;
  for (const engine::Handle<engine::GameObject>& element : _closeButtonElements)
    if (engine::GameObject* go = element.Get()) go->SetActive(visible);
  button->GetGameObject().SetActive(visible);
  // The click is connected only while the button shows, so a hidden button cannot ask for a close.
  if (visible) {
    _closeClick = button->OnClick.Add(*this, &PopupView::CloseButtonClicked);
  } else {
    _closeClick.Disconnect();
  }
}

void PopupView::VisitFields(engine::FieldVisitor& v) {
  ContentBase::VisitFields(v);
  engine::Field(v, "CloseButton", CloseButton);
  engine::Field(v, "_closeButtonElements", _closeButtonElements);
}

}  // namespace airport
