// The daily login calendar on a code-made main scene: the wait of 23.5 hours of local time, the
// ticket day's amount (shown, paid and saved, unchanged by a second build), the week's end and the
// last week's start over, the week keys by the token switch, collecting by closing, the token and
// profit days, the HUD button's one subscription, and the content rule of the weeks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/boost/RewardedProfitBehaviour.h"
#include "characters/tickets/AutoSaveManager.h"
#include "economy/pricing/AirportCostCalculator.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "progression/rewards/DailyPopUpUIElement.h"
#include "progression/rewards/DailyRewardedButtonElement.h"
#include "progression/rewards/DailyRewardedKinds.h"
#include "progression/rewards/DailyRewardedManager.h"
#include "progression/rewards/DailyRewardedPopUp.h"
#include "progression/rewards/RewardedTokenManager.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/support/gamerun/GameRun.h"
#include "ui/navigation/PopupManager.h"

namespace airport {
namespace {

// DateTime ticks are the unit of each time below, so offsets and clock values add up without
// conversion.
constexpr engine::Ticks kHour = 3600 * engine::DateTime::kTicksPerSecond;
/// Local time runs three hours ahead of UTC in these tests.
constexpr engine::Ticks kLocalOffset = 3 * kHour;
// Without a stage of two opened buildings the reference price is the base hire cost over six.
constexpr const char* kCalendarOn =
    R"({"dailyLoginEnabled":true,"rewardedProfitEnabled":true,"employeeBaseHireCost":7404})";
// Differs from kCalendarOn by the token switch alone, so a change in the week that gets built
// comes from that switch.
constexpr const char* kCalendarWithTokens =
    R"({"dailyLoginEnabled":true,"rewardedProfitEnabled":true,"employeeBaseHireCost":7404,"rewardedTokenSystemEnabled":true})";

/// UTC ticks of a local time in March 2026.
engine::Ticks Local(int day, int hour, int minute) {
  // The fields are read as if they were UTC and the offset is then taken off: Local(10, 10, 0) is
  // 07:00 UTC on the 10th. Adding kLocalOffset back gives local ticks, the form the saved
  // collection time has. The result is dereferenced unchecked, so pass a real date of the month.
  return *engine::DateTime::FromFields({2026, 3, day, hour, minute, 0, 0}) - kLocalOffset;
}

// What quantity means depends on the type: for Ticket an amount added to the rounded reference
// price, for Token a count, for Profit the seconds of the boost.
struct DayDef {
  DailyRewardedTypeE type;
  float quantity;
};
// The week of the content, and the token variant's, whose first day pays tokens.
constexpr DayDef kWeek[] = {{DailyRewardedTypeE::Ticket, 100}, {DailyRewardedTypeE::Token, 1},
                            {DailyRewardedTypeE::Ticket, 150}, {DailyRewardedTypeE::Profit, 300},
                            {DailyRewardedTypeE::Ticket, 200}, {DailyRewardedTypeE::Token, 2},
                            {DailyRewardedTypeE::Ticket, 300}};
// Days 2 to 7 of the token variant come from kWeek, so day 1 is the one place where the two
// variants can be told apart.
constexpr DayDef kTokenWeekFirstDay{DailyRewardedTypeE::Token, 5};

/// The main scene's calendar as content builds it, on an install: the popup manager with the
/// calendar's popup and its seven cells, the HUD button (hidden), the joystick, the reference
/// price and the manager with its four kinds and two weeks in both variants; made at `utc`.
class CalendarScene {
 public:
  // The default step 13 lets the calendar open by itself once frames run. A test that passes 5
  // gets the week built but not shown, and opens it by calling Init. The tests declare the install
  // folder before the scene, so it outlives the run that uses it.
  CalendarScene(const test::TempFolder& install, const char* settings, engine::Ticks utc, int tutorialStep = 13)
      : run(install) {
    // Settings, player data and clock come before the first component, so nothing in the scene can
    // start on another test's switches or time.
    EXPECT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, settings));
    run.StartPlayerData();
    QorGm::RemoteSettings().InitializeOffline();
    run.sim().Clock().SetLocalOffset(kLocalOffset);
    run.sim().Clock().SetUtcNow(utc);
    PlayerData::Instance().SetTutorialStep(tutorialStep);
    engine::World& w = run.world();
    popups = &w.CreateGameObject("Popups").AddComponent<PopupManager>();
    engine::GameObject& view = w.CreateGameObject("DailyRewardedPopUp", &popups->GetTransform());
    popup = &view.AddComponent<DailyRewardedPopUp>();
    // The same string serves as content type, as definition name and in PopupShows, so the three
    // must change together.
    popup->ContentType = "DailyRewardedPopUp";
    // Added in day order, because Cell finds a day by its position: day 1 is at index 0.
    for (int day = 1; day <= 7; ++day) popup->_dailyPopUpUIElements.emplace_back(&MakeCell(view, day));
    view.SetActive(false);
    popups->AddDefinition("DailyRewardedPopUp", *popup);

    engine::GameObject& buttonGo = w.CreateGameObject("CalendarButton");
    // Starts hidden, so a test that later finds it active knows the calendar turned it on.
    buttonGo.SetActive(false);
    hudButton = &buttonGo.AddComponent<DailyRewardedButtonElement>();
    hudButton->_button = buttonGo.AddComponent<engine::Button>();
    joystick = &w.CreateGameObject("Joystick").AddComponent<engine::Joystick>();
    w.CreateGameObject("Prices").AddComponent<AirportCostCalculator>();

    engine::GameObject& calendar = w.CreateGameObject("Calendar");
    // Kept inactive while its parts are wired and switched on as the last step, so the manager
    // does not come alive with empty weeks or without its kinds.
    calendar.SetActive(false);
    // The order must follow the enum's values, because the loop below casts the array index to the
    // type: 0 Ticket, 1 Token, 2 Profit, 3 Ginger. With two entries swapped, a day would be paid
    // by the wrong component.
    DailyRewardedBase* kinds[] = {
        &calendar.AddComponent<DailyRewardedTicket>(), &calendar.AddComponent<DailyRewardedToken>(),
        &calendar.AddComponent<DailyRewardedProfit>(), &calendar.AddComponent<DailyRewardedGinger>()};
    manager = &calendar.AddComponent<DailyRewardedManager>();
    for (int type = 0; type < 4; ++type)
      manager->_dailyRewardedBaseDict.Set(static_cast<DailyRewardedTypeE>(type), engine::Handle(kinds[type]));
    manager->_joystick = *joystick;
    // Must agree with the loop below. The content rule expects both variants of weeks 1 and 2, and
    // reports a key for week 3 as one that is not read.
    manager->_totalWeekNumber = 2;
    for (int week = 1; week <= 2; ++week) {
      // MakeWeek creates new records on each call, so the four weeks share none and a change to
      // one cannot show up in another.
      manager->dailyRewardedWeeks.Set(DailyRewardedManager::WeekKey(week, false), MakeWeek(w, false));
      manager->dailyRewardedWeeks.Set(DailyRewardedManager::WeekKey(week, true), MakeWeek(w, true));
    }
    calendar.SetActive(true);
  }

  static PlayerData& Data() { return PlayerData::Instance(); }
  // Moves the clock without running a frame. Code that reads the time directly sees the jump at
  // once; anything driven by frames needs a Settle afterwards.
  void At(engine::Ticks utc) { run.sim().Clock().SetUtcNow(utc); }
  /// Lets the start, the delayed opening and the popup's animation run.
  void Settle(double seconds = 5) { run.RunFor(seconds); }
  [[nodiscard]] bool PopupShows() const { return popups->ActiveContentType() == "DailyRewardedPopUp"; }
  // The day counts from 1 to 7 and is not checked. Day 0 would turn into a huge index through the
  // cast.
  [[nodiscard]] DailyPopUpUIElement& Cell(int day) const {
    return *popup->_dailyPopUpUIElements[static_cast<std::size_t>(day - 1)].Get();
  }
  /// Opens the calendar from the HUD button and lets it open.
  void OpenFromButton() {
    // Calls the element's method instead of clicking its Button, so it works whether or not the
    // button is interactable.
    hudButton->OpenDailyRewardedPopUp();
    Settle(1);
  }
  void CloseThroughButton() {
    // Closing is not neutral: a day that is ready and not yet collected is paid here. Tests that
    // compare balances must read them on the right side of this call.
    popup->CloseButtonClicked();
    Settle(1);
  }
  /// The days collected so far and the time of the last.
  void SetCollected(int nextDay, engine::Ticks localTicks, int week = 1) {
    // The saved number is the next day to collect, one more than the last one taken: after day 1
    // it is 2, and 8 means the week is complete. The ticks must already be local, so callers add
    // kLocalOffset to Local(). Call it before the first Settle, so the start finds these values.
    Data().SetDailyRewardedLastCollectedDay(nextDay);
    Data().SetDailyRewardedCollectedDateTime(Date{localTicks, DateKind::Local});
    Data().SetDailyRewardedWeekNumber(week);
  }

  // Declared first, so it is destroyed last. The pointers below own nothing; they refer to objects
  // created in this run's world.
  test::GameRun run;
  PopupManager* popups = nullptr;
  DailyRewardedPopUp* popup = nullptr;
  DailyRewardedButtonElement* hudButton = nullptr;
  engine::Joystick* joystick = nullptr;
  DailyRewardedManager* manager = nullptr;

 private:
  // The cell's parts hang below the popup's view, so they are hidden and shown together with it.
  DailyPopUpUIElement& MakeCell(engine::GameObject& view, int day) {
    engine::World& w = run.world();
    engine::GameObject& go = w.CreateGameObject("Day" + std::to_string(day), &view.GetTransform());
    auto& cell = go.AddComponent<DailyPopUpUIElement>();
    cell._dayID = day;
    cell._image = w.CreateGameObject("Icon", &go.GetTransform()).AddComponent<engine::Image>();
    cell._itemQuantityText = w.CreateGameObject("Amount", &go.GetTransform()).AddComponent<engine::Text>();
    cell._headerImage = w.CreateGameObject("Header", &go.GetTransform()).AddComponent<engine::Image>();
    engine::GameObject& button = w.CreateGameObject("Button", &go.GetTransform());
    cell._buttonImage = button.AddComponent<engine::Image>();
    cell._button = button.AddComponent<engine::Button>();
    return cell;
  }
  DailyRewardedDays MakeWeek(engine::World& w, bool tokenVariant) {
    DailyRewardedDays days;
    for (int day = 1; day <= 7; ++day) {
      // Days count from 1 and the array from 0: day 3 without tokens reads kWeek[2], a Ticket of
      // 150. Both branches name constants with static storage, so the reference stays valid.
      const DayDef& def = tokenVariant && day == 1 ? kTokenWeekFirstDay : kWeek[day - 1];
      auto& record = w.CreateGameObject("Day").AddComponent<DailyRewardedSO>();
      record.day = day;
      record.dailyTypeE = def.type;
      record.quantity = def.quantity;
      // The cast drops the decimals, so 100.0 becomes "100". A ticket day does not show this text
      // but its computed amount, as the ticket test checks with "1.300".
      record.itemQuantityName = std::to_string(static_cast<int>(def.quantity));
      // Three different names, so a test can tell a cell's state from the sprite on its button.
      record.enableButtonSprite = "enable";
      record.disableButtonSprite = "disable";
      record.collectedButtonSprite = "collected";
      days.Set(day, engine::Handle(&record));
    }
    return days;
  }
};

// The click comes a few seconds of play after 10:00, so the wait ends slightly after 09:30 the
// next day. Testing one minute to each side keeps those seconds from deciding the result.
TEST(DailyRewardedTest, ADayIsReadyOnlyOnceMoreThan23AndAHalfHoursOfLocalTimeHavePassed) {
  struct Case {
    engine::Ticks next;
    bool ready;
    const char* what;
  };
  const Case cases[] = {
      {Local(11, 9, 29), false, "09:29 the next day: 23 h 29 min after 10:00"},
      {Local(11, 9, 31), true, "09:31 the next day: 23 h 31 min after 10:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, so no collection saved by the first case reaches the second.
    test::TempFolder install;
    CalendarScene scene(install, kCalendarOn, Local(10, 10, 0));
    scene.Settle();
    ASSERT_TRUE(scene.PopupShows()) << "a new calendar's first day is ready: it opens by itself";
    ASSERT_TRUE(scene.Cell(1).IsDailyButtonActive());
    ASSERT_TRUE(scene.Cell(1)._button->Click());
    // Collected a few seconds of play after 10:00, saved in local time.
    EXPECT_NEAR(static_cast<double>(CalendarScene::Data().DailyRewardedCollectedDateTime().ticks -
                                    (Local(10, 10, 0) + kLocalOffset)),
                0.0, 10.0 * engine::DateTime::kTicksPerSecond);
    EXPECT_EQ(CalendarScene::Data().DailyRewardedLastCollectedDay(), 2);
    // Day 1 is already paid and day 2 has only begun its wait, so this close collects nothing.
    scene.CloseThroughButton();

    scene.At(c.next);
    EXPECT_EQ(scene.manager->DailyWaitTimeExpired(), c.ready);
    scene.OpenFromButton();
    ASSERT_TRUE(scene.PopupShows()) << "the HUD button opens it either way";
    EXPECT_EQ(scene.Cell(2).IsDailyButtonActive(), c.ready);
    EXPECT_EQ(scene.Cell(2)._button->IsInteractable(), c.ready);
    EXPECT_EQ(scene.Cell(1)._buttonImage->Sprite(), "collected");
    EXPECT_EQ(scene.Cell(3)._buttonImage->Sprite(), "disable");
    // Read after opening and just before closing, so the differences below come from the close
    // alone. Day 2 is a Token day, so the ticket balance must stay the same in both cases.
    const std::int32_t balance = AutoSaveManager::CollectedTicketAmount();
    const std::int32_t tokens = RewardedTokenManager::Amount();
    scene.CloseThroughButton();
    EXPECT_EQ(RewardedTokenManager::Amount(), tokens + (c.ready ? 1 : 0))
        << "closing collects the ready day (a token), and pays nothing before";
    EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), balance);
    EXPECT_EQ(CalendarScene::Data().DailyRewardedLastCollectedDay(), c.ready ? 3 : 2);
  }
}

// The reference is 7404 / 6 = 1234, rounded to 1200 before the quantity is added: day 1 gives 1200
// + 100 = 1300 and day 3 gives 1200 + 150 = 1350. Rounding to hundreds after the sum could not
// give 1350.
TEST(DailyRewardedTest, ATicketDayShowsPaysAndSavesTheRoundedReferencePlusItsQuantityAndABuildAgainKeepsIt) {
  test::TempFolder install;
  CalendarScene scene(install, kCalendarOn, Local(10, 10, 0), /*tutorialStep=*/5);
  scene.Settle();
  ASSERT_EQ(AirportCostCalculator::Instance()->GetCalculatedAirportUpdateCost(), 1234);
  EXPECT_FALSE(scene.manager->IsDailyActive()) << "before the tutorial's step the week is built, not shown";
  EXPECT_FALSE(scene.PopupShows());
  ASSERT_FALSE(scene.manager->DailyRewardedSOList().empty());
  EXPECT_EQ(scene.manager->DailyRewardedSOList().front().quantity, 1300.0f);
  // If the build started from its own earlier result, this would give 1200 + 1300 = 2500.
  scene.manager->CreateNewDaysUsingSoData(false);
  EXPECT_EQ(scene.manager->DailyRewardedSOList().front().quantity, 1300.0f)
      << "a second build of the week computes from the record's own quantity again";

  scene.manager->Init();  // the first gate's step
  scene.Settle();
  ASSERT_TRUE(scene.PopupShows());
  EXPECT_EQ(scene.Cell(1)._itemQuantityText->GetText(), "1.300");
  const std::int32_t balance = AutoSaveManager::CollectedTicketAmount();
  ASSERT_TRUE(scene.Cell(1)._button->Click());
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), balance + 1300);
  EXPECT_EQ(CalendarScene::Data().GetCollectedTicketAmount(), balance + 1300) << "saved at once";
  float saved = 0;
  ASSERT_TRUE(CalendarScene::Data().DailyRewardedDayDataList()->TryGetValue(1, saved));
  EXPECT_EQ(saved, 1300.0f);
  EXPECT_FALSE(scene.Cell(1)._button->Click()) << "paid once";
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), balance + 1300);
  scene.CloseThroughButton();

  scene.manager->CreateNewDaysUsingSoData(false);
  scene.manager->CreateNewDaysUsingSoData(false);
  scene.OpenFromButton();
  EXPECT_EQ(scene.Cell(1)._itemQuantityText->GetText(), "1.300") << "the week shows the amount saved for the day";
  // The list counts from 0, so index 2 is day 3. That day has not been collected, so its amount is
  // still computed from the reference price.
  EXPECT_EQ(scene.manager->DailyRewardedSOList()[2].quantity, 1350.0f) << "day 3: 1200 + 150";
}

// The saved next day 8 says seven days are done, and 26 hours have passed since the last
// collection, so the wait is over as well. Step 5 holds the popup back until Init, which makes the
// change of week happen at a known point.
TEST(DailyRewardedTest, AfterTheSeventhDayTheNextOpeningStartsTheNextWeekAndTheLastWeekStartsOver) {
  struct Case {
    int week;
    int weekAfter;
    int allWeeksCompleted;
    const char* what;
  };
  const Case cases[] = {
      {1, 2, 0, "week 1 of 2: week 2 follows"},
      {2, 2, 1, "the last week: it starts over at its day 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder install;
    CalendarScene scene(install, kCalendarOn, Local(11, 12, 0), /*tutorialStep=*/5);
    scene.SetCollected(8, Local(10, 10, 0) + kLocalOffset, c.week);
    // Filled with a value other than zero, so the 0 read for day 7 later proves that the change of
    // week reset the amounts.
    for (int day = 1; day <= 7; ++day) CalendarScene::Data().DailyRewardedDayDataList()->Set(day, 500.0f);
    int completed = 0;
    int completedWeek = 0;
    int all = 0;
    // Added before the opening, because the event is raised during it and a later handler would
    // miss it.
    DailyRewardedManager::DailyRewardedCompletedWeekPropagation.Add(scene.run.world().CurrentOwner(),
                                                                    [&](std::int32_t week) {
                                                                      ++completed;
                                                                      completedWeek = week;
                                                                    });
    DailyRewardedManager::DailyRewardedCompletedAllWeekPropagation.Add(scene.run.world().CurrentOwner(),
                                                                       [&] { ++all; });
    scene.Settle();
    scene.manager->Init();
    scene.Settle(10);  // the opening starts the week, whose build opens it 3.5 s later
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(completedWeek, c.weekAfter - 1);
    EXPECT_EQ(all, c.allWeeksCompleted);
    EXPECT_EQ(CalendarScene::Data().DailyRewardedWeekNumber(), c.weekAfter);
    EXPECT_EQ(CalendarScene::Data().DailyRewardedLastCollectedDay(), 1);
    float saved = -1;
    ASSERT_TRUE(CalendarScene::Data().DailyRewardedDayDataList()->TryGetValue(7, saved));
    EXPECT_EQ(saved, 0.0f) << "the new week's amounts start empty";
    EXPECT_EQ(CalendarScene::Data().DailyRewardedCollectedDateTime().ticks, Local(10, 10, 0) + kLocalOffset)
        << "the collection time stays: day 1 is ready at once";
    ASSERT_TRUE(scene.PopupShows()) << "the new week opens";
    EXPECT_TRUE(scene.Cell(1).IsDailyButtonActive());
    EXPECT_EQ(scene.Cell(1)._itemQuantityText->GetText(), "1.300");
  }
}

TEST(DailyRewardedTest, TheTokenSwitchChoosesTheWeekVariantByItsKey) {
  // The keys are written out in full because the weeks are stored under exactly these strings. A
  // change in WeekKey alone would leave existing weeks unfound.
  EXPECT_EQ(DailyRewardedManager::WeekKey(1, false), "1-WeekWithoutVideoCoupon");
  EXPECT_EQ(DailyRewardedManager::WeekKey(2, true), "2-WeekWithVideoCoupon");
  struct Case {
    const char* settings;
    DailyRewardedTypeE firstDay;
    const char* what;
  };
  const Case cases[] = {
      {kCalendarOn, DailyRewardedTypeE::Ticket, "tokens off: 2-WeekWithoutVideoCoupon"},
      {kCalendarWithTokens, DailyRewardedTypeE::Token, "tokens on: 2-WeekWithVideoCoupon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder install;
    CalendarScene scene(install, c.settings, Local(10, 10, 0));
    // Week 2 with day 1 next and the last collection nine days ago, so the wait plays no part and
    // the first record's type shows which variant was built.
    scene.SetCollected(1, Local(1, 10, 0) + kLocalOffset, 2);
    scene.Settle();
    ASSERT_FALSE(scene.manager->DailyRewardedSOList().empty());
    EXPECT_EQ(scene.manager->DailyRewardedSOList().front().dailyTypeE, c.firstDay);
  }
}

// Each case jumps straight to its day by saving it as the next one, 26 hours after the last
// collection. The token count starts at zero on a new install, so the amount afterwards is exactly
// what the day paid.
TEST(DailyRewardedTest, TokenAndProfitDaysPayTheirKind) {
  struct Case {
    int day;
    int tokens;
    float boostSeconds;
    const char* what;
  };
  const Case cases[] = {
      {2, 1, 0, "day 2: a token"},
      {4, 0, 300, "day 4: a boost of 300 s"},
      {6, 2, 0, "day 6: two tokens"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder install;
    CalendarScene scene(install, kCalendarOn, Local(11, 12, 0));
    scene.SetCollected(c.day, Local(10, 10, 0) + kLocalOffset);
    float boost = 0;
    // The boost is observed through its event. On a Token day the handler must not run with a
    // duration, and the value stays 0.
    RewardedProfitBehaviour::RewardedProfitActivatedFromDailyRewardedPropagation.Add(
        scene.run.world().CurrentOwner(), [&boost](float seconds) { boost = seconds; });
    scene.Settle();
    ASSERT_TRUE(scene.PopupShows());
    const std::int32_t balance = AutoSaveManager::CollectedTicketAmount();
    ASSERT_TRUE(scene.Cell(c.day)._button->Click());
    EXPECT_EQ(RewardedTokenManager::Amount(), c.tokens);
    EXPECT_EQ(boost, c.boostSeconds);
    EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), balance);
    EXPECT_EQ(CalendarScene::Data().DailyRewardedLastCollectedDay(), c.day + 1);
  }
}

TEST(DailyRewardedTest, ThePopupHoldsTheJoystickAndTheHudButtonListensForClosesOnce) {
  test::TempFolder install;
  CalendarScene scene(install, kCalendarOn, Local(10, 10, 0));
  scene.Settle();
  ASSERT_TRUE(scene.PopupShows());
  EXPECT_FALSE(scene.joystick->IsEnabled()) << "the joystick rests while the calendar shows";
  EXPECT_TRUE(scene.hudButton->GetGameObject().ActiveSelf()) << "the active calendar shows its button";
  scene.CloseThroughButton();
  EXPECT_TRUE(scene.joystick->IsEnabled());
  // Counted before the first press, since the popup opened by itself until now. The first press
  // may add one handler and the next two none, so the expected count is one more, not three.
  const std::size_t before = scene.popups->Closed.SubscriberCount();
  for (int press = 0; press < 3; ++press) {
    scene.OpenFromButton();
    EXPECT_FALSE(scene.hudButton->_button->IsInteractable()) << "greyed while the calendar shows";
    scene.CloseThroughButton();
    EXPECT_TRUE(scene.hudButton->_button->IsInteractable()) << "pressable again once a popup closed";
  }
  EXPECT_EQ(scene.popups->Closed.SubscriberCount(), before + 1) << "one handler, however often it is pressed";
}

TEST(DailyRewardedTest, TheContentRuleFindsMissingWeeksDaysKindsAndTheTimeCheat) {
  const struct {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything; they reach
    // the calendar through their parameter.
    void (*breakIt)(DailyRewardedManager&);
    const char* problem;  ///< null: the calendar passes
  } cases[] = {
      {"complete", [](DailyRewardedManager&) {}, nullptr},
      {"a week missing", [](DailyRewardedManager& m) { m.dailyRewardedWeeks.Remove("2-WeekWithVideoCoupon"); },
       "no week '2-WeekWithVideoCoupon'"},
      {"a day missing",
       [](DailyRewardedManager& m) {
         // Edits a copy of the week and stores it back under the same key, so the other three
         // weeks keep their day 7.
         DailyRewardedDays days = m.dailyRewardedWeeks["1-WeekWithoutVideoCoupon"];
         days.Remove(7);
         m.dailyRewardedWeeks.Set("1-WeekWithoutVideoCoupon", days);
       },
       "'1-WeekWithoutVideoCoupon' has no record for day 7"},
      {"a key of another form",
       [](DailyRewardedManager& m) {
         m.dailyRewardedWeeks.Set("3-WeekWithVideoCoupon", m.dailyRewardedWeeks["1-WeekWithVideoCoupon"]);
       },
       "the week key '3-WeekWithVideoCoupon' is not one the calendar reads"},
      {"a kind no day uses without its component",
       [](DailyRewardedManager& m) { m._dailyRewardedBaseDict.Remove(DailyRewardedTypeE::Ginger); }, nullptr},
      {"a used kind without its component",
       [](DailyRewardedManager& m) { m._dailyRewardedBaseDict.Remove(DailyRewardedTypeE::Profit); },
       "no component pays the kind 2 of '1-WeekWithVideoCoupon' day 4"},
      {"the time cheat set", [](DailyRewardedManager& m) { m._dailyRewardedTimeCheat = true; },
       "_dailyRewardedTimeCheat is set"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder install;
    CalendarScene scene(install, kCalendarOn, Local(10, 10, 0));
    // The calendar is changed after the scene is complete and before a frame has run, so the rule
    // judges the content alone and not a calendar in play.
    c.breakIt(*scene.manager);
    std::vector<std::string> problems;
    engine::GameObject* roots[] = {&scene.manager->GetGameObject()};
    engine::ContentCheck check("Scenes/Test.json", roots,
                               [&](engine::ContentProblem p) { problems.push_back(p.detail); });
    scene.manager->CheckContent(check);
    if (c.problem == nullptr) {
      // The message is evaluated only when the expectation fails, so front() is not called on an
      // empty list.
      EXPECT_TRUE(problems.empty()) << problems.front();
    } else {
      ASSERT_FALSE(problems.empty());
      // Only the first problem is compared, which ties the test to the order of the checks.
      // Removing Profit affects day 4 in all four weeks, and the expected text names the token
      // variant of week 1.
      EXPECT_EQ(problems.front(), c.problem);
    }
  }
}

}  // namespace
}  // namespace airport
