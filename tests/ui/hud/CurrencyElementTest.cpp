// The balance counters: the ticket counter's count-up, countdown, delay and shake; the token counter.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "airport/game/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/helpers/KiloFormatter.h"
#include "playerdata/PlayerData.h"
#include "tests/ui/hud/HudWorld.h"
#include "ui/hud/CurrencyElement.h"
#include "ui/hud/RewardedTokenCurrencyElement.h"

namespace airport {
namespace {

// Builds the counters from bare objects, changes the balance in PlayerData and reads text, scale
// and rotation as simulated time advances. TicketCounter wires one CurrencyElement, and most
// changes reach it through PlayerData, not by a direct call. The times checked lie just before and
// just after each count, delay or swing should end. The token counter has no count, so its text is
// read right after the change.
constexpr double kCounterFrame = 1.0 / 60.0;

/// A ticket counter with its text, container and icon, started on `balance`.
struct TicketCounter {
  // The balance is set before the component exists, and one frame is stepped at the end, so the
  // counter starts on that balance instead of counting up to it.
  explicit TicketCounter(test::HudWorld& hudWorld, std::int32_t balance) : hud(hudWorld) {
    PlayerData::Instance().SetCollectedTicketAmount(balance);
    engine::World& w = hud.world();
    engine::GameObject& root = w.CreateGameObject("Currency");
    engine::GameObject& container = w.CreateGameObject("Container");
    container.GetTransform().SetParent(&root.GetTransform());
    engine::GameObject& label = w.CreateGameObject("Amount");
    label.GetTransform().SetParent(&container.GetTransform());
    engine::GameObject& icon = w.CreateGameObject("Ticket");
    icon.GetTransform().SetParent(&container.GetTransform());
    // A scale other than 1 shows whether the pulse returns to the icon's own scale or to a
    // default.
    icon.GetTransform().SetLocalScale({2, 2, 2});
    text = &label.AddComponent<engine::Text>();
    image = &icon.AddComponent<engine::Image>();
    counter = &root.AddComponent<CurrencyElement>();
    counter->_currencyText = text;
    counter->_coinContainer = &container;
    counter->_ticketImage = image;
    hud.sim().Step(kCounterFrame);
  }
  [[nodiscard]] engine::Vector3 IconScale() const { return image->GetTransform().LocalScale(); }
  static void SetBalance(std::int32_t value) { PlayerData::Instance().SetCollectedTicketAmount(value); }

  // Held by reference, so the HudWorld has to be declared before the counter and outlive it.
  test::HudWorld& hud;
  engine::Text* text = nullptr;
  engine::Image* image = nullptr;
  CurrencyElement* counter = nullptr;
};

/// The texts of every whole amount from `from` to `to`.
std::set<std::string> TextsBetween(std::int32_t from, std::int32_t to) {
  std::set<std::string> texts;
  // The min and max let a spend pass its amounts in falling order. Amounts that format alike share
  // one entry.
  for (std::int32_t v = std::min(from, to); v <= std::max(from, to); ++v) texts.insert(KiloFormatter::KiloFormat(v));
  return texts;
}

TEST(CurrencyElementTest, StartsOnTheBalanceAndCountsEachChangeOverItsTime) {
  struct Case {
    const char* name;
    std::int32_t from;
    std::int32_t to;
    int frames;  // the count's length in frames of 1/60 s
    const char* endText;
    bool pulses;
  };
  // Both cases cross 10000, where the text changes its form from "9.500" to "10.5K".
  const Case cases[] = {
      {"a gain counts up over 0.5 s with the icon's pulse", 9500, 10500, 30, "10.5K", true},
      {"a spend counts down over 1 s without it", 10500, 9500, 60, "9.500", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::HudWorld hud;
    TicketCounter t(hud, c.from);
    EXPECT_EQ(t.text->GetText(), KiloFormatter::KiloFormat(c.from));
    const std::set<std::string> between = TextsBetween(c.from, c.to);
    t.SetBalance(c.to);
    bool pulsed = false;
    std::set<std::string> shown;
    // Stops one frame short, after 29 of 30 for the gain, so that the last frame can be checked
    // alone.
    for (int f = 1; f < c.frames; ++f) {
      hud.sim().Step(kCounterFrame);
      shown.insert(t.text->GetText());
      EXPECT_TRUE(between.count(t.text->GetText()) == 1) << "frame " << f << ": " << t.text->GetText();
      pulsed = pulsed || t.IconScale().x != 2.0f;
    }
    EXPECT_TRUE(t.counter->IsCounting()) << "still counting one frame before the end";
    EXPECT_GT(shown.size(), 10u) << "a whole value each frame, not a jump";
    hud.sim().Step(kCounterFrame);
    EXPECT_FALSE(t.counter->IsCounting());
    EXPECT_EQ(t.text->GetText(), c.endText);
    EXPECT_EQ(pulsed, c.pulses);
    EXPECT_EQ(t.IconScale().x, 2.0f) << "the icon ends at its stored scale";
    // Outlasts even the longer count, so a late write to the text would show.
    hud.sim().RunFor(1.1);
    EXPECT_EQ(t.text->GetText(), c.endText);
    EXPECT_EQ(t.counter->CurrentCoin(), c.to) << "settled on the balance";
  }
}

TEST(CurrencyElementTest, AChangeThatLeavesTheBalanceRunsTheOneSecondCountAndKeepsTheNumber) {
  test::HudWorld hud;
  TicketCounter t(hud, 150);
  // Called directly, because the balance itself does not change here.
  t.counter->OnCoinChanged();
  EXPECT_TRUE(t.counter->IsCounting());
  // A gain would be over by now, which tells the two count lengths apart.
  hud.sim().RunFor(0.5);
  EXPECT_EQ(t.text->GetText(), "150");
  EXPECT_TRUE(t.counter->IsCounting()) << "the 1 s branch";
  hud.sim().RunFor(0.6);
  EXPECT_FALSE(t.counter->IsCounting());
  EXPECT_EQ(t.text->GetText(), "150");
}

TEST(CurrencyElementTest, ANewCountStopsTheRunningOneSoTheCounterEndsOnTheBalance) {
  struct Case {
    const char* name;
    std::int32_t start, first, second;
    double between;  // seconds from the first change to the second
  };
  // In the first case the spend would end at 1.0 s and the gain, begun at 0.3 s, at 0.8 s. A spend
  // left running would therefore write last and leave 800 on the counter.
  const Case cases[] = {
      {"a 1 s spend, then a 0.5 s gain that would end first", 1000, 800, 1300, 0.3},
      {"a gain, then a spend while it counts", 1000, 1500, 200, 0.2},
      {"two gains in a row", 50, 100, 150, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::HudWorld hud;
    TicketCounter t(hud, c.start);
    t.SetBalance(c.first);
    hud.sim().RunFor(c.between);
    const std::string reached = t.text->GetText();
    t.SetBalance(c.second);
    // Compared as text, since the label holds only the formatted number.
    EXPECT_EQ(KiloFormatter::KiloFormat(t.counter->CurrentCoin()), reached) << "it goes on from the number reached";
    hud.sim().RunFor(2.5);
    EXPECT_EQ(t.text->GetText(), KiloFormatter::KiloFormat(c.second));
    EXPECT_EQ(t.counter->CurrentCoin(), c.second);
    EXPECT_EQ(t.IconScale().x, 2.0f);
  }
}

TEST(CurrencyElementTest, ADelayedCountUpWaitsAndASpendMeanwhileCountsAtOnce) {
  test::HudWorld hud;
  TicketCounter t(hud, 1000);
  // The delay is taken up by the change that follows. Resetting it right after that change leaves
  // the waiting count-up as it is and frees later ones.
  t.counter->SetDelay(1.75f);
  t.SetBalance(1200);
  t.counter->ResetDelay();
  hud.sim().RunFor(1.7);
  EXPECT_EQ(t.text->GetText(), "1.000") << "the count-up waits for its coins";
  hud.sim().RunFor(0.1);
  EXPECT_NE(t.text->GetText(), "1.000") << "counting after 1.75 s";
  // 2.3 s in all, just past the 1.75 s wait and the 0.5 s count.
  hud.sim().RunFor(0.5);
  EXPECT_EQ(t.text->GetText(), "1.200");

  t.counter->SetDelay(1.75f);
  t.SetBalance(1500);
  t.counter->ResetDelay();
  hud.sim().RunFor(0.5);
  t.SetBalance(1100);
  hud.sim().RunFor(0.5);
  // Only 1 s after the gain, so the delayed count-up cannot have moved the text yet.
  EXPECT_NE(t.text->GetText(), "1.200") << "the spend counts at once";
  // Runs past the moment when the waiting count-up would have started and ended; had it survived
  // the spend, the text would be 1.500.
  hud.sim().RunFor(2.0);
  EXPECT_EQ(t.text->GetText(), "1.100");
}

TEST(CurrencyElementTest, InsufficientFundsShakeTheContainerAndResetItsRotation) {
  test::HudWorld hud;
  TicketCounter t(hud, 10);
  // Reached through the label's parent, as TicketCounter keeps no pointer to its container.
  engine::Transform& container = t.text->GetTransform().Parent()->GetGameObject().GetTransform();
  GameController::InsufficientFundOccured.Raise();
  hud.sim().Step(kCounterFrame);
  EXPECT_NE(container.LocalEulerAngles().z, 0.0f) << "swinging";
  // About 0.27 s with the first frame, so still inside the 0.3 s of swinging; the next 0.1 s
  // passes its end.
  hud.sim().RunFor(0.25);
  EXPECT_NE(container.LocalEulerAngles().z, 0.0f) << "three swings of 0.1 s";
  hud.sim().RunFor(0.1);
  EXPECT_EQ(container.LocalEulerAngles().z, 0.0f);
}

TEST(CurrencyElementTest, TheCounterSlidesToEachSideOnce) {
  test::HudWorld hud;
  TicketCounter t(hud, 10);
  engine::World& w = hud.world();
  engine::GameObject& left = w.CreateGameObject("Left");
  // The marker is 10 units beyond the slide's end, so the slide and the final placement can be
  // told apart.
  left.GetTransform().SetPosition({-310, 0, 0});
  t.counter->_tweenLeftParent = &left;
  engine::Transform& container = t.text->GetTransform().Parent()->GetGameObject().GetTransform();
  t.counter->TweenLeftCoinView();
  // The second call has to be ignored; a second slide would end at -600.
  t.counter->TweenLeftCoinView();
  hud.sim().RunFor(0.76);
  EXPECT_EQ(container.LocalPosition().x, -300.0f) << "one slide of 300 units";
  hud.sim().RunFor(0.15);
  EXPECT_EQ(container.Position().x, -310.0f) << "then placed at its marker";
  EXPECT_EQ(t.counter->_coinBarPos, CoinBarPos::CoinBarLeft);
}

TEST(RewardedTokenCurrencyElementTest, ShowsTheBalanceAtOnceAndPulsesAndStartsHiddenOnlyWithoutTokensOrTheSystem) {
  struct Case {
    const char* name;
    std::int32_t tokens;
    bool shown;
  };
  const Case cases[] = {{"no tokens, system off", 0, false}, {"a token, system off", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::HudWorld hud;
    // Set before the component is added, since the balance at its start decides whether it shows.
    PlayerData::Instance().SetCollectedRewardedTokenAmount(c.tokens);
    engine::GameObject& root = hud.world().CreateGameObject("Tokens");
    engine::GameObject& icon = hud.world().CreateGameObject("Icon");
    icon.GetTransform().SetParent(&root.GetTransform());
    engine::Text& text = root.AddComponent<engine::Text>();
    engine::Image& image = icon.AddComponent<engine::Image>();
    RewardedTokenCurrencyElement& tokens = root.AddComponent<RewardedTokenCurrencyElement>();
    tokens._currencyText = &text;
    tokens._ticketImage = &image;
    hud.sim().Step(kCounterFrame);
    EXPECT_EQ(root.ActiveSelf(), c.shown);
    // The text is written even in the case where the counter hides itself.
    EXPECT_EQ(text.GetText(), std::to_string(c.tokens));

    PlayerData::Instance().SetCollectedRewardedTokenAmount(c.tokens + 12000);
    // Read without a step in between, so a count spread over frames would fail here.
    EXPECT_EQ(text.GetText(), KiloFormatter::KiloFormat(c.tokens + 12000)) << "no counting";
    hud.sim().RunFor(0.05);
    EXPECT_GT(icon.GetTransform().LocalScale().x, 1.0f) << "the icon pulses";
    hud.sim().RunFor(0.4);
    EXPECT_EQ(icon.GetTransform().LocalScale().x, 1.0f);
  }
}

}  // namespace
}  // namespace airport
