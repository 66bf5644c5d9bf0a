// Free-form JSON: a non-throwing parser front end with a depth limit and number reading by text.
#include "engine/json/JsonValue.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Builds the value tree from the library's event parser. Refusing an event (false) ends the parse as
// failed, which is how errors and over-deep input are reported without exceptions.
class TreeBuilder {
 public:
  using string_t = JsonValue::string_t;
  using binary_t = JsonValue::binary_t;

  TreeBuilder(JsonValue& root, const JsonParseDef& def) : root_(root), def_(def) {}

  bool null() { return Put(JsonValue(nullptr)); }
  bool boolean(bool v) { return Put(JsonValue(v)); }
  bool number_integer(std::int64_t v) { return Put(JsonValue(v)); }
  bool number_unsigned(std::uint64_t v) {
    if (def_.numbers == JsonNumbers::ByText) {
      // Beyond int64 a plain-int64 reading fails; the text-based reading gives 0 then.
      if (v > static_cast<std::uint64_t>(INT64_MAX)) return Put(JsonValue(std::int64_t{0}));
      return Put(JsonValue(static_cast<std::int64_t>(v)));
    }
    return Put(JsonValue(v));
  }
  bool number_float(double v, const string_t& text) {
    if (def_.numbers == JsonNumbers::ByText && text.find('.') == string_t::npos) {
      return Put(JsonValue(std::int64_t{0}));
    }
    return Put(JsonValue(v));
  }
  bool string(string_t& v) { return Put(JsonValue(std::move(v))); }
  bool binary(binary_t&) { return false; }
  bool start_object(std::size_t) { return Open(JsonValue::object()); }
  bool key(string_t& k) {
    key_ = std::move(k);
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(JsonValue::array()); }
  bool end_array() { return Close(); }
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& ex) {
    error_ = ex.what();
    return false;
  }
  [[nodiscard]] bool TooDeep() const { return tooDeep_; }
  [[nodiscard]] const std::string& Error() const { return error_; }

 private:
  // Places a value in the open container (or as the root) and returns where it now lives.
  JsonValue* Place(JsonValue&& v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    JsonValue& top = *stack_.back();
    if (top.is_array()) {
      top.get_ref<JsonValue::array_t&>().push_back(std::move(v));
      return &top.get_ref<JsonValue::array_t&>().back();
    }
    if (def_.duplicateKeys != nullptr && top.contains(key_)) def_.duplicateKeys->push_back(Pointer(key_));
    JsonValue& slot = top[key_];
    slot = std::move(v);
    return &slot;
  }
  // The JSON pointer of member `key` of the open object.
  [[nodiscard]] std::string Pointer(const string_t& key) const {
    std::string out;
    for (const std::string& segment : path_) out += "/" + segment;
    return out + "/" + Escaped(key);
  }
  // A pointer segment: '~' and '/' written as the pointer form asks.
  static std::string Escaped(const string_t& name) {
    std::string out;
    for (char c : name) {
      if (c == '~')
        out += "~0";
      else if (c == '/')
        out += "~1";
      else
        out.push_back(c);
    }
    return out;
  }
  bool Put(JsonValue&& v) {
    Place(std::move(v));
    return true;
  }
  // Only the newest child of each open container is held, and a container gets no new members while a
  // child of it is open, so the held addresses stay valid.
  bool Open(JsonValue&& container) {
    if (static_cast<int>(stack_.size()) >= def_.maxDepth) {
      tooDeep_ = true;
      return false;
    }
    if (def_.duplicateKeys != nullptr && !stack_.empty()) {
      const JsonValue& top = *stack_.back();
      path_.push_back(top.is_array() ? std::to_string(top.size()) : Escaped(key_));
    }
    stack_.push_back(Place(std::move(container)));
    return true;
  }
  bool Close() {
    stack_.pop_back();
    if (def_.duplicateKeys != nullptr && !path_.empty() && path_.size() >= stack_.size()) path_.pop_back();
    return true;
  }

  JsonValue& root_;
  const JsonParseDef& def_;
  std::vector<JsonValue*> stack_;
  std::vector<std::string> path_;  // names of the open containers below the root, when duplicates are looked for
  string_t key_;
  bool tooDeep_ = false;
  std::string error_;
};

// The library's message without its "[json.exception.parse_error.101] " tag and without the text it
// quotes ("last read: ..."), which may hold anything the input held.
std::string CleanParseError(std::string message) {
  if (const auto close = message.find("] "); message.rfind("[json.exception", 0) == 0 && close != std::string::npos)
    message.erase(0, close + 2);
  if (const auto quote = message.find("; last read: "); quote != std::string::npos) message.erase(quote);
  return message.empty() ? std::string("not JSON") : message;
}

}  // namespace

std::optional<JsonValue> ParseJson(std::string_view text, const JsonParseDef& def, std::string* problem) {
  if (text.empty()) {
    if (problem) *problem = "empty text";
    return std::nullopt;
  }
  JsonValue root;
  TreeBuilder builder(root, def);
  bool ok = JsonValue::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true, false);
  if (!ok) {
    if (problem) {
      *problem = builder.TooDeep() ? "nested deeper than " + std::to_string(def.maxDepth) + " levels"
                                   : CleanParseError(builder.Error());
    }
    return std::nullopt;
  }
  return root;
}

std::string WriteJson(const JsonValue& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

const JsonValue* JsonMember(const JsonValue& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::string JsonString(const JsonValue& object, std::string_view key, std::string_view fallback) {
  const JsonValue* v = JsonMember(object, key);
  if (v == nullptr || !v->is_string()) return std::string(fallback);
  return v->get_ref<const std::string&>();
}

std::int64_t JsonInt64(const JsonValue& object, std::string_view key, std::int64_t fallback) {
  const JsonValue* v = JsonMember(object, key);
  if (v == nullptr) return fallback;
  if (v->is_number_unsigned()) {
    auto u = v->get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(INT64_MAX) ? fallback : static_cast<std::int64_t>(u);
  }
  if (v->is_number_integer()) return v->get<std::int64_t>();
  return fallback;
}

double JsonDouble(const JsonValue& object, std::string_view key, double fallback) {
  const JsonValue* v = JsonMember(object, key);
  if (v == nullptr || !v->is_number()) return fallback;
  return v->get<double>();
}

bool JsonBool(const JsonValue& object, std::string_view key, bool fallback) {
  const JsonValue* v = JsonMember(object, key);
  if (v == nullptr || !v->is_boolean()) return fallback;
  return v->get<bool>();
}

}  // namespace engine
