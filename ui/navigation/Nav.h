// The one way the game reaches the navigation's managers.
#pragma once

#include "engine/core/StaticReset.h"
#include "ui/navigation/OverlayManager.h"
#include "ui/navigation/PanelManager.h"
#include "ui/navigation/PopupManager.h"

namespace airport {

/// Each manager is looked up among the active objects of the loaded scenes on first use and kept
/// while it lives; a destroyed one is looked up again. Null when the scene has none.
class Nav {
 public:
  Nav() = delete;
  [[nodiscard]] static PanelManager* Panel();
  [[nodiscard]] static PopupManager* Popup();
  [[nodiscard]] static OverlayManager* Overlay();
  /// The back key: closes a closable popup, then on the main menu panel a second press within
  /// 1000 ms (UTC clock) quits, and on any other panel the panel changes to the main menu.
  /// Nothing in the game routes the back key here.
  static void HandleEscapeButton();
  /// Forgets the managers found (a new run in the same process).
  static void ResetStatics();

  ENGINE_STATIC_RESET(Nav, ResetStatics);
};

}  // namespace airport
