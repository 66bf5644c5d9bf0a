// The scripted player's popup answers on the first airport with the play-time and skin switches on:
// a ready play-time reward is claimed (or, once collected this session, put on), one that still
// counts is closed, and the skin popup is closed with nothing spent.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/ScriptedPlayer.h"
#include "characters/tickets/AutoSaveManager.h"
#include "playerdata/PlayerData.h"
#include "progression/rewards/PlayTimePopup.h"
#include "progression/rewards/PlayTimeRewardManager.h"
#include "progression/rewards/SkinPopup.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/PopupManager.h"

namespace airport_app {
namespace {

using airport::PlayerData;

constexpr const char* kAnswerSettings =
    R"({"playtimeRewardEnabled":"true","skinSystemEnabled":"true","playtimeRewardTimes":"4,600,600"})";

/// The first airport in play with the answers' switches, the play-time reward set up before;
/// `prepare` runs on the saved progress before the boot.
struct AnswerRun {
  explicit AnswerRun(const std::function<void()>& prepare) : run(install) {
    EXPECT_TRUE(airport::GmPreferences::SetString(airport::QorGmRemoteSettings::_remoteSettingsKey, kAnswerSettings));
    run.Start();
    PlayerData::Instance().SetIsPlayTimeRewardInit(true);
    if (prepare) prepare();
    EXPECT_TRUE(run.LoadFirstScene("Boot"));
    EXPECT_TRUE(run.RunUntilLevelInPlay());
    def.onTrace = [this](const std::string& line) { trace.push_back(line); };
  }
  void Play(ScriptedPlayer& player, double seconds) {
    const double start = run.Now();
    while (run.Now() - start < seconds) {
      player.Tick();
      run.Step();
    }
  }
  /// Ticks the player until the active popup is gone (at most `seconds`).
  bool PlayUntilNoPopup(ScriptedPlayer& player, double seconds) {
    const double start = run.Now();
    while (run.Now() - start < seconds) {
      player.Tick();
      run.Step();
      if (run.Now() - start > 2 && airport::Nav::Popup()->ActivePopupView() == nullptr) return true;
    }
    return false;
  }
  [[nodiscard]] std::string All() const {
    std::string all;
    for (const std::string& line : trace) all += line + "\n";
    return all;
  }
  [[nodiscard]] bool Traced(const std::string& text) const {
    for (const std::string& line : trace)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  airport::test::TempFolder install;
  airport::test::LevelRun run;
  ScriptedPlayerDef def;
  std::vector<std::string> trace;
};

TEST(PopupAnswerTest, APlayTimeRewardIsTakenOnceReadyAndOneThatCountsIsClosed) {
  struct Case {
    const char* what;
    bool readyLastSession;  ///< the saved record says the target was reached in an earlier run
    double openAfter;       ///< seconds of play before the popup is asked for
    const char* traced;
    bool collected;
  };
  const Case cases[] = {
      {"ready since the last session: the claim", true, 0.5, "play-time: claims the reward", true},
      {"ready this session: put on", false, 8, "play-time: puts the reward on", true},
      {"still counting: closed", false, 0.5, "closes PlayTimePopup", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnswerRun a([&] {
      if (!c.readyLastSession) return;
      auto record = std::make_shared<airport::PlayTimeRewardData>();
      record->timeExpired = true;
      PlayerData::Instance().PlayTimeRewardDict()->Add(1, record);
      PlayerData::Instance().SetPlayTimeRewardedPlaySeconds(4);
    });
    ScriptedPlayer player(a.run.world(), a.def);
    a.Play(player, airport::PlayTimeRewardManager::kStartDelay + c.openAfter);
    airport::PlayTimeRewardManager::OpenPlayRewardPopUpPropagation.Raise();
    ASSERT_TRUE(a.PlayUntilNoPopup(player, 20)) << a.All();
    EXPECT_TRUE(a.Traced(c.traced));
    EXPECT_EQ((*PlayerData::Instance().PlayTimeRewardDict())[1]->isCollected, c.collected);
    EXPECT_EQ(PlayerData::Instance().LastAppliedColorID(), c.collected ? 2 : 1) << "the first reward is colour 2";
  }
}

TEST(PopupAnswerTest, TheSkinPopupIsClosedWithNothingSpent) {
  AnswerRun a({});
  airport::AutoSaveManager::SetAndSave(5000);
  ScriptedPlayer player(a.run.world(), a.def);
  airport::Nav::Popup()->Register(airport::GameContentTypes::SkinPopup, airport::NavigationType::Stack);
  ASSERT_TRUE(a.PlayUntilNoPopup(player, 20)) << a.All();
  EXPECT_TRUE(a.Traced("closes SkinPopup"));
  EXPECT_EQ(airport::AutoSaveManager::CollectedTicketAmount(), 5000);
}

}  // namespace
}  // namespace airport_app
