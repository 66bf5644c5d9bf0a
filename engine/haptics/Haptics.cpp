/*
 * Turns each haptic request into a timestamped record plus the small amount of state that says
 * whether a pulse is still running. Play, Stop and SetFallbackPreset build their entry through
 * MakeCall and pass it to Record, which keeps it only while the world records calls. The fallback
 * preset and the time of the last pulse change regardless of recording, so IsPlaying works without
 * a log, whereas Played and PlayCount read the log alone.
 */
#include "engine/haptics/Haptics.h"

#include "engine/core/World.h"

namespace engine {

std::string_view HapticPresetName(HapticPreset p) {
  switch (p) {
    case HapticPreset::Selection: return "Selection";
    case HapticPreset::Success: return "Success";
    case HapticPreset::Warning: return "Warning";
    case HapticPreset::Failure: return "Failure";
    case HapticPreset::LightImpact: return "LightImpact";
    case HapticPreset::MediumImpact: return "MediumImpact";
    case HapticPreset::HeavyImpact: return "HeavyImpact";
    case HapticPreset::RigidImpact: return "RigidImpact";
    case HapticPreset::SoftImpact: return "SoftImpact";
  }
  return "Unknown";
}

Haptics::Haptics(World& world, HapticsDef def) : world_(world), def_(def) {}

Haptics& Haptics::Of(World& world) {
  if (auto* s = world.GetSystem<Haptics>()) return *s;
  return world.AddSystem<Haptics>(world);
}

HapticCall Haptics::MakeCall(HapticCallKind kind, HapticPreset preset) const {
  const TimeState& t = world_.Time();
  HapticCall c;
  c.kind = kind;
  c.preset = preset;
  c.played = preset;
  c.frame = t.frameCount;
  c.time = t.time;
  c.realTime = t.unscaledTime;
  return c;
}

void Haptics::Play(HapticPreset preset) {
  HapticCall c = MakeCall(HapticCallKind::Play, preset);
  // The substitution is made even for a call about to be dropped, so its record still shows which
  // preset would have played.
  c.played = def_.supportsPresets ? preset : fallback_;
  c.dropped = !def_.enabled;
  Record(c);
  // Leaving here keeps the earlier pulse state: a Play dropped while disabled neither extends nor
  // restarts a running pulse.
  if (c.dropped) return;
  lastPlayReal_ = c.realTime;
  stopped_ = false;
}

void Haptics::Stop() {
  Record(MakeCall(HapticCallKind::Stop, fallback_));
  stopped_ = true;
}

void Haptics::SetFallbackPreset(HapticPreset preset) {
  fallback_ = preset;
  Record(MakeCall(HapticCallKind::SetFallback, preset));
}

void Haptics::Record(const HapticCall& call) {
  if (world_.RecordsCalls()) calls_.push_back(call);
}

// The initial -1 means no pulse yet. Real time is used, so game time scale has no effect: after a
// Play at 10.00, 10.04 is still playing and 10.06 is not.
bool Haptics::IsPlaying() const {
  return !stopped_ && lastPlayReal_ >= 0 && world_.Time().unscaledTime - lastPlayReal_ < kPulseSeconds;
}

std::vector<HapticPreset> Haptics::Played() const {
  std::vector<HapticPreset> out;
  for (const HapticCall& c : calls_)
    if (c.kind == HapticCallKind::Play && !c.dropped) out.push_back(c.played);
  return out;
}

// Counts by the preset played, not the one asked for: without preset support, Play(Success) counts
// under the fallback of that moment.
int Haptics::PlayCount(HapticPreset preset) const {
  int n = 0;
  for (const HapticCall& c : calls_)
    if (c.kind == HapticCallKind::Play && !c.dropped && c.played == preset) ++n;
  return n;
}

}  // namespace engine
