// A frame of the first airport fully built on the real content: the program's start and boot scene,
// every building opened through its buy zone's outright purchase, twenty staff hired through the
// hiring calls, and the passengers in the loop with the tweens and routines all that brings.
//
// Beside it, the level's own case with a hand tutorial playing, without any screen and with every screen and one popup
// open, for what the screens cost a frame; and with the flight over the globe entered from it, and
// the flight alone.
//
// The level's own standing places hold about 55 passengers. For about 150, the crowded case gives
// the check-in, security and gate standing areas more stands on free floor of their halls, added
// to the level's template before the level is made (so the stage managers count them as theirs),
// and runs the generator faster; every rule of the loop stays the game's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/game/LevelBehaviour.h"
#include "airport/generation/PassengerGenerator.h"
#include "airport/stages/BuildingManager.h"
#include "airport/stages/StandingArea.h"
#include "airport/stages/StandingAreaManager.h"
#include "airport/stages/StandingBehaviour.h"
#include "app/airport/App.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/input/InputController.h"
#include "characters/passengers/PassengerController.h"
#include "characters/player/PlayerController.h"
#include "characters/stacks/ShuttleStackBehaviour.h"
#include "characters/tickets/AutoSaveManager.h"
#include "economy/hiring/EmployeeManager.h"
#include "economy/restaurants/RestaurantManager.h"
#include "economy/stores/StoreManager.h"
#include "economy/upgradezones/UpgradeBuilding.h"
#include "engine/content/ContentLoader.h"
#include "engine/json/JsonValue.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/SplineFollower.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/store/PreferenceStore.h"
#include "engine/tween/TweenSystem.h"
#include "minigames/flight/DropOffPointManager.h"
#include "minigames/ragdoll/RagdollBusBehaviours.h"
#include "minigames/ragdoll/RagdollMiniGameManager.h"
#include "minigames/ragdoll/RagdollPassengerGenerator.h"
#include "minigames/ragdoll/VehicleSeatManager.h"
#include "minigames/switching/AirportMiniGame.h"
#include "minigames/switching/MiniGameController.h"
#include "minigames/vip/RoadBehaviour.h"
#include "minigames/vip/ShuttleBehaviour.h"
#include "minigames/vip/ShuttleController.h"
#include "minigames/vip/VIPMiniGameManager.h"
#include "playerdata/PlayerData.h"
#include "playerdata/ServicesLink.h"
#include "playerdata/stats/PlayerStats.h"
#include "progression/missions/QuestManager.h"
#include "progression/pacing/NewInterstitialDaySystemPopup.h"
#include "progression/rewards/PlayTimeRewardManager.h"
#include "progression/rewards/SkinManager.h"
#include "progression/tutorials/TutorialController.h"
#include "progression/tutorials/TutorialManagers.h"
#include "services/ads/QorAdController.h"
#include "services/analytics/AnalyticsStartup.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmController.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "services/gm/QorGmServerSettings.h"
#include "tests/support/SimWorld.h"
#include "ui/UiStartup.h"
#include "ui/audio/AudioManager.h"
#include "ui/feedback/PetBehaviour.h"
#include "ui/hud/AutoPilotButtonElement.h"
#include "ui/hud/MultiplyElement.h"
#include "ui/hud/QuestPanel.h"
#include "ui/navigation/CommonContentTypes.h"
#include "ui/navigation/ContentBase.h"
#include "ui/navigation/ContentParams.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/PopupManager.h"
#include "ui/popups/UpgradePopUp.h"
#ifdef AIRPORT_WITH_WINDOW
#include "engine/window/GameWindow.h"
#endif

namespace airport {
namespace {

constexpr int kStaff = 20;
constexpr int kCrowd = 150;
constexpr std::int32_t kBalance = 10'000'000;
constexpr std::int32_t kHireCost = 100;
constexpr float kCrowdGeneration = 0.5f;  // seconds between passengers in the crowded case

/// Rows of extra stands on free tag-0 floor of a stage's hall (world x from..to by step, at z).
struct Row {
  float z, fromX, toX, step;
};
const std::vector<Row> kCheckInRows = {{-19, -12, 12, 1.5f},     {-18, -12, 12, 1.5f},       {-16.5f, -12, -7.5f, 1.5f},
                                       {-16.5f, 7.5f, 12, 1.5f}, {-14.5f, -12, -7.5f, 1.5f}, {-14.5f, 7.5f, 12, 1.5f}};
const std::vector<Row> kSecurityRows = {{-1.5f, -12, 12, 1.5f},
                                        {-3, -12, 12, 1.5f},
                                        {1, -14, -6.5f, 1.5f},
                                        {1, 6.5f, 9.5f, 1.5f},
                                        {2.5f, -14, -6.5f, 1.5f}};
const std::vector<Row> kGateRows = {{16.5f, -12, 12, 1.5f}, {15, -12, 12, 1.5f},    {18, -12, -9, 1.5f},
                                    {18, 9, 12, 1.5f},      {19.5f, -12, -9, 1.5f}, {19.5f, 9, 12, 1.5f}};

/// The remote switches of the headless play-through (vending, tip box, baggage, managers, next
/// airports on), as a returning player's cached copy of the server's settings; with `missions`
/// the mission switch too; `extraSwitch`: one more remote switch on (an offer's); with `sound`
/// music and sound effects on and unmuted at the first start; `more` on top.
std::string PlayThroughSettings(bool missions, const char* extraSwitch = nullptr, bool sound = false,
                                const std::vector<std::pair<std::string, std::string>>& more = {}) {
  std::ifstream in(AIRPORT_SOURCE_DIR "/scripts/autoplay-settings.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const engine::JsonValue file = engine::JsonValue::parse(text, nullptr, false);
  if (!file.is_object() || !file.contains("settings"))
    throw std::runtime_error("scripts/autoplay-settings.json unreadable");
  engine::JsonValue settings = file["settings"];
  if (missions) settings["isMissionActive"] = "true";
  if (extraSwitch != nullptr) settings[extraSwitch] = "true";
  if (sound)
    for (const char* key :
         {"musicSystemEnabled", "soundSystemEnabled", "musicSystemDefaultValue", "soundSystemDefaultValue"})
      settings[key] = "true";
  for (const auto& [key, value] : more) settings[key] = value;
  return settings.dump();
}

/// The first standing area of the stage manager of type `Manager` in the level template `level`.
template <class Manager>
StandingArea* StageStandingArea(engine::GameObject& level) {
  StandingArea* area = nullptr;
  level.VisitTree(true, [&](const engine::GameObject& go) {
    if (const auto* m = go.GetComponent<Manager>(); m != nullptr && m->_standingAreaManager.Get() != nullptr)
      area = m->_standingAreaManager.Get()->GetGameObject().template GetComponentInChildren<StandingArea>(true);
    return area == nullptr;
  });
  return area;
}

/// The game as the program starts it, on a store in a fresh folder and the simulated clock.
class FullAirport {
 public:
  /// With `missions` the mission switch is on, for a player whose chain started before.
  /// `extraSwitch`: one more remote switch on (an offer's). With `sound` the music and the sound
  /// effects play. `more`: further remote settings. `beforeLevel` runs once the saved progress is
  /// loaded, before the first scene.
  explicit FullAirport(bool crowded, bool missions = false, const char* extraSwitch = nullptr, bool sound = false,
                       const std::vector<std::pair<std::string, std::string>>& more = {},
                       const std::function<void()>& beforeLevel = {})
      : folder_(std::filesystem::temp_directory_path() / ("full_airport_bench_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::WorldDef def;
    def.randomSeed = 1;
    sim_ = std::make_unique<engine::test::SimWorld>(std::move(def));  // resets every static first
    sim_->world().SetRecordCalls(false);  // as the program runs: the stand-ins keep no calls
    engine::PreferenceStoreDef storeDef;
    storeDef.path = (folder_ / "preferences.db").string();
    std::string error;
    store_ = engine::PreferenceStore::Open(storeDef, &error);
    if (!store_) throw std::runtime_error(error);
    PlayerStats::UseStore(store_.get());
    LinkServicesToPlayerData();
    if (!GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey,
                                  PlayThroughSettings(missions, extraSwitch, sound, more)))
      throw std::runtime_error("the cached settings were not stored");

    engine::World& w = world();
    w.AddSystem<QorGmServerSettingsSystem>(QorGmServerSettings{});
    engine::ComponentRegistry registry;
    airport_app::RegisterContentComponents(registry);
    engine::ContentDef contentDef;
    contentDef.root = AIRPORT_SOURCE_DIR "/content";
    engine::ContentLoader(std::move(registry), contentDef).Install(w);
    if (crowded) WidenStandingAreas();
    w.CreateGameObject("Game Management").AddComponent<QorGmController>();
    PlayerStats::Initialize(PlayerData::Stats());
    QorGm::RemoteSettings().InitializeOffline();
    PlayerData::Instance().SetTutorialStep(20);                   // a player past the tutorial
    if (missions) PlayerData::Instance().SetIsMissionInit(true);  // whose chain took the tutorial on
    UiStartup::BeforeFirstSceneLoad();
    if (beforeLevel) beforeLevel();
    if (!w.LoadScene("Boot")) throw std::runtime_error("the boot scene did not load");
    AnalyticsStartup::AfterFirstSceneLoad();
    if (!sim_->RunUntil([] { return BuildingControllerBase::TotalBuildingCount > 0 && PlayerController::Find(); }, 10))
      throw std::runtime_error("the first airport did not start");
    sim_->RunFor(1);
    if (crowded) CheckExtraStands();
  }
  ~FullAirport() {
    sim_.reset();
    UnlinkServicesFromPlayerData();
    PlayerStats::UseStore(nullptr);
    store_.reset();
    std::filesystem::remove_all(folder_);
  }
  FullAirport(const FullAirport&) = delete;
  FullAirport& operator=(const FullAirport&) = delete;

  engine::World& world() { return sim_->world(); }
  engine::test::SimWorld& sim() { return *sim_; }

  /// Buys every building the level offers, round after round (an opened building may offer more),
  /// until a round opens none.
  void OpenEverything() {
    for (int round = 0; round < 20; ++round) {
      AutoSaveManager::SetAndSave(kBalance);
      int opened = 0;
      for (BuildingContainer* c : world().FindObjectsOfType<BuildingContainer>(true)) {
        const BuildingControllerBase* b = c->Building();
        if (b != nullptr && !b->IsActivated && b->IsInUse && c->TryBuy()) ++opened;
      }
      sim_->RunFor(1);
      if (opened == 0) return;
    }
  }

  /// Hires role by role through the hiring calls (pipeline staff, pilots and shuttle drivers, then
  /// each restaurant's and store's) until `count` hires are made or no role takes one more.
  int Hire(int count) {
    EmployeeManager* staff = EmployeeManager::Instance();
    if (staff == nullptr) return 0;
    const EmployeeType pipelineRoles[] = {EmployeeType::CheckInEmployee, EmployeeType::SecurityEmployee,
                                          EmployeeType::LandingGateEmployee, EmployeeType::Pilot,
                                          EmployeeType::ShuttleDriverEmployee};
    const EmployeeType restaurantRoles[] = {EmployeeType::BurgerCashDeskEmployee, EmployeeType::BurgerKitchenEmployee,
                                            EmployeeType::BurgerCleanerEmployee,  EmployeeType::CoffeeCashDeskEmployee,
                                            EmployeeType::CoffeeKitchenEmployee,  EmployeeType::CoffeeCleanerEmployee};
    const EmployeeType storeRoles[] = {EmployeeType::FreeShopCashDeskEmployee, EmployeeType::FreeShopShelfEmployee,
                                       EmployeeType::ClothingStoreCashDeskEmployee,
                                       EmployeeType::ClothingStoreShelfEmployee};
    int hired = 0;
    bool progress = true;
    auto took = [&](bool ok) {
      if (ok) {
        ++hired;
        progress = true;
        sim_->RunFor(0.5);  // the hire walks off to its building
      }
      return hired >= count;
    };
    while (hired < count && progress) {
      progress = false;
      AutoSaveManager::SetAndSave(kBalance);
      for (EmployeeType role : pipelineRoles)
        if (took(staff->HireEmployee(role, kHireCost, false, false, false))) return hired;
      for (RestaurantManager* r : world().FindObjectsOfType<RestaurantManager>())
        for (EmployeeType role : restaurantRoles)
          if (took(staff->HireRestaurantEmployee(role, r, kHireCost, false, false, false))) return hired;
      for (StoreManager* s : world().FindObjectsOfType<StoreManager>())
        for (EmployeeType role : storeRoles)
          if (took(staff->HireStoreEmployee(role, s, kHireCost, false, false, false))) return hired;
    }
    return hired;
  }

  /// Generation every `seconds` from now on.
  void GenerateEvery(float seconds) {
    PassengerGenerator* generator = PassengerGenerator::Instance();
    if (generator == nullptr) return;
    generator->StopGeneration();
    generator->_generationFrequency = seconds;
    generator->StartGeneration();
  }

  /// Hands passengers from the generator to the later stages in turn while their standing areas
  /// have room and fewer than `count` are in play (as the earlier stages would when working faster).
  void Fill(int count) {
    PassengerGenerator* generator = PassengerGenerator::Instance();
    std::vector<BuildingManager*> stages;
    for (SecurityManager* m : world().FindObjectsOfType<SecurityManager>()) stages.push_back(m);
    for (GateManager* m : world().FindObjectsOfType<GateManager>()) stages.push_back(m);
    bool room = generator != nullptr;
    while (room && Passengers() < count) {
      room = false;
      for (BuildingManager* stage : stages) {
        if (!stage->IsTherePlaceInStandingArea() || Passengers() >= count) continue;
        PassengerController* p = generator->GenerateOnePassenger(generator->GenerationPoint(), false);
        if (p == nullptr) return;
        stage->RegisterPassenger(*p);
        room = true;
      }
    }
  }
  /// Passengers the stage managers of that type hold.
  template <class Manager>
  [[nodiscard]] int StagePassengers() const {
    std::size_t n = 0;
    for (const Manager* m : sim_->world().FindObjectsOfType<Manager>()) n += m->TotalStagePassengers().size();
    return static_cast<int>(n);
  }
  [[nodiscard]] std::string Stages() const {
    std::string s;
    for (const BuildingManager* m : sim_->world().FindObjectsOfType<BuildingManager>())
      s += " " + std::to_string(m->TotalStagePassengers().size());
    return s;
  }

  [[nodiscard]] int Passengers() const {
    return static_cast<int>(sim_->world().FindObjectsOfType<PassengerController>().size());
  }
  [[nodiscard]] int Opened() const {
    int n = 0;
    for (const BuildingContainer* c : sim_->world().FindObjectsOfType<BuildingContainer>(true))
      if (c->Building() != nullptr && c->Building()->IsActivated) ++n;
    return n;
  }
  [[nodiscard]] int Buildings() const {
    return static_cast<int>(sim_->world().FindObjectsOfType<BuildingContainer>(true).size());
  }
  [[nodiscard]] int Tweens() { return engine::TweenSystem::Of(world()).ActiveTweens(); }
  [[nodiscard]] int Routines() { return static_cast<int>(world().Routines().RunningCount()); }

 private:
  /// Adds the rows' stands to the stage's standing area in the level template.
  void Widen(StandingArea* area, const std::vector<Row>& rows) {
    if (area == nullptr) throw std::runtime_error("a stage of the level has no standing area");
    std::vector<engine::Handle<StandingBehaviour>> stands = area->Stands();
    for (const Row& row : rows)
      for (float x = row.fromX; x <= row.toX + 1e-3f; x += row.step) {
        engine::GameObject& go = world().CreateTemplate("Extra stand", &area->GetTransform());
        go.GetTransform().SetPosition(engine::Vector3{x, 0, row.z});
        auto& stand = go.AddComponent<StandingBehaviour>();
        stand._standingType = StandingType::Standing;
        stands.emplace_back(stand);
        extra_.push_back(engine::Vector3{x, 0, row.z});
      }
    area->SetStands(std::move(stands));
  }
  void WidenStandingAreas() {
    engine::GameObject* level = world().LoadResource("Levels/Level_2");
    if (level == nullptr) throw std::runtime_error("no level Levels/Level_2");
    Widen(StageStandingArea<CheckInManager>(*level), kCheckInRows);
    Widen(StageStandingArea<SecurityManager>(*level), kSecurityRows);
    Widen(StageStandingArea<GateManager>(*level), kGateRows);
  }
  /// Every extra stand stands on open floor of the halls (tag 0), off the others.
  void CheckExtraStands() {
    auto* grid = world().FindObjectOfType<engine::NavGrid>();
    if (grid == nullptr) throw std::runtime_error("the level has no walkable grid");
    const engine::GridGraph& graph = grid->Graph();
    std::vector<engine::Vector3> taken;
    for (const StandingBehaviour* s : world().FindObjectsOfType<StandingBehaviour>(true))
      taken.push_back(s->GetTransform().Position());
    for (const engine::Vector3& p : extra_) {
      const int node = graph.NodeContaining(p);
      if (node == engine::GridGraph::kNone || !graph.Passable(node, 1u))
        throw std::runtime_error("an extra stand at (" + std::to_string(p.x) + ", " + std::to_string(p.z) +
                                 ") is off the open floor");
      int near = 0;
      for (const engine::Vector3& q : taken)
        if (std::hypot(p.x - q.x, p.z - q.z) < 0.9f) ++near;
      if (near > 1)
        throw std::runtime_error("an extra stand at (" + std::to_string(p.x) + ", " + std::to_string(p.z) +
                                 ") is on another");
    }
  }

  std::filesystem::path folder_;
  std::unique_ptr<engine::test::SimWorld> sim_;
  std::unique_ptr<engine::PreferenceStore> store_;
  std::vector<engine::Vector3> extra_;
};

// The measured frames alone: scripts/bench-instructions counts instructions inside this function
// only, so the counters below stay out of the figure.
[[gnu::noinline]] void MeasuredFrames(benchmark::State& state, FullAirport& airport,
                                      const std::function<void()>& everyFrame) {
  for (auto _ : state) {
    airport.sim().Step();
    if (everyFrame) everyFrame();
  }
}

void Measure(benchmark::State& state, FullAirport& airport, int hired,
             const std::function<void()>& everyFrame = nullptr) {
  MeasuredFrames(state, airport, everyFrame);
  state.counters["passengers"] = airport.Passengers();
  state.counters["opened"] = airport.Opened();
  state.counters["buildings"] = airport.Buildings();
  state.counters["hired"] = hired;
  state.counters["tweens"] = airport.Tweens();
  state.counters["routines"] = airport.Routines();
  state.counters["checkin"] = airport.StagePassengers<CheckInManager>();
  state.counters["security"] = airport.StagePassengers<SecurityManager>();
  state.counters["gates"] = airport.StagePassengers<GateManager>();
}

/// The level's own places: every building open, 20 hires, ten minutes of play at the level's pace.
void BM_FullAirportFrame(benchmark::State& state) {
  FullAirport airport(false);
  airport.OpenEverything();
  const int hired = airport.Hire(kStaff);
  airport.sim().RunFor(600);
  Measure(state, airport, hired);
}
BENCHMARK(BM_FullAirportFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

/// The same airport with music and sound effects on: the audio manager and every sound component
/// hear their signals and play (the music fading in, the ticker of a purchase, the serving sounds).
void BM_FullAirportFrameWithSound(benchmark::State& state) {
  FullAirport airport(false, false, nullptr, true);
  airport.OpenEverything();
  const int hired = airport.Hire(kStaff);
  airport.sim().RunFor(600);
  const AudioManager* audio = AudioManager::Instance();
  if (audio == nullptr || !audio->HasStarted() || PlayerData::Instance().IsMusicMuted() ||
      PlayerData::Instance().IsSFXMuted()) {
    state.SkipWithError("the sound is not on");
    return;
  }
  state.counters["sounds"] = static_cast<double>(audio->AudioBehaviours().size());
  Measure(state, airport, hired);
}
BENCHMARK(BM_FullAirportFrameWithSound)->Unit(benchmark::kMillisecond)->Iterations(600);

/// The same airport with a hand tutorial on screen: the hold hand (its looping sequence of the
/// hand and the marker), waiting for the release that never comes.
void BM_FullAirportFrameWithHandTutorial(benchmark::State& state) {
  FullAirport airport(false);
  airport.OpenEverything();
  const int hired = airport.Hire(kStaff);
  airport.sim().RunFor(600);
  TutorialController* hands = TutorialController::Instance();
  if (hands == nullptr) {
    state.SkipWithError("no hand tutorials");
    return;
  }
  // Played at the same moment of play as the frame without it, so the two differ by the hand alone.
  hands->Play(TutorialType::Hold, {}, "Stand On To Operate", true, 1.0f);
  if (!hands->ActiveTutorial()) {
    state.SkipWithError("the hold hand did not play");
    return;
  }
  Measure(state, airport, hired);
}
BENCHMARK(BM_FullAirportFrameWithHandTutorial)->Unit(benchmark::kMillisecond)->Iterations(600);

/// The same airport with the check-in staff popup open, as its zone opens it, and all its buttons
/// evaluated again every frame (as after a purchase).
void BM_FullAirportFrameWithStaffPopup(benchmark::State& state) {
  FullAirport airport(false);
  airport.OpenEverything();
  const int hired = airport.Hire(kStaff);
  airport.sim().RunFor(600);
  UpgradeBuilding* zone = nullptr;
  for (UpgradeBuilding* z : airport.world().FindObjectsOfType<UpgradeBuilding>())
    if (z->_relatedEmployeeType == EmployeeType::CheckInEmployee) zone = z;
  PopupManager* popups = Nav::Popup();
  if (zone == nullptr || popups == nullptr) {
    state.SkipWithError("no check-in staff zone or no popup manager");
    return;
  }
  popups->Register(std::make_shared<UpgradePopUpParams>("UpgradePopUp", zone->PopupBuildings(),
                                                        zone->_relatedUpgradeController, zone->_relatedEmployeeType,
                                                        zone->Title(), NavigationType::Queue, false, false));
  airport.sim().RunFor(1);
  auto* popup = dynamic_cast<UpgradePopUp*>(popups->ActivePopupView());
  if (popup == nullptr) {
    state.SkipWithError("the staff popup did not open");
    return;
  }
  AutoSaveManager::SetAndSave(300);
  Measure(state, airport, hired, [popup] { popup->CheckAllButtons(); });
}
BENCHMARK(BM_FullAirportFrameWithStaffPopup)->Unit(benchmark::kMillisecond)->Iterations(600);

/// The same airport crowded: wider standing areas and a passenger every half second until about
/// 150 are in the loop.
void BM_FullAirportCrowdedFrame(benchmark::State& state) {
  FullAirport airport(true);
  airport.OpenEverything();
  const int hired = airport.Hire(kStaff);
  airport.GenerateEvery(kCrowdGeneration);
  airport.sim().RunFor(120);
  airport.Fill(kCrowd);
  if (airport.Passengers() < kCrowd - 10) {
    state.SkipWithError(
        ("the loop held only " + std::to_string(airport.Passengers()) + " passengers:" + airport.Stages()).c_str());
    return;
  }
  Measure(state, airport, hired);
}
BENCHMARK(BM_FullAirportCrowdedFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

/// The level's own places as above, then without a single screen: every view of the navigation
/// (the panels with the heads-up display, the popups, the overlays) goes after the ten minutes of
/// play, its managers stay. The base of the screens' cost.
void BM_FullAirportFrameWithoutScreens(benchmark::State& state) {
  FullAirport airport(false);
  airport.OpenEverything();
  const int hired = airport.Hire(kStaff);
  airport.sim().RunFor(600);
  for (ContentBase* view : airport.world().FindObjectsOfType<ContentBase>(true))
    airport.world().Destroy(view->GetGameObject());
  airport.sim().RunFor(1);
  if (!airport.world().FindObjectsOfType<ContentBase>(true).empty()) {
    state.SkipWithError("a view is left");
    return;
  }
  Measure(state, airport, hired);
}
BENCHMARK(BM_FullAirportFrameWithoutScreens)->Unit(benchmark::kMillisecond)->Iterations(600);

/// The same with every screen in its place, the display open and one popup open over it (settled
/// after its opening animation, at the same moment of play).
void BM_FullAirportFrameWithScreensAndPopup(benchmark::State& state) {
  FullAirport airport(false);
  airport.OpenEverything();
  const int hired = airport.Hire(kStaff);
  airport.sim().RunFor(600);
  PopupManager* popups = Nav::Popup();
  if (popups == nullptr || Nav::Panel() == nullptr ||
      Nav::Panel()->ActiveContentType() != GameContentTypes::InGamePanel) {
    state.SkipWithError("the display is not open");
    return;
  }
  popups->Register(std::make_shared<PopupParams>(GameContentTypes::SettingsPopup, NavigationType::Stack));
  airport.sim().RunFor(1);
  if (popups->ActiveContentType() != GameContentTypes::SettingsPopup) {
    state.SkipWithError("the popup did not open");
    return;
  }
  Measure(state, airport, hired);
}
BENCHMARK(BM_FullAirportFrameWithScreensAndPopup)->Unit(benchmark::kMillisecond)->Iterations(600);

/// The same airport with the no-internet overlay up, listening to the connectivity watch (the
/// player stopped, the airport going on behind it).
void BM_FullAirportFrameWithNoInternetOverlay(benchmark::State& state) {
  FullAirport airport(false);
  airport.OpenEverything();
  const int hired = airport.Hire(kStaff);
  airport.sim().RunFor(600);
  OverlayManager* overlays = Nav::Overlay();
  if (overlays == nullptr || overlays->Open(CommonContentTypes::NoInternetOverlay) == nullptr) {
    state.SkipWithError("the overlay did not open");
    return;
  }
  airport.sim().RunFor(1);
  Measure(state, airport, hired);
}
BENCHMARK(BM_FullAirportFrameWithNoInternetOverlay)->Unit(benchmark::kMillisecond)->Iterations(600);

/// The seating game in `vehicle`, entered from the full airport above through the switch (the
/// airport goes on behind it, as the switch leaves it), its first passenger held and hanging over
/// a free seat under the finger. `alone`: the airport's own root hidden as well, so that the
/// game's root (with the main scene) is what runs.
/// `fromStop`: the bus's game as the player starts it, standing on the bus stop's open door (its
/// countdown ran out during the ten minutes) until the gauge is full.
void MeasureSeating(benchmark::State& state, VehicleEnvironment vehicle, bool alone, bool fromStop = false) {
  FullAirport airport(false);
  airport.OpenEverything();
  const int hired = airport.Hire(kStaff);
  airport.sim().RunFor(600);
  engine::World& w = airport.world();
  MiniGameController* games = MiniGameController::Instance();
  if (games == nullptr) {
    state.SkipWithError("no mini-game switch");
    return;
  }
  if (fromStop) {
    const RagdollBusBehaviours* door = w.FindObjectOfType<RagdollBusBehaviours>();
    PlayerController* player = PlayerController::Find();
    if (door == nullptr || player == nullptr || !door->IsDoorReady()) {
      state.SkipWithError("the bus stop's door is not open");
      return;
    }
    player->GetTransform().SetPosition(door->GetTransform().Position());
    airport.sim().RunFor(2.2);  // the gauge's 2 s
    if (!games->IsSwitching()) {
      state.SkipWithError("the bus stop's gauge started nothing");
      return;
    }
    airport.sim().RunFor(2.5);
  } else {
    games->SwitchMiniGame(MiniGameType::Ragdoll, vehicle, "a1.gate.1");
    airport.sim().RunFor(2.5);
  }
  const RagdollPassengerGenerator* generator = RagdollPassengerGenerator::Instance();
  RagdollPassengerController* passenger = generator != nullptr && !generator->RagdollPassengers().empty()
                                              ? generator->RagdollPassengers().front().Get()
                                              : nullptr;
  const engine::Camera* camera = engine::Camera::Main(w);
  const VehicleSeatManager* seats = VehicleSeatManager::Instance();
  const VehicleSeatBehaviour* seat = seats != nullptr ? seats->GetFirstAvailableSeat() : nullptr;
  if (games->currentMiniGameType != MiniGameType::Ragdoll || passenger == nullptr || camera == nullptr ||
      seat == nullptr) {
    state.SkipWithError("the seating game did not start");
    return;
  }
  const auto screen = [camera](engine::Vector3 at) {
    const engine::Vector3 s = camera->WorldToScreenPoint(at);
    return engine::Vector2{s.x, s.y};
  };
  InputController::PointerDown.Raise(screen(passenger->GetTransform().Position() + engine::Vector3{0, 1, 0}));
  const float top = seat->GetGameObject().GetComponent<engine::Collider>()->GetBounds().Max().y;
  const engine::Vector3 centre = seat->GetTransform().Position();
  InputController::Dragging.Raise(screen(engine::Vector3{centre.x - 1, top, centre.z}), engine::Vector2{});
  if (!passenger->IsPickedUp()) {
    state.SkipWithError("the passenger was not picked up");
    return;
  }
  if (alone)
    if (AirportMiniGame* airportGame = w.FindObjectOfType<AirportMiniGame>())
      airportGame->GetGameObject().SetActive(false);
  airport.sim().RunFor(1);
  Measure(state, airport, hired);
  state.counters["held"] = passenger->IsPickedUp() ? 1 : 0;
}

/// A frame of the plane's seating game entered from the full airport, beside the full airport's.
void BM_FullAirportFrameInPlaneSeating(benchmark::State& state) {
  MeasureSeating(state, VehicleEnvironment::Plane, false);
}
BENCHMARK(BM_FullAirportFrameInPlaneSeating)->Unit(benchmark::kMillisecond)->Iterations(600);

/// The same in the bus.
void BM_FullAirportFrameInBusSeating(benchmark::State& state) { MeasureSeating(state, VehicleEnvironment::Bus, false); }
BENCHMARK(BM_FullAirportFrameInBusSeating)->Unit(benchmark::kMillisecond)->Iterations(600);

/// The bus's game started from the bus stop's door, beside the full airport's frame.
void BM_FullAirportFrameInBusSeatingFromStop(benchmark::State& state) {
  MeasureSeating(state, VehicleEnvironment::Bus, false, true);
}
BENCHMARK(BM_FullAirportFrameInBusSeatingFromStop)->Unit(benchmark::kMillisecond)->Iterations(600);

/// The same game from the stop with the airport hidden.
void BM_BusSeatingFromStopFrameAlone(benchmark::State& state) {
  MeasureSeating(state, VehicleEnvironment::Bus, true, true);
}
BENCHMARK(BM_BusSeatingFromStopFrameAlone)->Unit(benchmark::kMillisecond)->Iterations(600);

/// The plane's seating game with the airport hidden: the game's own frame.
void BM_PlaneSeatingFrameAlone(benchmark::State& state) { MeasureSeating(state, VehicleEnvironment::Plane, true); }
BENCHMARK(BM_PlaneSeatingFrameAlone)->Unit(benchmark::kMillisecond)->Iterations(600);

/// The bus's seating game with the airport hidden.
void BM_BusSeatingFrameAlone(benchmark::State& state) { MeasureSeating(state, VehicleEnvironment::Bus, true); }
BENCHMARK(BM_BusSeatingFrameAlone)->Unit(benchmark::kMillisecond)->Iterations(600);

/// The same airport once its first gate's full plane is flown (the switch as the pilot door asks
/// for it, a quota of nine, the auto-pilot engaged once the flight shows): the flight over the globe
/// beside the airport, which keeps running behind it. `alone`: the airport's root hidden as well,
/// for what the flight costs by itself.
void FlyFromTheFullAirport(benchmark::State& state, bool alone) {
  FullAirport airport(false);
  airport.OpenEverything();
  const int hired = airport.Hire(kStaff);
  airport.sim().RunFor(600);
  MiniGameController* games = MiniGameController::Instance();
  LevelBehaviour* level = LevelBehaviour::Instance();
  AirportMiniGame* airportGame = airport.world().FindObjectOfType<AirportMiniGame>();
  if (games == nullptr || level == nullptr || airportGame == nullptr) {
    state.SkipWithError("no mini-game switch, level or airport game");
    return;
  }
  level->SetPlanePaseengerQuota(9);
  games->SwitchMiniGame(MiniGameType::Flight, "a1.gate.1");
  airport.sim().RunFor(2.5);
  if (games->currentMiniGameType != MiniGameType::Flight || DropOffPointManager::BoundInstance() == nullptr) {
    state.SkipWithError("the flight did not show");
    return;
  }
  AutoPilotButtonElement::AutoPilotEngaged.Raise(true);
  if (alone) airportGame->GetGameObject().SetActive(false);
  Measure(state, airport, hired);
  state.counters["flying"] = games->currentMiniGameType == MiniGameType::Flight ? 1 : 0;
}

void BM_FullAirportFrameWithFlight(benchmark::State& state) { FlyFromTheFullAirport(state, false); }
BENCHMARK(BM_FullAirportFrameWithFlight)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_FlightFrameAlone(benchmark::State& state) { FlyFromTheFullAirport(state, true); }
BENCHMARK(BM_FlightFrameAlone)->Unit(benchmark::kMillisecond)->Iterations(600);

/// The level's own places as above with the missions on: the chain, a ticket mission active (each
/// gain counts, the card follows it) and its card open.
void BM_FullAirportFrameWithMissions(benchmark::State& state) {
  FullAirport airport(false, true);
  airport.OpenEverything();
  const int hired = airport.Hire(kStaff);
  airport.sim().RunFor(600);
  QuestManager* chain = QuestManager::Instance();
  if (chain == nullptr) {
    state.SkipWithError("no mission chain");
    return;
  }
  // The last record of the first airport: collect 2000 tickets, which ten seconds of play do not.
  constexpr std::int32_t kTicketStep = 36;
  PlayerData::Instance().SetMissionStep(kTicketStep - 1);
  if (chain->ActiveMission() != nullptr) chain->ClaimActiveMission();
  PlayerData::Instance().SetMissionStep(kTicketStep);
  PlayerData::Instance().SetMissionProgress(0);
  chain->SetMission();
  airport.sim().RunFor(1);
  const QuestPanel* card = airport.world().FindObjectOfType<QuestPanel>();
  if (chain->ActiveMission() == nullptr || chain->ActiveMission()->GetMissionBaseType() != MissionBaseType::Ticket ||
      card == nullptr || !card->UiEnabled()) {
    state.SkipWithError("the ticket mission's card did not open");
    return;
  }
  Measure(state, airport, hired);
  state.counters["missionProgress"] = static_cast<double>(card->CurrentValue());
}
BENCHMARK(BM_FullAirportFrameWithMissions)->Unit(benchmark::kMillisecond)->Iterations(600);

/// The level's own places as above with the day offer on: the pacing's check each second, the
/// day's counts, and the day popup open with its multiplier gauge moving and its reward following it.
void BM_FullAirportFrameWithDayOffer(benchmark::State& state) {
  FullAirport airport(false, false, "NewInterstitialDaySystemEnabledAndroid");
  airport.OpenEverything();
  const int hired = airport.Hire(kStaff);
  airport.sim().RunFor(600);
  if (QorAdController* ads = QorAdController::Instance()) ads->RemoveInterstitialCooldown();
  airport.sim().RunFor(3);
  const PopupManager* popups = Nav::Popup();
  const auto* day =
      popups != nullptr ? dynamic_cast<const NewInterstitialDaySystemPopup*>(popups->ActivePopupView()) : nullptr;
  if (day == nullptr || day->_multiplyElement.Get() == nullptr || !day->_multiplyElement->IsMoving()) {
    state.SkipWithError("the day popup did not open with its gauge moving");
    return;
  }
  Measure(state, airport, hired);
}
BENCHMARK(BM_FullAirportFrameWithDayOffer)->Unit(benchmark::kMillisecond)->Iterations(600);

/// The same airport with the skins and the play-time rewards on: the saved skins put on at the
/// level's start and the play-time count running through the frames (its popup, opened at the set-up
/// for a player past the tutorial, closed again).
void BM_FullAirportFrameWithSkinsAndPlayTime(benchmark::State& state) {
  FullAirport airport(false, false, nullptr, false,
                      {{"skinSystemEnabled", "true"},
                       {"playtimeRewardEnabled", "true"},
                       {"playtimeRewardTimes", "100000,100000,100000"}});
  airport.OpenEverything();
  const int hired = airport.Hire(kStaff);
  airport.sim().RunFor(600);
  if (PopupManager* popups = Nav::Popup(); popups != nullptr && popups->ActivePopupView() != nullptr) popups->Close();
  airport.sim().RunFor(1);
  const PlayTimeRewardManager* playTime = PlayTimeRewardManager::BoundInstance();
  if (SkinManager::Instance() == nullptr || playTime == nullptr || !playTime->IsCounting() ||
      Nav::Popup()->ActivePopupView() != nullptr) {
    state.SkipWithError("the skins or the play-time count are not running");
    return;
  }
  const float before = PlayerData::Instance().PlayTimeRewardedPlaySeconds();
  Measure(state, airport, hired);
  state.counters["playSeconds"] = PlayerData::Instance().PlayTimeRewardedPlaySeconds() - before;
}
BENCHMARK(BM_FullAirportFrameWithSkinsAndPlayTime)->Unit(benchmark::kMillisecond)->Iterations(600);

/// The level's own places as above with the pet adopted and following the player, who walks a
/// circle of 7 m around the plaza (a turn every 20 s), and the side tutorials in place with the
/// baggage drop lesson's arrows out (a bag collected before, none dropped yet).
void BM_FullAirportFrameWithPetAndSideTutorials(benchmark::State& state) {
  FullAirport airport(false, false, "petEnabled", false, {}, [] {
    PlayerData::Instance().SetIsPetAdopted(true);
    PlayerData::Instance().SetBaggageCollectTutorialCompleted(true);
  });
  airport.OpenEverything();
  const int hired = airport.Hire(kStaff);
  airport.sim().RunFor(600);
  const PetBehaviour* pet = airport.world().FindObjectOfType<PetBehaviour>();
  const BaggageTutorialManager* baggage = airport.world().FindObjectOfType<BaggageTutorialManager>();
  PlayerController* player = PlayerController::Find();
  if (pet == nullptr || !pet->IsShown() || !pet->IsOnChase() || player == nullptr) {
    state.SkipWithError("the pet does not follow the player");
    return;
  }
  if (baggage == nullptr || !baggage->IsDropLessonShown()) {
    state.SkipWithError("the drop lesson does not show");
    return;
  }
  engine::Transform& walker = player->GetTransform();
  const engine::Vector3 centre{0, walker.Position().y, -14};
  double angle = 0;
  float farthest = 0;
  Measure(state, airport, hired, [&] {
    angle += 2 * 3.14159265358979 / (20 * 60);
    walker.SetPosition(engine::Vector3{centre.x + 7 * static_cast<float>(std::cos(angle)), centre.y,
                                       centre.z + 7 * static_cast<float>(std::sin(angle))});
    farthest = std::max(farthest, engine::Vector3::Distance(pet->GetTransform().Position(), walker.Position()));
  });
  state.counters["petFarthest"] = farthest;
}
BENCHMARK(BM_FullAirportFrameWithPetAndSideTutorials)->Unit(benchmark::kMillisecond)->Iterations(600);

/// The player's VIP road drive entered from the full airport: a shuttle stop's trip full (its roof
/// showing every VIP), the drive started as the drive-start zone starts it and the finger held, so
/// the shuttle runs the road at full speed past its houses while the obstacles cross.
bool StartFullVipDrive(engine::test::SimWorld& sim) {
  VIPMiniGameManager* drive = VIPMiniGameManager::Instance();
  if (drive == nullptr) return false;
  for (ShuttleController* stop : sim.world().FindObjectsOfType<ShuttleController>()) {
    ShuttleBehaviour* vehicle = stop->GetShuttleBehaviour();
    if (!stop->IsActivated || stop->IsBusy || vehicle == nullptr || vehicle->IsInMiniGame()) continue;
    stop->SaveLandingGateDatum(0, ShuttleController::kQuotaMax);
    vehicle->InitShuttleBaggageStack(ShuttleController::kQuotaMax - vehicle->RoofCount());
    stop->PrepareShuttleForLanding();
    stop->IsBusy = true;
    drive->StartVIPMiniGame(*vehicle);
    InputController::PointerDown.Raise(engine::Vector2{});
    sim.RunFor(0.5);  // up to speed, the first obstacle under way
    if (VIPMiniGameManager::InProgress) return true;
    std::fprintf(stderr, "VIP drive of %s: not running after its start\n", stop->GetGameObject().Name().c_str());
  }
  return false;
}

void BM_FullAirportFrameInVipDrive(benchmark::State& state) {
  FullAirport airport(false);
  airport.OpenEverything();
  const int hired = airport.Hire(kStaff);
  airport.sim().RunFor(600);
  if (!StartFullVipDrive(airport.sim())) {
    state.SkipWithError("the VIP drive did not start");
    return;
  }
  Measure(state, airport, hired);
  state.counters["driving"] = VIPMiniGameManager::InProgress ? 1 : 0;
}
// 600 frames: 10 s of the drive, within one road at full speed.
BENCHMARK(BM_FullAirportFrameInVipDrive)->Unit(benchmark::kMillisecond)->Iterations(600);

/// The VIP road drive alone: the drive's manager with the content's roads, a shuttle with a full
/// roof of 12 and nothing of the airport around them.
void BM_VipDriveAloneFrame(benchmark::State& state) {
  engine::WorldDef def;
  def.randomSeed = 1;
  engine::test::SimWorld sim(std::move(def));
  sim.world().SetRecordCalls(false);
  engine::World& w = sim.world();
  engine::ComponentRegistry registry;
  airport_app::RegisterContentComponents(registry);
  engine::ContentDef contentDef;
  contentDef.root = AIRPORT_SOURCE_DIR "/content";
  engine::ContentLoader(std::move(registry), contentDef).Install(w);
  engine::GameObject* road = w.LoadResource("Templates/Roads/Road1");
  if (road == nullptr || road->GetComponent<RoadBehaviour>() == nullptr) {
    state.SkipWithError("no road template");
    return;
  }
  engine::GameObject& managerObject = w.CreateGameObject("VIPDrive");
  managerObject.SetActive(false);
  auto& drive = managerObject.AddComponent<VIPMiniGameManager>();
  drive._roads = {engine::Handle<RoadBehaviour>(road->GetComponent<RoadBehaviour>())};
  managerObject.SetActive(true);
  engine::GameObject& vehicleObject = w.CreateGameObject("Vehicle");
  vehicleObject.AddComponent<engine::SplineFollower>();
  vehicleObject.AddComponent<engine::BoxCollider>().SetTrigger(true);
  engine::GameObject& roof = w.CreateGameObject("RoofStack", &vehicleObject.GetTransform());
  auto& stack = roof.AddComponent<ShuttleStackBehaviour>();
  stack._stackPieceCount = 12;
  auto& vehicle = vehicleObject.AddComponent<ShuttleBehaviour>();
  sim.RunFor(0.1);
  vehicle.InitShuttleBaggageStack(ShuttleController::kQuotaMax);
  drive.StartVIPMiniGame(vehicle);
  InputController::PointerDown.Raise(engine::Vector2{});
  sim.RunFor(0.5);
  if (!VIPMiniGameManager::InProgress) {
    state.SkipWithError("the VIP drive did not start");
    return;
  }
  for (auto _ : state) sim.Step();
  state.counters["driving"] = VIPMiniGameManager::InProgress ? 1 : 0;
  state.counters["tweens"] = engine::TweenSystem::Of(w).ActiveTweens();
}
BENCHMARK(BM_VipDriveAloneFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

#ifdef AIRPORT_WITH_WINDOW
/// The full airport of BM_FullAirportFrame drawn in the desktop window: one drawn frame (the
/// world's shapes and the UI, waited for to the end) of the world as it stands, at a window size of
/// `range(0)` x `range(1)`; `range(2)`: 0 both layers, 1 the world alone, 2 the UI alone. The SDL
/// driver is the caller's (SDL_VIDEODRIVER=offscreen, or x11 under xvfb-run); the label names it.
void BM_FullAirportWindowFrame(benchmark::State& state) {
  FullAirport airport(false);
  airport.OpenEverything();
  (void)airport.Hire(kStaff);
  airport.sim().RunFor(600);
  engine::WindowDef def;
  def.width = static_cast<int>(state.range(0));
  def.height = static_cast<int>(state.range(1));
  def.drawWorld = state.range(2) != 2;
  def.drawUi = state.range(2) != 1;
  def.finishFrames = true;
  engine::GameWindow window(def);
  std::string why;
  if (!window.Open(why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  window.Present(airport.world());
  for (auto _ : state) window.Present(airport.world());
  state.SetLabel(window.VideoDriver());
  state.counters["shapes"] = static_cast<double>(window.LastWorldShapes());
  state.counters["ui"] = static_cast<double>(window.LastUiElements());
}
BENCHMARK(BM_FullAirportWindowFrame)
    ->ArgNames({"w", "h", "layers"})
    ->Args({540, 960, 0})
    ->Args({540, 960, 1})
    ->Args({540, 960, 2})
    ->Args({1280, 720, 0})
    ->Args({1280, 720, 1})
    ->Args({1280, 720, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);
#endif

}  // namespace
}  // namespace airport
