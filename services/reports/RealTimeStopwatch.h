// A stopwatch on the engine's real-time clock (runs on while the time scale is 0).
#pragma once

namespace airport {

/// Measures real time between Start and Stop, summed over every run since the last Reset. Reads
/// the running world's unscaled time; with no world running it measures nothing. A plain value:
/// copies measure on independently.
class RealTimeStopwatch {
 public:
  /// Starts (or goes on) measuring; nothing when it runs already.
  void Start();
  /// Stops measuring; the elapsed time stays.
  void Stop();
  /// Stopped, at zero.
  void Reset();
  /// Reset, then Start.
  void Restart();
  [[nodiscard]] bool IsRunning() const { return running_; }
  /// Seconds of real time measured so far, the current run included.
  [[nodiscard]] double ElapsedSeconds() const;

 private:
  [[nodiscard]] static double Now();
  bool running_ = false;
  double startedAt_ = 0;
  double accumulated_ = 0;
};

}  // namespace airport
