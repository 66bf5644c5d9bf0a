/*
 * Shows the week in its cells and makes sure that closing by the button collects a ready day. Open
 * passes the parameters to the cells and keeps their close handler; CloseButtonClicked collects,
 * schedules the play time reward and asks the popup manager to close. Both closing paths go
 * through HandBack, which calls the handler once per opening.
 */
#include "progression/rewards/DailyRewardedPopUp.h"

#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "progression/rewards/PlayTimeRewardManager.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/Nav.h"

namespace airport {

// The cells are copied, but not the parameters, the close handler or the pending call.
DailyRewardedPopUp::DailyRewardedPopUp(const DailyRewardedPopUp& other)
    : PopupView(other), _dailyPopUpUIElements(other._dailyPopUpUIElements) {}

void DailyRewardedPopUp::Open(std::shared_ptr<ContentParams> params) {
  isOpen = true;
  // Parameters of another type leave the cells as they were. A cell without a record for its day
  // also keeps its earlier state.
  if (auto calendar = std::dynamic_pointer_cast<DailyRewardedPopUpParams>(params)) {
    _popUpParams = calendar;
    _closeHandler = calendar->closed;
    for (const engine::Handle<DailyPopUpUIElement>& handle : _dailyPopUpUIElements) {
      DailyPopUpUIElement* cell = handle.Get();
      if (cell == nullptr) continue;
      for (const DailyRewardedDay& record : calendar->dailyRewardedSOList)
        if (record.day == cell->GetDayID()) cell->SetButton(calendar->activeDay, calendar->waitTimeExpired, record);
    }
  }
  PopupView::Open(std::move(params));
}

DailyPopUpUIElement* DailyRewardedPopUp::ActiveCell() const {
  for (const engine::Handle<DailyPopUpUIElement>& handle : _dailyPopUpUIElements)
    if (DailyPopUpUIElement* cell = handle.Get(); cell != nullptr && cell->IsDailyButtonActive()) return cell;
  return nullptr;
}

void DailyRewardedPopUp::CloseButtonClicked() {
  if (!isOpen) return;
  isOpen = false;
  // A day already collected through its own button has no active cell left, so closing does not
  // pay it again.
  if (DailyPopUpUIElement* cell = ActiveCell()) cell->OnButtonClick();
  _playTimeCall.Kill();
  // Captures nothing from the popup, which may be gone by then. The flag is set before the event
  // is raised, so later closings do not raise it again.
  _playTimeCall = engine::TweenSystem::Of(GetWorld()).DelayedCall(kPlayTimeDelay, [] {
    PlayerData& data = PlayerData::Instance();
    if (!GameConfig::PlayTimeRewardEnable() || data.IsPlayTimeRewardInit()) return;
    data.SetIsPlayTimeRewardInit(true);
    PlayTimeRewardManager::OpenPlayRewardPopUpPropagation.Raise();
  });
  HandBack();
  if (PopupManager* popups = Nav::Popup()) popups->Close(GameContentTypes::DailyRewardedPopUp);
}

void DailyRewardedPopUp::HandBack() {
  // The member is emptied before the call, so the later HandBack from OnClosed finds nothing to
  // run.
  if (std::function<void(bool)> handler = std::exchange(_closeHandler, nullptr)) handler(true);
}

// Also covers a close that did not come from the button: the joystick is handed back, but a ready
// day is not collected and stays ready.
void DailyRewardedPopUp::OnClosed() {
  isOpen = false;
  HandBack();
  PopupView::OnClosed();
}

void DailyRewardedPopUp::VisitFields(engine::FieldVisitor& v) {
  PopupView::VisitFields(v);
  engine::Field(v, "_dailyPopUpUIElements", _dailyPopUpUIElements);
}

}  // namespace airport
