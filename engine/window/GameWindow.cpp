/*
 * Opens an SDL window with an OpenGL context, draws the world and then the UI into it, and feeds
 * SDL input to the event system. Open hands its Impl over only when every step has worked, so a
 * non-null impl_ means a fully built window, and the other methods test it first. Present and Pump
 * both fit the display to the drawable size, so pointer positions line up with the picture. Frames
 * kept by Present are what SaveLastFrame writes.
 */
#include "engine/window/GameWindow.h"

// Has to come before the GL headers, as glext.h declares its function prototypes only when this is
// defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Key.h"
#include "engine/window/UiPainter.h"
#include "engine/window/WorldPainter.h"

namespace engine {
namespace {

// Letters and digits are mapped by offset, so Key must keep A to Z and Alpha0 to Alpha9 contiguous
// and in order: SDLK_c becomes Key::A + 2. Keys without a mapping give None, which Pump drops.
Key KeyOf(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
  switch (code) {
    // The Android back button acts as Escape.
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_KP_PLUS: return Key::KeypadPlus;
    case SDLK_KP_MINUS: return Key::KeypadMinus;
    default: return Key::None;
  }
}

}  // namespace

// The handles start out null so that the destructor can also undo an Open that stopped halfway.
struct GameWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ImGuiContext* imgui = nullptr;
  // Set only once the OpenGL backend has started, so the destructor never shuts down one that
  // didn't.
  bool imguiGl = false;
  std::unique_ptr<WorldPainter> world;
  UiPainter ui;
  // Lets Pump ignore a release whose press it did not see.
  bool mouseDown = false;
  std::map<SDL_FingerID, int> fingers;  ///< touch fingers to pointer ids (1 up; the mouse is 0)

  // Tears down in reverse order of creation: whatever uses OpenGL goes while the context still
  // exists, and the context goes before its window.
  ~Impl() {
    // GL calls act on the current context, so this window's own must be current before anything is
    // released.
    if (context != nullptr) SDL_GL_MakeCurrent(window, context);
    world.reset();
    // The backend keeps its state in the ImGui context, so it must shut down before that is
    // destroyed.
    if (imguiGl) ImGui_ImplOpenGL3_Shutdown();
    if (imgui != nullptr) ImGui::DestroyContext(imgui);
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
    // Pairs with SDL_InitSubSystem in Open, which creates an Impl only after that call succeeded.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

GameWindow::GameWindow(WindowDef def) : def_(std::move(def)) {}

// Defaulted here because Impl is a complete type at this point, which deleting it requires.
GameWindow::~GameWindow() = default;

bool GameWindow::IsOpen() const { return impl_ != nullptr; }

std::string GameWindow::VideoDriver() const {
  if (!impl_) return {};
  const char* name = SDL_GetCurrentVideoDriver();
  return name != nullptr ? name : "";
}

// Calling it on an open window succeeds and changes nothing. On failure the reason is put in error
// and the window stays closed, so a later call starts afresh.
bool GameWindow::Open(std::string& error) {
  if (impl_) return true;
  if (def_.width < 1 || def_.height < 1) {
    error = "the window size " + std::to_string(def_.width) + "x" + std::to_string(def_.height) + " is empty";
    return false;
  }
  // Touches arrive as touches only, not as a second, synthesised mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL couldn't start its video: ") + SDL_GetError();
    return false;
  }
  // From here on, each early return destroys this local Impl, which releases whatever had been
  // created so far.
  auto impl = std::make_unique<Impl>();
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  impl->window = SDL_CreateWindow(def_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def_.width,
                                  def_.height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  if (impl->window == nullptr) {
    error = std::string("SDL couldn't open a window: ") + SDL_GetError();
    return false;
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (impl->context == nullptr) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  SDL_GL_SetSwapInterval(def_.vsync ? 1 : 0);
  IMGUI_CHECKVERSION();
  impl->imgui = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Null names stop ImGui from writing its settings and log files to the working directory.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    error = "Dear ImGui couldn't set up its OpenGL drawing";
    return false;
  }
  impl->imguiGl = true;
  // Built only now because its shaders need a current context.
  impl->world = std::make_unique<WorldPainter>();
  if (!impl->world->Ready()) {
    error = "the world's shaders did not build";
    return false;
  }
  impl_ = std::move(impl);
  return true;
}

// Draws one frame in layers: bars, sky, world, UI. The optional copy of the pixels is taken last,
// just before the swap.
void GameWindow::Present(World& world) {
  if (!impl_) return;
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  const RenderSystem* render = world.GetSystem<RenderSystem>();
  // Without a render system the viewport is empty and the sky is skipped.
  viewport_ = render != nullptr ? FitDisplay(render->ScreenWidth(), render->ScreenHeight(), w, h) : WindowViewport{};

  glViewport(0, 0, w, h);
  // glClear obeys the scissor box, so the test must be off for the bars to be cleared across the
  // whole window.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.08f, 0.08f, 0.1f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (viewport_.width > 0) {
    // The display's own background: the sky behind the world.
    glEnable(GL_SCISSOR_TEST);
    // glScissor counts y from the bottom, the viewport from the top. In a window 601 high, a
    // viewport 500 high at y = 50 starts at 601 - 50 - 500 = 51.
    glScissor(viewport_.x, h - viewport_.y - viewport_.height, viewport_.width, viewport_.height);
    glClearColor(0.55f, 0.75f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }
  if (def_.drawWorld) impl_->world->Draw(world, viewport_, h);

  ImGuiIO& io = ImGui::GetIO();
  // With the drawable size and a scale of 1, ImGui's units are the same pixels that viewport_ is
  // given in.
  io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  // A fixed step: the UI's pictures never depend on the wall clock.
  io.DeltaTime = 1.0f / 60.0f;
  int mx = 0;
  int my = 0;
  SDL_GetMouseState(&mx, &my);
  io.MousePos = ImVec2(static_cast<float>(mx), static_cast<float>(my));
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  // Must run between NewFrame and Render. The background list lies beneath any ImGui windows.
  if (def_.drawUi) impl_->ui.Draw(world, *ImGui::GetBackgroundDrawList(), viewport_);
  ImGui::Render();
  glViewport(0, 0, w, h);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

  if (def_.keepFrames) {
    // Read before the swap: the back buffer is undefined after it.
    lastFrame_.width = w;
    lastFrame_.height = h;
    lastFrame_.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, lastFrame_.pixels.data());
    // GL's rows run bottom first.
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // Swaps row y with row h - 1 - y up to the middle; with 5 rows, 0 and 4 then 1 and 3 trade
    // places and row 2 stays.
    for (std::size_t y = 0; y < static_cast<std::size_t>(h) / 2; ++y)
      std::swap_ranges(
          lastFrame_.pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
          lastFrame_.pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
          lastFrame_.pixels.begin() + static_cast<std::ptrdiff_t>((static_cast<std::size_t>(h) - 1 - y) * row));
    // Blending can leave any alpha in the back buffer; forcing 255 keeps the saved picture opaque.
    for (std::size_t i = 3; i < lastFrame_.pixels.size(); i += 4) lastFrame_.pixels[i] = 255;
  }
  // Blocks until the GPU has finished the frame's commands.
  if (def_.finishFrames) glFinish();
  SDL_GL_SwapWindow(impl_->window);
  ++frames_;
}

// Drains the whole SDL queue and returns true if a quit request was in it; events queued behind
// the quit are still delivered. A closed window returns false.
bool GameWindow::Pump(World& world) {
  if (!impl_) return false;
  EventSystem* events = world.GetSystem<EventSystem>();
  const RenderSystem* render = world.GetSystem<RenderSystem>();
  // The 1x1 fallback keeps the sizes valid for FitDisplay when there is no render system.
  const int dw = render != nullptr ? render->ScreenWidth() : 1;
  const int dh = render != nullptr ? render->ScreenHeight() : 1;
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  // Computed afresh rather than read from viewport_, which is not filled until the first Present
  // and may be out of date after a resize.
  const WindowViewport vp = FitDisplay(dw, dh, w, h);
  auto display = [&](float x, float y) { return WindowToDisplay(vp, dw, dh, x, y); };
  bool quit = false;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    switch (e.type) {
      case SDL_QUIT: quit = true; break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        impl_->mouseDown = true;
        if (events) events->PointerDown(display(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), 0);
        break;
      case SDL_MOUSEBUTTONUP:
        // A release outside the display still goes through, clamped to its edge, so a press is not
        // left hanging.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !impl_->mouseDown) break;
        impl_->mouseDown = false;
        if (events) events->PointerUp(display(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), 0);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        if (events) events->PointerMove(display(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), 0);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions run 0..1 over the window.
        const Vector2 p = display(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
        auto found = impl_->fingers.find(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) {
          int id = 1;
          // Takes one more than the highest id in use. If fingers 1 and 2 are down and 1 lifts,
          // the next gets 3; once all are up, numbering restarts at 1. Id 0 stays with the mouse.
          for (const auto& [finger, pointer] : impl_->fingers) id = std::max(id, pointer + 1);
          found = impl_->fingers.emplace(e.tfinger.fingerId, id).first;
          if (events) events->PointerDown(p, id);
        } else if (found != impl_->fingers.end()) {
          // Only fingers whose press was seen get here; the entry is erased after PointerUp
          // because that call still needs its id.
          if (e.type == SDL_FINGERMOTION) {
            if (events) events->PointerMove(p, found->second);
          } else {
            if (events) events->PointerUp(p, found->second);
            impl_->fingers.erase(found);
          }
        }
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Auto-repeat is dropped, so a held key queues a single key down.
        if (e.key.repeat != 0) break;
        const Key key = KeyOf(e.key.keysym.sym);
        if (key == Key::None || events == nullptr) break;
        if (e.type == SDL_KEYDOWN)
          events->QueueKeyDown(key);
        else
          events->QueueKeyUp(key);
        break;
      }
      default: break;
    }
  }
  return quit;
}

// An open window always has its world painter, so testing impl_ is enough.
std::size_t GameWindow::LastWorldShapes() const { return impl_ ? impl_->world->LastShapeCount() : 0; }

std::size_t GameWindow::LastUiElements() const { return impl_ ? impl_->ui.LastElementCount() : 0; }

// Needs an earlier Present with keepFrames on; otherwise there are no pixels, and it logs an error
// and returns false.
bool GameWindow::SaveLastFrame(const std::string& path) const {
  if (lastFrame_.pixels.empty()) {
    Debug::LogError("window: no frame was drawn to save as '" + path + "'");
    return false;
  }
  return WritePng(path, lastFrame_);
}

}  // namespace engine
