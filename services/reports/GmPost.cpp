// Sending a report to the game-management server from a routine.
#include "services/reports/GmPost.h"

#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/net/WebClient.h"
#include "services/gm/QorGm.h"
#include "services/gm/RemoteValueText.h"

namespace airport::GmPost {

namespace {
// Builds and sends report requests for routines and reads values from the replies. A routine calls
// Post, adjusts the request, yields the wait from Send and then reads the outcome from the same
// request object.
constexpr std::size_t kMaxLogged = 256;
}  // namespace

engine::Wait Send(const std::shared_ptr<engine::WebRequest>& request) {
  engine::World* world = engine::World::Current();
  if (world == nullptr) {
    // The caller reads its outcome the same way as after a real send, here response code 0, so it
    // needs no separate check for a world.
    request->Finish(engine::WebRequestResult::ConnectionError, 0, "no world is running", {});
    return engine::NextFrame();
  }
  engine::WebClient* client = world->GetSystem<engine::WebClient>();
  if (client == nullptr) client = &world->AddSystem<engine::WebClient>();
  client->Send(request);
  return engine::WaitFor(std::static_pointer_cast<engine::Awaitable>(request));
}

std::shared_ptr<engine::WebRequest> Post(std::string_view endpoint, const engine::WebForm& form) {
  std::shared_ptr<engine::WebRequest> request =
      engine::WebRequest::Post(QorGm::QorGmTrackerUrl() + "/" + std::string(endpoint), form);
  request->useHttpContinue = false;
  return request;
}

std::string Shorten(std::string_view text) {
  std::string out(text.substr(0, kMaxLogged));
  if (text.size() > kMaxLogged) out += "...";
  return out;
}

std::optional<std::int32_t> ToInt32(const engine::JsonValue& value) {
  constexpr auto lo = std::numeric_limits<std::int32_t>::min();
  constexpr auto hi = std::numeric_limits<std::int32_t>::max();
  if (value.is_number_integer()) {
    // Unsigned values are compared as unsigned first, since a very large one read as a signed
    // 64-bit number could turn negative and slip past the upper bound.
    if (value.is_number_unsigned()) {
      const auto u = value.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(hi)) return std::nullopt;
      return static_cast<std::int32_t>(u);
    }
    const auto x = value.get<std::int64_t>();
    if (x < lo || x > hi) return std::nullopt;
    return static_cast<std::int32_t>(x);
  }
  if (value.is_number_float()) {
    // Rounding comes before the range check, so 2147483647.4 is accepted as 2147483647, and in the
    // default rounding mode 2.5 gives 2.
    const double d = std::nearbyint(value.get<double>());
    if (!std::isfinite(d) || d < lo || d > hi) return std::nullopt;
    return static_cast<std::int32_t>(d);
  }
  if (value.is_string()) return RemoteValueText::ParseInt(value.get_ref<const std::string&>());
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  // Null, arrays and objects end here.
  return std::nullopt;
}

}  // namespace airport::GmPost
