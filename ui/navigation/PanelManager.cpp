/*
 * Runs the panels and the change from one to the next. Open refuses while a panel is active, so
 * ChangePanel hands CloseAndDo an action that opens the new panel once the old one has closed, or
 * at once when none is active. That action can run later than the call, so it holds a handle to
 * the manager and shares ownership of the params.
 */
#include "ui/navigation/PanelManager.h"

#include <stdexcept>
#include <utility>

namespace airport {

// The id is a literal here and must stay equal to GameContentTypes::GameOverPanel.
GameOverPanelParams::GameOverPanelParams(bool isSuccess, int earnedCoin, std::function<void()> onCompleted)
    : PanelParams("GameOverPanel"), IsSuccess(isSuccess), EarnedCoin(earnedCoin), OnCompleted(std::move(onCompleted)) {}

PanelView* PanelManager::Open(const std::string& contentType) {
  return Open(std::make_shared<PanelParams>(contentType));
}

PanelView* PanelManager::Open(std::shared_ptr<PanelParams> params) {
  if (ActiveView() != nullptr) {
    Log.Warning(ActiveContentType() + " is ALREADY opened. Close it or use ChangePanel");
    return nullptr;
  }
  if (params != nullptr) Log.Debug("Opening Panel: " + params->ContentType);
  // A view of another kind under a panel id is as good as none.
  if (params != nullptr && FindDefinition(params->ContentType) != nullptr &&
      dynamic_cast<PanelView*>(FindDefinition(params->ContentType)) == nullptr) {
    Log.Warning("Content Definition could NOT be found!");
    return nullptr;
  }
  auto* view = static_cast<PanelView*>(Initialize(params));
  if (view == nullptr) return nullptr;
  view->OpenPanel(std::move(params));
  // Read again from the manager, so the result is null if the panel has already closed inside
  // OpenPanel.
  return ActivePanelView();
}

void PanelManager::ChangePanel(const std::string& contentType) {
  ChangePanel(std::make_shared<PanelParams>(contentType));
}

void PanelManager::ChangePanel(std::shared_ptr<PanelParams> params) {
  if (params == nullptr) {
    Log.Warning("Content Params could NOT be found!");
    return;
  }
  // Asking for the panel that is already active does nothing, even when the new params differ from
  // the current ones.
  if (CompareActiveContentType(params->ContentType)) return;
  Log.Debug("Changing Panel To: " + params->ContentType);
  engine::Handle<PanelManager> self(this);
  CloseAndDo([self, params] {
    if (PanelManager* panels = self.Get()) (void)panels->Open(params);
  });
}

void PanelManager::Close() {
  ContentManagerBase::Close();
  if (PanelView* view = ActivePanelView()) {
    Log.Debug("Closing Panel: " + ActiveContentType());
    view->ClosePanel();
  }
}

void PanelManager::ContentClosed(bool isSuccess) {
  if (PanelView* view = ActivePanelView()) {
    // Taken before the base call empties the manager.
    _previousPanelView = view;
    Log.Debug("Panel Closed: " + ActiveContentType());
  }
  ContentManagerBase::ContentClosed(isSuccess);
}

PanelView& PanelManager::GetPanelView(const std::string& contentType) const {
  auto* view = dynamic_cast<PanelView*>(FindDefinition(contentType));
  // A missing view and a view of another class both arrive here as null, and both throw, since a
  // reference cannot express none.
  if (view == nullptr) throw std::invalid_argument("Content type " + contentType + " is not defined as a panel!");
  return *view;
}

}  // namespace airport
