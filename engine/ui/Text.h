// A UI text with rich-text tags, the links it contains, and link lookup by screen point.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A `<link="id">text</link>` span of the text.
struct TextLink {
  std::string id;
  std::string text;       ///< the visible text of the span
  std::size_t first = 0;  ///< index of its first character in the parsed text
  std::size_t length = 0;
};

enum class TextAlignment {
  TopLeft = 0,
  Top = 1,
  TopRight = 2,
  Left = 3,
  Center = 4,
  Right = 5,
  BottomLeft = 6,
  Bottom = 7,
  BottomRight = 8
};

/// With rich text on, the tags b, i, u, s, color, size, alpha, mark, font, material, align, sup,
/// sub, link and br are taken out of the visible text (br becomes a line break); any other
/// angle-bracket text stays. Link rects come from the renderer (SetLinkRects) or, when none were
/// given, from a plain headless layout: characters fontSize / 2 wide, lines 1.2 x fontSize high,
/// from the rect's top-left corner, wrapped at its width.
class Text final : public Graphic {
  ENGINE_COMPONENT(Text, "Engine.UI.Text")

 public:
  [[nodiscard]] const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  /// The text as shown: tags removed.
  [[nodiscard]] const std::string& ParsedText() const { return parsed_; }
  [[nodiscard]] const std::vector<TextLink>& Links() const { return links_; }
  [[nodiscard]] float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  [[nodiscard]] bool RichText() const { return richText_; }
  void SetRichText(bool on);
  [[nodiscard]] TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment a) { alignment_ = a; }

  /// Rects of link `index` in the text's local space, as drawn by a renderer.
  void SetLinkRects(std::size_t index, std::vector<Rect> localRects);
  /// The supplied rects, else the headless layout's.
  [[nodiscard]] std::vector<Rect> LinkRects(std::size_t index) const;
  /// Index of the link under the screen point; -1 when none.
  [[nodiscard]] int FindIntersectingLink(Vector2 screen) const;
  [[nodiscard]] std::optional<std::string> LinkIdAt(Vector2 screen) const;
  /// Screen point at the centre of the link's first rect (to tap it in tests).
  [[nodiscard]] std::optional<Vector2> LinkScreenPoint(std::string_view id) const;

  void VisitFields(FieldVisitor& v) override;
  void OnAfterDeserialize() override { Parse(); }

 private:
  void Parse();
  [[nodiscard]] std::vector<Rect> LayoutRects(const TextLink& link) const;

  std::string text_;
  std::string parsed_;
  std::vector<TextLink> links_;
  std::vector<std::vector<Rect>> suppliedRects_;
  float fontSize_ = 36;
  bool richText_ = true;
  TextAlignment alignment_ = TextAlignment::TopLeft;
};

}  // namespace engine
