/*
 * Binds a calendar day record to its content keys and copies it into the plain struct that a week
 * keeps for itself. A new value of a day has to be added to the record, to the struct and to both
 * functions below, or it is lost on the way.
 */
#include "progression/rewards/DailyRewardedSO.h"

#include "engine/core/FieldVisitor.h"
#include "progression/rewards/DailyRewardedBase.h"

namespace airport {

// The strings are the names the content uses, so renaming one cuts existing records off from their
// member.
void DailyRewardedSO::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "dailyTypeE", dailyTypeE);
  engine::Field(v, "quantity", quantity);
  engine::Field(v, "itemQuantityName", itemQuantityName);
  engine::Field(v, "day", day);
  engine::Field(v, "itemIcon", itemIcon);
  engine::Field(v, "enableHeaderSprite", enableHeaderSprite);
  engine::Field(v, "disableHeaderSprite", disableHeaderSprite);
  engine::Field(v, "collectedHeaderSprite", collectedHeaderSprite);
  engine::Field(v, "enableButtonSprite", enableButtonSprite);
  engine::Field(v, "disableButtonSprite", disableButtonSprite);
  engine::Field(v, "collectedButtonSprite", collectedButtonSprite);
}

// DailyRewardedBaseRef stays empty here, so the copy can't pay anything until a kind is bound to
// it.
DailyRewardedDay DailyRewardedDay::From(const DailyRewardedSO& record) {
  DailyRewardedDay copy;
  copy.dailyTypeE = record.dailyTypeE;
  copy.quantity = record.quantity;
  copy.itemQuantityName = record.itemQuantityName;
  copy.day = record.day;
  copy.itemIcon = record.itemIcon;
  copy.enableHeaderSprite = record.enableHeaderSprite;
  copy.disableHeaderSprite = record.disableHeaderSprite;
  copy.collectedHeaderSprite = record.collectedHeaderSprite;
  copy.enableButtonSprite = record.enableButtonSprite;
  copy.disableButtonSprite = record.disableButtonSprite;
  copy.collectedButtonSprite = record.collectedButtonSprite;
  return copy;
}

}  // namespace airport
