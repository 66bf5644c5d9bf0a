// A one-shot reachability probe of a host, with its round-trip time; scriptable for tests.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/routine/Awaitable.h"

namespace engine {

/// One probe. Not done until the host answered; a host that never answers leaves it not done for
/// ever (callers keep their own time-out). A routine can wait for it: `co_yield ping;`.
class Ping final : public Awaitable {
 public:
  explicit Ping(std::string address) : address_(std::move(address)) {}
  [[nodiscard]] bool IsDone() const override { return done_; }
  /// Round-trip time in whole milliseconds once done; -1 before.
  [[nodiscard]] int Time() const { return done_ ? time_ : -1; }
  [[nodiscard]] const std::string& Address() const { return address_; }

  // Service side.
  void Finish(int ms) {
    time_ = ms;
    done_ = true;
  }

 private:
  std::string address_;
  bool done_ = false;
  int time_ = -1;
};

/// How scripted probes end.
struct PingScript {
  /// True: probes never finish.
  bool never = false;
  /// Otherwise each probe is done once this many milliseconds of real (unscaled) time have passed
  /// since it started, and reports exactly this time.
  int doneAfterMs = 0;
};

/// A world system (`world.AddSystem<PingService>()`) that starts and advances probes in the input
/// phase, like web replies. Live probes open a TCP connection to port 53 of the address (a public
/// DNS server answers there; an answer of "refused" counts as an answer too) without waiting; their
/// time is measured on the world's real clock, so it is a whole number of frames. A live probe is
/// dropped, still not done, after `giveUpSeconds` of real time.
class PingService final : public EngineSystem {
 public:
  PingService() = default;
  ~PingService() override;
  PingService(const PingService&) = delete;
  PingService& operator=(const PingService&) = delete;

  /// Starts a probe of an IPv4 address text. An address that is no IPv4 address never finishes.
  [[nodiscard]] std::shared_ptr<Ping> Start(std::string address);

  void Script(PingScript script) { script_ = script; }
  void ClearScript() { script_.reset(); }

  void OnInput(World& world) override;

  double giveUpSeconds = 10;

 private:
  struct Probe {
    std::weak_ptr<Ping> ping;
    int socket = -1;
    double startedAt = -1;  // real time of the world when first advanced
    bool scripted = false;
    int scriptedMs = 0;
  };
  void Close(Probe& p);
  std::optional<PingScript> script_;
  std::vector<Probe> probes_;
};

}  // namespace engine
