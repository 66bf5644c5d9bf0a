/*
 * Walks a world's texts and canvases and turns them into Dear ImGui draw commands, clipped to the
 * viewport. Draw first adds the 3D texts, then sorts the root canvases and hands each to DrawTree,
 * which recurses through the objects and passes images and texts to their own helpers. One
 * Painting goes along by reference: it maps display points to window points and gathers the
 * element count. What is added later lies on top, so the order of the walk is the order of the
 * layers.
 */
#include "engine/window/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The state of one Draw call. It holds the draw list by reference, so it must not outlive that
// call.
struct Painting {
  ImDrawList& list;
  WindowViewport viewport;
  int displayWidth;
  int displayHeight;
  std::size_t elements = 0;

  [[nodiscard]] ImVec2 ToWindow(Vector3 p) const {
    const Vector2 w = DisplayToWindow(viewport, displayWidth, displayHeight, p.x, p.y);
    return {w.x, w.y};
  }
  [[nodiscard]] float Scale() const { return viewport.Scale(displayWidth); }
};

// Alpha is multiplied in before clamping and rounding: a colour alpha of 0.5 under a group alpha
// of 0.5 gives 0.25 * 255 = 63.75, packed as 64.
ImU32 Packed(Color c, float alpha) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha));
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A point of the rect from its four corners (bottom-left, top-left, top-right, bottom-right) at
// u, v in 0..1 from the bottom-left.
Vector3 At(const std::array<Vector3, 4>& c, float u, float v) {
  // Interpolates along the bottom and top edges by u, then between those two points by v. Working
  // from the corners keeps partial fills right on rotated rects too.
  const Vector3 bottom = c[0] + (c[3] - c[0]) * u;
  const Vector3 top = c[1] + (c[2] - c[1]) * u;
  return bottom + (top - bottom) * v;
}

void Quad(Painting& p, const std::array<Vector3, 4>& c, ImU32 colour) {
  p.list.AddQuadFilled(p.ToWindow(c[0]), p.ToWindow(c[1]), p.ToWindow(c[2]), p.ToWindow(c[3]), colour);
}

// Sprites are not drawn: an image with one is tinted by a steady light colour of its name
// (FNV-1a), so that images of different sprites tell apart.
Color SpriteTint(const std::string& sprite) {
  if (sprite.empty()) return Color::White();
  std::uint32_t h = 2166136261u;
  for (const char ch : sprite) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
  // Each channel takes its own byte of the hash and lands in 0.55 to 1.0, so a tint never darkens
  // an image by more than 45 percent.
  auto channel = [&](int shift) { return 0.55f + 0.45f * static_cast<float>((h >> shift) & 0xffu) / 255.0f; };
  return {channel(0), channel(8), channel(16), 1};
}

// A radial fill: a fan around the centre (u0, v0) from the start angle, `turn` of a circle, cut
// by the rect's edges.
void Pie(Painting& p, const std::array<Vector3, 4>& c, float u0, float v0, float start, float turn, bool clockwise,
         ImU32 colour) {
  // Steps for a whole circle; a smaller turn takes its share, so a quarter uses 12 steps of 7.5
  // degrees.
  constexpr int kSteps = 48;
  auto edge = [&](float angle) {
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    // Out from the centre to the rect's border in u, v space.
    float t = 1e9f;
    // The nearest border in the ray's direction wins. The small thresholds matter when the centre
    // lies on a border: at u0 = 0 and a start of half pi, the cosine is a tiny rounding error, and
    // dividing by it could give t = 0 and pull the point back to the centre.
    if (dx > 1e-6f) t = std::min(t, (1 - u0) / dx);
    if (dx < -1e-6f) t = std::min(t, -u0 / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - v0) / dy);
    if (dy < -1e-6f) t = std::min(t, -v0 / dy);
    return p.ToWindow(At(c, u0 + dx * t, v0 + dy * t));
  };
  const ImVec2 centre = p.ToWindow(At(c, u0, v0));
  // Angles grow counterclockwise because v points up, so a clockwise sweep subtracts.
  const float sign = clockwise ? -1.0f : 1.0f;
  const int steps = std::max(1, static_cast<int>(std::ceil(kSteps * turn)));
  // Each triangle shares an edge with the one before, which leaves no gaps in the fan.
  ImVec2 last = edge(start);
  for (int i = 1; i <= steps; ++i) {
    const ImVec2 next =
        edge(start + sign * turn * 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(steps));
    p.list.AddTriangleFilled(centre, last, next, colour);
    last = next;
  }
}

void DrawImage(Painting& p, const Image& image, const std::array<Vector3, 4>& c, ImU32 colour) {
  // The fill amount counts only for the Filled type; other types draw the whole rect whatever
  // their amount is.
  if (image.Type() != ImageType::Filled || image.FillAmount() >= 1) {
    Quad(p, c, colour);
    return;
  }
  const float f = image.FillAmount();
  if (f <= 0) return;
  const int origin = image.FillOrigin();
  switch (image.GetFillMethod()) {
    case FillMethod::Horizontal: {
      // Origin 1 fills from the right: an amount of 0.25 covers u from 0.75 to 1, while other
      // origins cover 0 to 0.25.
      const float u0 = origin == 1 ? 1 - f : 0;
      const float u1 = origin == 1 ? 1 : f;
      Quad(p, {At(c, u0, 0), At(c, u0, 1), At(c, u1, 1), At(c, u1, 0)}, colour);
      return;
    }
    case FillMethod::Vertical: {
      const float v0 = origin == 1 ? 1 - f : 0;
      const float v1 = origin == 1 ? 1 : f;
      Quad(p, {At(c, 0, v0), At(c, 0, v1), At(c, 1, v1), At(c, 1, v0)}, colour);
      return;
    }
    case FillMethod::Radial90: {
      // From a corner: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
      const float us[] = {0, 0, 1, 1};
      const float vs[] = {0, 1, 1, 0};
      const float starts[] = {0.5f, 0.0f, 1.5f, 1.0f};
      const int o = std::clamp(origin, 0, 3);
      Pie(p, c, us[o], vs[o], starts[o] * std::numbers::pi_v<float>, f * 0.25f, !image.FillClockwise(), colour);
      return;
    }
    case FillMethod::Radial180: {
      // From an edge's middle: 0 bottom, 1 left, 2 top, 3 right.
      const float us[] = {0.5f, 0, 0.5f, 1};
      const float vs[] = {0, 0.5f, 1, 0.5f};
      const float starts[] = {1.0f, 1.5f, 0.0f, 0.5f};
      const int o = std::clamp(origin, 0, 3);
      Pie(p, c, us[o], vs[o], starts[o] * std::numbers::pi_v<float>, f * 0.5f, image.FillClockwise(), colour);
      return;
    }
    case FillMethod::Radial360: {
      // From the centre: 0 bottom, 1 right, 2 top, 3 left.
      const float starts[] = {1.5f, 0.0f, 0.5f, 1.0f};
      // The start angle points from the centre to the origin's side. From the top, a clockwise
      // half fill runs from 90 degrees down to -90 and covers the right half. The clamp keeps the
      // index inside the table.
      Pie(p, c, 0.5f, 0.5f, starts[std::clamp(origin, 0, 3)] * std::numbers::pi_v<float>, f, image.FillClockwise(),
          colour);
      return;
    }
  }
}

void DrawText(Painting& p, const Text& text, const std::array<Vector3, 4>& c, float scale, ImU32 colour) {
  const std::string& s = text.ParsedText();
  if (s.empty()) return;
  // Three scales meet here: the text's own size, its canvas's scale factor and the display's scale
  // in the window. The floor of 1 keeps very small windows from asking for a zero size.
  const float size = std::max(1.0f, text.FontSize() * scale * p.Scale());
  const ImVec2 topLeft = p.ToWindow(c[1]);
  const ImVec2 bottomRight = p.ToWindow(c[3]);
  const float width = std::max(1.0f, bottomRight.x - topLeft.x);
  const float height = bottomRight.y - topLeft.y;
  ImFont* font = ImGui::GetFont();
  // Measured with the same size and wrap width that AddText gets below; if they differed, the
  // alignment would be off.
  const ImVec2 extent = font->CalcTextSizeA(size, width, width, s.c_str());
  const int a = static_cast<int>(text.Alignment());
  // Alignment counts row by row, three to a row: 5 gives column 1.0 and row 0.5, so right and
  // middle.
  const float column = static_cast<float>(a % 3) * 0.5f;
  const float row = static_cast<float>(a / 3) * 0.5f;
  // The text is placed as one block, so its wrapped lines all start at the same left edge. A block
  // taller than the rect gets a negative remainder and, in the middle row, sticks out equally
  // above and below.
  const ImVec2 at{topLeft.x + (width - extent.x) * column, topLeft.y + (height - extent.y) * row};
  p.list.AddText(font, size, at, colour, s.c_str(), nullptr, width);
}

// Alpha is passed by value, so a group's factor reaches its own object and everything below it but
// not its siblings. An inactive object ends the walk for its whole subtree.
void DrawTree(Painting& p, const GameObject& go, float alpha, float scale) {
  if (!go.ActiveInHierarchy()) return;
  if (const auto* group = go.GetComponent<CanvasGroup>(); group && group->IsEnabled()) alpha *= group->Alpha();
  if (alpha > 0) {
    const Selectable* selectable = go.GetComponent<Selectable>();
    for (const auto& component : go.Components()) {
      const auto* graphic = dynamic_cast<const Graphic*>(component.get());
      if (graphic == nullptr || !graphic->IsEnabled()) continue;
      const RectTransform* rect = graphic->GetRectTransform();
      if (rect == nullptr) continue;
      Color colour = graphic->GetColor();
      if (selectable && selectable->IsEnabled() && selectable->TargetGraphic() == graphic)
        colour = Times(colour, selectable->CurrentTint());
      // Tested after rounding, so a graphic too faint for one alpha level is neither drawn nor
      // counted.
      const ImU32 packed = Packed(colour, alpha);
      if ((packed >> IM_COL32_A_SHIFT) == 0) continue;
      const std::array<Vector3, 4> corners = rect->GetWorldCorners();
      if (const auto* image = dynamic_cast<const Image*>(graphic)) {
        // The sprite tint has an alpha of 1, so the transparency test above holds for this colour
        // as well.
        DrawImage(p, *image, corners, Packed(Times(colour, SpriteTint(image->Sprite())), alpha));
        // A thin edge, darker, where the whole image is drawn.
        if (image->Type() != ImageType::Filled || image->FillAmount() >= 1)
          p.list.AddQuad(p.ToWindow(corners[0]), p.ToWindow(corners[1]), p.ToWindow(corners[2]), p.ToWindow(corners[3]),
                         Packed(Times(colour, {0.45f, 0.45f, 0.5f, 0.8f}), alpha));
      } else if (dynamic_cast<const RawImage*>(graphic) != nullptr) {
        Quad(p, corners, packed);
      } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
        DrawText(p, *text, corners, scale, packed);
      } else {
        continue;
      }
      ++p.elements;
    }
  }
  // Children come after their parent's graphics and so cover them; later siblings cover earlier
  // ones.
  for (const Transform* child : go.GetTransform().Children()) DrawTree(p, child->GetGameObject(), alpha, scale);
}

}  // namespace

void UiPainter::Draw(World& world, ImDrawList& list, const WindowViewport& viewport) {
  // Cleared before the early return, so a world without a render system reports 0 and not the last
  // count.
  lastElements_ = 0;
  RenderSystem* render = world.GetSystem<RenderSystem>();
  if (render == nullptr) return;
  Painting p{list, viewport, render->ScreenWidth(), render->ScreenHeight()};
  // Must be matched by the PopClipRect at the end; a return added in between would leave the
  // list's clip stack unbalanced.
  list.PushClipRect(
      {static_cast<float>(viewport.x), static_cast<float>(viewport.y)},
      {static_cast<float>(viewport.x + viewport.width), static_cast<float>(viewport.y + viewport.height)});
  // 3D texts, under the canvases, at their screen point.
  if (const Camera* camera = render->MainCamera()) {
    for (const Handle<Renderer>& handle : render->Renderers()) {
      const auto* mesh = dynamic_cast<const TextMesh*>(handle.Get());
      if (mesh == nullptr || !mesh->IsVisible() || !mesh->IsActiveAndEnabled() || mesh->Text().empty()) continue;
      const Vector3 s = camera->WorldToScreenPoint(mesh->GetTransform().Position());
      // Points without a positive depth are not in front of the camera and would otherwise show up
      // on the screen.
      if (s.z <= 0) continue;
      // Depends on the display's scale only, so 3D texts don't shrink with distance.
      const float size = std::max(1.0f, mesh->FontSize() * p.Scale());
      // A wrap width of 0 turns wrapping off; the extent is then used to centre the text on its
      // point.
      const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(size, 1e9f, 0, mesh->Text().c_str());
      const Vector2 w = DisplayToWindow(viewport, p.displayWidth, p.displayHeight, s.x, s.y);
      list.AddText(ImGui::GetFont(), size, {w.x - extent.x / 2, w.y - extent.y / 2}, Packed(mesh->GetColor(), 1),
                   mesh->Text().c_str());
      ++p.elements;
    }
  }
  std::vector<Canvas*> roots;
  for (Canvas* canvas : world.FindObjectsOfType<Canvas>())
    if (canvas->IsRootCanvas() && canvas->IsShown() && canvas->IsScreenSpace()) roots.push_back(canvas);
  // Overlays over the rest; within a kind, higher orders on top (drawn later).
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    const bool overlayA = a->GetRenderMode() == RenderMode::ScreenSpaceOverlay;
    const bool overlayB = b->GetRenderMode() == RenderMode::ScreenSpaceOverlay;
    // True only when b is the overlay, which puts a under it. A camera canvas of order 10 is thus
    // still drawn before an overlay of order 0. Equal orders keep the sequence in which they were
    // found, thanks to the stable sort.
    if (overlayA != overlayB) return overlayB;
    return a->EffectiveSortingOrder() < b->EffectiveSortingOrder();
  });
  // Only roots start a walk; a nested canvas is reached through its parent and drawn in hierarchy
  // order.
  for (const Canvas* canvas : roots) DrawTree(p, canvas->GetGameObject(), 1, canvas->ScaleFactor());
  list.PopClipRect();
  lastElements_ = p.elements;
}

}  // namespace engine
