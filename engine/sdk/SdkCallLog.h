// The ordered record of every call the game made into the simulated SDKs and every callback they made.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One call or callback. Arguments are kept as text ("true", "12", "0.5", "a=b;c=d" for maps).
struct SdkCall {
  std::string sdk;   ///< "ads", "consent", "attribution", "social", "analytics", "crash", ...
  std::string name;  ///< the SDK's operation ("loadBanner") or, for callbacks, "on" + name
  std::vector<std::string> args;
  std::uint64_t frame = 0;  ///< the world's frame count when it happened
};

/// Shared by all simulators of one world, so the order across SDKs is kept. Holds SDK keys as the
/// game passed them: it is test memory, never written to a log.
class SdkCallLog {
 public:
  /// Kept only while recording (the default; a game's own run keeps none).
  void Record(std::string_view sdk, std::string_view name, std::vector<std::string> args = {});
  void SetFrame(std::uint64_t frame) { frame_ = frame; }
  [[nodiscard]] bool IsRecording() const { return recording_; }
  void SetRecording(bool on) { recording_ = on; }

  [[nodiscard]] const std::vector<SdkCall>& Calls() const { return calls_; }
  [[nodiscard]] std::vector<SdkCall> Calls(std::string_view sdk) const;
  /// "name(arg, arg)" per call of `sdk`, in order: compact for test assertions.
  [[nodiscard]] std::vector<std::string> Lines(std::string_view sdk) const;
  [[nodiscard]] int Count(std::string_view sdk, std::string_view name) const;
  void Clear() { calls_.clear(); }

 private:
  std::vector<SdkCall> calls_;
  std::uint64_t frame_ = 0;
  bool recording_ = true;
};

/// Argument texts.
[[nodiscard]] std::string SdkArg(bool v);
[[nodiscard]] std::string SdkArg(double v);
[[nodiscard]] std::string SdkArg(std::int64_t v);
[[nodiscard]] inline std::string SdkArg(int v) { return SdkArg(static_cast<std::int64_t>(v)); }
[[nodiscard]] inline std::string SdkArg(std::string_view v) { return std::string(v); }
[[nodiscard]] inline std::string SdkArg(const char* v) { return std::string(v); }

}  // namespace engine
