/*
 * Pays the daily free tickets on a click and records the collection in the player's data. The flag
 * stops a second payment, and the stored time lets DailyTicketManager decide when to clear that
 * flag. The handler is attached only between enabling and disabling.
 */
#include "progression/rewards/DailyTicketButtonElement.h"

#include <string>

#include "characters/tickets/AutoSaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"

namespace airport {

void DailyTicketButtonElement::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_ticketAmountTMP", _ticketAmountTMP);
}

void DailyTicketButtonElement::OnEnable() {
  if (engine::Button* button = GetGameObject().GetComponent<engine::Button>())
    button->OnClick.Add(*this, &DailyTicketButtonElement::OnClicked);
}

void DailyTicketButtonElement::OnDisable() {
  if (engine::Button* button = GetGameObject().GetComponent<engine::Button>())
    button->OnClick.Remove(*this, &DailyTicketButtonElement::OnClicked);
}

void DailyTicketButtonElement::InitializeText() {
  if (engine::Text* label = _ticketAmountTMP.Get())
    label->SetText("+" + std::to_string(GameConfig::DailyTicketAmount().Value()));
}

void DailyTicketButtonElement::OnClicked() {
  PlayerData& data = PlayerData::Instance();
  // The flag is tested before anything is paid, so a repeated click adds no tickets and doesn't
  // move the stored time.
  if (data.DailyFreeTicketCollected()) return;
  AutoSaveManager::GainAndSave(GameConfig::DailyTicketAmount());
  data.SetDailyFreeTicketCollected(true);
  GetGameObject().SetActive(false);
  data.SetDailyFreeTicketCollectedDateTime(Date{GetWorld().Clock().UtcNow(), DateKind::Utc});
  // Raised last, so listeners already find the flag and the time set.
  DailyTicketsCollected.Raise();
}

}  // namespace airport
