/*
 * Turns queued pointer and key input into handler calls on scene objects. Queued entries carry a
 * frame stamp; OnInput takes out those that are due, updates the key sets and passes pointer
 * entries to Deliver, which chooses a press, move or release. These steps share one state per
 * pointer id, whose event data carries hover, press and drag from one step to the next. Targets
 * come from ray casts over the registered graphics, followed by a search up the ancestors.
 * Handlers receive that same event data by reference, so what they change in it affects the later
 * steps.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputReplay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

// Calls `fn` on every active and enabled component of `go` implementing H; true when one did.
template <class H, class Fn>
bool Execute(World& world, GameObject* go, Fn&& fn) {
  if (!go || !go->IsAlive()) return false;
  bool handled = false;
  for (H* h : go->GetComponents<H>()) {
    auto* c = dynamic_cast<Component*>(h);
    // Checked right before each call, because an earlier handler in this loop may have disabled
    // the component.
    if (!c || !c->IsAlive() || !c->IsActiveAndEnabled()) continue;
    // Set before the call, so a handler that throws still counts as having handled the event. The
    // exception is logged and the remaining components still run.
    handled = true;
    try {
      fn(*h);
    } catch (const std::exception& e) {
      world.GetLog().Exception(std::string(c->TypeName()) + " pointer handler: " + e.what());
    } catch (...) {
      world.GetLog().Exception(std::string(c->TypeName()) + " pointer handler: unknown exception");
    }
  }
  return handled;
}

// The nearest object, from `go` up through its ancestors, with an active handler of kind H.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
  // Only searches and calls nothing, so click and drag targets can be settled before any event is
  // sent to them. A null start gives null.
  for (Transform* t = go ? &go->GetTransform() : nullptr; t; t = t->Parent()) {
    GameObject& o = t->GetGameObject();
    for (H* h : o.GetComponents<H>()) {
      auto* c = dynamic_cast<Component*>(h);
      if (c && c->IsActiveAndEnabled()) return &o;
    }
  }
  return nullptr;
}

template <class H, class Fn>
GameObject* ExecuteHierarchy(World& world, GameObject* go, Fn&& fn) {
  GameObject* target = GetEventHandler<H>(go);
  if (target) Execute<H>(world, target, fn);
  return target;
}

GameObject* CommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  // The first ancestor of `a` that also lies above `b` is the nearest shared one. When one object
  // contains the other, the container itself is returned.
  for (Transform* t = &a->GetTransform(); t; t = t->Parent())
    for (Transform* u = &b->GetTransform(); u; u = u->Parent())
      if (t == u) return &t->GetGameObject();
  return nullptr;
}

// Sibling indices from the root canvas's object down to `go`: hierarchy (draw) order.
std::vector<std::size_t> PathFrom(const GameObject& root, const GameObject& go) {
  // Collected from the leaf upwards, then reversed. Child 0 of the root's child 1 gives {1, 0},
  // and the root itself gives an empty path.
  std::vector<std::size_t> path;
  for (const Transform* t = &go.GetTransform(); t && &t->GetGameObject() != &root; t = t->Parent())
    path.push_back(t->GetSiblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace

EventSystem::EventSystem(World& world, EventSystemDef def) : world_(world), def_(def) {}

EventSystem::~EventSystem() = default;

EventSystem& EventSystem::Of(World& world) {
  if (auto* s = world.GetSystem<EventSystem>()) return *s;
  if (world.InFrame())
    world.GetLog().Warning("EventSystem installed during a frame; install it before the first frame");
  return world.AddSystem<EventSystem>(world);
}

// ---- registry ------------------------------------------------------------------------------

void EventSystem::Register(Graphic& g) {
  // The index counts only if that slot really holds this graphic, so a repeated call adds nothing
  // and a stale index is not mistaken for a registration.
  if (g.registryIndex < graphics_.size() && graphics_[g.registryIndex] == &g) return;
  g.registryIndex = graphics_.size();
  graphics_.push_back(&g);
}

void EventSystem::Unregister(Graphic& g) {
  const std::size_t i = g.registryIndex;
  if (i >= graphics_.size() || graphics_[i] != &g) return;
  // The last entry fills the gap, which avoids shifting the rest but changes the list's order. If
  // `g` is itself the last entry, the next line rewrites its own index, so the reset to -1 has to
  // come at the end.
  graphics_[i] = graphics_.back();
  graphics_[i]->registryIndex = i;
  graphics_.pop_back();
  g.registryIndex = static_cast<std::size_t>(-1);
}

// ---- hit test ------------------------------------------------------------------------------

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
  // Holds the sort keys beside each result, so that paths and roots are worked out once per hit
  // and not in every comparison.
  struct Hit {
    RaycastResult result;
    bool overlay = false;
    const Canvas* root = nullptr;
    std::vector<std::size_t> path;
    int creation = 0;
  };
  std::vector<Hit> hits;
  for (const Graphic* g : graphics_) {
    std::optional<RaycastResult> r = g->Raycast(screen);
    if (!r) continue;
    const Canvas* root = g->GetCanvas()->RootCanvas();
    Hit h;
    h.result = *r;
    h.root = root;
    h.overlay = root->GetRenderMode() == RenderMode::ScreenSpaceOverlay;
    h.path = PathFrom(root->GetGameObject(), g->GetGameObject());
    h.creation = g->GetInstanceID();
    hits.push_back(std::move(h));
  }
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
    // The arguments are swapped so that what is drawn later comes first: {1, 0} precedes its
    // parent {1}, which precedes {0, 5}. Paths are comparable only under the same root; otherwise
    // the nearer hit wins, then the higher instance id.
    if (a.root == b.root && a.path != b.path)
      return std::lexicographical_compare(b.path.begin(), b.path.end(), a.path.begin(), a.path.end());
    if (a.result.distance != b.result.distance) return a.result.distance < b.result.distance;
    return a.creation > b.creation;
  });
  std::vector<RaycastResult> out;
  out.reserve(hits.size());
  for (Hit& h : hits) out.push_back(std::move(h.result));
  return out;
}

RaycastResult EventSystem::Raycast(Vector2 screen) const {
  std::vector<RaycastResult> all = RaycastAll(screen);
  // A miss gives a default result without an object, which the press and move steps treat as
  // pointing at nothing.
  return all.empty() ? RaycastResult{} : all.front();
}

// ---- queueing ------------------------------------------------------------------------------

std::uint64_t EventSystem::TargetFrame(int framesLater) const {
  // With a frame count of 10, an offset of 0 or less gives frame 11 and an offset of 2 gives frame
  // 13.
  return world_.Time().frameCount + 1 + static_cast<std::uint64_t>(framesLater < 0 ? 0 : framesLater);
}

void EventSystem::QueuePointer(PointerInput input, int framesLater) {
  Scheduled s;
  s.frame = TargetFrame(framesLater);
  s.pointer = input;
  scheduled_.push_back(s);
  // Remembered at queueing time, so Release can lift the pointer where the queued input will have
  // taken it, even before any of that input is delivered.
  lastQueued_[input.pointerId] = input.position;
}

void EventSystem::Release(int framesLater) {
  auto it = lastQueued_.find(0);
  PointerUp(it != lastQueued_.end() ? it->second : PointerPosition(0), 0, framesLater);
}

void EventSystem::Tap(Vector2 p) {
  PointerDown(p, 0, 0);
  // Queued one frame after the press, so the pointer is held for a frame in between.
  PointerUp(p, 0, 1);
}

std::optional<Vector2> EventSystem::ScreenPointOf(const GameObject& target) const {
  const RectTransform* rt = target.GetComponent<RectTransform>();
  if (!rt) return std::nullopt;
  return RectTransformUtility::ScreenCenter(*rt);
}

bool EventSystem::Tap(const GameObject& target) {
  const std::optional<Vector2> p = ScreenPointOf(target);
  if (!p) return false;
  Tap(*p);
  return true;
}

void EventSystem::Drag(Vector2 from, Vector2 to, int steps) {
  // At least one move is needed for the drag target to notice a drag.
  if (steps < 1) steps = 1;
  PointerDown(from, 0, 0);
  // From x = 0 to 100 in 4 steps, the moves reach 25, 50, 75 and 100 at offsets 1 to 4 and the
  // release follows at 5. The last move already reaches `to`, so the release itself adds no
  // distance.
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    PointerMove(Vector2::Lerp(from, to, t), 0, i);
  }
  PointerUp(to, 0, steps + 1);
}

void EventSystem::QueueKeyDown(Key key, int framesLater) {
  Scheduled s;
  s.frame = TargetFrame(framesLater);
  s.isKey = true;
  s.key = key;
  s.keyDown = true;
  scheduled_.push_back(s);
}

void EventSystem::QueueKeyUp(Key key, int framesLater) {
  Scheduled s;
  s.frame = TargetFrame(framesLater);
  s.isKey = true;
  s.key = key;
  scheduled_.push_back(s);
}

// ---- state ---------------------------------------------------------------------------------

bool EventSystem::IsPointerPressed(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.pressed;
}

Vector2 EventSystem::PointerPosition(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? Vector2{} : it->second.data.position;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  // Casts again at the stored position, so the answer follows the current layout and not the last
  // hover. The position outlives a release, so this can be true for a lifted pointer.
  return it != pointers_.end() && Raycast(it->second.data.position).IsValid();
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

void EventSystem::SetEnabled(bool on) {
  if (on == enabled_) return;
  if (!on) {
    // Held pointers go through a full release where they are, so handlers get their up and
    // end-drag calls, and possibly a click or drop, and are not left waiting.
    for (auto& [id, s] : pointers_)
      if (s.pressed) Up(s, s.data.position);
  }
  enabled_ = on;
}

// ---- delivery ------------------------------------------------------------------------------

void EventSystem::SetReplay(std::unique_ptr<InputReplay> replay) { replay_ = std::move(replay); }

void EventSystem::OnInput(World&) {
  // The down and up sets last for one input pass, while the held set persists until a key-up
  // arrives.
  keysDown_.reset();
  keysUp_.reset();
  if (replay_) replay_->Feed(*this);
  if (scheduled_.empty()) return;
  const std::uint64_t frame = world_.Time().frameCount;
  std::vector<Scheduled> due;
  std::vector<Scheduled> later;
  // Split before anything is delivered, so input queued by a handler goes into the new list and
  // does not disturb the loop below. Both lists keep the queueing order.
  for (Scheduled& s : scheduled_) (s.frame <= frame ? due : later).push_back(std::move(s));
  scheduled_ = std::move(later);
  for (const Scheduled& s : due) {
    // Keys are tracked even while the system is disabled. Pointer entries that fall due in that
    // time are dropped, not postponed.
    if (s.isKey) {
      const std::size_t k = Index(s.key);
      if (s.keyDown) {
        keysDown_.set(k);
        keysHeld_.set(k);
      } else {
        keysUp_.set(k);
        keysHeld_.reset(k);
      }
      continue;
    }
    if (enabled_) Deliver(s.pointer);
  }
}

void EventSystem::Deliver(const PointerInput& in) {
  if (in.phase == PointerPhase::Down && !def_.multiTouch) {
    // Only the second press is ignored. Later moves of that pointer still update its hover, and
    // its release is handled as a move because it was never pressed.
    for (const auto& [id, s] : pointers_)
      if (s.pressed && id != in.pointerId) return;  // one touch at a time
  }
  PointerState& s = pointers_[in.pointerId];
  s.data.pointerId = in.pointerId;
  switch (in.phase) {
    case PointerPhase::Down:
      // Ends the old press at its last position, before Down resets the event data that press
      // still needs.
      if (s.pressed) Up(s, s.data.position);  // a lost release
      Down(s, in.position);
      break;
    case PointerPhase::Move: Move(s, in.position); break;
    case PointerPhase::Up:
      if (s.pressed) {
        Up(s, in.position);
      } else {
        Move(s, in.position);
      }
      break;
  }
}

void EventSystem::EnterExit(PointerEventData& d, GameObject* target) {
  GameObject* old = d.pointerEnter.Get();
  if (!target || !old) {
    // Covers both leaving everything and a previous target that no longer exists, whose ancestors
    // may still be waiting for their exit. The list is moved out first, so the loop does not
    // depend on what handlers do to `hovered`.
    const std::vector<Handle<GameObject>> hovered = std::move(d.hovered);
    d.hovered.clear();
    for (const Handle<GameObject>& h : hovered)
      Execute<PointerExitHandler>(world_, h.Get(), [&](PointerExitHandler& x) { x.OnPointerExit(d); });
    d.pointerEnter = nullptr;
    if (!target) return;
    old = nullptr;
  }
  if (old == target) return;
  // Objects shared by both chains get no event: going from one child of a panel to another exits
  // the first and enters the second, while the panel stays hovered. Without an old target this is
  // null and the enter walk runs to the top.
  GameObject* common = CommonRoot(old, target);
  if (old) {
    for (Transform* t = &old->GetTransform(); t && &t->GetGameObject() != common; t = t->Parent()) {
      GameObject* go = &t->GetGameObject();
      Execute<PointerExitHandler>(world_, go, [&](PointerExitHandler& x) { x.OnPointerExit(d); });
      std::erase_if(d.hovered, [&](const Handle<GameObject>& h) { return h.Get() == go; });
    }
  }
  d.pointerEnter = target;
  for (Transform* t = &target->GetTransform(); t && &t->GetGameObject() != common; t = t->Parent()) {
    GameObject* go = &t->GetGameObject();
    Execute<PointerEnterHandler>(world_, go, [&](PointerEnterHandler& x) { x.OnPointerEnter(d); });
    // Recorded whether or not a handler ran, so the exit pass reaches each object that was
    // entered.
    d.hovered.emplace_back(go);
  }
}

void EventSystem::Down(PointerState& s, Vector2 p) {
  PointerEventData& d = s.data;
  const int id = d.pointerId;
  const int clicks = d.clickCount;
  const double lastClick = d.clickTime;
  const std::vector<Handle<GameObject>> hovered = d.hovered;
  const Handle<GameObject> enter = d.pointerEnter;
  // Clears what the previous press left behind. Hover is restored afterwards so that EnterExit
  // compares against the real previous target, and the click count and time so that repeated
  // clicks can be recognised.
  d = PointerEventData{};
  d.pointerId = id;
  d.hovered = hovered;
  d.pointerEnter = enter;
  d.position = p;
  d.pressPosition = p;
  d.pointerCurrentRaycast = Raycast(p);
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  GameObject* over = d.pointerCurrentRaycast.gameObject.Get();
  // Hover comes before the press, so a finger that lands without moving first still sends enter
  // before down.
  EnterExit(d, over);
  d.eligibleForClick = true;
  GameObject* pressed =
      ExecuteHierarchy<PointerDownHandler>(world_, over, [&](PointerDownHandler& h) { h.OnPointerDown(d); });
  // Lets an object with only a click handler take the press. When a down handler exists, its
  // object takes the press instead, and a click then needs the click handler on that same object.
  if (!pressed) pressed = GetEventHandler<PointerClickHandler>(over);
  const double now = world_.Time().unscaledTime;
  // Presses on the same object at times 1.0 and 1.2 count 1 then 2, and another at 1.6 starts
  // again at 1. Unscaled time keeps this independent of the game's time scale.
  d.clickCount = (pressed && pressed == s.lastPress.Get() && now - lastClick < 0.3) ? clicks + 1 : 1;
  d.clickTime = now;
  d.pointerPress = pressed;
  d.rawPointerPress = over;
  s.lastPress = pressed;
  d.pointerDrag = GetEventHandler<DragHandler>(over);
  // Sent before any move, so the handler can still switch off the drag threshold for this press.
  Execute<InitializePotentialDragHandler>(world_, d.pointerDrag.Get(),
                                          [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
  s.pressed = true;
}

void EventSystem::Move(PointerState& s, Vector2 p) {
  PointerEventData& d = s.data;
  // Must be taken before the position is overwritten.
  d.delta = p - d.position;
  d.position = p;
  d.pointerCurrentRaycast = Raycast(p);
  EnterExit(d, d.pointerCurrentRaycast.gameObject.Get());
  if (s.pressed) Drag(s);
}

void EventSystem::Drag(PointerState& s) {
  PointerEventData& d = s.data;
  if (!d.IsPointerMoving() || d.pointerDrag == nullptr) return;
  if (!d.dragging) {
    const float t = def_.dragThreshold;
    // Measured from the press point, so many small moves add up. With a threshold of 10, a pointer
    // 6 across and 8 down gives 100 >= 100 and starts the drag; squares avoid a root.
    if (!d.useDragThreshold || (d.pressPosition - d.position).SqrMagnitude() >= t * t) {
      Execute<BeginDragHandler>(world_, d.pointerDrag.Get(), [&](BeginDragHandler& h) { h.OnBeginDrag(d); });
      d.dragging = true;
    }
  }
  if (!d.dragging) return;
  // A drag by another object takes over the press: a button inside a dragged list gets its up at
  // once and can no longer be clicked. When both are the same object the press stays, and a click
  // can still follow the drag.
  if (d.pointerPress.Get() != d.pointerDrag.Get()) {
    Execute<PointerUpHandler>(world_, d.pointerPress.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(d); });
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
  }
  Execute<DragHandler>(world_, d.pointerDrag.Get(), [&](DragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Up(PointerState& s, Vector2 p) {
  PointerEventData& d = s.data;
  d.delta = p - d.position;
  d.position = p;
  d.pointerCurrentRaycast = Raycast(p);
  // Cleared before any handler runs, so a handler that disables the system does not release this
  // pointer a second time.
  s.pressed = false;
  Execute<PointerUpHandler>(world_, d.pointerPress.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(d); });
  GameObject* over = d.pointerCurrentRaycast.gameObject.Get();
  GameObject* clickTarget = GetEventHandler<PointerClickHandler>(over);
  // A click needs the release to find the same object that took the press. A drop is considered
  // only when there is no click, so one release never sends both.
  if (d.pointerPress != nullptr && d.pointerPress.Get() == clickTarget && d.eligibleForClick) {
    Execute<PointerClickHandler>(world_, clickTarget, [&](PointerClickHandler& h) { h.OnPointerClick(d); });
  } else if (d.pointerDrag != nullptr && d.dragging) {
    ExecuteHierarchy<DropHandler>(world_, over, [&](DropHandler& h) { h.OnDrop(d); });
  }
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  // Comes after the drop, so the drop target acts while the drag is still marked as running; the
  // drag fields are cleared only after this call.
  if (d.pointerDrag != nullptr && d.dragging)
    Execute<EndDragHandler>(world_, d.pointerDrag.Get(), [&](EndDragHandler& h) { h.OnEndDrag(d); });
  d.dragging = false;
  d.pointerDrag = nullptr;
  EnterExit(d, nullptr);  // a lifted finger is over nothing
}

}  // namespace engine
