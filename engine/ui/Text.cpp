/*
 * Turns the raw string into visible text plus a list of link spans, and maps links to rects and
 * screen points. Parse rebuilds both from scratch, and every later query reads its results, so the
 * setters for the text and the rich-text flag run it again. Link lookups go through LinkRects,
 * which prefers rects handed in by a renderer and otherwise lays the characters out on the spot.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {
// Matching is exact and case-sensitive: a tag whose name is not in this list stays visible.
constexpr std::array<std::string_view, 15> kTags = {
    "b", "i", "u", "s", "color", "size", "alpha", "mark", "font", "material", "align", "sup", "sub", "link", "br"};

// Reduces a tag body to its bare name: "/color" gives "color" and "size=20" gives "size". With no
// '=' or space, find_first_of returns npos and substr takes the rest.
std::string_view TagName(std::string_view body) {
  if (!body.empty() && body.front() == '/') body.remove_prefix(1);
  const std::size_t end = body.find_first_of("= ");
  return body.substr(0, end);
}

// Strips one pair of matching quotes. The size check keeps a lone quote mark from counting as both
// ends.
std::string Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  return std::string(v);
}
}  // namespace

void Text::SetText(std::string text) {
  text_ = std::move(text);
  Parse();
}

void Text::SetRichText(bool on) {
  richText_ = on;
  Parse();
}

// Single pass over the text. `Go <link="a">here</link>` gives the visible text "Go here" and a
// link with id a, first 3 and length 4.
void Text::Parse() {
  parsed_.clear();
  links_.clear();
  // Supplied rects are matched to links by index, so they mean nothing once the links are rebuilt;
  // a renderer has to supply them again after each parse.
  suppliedRects_.clear();
  std::optional<TextLink> open;
  std::size_t i = 0;
  while (i < text_.size()) {
    const char ch = text_[i];
    if (richText_ && ch == '<') {
      const std::size_t close = text_.find('>', i + 1);
      if (close != std::string::npos) {
        const std::string_view body(text_.data() + i + 1, close - i - 1);
        const std::string_view name = TagName(body);
        // For an unknown tag only the '<' is copied and the scan resumes right behind it, so
        // "<<b>" still loses its <b> and shows "<".
        if (std::find(kTags.begin(), kTags.end(), name) != kTags.end()) {
          const bool closing = !body.empty() && body.front() == '/';
          if (name == "br") {
            parsed_ += '\n';
          } else if (name == "link" && !closing) {
            const std::size_t eq = body.find('=');
            open = TextLink{
                eq == std::string_view::npos ? std::string() : Unquote(body.substr(eq + 1)), {}, parsed_.size(), 0};
          } else if (name == "link" && closing && open) {
            open->length = parsed_.size() - open->first;
            open->text = parsed_.substr(open->first, open->length);
            links_.push_back(std::move(*open));
            open.reset();
          }
          i = close + 1;
          continue;
        }
      }
    }
    parsed_ += ch;
    ++i;
  }
  if (open) {  // an unclosed link runs to the end
    open->length = parsed_.size() - open->first;
    open->text = parsed_.substr(open->first);
    links_.push_back(std::move(*open));
  }
}

// Makes one slot per link; slots left empty count as not supplied, so LinkRects falls back to the
// layout for them.
void Text::SetLinkRects(std::size_t index, std::vector<Rect> localRects) {
  if (index >= links_.size()) return;
  if (suppliedRects_.size() < links_.size()) suppliedRects_.resize(links_.size());
  suppliedRects_[index] = std::move(localRects);
}

// Walks from the start of the text, not of the link, because earlier characters decide the link's
// line and offset. Yields one rect per line the link touches.
std::vector<Rect> Text::LayoutRects(const TextLink& link) const {
  const RectTransform* rt = GetRectTransform();
  const Rect area = rt ? rt->GetRect() : Rect{};
  const float advance = fontSize_ * 0.5f;
  const float lineHeight = fontSize_ * 1.2f;
  std::vector<Rect> rects;
  float x = 0;
  int line = 0;
  int rectLine = -1;
  for (std::size_t i = 0; i < parsed_.size() && i < link.first + link.length; ++i) {
    if (parsed_[i] == '\n') {
      x = 0;
      ++line;
      continue;
    }
    // At font size 36 a character is 18 wide, so a width of 100 holds five and the sixth (90 + 18
    // > 100) wraps. The x > 0 test keeps a character wider than the area from adding an empty
    // line.
    if (area.width > 0 && x > 0 && x + advance > area.width) {
      x = 0;
      ++line;
    }
    if (i >= link.first) {
      const float top = area.YMax() - static_cast<float>(line) * lineHeight;
      const Rect glyph{area.x + x, top - lineHeight, advance, lineHeight};
      // Later glyphs on the same line widen the last rect; rectLine starts at -1, so the first
      // glyph opens one.
      if (rectLine == line) {
        rects.back().width = glyph.XMax() - rects.back().x;
      } else {
        rects.push_back(glyph);
        rectLine = line;
      }
    }
    x += advance;
  }
  return rects;
}

std::vector<Rect> Text::LinkRects(std::size_t index) const {
  if (index >= links_.size()) return {};
  if (index < suppliedRects_.size() && !suppliedRects_[index].empty()) return suppliedRects_[index];
  return LayoutRects(links_[index]);
}

int Text::FindIntersectingLink(Vector2 screen) const {
  const RectTransform* rt = GetRectTransform();
  if (!rt || links_.empty()) return -1;
  const std::optional<Vector2> local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screen);
  if (!local) return -1;
  // Where links overlap, the lowest index wins.
  for (std::size_t i = 0; i < links_.size(); ++i)
    for (const Rect& r : LinkRects(i))
      if (r.Contains(*local)) return static_cast<int>(i);
  return -1;
}

std::optional<std::string> Text::LinkIdAt(Vector2 screen) const {
  const int i = FindIntersectingLink(screen);
  if (i < 0) return std::nullopt;
  return links_[static_cast<std::size_t>(i)].id;
}

std::optional<Vector2> Text::LinkScreenPoint(std::string_view id) const {
  const RectTransform* rt = GetRectTransform();
  if (!rt) return std::nullopt;
  for (std::size_t i = 0; i < links_.size(); ++i) {
    // The first link with this id decides; if it has no rects, later ones with the same id are not
    // tried.
    if (links_[i].id != id) continue;
    const std::vector<Rect> rects = LinkRects(i);
    if (rects.empty()) return std::nullopt;
    const Vector2 c = rects.front().Center();
    return RectTransformUtility::WorldToScreenPoint(*rt, GetTransform().TransformPoint({c.x, c.y, 0}));
  }
  return std::nullopt;
}

// The parsed text and links are not visited, since OnAfterDeserialize rebuilds them from these
// fields.
void Text::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  Field(v, "_text", text_);
  Field(v, "_fontSize", fontSize_);
  Field(v, "_richText", richText_);
  Field(v, "_alignment", alignment_);
}

}  // namespace engine
