// A 1000 x 2000 screen with helpers that build canvases and elements, and a recording handler.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SimWorld.h"

namespace engine::test {

/// Writes every pointer event it receives as "<object>.<event>".
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler,
                 public DropHandler {
  ENGINE_COMPONENT(Recorder, "Tests.Recorder")

 public:
  // Without a log the handlers still run, but Note writes nothing.
  Recorder() = default;
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  void OnPointerDown(PointerEventData&) override { Note("Down"); }
  void OnPointerUp(PointerEventData&) override { Note("Up"); }
  void OnPointerClick(PointerEventData&) override { Note("Click"); }
  void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
  void OnPointerExit(PointerEventData&) override { Note("Exit"); }
  void OnBeginDrag(PointerEventData& e) override {
    Note("BeginDrag");
    // The log holds only names, so the press position is kept apart for tests that compare it.
    beginPress = e.pressPosition;
  }
  void OnDrag(PointerEventData&) override { Note("Drag"); }
  void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
  void OnDrop(PointerEventData&) override { Note("Drop"); }
  Vector2 beginPress;

 private:
  // The log is borrowed, not owned. Recorders that share one log write into it in the order of the
  // calls, so a test can check the order across several objects.
  void Note(const char* what) {
    if (log_) log_->push_back(GetGameObject().Name() + "." + what);
  }
  std::vector<std::string>* log_ = nullptr;
};

// Base for the UI tests: owns the simulated world, puts a display and the event system into it,
// and offers builders for canvases and elements. The references the builders return point to
// objects held by the world, so they are not to be kept beyond the test or used after the object
// is destroyed.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    DisplayDef d;
    d.width = 1000;
    d.height = 2000;
    d.dpi = 440;
    // The display must be there before a test makes a canvas, since screen canvases take their
    // size from it. The centre of the screen is (500, 1000).
    render = &sim->AddSystem<RenderSystem>(sim.world(), d);
    events = &EventSystem::Of(sim.world());
  }

  // Makes a root object with no parent. The canvas covers the screen until a test changes its
  // render mode.
  Canvas& MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject& go = sim->CreateGameObject(name);
    go.AddComponent<RectTransform>();
    Canvas& c = go.AddComponent<Canvas>();
    c.SetSortingOrder(sortingOrder);
    return c;
  }

  /// A child element: centre `pos` (anchored, from the parent's centre), size `size`.
  RectTransform& MakeRect(const std::string& name, Component& parent, Vector2 pos, Vector2 size) {
    // Any component can name the parent; only its transform is used. Anchors and pivot keep their
    // centre defaults, which is why the position counts from the parent's centre.
    GameObject& go = sim->CreateGameObject(name, &parent.GetTransform());
    RectTransform& rt = go.AddComponent<RectTransform>();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return rt;
  }

  Image& MakeImage(const std::string& name, Component& parent, Vector2 pos, Vector2 size) {
    return MakeRect(name, parent, pos, size).GetGameObject().AddComponent<Image>();
  }

  /// A full-screen raycast image (a dimmer or touch catcher).
  Image& MakeFullScreen(const std::string& name, Component& parent) {
    RectTransform& rt = MakeRect(name, parent, {}, {});
    // With the anchors on the parent's corners, a zero size delta and a zero offset make the rect
    // equal to the parent's and let it follow later changes of size.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    rt.SetAnchoredPosition({0, 0});
    return rt.GetGameObject().AddComponent<Image>();
  }

  // Recorders made here share the fixture's log, so events of different objects end up in one
  // sequence.
  Recorder& Record(Component& on) { return on.GetGameObject().AddComponent<Recorder>(&log); }

  SimWorld sim;
  // Both pointers refer to systems that belong to the world and are set in the constructor; the
  // fixture must not delete them.
  RenderSystem* render = nullptr;
  EventSystem* events = nullptr;
  std::vector<std::string> log;
};

}  // namespace engine::test
