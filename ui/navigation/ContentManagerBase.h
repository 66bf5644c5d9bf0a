// Base of the popup, overlay and panel managers: the one static notice of the content made active.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "services/GameSignals.h"
#include "ui/navigation/ContentParams.h"

namespace airport {

/// Scene component base of the navigation's content managers (popups, overlays, panels). Each
/// manager raises ActiveContentTypeChanged once per opened content, after it has stored the new
/// active parameters and view and raised its own view-changed notice.
class ContentManagerBase : public engine::Component {
 public:
  ~ContentManagerBase() override = default;

  /// (content type) One notice for all managers, main thread only. Subscribers stay for the run;
  /// the crash reporting's screen trail subscribes once. The services SDK declares it (it hears
  /// it there without knowing the screens); this is the same event.
  static inline engine::StaticEvent<const std::string&>& ActiveContentTypeChanged =
      GameSignals::ActiveContentTypeChanged;

  /// Drops every subscriber (a new run in the same process).
  static void ResetStatics();

  /// (content id) Raised when a content of this manager has been made the active one, and when it
  /// has closed (the manager holds no active content then).
  engine::Event<const std::string&> Opened;
  engine::Event<const std::string&> Closed;

 protected:
  ContentManagerBase() = default;
  ContentManagerBase(const ContentManagerBase& other) = default;

  /// Raises ActiveContentTypeChanged for `contentType`; managers call it when they make a content active.
  static void RaiseActiveContentTypeChanged(const std::string& contentType);
  /// A content was made active: the shared notice, its open callback, then Opened.
  void ContentOpened(const ContentParams& params);
  /// A content closed (already no longer active): its close callback (true), then Closed.
  void ContentClosed(const ContentParams& params);

  ENGINE_STATIC_RESET(ContentManagerBase, ResetStatics);
};

}  // namespace airport
