#include "ui/navigation/PanelManager.h"

#include <utility>

#include "engine/core/World.h"

namespace airport {

GameOverPanelParams::GameOverPanelParams(bool isSuccess, int earnedCoin, std::function<void()> onCompleted)
    : PanelParams("GameOverPanel"), IsSuccess(isSuccess), EarnedCoin(earnedCoin), OnCompleted(std::move(onCompleted)) {}

void PanelManager::ChangePanel(const std::string& contentType) {
  ChangePanel(std::make_shared<PanelParams>(contentType));
}

void PanelManager::ChangePanel(std::shared_ptr<PanelParams> params) {
  if (!params) {
    GetWorld().GetLog().Warning("Content Params could NOT be found!");
    return;
  }
  if (active_ && active_->ContentType == params->ContentType) return;
  Close();
  active_ = std::move(params);
  NotifyOpenedWithoutView(*active_);
}

void PanelManager::Close() {
  if (!active_) return;
  const std::shared_ptr<PanelParams> closed = std::exchange(active_, nullptr);
  NotifyClosedWithoutView(*closed);
}

}  // namespace airport
