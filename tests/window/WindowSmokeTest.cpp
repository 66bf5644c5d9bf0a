// The window on a real X display (Xvfb): xdotool clicks the HUD's settings button where the UI
// model has it, and the game opens the settings popup. The test runs itself a second time as the
// game in a window (the same RunAppInWindow as `airport --window`); the game says on its output
// where the button is once the HUD is up, so the click needs no guessed wait, and ends its run once
// the popup is open, keeping that frame as a picture beside the test. ctest runs it under
// `xvfb-run -a`; elsewhere (no X display) it is skipped.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/airport/WindowRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/GameWindow.h"
#include "tests/support/TempFolder.h"
#include "ui/popups/SettingsPopup.h"

extern char** environ;

namespace airport_app {
namespace {

constexpr const char* kChildSwitch = "AIRPORT_WINDOW_SMOKE_CHILD";
constexpr const char* kFramePicture = "window-smoke-settings-popup.png";
constexpr std::uint64_t kGiveUpFrame = 120 * 60;  // two simulated minutes without the popup

// The HUD's settings button when it can be pressed.
engine::Button* SettingsButton(engine::World& world) {
  for (engine::Button* b : world.FindObjectsOfType<engine::Button>()) {
    const engine::Transform* parent = b->GetTransform().Parent();
    if (b->GetGameObject().Name() == "Settings" && parent != nullptr && parent->GetGameObject().Name() == "TopLeft" &&
        b->IsInteractable())
      return b;
  }
  return nullptr;
}

// The game's side: a window on the X display, no scripted player; prints "click X Y" once the
// HUD's settings button is up, and "popup open" once the click opened the settings popup.
TEST(WindowSmokeTest, GameSide) {
  if (std::getenv(kChildSwitch) == nullptr) GTEST_SKIP() << "run by the click test only";
  engine::ResetAllStatics();
  engine::test::TempFolder dir;
  AppOptions o;
  o.contentDir = AIRPORT_CONTENT_DIR;
  o.dataDir = (dir.Path() / "data").string();
  o.seconds = 600;
  o.seed = 1;
  o.noAutoplay = true;
  engine::WindowDef def;
  def.title = std::getenv(kChildSwitch);
  engine::GameWindow window(def);
  std::string why;
  ASSERT_TRUE(window.Open(why)) << why;
  ASSERT_EQ(window.VideoDriver(), "x11");
  bool announced = false;
  bool open = false;
  std::ostringstream out, err;
  RunHooks hooks;
  hooks.out = &out;
  hooks.err = &err;
  hooks.stop = [&] {
    engine::World& world = *engine::World::Current();
    if (open) return true;  // the frame with the popup was drawn and kept
    if (!announced) {
      if (engine::Button* button = SettingsButton(world)) {
        const auto c = button->GetComponent<engine::RectTransform>()->GetWorldCorners();
        const auto* render = world.GetSystem<engine::RenderSystem>();
        const engine::WindowViewport v = window.Viewport();
        const engine::Vector2 p = engine::DisplayToWindow(v, render->ScreenWidth(), render->ScreenHeight(),
                                                          (c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
        std::printf("click %d %d\n", static_cast<int>(p.x), static_cast<int>(p.y));
        std::fflush(stdout);
        announced = true;
      }
    } else if (world.FindObjectOfType<airport::SettingsPopup>() != nullptr) {
      open = true;
      window.KeepFrames(true);
    }
    return world.Time().frameCount >= kGiveUpFrame;
  };
  ASSERT_EQ(RunAppInWindow(o, window, hooks), 0) << err.str();
  engine::ResetAllStatics();
  ASSERT_TRUE(open) << "no settings popup after the click";
  EXPECT_TRUE(window.SaveLastFrame(kFramePicture));
  std::printf("popup open\n");
  std::fflush(stdout);
}

int Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, int outFd) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> envText(extraEnv);
  for (char** e = environ; *e != nullptr; ++e) envText.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (outFd >= 0) posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

int Wait(int pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

TEST(WindowSmokeTest, AnXdotoolClickOnTheHudSettingsButtonOpensTheSettingsPopup) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0' || std::getenv(kChildSwitch) != nullptr)
    GTEST_SKIP() << "needs an X display (ctest runs it under xvfb-run -a)";
  const std::string title = "Airport window smoke " + std::to_string(::getpid());
  int pipeFds[2] = {-1, -1};
  ASSERT_EQ(pipe(pipeFds), 0);
  const std::string self = "/proc/self/exe";
  char exe[4096] = {};
  ASSERT_GT(readlink(self.c_str(), exe, sizeof exe - 1), 0);
  const int game =
      Spawn({exe, "--gtest_filter=WindowSmokeTest.GameSide"},
            {std::string(kChildSwitch) + "=" + title, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"}, pipeFds[1]);
  close(pipeFds[1]);
  ASSERT_GT(game, 0);
  FILE* gameOut = fdopen(pipeFds[0], "r");
  ASSERT_NE(gameOut, nullptr);
  std::string transcript;
  int x = -1;
  int y = -1;
  char line[1024];
  while (std::fgets(line, sizeof line, gameOut) != nullptr) {
    transcript += line;
    if (std::sscanf(line, "click %d %d", &x, &y) == 2) break;
  }
  ASSERT_GE(x, 0) << transcript;
  // Waits for the window by its title, then clicks inside it with the X server's own pointer.
  const int click = Spawn({"xdotool", "search", "--sync", "--name", title, "mousemove", "--window", "%1",
                           std::to_string(x), std::to_string(y), "click", "1"},
                          {}, -1);
  ASSERT_GT(click, 0) << "xdotool not found";
  EXPECT_EQ(Wait(click), 0);
  while (std::fgets(line, sizeof line, gameOut) != nullptr) transcript += line;
  std::fclose(gameOut);
  EXPECT_EQ(Wait(game), 0) << transcript;
  EXPECT_NE(transcript.find("popup open"), std::string::npos) << transcript;
}

}  // namespace
}  // namespace airport_app
