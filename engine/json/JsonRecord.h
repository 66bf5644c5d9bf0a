// Record serialiser: plain records declare their fields once and are written to and read from JSON.
//
// Usage:
//   struct BuildingData {
//     std::string ID;
//     std::int32_t RemainedCost = 0;
//     void VisitFields(engine::FieldVisitor& v) {
//       engine::Field(v, "ID", ID);
//       engine::Field(v, "RemainedCost", RemainedCost);
//     }
//   };
//   std::string text = engine::ToJson(data);              // {"ID":"A1","RemainedCost":40}
//   BuildingData back;
//   engine::JsonReadResult r = engine::FromJson(text, back);
//   if (!r) log(r.problem);                                // malformed text: `back` keeps its values
//
// The same VisitFields declaration serves content loading. Any Field type may be the top value too:
// ToJson(std::vector<BuildingData>{...}) gives an array.
//
// Writing: members in declared order, compact, enums as their numbers, int64 exact, float and double as
// the shortest text that reads back to the same value, non-finite numbers as null, invalid UTF-8
// replaced by U+FFFD. References (handles) are not written.
// Reading: white space is ignored; unknown members are ignored; a missing or null member keeps the
// field's value, except that a missing or null list reads as empty; a member of the wrong kind or out of
// range keeps the field's value and is named in `problem`. Never throws.
// Free-form values live in JsonValue.h.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/json/JsonValue.h"

namespace engine {

struct JsonReadResult {
  /// True when the text was JSON of the expected kind; fields may still have kept their values (see
  /// `problem`).
  bool parsed = false;
  /// Empty when every field read cleanly; otherwise the parse error or the first skipped member, with
  /// its path ("_list[2].ID: expected a string").
  std::string problem;
  explicit operator bool() const { return parsed; }
};

/// Compact JSON text of `value` (a record, a list or a single field value).
template <class T>
[[nodiscard]] std::string ToJson(const T& value);

/// Reads `text` into `value`. Malformed text, or a top value of another kind (an array for a record),
/// leaves `value` unchanged and `parsed` false.
template <class T>
JsonReadResult FromJson(std::string_view text, T& value);

/// Reads an already parsed value into `value` (for records nested as JSON text inside replies).
template <class T>
JsonReadResult FromJsonValue(const JsonValue& json, T& value);

// ---- implementation -------------------------------------------------------------------------

namespace json_detail {

/// Appends compact JSON for the visited fields.
class Writer final : public FieldVisitor {
 public:
  explicit Writer(std::string& out) : out_(out) {}
  void Bool(std::string_view name, bool& v) override;
  void Int(std::string_view name, std::int32_t& v) override;
  void Int64(std::string_view name, std::int64_t& v) override;
  void Float(std::string_view name, float& v) override;
  void Double(std::string_view name, double& v) override;
  void String(std::string_view name, std::string& v) override;
  void Vec2(std::string_view name, Vector2& v) override;
  void Vec3(std::string_view name, Vector3& v) override;
  void Quat(std::string_view name, Quaternion& v) override;
  void Colour(std::string_view name, Color& v) override;
  void Reference(std::string_view name, HandleBase& ref, const RefType& type) override;
  bool BeginList(std::string_view name, std::size_t& count) override;
  void EndList() override;
  bool BeginRecord(std::string_view name) override;
  void EndRecord() override;

 private:
  void Key(std::string_view name);
  void Open(std::string_view name, char bracket);
  void Close(char bracket);
  void Components(std::string_view name, std::initializer_list<std::pair<const char*, float>> parts);
  std::string& out_;
  std::vector<bool> first_;  // per open container: no member written yet
  std::vector<bool> array_;  // per open container: it is an array
};

/// Reads the visited fields from a parsed value.
class Reader final : public FieldVisitor {
 public:
  explicit Reader(const JsonValue& root) : root_(root) {}
  void Bool(std::string_view name, bool& v) override;
  void Int(std::string_view name, std::int32_t& v) override;
  void Int64(std::string_view name, std::int64_t& v) override;
  void Float(std::string_view name, float& v) override;
  void Double(std::string_view name, double& v) override;
  void String(std::string_view name, std::string& v) override;
  void Vec2(std::string_view name, Vector2& v) override;
  void Vec3(std::string_view name, Vector3& v) override;
  void Quat(std::string_view name, Quaternion& v) override;
  void Colour(std::string_view name, Color& v) override;
  void Reference(std::string_view name, HandleBase& ref, const RefType& type) override;
  bool BeginList(std::string_view name, std::size_t& count) override;
  void EndList() override;
  bool BeginRecord(std::string_view name) override;
  void EndRecord() override;

  [[nodiscard]] const std::string& Problem() const { return problem_; }
  /// False when the top value was of another kind than the visited type (nothing was read).
  [[nodiscard]] bool RootMatched() const { return rootMatched_; }

 private:
  struct Level {
    const JsonValue* node = nullptr;  // null: a missing or null list, read as empty
    std::string name;
    std::size_t next = 0;  // arrays: index of the next element
  };
  /// The value for the next field `name`, or null when absent or null.
  const JsonValue* Next(std::string_view name);
  void Note(std::string_view name, std::string_view what);
  bool Number(std::string_view name, const JsonValue* v, double& out);
  void Components(std::string_view name, std::initializer_list<std::pair<const char*, float*>> parts);

  const JsonValue& root_;
  bool rootTaken_ = false;
  bool rootMatched_ = true;
  std::vector<Level> levels_;
  std::string problem_;
};

}  // namespace json_detail

template <class T>
std::string ToJson(const T& value) {
  std::string out;
  json_detail::Writer writer(out);
  // Visiting takes non-const references (the same calls read content); the writer only reads, but
  // enum fields are assigned back, so it works on a copy.
  T copy = value;
  Field(writer, "", copy);
  return out;
}

template <class T>
JsonReadResult FromJsonValue(const JsonValue& json, T& value) {
  json_detail::Reader reader(json);
  Field(reader, "", value);
  return JsonReadResult{reader.RootMatched(), reader.Problem()};
}

template <class T>
JsonReadResult FromJson(std::string_view text, T& value) {
  std::optional<JsonValue> json = ParseJson(text);
  if (!json) return JsonReadResult{false, text.empty() ? "empty text" : "malformed JSON"};
  return FromJsonValue(*json, value);
}

}  // namespace engine
