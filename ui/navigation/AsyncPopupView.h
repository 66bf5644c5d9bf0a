// A popup that prepares its content in a routine, optionally behind the loading overlay, and shows
// once the content is ready.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/WallClock.h"
#include "engine/routine/Routine.h"
#include "foundation/log/QorLog.h"
#include "ui/navigation/AsyncPopupParams.h"
#include "ui/navigation/PopupView.h"

namespace airport {

/// Opening clears its flags, takes (or makes) asynchronous params, asks CheckRequiredConditions,
/// shows the loading overlay when asked and runs InitializeContent beside a wait timer on real
/// time. When the content is ready (and the loading overlay has closed) the popup opens as any
/// popup does; when the wait runs out first it stops the preparation, closes the overlay and
/// closes itself. The close button is ignored until the popup has opened.
class AsyncPopupView : public PopupView {
  ENGINE_COMPONENT(AsyncPopupView, "AsyncPopupView")

 public:
  AsyncPopupView() = default;
  AsyncPopupView(const AsyncPopupView& other) : PopupView(other) {}

  bool OpenPopup(std::shared_ptr<PopupParams> params) override;
  void ClosePopup() override;
  void OnOpened() override;
  void CloseButtonClicked() override;

  [[nodiscard]] bool ContentInitialized() const { return _contentInitialized; }
  [[nodiscard]] bool PopupOpened() const { return _popupOpened; }
  [[nodiscard]] const std::shared_ptr<AsyncPopupParams>& AsyncParams() const { return _popupParams; }

 protected:
  /// `params` is the caller's asynchronous params, or null when plain params were given. The
  /// base answers true.
  virtual bool CheckRequiredConditions(const AsyncPopupParams* params);
  /// Prepares the content; the base waits one frame.
  virtual engine::Routine InitializeContent();

 private:
  static engine::Routine WaitTimer(engine::Handle<AsyncPopupView> self);
  void ContentRoutineFinished(bool stopped);
  void OverlayClosed(const std::string& contentType);
  void Show();
  void StopPreparation();
  [[nodiscard]] engine::Ticks Now() const;

  std::shared_ptr<AsyncPopupParams> _popupParams;
  std::string _contentInitializationCoroutine;
  std::string _waitTimerCoroutine;
  bool _contentInitialized = false;
  bool _popupOpened = false;
  engine::Ticks _toBeClosedAt = 0;
  int _opens = 0;
  engine::ScopedConnection _overlayClosed;
  QorLog _log{"AsyncPopupView", DebugLevels::Info};
};

}  // namespace airport
