// The daily free ticket: the button comes back at the first start more than 23 hours (UTC) after
// its collection, pays the remote amount once, and the switch off leaves everything as it was.
#include <gtest/gtest.h>

#include <string>

#include "characters/tickets/AutoSaveManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "progression/rewards/DailyTicketButtonElement.h"
#include "progression/rewards/DailyTicketManager.h"
#include "progression/rewards/RewardedTokenManager.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"
#include "tests/support/gamerun/GameRun.h"
#include "ui/hud/StorePopUpButtonElement.h"

namespace airport {
namespace {

constexpr const char* kDailyOn = R"({"dailyTicketEnabled":true})";

engine::Ticks Utc(int day, int hour, int minute) {
  return *engine::DateTime::FromFields({2026, 3, day, hour, minute, 0, 0});
}

/// One start of the game on an install: the saved progress and remote settings, then the store
/// button with its badge, the daily ticket button (inactive, as the content leaves it) and the
/// manager, made at the UTC time given.
class DailyTicketStart {
 public:
  DailyTicketStart(const test::TempFolder& install, const char* settings, engine::Ticks now, bool badgeOn = false)
      : run(install) {
    EXPECT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, settings));
    run.StartPlayerData();
    QorGm::RemoteSettings().InitializeOffline();
    run.sim().Clock().SetUtcNow(now);
    engine::World& w = run.world();
    engine::GameObject& storeGo = w.CreateGameObject("StoreButton");
    badge = &w.CreateGameObject("Badge");
    badge->GetTransform().SetParent(&storeGo.GetTransform());
    badge->SetActive(badgeOn);
    store = &storeGo.AddComponent<StorePopUpButtonElement>();
    store->_dailyTicketNotificationImgGO = badge;

    buttonGo = &w.CreateGameObject("DailyTicketButton");
    buttonGo->SetActive(false);
    buttonGo->AddComponent<engine::Button>();
    button = &buttonGo->AddComponent<DailyTicketButtonElement>();
    label = &w.CreateGameObject("Label").AddComponent<engine::Text>();
    button->_ticketAmountTMP = label;

    manager = &w.CreateGameObject("DailyTicket").AddComponent<DailyTicketManager>();
  }

  /// Saves the progress as a pause would, so the next start on the install reads it.
  static void Save() { EXPECT_TRUE(PlayerStats::SaveDirtyStats()); }
  static PlayerData& Data() { return PlayerData::Instance(); }

  test::GameRun run;
  engine::GameObject* badge = nullptr;
  StorePopUpButtonElement* store = nullptr;
  engine::GameObject* buttonGo = nullptr;
  DailyTicketButtonElement* button = nullptr;
  engine::Text* label = nullptr;
  DailyTicketManager* manager = nullptr;
};

TEST(DailyTicketManagerTest, TheButtonComesBackAtTheFirstStartMoreThan23HoursAfterTheCollection) {
  struct Case {
    engine::Ticks nextStart;
    bool shown;
    const char* what;
  };
  const Case cases[] = {
      {Utc(11, 8, 59), false, "08:59 the next day: 22 h 59 min after 10:00"},
      {Utc(11, 9, 1), true, "09:01 the next day: 23 h 1 min after 10:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder install;
    {
      DailyTicketStart first(install, kDailyOn, Utc(10, 10, 0));
      ASSERT_TRUE(first.buttonGo->ActiveSelf()) << "never collected: the button shows";
      EXPECT_EQ(first.label->GetText(), "+100");
      EXPECT_TRUE(first.store->IsNotificationShown());
      first.button->OnClicked();
      EXPECT_FALSE(first.buttonGo->ActiveSelf());
      EXPECT_FALSE(first.store->IsNotificationShown()) << "the store button hears the collection";
      EXPECT_EQ(DailyTicketStart::Data().DailyFreeTicketCollectedDateTime().ticks, Utc(10, 10, 0));
      DailyTicketStart::Save();
    }
    DailyTicketStart next(install, kDailyOn, c.nextStart);
    EXPECT_EQ(next.buttonGo->ActiveSelf(), c.shown);
    EXPECT_EQ(next.store->IsNotificationShown(), c.shown);
    EXPECT_EQ(DailyTicketStart::Data().DailyFreeTicketCollected(), !c.shown);
  }
}

TEST(DailyTicketManagerTest, ACollectionPaysTheRemoteAmountOnceAndSavesTheBalance) {
  test::TempFolder install;
  DailyTicketStart start(install, kDailyOn, Utc(10, 10, 0));
  int collected = 0;
  DailyTicketButtonElement::DailyTicketsCollected.Add(start.run.world().CurrentOwner(), [&collected] { ++collected; });
  const std::int32_t before = AutoSaveManager::CollectedTicketAmount();
  ASSERT_TRUE(start.buttonGo->GetComponent<engine::Button>()->Click());
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), before + 100);
  EXPECT_EQ(DailyTicketStart::Data().GetCollectedTicketAmount(), before + 100) << "saved at once";
  EXPECT_TRUE(DailyTicketStart::Data().DailyFreeTicketCollected());
  EXPECT_EQ(collected, 1);

  start.button->OnClicked();  // a second press (the button is hidden; a stray call)
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), before + 100) << "collected today: nothing";
  EXPECT_EQ(collected, 1);
}

TEST(DailyTicketManagerTest, WithTheSwitchOffNothingIsTouched) {
  test::TempFolder install;
  {
    DailyTicketStart first(install, kDailyOn, Utc(10, 10, 0));
    first.button->OnClicked();
    DailyTicketStart::Save();
  }
  // Days later, with the switch at its default (off) and the badge left on by the content.
  DailyTicketStart off(install, "{}", Utc(20, 10, 0), /*badgeOn=*/true);
  EXPECT_EQ(off.manager->DailyTicketButton(), nullptr) << "it looks for nothing";
  EXPECT_FALSE(off.buttonGo->ActiveSelf());
  EXPECT_EQ(off.label->GetText(), "");
  EXPECT_TRUE(off.badge->ActiveSelf()) << "the badge stays as the content left it";
  EXPECT_TRUE(DailyTicketStart::Data().DailyFreeTicketCollected()) << "the saved flag is never cleared";
}

/// The main scene as the game loads it: the button waits in the store popup and the badge on the
/// HUD's store button.
TEST(DailyTicketManagerTest, OnTheFirstAirportTheStorePopupHoldsTheButtonAndTheStoreButtonItsBadge) {
  test::TempFolder install;
  test::LevelRun run(install);
  ASSERT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, kDailyOn));
  run.Boot();
  ASSERT_TRUE(run.RunUntilLevelInPlay(10.0));
  DailyTicketButtonElement* button = run.world().FindObjectOfType<DailyTicketButtonElement>(true);
  StorePopUpButtonElement* store = run.world().FindObjectOfType<StorePopUpButtonElement>(true);
  ASSERT_NE(button, nullptr);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(button->GetTransform().Parent()->GetGameObject().Name(), "StorePopup");
  EXPECT_TRUE(button->GetGameObject().ActiveSelf());
  ASSERT_NE(button->_ticketAmountTMP.Get(), nullptr);
  EXPECT_EQ(button->_ticketAmountTMP.Get()->GetText(), "+100");
  EXPECT_TRUE(store->IsNotificationShown());
  run.RunFor(1.0);  // the HUD opens with the level
  ASSERT_TRUE(store->GetGameObject().ActiveInHierarchy());
  button->OnClicked();
  EXPECT_FALSE(store->IsNotificationShown());
  EXPECT_FALSE(button->GetGameObject().ActiveSelf());
}

TEST(RewardedTokenManagerTest, SpendingStopsAtZero) {
  test::TempFolder install;
  test::GameRun run(install);
  run.StartPlayerData();
  ASSERT_EQ(RewardedTokenManager::Amount(), 0);
  RewardedTokenManager::SpendTicket(1);
  EXPECT_EQ(RewardedTokenManager::Amount(), 0);
  RewardedTokenManager::GainTicket(2);
  RewardedTokenManager::SpendTicket(1);
  EXPECT_EQ(RewardedTokenManager::Amount(), 1);
}

}  // namespace
}  // namespace airport
