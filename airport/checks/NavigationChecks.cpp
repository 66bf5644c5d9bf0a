/*
 * Walks the scene's objects and tests the navigation components it meets: panel, popup and overlay
 * managers, the welcome-back popup, the league table and the fade. CheckNavigationContent
 * dispatches by component. The three manager kinds share one template, which takes the expected
 * view class and a list of required ids. The welcome-back rows are compared with a fixed table of
 * airport codes and level numbers. Findings go to the ContentCheck, and a check stops early only
 * where later tests would need the object that is absent.
 */
#include "airport/checks/NavigationChecks.h"

#include <cstdint>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "economy/records/AirportDataRecorder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "progression/league/CountryFlagsContainer.h"
#include "progression/league/LeaderboardCompetitorsFrame.h"
#include "progression/league/LeaderboardDatabase.h"
#include "progression/league/LeaderboardTableElement.h"
#include "ui/feedback/CrossfadeBehaviour.h"
#include "ui/navigation/Nav.h"
#include "ui/popups/WelcomeBackPopUp.h"
#include "ui/popups/WelcomeBackPopUpAirport.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport {

namespace {

using engine::ContentCheck;
using engine::GameObject;

// The ids CheckManager demands of the panel manager. An id added here must have a view in the
// scene's "Default" definitions, or the check fails. The list is a function-local static, so it is
// built on the first call and the returned reference stays valid.
const std::vector<std::string>& PanelIds() {
  static const std::vector<std::string> ids = {"InGamePanel", "GameOverPanel", "LoadingPanel", "MainMenuPanel"};
  return ids;
}
// Spelling counts here: lookups compare whole strings, so "PopUp" and "Popup" are different
// endings and must match the definitions exactly.
const std::vector<std::string>& PopupIds() {
  static const std::vector<std::string> ids = {
      "UpgradePopUp",     "RestaurantUpgradePopUp", "StoreUpgradePopUp",    "SettingsPopup",
      "WelcomeBackPopUp", "NoInternetPopUp",        "StorePopup",           "UpdateRequiredPopup",
      "AdoptPetPopup",    "BuyAirPortPopup",        "DropChestPopUp",       "DailyRewardedPopUp",
      "SkinPopup",        "PlayTimePopup",          "NewInterstitialPopup", "NewInterstitialDaySystemPopup"};
  return ids;
}
const std::vector<std::string>& OverlayIds() {
  static const std::vector<std::string> ids = {"LoadingOverlay", "NoInternetOverlay", "AdsNotReadyOverlay",
                                               "IDFAAuthorizationOverlay", "ConsentOverlay"};
  return ids;
}

/// The screens built for an id: its view must be of that class.
const std::map<std::string, std::string>& BuiltScreens() {
  // The key is the content id and the value is the view's TypeName. They can differ in case, as
  // with "NoInternetPopUp" and "NoInternetPopup", so neither can be derived from the other. An id
  // without an entry may hold a view of any class of the right kind.
  static const std::map<std::string, std::string> screens = {
      {"SettingsPopup", "SettingsPopup"},
      {"NoInternetPopUp", "NoInternetPopup"},
      {"UpdateRequiredPopup", "UpdateRequiredPopup"},
      {"LoadingOverlay", "LoadingOverlay"},
      {"NoInternetOverlay", "NoInternetOverlay"},
      {"AdsNotReadyOverlay", "AdsNotReadyOverlay"},
      {"IDFAAuthorizationOverlay", "IDFAAuthorizationOverlay"},
      {"ConsentOverlay", "ConsentOverlay"},
  };
  return screens;
}

// True only for the three navigation classes themselves. The typeid of a reference to a
// polymorphic object is its dynamic type, so a class derived from PopupView is not plain, whereas
// a dynamic_cast would accept it.
bool IsPlainView(const ContentBase& view) {
  const std::type_index type(typeid(view));
  return type == std::type_index(typeid(PopupView)) || type == std::type_index(typeid(OverlayView)) ||
         type == std::type_index(typeid(PanelView));
}

// Works in two passes. The first goes through the required ids and tests the view under each; the
// second goes through everything defined, including ids outside the list, and looks for views or
// classes used twice. View is the base class that this manager's views must have, and kind is its
// name in the messages.
template <class View>
void CheckManager(ContentCheck& check, const ContentManagerBase& manager, const std::vector<std::string>& ids,
                  const char* kind) {
  const ContentDefinitions* definitions = manager.Variations.Find(ContentVariations::kDefault);
  if (definitions == nullptr) {
    // Without the default variation there is nothing to look up, so one line stands in for a
    // failure per id.
    check.Fail(manager, "a manager's views are its \"Default\" definitions", "no variation \"Default\"");
    return;
  }
  for (const std::string& id : ids) {
    const engine::Handle<ContentBase>* handle = definitions->Find(id);
    // An id that is absent and an id whose handle is empty both end as null and give the same
    // message.
    const ContentBase* view = handle != nullptr ? handle->Get() : nullptr;
    if (view == nullptr) {
      check.Fail(manager, "every content id has one view", "no view for \"" + id + "\"");
      continue;
    }
    // The tests from here on are independent, so one view can give several lines, for example when
    // it is of the wrong kind and also active at load.
    if (dynamic_cast<const View*>(view) == nullptr)
      check.Fail(*view, "every content id has one view", "\"" + id + "\" is no " + kind + " view");
    if (view->GetGameObject().ActiveSelf())
      check.Fail(*view, "a view is inactive until it opens", "\"" + id + "\" is active at load");
    if (view->ContentType != id)
      check.Fail(*view, "a view stands under its own id",
                 "\"" + id + "\" holds a view whose ContentType is \"" + view->ContentType + "\"");
    // The end() test comes first because most popups and all panels have no entry in the table,
    // and the iterator must not be read then.
    if (const auto built = BuiltScreens().find(id); built != BuiltScreens().end() && view->TypeName() != built->second)
      check.Fail(*view, "a screen stands under the id it is built for",
                 "\"" + id + "\" is a " + std::string(view->TypeName()) + ", not a " + built->second);
  }
  // Both maps remember the first id seen for a class or a view, so that a later duplicate can name
  // both ids.
  std::map<std::type_index, std::string> classes;
  std::map<const ContentBase*, std::string> views;
  for (const auto& [id, handle] : *definitions) {
    const ContentBase* view = handle.Get();
    // Empty handles are passed over here; for a required id the first pass has already reported
    // them.
    if (view == nullptr) continue;
    // emplace leaves an existing entry alone, so on a repeat `at` still holds the earlier id. A
    // view with a class of its own that stands under two ids breaks this rule and the class rule
    // below, and gives two lines.
    if (auto [at, fresh] = views.emplace(view, id); !fresh)
      check.Fail(*view, "a view stands under one id", "\"" + id + "\" and \"" + at->second + "\"");
    // Plain classes may stand under many ids, so they must be skipped before their type is
    // recorded.
    if (IsPlainView(*view)) continue;
    if (auto [at, fresh] = classes.emplace(std::type_index(typeid(*view)), id); !fresh)
      check.Fail(*view, "a screen class stands under one id",
                 std::string(view->TypeName()) + " under \"" + at->second + "\" and \"" + id + "\"");
  }
}

/// The number of the level resource of each airport, by its code (the Go buttons travel by it).
const std::map<std::string, std::int32_t>& LevelNumberOfCode() {
  // This table also serves as the list of airports that need a welcome-back row, so a new airport
  // needs an entry here as well as a code that AirportDataRecorder knows.
  static const std::map<std::string, std::int32_t> numbers = {{"XX", 2}, {"YY", 3}, {"ZZ", 4}, {"WW", 1}};
  return numbers;
}

// Tests each row by itself while counting rows per code, then compares the counts with the airport
// table to find absent and repeated airports.
void CheckWelcomeBackRows(ContentCheck& check, const WelcomeBackPopUp& popup) {
  std::map<std::string, int> seen;
  for (const engine::Handle<WelcomeBackPopUpAirport>& handle : popup._airports) {
    const WelcomeBackPopUpAirport* row = handle.Get();
    if (row == nullptr) {
      check.Fail(popup, "every welcome-back row is set", "an empty entry in _airports");
      continue;
    }
    const std::string& code = row->_airportData.Name;
    // Counted before the code is validated. An unknown code does no harm in `seen`, because the
    // final loop asks only for codes in the table.
    ++seen[code];
    const auto number = LevelNumberOfCode().find(code);
    // The code must be known both to the recorder and to the level table; the second condition
    // also guards the use of number->second below.
    if (AirportDataRecorder::AirportIdOfCode(code).empty() || number == LevelNumberOfCode().end()) {
      check.Fail(*row, "a welcome-back row names an airport", "no airport has the code \"" + code + "\"");
      continue;
    }
    // For instance, a row with code "XX" must have index 2; with 3 the message reads "XX" goes to
    // 3, not 2.
    if (row->_goButtonAirportIndex != number->second)
      check.Fail(*row, "a welcome-back row's Go travels to its own airport",
                 "\"" + code + "\" goes to " + std::to_string(row->_goButtonAirportIndex) + ", not " +
                     std::to_string(number->second));
    if (row->_collectButton.Get() == nullptr || row->_rewardedButton.Get() == nullptr ||
        row->_goButton.Get() == nullptr || row->_rewardedButtonBehaviour.Get() == nullptr)
      check.Fail(*row, "a welcome-back row has its buttons", "\"" + code + "\"");
  }
  // Exactly one row per code passes. Two rows for "YY" are reported as "has 2", and an airport
  // without a row as "has 0".
  for (const auto& [code, number] : LevelNumberOfCode()) {
    const auto at = seen.find(code);
    if (at == seen.end() || at->second != 1)
      check.Fail(popup, "the welcome-back popup has one row per airport",
                 "\"" + code + "\" has " + std::to_string(at == seen.end() ? 0 : at->second));
  }
}

void CheckLeaderboardTable(ContentCheck& check, const LeaderboardTableElement& table) {
  const std::vector<LeagueData>& leagues = table.LeagueDataList();
  if (leagues.empty()) check.Fail(table, "the league table has its leagues", "_leagueData is empty");
  for (std::size_t i = 0; i < leagues.size(); ++i) {
    const LeagueData& league = leagues[i];
    // The maximum needs no test of its own against zero: it may not be below the minimum, which
    // may not be negative. A gain of 5 to 3 fails, while 0 to 0 passes.
    if (league.PlayerCount < 1 || league.MINProgressAmount < 0 || league.MINProgressAmount > league.MAXProgressAmount)
      check.Fail(table, "a league starts at a position of 1 or more and gains 0 <= min <= max places",
                 "league " + std::to_string(i) + " \"" + league.LeagueName + "\": start " +
                     std::to_string(league.PlayerCount) + ", gain " + std::to_string(league.MINProgressAmount) +
                     " to " + std::to_string(league.MAXProgressAmount));
  }
  if (table._leagueIndicatorElements.size() != leagues.size())
    check.Fail(table, "the league table has one cup per league",
               std::to_string(table._leagueIndicatorElements.size()) + " cups for " + std::to_string(leagues.size()) +
                   " leagues");
  const LeaderboardCompetitorsFrame* frame = table._competitorsFrame.Get();
  // The flags are reached through the frame, so the check ends here when the frame is absent or
  // has fewer than three rows.
  if (frame == nullptr || frame->_competitorElements.size() < 3) {
    check.Fail(table, "the league table has its frame with three rows or more");
    return;
  }
  // Each link of the chain from frame to database to flags may be null, and a break anywhere ends
  // in the single flag message below.
  const LeaderboardDatabase* database = frame->_database.Get();
  const CountryFlagsContainer* flags = database != nullptr ? database->_countryFlagsContainer.Get() : nullptr;
  if (flags == nullptr || flags->_defaultFlag.empty() || flags->Flags().Find("row") == nullptr)
    check.Fail(table, "the league table's flags have a default flag and the player's \"row\"");
}

}  // namespace

void CheckNavigationContent(ContentCheck& check) {
  // The tests are separate ifs, not a chain, so an object that carries several of these components
  // gets every matching check.
  check.ForEachObject([&](GameObject& go) {
    if (const auto* panels = go.GetComponent<PanelManager>())
      CheckManager<PanelView>(check, *panels, PanelIds(), "panel");
    if (const auto* popups = go.GetComponent<PopupManager>())
      CheckManager<PopupView>(check, *popups, PopupIds(), "popup");
    if (const auto* overlays = go.GetComponent<OverlayManager>())
      CheckManager<OverlayView>(check, *overlays, OverlayIds(), "overlay");
    if (const auto* welcome = go.GetComponent<WelcomeBackPopUp>()) CheckWelcomeBackRows(check, *welcome);
    if (const auto* table = go.GetComponent<LeaderboardTableElement>()) CheckLeaderboardTable(check, *table);
    if (const auto* fade = go.GetComponent<CrossfadeBehaviour>(); fade != nullptr && !go.ActiveSelf())
      check.Fail(*fade, "the fade is active at load", "its object is inactive");
    return true;
  });
}

}  // namespace airport
