// Per-world UI input: queued pointer and key input, hit test, and delivery of pointer events.
#pragma once

#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Vector.h"
#include "engine/ui/Key.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Graphic;
class InputReplay;
class World;

enum class PointerPhase { Down, Move, Up };

/// One pointer sample from the device (or a test): a finger landing, moving or lifting.
struct PointerInput {
  PointerPhase phase = PointerPhase::Down;
  Vector2 position;  ///< screen pixels from the bottom-left corner
  int pointerId = 0;
};

struct EventSystemDef {
  /// Pixels a pressed pointer must move (at least) before a drag begins. None by default: the game's
  /// touch input tests its own, dpi-scaled, threshold inside the drag events.
  float dragThreshold = 0;
  /// Off: while one pointer is down, other pointers are ignored.
  bool multiTouch = false;
};

/// Input queued from outside (device, tests) is delivered in the frame's input phase, after the
/// main-thread continuations and before Update, in the order queued.
///
/// Hit test: among raycastable graphics containing the point, overlay canvases are on top of
/// the others; then the higher sorting order; within one root canvas the later element in
/// hierarchy order (a child over its parent, a later sibling over an earlier one); across world
/// canvases the nearer one. Only the topmost graphic receives events; a full-screen catcher or
/// dimmer therefore blocks everything below it.
///
/// One touch: down (enter, press, potential drag), moves (enter/exit, drag begins once moved at
/// least dragThreshold pixels from the press, then drag events; a drag taken by another object
/// than the press cancels the click), up (pointer up, then click when released over the pressed
/// object, else drop, then end of drag, then exit). A Move for a pointer that is not down is a
/// hover. Handler exceptions are logged and delivery goes on.
class EventSystem final : public EngineSystem {
 public:
  explicit EventSystem(World& world, EventSystemDef def = {});
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  /// The world's event system, added on first use (install it before the first frame).
  static EventSystem& Of(World& world);

  // ---- queued input ---------------------------------------------------------------------
  /// Delivered in the input phase of the next frame plus `framesLater` frames.
  void QueuePointer(PointerInput input, int framesLater = 0);
  void PointerDown(Vector2 p, int pointerId = 0, int framesLater = 0) {
    QueuePointer({PointerPhase::Down, p, pointerId}, framesLater);
  }
  void PointerMove(Vector2 p, int pointerId = 0, int framesLater = 0) {
    QueuePointer({PointerPhase::Move, p, pointerId}, framesLater);
  }
  void PointerUp(Vector2 p, int pointerId = 0, int framesLater = 0) {
    QueuePointer({PointerPhase::Up, p, pointerId}, framesLater);
  }
  /// Releases pointer 0 where it was last queued or seen.
  void Release(int framesLater = 0);
  /// Press in the next frame, release in the frame after.
  void Tap(Vector2 p);
  /// Taps the screen point at the centre of the object's rect; false when it has none on screen.
  bool Tap(const GameObject& target);
  /// Press at `from` next frame, `steps` evenly spaced moves on the frames after, ending at `to`,
  /// release at `to` on the frame after the last move.
  void Drag(Vector2 from, Vector2 to, int steps);
  /// The screen point at the centre of the object's rect; none when it has no rect on a canvas.
  [[nodiscard]] std::optional<Vector2> ScreenPointOf(const GameObject& target) const;
  [[nodiscard]] std::size_t PendingInputCount() const { return scheduled_.size(); }

  // ---- keys -----------------------------------------------------------------------------
  void QueueKeyDown(Key key, int framesLater = 0);
  void QueueKeyUp(Key key, int framesLater = 0);
  /// Down / up during this frame's input phase (true until the next input phase).
  [[nodiscard]] bool GetKeyDown(Key key) const { return keysDown_.test(Index(key)); }
  [[nodiscard]] bool GetKeyUp(Key key) const { return keysUp_.test(Index(key)); }
  [[nodiscard]] bool GetKey(Key key) const { return keysHeld_.test(Index(key)); }
  [[nodiscard]] bool CursorVisible() const { return cursorVisible_; }
  void SetCursorVisible(bool on) { cursorVisible_ = on; }

  // ---- pointer state --------------------------------------------------------------------
  [[nodiscard]] bool IsPointerPressed(int pointerId = 0) const;
  /// Last delivered position of the pointer (0, 0 before any).
  [[nodiscard]] Vector2 PointerPosition(int pointerId = 0) const;
  /// True when the pointer's last position is over a raycastable UI element.
  [[nodiscard]] bool IsPointerOverGameObject(int pointerId = 0) const;
  [[nodiscard]] const PointerEventData* PointerData(int pointerId = 0) const;

  // ---- hit test -------------------------------------------------------------------------
  /// Every raycastable graphic under the point, topmost first.
  [[nodiscard]] std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
  /// The topmost one (invalid when none).
  [[nodiscard]] RaycastResult Raycast(Vector2 screen) const;

  // ---- settings -------------------------------------------------------------------------
  [[nodiscard]] float DragThreshold() const { return def_.dragThreshold; }
  void SetDragThreshold(float pixels) { def_.dragThreshold = pixels < 0 ? 0 : pixels; }
  [[nodiscard]] bool MultiTouch() const { return def_.multiTouch; }
  void SetMultiTouch(bool on) { def_.multiTouch = on; }
  [[nodiscard]] bool IsEnabled() const { return enabled_; }
  /// Disabling releases pressed pointers at once (their drags end) and drops input until enabled.
  void SetEnabled(bool on);

  /// The replay that feeds this event system at the start of every input phase (InputReplay::Play);
  /// null ends it.
  void SetReplay(std::unique_ptr<InputReplay> replay);
  [[nodiscard]] InputReplay* Replay() const { return replay_.get(); }

  void OnInput(World& world) override;

  // Registry of enabled graphics (called by Graphic).
  void Register(Graphic& g);
  void Unregister(Graphic& g);
  [[nodiscard]] std::size_t GraphicCount() const { return graphics_.size(); }

 private:
  friend class InputReplay;
  struct PointerState {
    PointerEventData data;
    bool pressed = false;
    Handle<GameObject> lastPress;
  };
  struct Scheduled {
    std::uint64_t frame = 0;
    bool isKey = false;
    PointerInput pointer;
    Key key = Key::None;
    bool keyDown = false;
  };
  static std::size_t Index(Key k) { return static_cast<std::size_t>(k) < kKeyCount ? static_cast<std::size_t>(k) : 0; }
  [[nodiscard]] std::uint64_t TargetFrame(int framesLater) const;
  void Deliver(const PointerInput& in);
  void Down(PointerState& s, Vector2 p);
  void Move(PointerState& s, Vector2 p);
  void Up(PointerState& s, Vector2 p);
  void Drag(PointerState& s);
  void EnterExit(PointerEventData& d, GameObject* target);

  World& world_;
  EventSystemDef def_;
  bool enabled_ = true;
  bool cursorVisible_ = true;
  std::vector<Graphic*> graphics_;
  std::map<int, PointerState> pointers_;
  std::map<int, Vector2> lastQueued_;
  std::vector<Scheduled> scheduled_;
  std::bitset<kKeyCount> keysDown_, keysUp_, keysHeld_;
  std::unique_ptr<InputReplay> replay_;
};

}  // namespace engine
