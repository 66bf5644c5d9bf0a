/*
 * Builds the developer options page and carries out the actions that need more than one call.
 * AddPage registers getters, setters and buttons as callbacks, so values are fetched when the
 * panel asks, not when the page is built. Rewarded ad tests connect a listener that removes itself
 * after logging one result. A/B test changes go to the reporting service first, and only a
 * successful answer leads to ClearPreferencesAndQuit, which ends the session.
 */
#include "ui/debug/DeveloperOptions.h"

#include <stdexcept>
#include <string>

#include "characters/tickets/AutoSaveManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/devoptions/DevOptions.h"
#include "engine/net/UrlPolicy.h"
#include "engine/store/PreferenceStore.h"
#include "playerdata/PlayerData.h"
#include "progression/league/LeaderboardTableElement.h"
#include "progression/league/LeagueData.h"
#include "services/ads/QorAdController.h"
#include "services/analytics/AnalyticsParameters.h"
#include "services/analytics/QorAnalyticsController.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmConfig.h"
#include "services/gm/QorGmControllerBase.h"
#include "services/reports/QorGmReporting.h"
#include "ui/debug/JenkinsBuffer.h"
#include "ui/hud/GameOverPanel.h"
#include "ui/navigation/Nav.h"

namespace airport {

namespace {

// Null while there is no ad controller, so each button that uses it checks first and otherwise
// does nothing.
QorAdController* Ads() { return QorAdController::Instance(); }

}  // namespace

// Works on a copy, so the build constant stays as it is. "a=1,b=2" comes out as two lines, "a=1"
// and "b=2".
std::string DeveloperOptions::BuildParametersText() {
  std::string text = JenkinsBuffer::BuildParameters;
  for (char& c : text)
    if (c == ',') c = '\n';
  return text;
}

std::string DeveloperOptions::PlayerIdText() {
  const std::int64_t id = QorGm::PlayerId();
  return id == 0 ? "Not Initialized yet." : std::to_string(id);
}

std::string DeveloperOptions::ConnectedServerText() {
  return std::string("GM") + " : " + engine::UrlForLog(QorGm::QorGmTrackerUrl());
}

// Any link of the chain may be absent: no panel manager, no panel of that name, a panel of another
// type, or no table in it. Each case ends in empty text instead of a null access.
std::string DeveloperOptions::LeagueDataText() {
  PanelManager* panels = Nav::Panel();
  auto* panel = panels != nullptr ? dynamic_cast<GameOverPanel*>(panels->FindDefinition("GameOverPanel")) : nullptr;
  const LeaderboardTableElement* table = panel != nullptr ? panel->GetLeaderboardTableElement() : nullptr;
  if (table == nullptr) return {};
  std::string text;
  for (const LeagueData& league : table->LeagueDataList()) {
    text += "\nLeague Name: " + league.LeagueName;
    text += "\nTotal Competitors: " + std::to_string(league.PlayerCount);
    text += "\nMin Progress: " + std::to_string(league.MINProgressAmount);
    text += "\nMax Progress: " + std::to_string(league.MAXProgressAmount) + "\n";
  }
  return text;
}

void DeveloperOptions::Awake() {
  // The condition is a compile-time constant, so a release build never reaches AddPage and
  // registers none of the callbacks below.
  if constexpr (engine::kDevelopmentBuild) AddPage();
}

void DeveloperOptions::AddPage() {
  engine::DevOptions& dev = engine::DevOptions::Of(GetWorld());
  // Removing a page of the same name first lets this run again, for instance when the component
  // wakes in a reloaded scene, without building on the earlier entries.
  dev.RemovePage(kPage);
  // The level and league callbacks below capture this reference and run long after AddPage
  // returns, so the player data has to outlive the page.
  PlayerData& player = PlayerData::Instance();
  dev.Page(kPage, &GetGameObject())
      .Category("Jenkins Informations")
      .Text("ItemName", [] { return std::string(JenkinsBuffer::ItemName); })
      .Text("BuildNumber", [] { return std::string(JenkinsBuffer::BuildNumber); })
      .Text("BuildParameters", &BuildParametersText)
      .Category("GamePlay")
      .Text("PlayerId", &PlayerIdText)
      .Text("ConnectedServer", &ConnectedServerText)
      .Int(
          "Level", [&player] { return player.PlayerLevel(); }, [&player](int v) { player.SetPlayerLevel(v); })
      .Category("Player")
      .Int(
          "Ticket Amount", [] { return AutoSaveManager::CollectedTicketAmount(); },
          [](int v) { AutoSaveManager::SetAndSave(v); })
      .Category("AbTest")
      .Int(
          "ABTestId", [] { return QorGm::Config() != nullptr ? QorGm::Config()->AbTestId : 0; },
          [](int v) {
            // Without a configuration the edit is dropped and the getter shows 0. The edit changes
            // only the configuration in memory; "Update AbTest" is what sends it.
            if (QorGmConfig* config = QorGm::Config()) config->AbTestId = v;
          })
      .Int(
          "ABTestGroup", [] { return QorGm::Config() != nullptr ? QorGm::Config()->AbTestGroup : 0; },
          [](int v) {
            if (QorGmConfig* config = QorGm::Config()) config->AbTestGroup = v;
          })
      .Action("Update AbTest",
              [this] {
                // Read when the button is pressed, so the id and group just edited above are the
                // ones sent; a missing configuration sends 0 and 0, the same as "Clear AbTest".
                const QorGmConfig* config = QorGm::Config();
                SendAbTest(config != nullptr ? config->AbTestId : 0, config != nullptr ? config->AbTestGroup : 0);
              })
      .Action("Clear AbTest", [this] { SendAbTest(0, 0); })
      .Category("Leaderboard")
      .Text("LeagueData", &LeagueDataText)
      .Int(
          "League", [&player] { return player.LeaderboardLeagueIndex(); },
          [&player](int v) { player.SetLeaderboardLeagueIndex(v); })
      .Int(
          "PositionInTheLeague", [&player] { return player.LeaderboardPosition(); },
          [&player](int v) { player.SetLeaderboardPosition(v); })
      .Category("Project Settings")
      .Bool("ForceCustomBuildNumberUsage", &QorGmControllerBase::IsCustomBuildNumberUsageForced,
            &QorGmControllerBase::SetIsCustomBuildNumberUsageForced)
      .Float("CustomBuildNumber", &QorGmControllerBase::CustomBuildNumber, &QorGmControllerBase::SetCustomBuildNumber)
      .Category("Device Options")
      .Action("ClearPlayerPrefs", [this] { ClearPreferencesAndQuit(); })
      .Category("Ads")
      .Action("StartBanner",
              [] {
                if (QorAdController* ads = Ads()) ads->StartBanner();
              })
      .Action("StartRewarded", [this] { StartRewarded(); })
      .Action("StartInterstitial",
              [] {
                // The cast discards the call's result on purpose: the button only requests the ad.
                if (QorAdController* ads = Ads()) (void)ads->StartInterstitial();
              })
      .Action("ToggleAds", [] {})
      .Category("Banner Test")
      .Action("StartBannerAnActive",
              [] {
                if (QorAdController* ads = Ads()) ads->StartBanner();
              })
      .Category("")
      .Action("ToggleBannerVisibilityTrue",
              [] {
                if (QorAdController* ads = Ads()) ads->ToggleBannerVisibility(true);
              })
      .Action("ToggleBannerVisibilityFalse",
              [] {
                if (QorAdController* ads = Ads()) ads->ToggleBannerVisibility(false);
              })
      .Category("AnalyticsTest")
      .Action("SendStringAndIntParameter",
              [] {
                AnalyticsParameters parameters;
                // This event mixes a text and a number value while the next one sends two texts,
                // so both kinds of parameter can be checked in the reports.
                parameters["TestKey1"] = engine::JsonValue("TestValue1");
                parameters["TestKey2"] = engine::JsonValue(33);
                QorAnalyticsController::Report("Test Event 1", std::nullopt, parameters);
              })
      .Action("SendOnlyStringParameter",
              [] {
                AnalyticsParameters parameters;
                parameters["TestKey1"] = engine::JsonValue("TestValue1");
                parameters["TestKey2"] = engine::JsonValue("TestValue2");
                QorAnalyticsController::Report("Test Event 2", std::nullopt, parameters);
              })
      .Category("Crash Reporting Test")
      .Action("ThrowException", [] { throw std::runtime_error("Test Exception"); });
}

void DeveloperOptions::StartRewarded() {
  // Connected before the ad starts, so a finish raised during the start call is still heard. The
  // assignment replaces the connection of an earlier press, so pressing twice does not log the
  // result twice.
  _rewardedFinished = QorAdController::AdFinished.Add(*this, &DeveloperOptions::OnAdFinished);
  if (QorAdController* ads = Ads()) ads->StartRewarded(kRewardedTestReason);
}

void DeveloperOptions::OnAdFinished(AdFormat format, AdUserResult result) {
  // The event covers every ad format. An interstitial that ends meanwhile is ignored and leaves
  // the listener connected for the rewarded ad.
  if (format != AdFormat::RewardedVideo) return;
  _rewardedFinished.Disconnect();
  engine::Debug::Log("Rewarded finished with: " + std::string(AdUserResultName(result)));
}

void DeveloperOptions::SendAbTest(int id, int group) {
  QorGmReporting* reporting = QorGm::Reporting();
  if (reporting == nullptr) {
    engine::Debug::LogWarning("DeveloperOptions: the A/B test could not be sent, the services have not started");
    return;
  }
  // The answer may arrive after this component is destroyed, so the callback holds a handle and
  // not `this`. On failure nothing is deleted and the game keeps running; on success the stored
  // preferences go and the game quits, even for a small change of group.
  engine::Handle<DeveloperOptions> self(this);
  reporting->UpdateAbTestAttributes(id, group, [self](bool success) {
    if (!success) return;
    if (DeveloperOptions* options = self.Get()) options->ClearPreferencesAndQuit();
  });
}

void DeveloperOptions::ClearPreferencesAndQuit() {
  // The quit request follows in every case: without a store there is nothing to delete, and a
  // failed deletion only logs a warning.
  if (engine::PreferenceStore* store = GmPreferences::Store()) {
    if (!store->Plain().DeleteAll() || !store->Stats().DeleteAll())
      engine::Debug::LogWarning("DeveloperOptions: not every preference could be deleted");
  }
  GetWorld().RequestQuit();
}

}  // namespace airport
