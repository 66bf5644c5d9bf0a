// One day of a calendar week as content gives it, and the week's own copy of it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "progression/rewards/DailyRewardedTypeE.h"

namespace airport {

class DailyRewardedBase;

/// A data record (Data/Calendar/...): the day's kind and quantity (tickets, tokens or boost
/// seconds; a ticket day adds the rounded reference price), its text and pictures. Records are
/// shared by every week that lists them and never changed by the game.
class DailyRewardedSO final : public engine::Component {
  ENGINE_COMPONENT(DailyRewardedSO, "DailyRewardedSO")

 public:
  DailyRewardedSO() = default;
  DailyRewardedSO(const DailyRewardedSO& other) = default;

  void VisitFields(engine::FieldVisitor& v) override;

  DailyRewardedTypeE dailyTypeE = DailyRewardedTypeE::Ticket;
  float quantity = 0;
  std::string itemQuantityName;
  /// 1 .. 7.
  std::int32_t day = 1;
  std::string itemIcon;
  std::string enableHeaderSprite;
  std::string disableHeaderSprite;
  std::string collectedHeaderSprite;
  std::string enableButtonSprite;
  std::string disableButtonSprite;
  std::string collectedButtonSprite;
};

/// The current week's copy of a day record, made when the week is built: the kind that pays it
/// and, for a ticket day, the amount it shows and pays.
struct DailyRewardedDay {
  /// Copies the record's values; no kind is bound yet.
  [[nodiscard]] static DailyRewardedDay From(const DailyRewardedSO& record);

  engine::Handle<DailyRewardedBase> DailyRewardedBaseRef;
  DailyRewardedTypeE dailyTypeE = DailyRewardedTypeE::Ticket;
  float quantity = 0;
  std::string itemQuantityName;
  std::int32_t day = 1;
  std::string itemIcon;
  std::string enableHeaderSprite;
  std::string disableHeaderSprite;
  std::string collectedHeaderSprite;
  std::string enableButtonSprite;
  std::string disableButtonSprite;
  std::string collectedButtonSprite;
};

}  // namespace airport
