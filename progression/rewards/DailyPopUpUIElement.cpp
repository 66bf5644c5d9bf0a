/*
 * Draws one day of the calendar and pays it when its button is pressed. SetButton keeps a copy of
 * the day's record and picks the look; OnButtonClick later pays from that copy, so a press on a
 * cell that was never set up does nothing. The click is connected in OnEnable and dropped in
 * OnDisable.
 */
#include "progression/rewards/DailyPopUpUIElement.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/rewards/DailyRewardedBase.h"

namespace airport {

// The record, the active flag and the click connection are left out, so a copy starts inactive and
// needs its own SetButton and OnEnable.
DailyPopUpUIElement::DailyPopUpUIElement(const DailyPopUpUIElement& other)
    : engine::Component(other),
      _dayID(other._dayID),
      _image(other._image),
      _itemQuantityText(other._itemQuantityText),
      _button(other._button),
      _headerImage(other._headerImage),
      _buttonImage(other._buttonImage) {}

void DailyPopUpUIElement::OnEnable() {
  if (engine::Button* button = _button.Get()) _click = button->OnClick.Add(*this, &DailyPopUpUIElement::OnButtonClick);
}

void DailyPopUpUIElement::OnDisable() { _click.Disconnect(); }

void DailyPopUpUIElement::SetSprites(const std::string& header, const std::string& button) {
  // A picture that already shows the wanted sprite is not set again.
  if (engine::Image* image = _headerImage.Get(); image != nullptr && image->Sprite() != header)
    image->SetSprite(header);
  if (engine::Image* image = _buttonImage.Get(); image != nullptr && image->Sprite() != button)
    image->SetSprite(button);
}

void DailyPopUpUIElement::SetButton(std::int32_t day, bool waitTimeExpired, const DailyRewardedDay& record) {
  dailyRewardedSo = record;
  if (engine::Text* text = _itemQuantityText.Get()) text->SetText(record.itemQuantityName);
  if (engine::Image* icon = _image.Get()) icon->SetSprite(record.itemIcon);
  // With day 3 to collect and the wait over, record 2 looks collected, 3 is active and 4 is
  // disabled. Before the wait is over, 3 is disabled too. Once day is 8, all seven records look
  // collected.
  _isDailyButtonActive = record.day == day && waitTimeExpired;
  if (_isDailyButtonActive)
    SetSprites(record.enableHeaderSprite, record.enableButtonSprite);
  else if (record.day < day)
    SetSprites(record.collectedHeaderSprite, record.collectedButtonSprite);
  else
    SetSprites(record.disableHeaderSprite, record.disableButtonSprite);
  if (engine::Button* button = _button.Get()) button->SetInteractable(_isDailyButtonActive);
}

void DailyPopUpUIElement::OnButtonClick() {
  if (!_isDailyButtonActive || !dailyRewardedSo) return;
  if (engine::Button* button = _button.Get()) button->SetInteractable(false);
  // Cleared before the payment, so a second call, from the button or from the popup's closing,
  // returns at the check above and the day is not paid twice.
  _isDailyButtonActive = false;
  SetSprites(dailyRewardedSo->collectedHeaderSprite, dailyRewardedSo->collectedButtonSprite);
  if (DailyRewardedBase* kind = dailyRewardedSo->DailyRewardedBaseRef.Get())
    kind->CollectDailyRewarded(*dailyRewardedSo);
}

void DailyPopUpUIElement::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_dayID", _dayID);
  engine::Field(v, "_image", _image);
  engine::Field(v, "_itemQuantityText", _itemQuantityText);
  engine::Field(v, "_button", _button);
  engine::Field(v, "_headerImage", _headerImage);
  engine::Field(v, "_buttonImage", _buttonImage);
}

}  // namespace airport
