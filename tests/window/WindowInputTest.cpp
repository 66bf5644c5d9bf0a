// SDL's mouse, touch and key events into the event system's queued input, in display pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/window/GameWindow.h"
#include "tests/support/SimWorld.h"

namespace engine {
namespace {

// Each test pushes events into SDL's own queue, lets the window pump them into the world, steps
// the simulation once and then asks the event system what it saw.
class WindowInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderSystem::Of(sim.world());  // the 1080 x 2340 display, fitted into 540 x 960
    events = &EventSystem::Of(sim.world());
    std::string why;
    ASSERT_TRUE(window.Open(why)) << why;
    // SDL's queue is shared by the whole process, and opening a window can post events of its own.
    // Emptying it leaves only what the test pushes.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // Takes window pixels with y counted from the top. SDL_Event is a union, so the type decides
  // whether the motion or the button fields are filled.
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  // SDL gives touch positions as fractions of the window, 0 to 1 with y from the top, not as
  // pixels.
  void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  void KeyEvent(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    SDL_PushEvent(&e);
  }
  // Pump has to come before Step: it queues the input that the step then hands to the event
  // system. The result is Pump's wish to quit.
  bool PumpAndStep() {
    const bool quit = window.Pump(sim.world());
    sim.Step();
    return quit;
  }

  test::SimWorld sim;
  EventSystem* events = nullptr;
  GameWindow window{WindowDef{}};
};

TEST_F(WindowInputTest, TheMouseIsPointerZeroInDisplayPixelsFromTheBottomLeft) {
  const WindowViewport v = FitDisplay(1080, 2340, 540, 960);
  // The display sits at x 48 and is 443 wide, so this is x 269, which maps back to about 538.8 of
  // 1080. Whole window pixels are why the checks allow 3.
  Mouse(SDL_MOUSEBUTTONDOWN, v.x + v.width / 2, 480);
  EXPECT_FALSE(PumpAndStep());
  EXPECT_TRUE(events->IsPointerPressed(0));
  EXPECT_NEAR(events->PointerPosition(0).x, 540, 3);
  EXPECT_NEAR(events->PointerPosition(0).y, 1170, 3);

  Mouse(SDL_MOUSEMOTION, v.x, 960);  // the display's bottom-left corner
  PumpAndStep();
  EXPECT_NEAR(events->PointerPosition(0).x, 0, 3);
  EXPECT_NEAR(events->PointerPosition(0).y, 0, 3);

  // No motion event comes first: the release carries its own position, and the pointer must move
  // there.
  Mouse(SDL_MOUSEBUTTONUP, v.x + v.width, 0);  // its top-right corner
  PumpAndStep();
  EXPECT_FALSE(events->IsPointerPressed(0));
  EXPECT_NEAR(events->PointerPosition(0).x, 1080, 3);
  EXPECT_NEAR(events->PointerPosition(0).y, 2340, 3);
}

TEST_F(WindowInputTest, EachFingerIsAPointerOfItsOwnFromOneUp) {
  // A quarter down from the top is three quarters up from the bottom, y 1755 in the display. SDL's
  // id 77 becomes pointer 1, as pointer 0 stays the mouse's.
  Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
  PumpAndStep();
  EXPECT_TRUE(events->IsPointerPressed(1));
  EXPECT_FALSE(events->IsPointerPressed(0));
  EXPECT_NEAR(events->PointerPosition(1).y, 2340 * 0.75, 4);
  Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f);
  PumpAndStep();
  EXPECT_NEAR(events->PointerPosition(1).y, 1170, 4);
  Finger(SDL_FINGERUP, 77, 0.5f, 0.5f);
  Finger(SDL_FINGERUP, 78, 0.5f, 0.5f);  // a finger never seen down: nothing
  PumpAndStep();
  EXPECT_FALSE(events->IsPointerPressed(1));
}

TEST_F(WindowInputTest, KeysArriveAsTheGamesKeysAndOthersAreLeftOut) {
  struct Case {
    SDL_Keycode code;
    engine::Key key;
  };
  // The first and last letter and digit stand for their ranges. Escape and Android's back key both
  // arrive as Key::Escape.
  const Case cases[] = {{SDLK_a, Key::A},
                        {SDLK_z, Key::Z},
                        {SDLK_0, Key::Alpha0},
                        {SDLK_9, Key::Alpha9},
                        {SDLK_ESCAPE, Key::Escape},
                        {SDLK_AC_BACK, Key::Escape},
                        {SDLK_SPACE, Key::Space},
                        {SDLK_RETURN, Key::Return},
                        {SDLK_UP, Key::UpArrow},
                        {SDLK_KP_PLUS, Key::KeypadPlus},
                        {SDLK_KP_MINUS, Key::KeypadMinus}};
  for (const Case& c : cases) {
    KeyEvent(SDL_KEYDOWN, c.code);
    PumpAndStep();
    EXPECT_TRUE(events->GetKeyDown(c.key)) << SDL_GetKeyName(c.code);
    // The release gets a step of its own, so the press and the release are each seen, and no key
    // stays held into the next case.
    KeyEvent(SDL_KEYUP, c.code);
    PumpAndStep();
    EXPECT_TRUE(events->GetKeyUp(c.key)) << SDL_GetKeyName(c.code);
    EXPECT_FALSE(events->GetKey(c.key)) << SDL_GetKeyName(c.code);
  }
  // A key the game has no name for must not turn up as a press of Key::None.
  KeyEvent(SDL_KEYDOWN, SDLK_F5);
  PumpAndStep();
  EXPECT_FALSE(events->GetKeyDown(Key::None));
}

TEST_F(WindowInputTest, ClosingTheWindowAsksTheRunToEnd) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_TRUE(PumpAndStep());
  // The request was taken off the queue by the first pump, so it is reported once.
  EXPECT_FALSE(PumpAndStep());
}

}  // namespace
}  // namespace engine
