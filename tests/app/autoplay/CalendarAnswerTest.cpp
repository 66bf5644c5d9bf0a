// The scripted player and the daily calendar on the first airport: the calendar opens by itself
// for a player past the tutorial with the calendar on; the player collects the ready day and
// closes it, and a calendar opened again the same day (nothing ready) is only closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay/ScriptedPlayer.h"
#include "playerdata/PlayerData.h"
#include "progression/rewards/DailyRewardedButtonElement.h"
#include "progression/rewards/DailyRewardedManager.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"
#include "ui/navigation/Nav.h"

namespace airport_app {
namespace {

TEST(CalendarAnswerTest, CollectsTheReadyDayAndClosesTheCalendar) {
  airport::test::TempFolder install;
  airport::test::LevelRun run(install);
  ASSERT_TRUE(airport::GmPreferences::SetString(airport::QorGmRemoteSettings::_remoteSettingsKey,
                                                R"({"dailyLoginEnabled":true})"));
  run.Start();
  airport::PlayerData::Instance().SetTutorialStep(13);
  ASSERT_TRUE(run.LoadFirstScene("Boot"));
  ASSERT_TRUE(run.RunUntilLevelInPlay());

  std::vector<std::string> trace;
  ScriptedPlayerDef def;
  def.onTrace = [&trace](const std::string& line) { trace.push_back(line); };
  ScriptedPlayer player(run.world(), def);
  auto playFor = [&](double seconds) {
    const double start = run.Now();
    while (run.Now() - start < seconds) {
      player.Tick();
      run.Step();
    }
  };
  playFor(15);
  airport::PlayerData& data = airport::PlayerData::Instance();
  EXPECT_EQ(data.DailyRewardedLastCollectedDay(), 2) << "day 1 collected";
  EXPECT_EQ(airport::Nav::Popup()->ActiveContentType(), "") << "and the calendar closed";

  airport::DailyRewardedButtonElement* button = airport::DailyRewardedManager::Instance()->DailyRewardedButton();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->GetGameObject().ActiveInHierarchy()) << "the active calendar shows its button";
  button->OpenDailyRewardedPopUp();
  playFor(5);
  EXPECT_EQ(data.DailyRewardedLastCollectedDay(), 2) << "nothing ready the same day";
  EXPECT_EQ(airport::Nav::Popup()->ActiveContentType(), "");
  int collected = 0;
  for (const std::string& line : trace)
    collected += line.find("calendar: day 1 collected") != std::string::npos ? 1 : 0;
  EXPECT_EQ(collected, 1);
}

}  // namespace
}  // namespace airport_app
