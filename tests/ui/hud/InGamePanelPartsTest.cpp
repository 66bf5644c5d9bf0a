// The heads-up display's own switches: the top-left group and buttons, the overlays, the play-time button,
// the developer key, the single panel, and the unlocked-area counter with its sprite.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/devoptions/DevOptions.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "minigames/switching/MiniGameController.h"
#include "playerdata/PlayerData.h"
#include "progression/rewards/PlayTimeRewardManager.h"
#include "tests/ui/hud/HudWorld.h"
#include "ui/hud/FlightPanel.h"
#include "ui/hud/HomeButtonElement.h"
#include "ui/hud/InGamePanel.h"
#include "ui/hud/RagdollPanel.h"
#include "ui/hud/TopLeftGroupElement.h"
#include "ui/hud/UnlockedAreaElement.h"
#include "ui/hud/UnlockedSpriteCoinAnimator.h"
#include "ui/navigation/ContentParams.h"
#include "ui/navigation/GameContentTypes.h"

namespace airport {
namespace {

// Checks how the in-game panel turns its groups, overlays and buttons on and off, and how the
// unlocked-area counter adds up, on objects made in code with no game content loaded. HudPanel
// wires a closed panel, and tests open it when they need it to hear the mini-game signals or write
// the level. AreaCounter does the same for the counter and its flying sprite. Saved progress that
// is read at creation or opening has to be written before that point. The constant is one frame at
// 60 frames a second.
constexpr double kHudFrame = 1.0 / 60.0;

/// A panel with two top-left buttons (one image each, tinted), the overlays and the play-time button.
struct HudPanel {
  explicit HudPanel(test::HudWorld& hudWorld) : hud(hudWorld) {
    engine::World& w = hud.world();
    engine::GameObject& root = w.CreateGameObject("InGamePanel");
    panel = &root.AddComponent<InGamePanel>();
    group = &Child(root, "TopLeft");
    group->AddComponent<TopLeftGroupElement>();
    // The buttons and images go into the panel's two lists in the same order, so index i means the
    // same button in both and in the fixture's own vectors.
    for (int i = 0; i < 2; ++i) {
      engine::GameObject& b = Child(*group, "Button");
      buttons.push_back(&b.AddComponent<engine::Button>());
      images.push_back(&b.AddComponent<engine::Image>());
      // Three different colour channels and full opacity, so a test can tell a change of alpha
      // from a replaced colour.
      images.back()->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
      panel->_topLeftToggleButtons.emplace_back(buttons.back());
      panel->_buttonsImages.emplace_back(images.back());
    }
    panel->_topLeftButtonGroup = group;
    engine::GameObject& flightGo = Child(root, "Flight");
    flight = &flightGo.AddComponent<FlightPanel>();
    flight->_autoPilotButton = &Child(flightGo, "AutoPilot");
    flight->_homeButton = &Child(flightGo, "Home");
    engine::GameObject& ragdollGo = Child(root, "Ragdoll");
    ragdoll = &ragdollGo.AddComponent<RagdollPanel>();
    engine::GameObject& home = Child(ragdollGo, "Home");
    homeButton = &home.AddComponent<engine::Button>();
    home.AddComponent<HomeButtonElement>()._button = homeButton;
    ragdoll->_homeButton = &home;
    panel->_flightOverlay = flight;
    panel->_ragdollPanel = ragdoll;
    playTime = &Child(root, "PlayTime");
    // Hidden at first, so that only opening the panel can be what shows it.
    playTime->SetActive(false);
    panel->_playTimeButton = playTime;
    engine::GameObject& levelGo = Child(root, "Level");
    level = &levelGo.AddComponent<engine::Text>();
    panel->_levelText = level;
    // The first frame runs only after every reference is set and both buttons hang under the
    // group, so start-up code sees the finished tree.
    hud.sim().Step(kHudFrame);
  }
  // Makes the object at the top of the world and then moves it under the parent. The world owns
  // it, so the returned reference is good only until it is destroyed.
  engine::GameObject& Child(engine::GameObject& parent, const char* name) {
    engine::GameObject& go = hud.world().CreateGameObject(name);
    go.GetTransform().SetParent(&parent.GetTransform());
    return go;
  }

  test::HudWorld& hud;
  InGamePanel* panel = nullptr;
  engine::GameObject* group = nullptr;
  std::vector<engine::Button*> buttons;
  std::vector<engine::Image*> images;
  FlightPanel* flight = nullptr;
  RagdollPanel* ragdoll = nullptr;
  engine::Button* homeButton = nullptr;
  engine::GameObject* playTime = nullptr;
  engine::Text* level = nullptr;
};

TEST(InGamePanelPartsTest, TheGroupHidesWithoutTouchingTheButtonsAndShowingMakesThemInteractableAgain) {
  test::HudWorld hud;
  HudPanel h(hud);
  // Turns each listed button off and halves the alpha of its image from 1.0 to 0.5. The other
  // channels are compared exactly because they are to be kept as they are.
  h.panel->TopLeftToggleUIInteractable(false);
  for (std::size_t i = 0; i < h.buttons.size(); ++i) {
    EXPECT_FALSE(h.buttons[i]->Interactable());
    const engine::Color c = h.images[i]->GetColor();
    EXPECT_EQ(c.a, 0.5f);
    EXPECT_TRUE(c.r == 0.2f && c.g == 0.4f && c.b == 0.6f) << "the colour is kept";
  }

  // Hiding and showing are not mirror images: false only hides the group, while true shows it and
  // also restores the buttons and their alpha. A caller who hides the group loses an earlier
  // disabled state on showing it.
  h.panel->ToggleInteractableElements(false);
  EXPECT_FALSE(h.group->ActiveSelf());
  EXPECT_FALSE(h.buttons[0]->Interactable()) << "hiding leaves the buttons as they were";
  h.panel->ToggleInteractableElements(true);
  EXPECT_TRUE(h.group->ActiveSelf());
  for (std::size_t i = 0; i < h.buttons.size(); ++i) {
    EXPECT_TRUE(h.buttons[i]->Interactable());
    EXPECT_EQ(h.images[i]->GetColor().a, 1.0f);
  }

  // The panel's list keeps its entry for this image. The frame lets the destruction finish, and
  // the fixture's own pointer to it must not be used after that.
  hud.world().Destroy(h.images[1]->GetGameObject());
  hud.sim().Step(kHudFrame);
  h.panel->TopLeftToggleUIInteractable(false);
  EXPECT_EQ(h.images[0]->GetColor().a, 0.5f) << "a gone image is skipped";
}

TEST(InGamePanelPartsTest, EveryTopLeftButtonRaisesTheGroupsSignal) {
  test::HudWorld hud;
  HudPanel h(hud);
  int clicks = 0;
  engine::ScopedConnection heard =
      TopLeftGroupElement::OnButtonClicked.Add(engine::World::CurrentOwner(), [&clicks] { ++clicks; });
  // The listener is on the group's shared signal, not on the buttons, so two presses give 2 only
  // if each button is connected exactly once.
  for (engine::Button* b : h.buttons) b->Click();
  EXPECT_EQ(clicks, 2);
}

TEST(InGamePanelPartsTest, TheOverlaysFollowTheMiniGameSignalsWhileOpenAndTheirSwitches) {
  struct Case {
    const char* name;
    bool enabled;
    bool autoPilot;  // the remote switch
    bool flyingHome;
    // A button shows only when the signal says on and its own switch is on. In the last case both
    // switches are on, yet the signal's false hides both.
    bool autoPilotShown;
    bool homeShown;
  };
  const Case cases[] = {
      {"both switches off: no button at all", true, false, false, false, false},
      {"auto-pilot on", true, true, false, true, false},
      {"both on", true, true, true, true, true},
      {"the game ended", false, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::HudWorld hud;
    HudPanel h(hud);
    // Delivered after the panel is made but before it opens, so the switches must not be fixed at
    // creation.
    test::HudWorld::DeliverRemote(std::string("{\"autoPilotEnabled\":") + (c.autoPilot ? "true" : "false") +
                                  ",\"flyingHomeButtonEnabled\":" + (c.flyingHome ? "true" : "false") + "}");
    h.panel->Open(std::make_shared<PanelParams>(GameContentTypes::InGamePanel));
    MiniGameController::FlightPanelEnabled.Raise(c.enabled);
    EXPECT_EQ(h.flight->_autoPilotButton->ActiveSelf(), c.autoPilotShown);
    EXPECT_EQ(h.flight->_homeButton->ActiveSelf(), c.homeShown);
  }

  test::HudWorld hud;
  HudPanel h(hud);
  // Turned off first so that a toggle leaves a visible trace. While the panel is closed the signal
  // must not turn it back on.
  h.homeButton->SetInteractable(false);
  MiniGameController::RagdollPanelEnabled.Raise(true);
  EXPECT_FALSE(h.homeButton->Interactable()) << "a closed panel does not listen";
  h.panel->Open(std::make_shared<PanelParams>(GameContentTypes::InGamePanel));
  MiniGameController::RagdollPanelEnabled.Raise(true);
  EXPECT_TRUE(h.ragdoll->_homeButton->ActiveSelf());
  EXPECT_TRUE(h.homeButton->Interactable()) << "made interactable on every seating toggle";
  MiniGameController::RagdollPanelEnabled.Raise(false);
  EXPECT_FALSE(h.ragdoll->_homeButton->ActiveSelf());
  // Closing must end the listening that opening began. The button is hidden at this point, so the
  // next signal would show it if a subscription were left.
  h.panel->Close();
  MiniGameController::RagdollPanelEnabled.Raise(true);
  EXPECT_FALSE(h.ragdoll->_homeButton->ActiveSelf()) << "closed: the subscriptions are gone";
}

TEST(InGamePanelPartsTest, OpeningShowsThePlayTimeButtonOnlyOnceItsRewardIsSetUpAndWritesTheLevel) {
  for (const bool init : {false, true}) {
    SCOPED_TRACE(init ? "reward set up" : "reward not set up");
    test::HudWorld hud;
    HudPanel h(hud);
    // Written before the panel opens, because the play-time button is decided by opening. The
    // level is set beforehand too, so the first text is already right.
    PlayerData::Instance().SetIsPlayTimeRewardInit(init);
    PlayerData::Instance().SetPlayerLevel(4);
    h.panel->Open(std::make_shared<PanelParams>(GameContentTypes::InGamePanel));
    EXPECT_EQ(h.playTime->ActiveSelf(), init);
    EXPECT_EQ(h.level->GetText(), "LEVEL 4");
    // No frame runs between the change and the check, so the new text has to be written during the
    // call that sets the level.
    PlayerData::Instance().SetPlayerLevel(5);
    EXPECT_EQ(h.level->GetText(), "LEVEL 5") << "the text follows the level while open";
  }
}

TEST(InGamePanelPartsTest, OneLivePanelAndTheDeveloperKeyOnlyInDeveloperBuilds) {
  test::HudWorld hud;
  HudPanel h(hud);
  engine::GameObject& second = hud.world().CreateGameObject("AnotherPanel");
  // A handle is taken before the component is added, because the object removes itself. The plain
  // reference would dangle after that, while the handle turns null.
  engine::Handle<engine::GameObject> secondHandle(&second);
  second.AddComponent<InGamePanel>();
  hud.sim().Step(kHudFrame);
  EXPECT_EQ(InGamePanel::Instance(), h.panel);
  EXPECT_EQ(secondHandle.Get(), nullptr) << "the second panel removes its own object";

  int asked = 0;
  engine::ScopedConnection heard =
      PlayTimeRewardManager::OpenPlayRewardPopUpPropagation.Add(engine::World::CurrentOwner(), [&asked] { ++asked; });
  engine::EventSystem::Of(hud.world()).QueueKeyDown(engine::Key::T);
  // Two frames leave time for the queued key to be taken in and acted on. The expected count
  // follows the build: one request in a development build and none in others.
  hud.sim().RunFrames(2);
  EXPECT_EQ(asked, engine::kDevelopmentBuild ? 1 : 0);
}

/// A counter with its text, icon, start marker and sprite animator, under a main camera looking down +z.
struct AreaCounter {
  explicit AreaCounter(test::HudWorld& hudWorld) : hud(hudWorld) {
    engine::World& w = hud.world();
    engine::GameObject& cameraGo = w.CreateGameObject("Main Camera");
    engine::Camera& camera = cameraGo.AddComponent<engine::Camera>();
    // World points are turned into screen positions through the main camera, so one must exist
    // before a flight starts.
    camera.SetMainCamera(true);
    engine::GameObject& root = w.CreateGameObject("UnlockedArea");
    engine::GameObject& label = w.CreateGameObject("Count");
    engine::GameObject& icon = w.CreateGameObject("Icon");
    // The icon is moved away from the origin to a place of its own, so its position is not the
    // same as the start marker's default.
    icon.GetTransform().SetPosition({1000, 2200, 0});
    engine::GameObject& marker = w.CreateGameObject("Start");
    engine::GameObject& animatorGo = w.CreateGameObject("Animator");
    engine::GameObject& sprite = w.CreateGameObject("Sprite");
    sprite.GetTransform().SetParent(&animatorGo.GetTransform());
    text = &label.AddComponent<engine::Text>();
    animator = &animatorGo.AddComponent<UnlockedSpriteCoinAnimator>();
    animator->_coins.emplace_back(&sprite);
    start = &marker.AddComponent<engine::RectTransform>();
    image = &icon.AddComponent<engine::Image>();
    counter = &root.AddComponent<UnlockedAreaElement>();
    counter->_areaCountText = text;
    counter->_areaImage = image;
    counter->_movingUnlockedAreaAnimator = animator;
    counter->_initialTransformRef = start;
    // Called by hand after the text is set, so the count is taken from the saved buildings at this
    // moment. Entries a test wants counted have to be saved before the fixture is made.
    counter->UpdateUnlockedAreaCount();
    hud.sim().Step(kHudFrame);
  }
  test::HudWorld& hud;
  engine::Text* text = nullptr;
  engine::Image* image = nullptr;
  engine::RectTransform* start = nullptr;
  UnlockedSpriteCoinAnimator* animator = nullptr;
  UnlockedAreaElement* counter = nullptr;
};

TEST(UnlockedAreaElementTest, CountsTheSavedOpenedBuildingsAndEachFlightAddsOneWhenItArrives) {
  test::HudWorld hud;
  auto saved = PlayerData::Instance().ActivatedBuildings();
  saved->Set("a", true);
  // An entry that is present but false must not be counted: of the three saved here, two are open,
  // so the counter starts at 2.
  saved->Set("b", false);
  saved->Set("c", true);
  AreaCounter a(hud);
  EXPECT_EQ(a.text->GetText(), "2");

  // The point lies 10 units straight ahead of the camera. The marker is moved during the call, so
  // its position can be checked before a frame runs.
  a.counter->MoveUnlockedAreaSprite({0, 0, 10});
  engine::Camera* camera = engine::Camera::Main(hud.world());
  const engine::Vector3 screen = camera->WorldToScreenPoint({0, 0, 10});
  EXPECT_EQ(a.start->GetTransform().Position().x, screen.x) << "the flight starts at the point's screen position";
  EXPECT_EQ(a.start->GetTransform().Position().y, screen.y);
  // The two runs enclose the arrival: at 1.19 s the count is still 2, and at 1.21 s it is 3. The
  // count goes up on arrival and not at the start.
  hud.sim().RunFor(1.19);
  EXPECT_EQ(a.text->GetText(), "2");
  hud.sim().RunFor(0.02);
  EXPECT_EQ(a.text->GetText(), "3") << "one, 1.2 s after the call";
  EXPECT_EQ(a.counter->AreaCount(), 3);

  a.counter->MoveUnlockedAreaSprite({0, 0, 10});
  // Counted from the first of these two calls, the flights are due at 1.2 s and 0.6 + 1.2 = 1.8 s.
  // The clock stops at 1.9 s, so both have landed and 3 + 2 gives 5.
  hud.sim().RunFor(0.6);
  a.counter->MoveUnlockedAreaSprite({1, 0, 10});
  hud.sim().RunFor(1.3);
  EXPECT_EQ(a.text->GetText(), "5") << "two flights that overlap add one each";
  EXPECT_EQ(a.counter->FlightsUnderWay(), 0);
  // Longer than a whole flight, so an arrival counted twice or a flight left over would show up as
  // a number above 5.
  hud.sim().RunFor(2.0);
  EXPECT_EQ(a.text->GetText(), "5") << "and nothing more";
}

}  // namespace
}  // namespace airport
