// Remote variables: a key with a built-in default whose value the server's remote settings replace.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "foundation/log/QorLog.h"

namespace airport {

/// Holds its default until a delivery of remote settings holds its key, then the delivered value
/// (read by the kind's rule: a text that does not parse gives 0 or false, not the default; a float
/// beyond its range gives NaN, which the float's readers refuse in favour of the default). A
/// later delivery without the key leaves the value as it is; the default never comes back. A
/// variable with an empty key never changes. Read a variable through its conversion at the moment
/// of use. Neither copyable nor movable (its store subscription refers to it). Main thread only.
class RemoteVariable {
 public:
  virtual ~RemoteVariable() = default;
  RemoteVariable(const RemoteVariable&) = delete;
  RemoteVariable& operator=(const RemoteVariable&) = delete;

  /// Raised each time the variable took a value from the settings.
  engine::Event<> ValueUpdated;
  /// True once the variable took a value from the settings.
  [[nodiscard]] bool IsUpdated() const { return isUpdated_; }
  [[nodiscard]] const std::string& RemoteKey() const { return remoteKey_; }

  /// The text form of the current value.
  [[nodiscard]] virtual std::string ToString() const { return ConvertToString(); }
  [[nodiscard]] virtual std::string ConvertToString() const = 0;

 protected:
  explicit RemoteVariable(std::string remoteKey) : remoteKey_(std::move(remoteKey)) {}
  /// The end of creation, called by each kind's constructor once its value holds the default:
  /// takes a value already received and subscribes to later deliveries (not for an empty key).
  void Begin();
  /// Stores the kind's read of the key as the value.
  virtual void UpdateValue() = 0;

 private:
  void Update();

  QorLog log_{"RemoteVariable", DebugLevels::Info};
  std::string remoteKey_;
  bool isUpdated_ = false;
  engine::ScopedConnection subscription_;
};

/// A remote switch; its text form is "True" or "False".
class RemoteBool final : public RemoteVariable {
 public:
  RemoteBool(std::string remoteKey, bool defaultValue);
  [[nodiscard]] bool Value() const { return value_; }
  [[nodiscard]] bool Default() const { return default_; }
  operator bool() const { return value_; }  // NOLINT: read at the moment of use, like a plain bool
  [[nodiscard]] std::string ConvertToString() const override;

 protected:
  void UpdateValue() override;

 private:
  bool default_;
  bool value_;
};

/// A remote 32-bit integer; its text form is decimal.
class RemoteInt final : public RemoteVariable {
 public:
  RemoteInt(std::string remoteKey, std::int32_t defaultValue);
  [[nodiscard]] std::int32_t Value() const { return value_; }
  [[nodiscard]] std::int32_t Default() const { return default_; }
  operator std::int32_t() const { return value_; }  // NOLINT
  [[nodiscard]] std::string ConvertToString() const override;

 protected:
  void UpdateValue() override;

 private:
  std::int32_t default_;
  std::int32_t value_;
};

/// A remote float; its text form uses "." in every culture ("3", "1.5").
class RemoteFloat final : public RemoteVariable {
 public:
  RemoteFloat(std::string remoteKey, float defaultValue);
  [[nodiscard]] float Value() const { return value_; }
  [[nodiscard]] float Default() const { return default_; }
  operator float() const { return value_; }  // NOLINT
  [[nodiscard]] std::string ConvertToString() const override;

 protected:
  void UpdateValue() override;

 private:
  float default_;
  float value_;
};

/// A remote text.
class RemoteString : public RemoteVariable {
 public:
  RemoteString(std::string remoteKey, std::string defaultValue);
  [[nodiscard]] const std::string& Value() const { return value_; }
  [[nodiscard]] const std::string& Default() const { return default_; }
  operator const std::string&() const { return value_; }  // NOLINT
  [[nodiscard]] std::string ConvertToString() const override { return value_; }

 protected:
  void UpdateValue() override;

 private:
  std::string default_;
  std::string value_;
};

/// A remote text holding JSON (sent as a JSON string whose text is the JSON).
class RemoteJsonString final : public RemoteString {
 public:
  RemoteJsonString(std::string remoteKey, std::string defaultValue)
      : RemoteString(std::move(remoteKey), std::move(defaultValue)) {}
};

}  // namespace airport
