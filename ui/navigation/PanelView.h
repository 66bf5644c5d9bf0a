// Base of every full-screen panel's view: it keeps the params it was opened with.
#pragma once

#include <functional>
#include <memory>

#include "foundation/log/QorLog.h"
#include "ui/navigation/ContentBase.h"

namespace airport {

/// Panels have no animation: they open and close at once and raise Opened only when the game's
/// panel calls OnOpened itself.
class PanelView : public ContentBase {
  ENGINE_COMPONENT(PanelView, "PanelView")

 public:
  PanelView() = default;
  PanelView(const PanelView& other) : ContentBase(other) {}

  /// Called by the panel manager: keeps the params, then Open.
  void OpenPanel(std::shared_ptr<PanelParams> params);
  /// Close, then OnClosed at once.
  void ClosePanel();

  /// The params given at open; null before the first.
  [[nodiscard]] const std::shared_ptr<PanelParams>& Parameters() const { return _panelParams; }
  /// A member-wise copy of them (empty params before the first open).
  [[nodiscard]] PanelParams GetParameters() const { return _panelParams ? *_panelParams : PanelParams(); }

 protected:
  QorLog Log{"PanelView", DebugLevels::Info};

 private:
  std::shared_ptr<PanelParams> _panelParams;
  /// Never set or run.
  std::function<void()> _openingTransition;
  std::function<void()> _closingTransition;
};

}  // namespace airport
