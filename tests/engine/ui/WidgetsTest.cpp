// Buttons through scripted touches and Click(), toggles, sliders, text links, images and groups.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

// Tests buttons, toggles, sliders, texts and images on one screen canvas, partly by calling them
// directly and partly by touches. A scripted tap takes two frames, the press in the first and the
// release with its click in the second, so tests step the simulation before they read the outcome.
// Listeners are mostly lambdas that record calls in locals of the test, which must outlive the
// clicks.
class WidgetsTest : public UiFixture {
 protected:
  WidgetsTest() : canvas(MakeCanvas("Canvas", 0)) {}
  // The image comes first and gives the button a 200 x 100 area to hit. At the default position it
  // covers x 400..600 and y 950..1050.
  Button& MakeButton(const std::string& name, Component& parent, Vector2 pos = {}) {
    Image& img = MakeImage(name, parent, pos, {200, 100});
    return img.GetGameObject().AddComponent<Button>();
  }
  Canvas& canvas;
};

// Counts clicks; optionally takes itself off the button from inside its own handler.
class ClickListener final : public Component {
  ENGINE_COMPONENT(ClickListener, "Tests.ClickListener")
 public:
  // Must be set before a click when leaveOnClick is true, because the handler then uses it without
  // a check.
  Button* button = nullptr;
  bool leaveOnClick = false;
  int clicks = 0;
  void OnClicked() {
    // Counts before leaving, so the click that removes the listener is included.
    ++clicks;
    if (leaveOnClick) button->OnClick.Remove(*this, &ClickListener::OnClicked);
  }
};

TEST_F(WidgetsTest, ClickListenersComeOffByOwnerAndHandler) {
  Button& button = MakeButton("Play", canvas);
  // Gives each listener its own object, so that one can be destroyed without touching the others.
  auto listener = [&](const char* name) -> ClickListener& {
    ClickListener& l = sim->CreateGameObject(name).AddComponent<ClickListener>();
    l.button = &button;
    return l;
  };
  ClickListener& twice = listener("twice");
  ClickListener& leaving = listener("leaving");
  ClickListener& destroyed = listener("destroyed");
  button.OnClick.Add(twice, &ClickListener::OnClicked);
  // Adding the same owner and handler twice is not merged: each click calls it twice.
  button.OnClick.Add(twice, &ClickListener::OnClicked);
  leaving.leaveOnClick = true;
  button.OnClick.Add(leaving, &ClickListener::OnClicked);
  button.OnClick.Add(destroyed, &ClickListener::OnClicked);
  // The listener is never removed by hand. Once its object is gone the button must drop it, which
  // the final subscriber count confirms.
  sim->Destroy(destroyed.GetGameObject());
  sim.Step();

  ASSERT_TRUE(button.Click());
  EXPECT_EQ(twice.clicks, 2);
  EXPECT_EQ(leaving.clicks, 1);  // removed itself, still called by that click
  // Removes one of the two equal subscriptions, so the next click raises the count from 2 to 3,
  // not to 4.
  EXPECT_TRUE(button.OnClick.Remove(twice, &ClickListener::OnClicked));
  EXPECT_FALSE(button.OnClick.Remove(leaving, &ClickListener::OnClicked));  // absent: nothing happens
  ASSERT_TRUE(button.Click());
  EXPECT_EQ(twice.clicks, 3);
  EXPECT_EQ(leaving.clicks, 1);
  // What remains is the second subscription of "twice"; the other two listeners are gone.
  EXPECT_EQ(button.OnClick.SubscriberCount(), 1u);
}

TEST_F(WidgetsTest, TapClicksTheButtonOnce) {
  Button& button = MakeButton("Play", canvas, {0, -300});
  int clicks = 0;
  button.OnClick.Add([&] { ++clicks; });
  // Aims at the object, not at a pixel, and the button lies 300 units below the centre to show
  // that its position is looked up.
  ASSERT_TRUE(events->Tap(button.GetGameObject()));
  // This frame delivers only the press; the click waits for the release in the next one.
  sim.Step();
  EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Pressed);
  EXPECT_EQ(clicks, 0);
  sim.Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Normal);
  // Further frames must not repeat the click.
  sim.RunFrames(3);
  EXPECT_EQ(clicks, 1);
}

// Click() and taps alike are refused when the button cannot be used.
TEST_F(WidgetsTest, ClicksAreRefusedWhenNotInteractableOrInactive) {
  struct Case {
    const char* name;
    // The lambdas in the table capture nothing, so a plain function pointer can hold them. Each
    // receives both the button and the group and blocks one of them.
    void (*block)(Button&, CanvasGroup&);
  };
  const Case cases[] = {
      {"button not interactable", [](Button& b, CanvasGroup&) { b.SetInteractable(false); }},
      {"group not interactable", [](Button&, CanvasGroup& g) { g.SetInteractable(false); }},
      {"object inactive", [](Button& b, CanvasGroup&) { b.GetGameObject().SetActive(false); }},
      {"component disabled", [](Button& b, CanvasGroup&) { b.SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& panel = MakeRect("Panel", canvas, {}, {600, 600});
    CanvasGroup& group = panel.GetGameObject().AddComponent<CanvasGroup>();
    // Panel and button are both centred, so the tap at (500, 1000) would hit the button if it
    // could be used.
    Button& button = MakeButton("Button", panel);
    int clicks = 0;
    button.OnClick.Add([&] { ++clicks; });
    c.block(button, group);
    EXPECT_FALSE(button.Click());
    events->Tap({500, 1000});
    sim.RunFrames(2);
    EXPECT_EQ(clicks, 0);
    // Takes this case's panel off the screen, since the next case puts its button on the same spot
    // and taps there.
    panel.GetGameObject().SetActive(false);
  }
}

TEST_F(WidgetsTest, DisabledStateUsesTheDisabledColour) {
  Button& button = MakeButton("Buy", canvas);
  // Colors() gives access to the button's own set, so the change applies directly. Only the alpha
  // differs from white, which is what the tint check looks at.
  button.Colors().disabledColor = Color{1, 1, 1, 0.4f};
  button.SetInteractable(false);
  EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Disabled);
  // The tint is read with no frame run, so it must already have its final value.
  EXPECT_FLOAT_EQ(button.CurrentTint().a, 0.4f);
}

TEST_F(WidgetsTest, ListenersRunOverASnapshotInOrder) {
  Button& button = MakeButton("Close", canvas);
  std::vector<int> calls;
  // Declared before the first listener, which captures it, and filled in only when the second
  // listener is added below.
  Connection second;
  button.OnClick.Add([&] {
    calls.push_back(1);
    second.Disconnect();                              // still called this time
    button.OnClick.Add([&] { calls.push_back(3); });  // not called this time
  });
  second = button.OnClick.Add([&] { calls.push_back(2); });
  EXPECT_TRUE(button.Click());
  // The click works on the list as it was at its start: the disconnected listener still adds 2,
  // and the one added during the call does not add 3.
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST_F(WidgetsTest, ToggleFlipsOnClickAndReportsChanges) {
  Image& img = MakeImage("Haptics", canvas, {}, {100, 100});
  Toggle& toggle = img.GetGameObject().AddComponent<Toggle>();
  std::vector<bool> seen;
  toggle.OnValueChanged.Add([&](bool on) { seen.push_back(on); });
  // The toggle starts switched on, so one tap turns it off and reports false.
  events->Tap({500, 1000});
  sim.RunFrames(2);
  EXPECT_FALSE(toggle.IsOn());
  toggle.SetIsOn(false);  // unchanged: nothing raised
  toggle.SetIsOnWithoutNotify(true);
  // Only the tap was reported: setting an equal value is silent, and so is SetIsOnWithoutNotify
  // although it changes the value.
  EXPECT_EQ(seen, (std::vector<bool>{false}));
}

TEST_F(WidgetsTest, SliderClampsAndFollowsThePointer) {
  Image& img = MakeImage("Loading", canvas, {}, {400, 40});  // x from 300 to 700
  Slider& slider = img.GetGameObject().AddComponent<Slider>();
  RectTransform& fill = MakeRect("Fill", img, {}, {0, 0});
  slider.SetFillRect(&fill);
  std::vector<float> seen;
  slider.OnValueChanged.Add([&](float v) { seen.push_back(v); });
  slider.SetValue(0.1f);
  // Above the default range of 0 to 1, so the value stops at 1, and the fill's right anchor
  // follows it.
  slider.SetValue(3);
  EXPECT_FLOAT_EQ(slider.Value(), 1);
  EXPECT_FLOAT_EQ(fill.AnchorMax().x, 1);
  // The press alone already sets the value: (400 - 300) / 400 = 0.25. The move then gives (600 -
  // 300) / 400 = 0.75.
  events->PointerDown({400, 1000});
  events->PointerMove({600, 1000}, 0, 1);
  events->PointerUp({600, 1000}, 0, 2);
  sim.RunFrames(3);
  EXPECT_NEAR(slider.Value(), 0.75f, 1e-5);
  // The four reports are 0.1, 1, 0.25 and 0.75; the release at an unchanged place adds none.
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_NEAR(seen[2], 0.25f, 1e-5);
  slider.SetRange(0, 10);
  slider.SetWholeNumbers(true);
  // Whole numbers round the value to the nearest step, so 3.4 is stored as 3.
  slider.SetValue(3.4f);
  EXPECT_FLOAT_EQ(slider.Value(), 3);
}

TEST_F(WidgetsTest, RichTextLinksAreParsedAndFoundByScreenPoint) {
  RectTransform& rt = MakeRect("Consent", canvas, {}, {600, 400});  // x 200..800, y 800..1200
  Text& text = rt.GetGameObject().AddComponent<Text>();
  text.SetFontSize(20);  // 10 px per character, 24 px per line
  // Known tags vanish from the parsed text and the break tag becomes a line break, so character
  // positions count the visible text only.
  text.SetText("Read our <u><link=\"https://example.org/privacy\">privacy policy</link></u>.<br>Thanks <b>a lot</b>");
  EXPECT_EQ(text.ParsedText(), "Read our privacy policy.\nThanks a lot");
  // Stops the test when the link is missing, since the lines below read the first element.
  ASSERT_EQ(text.Links().size(), 1u);
  EXPECT_EQ(text.Links()[0].id, "https://example.org/privacy");
  EXPECT_EQ(text.Links()[0].text, "privacy policy");

  // "privacy policy" starts after 9 characters on the first line.
  EXPECT_EQ(text.LinkIdAt({200 + 9 * 10 + 5, 1200 - 12}), "https://example.org/privacy");
  // x 230 lies in the first four characters, left of the link, which covers x 290..430 on this
  // line.
  EXPECT_FALSE(text.LinkIdAt({200 + 3 * 10, 1200 - 12}).has_value());      // "Read"
  // The same x one line lower, at y 1164, is over the words of the second line, which hold no
  // link.
  EXPECT_FALSE(text.LinkIdAt({200 + 9 * 10 + 5, 1200 - 36}).has_value());  // second line
  // The point returned for a link must lead back to the same link, which is what scripted taps on
  // links depend on.
  const std::optional<Vector2> p = text.LinkScreenPoint("https://example.org/privacy");
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(text.LinkIdAt(*p), "https://example.org/privacy");

  // Rects from a renderer replace the headless layout.
  text.SetLinkRects(0, {Rect{-300, -200, 50, 50}});
  // The new rect is relative to the centre of the text at (500, 1000), so it covers x 200..250 and
  // y 800..850 on the screen.
  EXPECT_EQ(text.LinkIdAt({225, 825}), "https://example.org/privacy");
  // The place that matched before no longer does: the given rects stand in for the computed ones
  // and are not added to them.
  EXPECT_FALSE(text.LinkIdAt({200 + 9 * 10 + 5, 1200 - 12}).has_value());
}

struct Opener : Component, PointerClickHandler {
  ENGINE_COMPONENT(Opener, "Tests.Opener")
  void OnPointerClick(PointerEventData& e) override {
    // The Text is fetched from the same object with no null check, so an Opener has to sit beside
    // a Text. A tap beside the links yields no id and is not recorded.
    if (auto id = GetComponent<Text>()->LinkIdAt(e.position)) opened.push_back(*id);
  }
  std::vector<std::string> opened;
};

TEST_F(WidgetsTest, ATapOnALinkReachesAClickHandlerThatLooksItUp) {
  RectTransform& rt = MakeRect("Consent", canvas, {}, {600, 400});
  Text& text = rt.GetGameObject().AddComponent<Text>();
  text.SetText("See the <link=\"policy\">policy</link> and <link=\"terms\">terms</link>");
  Opener& opener = rt.GetGameObject().AddComponent<Opener>();
  // Two links are present, so the result also shows that the right one is found.
  events->Tap(*text.LinkScreenPoint("terms"));
  sim.RunFrames(2);
  events->Tap({210, 810});  // on the text, on no link
  sim.RunFrames(2);
  EXPECT_EQ(opener.opened, (std::vector<std::string>{"terms"}));
}

TEST_F(WidgetsTest, TagsOutsideTheListAndPlainModeStayAsText) {
  RectTransform& rt = MakeRect("Label", canvas, {}, {600, 100});
  Text& text = rt.GetGameObject().AddComponent<Text>();
  // The colour tag is known and removed, while the unknown one is left as typed.
  text.SetText("1 <x> 2 <color=#ff0000>red</color>");
  EXPECT_EQ(text.ParsedText(), "1 <x> 2 red");
  // The text is parsed again from what was set, so the original string with its tags must be kept.
  text.SetRichText(false);
  EXPECT_EQ(text.ParsedText(), "1 <x> 2 <color=#ff0000>red</color>");
}

TEST_F(WidgetsTest, ImageFillClampsAndGroupAlphasMultiply) {
  Image& ring = MakeImage("Ring", canvas, {}, {100, 100});
  // Fill amounts are held between 0 and 1, so 1.4 becomes 1 and -0.2 becomes 0.
  ring.SetFillAmount(1.4f);
  EXPECT_FLOAT_EQ(ring.FillAmount(), 1);
  ring.SetFillAmount(-0.2f);
  EXPECT_FLOAT_EQ(ring.FillAmount(), 0);
  canvas.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  CanvasGroup& inner = ring.GetGameObject().AddComponent<CanvasGroup>();
  inner.SetAlpha(0.5f);
  // The object's own group counts as well as the one on the canvas above it: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(ring.GetGameObject()), 0.25f);
  // Cuts off the groups above, which leaves only the group's own 0.5.
  inner.SetIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(ring.GetGameObject()), 0.5f);
}

TEST_F(WidgetsTest, AGraphicWithoutARectGetsOne) {
  // Made by hand and not with MakeRect, because that helper would add the RectTransform this test
  // expects the graphic to bring.
  GameObject& go = sim->CreateGameObject("Blocker", &canvas.GetTransform());
  RawImage& raw = go.AddComponent<RawImage>();
  ASSERT_NE(raw.GetRectTransform(), nullptr);
}

}  // namespace
}  // namespace engine::test
