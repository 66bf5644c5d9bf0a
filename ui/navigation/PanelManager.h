// Runs the full-screen panels: one is open at a time; a change closes the old one first.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "ui/navigation/ContentManagerBase.h"
#include "ui/navigation/ContentParams.h"
#include "ui/navigation/PanelView.h"

namespace airport {

/// One on the main scene's interface canvas, reached through Nav::Panel(). Panels open and close
/// at once; ChangePanel closes the active panel and opens the new one one physics step (real
/// time) after the close.
class PanelManager final : public ContentManagerBase {
  ENGINE_COMPONENT(PanelManager, "PanelManager")

 public:
  PanelManager() = default;
  PanelManager(const PanelManager& other) : ContentManagerBase(other) {}

  /// Opens a panel; refused with a warning while a panel is active. The view, or null.
  PanelView* Open(const std::string& contentType);
  virtual PanelView* Open(std::shared_ptr<PanelParams> params);
  /// Switches to the panel `contentType`; nothing when it is the active one. With no panel open
  /// the new one opens in the call.
  void ChangePanel(const std::string& contentType);
  void ChangePanel(std::shared_ptr<PanelParams> params);
  /// Closes the active panel at once; nothing when none is open.
  void Close() override;
  void ContentClosed(bool isSuccess) override;
  /// The panel view defined for an id; an undefined id throws std::invalid_argument.
  [[nodiscard]] PanelView& GetPanelView(const std::string& contentType) const;

  [[nodiscard]] PanelView* ActivePanelView() const { return dynamic_cast<PanelView*>(ActiveView()); }
  /// The last panel that closed; null before the first.
  [[nodiscard]] PanelView* PreviousPanelView() const { return _previousPanelView.Get(); }

 private:
  engine::Handle<PanelView> _previousPanelView;
};

}  // namespace airport
