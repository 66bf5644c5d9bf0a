// Writer and reader visitors of the record serialiser.
#include "engine/json/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine::json_detail {
namespace {

// Appends `s` as a JSON string literal. Invalid UTF-8 sequences become U+FFFD so the output always
// parses again.
void AppendString(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  std::size_t i = 0;
  while (i < s.size()) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the
    // comparisons and shifts below.
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
          if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
          } else {
            out += static_cast<char>(c);
          }
      }
      ++i;
      continue;
    }
    // Multi-byte sequence: check lead byte, length, continuation bytes, overlongs and surrogates.
    std::size_t len = 0;
    // Smallest code point that needs a sequence of this length; anything below it is an overlong
    // encoding.
    unsigned min = 0;
    unsigned cp = 0;
    if ((c & 0xE0) == 0xC0) {
      len = 2, min = 0x80, cp = c & 0x1Fu;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3, min = 0x800, cp = c & 0x0Fu;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4, min = 0x10000, cp = c & 0x07u;
    }
    // The length is tested before any continuation byte is read, so a sequence cut off at the end
    // of the text never reads past it. A stray continuation byte or a lead byte from 0xF8 up
    // leaves len at 0 and fails here too.
    bool valid = len != 0 && i + len <= s.size();
    for (std::size_t k = 1; valid && k < len; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) {
        valid = false;
      } else {
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, which passes the
        // 0x800 minimum for three bytes.
        cp = (cp << 6) | (cc & 0x3Fu);
      }
    }
    // C0 80 decodes to 0, below its minimum of 0x80, and is refused as overlong. The surrogates
    // D800 to DFFF are refused because they aren't characters in UTF-8.
    valid = valid && cp >= min && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    if (valid) {
      out.append(s.substr(i, len));
      i += len;
    } else {
      out += "\xEF\xBF\xBD";
      // Skips just one byte, so a valid character right after a broken lead byte is kept. A longer
      // broken sequence can therefore give several replacement characters.
      ++i;
    }
  }
  out += '"';
}

template <class Number>
void AppendNumber(std::string& out, Number v) {
  if constexpr (std::is_floating_point_v<Number>) {
    // JSON has no notation for infinity or NaN. The null written instead makes the reader keep the
    // field's existing value.
    if (!std::isfinite(v)) {
      out += "null";
      return;
    }
  }
  char buf[64];
  // to_chars ignores the locale, so the decimal separator is always a point, and it writes no
  // terminating zero, hence the append up to res.ptr. The buffer is ample for the shortest form of
  // a double or a 64-bit integer, so the error code isn't checked.
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

}  // namespace

// ---- Writer -----------------------------------------------------------------------------------

void Writer::Key(std::string_view name) {
  // Runs before every value and writes what must precede it: a comma unless it is the container's
  // first, then the name unless the container is an array. The comma comes before the array test
  // because list elements need separating too.
  if (first_.empty()) return;  // the top value has no name
  if (!first_.back()) out_ += ',';
  first_.back() = false;
  if (array_.back()) return;  // list elements have no name
  AppendString(out_, name);
  out_ += ':';
}

// The key must be written before the new level is pushed, since the comma and the name depend on
// the enclosing container. The two stacks grow and shrink together, so each Open needs one
// matching Close.
void Writer::Open(std::string_view name, char bracket) {
  Key(name);
  out_ += bracket;
  first_.push_back(true);
  array_.push_back(bracket == '[');
}

void Writer::Close(char bracket) {
  out_ += bracket;
  first_.pop_back();
  array_.pop_back();
}

// Opening a real level lets Key handle the commas between components, giving for example
// {"x":1,"y":2}.
void Writer::Components(std::string_view name, std::initializer_list<std::pair<const char*, float>> parts) {
  Open(name, '{');
  for (const auto& [key, value] : parts) {
    Key(key);
    AppendNumber(out_, value);
  }
  Close('}');
}

void Writer::Bool(std::string_view name, bool& v) {
  Key(name);
  out_ += v ? "true" : "false";
}
void Writer::Int(std::string_view name, std::int32_t& v) {
  Key(name);
  AppendNumber(out_, v);
}
void Writer::Int64(std::string_view name, std::int64_t& v) {
  Key(name);
  AppendNumber(out_, v);
}
void Writer::Float(std::string_view name, float& v) {
  Key(name);
  AppendNumber(out_, v);
}
void Writer::Double(std::string_view name, double& v) {
  Key(name);
  AppendNumber(out_, v);
}
void Writer::String(std::string_view name, std::string& v) {
  Key(name);
  AppendString(out_, v);
}
void Writer::Vec2(std::string_view name, Vector2& v) { Components(name, {{"x", v.x}, {"y", v.y}}); }
void Writer::Vec3(std::string_view name, Vector3& v) { Components(name, {{"x", v.x}, {"y", v.y}, {"z", v.z}}); }
void Writer::Quat(std::string_view name, Quaternion& v) {
  Components(name, {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}});
}
void Writer::Colour(std::string_view name, Color& v) {
  Components(name, {{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}});
}
// Writes no key either, so the first-member flag stays untouched and the next field gets its comma
// correctly.
void Writer::Reference(std::string_view, HandleBase&, const RefType&) {}
// The count isn't needed, as the closing bracket alone marks the end of the list.
bool Writer::BeginList(std::string_view name, std::size_t&) {
  Open(name, '[');
  return true;
}
void Writer::EndList() { Close(']'); }
bool Writer::BeginRecord(std::string_view name) {
  Open(name, '{');
  return true;
}
void Writer::EndRecord() { Close('}'); }

// ---- Reader -----------------------------------------------------------------------------------

const JsonValue* Reader::Next(std::string_view name) {
  const JsonValue* v = nullptr;
  if (levels_.empty()) {
    // The top value is handed out once; a second visit at top level finds nothing.
    if (rootTaken_) return nullptr;
    rootTaken_ = true;
    v = &root_;
  } else {
    Level& top = levels_.back();
    // Inside a list that was missing or null there are no elements to hand out.
    if (top.node == nullptr) return nullptr;
    if (top.node->is_array()) {
      if (top.next >= top.node->size()) return nullptr;
      // The index advances whatever the element turns out to be, so a null or an element of the
      // wrong kind uses up its slot and later elements stay aligned.
      v = &(*top.node)[top.next++];
    } else {
      v = JsonMember(*top.node, name);
    }
  }
  return (v == nullptr || v->is_null()) ? nullptr : v;
}

void Reader::Note(std::string_view name, std::string_view what) {
  // With no level open the failing value is the top one. This comes before the early return so
  // that the mismatch is registered even when a problem is already stored.
  if (levels_.empty()) rootMatched_ = false;
  // Only the first problem is kept; later ones are still skipped by their readers but not
  // reported.
  if (!problem_.empty()) return;
  std::string path;
  for (const Level& l : levels_) {
    if (!l.name.empty()) {
      if (!path.empty()) path += '.';
      path += l.name;
    }
    if (l.node != nullptr && l.node->is_array()) {
      // Next has already moved past the failing element, so its index is one less. With next at 3
      // in "_list", an unnamed record level and the field "ID", the path becomes _list[2].ID.
      path += '[' + std::to_string(l.next == 0 ? 0 : l.next - 1) + ']';
    }
  }
  if (!name.empty()) {
    if (!path.empty()) path += '.';
    path += name;
  }
  problem_ = (path.empty() ? std::string("top value") : path) + ": " + std::string(what);
}

// Needs a non-null value, so callers test the result of Next first. On failure the output is
// untouched and the problem already noted.
bool Reader::Number(std::string_view name, const JsonValue* v, double& out) {
  if (!v->is_number()) {
    Note(name, "expected a number");
    return false;
  }
  out = v->get<double>();
  return true;
}

void Reader::Bool(std::string_view name, bool& v) {
  const JsonValue* j = Next(name);
  if (j == nullptr) return;
  if (!j->is_boolean()) return Note(name, "expected true or false");
  v = j->get<bool>();
}

void Reader::Int(std::string_view name, std::int32_t& v) {
  const JsonValue* j = Next(name);
  if (j == nullptr) return;
  // Accepts whole numbers written with a fraction or exponent, such as 3.0 or 1e3, and refuses
  // 3.5. The range is checked before the cast because converting a double that doesn't fit is
  // undefined behaviour.
  if (j->is_number_float()) {
    double d = j->get<double>();
    if (d != std::floor(d) || d < INT32_MIN || d > INT32_MAX) return Note(name, "expected a 32-bit integer");
    v = static_cast<std::int32_t>(d);
    return;
  }
  if (j->is_number_unsigned()) {
    // Compared at full 64-bit width before narrowing, so 4294967295 is refused instead of turning
    // into -1.
    if (j->get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) return Note(name, "out of 32-bit range");
    v = static_cast<std::int32_t>(j->get<std::uint64_t>());
    return;
  }
  if (!j->is_number_integer()) return Note(name, "expected a 32-bit integer");
  std::int64_t wide = j->get<std::int64_t>();
  if (wide < INT32_MIN || wide > INT32_MAX) return Note(name, "out of 32-bit range");
  v = static_cast<std::int32_t>(wide);
}

void Reader::Int64(std::string_view name, std::int64_t& v) {
  const JsonValue* j = Next(name);
  if (j == nullptr) return;
  if (j->is_number_unsigned()) {
    // Values above the signed maximum are refused here; read as signed they would come out
    // negative.
    if (j->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return Note(name, "out of 64-bit range");
    v = static_cast<std::int64_t>(j->get<std::uint64_t>());
    return;
  }
  if (j->is_number_integer()) {
    v = j->get<std::int64_t>();
    return;
  }
  // A double only when it is an integer that a double holds exactly (below 2^53).
  if (j->is_number_float()) {
    double d = j->get<double>();
    if (d == std::floor(d) && std::fabs(d) <= 9007199254740992.0) {
      v = static_cast<std::int64_t>(d);
      return;
    }
  }
  Note(name, "expected a 64-bit integer");
}

void Reader::Float(std::string_view name, float& v) {
  const JsonValue* j = Next(name);
  double d = 0;
  if (j == nullptr || !Number(name, j, d)) return;
  // Values up to half a unit above the largest float still round to it (the shortest text of the
  // largest float reads back as a double slightly above it).
  const double limit = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
  // The largest float is 2^128 - 2^104, which puts the limit at 2^128 - 2^103. A value exactly on
  // it would round to infinity, hence >= and not >.
  if (std::fabs(d) >= limit) return Note(name, "out of float range");
  v = static_cast<float>(d);
}

void Reader::Double(std::string_view name, double& v) {
  const JsonValue* j = Next(name);
  double d = 0;
  if (j == nullptr || !Number(name, j, d)) return;
  v = d;
}

void Reader::String(std::string_view name, std::string& v) {
  const JsonValue* j = Next(name);
  if (j == nullptr) return;
  if (!j->is_string()) return Note(name, "expected a string");
  v = j->get_ref<const std::string&>();
}

// Each component goes through Float inside its own level, so a missing one keeps its value, and a
// bad one is skipped alone and reported with its path, such as "pos.x". When the object itself is
// absent or of another kind, all components keep their values.
void Reader::Components(std::string_view name, std::initializer_list<std::pair<const char*, float*>> parts) {
  if (!BeginRecord(name)) return;
  for (const auto& [key, target] : parts) Float(key, *target);
  EndRecord();
}

void Reader::Vec2(std::string_view name, Vector2& v) { Components(name, {{"x", &v.x}, {"y", &v.y}}); }
void Reader::Vec3(std::string_view name, Vector3& v) { Components(name, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}}); }
void Reader::Quat(std::string_view name, Quaternion& v) {
  Components(name, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}, {"w", &v.w}});
}
void Reader::Colour(std::string_view name, Color& v) {
  Components(name, {{"r", &v.r}, {"g", &v.g}, {"b", &v.b}, {"a", &v.a}});
}

// The value isn't used, but taking it moves a list on to its next element.
void Reader::Reference(std::string_view name, HandleBase&, const RefType&) { (void)Next(name); }

// A list of the wrong kind returns false with no level pushed, so EndList must be called only
// after true; otherwise it would pop the enclosing level.
bool Reader::BeginList(std::string_view name, std::size_t& count) {
  const JsonValue* j = Next(name);
  if (j != nullptr && !j->is_array()) {
    Note(name, "expected a list");
    return false;
  }
  // A missing or null list still opens a level, with a count of 0 and a null node, so the caller
  // can empty its container and EndList has something to pop.
  count = j == nullptr ? 0 : j->size();
  levels_.push_back(Level{j, std::string(name), 0});
  return true;
}

void Reader::EndList() { levels_.pop_back(); }

bool Reader::BeginRecord(std::string_view name) {
  const JsonValue* j = Next(name);
  // Unlike a list, an absent record opens no level and returns false, which leaves all its fields
  // as they were. As with lists, EndRecord belongs only to a true result.
  if (j == nullptr) return false;
  if (!j->is_object()) {
    Note(name, "expected an object");
    return false;
  }
  // The level points into the parsed tree instead of copying it, so that tree must outlive the
  // reader. The name is copied because Note may need it for a path much later.
  levels_.push_back(Level{j, std::string(name), 0});
  return true;
}

void Reader::EndRecord() { levels_.pop_back(); }

}  // namespace engine::json_detail
