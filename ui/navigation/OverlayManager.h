// Runs the overlays: full-screen blockers above panels and popups, one at a time.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "foundation/collections/SerializableDictionary.h"
#include "ui/navigation/ContentManagerBase.h"
#include "ui/navigation/ListContainer.h"
#include "ui/navigation/OverlayParams.h"
#include "ui/navigation/OverlayView.h"
#include "ui/navigation/StackQueue.h"

namespace engine {
class Routine;
}

namespace airport {

/// Overlay id to the overlay ids that must wait while it is active.
class OverlayBlackList final : public SerializableDictionary<std::string, ListContainer> {};

/// One on the main scene's interface canvas, reached through Nav::Overlay(). The game opens its
/// overlays directly with Open, which refuses while another overlay shows; the wait list
/// (Register) opens its entries at the end of a frame, one at a time, like the popup manager's.
class OverlayManager final : public ContentManagerBase {
  ENGINE_COMPONENT(OverlayManager, "OverlayManager")

 public:
  OverlayManager() = default;
  OverlayManager(const OverlayManager& other);

  /// Raised by the open routine when it finds the wait list empty.
  engine::Event<> AllOverlaysClosed;
  /// The master switch of the opening gate; nothing in the game changes it.
  bool ShouldOpenOverlay = true;

  /// Opens `contentType` (animated, with its background, close button not ignored) unless an
  /// overlay is active: then refused with a warning naming both. The view, or null.
  OverlayView* Open(const std::string& contentType);
  /// Opens without checking for an active overlay. The view, or null.
  virtual OverlayView* Open(std::shared_ptr<OverlayParams> params);
  /// Queues an overlay; it opens when its turn comes.
  void Register(std::shared_ptr<OverlayParams> params);
  void Register(const std::string& contentType, NavigationType navigationType);
  /// Closes the active overlay (animated unless its params turn animation off).
  void Close() override;
  /// Forwards to the active overlay's close-button handler.
  void CloseButtonClicked();
  /// The overlay view defined for an id; null when none is.
  [[nodiscard]] OverlayView* GetOverlayView(const std::string& contentType) const;
  void ContentClosed(bool isSuccess) override;

  [[nodiscard]] OverlayView* ActiveOverlayView() const { return dynamic_cast<OverlayView*>(ActiveView()); }
  /// The last overlay that closed; null before the first.
  [[nodiscard]] OverlayView* PreviousOverlayView() const { return _previousOverlayView.Get(); }
  [[nodiscard]] bool IsQueueStackEmpty() const { return _waitStackQueue.Count() == 0; }

  void VisitFields(engine::FieldVisitor& v) override;

  ListContainer _noDuplicateList;
  OverlayBlackList _overlayBlackListDictionary;

 private:
  static engine::Routine OpenFromQueue(engine::Handle<OverlayManager> self, bool skipAnimations);
  void StartOpenRoutine(bool skipAnimations);
  void StopOpenRoutine();
  [[nodiscard]] bool IsBlacklisted(const OverlayParams* params) const;
  [[nodiscard]] bool ShouldOpen(bool registerForOverlay);
  void OverlayOnOpened(const std::string& contentType);
  [[nodiscard]] const std::string& RoutineKey();

  StackQueue<std::shared_ptr<OverlayParams>> _waitStackQueue;
  engine::Handle<OverlayView> _previousOverlayView;
  std::string _routineKey;
};

}  // namespace airport
