/*
 * Wraps the engine parser with fixed options; a failed parse and a literal null look the same to
 * the caller.
 */
#include "foundation/connectivity/Json.h"

namespace airport {

engine::JsonValue Json::Deserialize(std::string_view json) {
  engine::JsonParseDef def;
  def.numbers = engine::JsonNumbers::ByText;
  def.maxDepth = kMaxDepth;
  std::optional<engine::JsonValue> parsed = engine::ParseJson(json, def);
  return parsed ? std::move(*parsed) : engine::JsonValue();
}

}  // namespace airport
