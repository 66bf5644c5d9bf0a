// Sends web requests through libcurl's multi interface, polled by the frame: nothing blocks the loop.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/net/WebRequest.h"

namespace engine {

/// Settings of a web client; adjust the defaults.
struct WebClientDef {
  /// A certificate bundle (PEM) to trust instead of the system's; empty for the system's (the
  /// normal case; tests give their own server's). Certificate and host-name validation are always on.
  std::string caFile;
  /// Replies larger than this end as DataProcessingError.
  std::size_t maxResponseBytes = 16u << 20;
  std::string userAgent = "airport-engine/1";
};

/// A world system (`world.AddSystem<WebClient>()`). Send queues a request; each frame's input phase
/// starts queued ones, advances every transfer without waiting, and finishes completed ones (sets the
/// outcome, raises Completed). So a request's outcome never arrives in the frame it was sent in.
/// Addresses are checked first (UrlPolicy.h): a refused one finishes as ConnectionError without any
/// connection. Nothing about a request's body is ever logged. Main thread only.
class WebClient final : public EngineSystem {
 public:
  explicit WebClient(WebClientDef def = {});
  ~WebClient() override;
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  /// Queues `request`. A request already sent is ignored (logged).
  void Send(std::shared_ptr<WebRequest> request);
  /// Ends the transfer; the request finishes as ConnectionError "aborted" in the next input phase.
  void Abort(const std::shared_ptr<WebRequest>& request);
  /// Requests queued or in transfer.
  [[nodiscard]] std::size_t Pending() const;

  void OnInput(World& world) override;
  /// The input phase's work without a world (tools and tests that run no frames).
  void Poll();

  /// For test harnesses and headless loops only, never game code: blocks until a transfer has
  /// socket activity or `maxMs` of real time passed, so a harness can step frames without spinning.
  void WaitForActivity(int maxMs);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
