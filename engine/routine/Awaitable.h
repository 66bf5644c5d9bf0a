// Something a routine can wait for: a web request, a path search, a scene or resource load.
#pragma once

namespace engine {

class Awaitable {
 public:
  virtual ~Awaitable() = default;
  [[nodiscard]] virtual bool IsDone() const = 0;
};

/// A wait object the game defines: tested once per routine pass, the routine resumes when it
/// answers false. One object may be reused for many waits.
class CustomWait {
 public:
  virtual ~CustomWait() = default;
  virtual bool KeepWaiting() = 0;
};

}  // namespace engine
