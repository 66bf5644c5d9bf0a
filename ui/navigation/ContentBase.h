// Base of every screen's view: its content id, callbacks and the view events the managers hear.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "ui/navigation/ContentParams.h"

namespace airport {

/// A view sits on the root object of its screen, placed in the scene once and kept inactive;
/// opening activates it, closing deactivates it. Game screens derive from PopupView, OverlayView
/// or PanelView and override Open to fill in their content.
class ContentBase : public engine::Component {
 public:
  ~ContentBase() override = default;

  std::string ContentType;
  /// Set on the view for the screens' sound players; the navigation does not play them.
  engine::AudioClip OpeningAudioClip;
  engine::AudioClip ClosingAudioClip;
  /// (success) Copied from the params at each open.
  std::function<void(bool)> CloseCallback;
  /// Copied from the params at each open.
  std::function<void()> OpenCallback;
  /// The params of the current (or last) open; null before the first.
  std::shared_ptr<ContentParams> Params;
  /// The outcome passed with Closed and to the close callback; a game view may set it.
  bool IsSuccess = false;

  /// The view finished opening (popups and overlays at the end of their animation).
  engine::Event<> Opened;
  /// (IsSuccess) The view closed; the managers hear it before the caller's close callback runs.
  engine::Event<bool> Closed;
  /// The object was made active.
  engine::Event<> Opening;
  /// The object is being made inactive.
  engine::Event<> Closing;

  /// Stores the params and activates the view.
  virtual void Open(std::shared_ptr<ContentParams> params);
  /// Stores the params only.
  virtual void UpdateContent(std::shared_ptr<ContentParams> params);
  /// Raises Closing, then deactivates the object.
  virtual void Close();
  /// Raises Opened, then runs the open callback.
  virtual void OnOpened();
  /// Raises Closed(IsSuccess), then runs the close callback with IsSuccess.
  virtual void OnClosed();

  /// Runs UpdateContent and answers true.
  bool UpdateView(std::shared_ptr<ContentParams> params);

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  ContentBase() = default;
  ContentBase(const ContentBase& other);

  /// Keeps the params and copies the callbacks and the id from them.
  void Initialize(std::shared_ptr<ContentParams> params);
  /// Makes the object active, then raises Opening.
  void Activate();
};

}  // namespace airport
