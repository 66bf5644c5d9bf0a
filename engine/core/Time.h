// The frame clocks the loop advances; read them, never measure time.
#pragma once

#include <cstdint>

namespace engine {

/// Times in seconds. Scaled time stands still at time scale 0; real (unscaled) time does not.
struct TimeState {
  double time = 0;               ///< scaled time since start
  double unscaledTime = 0;       ///< real time since start
  double fixedTime = 0;          ///< scaled time of the last physics step
  float deltaTime = 0;           ///< scaled duration of this frame
  float unscaledDeltaTime = 0;   ///< real duration of this frame
  float fixedDeltaTime = 0.02f;  ///< physics step length
  float timeScale = 1;
  float maximumDeltaTime = 0;  ///< clamp of the scaled frame delta; 0 = off
  int targetFrameRate = -1;    ///< -1 = platform default
  std::uint64_t frameCount = 0;
};

}  // namespace engine
