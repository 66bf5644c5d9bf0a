// Internal to engine_content: reads serialised fields from JSON content, in two passes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Layers.h"
#include "engine/json/JsonValue.h"

namespace engine::content_detail {

using Json = JsonValue;

/// Finds the target of one reference value of the content (`{"ref": ...}`, `{"template": ...}`).
class ReferenceResolver {
 public:
  virtual ~ReferenceResolver() = default;
  /// Sets `target` (null for an explicit none) and returns true, or sets `problem` and returns
  /// false (the field then keeps its value).
  virtual bool Resolve(const Json& reference, const RefType& type, Object*& target, std::string& problem) = 0;
};

/// Visits a component's (or record's) fields against one JSON object of content. The values pass
/// sets every plain value and list length and reports values of the wrong kind and unknown keys;
/// the references pass, run once every object of the file exists, sets only the reference fields.
/// A problem is reported once, by the values pass (the references pass reports bad references),
/// with the field's path ("CheckInDesk._slots[2].position"); the field keeps its value.
class FieldReader final : public FieldVisitor {
 public:
  enum class Pass { Values, References };
  using Reporter = std::function<void(const std::string& fieldPath, const std::string& problem)>;

  /// `fields` must be a JSON object and outlive the reader. `label` starts every field path.
  /// `layers` names the layers that mask fields may give by name (none: numbers only).
  FieldReader(Pass pass, const Json& fields, std::string label, ReferenceResolver* resolver, Reporter report,
              const LayerSettings* layers = nullptr);
  /// Reports the keys of the top object that no visited field consumed (values pass).
  void Finish();

  void Bool(std::string_view name, bool& v) override;
  void Int(std::string_view name, std::int32_t& v) override;
  void IntInRange(std::string_view name, std::int32_t& v, std::int32_t min, std::int32_t max) override;
  void Int64(std::string_view name, std::int64_t& v) override;
  void Float(std::string_view name, float& v) override;
  void Double(std::string_view name, double& v) override;
  void String(std::string_view name, std::string& v) override;
  void Vec2(std::string_view name, Vector2& v) override;
  void Vec3(std::string_view name, Vector3& v) override;
  void Quat(std::string_view name, Quaternion& v) override;
  void Colour(std::string_view name, Color& v) override;
  void Reference(std::string_view name, HandleBase& ref, const RefType& type) override;
  void Mask(std::string_view name, LayerMask& v) override;
  bool BeginList(std::string_view name, std::size_t& count) override;
  void EndList() override;
  bool BeginRecord(std::string_view name) override;
  void EndRecord() override;

 private:
  struct Level {
    const Json* node = nullptr;  // null: a list given as null (read as empty)
    std::string label;
    bool isArray = false;
    std::size_t next = 0;           // arrays: index of the next element
    std::vector<const Json*> used;  // objects: members a field consumed
  };
  /// The value for the next field: the named member or the next array element; null when absent.
  const Json* Next(std::string_view name);
  /// The value of a plain field in the values pass; null when absent, null, or in the other pass.
  const Json* Value(std::string_view name);
  [[nodiscard]] std::string PathOf(std::string_view name) const;
  void Report(std::string_view name, const std::string& problem) const;
  void ReportUnused(const Level& level);

  Pass pass_;
  ReferenceResolver* resolver_;
  const LayerSettings* layers_;
  Reporter report_;
  std::vector<Level> levels_;
};

// Value parsers shared with the object entries of the content; false when `v` is of another kind.
[[nodiscard]] bool ParseBool(const Json& v, bool& out);
[[nodiscard]] bool ParseInt(const Json& v, std::int64_t lo, std::int64_t hi, std::int64_t& out);
[[nodiscard]] bool ParseFloat(const Json& v, float& out);
[[nodiscard]] bool ParseVector2(const Json& v, Vector2& out);
[[nodiscard]] bool ParseVector3(const Json& v, Vector3& out);
/// [x, y, z]: Euler angles in degrees; [x, y, z, w]: the quaternion's components (normalised).
[[nodiscard]] bool ParseQuaternion(const Json& v, Quaternion& out);
/// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
[[nodiscard]] bool ParseColour(const Json& v, Color& out);
/// A layer: its number 0..31 or its name. False with `problem` set otherwise.
[[nodiscard]] bool ParseLayer(const Json& v, const LayerSettings* layers, int& out, std::string& problem);
/// A layer mask: a number (its bits), a layer name, or a list of layer names.
[[nodiscard]] bool ParseLayerMask(const Json& v, const LayerSettings* layers, LayerMask& out, std::string& problem);
/// Short description of a JSON value's kind for messages ("a string", "an array of 2").
[[nodiscard]] std::string KindOf(const Json& v);

}  // namespace engine::content_detail
