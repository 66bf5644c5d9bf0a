// Server-defined, typed per-player properties: held by key, set with a type check, read back typed.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "foundation/log/QorLog.h"

namespace airport {

/// One property as the server defines it.
struct QorGmPlayerProperty {
  std::int32_t playerPropertyId = 0;
  std::string playerPropertyKey;
  /// The value in text form; none when the player has no value.
  std::optional<std::string> playerPropertyValue;
  /// "boolean", "int", "string" or "json".
  std::string playerPropertyDataType;
};

/// The client's player-property service (QorGm::PlayerProperties()). Idle in this game: nothing
/// fills the map, and sending is a placeholder. Nothing here throws. Main thread only.
class QorGmPlayerProperties {
 public:
  static constexpr std::string_view AvailablePlayerPropertiesKey = "availablePlayerProperties";
  static constexpr std::string_view CurrentPlayerPropertiesKey = "currentPlayerProperties";

  /// Current properties by key (shared records); empty until CopyFrom.
  std::map<std::string, std::shared_ptr<QorGmPlayerProperty>, std::less<>> CurrentPlayerProperties;

  /// Rebuilds the map: every current property under its key (the same records), then every
  /// available one whose key is not there yet, as a new record without a value.
  void CopyFrom(const std::vector<std::shared_ptr<QorGmPlayerProperty>>& availablePlayerProperties,
                const std::vector<std::shared_ptr<QorGmPlayerProperty>>& currentPlayerProperties);

  /// Stores `value` when it fits the property's data type ("boolean": a bool; "int": a 32-bit
  /// int; "string" or "json": a text) and hands it to QorGm::SendPlayerProperty. False (logged)
  /// for an unknown key, no value, another data type or a value that does not fit.
  bool TrySetPlayerProperty(std::string_view key, const std::any& value);

  /// False with the type's default when the key is unknown or its value does not read as the type.
  bool TryGetPlayerProperty(std::string_view key, std::string& value) const;
  bool TryGetPlayerProperty(std::string_view key, bool& value) const;
  bool TryGetPlayerProperty(std::string_view key, std::int32_t& value) const;
  /// Reads the stored text as JSON into `value` (a record with VisitFields, or a field type).
  template <class T>
  bool TryGetPlayerProperty(std::string_view key, T& value) const {
    value = T{};
    const QorGmPlayerProperty* p = Find(key);
    if (p == nullptr || !p->playerPropertyValue) return false;
    return static_cast<bool>(engine::FromJson(*p->playerPropertyValue, value));
  }

  [[nodiscard]] const QorLog& Log() const { return log_; }

 private:
  [[nodiscard]] const QorGmPlayerProperty* Find(std::string_view key) const;
  QorLog log_{"QorGmPlayerProperties", DebugLevels::Debug};
};

}  // namespace airport
