// Runs the popups: one shows at a time, the others wait in a list.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "ui/navigation/ContentManagerBase.h"
#include "ui/navigation/ContentParams.h"

namespace airport {

/// One on the main scene's interface canvas, reached through Nav::Popup(). A registered popup
/// shows at once when none is active, else waits (at the front of the list for `Stack`, at the
/// back for `Queue`); closing the active one shows the first waiting one.
class PopupManager final : public ContentManagerBase {
  ENGINE_COMPONENT(PopupManager, "PopupManager")

 public:
  using ContentManagerBase::Close;
  void Register(const std::string& contentType, NavigationType navigationType);
  void Register(std::shared_ptr<PopupParams> params);
  /// Closes the active popup at once (no closing animation); nothing when none is active.
  void CloseNow();
  /// Closes the active popup when it has that id, or when none is active.
  void Close(const std::string& contentType);

  /// The active popup's parameters; null when none is active.
  [[nodiscard]] const std::shared_ptr<PopupParams>& ActiveParams() const { return active_; }
  [[nodiscard]] std::string ActiveContentType() const { return active_ ? active_->ContentType : std::string(); }
  /// The popups waiting, first to show first.
  [[nodiscard]] const std::deque<std::shared_ptr<PopupParams>>& Waiting() const { return waiting_; }

 private:
  void ShowNext();

  std::shared_ptr<PopupParams> active_;
  std::deque<std::shared_ptr<PopupParams>> waiting_;
};

}  // namespace airport
