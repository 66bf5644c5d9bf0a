// Emojis over characters: pool kinds, how long each lasts, one at a time, turning toward the camera.
#include <gtest/gtest.h>

#include "characters/feedback/CustomerBubbleBehaviour.h"
#include "characters/feedback/CustomerBubbleManager.h"
#include "characters/feedback/FaceBehaviour.h"
#include "characters/feedback/SlapBehaviour.h"
#include "tests/characters/support/CharacterWorld.h"

namespace airport {
namespace {

using test::CharacterWorld;

// Runs the feedback shown on and over characters: pooled emojis and their turn toward the camera,
// face swaps, the customer bubble, boost flames and the slap hand. Timed effects are started and
// then read just before and just after the moment they should change, on the simulated clock.
// Emojis are counted by their pool kind, so a copy that is not returned shows up as a wrong count.
// The face and bubble tests need no character world; they wire their objects by hand and keep them
// switched off until the references are set.
TEST(Emojis, EachEmotionHasItsPoolKindAndUnknownOnesAreHappy) {
  EXPECT_EQ(EmotionalBehaviour::GetEmojiName(Emotion::Angry), ObjectName::EmojiMad);
  EXPECT_EQ(EmotionalBehaviour::GetEmojiName(Emotion::Happy), ObjectName::EmojiHappy);
  EXPECT_EQ(EmotionalBehaviour::GetEmojiName(Emotion::Sleepy), ObjectName::EmojiSleep);
  EXPECT_EQ(EmotionalBehaviour::GetEmojiName(Emotion::Bored), ObjectName::EmojiBored);
  EXPECT_EQ(EmotionalBehaviour::GetEmojiName(static_cast<Emotion>(7)), ObjectName::EmojiHappy);
}

// The time in seconds covers the emoji's whole stay, from ShowEmoji to its return to the pool.
struct LifeCase {
  const char* name;
  Emotion emotion;
  ObjectName kind;
  double seconds;
};

class EmojiLife : public ::testing::TestWithParam<LifeCase> {};

TEST_P(EmojiLife, AnEmojiReturnsToThePoolWhenItsMotionEnds) {
  const LifeCase c = GetParam();
  CharacterWorld cw;
  PassengerController& p = cw.SpawnPassenger();
  EmotionalBehaviour& holder = *p.GetEmotionalBehaviour();
  holder.ShowEmoji(c.emotion, EmotionAnimationType::None);
  EXPECT_TRUE(holder.IsActive());
  EXPECT_EQ(cw.ActiveCopies(c.kind), 1);
  // Brackets the end by a tenth of a second each way: for Angry, still out at 0.9 s and back by
  // 1.1 s.
  cw.sim().RunFor(c.seconds - 0.1);
  EXPECT_EQ(cw.ActiveCopies(c.kind), 1);
  cw.sim().RunFor(0.2);
  EXPECT_EQ(cw.ActiveCopies(c.kind), 0);
  EXPECT_FALSE(holder.IsActive());
  EXPECT_EQ(holder.CurrentActiveEmoji(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EmojiLife,
                         ::testing::Values(LifeCase{"Angry", Emotion::Angry, ObjectName::EmojiMad, 1.0},
                                           LifeCase{"Bored", Emotion::Bored, ObjectName::EmojiBored, 1.1},
                                           LifeCase{"Happy", Emotion::Happy, ObjectName::EmojiHappy, 1.2}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Emojis, ShowingAnotherEmojiFirstReturnsTheOneStillShown) {
  CharacterWorld cw;
  PassengerController& p = cw.SpawnPassenger();
  EmotionalBehaviour& holder = *p.GetEmotionalBehaviour();
  holder.ShowEmoji(Emotion::Angry, EmotionAnimationType::None);
  // The angry emoji would have ended at 1.0 s. The check at 1.3 s falls after that, while the
  // happy one, shown at 0.3 s, runs to 1.5 s; the last check at 1.7 s finds it gone.
  cw.sim().RunFor(0.3);
  holder.ShowEmoji(Emotion::Happy, EmotionAnimationType::None);
  EXPECT_EQ(cw.ActiveCopies(ObjectName::EmojiMad), 0);
  cw.sim().RunFor(1.0);
  EXPECT_EQ(cw.ActiveCopies(ObjectName::EmojiHappy), 1) << "the first emoji's end does not close the second";
  cw.sim().RunFor(0.4);
  EXPECT_EQ(cw.ActiveCopies(ObjectName::EmojiHappy), 0);
}

TEST(Emojis, AResetPassengerShowsEmojisAgainInItsNextLife) {
  CharacterWorld cw;
  PassengerController& p = cw.SpawnPassenger();
  p.GetEmotionalBehaviour()->ShowEmoji(Emotion::Angry, EmotionAnimationType::None);
  // The reset has to hand the emoji back itself: the count is read before the passenger goes to
  // the pool.
  p.ResetPassenger();
  EXPECT_EQ(cw.ActiveCopies(ObjectName::EmojiMad), 0);
  cw.pool->ReturnToPool(&p.GetGameObject());
  PassengerController& again = cw.SpawnPassenger();
  again.GetEmotionalBehaviour()->ShowEmoji(Emotion::Bored, EmotionAnimationType::None);
  EXPECT_EQ(cw.ActiveCopies(ObjectName::EmojiBored), 1);
}

TEST(Emojis, TheManagerTurnsShownHoldersEveryFifthFrame) {
  CharacterWorld cw;
  PassengerController& p = cw.SpawnPassenger();
  EmotionalBehaviour& holder = *p.GetEmotionalBehaviour();
  EXPECT_EQ(cw.emotions->Count(), 1u);
  holder.ShowEmoji(Emotion::Happy, EmotionAnimationType::None);
  p.GetTransform().SetRotation(engine::Quaternion::Euler(0, 45, 0));
  // The rotation expected of the holder whatever way the passenger faces, so each turn of the
  // passenger takes the holder off it until the manager corrects it.
  const engine::Quaternion look = engine::Quaternion::Euler(-35, 180, 0);
  int turnedAt = -1;
  // Where the manager stands in its five-frame cycle is not known here, so the loop first finds a
  // frame in which the holder turns. The next turn is then exactly five steps away: four steps
  // leave the holder off, the fifth corrects it.
  for (int frame = 1; frame <= 5 && turnedAt < 0; ++frame) {
    cw.sim().Step();
    if (engine::Quaternion::Angle(holder.GetTransform().Rotation(), look) < 0.1f) turnedAt = frame;
  }
  EXPECT_GE(turnedAt, 1) << "within five frames";
  p.GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
  for (int frame = 1; frame < 5; ++frame) cw.sim().Step();
  EXPECT_GT(engine::Quaternion::Angle(holder.GetTransform().Rotation(), look), 1.0f)
      << "not in the four frames between";
  cw.sim().Step();
  EXPECT_LT(engine::Quaternion::Angle(holder.GetTransform().Rotation(), look), 0.1f);
}

TEST(Faces, SwitchingFacesHidesTheShownOneAndShowsTheOther) {
  engine::test::SimWorld sim;
  engine::GameObject& go = sim->CreateGameObject("Face");
  go.SetActive(false);
  auto& face = go.AddComponent<FaceBehaviour>();
  engine::GameObject& happy = sim->CreateGameObject("Happy", &go.GetTransform());
  engine::GameObject& sleepy = sim->CreateGameObject("Sleepy", &go.GetTransform());
  // Only the sleepy face starts hidden; the happy one is already showing, so the first switch has
  // something to hide.
  sleepy.SetActive(false);
  face._happyFace = {engine::Handle<engine::GameObject>(happy)};
  face._sleepyFace = {engine::Handle<engine::GameObject>(sleepy)};
  go.SetActive(true);
  face.SwitchToSleepyFace();
  EXPECT_FALSE(happy.ActiveSelf());
  EXPECT_TRUE(sleepy.ActiveSelf());
  // Hiding has to come before showing: in the other order a face switched to itself would end up
  // hidden.
  face.SwitchToSleepyFace();
  EXPECT_TRUE(sleepy.ActiveSelf()) << "the shown face switched to itself stays shown";
  face.SwitchToHappyFace();
  EXPECT_TRUE(happy.ActiveSelf());
  EXPECT_FALSE(sleepy.ActiveSelf());
}

}  // namespace
}  // namespace airport

namespace airport {
namespace {

TEST(CustomerBubble, TheBurgerShrinksTheImageAndHidingRestoresItsFirstSize) {
  engine::test::SimWorld sim;
  engine::GameObject& go = sim->CreateGameObject("Customer");
  go.SetActive(false);
  engine::GameObject& canvasGo = sim->CreateGameObject("Canvas", &go.GetTransform());
  auto& canvas = canvasGo.AddComponent<engine::Canvas>();
  engine::GameObject& imageGo = sim->CreateGameObject("Image", &canvasGo.GetTransform());
  auto& rect = imageGo.AddComponent<engine::RectTransform>();
  // The bubble has to remember this 1 x 1 size, since the burger overwrites it with 0.5 x 0.458.
  rect.SetSizeDelta(engine::Vector2{1, 1});
  auto& image = imageGo.AddComponent<engine::Image>();
  auto& bubble = go.AddComponent<CustomerBubbleBehaviour>();
  bubble._canvas = canvas;
  bubble._productImg = image;
  bubble._productImgRectTransform = rect;
  bubble._hamburgerSprite = "burger";
  bubble._coffeeSprite = "coffee";
  go.SetActive(true);
  // Registration follows the active state: one bubble after switching on, none after switching off
  // at the end. The count belongs to the class, so an entry left behind could carry over into
  // later tests.
  EXPECT_EQ(CustomerBubbleManager::Count(), 1u);

  bubble.EnableRestaurantCustomerBubble(RestaurantBubbleType::Burger);
  EXPECT_TRUE(bubble.IsCanvasEnabled());
  EXPECT_EQ(image.Sprite(), "burger");
  EXPECT_FLOAT_EQ(rect.SizeDelta().x, 0.5f);
  EXPECT_FLOAT_EQ(rect.SizeDelta().y, 0.458f);
  bubble.DisableCustomerBubble();
  EXPECT_FALSE(canvas.IsEnabled());
  EXPECT_FLOAT_EQ(rect.SizeDelta().x, 1.0f);
  bubble.EnableRestaurantCustomerBubble(RestaurantBubbleType::Coffee);
  EXPECT_EQ(image.Sprite(), "coffee");
  EXPECT_FLOAT_EQ(rect.SizeDelta().x, 1.0f) << "the next customer's icon has the first size";
  go.SetActive(false);
  EXPECT_EQ(CustomerBubbleManager::Count(), 0u);
}

}  // namespace
}  // namespace airport

namespace airport {
namespace {

TEST(BoostFire, FromTheSecondFlameOnEachStartsAFifthOfASecondAfterTheOneBefore) {
  test::CharacterWorld cw;
  PassengerController& p = cw.SpawnPassenger();
  EmotionalBehaviour& holder = *p.GetEmotionalBehaviour();
  std::vector<engine::GameObject*> flames;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& f = cw.world().CreateGameObject("Flame" + std::to_string(i), &holder.GetTransform());
    f.SetActive(false);
    holder._fireList.emplace_back(f);
    flames.push_back(&f);
  }
  holder.PLayBoostFire();
  for (auto* f : flames) EXPECT_TRUE(f->ActiveSelf());
  // All three flames are active from the start, so the scale tells which has begun. At 0.1 s the
  // second has grown and the third, due at 0.2 s, is still at 0; at 0.3 s the third has grown too.
  cw.sim().RunFor(0.1);
  EXPECT_GT(flames[1]->GetTransform().LocalScale().x, 0.0f) << "the second flame starts at once";
  EXPECT_FLOAT_EQ(flames[2]->GetTransform().LocalScale().x, 0.0f) << "the third waits 0.2 s";
  cw.sim().RunFor(0.2);
  EXPECT_GT(flames[2]->GetTransform().LocalScale().x, 0.0f);
  cw.sim().RunFor(1.0);
  for (auto* f : flames) {
    EXPECT_FALSE(f->ActiveSelf()) << "hidden again when done";
    EXPECT_FLOAT_EQ(f->GetTransform().LocalScale().x, 0.1f);
  }
}

TEST(Slap, TheHandPopsItsParticleAndGoesBackUnderThePoolWithinHalfASecond) {
  test::CharacterWorld cw;
  engine::GameObject& hand = cw.world().CreateTemplate("HandSlap");
  hand.AddComponent<SlapBehaviour>();
  engine::GameObject& particle = cw.world().CreateTemplate("SlapParticle");
  // The two new kinds are added to a copy of the current list, which is then set as a whole, so
  // the kinds already in the pool stay in it.
  std::vector<ObjectPoolItem> items = cw.pool->Items();
  items.emplace_back(ObjectName::HandSlap, &hand, 0);
  items.emplace_back(ObjectName::SlapParticle, &particle, 0);
  cw.pool->SetItems(std::move(items));
  engine::GameObject& sleeper = cw.world().CreateGameObject("Sleeper");
  sleeper.GetTransform().SetPosition(engine::Vector3{4, 0, 4});
  // A copy made by the pool is enabled once when made: let that first life pass.
  ASSERT_NE(cw.pool->SpawnObject(ObjectName::HandSlap), nullptr);
  cw.sim().RunFor(1.0);
  // The first life may have left a particle active; returning every copy makes the counts below
  // start from zero.
  for (const auto& item : cw.pool->Items())
    if (item.ObjectName() == ObjectName::SlapParticle)
      for (const auto& copy : item.PooledObjects) cw.pool->ReturnToPool(copy.Get());
  engine::GameObject* slap = cw.pool->SpawnObject(ObjectName::HandSlap);
  ASSERT_NE(slap, nullptr);
  slap->GetTransform().SetParent(&sleeper.GetTransform(), true);  // as Slap does (its haptic needs player data)
  // Times run from the spawn: 0.3 s is before the particle, 0.4 s after it, and 0.55 s after the
  // hand's return.
  cw.sim().RunFor(0.3);
  EXPECT_EQ(cw.ActiveCopies(ObjectName::SlapParticle), 0);
  cw.sim().RunFor(0.1);
  EXPECT_EQ(cw.ActiveCopies(ObjectName::SlapParticle), 1) << "at 0.35 s";
  cw.sim().RunFor(0.15);
  EXPECT_FALSE(slap->ActiveSelf()) << "at 0.5 s";
  // The hand was put under the sleeper above, so this shows that it was moved back and not merely
  // hidden.
  EXPECT_EQ(slap->GetTransform().Parent(), &cw.pool->GetTransform());
}

}  // namespace
}  // namespace airport
