// Runs the popups: one shows at a time, the others wait in a list and open at the end of a frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "foundation/collections/SerializableDictionary.h"
#include "ui/navigation/ContentManagerBase.h"
#include "ui/navigation/ContentParams.h"
#include "ui/navigation/ListContainer.h"
#include "ui/navigation/PopupView.h"
#include "ui/navigation/StackQueue.h"

namespace engine {
class Routine;
}

namespace airport {

/// One waiting entry: a popup to open, or one to show again with the params its view last held.
struct ViewInfo {
  std::shared_ptr<PopupParams> Params;
  bool Restore = false;
  std::shared_ptr<void> RestoreArgs;
  friend bool operator==(const ViewInfo& a, const ViewInfo& b) {
    return a.Params != nullptr && b.Params != nullptr && *a.Params == *b.Params;
  }
};

/// Panel id to the popup ids that must not open over that panel.
class PanelBlackList final : public SerializableDictionary<std::string, ListContainer> {};

/// One on the main scene's interface canvas, reached through Nav::Popup(). A registration waits
/// in the list (`Stack` at the front, `Queue` at the back); at the end of a frame the open routine
/// asks the opening gate and, when no popup shows, opens the front entry. A close is followed,
/// one physics step (real time) and a frame later, by the next entry or by AllPopupsClosed. A
/// popup blacklisted for the active panel waits, and what registers behind it goes in front of it,
/// until the next panel starts opening.
class PopupManager final : public ContentManagerBase {
  ENGINE_COMPONENT(PopupManager, "PopupManager")

 public:
  PopupManager() = default;
  PopupManager(const PopupManager& other);

  using ContentManagerBase::Close;

  /// A registration was taken into the wait list.
  engine::Event<> IncomingPopupScreen;
  /// The open routine found nothing to open.
  engine::Event<> AllPopupsClosed;
  /// The master switch of the opening gate; nothing in the game changes it.
  bool ShouldOpenPopup = true;

  /// Asks for a popup; it opens when its turn comes.
  void Register(std::shared_ptr<PopupParams> params);
  void Register(const std::string& contentType, NavigationType navigationType);
  /// Opens at once, without the wait list and without checking for an active popup. The view, or
  /// null.
  PopupView* Open(std::shared_ptr<PopupParams> params);
  PopupView* Open(const std::string& contentType, NavigationType navigationType);
  /// Queues the popup to be shown again with the params its view last held; false (with a
  /// warning) for one never opened.
  bool Restore(const std::string& contentType, std::shared_ptr<void> restoreArgs);
  /// Closes the active popup with its closing animation when it has that id, or when none is
  /// active; another id is refused with a warning.
  void Close(const std::string& contentType);
  void Close() override;
  /// The same without the animation.
  void CloseNow(const std::string& contentType);
  void CloseNow();
  /// Forwards to the active popup view's close-button handler.
  void CloseButtonClicked();
  /// Drops every waiting entry.
  void EmptyQueue() { _waitStackQueue.Clear(); }
  void ContentClosed(bool isSuccess) override;

  [[nodiscard]] PopupView* ActivePopupView() const { return dynamic_cast<PopupView*>(ActiveView()); }
  [[nodiscard]] bool IsQueueStackEmpty() const { return _waitStackQueue.Count() == 0; }
  /// The sorting order written into an opening popup's params: the canvas order + 5.
  [[nodiscard]] int CurrentOrder() const { return _parentOrder + 5; }
  /// The entries waiting, first to open first.
  [[nodiscard]] const StackQueue<ViewInfo>& Waiting() const { return _waitStackQueue; }
  [[nodiscard]] const std::vector<std::string>& PopupsWithTransparentBackground() const {
    return _popupsWithTransparentBackground;
  }
  [[nodiscard]] const std::vector<std::string>& PopupsWithNoRaycastingBackground() const {
    return _popupsWithNoRaycastingBackground;
  }

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<std::string> _popupsWithTransparentBackground;
  std::vector<std::string> _popupsWithNoRaycastingBackground;
  PanelBlackList _panelBlackListDictionary;
  ListContainer _noDuplicateList;

 private:
  static engine::Routine OpenFromQueue(engine::Handle<PopupManager> self, bool skipAnimations);
  void StartOpenRoutine(bool skipAnimations);
  void StopOpenRoutine();
  [[nodiscard]] bool IsBlacklisted(const PopupParams* params) const;
  [[nodiscard]] bool ShouldOpen(bool registerForPanel);
  void PanelOnOpened(const std::string& panelId);
  void OnAllPanelAnimationsFinished(bool isSkipped);
  /// Opens waiting entries from the front until one opens; false when none did.
  bool OpenFront();
  PopupView* RestoreEntry(const ViewInfo& entry);

  StackQueue<ViewInfo> _waitStackQueue;
  int _parentOrder = 0;
};

}  // namespace airport
