// Runs the full-screen panels: one is open at a time.
#pragma once

#include <memory>
#include <string>

#include "ui/navigation/ContentManagerBase.h"
#include "ui/navigation/ContentParams.h"

namespace airport {

/// One on the main scene's interface canvas, reached through Nav::Panel(). Opening a panel makes
/// its parameters the active ones and raises the content notices; views are looked up by the
/// navigation's content table once panels have views.
class PanelManager final : public ContentManagerBase {
  ENGINE_COMPONENT(PanelManager, "PanelManager")

 public:
  /// Switches to the panel `contentType`; nothing when it is the active one.
  void ChangePanel(const std::string& contentType);
  /// The same with its parameters.
  void ChangePanel(std::shared_ptr<PanelParams> params);
  /// Closes the active panel (its close callback gets true); nothing when none is open.
  void Close();

  /// The open panel's parameters; null when none is open.
  [[nodiscard]] const std::shared_ptr<PanelParams>& ActiveParams() const { return active_; }
  /// The open panel's id; empty when none is open.
  [[nodiscard]] std::string ActiveContentType() const { return active_ ? active_->ContentType : std::string(); }

 private:
  std::shared_ptr<PanelParams> active_;
};

}  // namespace airport
