/*
 * Fills the fields of components and records from JSON as the visited object asks for them one by
 * one. Each request takes a value from the innermost open level, by key in an object or by
 * position in a list; a stateless parser then converts it, and a refusal goes to the reporter with
 * a path built from the open levels. The stack of levels is the shared state: a successful
 * BeginList or BeginRecord pushes one, and the matching End call pops it. Finish comes last, once
 * the nested levels are closed, because unknown keys are found by comparing an object's members
 * with those consumed.
 */
#include "engine/content/FieldReader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::content_detail {
namespace {

// Held as 64-bit values so that a parsed number is compared with the 32-bit limits before it is
// narrowed.
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// Reads a list of exactly n numbers. A bad element leaves the earlier ones already written to out,
// so the callers pass a local array and copy it only on success.
bool Numbers(const Json& v, std::size_t n, float* out) {
  if (!v.is_array() || v.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (!ParseFloat(v[i], out[i])) return false;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The closing words hold only because the callers leave the field unwritten after a refusal.
std::string Expected(std::string_view what, const Json& v) {
  return "expected " + std::string(what) + ", got " + KindOf(v) + "; kept the default";
}

}  // namespace

// ---- value parsers ----------------------------------------------------------------------------

bool ParseBool(const Json& v, bool& out) {
  if (!v.is_boolean()) return false;
  out = v.get<bool>();
  return true;
}

// Accepts a whole number within lo..hi, however it is stored. A value stored as unsigned is
// compared with hi alone, so lo must not be above zero and hi must not be negative.
bool ParseInt(const Json& v, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    // Compared as unsigned, before the cast: 2^63 would otherwise turn negative and slip under hi.
    if (u > static_cast<std::uint64_t>(hi)) return false;
    out = static_cast<std::int64_t>(u);
    return true;
  }
  if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (i < lo || i > hi) return false;
    out = i;
    return true;
  }
  if (v.is_number_float()) {
    // 3.0 is a whole number; 2.5 and values beyond the range are not.
    const double d = v.get<double>();
    // The negated form also refuses NaN, for which both comparisons are false.
    if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi)) || std::floor(d) != d) return false;
    // The top of the int64 range is not a double; the bound test above admits 2^63, so cap it.
    if (d >= 9.2233720368547758e18) return false;
    out = static_cast<std::int64_t>(d);
    return true;
  }
  return false;
}

bool ParseFloat(const Json& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  // The range is tested on the double because narrowing a value beyond float's range is undefined:
  // 1e39 is refused, as FLT_MAX is about 3.4e38.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
  out = static_cast<float>(d);
  return true;
}

bool ParseVector2(const Json& v, Vector2& out) {
  float f[2];
  if (!Numbers(v, 2, f)) return false;
  out = {f[0], f[1]};
  return true;
}

bool ParseVector3(const Json& v, Vector3& out) {
  float f[3];
  if (!Numbers(v, 3, f)) return false;
  out = {f[0], f[1], f[2]};
  return true;
}

bool ParseQuaternion(const Json& v, Quaternion& out) {
  float f[4];
  // The length picks the meaning: three numbers are angles, four are components. A list of three
  // with a bad element fails here and again below, on its size.
  if (Numbers(v, 3, f)) {
    out = Quaternion::Euler(f[0], f[1], f[2]);
    return true;
  }
  if (!Numbers(v, 4, f)) return false;
  const Quaternion q{f[0], f[1], f[2], f[3]};
  // A length below about 1e-6 gives no direction to normalise, so [0, 0, 0, 0] is refused while
  // [0, 0, 0, 2] becomes [0, 0, 0, 1].
  if (Quaternion::Dot(q, q) < 1e-12f) return false;
  out = q.Normalized();
  return true;
}

bool ParseColour(const Json& v, Color& out) {
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float parts[4] = {0, 0, 0, 1};
    // Runs three times for 7 characters and four times for 9, so alpha stays 1 when it is not
    // given. "#FF8000" gives 1, 128/255 (about 0.502), 0 and 1.
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      const int hi = HexDigit(s[1 + 2 * i]);
      const int lo = HexDigit(s[2 + 2 * i]);
      if (hi < 0 || lo < 0) return false;
      parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
  }
  float f[4] = {0, 0, 0, 1};
  if (!Numbers(v, 4, f) && !Numbers(v, 3, f)) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

namespace {
// The value must already be known to be a string. Without layer settings every name counts as
// unknown. out is written even when the lookup fails, so it means something only after a true
// return.
bool LayerByName(const Json& v, const LayerSettings* layers, int& out, std::string& problem) {
  const std::string& name = v.get_ref<const std::string&>();
  out = layers != nullptr ? layers->NameToLayer(name) : -1;
  if (out >= 0) return true;
  problem = "unknown layer name '" + name + "'";
  return false;
}
}  // namespace

bool ParseLayer(const Json& v, const LayerSettings* layers, int& out, std::string& problem) {
  if (v.is_string()) return LayerByName(v, layers, out, problem);
  std::int64_t n = 0;
  if (!ParseInt(v, 0, LayerSettings::kCount - 1, n)) {
    problem = "expected a layer number 0..31 or a layer name, got " + KindOf(v);
    return false;
  }
  out = static_cast<int>(n);
  return true;
}

bool ParseLayerMask(const Json& v, const LayerSettings* layers, LayerMask& out, std::string& problem) {
  int layer = 0;
  if (v.is_string()) {
    if (!LayerByName(v, layers, layer, problem)) return false;
    // Shifting an unsigned 1 lets layer 31 reach the top bit without signed overflow.
    out.value = static_cast<std::int32_t>(1u << layer);
    return true;
  }
  if (v.is_array()) {
    // Bits gather in a local, so one bad name refuses the whole list and leaves the mask as it
    // was. Names for layers 2 and 5 give 4 | 32 = 36; a repeated name changes nothing, and an
    // empty list gives 0, no layer.
    std::uint32_t bits = 0;
    for (const Json& e : v) {
      if (!e.is_string()) {
        problem = "a mask's list holds layer names, got " + KindOf(e);
        return false;
      }
      if (!LayerByName(e, layers, layer, problem)) return false;
      bits |= 1u << layer;
    }
    out.value = static_cast<std::int32_t>(bits);
    return true;
  }
  std::int64_t n = 0;
  // Bits as a signed or an unsigned 32-bit number: -1 and 4294967295 are both "every layer".
  if (!ParseInt(v, kInt32Min, static_cast<std::int64_t>(UINT32_MAX), n)) {
    problem = "expected a layer mask (a number, a layer name or a list of names), got " + KindOf(v);
    return false;
  }
  // A plain number is the bits themselves, not a layer index: 3 means layers 0 and 1. Going
  // through uint32 wraps modulo 2^32, so -1 and 4294967295 end as the same bits.
  out.value = static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
  return true;
}

std::string KindOf(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a flag";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "the whole number " + v.dump();
    case Json::value_t::number_float: return "the number " + v.dump();
    case Json::value_t::string: return "a text";
    case Json::value_t::array: return "a list of " + std::to_string(v.size());
    case Json::value_t::object: return "an object";
    default: return "an unreadable value";
  }
}

// ---- the reader -------------------------------------------------------------------------------

FieldReader::FieldReader(Pass pass, const Json& fields, std::string label, ReferenceResolver* resolver, Reporter report,
                         const LayerSettings* layers)
    : pass_(pass), resolver_(resolver), layers_(layers), report_(std::move(report)) {
  // The bottom level, whose label starts each path. EndList and EndRecord never pop it, so
  // levels_.back() stays valid.
  levels_.push_back(Level{&fields, std::move(label), false, 0, {}});
}

void FieldReader::Finish() {
  // Covers the top object only, since a nested record reports its own unknown keys in EndRecord. A
  // level still open here would add its label to the reported paths.
  if (!levels_.empty()) ReportUnused(levels_.front());
}

const Json* FieldReader::Next(std::string_view name) {
  Level& top = levels_.back();
  if (!top.node) return nullptr;
  if (top.isArray) {
    if (top.next >= top.node->size()) return nullptr;
    // List elements are taken in order and the name is ignored. The position moves on whatever the
    // element holds, so a bad element does not shift the ones after it.
    return &(*top.node)[top.next++];
  }
  auto it = top.node->find(name);
  if (it == top.node->end()) return nullptr;
  // Remembered by address, which ReportUnused compares, so the JSON must not change while it is
  // read.
  if (pass_ == Pass::Values) top.used.push_back(&*it);
  return &*it;
}

const Json* FieldReader::Value(std::string_view name) {
  // Taken before the pass is checked, so that list positions advance in the references pass too. A
  // null also counts as consumed: the field keeps its value and nothing is reported.
  const Json* v = Next(name);
  if (pass_ != Pass::Values || !v || v->is_null()) return nullptr;
  return v;
}

std::string FieldReader::PathOf(std::string_view name) const {
  std::string path;
  for (std::size_t i = 0; i < levels_.size(); ++i) {
    const Level& level = levels_[i];
    if (!level.label.empty()) {
      if (!path.empty()) path += '.';
      path += level.label;
    }
    // Next has already stepped past the current element, hence the minus one: after the third
    // element of _slots is taken, next is 3 and the path reads _slots[2]. A level with an empty
    // label adds no name of its own.
    if (level.isArray && level.next > 0) {
      path += '[';
      path += std::to_string(level.next - 1);
      path += ']';
    }
  }
  if (!name.empty()) {
    if (!path.empty()) path += '.';
    path += name;
  }
  return path;
}

void FieldReader::Report(std::string_view name, const std::string& problem) const {
  if (report_) report_(PathOf(name), problem);
}

void FieldReader::ReportUnused(const Level& level) {
  if (pass_ != Pass::Values || !level.node || level.isArray || !level.node->is_object()) return;
  for (auto it = level.node->begin(); it != level.node->end(); ++it) {
    if (std::find(level.used.begin(), level.used.end(), &*it) != level.used.end()) continue;
    if (report_) report_(PathOf(it.key()), "unknown field; ignored");
  }
}

// The parser writes to v only on success, so a refused value needs no restoring. The other
// one-line readers below rely on the same rule.
void FieldReader::Bool(std::string_view name, bool& v) {
  if (const Json* j = Value(name); j && !ParseBool(*j, v)) Report(name, Expected("true or false", *j));
}

void FieldReader::Int(std::string_view name, std::int32_t& v) {
  const Json* j = Value(name);
  if (!j) return;
  std::int64_t n = 0;
  if (!ParseInt(*j, kInt32Min, kInt32Max, n)) {
    Report(name, Expected("a whole number in the 32-bit range", *j));
    return;
  }
  v = static_cast<std::int32_t>(n);
}

void FieldReader::IntInRange(std::string_view name, std::int32_t& v, std::int32_t min, std::int32_t max) {
  const Json* j = Value(name);
  if (!j) return;
  std::int64_t n = 0;
  // The limits are tested here because ParseInt compares unsigned values with its upper limit
  // only: with min 5, a 3 would get through there. A value outside the range is reported, not
  // clamped.
  if (!ParseInt(*j, kInt64Min, kInt64Max, n) || n < min || n > max) {
    Report(name, Expected("a whole number from " + std::to_string(min) + " to " + std::to_string(max), *j));
    return;
  }
  v = static_cast<std::int32_t>(n);
}

void FieldReader::Int64(std::string_view name, std::int64_t& v) {
  const Json* j = Value(name);
  if (!j) return;
  std::int64_t n = 0;
  if (!ParseInt(*j, kInt64Min, kInt64Max, n)) {
    Report(name, Expected("a whole number in the 64-bit range", *j));
    return;
  }
  v = n;
}

void FieldReader::Float(std::string_view name, float& v) {
  if (const Json* j = Value(name); j && !ParseFloat(*j, v)) Report(name, Expected("a number", *j));
}

void FieldReader::Double(std::string_view name, double& v) {
  const Json* j = Value(name);
  if (!j) return;
  if (!j->is_number()) {
    Report(name, Expected("a number", *j));
    return;
  }
  // Whole numbers are accepted as well; those beyond 2^53 may be rounded.
  v = j->get<double>();
}

void FieldReader::String(std::string_view name, std::string& v) {
  const Json* j = Value(name);
  if (!j) return;
  if (!j->is_string()) {
    Report(name, Expected("a text", *j));
    return;
  }
  v = j->get<std::string>();
}

void FieldReader::Vec2(std::string_view name, Vector2& v) {
  if (const Json* j = Value(name); j && !ParseVector2(*j, v)) Report(name, Expected("[x, y]", *j));
}

void FieldReader::Vec3(std::string_view name, Vector3& v) {
  if (const Json* j = Value(name); j && !ParseVector3(*j, v)) Report(name, Expected("[x, y, z]", *j));
}

void FieldReader::Quat(std::string_view name, Quaternion& v) {
  if (const Json* j = Value(name); j && !ParseQuaternion(*j, v))
    Report(name, Expected("Euler degrees [x, y, z] or a quaternion [x, y, z, w]", *j));
}

void FieldReader::Colour(std::string_view name, Color& v) {
  if (const Json* j = Value(name); j && !ParseColour(*j, v))
    Report(name, Expected("[r, g, b, a] or \"#RRGGBBAA\"", *j));
}

void FieldReader::Reference(std::string_view name, HandleBase& ref, const RefType& type) {
  // Consumed in both passes: in the values pass this marks the key as known, so it is not reported
  // as an unknown field, and it keeps list positions in step. Next is used instead of Value so
  // that a null still reaches the resolver.
  const Json* j = Next(name);
  if (pass_ != Pass::References || !j) return;
  Object* target = nullptr;
  std::string problem;
  if (!resolver_) {
    Report(name, "references cannot be resolved here; kept the default");
    return;
  }
  if (!resolver_->Resolve(*j, type, target, problem)) {
    Report(name, problem + "; kept the default");
    return;
  }
  // A null target after a successful Resolve is an explicit none and replaces whatever the handle
  // held.
  ref.Reset(target);
}

void FieldReader::Mask(std::string_view name, LayerMask& v) {
  const Json* j = Value(name);
  if (!j) return;
  std::string problem;
  if (!ParseLayerMask(*j, layers_, v, problem)) Report(name, problem + "; kept the default");
}

// True means a level was opened and EndList must follow; false means none was, and count is
// untouched. Lists open in both passes, so references inside their elements can be reached.
bool FieldReader::BeginList(std::string_view name, std::size_t& count) {
  const Json* j = Next(name);
  if (!j) return false;
  if (j->is_null()) {
    // A null list is a real, empty list, unlike an absent one, which keeps the default length. Its
    // level has no node, so Next finds nothing in it.
    count = 0;
    levels_.push_back(Level{nullptr, std::string(name), true, 0, {}});
    return true;
  }
  if (!j->is_array()) {
    if (pass_ == Pass::Values) Report(name, Expected("a list", *j));
    return false;
  }
  count = j->size();
  levels_.push_back(Level{j, std::string(name), true, 0, {}});
  return true;
}

void FieldReader::EndList() {
  if (levels_.size() > 1) levels_.pop_back();
}

bool FieldReader::BeginRecord(std::string_view name) {
  const Json* j = Next(name);
  // A null record is skipped like an absent one, without a report, and no level is opened;
  // EndRecord must follow only a true result.
  if (!j || j->is_null()) return false;
  if (!j->is_object()) {
    if (pass_ == Pass::Values) Report(name, Expected("an object", *j));
    return false;
  }
  levels_.push_back(Level{j, std::string(name), false, 0, {}});
  return true;
}

void FieldReader::EndRecord() {
  if (levels_.size() <= 1) return;
  // Reported before the pop, while the record's label is still on the stack for PathOf.
  ReportUnused(levels_.back());
  levels_.pop_back();
}

}  // namespace engine::content_detail
