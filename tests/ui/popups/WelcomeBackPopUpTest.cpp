// The welcome-back popup on the game's content: its rows' amounts, completion, collects and
// countdown on the wall clock, the HUD button, the way to another airport, and a collection kept
// over a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>

#include "airport/game/InGameController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/CollectibleManager.h"
#include "economy/records/AirportDataRecorder.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/helpers/KiloFormatter.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "services/ads/QorAdController.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"
#include "ui/hud/InGamePanel.h"
#include "ui/hud/WelcomeBackPopUpButtonElement.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/PopupManager.h"
#include "ui/popups/WelcomeBackPopUp.h"
#include "ui/popups/WelcomeBackPopUpAirport.h"

namespace airport {
namespace {

using test::LevelRun;

// These tests drive the welcome-back popup inside a running game and read its rows directly.
// IncomeRun boots a simulated game on an install folder with the income setting cached, and its
// static helpers find the popup, a row by airport code and the HUD button through the game's
// singletons. SetBuildings rewrites an airport's building records before the popup opens, so the
// rows are checked against known counts. Time moves in two ways: running the simulation, or
// jumping the wall clock. Two runs on one folder act as a restart, because saved data passes from
// the first to the second through it.
constexpr const char* kIncomeOn = R"({"newAirportsEnabled":true})";
// Clock values are in ticks, so a span is written as seconds times this: 3 * 3600 * kSecond is
// three hours.
constexpr engine::Ticks kSecond = engine::DateTime::kTicksPerSecond;

// A null pointer counts as not shown, so a false answer covers both a hidden part and an absent
// one. The first test below checks the row's parts for null.
bool Shown(const engine::Button* b) { return b != nullptr && b->GetGameObject().ActiveSelf(); }
bool Shown(const engine::GameObject* go) { return go != nullptr && go->ActiveSelf(); }

/// The airport `code`'s three stages with `opened` of `total` buildings each (replacing its records).
void SetBuildings(const char* code, int checkIn, int security, int gate, int total) {
  // Records carry the airport's id rather than its code, so the code is translated once and used
  // for both removal and insertion.
  const std::string id(AirportDataRecorder::AirportIdOfCode(code));
  const auto records = PlayerData::Instance().AirportMetadata();
  // Walks from the end because RemoveAt shifts later entries down; a forward walk would skip the
  // record after a removed one.
  for (int i = records->Count() - 1; i >= 0; --i)
    if ((*records)[i].airportId == id) records->RemoveAt(i);
  // The first number of each pair indexes _stageMap: 0 check-in, 1 security, 2 gate. `total` goes
  // to each stage separately, so a total of 4 gives the airport 12 buildings.
  for (const auto& [stage, opened] : {std::pair{0, checkIn}, {1, security}, {2, gate}})
    records->Add(AirportMetadata{id, std::string(AirportDataRecorder::_stageMap[static_cast<std::size_t>(stage)].id),
                                 total, opened});
}

/// A start of the game on `install` with the airport income switched on from the cached settings,
/// `away` after the simulated clock's start.
class IncomeRun {
 public:
  // The order matters: the clock is moved before the game starts, so the start already sees the
  // time away, and the settings string is written before the Boot scene loads. The checks are
  // EXPECT because gtest's ASSERT macros return from the function and cannot be used in a
  // constructor. The last second of running gives a popup that opens by itself time to appear,
  // which the restart tests read straight after construction.
  explicit IncomeRun(const test::TempFolder& install, const char* settings = kIncomeOn, engine::Ticks away = 0)
      : run(install) {
    Jump(away);
    run.Start();
    EXPECT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, settings));
    EXPECT_TRUE(run.LoadFirstScene("Boot"));
    EXPECT_TRUE(run.RunUntilLevelInPlay());
    run.sim().RunFor(1.0);
  }
  // Returns the popup from the navigation definitions, so it can be read without being opened
  // first. The result is null when the definition is missing or has another type.
  static WelcomeBackPopUp* Popup() {
    return dynamic_cast<WelcomeBackPopUp*>(Nav::Popup()->FindDefinition(GameContentTypes::WelcomeBackPopUp));
  }
  // Matches on the airport's short name and skips empty slots. Popup() must be non-null here, and
  // an unknown code gives null.
  static WelcomeBackPopUpAirport* Row(const char* code) {
    for (const auto& row : Popup()->_airports)
      if (row.Get() != nullptr && row->_airportData.Name == code) return row.Get();
    return nullptr;
  }
  static WelcomeBackPopUpButtonElement* HudButton() {
    // The true argument includes inactive objects in the search, so the button is found even when
    // the switched-off setting has hidden it.
    return InGamePanel::Instance()->GetGameObject().GetComponentInChildren<WelcomeBackPopUpButtonElement>(true);
  }
  /// Opened from the HUD button, as the player does.
  void OpenFromHud() {
    // A failed ASSERT leaves this helper but not the calling test, which carries on with its next
    // line.
    ASSERT_TRUE(HudButton()->_button->Click());
    // Half a second of simulation lets the request from the click be carried out before the active
    // popup is read.
    run.sim().RunFor(0.5);
    ASSERT_EQ(Nav::Popup()->ActiveContentType(), GameContentTypes::WelcomeBackPopUp);
  }
  // The extra step lets the game react to the closing before the caller changes records or opens
  // the popup again.
  void CloseNow() {
    Nav::Popup()->CloseNow();
    run.sim().Step();
  }
  // Moves the wall clock without running any frames, so what is on screen reacts only once the
  // simulation runs again.
  void Jump(engine::Ticks by) { run.sim().Clock().SetUtcNow(run.sim().Clock().UtcNow() + by); }

  LevelRun run;
};

TEST(WelcomeBackPopUpTest, TheContentHoldsAnAirportARowWithItsWayThere) {
  test::TempFolder install;
  IncomeRun r(install);
  WelcomeBackPopUp* popup = IncomeRun::Popup();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->_airports.size(), 4u);
  // The order is part of the expectation: slot 0 must be XX, slot 1 YY and so on, each with its
  // own Go index.
  const std::pair<const char*, std::int32_t> rows[] = {{"XX", 2}, {"YY", 3}, {"ZZ", 4}, {"WW", 1}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(rows[i].first);
    WelcomeBackPopUpAirport* row = popup->_airports[i].Get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->_airportData.Name, rows[i].first);
    EXPECT_EQ(row->_goButtonAirportIndex, rows[i].second) << "the Go index is the airport's zone number";
    // The parts have different types, so they are compared as plain pointers in one list. A
    // reference left unset in the content shows up here as null.
    for (const void* part : std::initializer_list<const void*>{
             row->_goButton.Get(), row->_rewardedButton.Get(), row->_collectButton.Get(),
             row->_disableCollectButton.Get(), row->_lockImage.Get(), row->_youAreHereImage.Get(), row->_fillBar.Get(),
             row->_ticketText.Get(), row->_airportNameAndPercentText.Get(), row->_disableCollectButtonTimerText.Get(),
             row->_rewardedButtonBehaviour.Get()})
      EXPECT_NE(part, nullptr);
  }
}

TEST(WelcomeBackPopUpTest, ARowShowsTheAmountOfItsOpenedBuildingsAndTheirShare) {
  struct Case {
    const char* name;
    int checkIn, security, gate, total;
    const char* completion;
    float fill;
  };
  // Percentages are cut, not rounded: 3 of 8 is 37.5 and shows 37, and 1 of 12 is 8.33 and shows
  // 8. The bar keeps the exact share. The two rows with ten opened buildings differ only in how
  // these are spread over the stages. A total of 0 marks the case whose stages have unequal
  // totals.
  const Case cases[] = {
      {"one opened of twelve", 1, 0, 0, 4, "8% completed!", 1.0f / 12.0f},
      {"ten opened of twelve, spread", 4, 3, 3, 4, "83% completed!", 10.0f / 12.0f},
      {"ten opened of twelve, elsewhere", 2, 4, 4, 4, "83% completed!", 10.0f / 12.0f},
      {"three of eight", 1, 1, 1, 0, "37% completed!", 0.375f},
  };
  test::TempFolder install;
  IncomeRun r(install);
  // Holds the amount for a single building. The case with one opened building must come before
  // those with ten, which compare against it.
  std::optional<std::int32_t> one;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetBuildings("YY", c.checkIn, c.security, c.gate, c.total);
    if (c.total == 0) {
      // Three of eight: totals 3, 3 and 2.
      const std::string id(AirportDataRecorder::AirportIdOfCode("YY"));
      const auto records = PlayerData::Instance().AirportMetadata();
      for (int i = records->Count() - 1; i >= 0; --i)
        if ((*records)[i].airportId == id) records->RemoveAt(i);
      for (const auto& [stage, total] : {std::pair{0, 3}, {1, 3}, {2, 2}})
        records->Add(AirportMetadata{
            id, std::string(AirportDataRecorder::_stageMap[static_cast<std::size_t>(stage)].id), total, 1});
    }
    // The popup is opened anew for each case, after the records have changed, and closed at the
    // end of the pass so that the HUD button can be pressed again.
    r.OpenFromHud();
    WelcomeBackPopUpAirport* row = IncomeRun::Row("YY");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->_airportNameAndPercentText->GetText(), c.completion);
    EXPECT_FLOAT_EQ(row->_fillBar->FillAmount(), c.fill);
    EXPECT_TRUE(Shown(row->_collectButton.Get()) && Shown(row->_rewardedButton.Get()) && Shown(row->_goButton.Get()));
    EXPECT_FALSE(Shown(row->_lockImage.Get()) || Shown(row->_youAreHereImage.Get()) ||
                 Shown(row->_disableCollectButton.Get()));
    const int opened = c.checkIn + c.security + c.gate;
    if (opened == 1) one = row->PassiveRevenue();
    if (opened == 10) {
      ASSERT_TRUE(one.has_value());
      // Both amounts are whole numbers, so ten times a rounded one can miss the rounded ten. With
      // a ticket value of 1, one building gives 2541.18, shown as 2541, and ten give 25411.76,
      // shown as 25412, against 25410. The gap stays below 6, inside the tolerance of 10.
      EXPECT_NEAR(row->PassiveRevenue(), 10 * *one, 10) << "ten buildings show ten times one, however spread";
    }
    r.CloseNow();
  }
  ASSERT_TRUE(one.has_value());
  // 10800 is the three hours of the period in seconds. The leading 2.0 makes the whole expression
  // floating point, so nothing is cut before lround.
  EXPECT_EQ(*one, std::lround(2.0 * CollectibleManager::TicketValue / 8.5 * 10800)) << "one building's period";
}

TEST(WelcomeBackPopUpTest, TheLoadedAirportIsHereAndAnAirportNeverBuiltIsLocked) {
  test::TempFolder install;
  IncomeRun r(install);
  // XX is the airport the run has loaded. It gets one opened building so that its row has
  // something to collect, while ZZ is left without any.
  SetBuildings("XX", 1, 0, 0, 4);
  r.OpenFromHud();
  EXPECT_EQ(IncomeRun::Popup()->_headerText->GetText(), "Airport Income!") << "opened from the HUD";
  WelcomeBackPopUpAirport* here = IncomeRun::Row("XX");
  EXPECT_TRUE(Shown(here->_youAreHereImage.Get()));
  EXPECT_FALSE(Shown(here->_goButton.Get()));
  EXPECT_TRUE(Shown(here->_collectButton.Get()));
  WelcomeBackPopUpAirport* never = IncomeRun::Row("ZZ");
  EXPECT_TRUE(Shown(never->_lockImage.Get()));
  // A locked row offers no action at all: neither collecting, nor the video, nor travelling there.
  for (const engine::Button* b : {never->_collectButton.Get(), never->_rewardedButton.Get(), never->_goButton.Get()})
    EXPECT_FALSE(Shown(b));
  EXPECT_EQ(never->_ticketText->GetText(), "0");
  EXPECT_EQ(never->_airportNameAndPercentText->GetText(), "0% completed!");
  EXPECT_FALSE(IncomeRun::HudButton()->_button->Interactable()) << "pressed: until a popup closes";
  // Uses the ordinary Close, unlike CloseNow in the helper, and so needs simulated time before the
  // button is checked again.
  Nav::Popup()->Close();
  r.run.sim().RunFor(0.5);
  EXPECT_TRUE(IncomeRun::HudButton()->_button->Interactable());
}

TEST(WelcomeBackPopUpTest, ACollectAtNoonPaysTheAmountShownAndTheRowReturnsThreeHoursLater) {
  // Runs the same three hours twice, on a fresh install each time: once with the popup open
  // throughout, once closed and reopened, so the return cannot depend on the popup staying open.
  for (const bool closedMeanwhile : {false, true}) {
    SCOPED_TRACE(closedMeanwhile ? "popup closed meanwhile" : "popup open");
    test::TempFolder install;
    IncomeRun r(install);
    SetBuildings("YY", 4, 3, 3, 4);
    r.OpenFromHud();
    WelcomeBackPopUpAirport* row = IncomeRun::Row("YY");
    const std::int32_t shown = row->PassiveRevenue();
    // Ten opened buildings at 2 each give the factor 20.
    ASSERT_EQ(shown, std::lround(20.0 * CollectibleManager::TicketValue / 8.5 * 10800));
    EXPECT_EQ(row->_ticketText->GetText(), KiloFormatter::KiloFormat(shown));
    const std::int64_t before = AutoSaveManager::CollectedTicketAmount();
    // Taking off the remainder of a day leaves midnight, and twelve hours are added to that.
    // Collecting at a round 12:00:00 makes the countdown texts and the 15:00:00 return exact, with
    // no midnight in between.
    engine::Ticks noon = r.run.sim().Clock().LocalNow();
    noon -= noon % (86400 * kSecond);
    r.run.sim().Clock().SetUtcNow(noon + 12 * 3600 * kSecond);
    ASSERT_TRUE(row->_collectButton->Click());
    EXPECT_EQ(AutoSaveManager::CollectedTicketAmount() - before, shown) << "in full, not to the ticket value";
    r.run.sim().Step();
    EXPECT_TRUE(Shown(row->_disableCollectButton.Get()));
    EXPECT_FALSE(Shown(row->_collectButton.Get()) || Shown(row->_rewardedButton.Get()));
    // One step has passed since the collect, so slightly less than three hours remain and the cut
    // to whole seconds gives 02:59:59.
    EXPECT_EQ(row->_disableCollectButtonTimerText->GetText(), "Collected\n02:59:59");
    r.run.sim().RunFor(2.0);
    EXPECT_EQ(row->_disableCollectButtonTimerText->GetText(), "Collected\n02:59:57") << "counting down";
    EXPECT_FALSE(row->_collectButton->Click()) << "hidden while collected";
    if (closedMeanwhile) r.CloseNow();

    r.Jump(3 * 3600 * kSecond - 4 * kSecond);  // 14:59:58 on the clock
    if (closedMeanwhile) r.OpenFromHud();
    // In both passes this ends before 15:00:00: 14:59:58 plus 1.1 seconds is 14:59:59.1, and
    // reopening the popup adds about half a second more.
    r.run.sim().RunFor(1.1);
    EXPECT_TRUE(Shown(row->_disableCollectButton.Get())) << "not before three hours";
    // The clock now passes 15:00:00, and the 1.1 seconds that follow give the row more than a
    // whole second to refresh.
    r.Jump(2 * kSecond);
    r.run.sim().RunFor(1.1);
    EXPECT_TRUE(Shown(row->_collectButton.Get())) << "more than three hours after the collection";
    EXPECT_FALSE(Shown(row->_disableCollectButton.Get()));
    ASSERT_TRUE(row->_collectButton->Click());
    // The second collect pays the same amount again, so the period starts over in full and nothing
    // extra builds up from the first.
    EXPECT_EQ(AutoSaveManager::CollectedTicketAmount() - before, 2 * shown);
  }
}

TEST(WelcomeBackPopUpTest, ACollectionOutlivesARestartAndTheNextStartWelcomesThePlayerBack) {
  test::TempFolder install;
  // Declared outside the inner scope because the amount paid in the first run is compared after
  // the restart.
  std::int32_t paid = 0;
  {
    IncomeRun first(install);
    SetBuildings("YY", 1, 1, 0, 4);
    // An airport without its saved record: the row makes one.
    const auto records = PlayerData::Instance().AirportPassiveRewardData();
    const std::string id(AirportDataRecorder::AirportIdOfCode("YY"));
    // Removes the reward record, again from the end, before the popup opens, so the collect has to
    // work from a record the row made itself.
    for (int i = records->Count() - 1; i >= 0; --i)
      if ((*records)[i].AirportId == id) records->RemoveAt(i);
    first.OpenFromHud();
    WelcomeBackPopUpAirport* row = IncomeRun::Row("YY");
    paid = row->PassiveRevenue();
    ASSERT_GT(paid, 0);
    ASSERT_TRUE(row->_collectButton->Click());
    // The exit time is what the next start measures the absence from. It is set by hand and then
    // saved, since this run has no orderly exit.
    PlayerData::Instance().SetDateOfExitGame(Date{first.run.sim().Clock().LocalNow(), DateKind::Local});
    ASSERT_TRUE(PlayerStats::SaveDirtyStats());
    // The run ends as a killed process would: nothing more is saved.
  }
  // Starts an hour after the simulated clock's start. That is long enough to count as time away,
  // yet shorter than the three-hour period, so the row must still be waiting.
  IncomeRun second(install, kIncomeOn, 3600 * kSecond);
  ASSERT_EQ(Nav::Popup()->ActiveContentType(), GameContentTypes::WelcomeBackPopUp)
      << "time away and an opened building: the start opens the popup";
  EXPECT_EQ(IncomeRun::Popup()->_headerText->GetText(), "Welcome Back!");
  WelcomeBackPopUpAirport* row = IncomeRun::Row("YY");
  EXPECT_TRUE(Shown(row->_disableCollectButton.Get())) << "still collected after the restart";
  EXPECT_FALSE(Shown(row->_collectButton.Get()));
  const std::int64_t before = AutoSaveManager::CollectedTicketAmount();
  // The first run began on an empty install, so the whole ticket total is the single payment.
  EXPECT_EQ(before, paid) << "the payment was saved with the collection";
  // Calls the controller directly, past the hidden button: a collect inside the period must pay
  // nothing by itself, whatever the popup shows.
  EXPECT_EQ(PassiveRevenueController::CollectAirportMoney(row->AirportId()), 0);
}

TEST(WelcomeBackPopUpTest, AWatchedVideoPaysHalfAsMuchAgainAndTwoQuickPressesStartOneVideo) {
  loopback::ServerDef serverDef;
  // This test does not use IncomeRun: the same settings string comes from a loopback server, and
  // the run goes through a handshake. The static IncomeRun helpers still work because they need no
  // instance.
  serverDef.settings = kIncomeOn;
  test::GameServer server(serverDef);
  test::TempFolder install;
  LevelRun run(install, server.Def());
  run.Boot();
  run.Handshake();
  ASSERT_TRUE(run.RunUntilLevelInPlay());
  ASSERT_TRUE(run.RunUntil([] { return QorAdController::Instance()->IsRewardedVideoReady(); }, 20.0))
      << "the simulated ads SDK fills a rewarded video";
  run.RunFor(1.0);
  SetBuildings("YY", 4, 3, 3, 4);
  ASSERT_TRUE(IncomeRun::HudButton()->_button->Click());
  run.RunFor(0.5);
  WelcomeBackPopUpAirport* row = IncomeRun::Row("YY");
  ASSERT_NE(row, nullptr);
  const std::int32_t r = row->PassiveRevenue();
  ASSERT_GT(r, 0);
  const std::int64_t before = AutoSaveManager::CollectedTicketAmount();
  // Taken before the press, so that the later check counts only the shows this test causes.
  const int shows = run.AdCallCount("showRewardedVideo");
  ASSERT_TRUE(row->_rewardedButton->Click());
  run.RunFor(0.2);
  // Calls the handler itself rather than Click, so the second press reaches the row's own guard
  // whatever state the button is in.
  row->RewardedAirportMoneyButton();  // a second press within the second
  ASSERT_TRUE(run.RunUntil([&] { return Shown(row->_disableCollectButton.Get()); }, 30.0)) << "the video ended watched";
  EXPECT_EQ(run.AdCallCount("showRewardedVideo") - shows, 1) << "one video for two quick presses";
  // The bonus is multiplied before it is divided and is cut to a whole number: an amount of 101
  // pays 101 + 50 = 151.
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount() - before, r + r * 50 / 100);
  // Three more seconds give a late or repeated payment the chance to show up.
  run.RunFor(3.0);
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount() - before, r + r * 50 / 100) << "paid once";
}

TEST(WelcomeBackPopUpTest, GoClosesThePopupAndTravelsToThatAirport) {
  test::TempFolder install;
  IncomeRun r(install);
  SetBuildings("YY", 1, 0, 0, 4);
  r.OpenFromHud();
  WelcomeBackPopUpAirport* row = IncomeRun::Row("YY");
  ASSERT_TRUE(row->_goButton->Click());
  InGameController* game = InGameController::Instance();
  EXPECT_TRUE(game->IsChangingZone());
  // Both conditions are needed: the zone must be the new one and the change must be over before
  // the popup and level are read.
  ASSERT_TRUE(
      r.run.sim().RunUntil([&] { return game->CurrentZone == AirportZone::Zone2 && !game->IsChangingZone(); }, 15.0));
  EXPECT_EQ(Nav::Popup()->ActiveContentType(), "");
  EXPECT_EQ(game->CurrentLevel->GetGameObject().Name(), "Level_Zone2");
}

TEST(WelcomeBackPopUpTest, SwitchedOffTheButtonHidesAndTheStartOpensNothing) {
  test::TempFolder install;
  {
    // The first run leaves an opened building and a saved exit time, so the next start has a
    // reason to welcome the player and the setting alone must hold it back.
    IncomeRun first(install);
    SetBuildings("XX", 1, 0, 0, 4);
    PlayerData::Instance().SetDateOfExitGame(Date{first.run.sim().Clock().LocalNow(), DateKind::Local});
    ASSERT_TRUE(PlayerStats::SaveDirtyStats());
  }
  // The empty settings object has no newAirportsEnabled key, so this also covers how a missing key
  // is treated: as off.
  IncomeRun second(install, "{}", 3600 * kSecond);
  EXPECT_EQ(Nav::Popup()->ActiveContentType(), "");
  EXPECT_FALSE(IncomeRun::HudButton()->GetGameObject().ActiveSelf());
  // Asked for anyway, it does not open and nothing waits behind it.
  Nav::Popup()->Register(GameContentTypes::WelcomeBackPopUp, NavigationType::Queue);
  // Queued second on purpose: if the refused popup kept its place in the queue, the settings popup
  // would never become active.
  Nav::Popup()->Register(GameContentTypes::SettingsPopup, NavigationType::Queue);
  second.run.sim().RunFor(1.0);
  EXPECT_EQ(Nav::Popup()->ActiveContentType(), GameContentTypes::SettingsPopup);
  EXPECT_TRUE(second.run.sim().Logged(engine::LogType::Warning, "the airport income is switched off"));
}

TEST(WelcomeBackPopUpTest, TheCountdownShowsEveryHourAndWholeSeconds) {
  // Fractions are cut and hours do not wrap at a day: 90061.5 is 25 * 3600 + 60 + 1.5, shown as
  // 25:01:01. Negative time shows as zero.
  const std::pair<double, const char*> cases[] = {
      {10799.99, "Collected\n02:59:59"}, {10800.0, "Collected\n03:00:00"}, {90061.5, "Collected\n25:01:01"},
      {0.4, "Collected\n00:00:00"},      {-3.0, "Collected\n00:00:00"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(WelcomeBackPopUpAirport::CountdownText(seconds), text) << seconds;
}

}  // namespace
}  // namespace airport
