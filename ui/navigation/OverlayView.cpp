/*
 * Plays an overlay's opening and closing and controls its close button. OpenOverlay lets the
 * screen fill itself in through Open, then calls OnOpened after the scale tween or at once; Close
 * hides the button and reaches CloseAtOnce in the same two ways. A click does not close the view
 * directly but goes through OverlayManager::Close, so that Closing is raised before the view
 * starts to close. The tween callbacks hold a handle because the view can be destroyed while a
 * tween runs.
 */
#include "ui/navigation/OverlayView.h"

#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/OverlayManager.h"
#include "ui/navigation/PopupView.h"

namespace airport {

OverlayView::OverlayView(const OverlayView& other)
    : ContentBase(other), CloseButton(other.CloseButton), _closeButtonElements(other._closeButtonElements) {}

void OverlayView::OpenOverlay(std::shared_ptr<::airport::OverlayParams> params) {
  OverlayParams = params;
  Open(std::move(params));
  SetCloseButtonVisibility(false);
  engine::Transform& t = GetTransform();
  // An animated close leaves the scale at kSmallScale, so a later open without animation needs
  // this reset to show at full size.
  t.SetLocalScale(engine::Vector3{1, 1, 1});
  if (!Animated()) {
    OnOpened();
    SetCloseButtonVisibility(true);
    return;
  }
  constexpr float small = PopupView::kSmallScale;
  t.SetLocalScale(engine::Vector3{small, small, small});
  engine::Handle<OverlayView> self(this);
  engine::TweenScale(t, 1.0f, PopupView::kOpeningSeconds)
      .SetEase(engine::Ease::OutBack)
      .SetClock(engine::TweenClock::Real)
      .OnComplete([self] {
        if (OverlayView* view = self.Get()) {
          view->OnOpened();
          view->SetCloseButtonVisibility(true);
        }
      });
}

void OverlayView::Close() {
  SetCloseButtonVisibility(false);
  if (!Animated()) {
    CloseAtOnce();
    return;
  }
  engine::Handle<OverlayView> self(this);
  engine::TweenScale(GetTransform(), PopupView::kSmallScale, PopupView::kClosingSeconds)
      .SetEase(engine::Ease::InBack)
      .SetClock(engine::TweenClock::Real)
      .OnComplete([self] {
        if (OverlayView* view = self.Get()) view->CloseAtOnce();
      });
}

void OverlayView::CloseAtOnce() {
  // The qualified call is needed: a plain Close() is virtual and would run OverlayView::Close
  // again.
  ContentBase::Close();
  OnClosed();
}

void OverlayView::CloseButtonClicked() {
  if (!CloseButtonShown()) return;
  if (OverlayManager* overlays = Nav::Overlay()) overlays->Close();
}

bool OverlayView::CloseButtonShown() const {
  const engine::Button* button = CloseButton.Get();
  // A button under an inactive parent counts as hidden too.
  return button != nullptr && button->GetGameObject().ActiveInHierarchy();
}

void OverlayView::SetCloseButtonVisibility(bool visible) {
  engine::Button* button = CloseButton.Get();
  // Without a button the extra elements are left as they are.
  if (button == nullptr) return;
  for (const engine::Handle<engine::GameObject>& element : _closeButtonElements)
    if (engine::GameObject* go = element.Get()) go->SetActive(visible);
  button->GetGameObject().SetActive(visible);
  if (visible) {
    _closeClick = button->OnClick.Add(*this, &OverlayView::CloseButtonClicked);
  } else {
    _closeClick.Disconnect();
  }
}

void OverlayView::VisitFields(engine::FieldVisitor& v) {
  ContentBase::VisitFields(v);
  engine::Field(v, "CloseButton", CloseButton);
  engine::Field(v, "_closeButtonElements", _closeButtonElements);
}

}  // namespace airport
