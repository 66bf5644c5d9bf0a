// Probes by non-blocking TCP connect, advanced once per frame; scripted probes on the real clock.
#include "engine/net/Ping.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

// Starts probes and settles them frame by frame. Start gives the caller the ping and keeps only a
// weak reference, so dropping the ping cancels its probe. OnInput measures real time, ends
// scripted probes by their delay and live ones by the outcome of their connect, then removes
// entries whose reference is gone.
PingService::~PingService() {
  for (Probe& p : probes_) Close(p);
}

// The reset to -1 makes a second call do nothing, so a reused descriptor number is not closed.
void PingService::Close(Probe& p) {
  if (p.socket >= 0) ::close(p.socket);
  p.socket = -1;
}

std::shared_ptr<Ping> PingService::Start(std::string address) {
  auto ping = std::make_shared<Ping>(address);
  Probe p;
  p.ping = ping;
  if (script_) {
    p.scripted = true;
    if (script_->never) return ping;  // nothing to advance
    p.scriptedMs = script_->doneAfterMs;
    probes_.push_back(p);
    return ping;
  }
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(53);
  if (inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1) return ping;
  int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (s < 0) return ping;
  int rc = ::connect(s, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  // A refusal at once also proves that the host answered, so that probe is kept for OnInput to
  // settle.
  if (rc != 0 && errno != EINPROGRESS && errno != ECONNREFUSED) {
    ::close(s);
    return ping;
  }
  p.socket = s;
  probes_.push_back(p);
  return ping;
}

void PingService::OnInput(World& world) {
  const double now = world.Time().unscaledTime;
  for (Probe& p : probes_) {
    std::shared_ptr<Ping> ping = p.ping.lock();
    if (!ping) {
      Close(p);
      continue;
    }
    if (p.startedAt < 0) {
      // Started between frames: the probe's clock starts with the first frame that sees it.
      p.startedAt = now - world.Time().unscaledDeltaTime;
    }
    // First seen at 5.00 s in a 0.02 s frame, a probe already counts 20 ms.
    double elapsedMs = (now - p.startedAt) * 1000.0;
    if (p.scripted) {
      // The small tolerance keeps rounding from delaying the end by a frame.
      if (elapsedMs + 1e-6 >= p.scriptedMs) {
        ping->Finish(p.scriptedMs);
        p.ping.reset();
      }
      continue;
    }
    pollfd fd{p.socket, POLLOUT, 0};
    // The zero time-out only asks; SO_ERROR then tells how the connect ended.
    if (::poll(&fd, 1, 0) == 1) {
      int err = 0;
      socklen_t len = sizeof err;
      getsockopt(p.socket, SOL_SOCKET, SO_ERROR, &err, &len);
      if (err == 0 || err == ECONNREFUSED) {
        ping->Finish(static_cast<int>(std::lround(elapsedMs)));
      }
      Close(p);
      p.ping.reset();
    } else if (elapsedMs > giveUpSeconds * 1000.0) {
      Close(p);
      p.ping.reset();
    }
  }
  std::erase_if(probes_, [](const Probe& p) { return p.ping.expired(); });
}

}  // namespace engine
