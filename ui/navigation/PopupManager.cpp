#include "ui/navigation/PopupManager.h"

#include <utility>

#include "engine/core/World.h"

namespace airport {

void PopupManager::Register(const std::string& contentType, NavigationType navigationType) {
  Register(std::make_shared<PopupParams>(contentType, navigationType));
}

void PopupManager::Register(std::shared_ptr<PopupParams> params) {
  if (!params) {
    GetWorld().GetLog().Warning("Content Params could NOT be found!");
    return;
  }
  if (params->NavigationType == NavigationType::Stack) {
    waiting_.push_front(std::move(params));
  } else {
    waiting_.push_back(std::move(params));
  }
  if (!active_) ShowNext();
}

void PopupManager::ShowNext() {
  if (waiting_.empty()) return;
  active_ = waiting_.front();
  waiting_.pop_front();
  NotifyOpenedWithoutView(*active_);
}

void PopupManager::CloseNow() {
  if (!active_) return;
  const std::shared_ptr<PopupParams> closed = std::exchange(active_, nullptr);
  NotifyClosedWithoutView(*closed);
  ShowNext();
}

void PopupManager::Close(const std::string& contentType) {
  if (active_ && active_->ContentType != contentType) return;
  CloseNow();
}

}  // namespace airport
