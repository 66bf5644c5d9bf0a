// The device's vibration: preset impacts, stop and a fall-back preset, with the calls recorded for tests.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class World;

enum class HapticPreset {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
};

[[nodiscard]] std::string_view HapticPresetName(HapticPreset p);

enum class HapticCallKind { Play, Stop, SetFallback };

struct HapticCall {
  HapticCallKind kind = HapticCallKind::Play;
  HapticPreset preset = HapticPreset::MediumImpact;  ///< asked for (Play, SetFallback)
  HapticPreset played = HapticPreset::MediumImpact;  ///< what the device played (Play)
  bool dropped = false;                              ///< haptics off: nothing was played
  std::uint64_t frame = 0;
  double time = 0;      ///< scaled seconds
  double realTime = 0;  ///< real seconds
};

struct HapticsDef {
  /// False: the device only vibrates simply and plays the fall-back preset instead.
  bool supportsPresets = true;
  bool enabled = true;
};

/// Nothing vibrates; while the world records calls (WorldDef::recordCalls) they are kept with the
/// frame and both clocks. A vibration lasts about kPulseSeconds of real time unless stopped.
class Haptics final : public EngineSystem {
 public:
  static constexpr double kPulseSeconds = 0.05;

  explicit Haptics(World& world, HapticsDef def = {});
  static Haptics& Of(World& world);

  void Play(HapticPreset preset);
  void Stop();
  void SetFallbackPreset(HapticPreset preset);
  [[nodiscard]] HapticPreset FallbackPreset() const { return fallback_; }
  [[nodiscard]] bool SupportsPresets() const { return def_.supportsPresets; }
  void SetSupportsPresets(bool on) { def_.supportsPresets = on; }
  /// The library's own switch: off drops every Play (still recorded as dropped).
  [[nodiscard]] bool IsEnabled() const { return def_.enabled; }
  void SetEnabled(bool on) { def_.enabled = on; }
  /// True within kPulseSeconds of the last Play, unless stopped since.
  [[nodiscard]] bool IsPlaying() const;

  /// The recorded calls (none unless the world records calls).
  [[nodiscard]] const std::vector<HapticCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  /// The presets the device played, in order, and how often it played one: of the recorded calls.
  [[nodiscard]] std::vector<HapticPreset> Played() const;
  [[nodiscard]] int PlayCount(HapticPreset preset) const;

 private:
  HapticCall MakeCall(HapticCallKind kind, HapticPreset preset) const;
  void Record(const HapticCall& call);

  World& world_;
  HapticsDef def_;
  HapticPreset fallback_ = HapticPreset::MediumImpact;
  std::vector<HapticCall> calls_;
  double lastPlayReal_ = -1;
  bool stopped_ = true;
};

}  // namespace engine
