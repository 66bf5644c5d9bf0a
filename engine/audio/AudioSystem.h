// Per-world audio: the listener (global pause and volume) and the advance of playing sources.
#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"

namespace engine {

class AudioSource;
class World;

/// Advances playing sources by the frame's real time in the camera phase (after the frame's
/// game code, before end-of-frame routines). Install it before the first frame; Of() adds it on
/// first use.
class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(World& world) { (void)world; }
  static AudioSystem& Of(World& world);

  /// Pausing freezes every source that does not ignore the listener pause.
  [[nodiscard]] bool ListenerPaused() const { return paused_; }
  void SetListenerPaused(bool on) { paused_ = on; }
  /// 0..1, applied over every source.
  [[nodiscard]] float ListenerVolume() const { return volume_; }
  void SetListenerVolume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

  void OnCamera(World& world) override;
  /// Called by a source that started playing.
  void Enlist(AudioSource& source);
  [[nodiscard]] std::size_t PlayingCount() const { return playing_.size(); }

 private:
  bool paused_ = false;
  float volume_ = 1;
  std::vector<Handle<AudioSource>> playing_;
};

}  // namespace engine
